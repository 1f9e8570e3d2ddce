// Keys, mouse and focus.
#include "calendar_control/CnMonthCalendar.h"

#include "platform/ErrorReport.h"

#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>

void TCnMonthCalendar::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow
        = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        // Arrows stay here even then, so that they never move the focus.
        arrow ? event->accept() : QWidget::keyPressEvent(event);
        return;
    }
    FNeedUpdate = true;
    switch (key) {
    case Qt::Key_PageUp:
        stepTo(IncMonth(FDate, -1));
        break;
    case Qt::Key_PageDown:
        stepTo(IncMonth(FDate, 1));
        break;
    case Qt::Key_End:
        stepTo(EncodeDate(FYear, FMonth, QDate(FYear, FMonth, 1).daysInMonth()));
        break;
    case Qt::Key_Home:
        stepTo(EncodeDate(FYear, FMonth, 1));
        break;
    case Qt::Key_Left:
        stepTo(IncDay(FDate, -1));
        break;
    case Qt::Key_Up:
        stepTo(IncDay(FDate, -7));
        break;
    case Qt::Key_Right:
        stepTo(IncDay(FDate, 1));
        break;
    case Qt::Key_Down:
        stepTo(IncDay(FDate, 7));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ReportFailures([this] { Click(); });
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TCnMonthCalendar::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        SelectCellAt(at.x(), at.y());
    }
}

void TCnMonthCalendar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        SelectCellAt(at.x(), at.y());
    }
}

void TCnMonthCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FNeedUpdate = false;
    ReportFailures([this] { setDate(FViewDate); });
    if (rect().contains(event->position().toPoint()))
        ReportFailures([this] { Click(); });
}

std::optional<TDate> TCnMonthCalendar::DateAt(const QPoint& At) const
{
    if (!FDaysRect.contains(At) || FCellWidth <= 0 || FCellHeight <= 0)
        return std::nullopt;
    const int column = (At.x() - FDaysRect.left()) / FCellWidth;
    const int row = (At.y() - FDaysRect.top()) / FCellHeight;
    return FCells[row * 7 + column];
}

void TCnMonthCalendar::SelectCellAt(int X, int Y)
{
    // The date painted there: October 1582 leaves cells empty, and those
    // select nothing.
    const std::optional<TDate> day = DateAt(QPoint(X, Y));
    if (!day || *day == FViewDate)
        return;
    FViewDate = *day;
    update(FOldRect);
    update(CellRectOf(*day).adjusted(1, 1, -1, -1));
}

void TCnMonthCalendar::repaintHighlight()
{
    update(FOldRect);
    update(CellRectOf(FViewDate));
}

void TCnMonthCalendar::focusInEvent(QFocusEvent* /*event*/)
{
    repaintHighlight();
}

void TCnMonthCalendar::focusOutEvent(QFocusEvent* /*event*/)
{
    repaintHighlight();
}
