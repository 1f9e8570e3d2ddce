#include "calendar_control/CalendarAccessible.h"
#include "calendar_control/CalendarAccessible_p.h"

#include "calendar_control/CnMonthCalendar.h"
#include "chinese_calendar/DayDetails.h"
#include "platform/ClickableLabelAccessible.h"
#include "platform/ErrorReport.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kFirstCellChild = TCnCalendarAccessible::FirstHeaderChild + MonthGrid::kDaysPerWeek;
constexpr int kChildCount = kFirstCellChild + MonthGrid::kCellCount;

QString weekDayName(int column)
{
    return QString::fromStdString(CnCalendar::FullWeekDayName(column));
}

QAccessibleInterface* calendarInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(TCnMonthCalendar::staticMetaObject.className()))
        return nullptr;
    // Only an object whose most derived class name is the calendar's gets the table; any other
    // gets nullptr from this factory.
    auto* calendar = qobject_cast<TCnMonthCalendar*>(object);
    return calendar ? new TCnCalendarAccessible(calendar) : nullptr;
}

// A part of the calendar that is no widget: the title, a column's header or
// a day cell. It lives as long as the table that made it, and reads the
// control afresh on every question, so it never tells of a stale month.
class CalendarPart : public QAccessibleInterface
{
public:
    CalendarPart(TCnMonthCalendar* calendar, int index)
        : FCalendar(calendar)
        , FIndex(index)
    {
    }

    int index() const { return FIndex; }

    bool isValid() const override { return !FCalendar.isNull(); }
    QObject* object() const override { return nullptr; }
    // Null while the calendar's top-level window has no native window yet.
    QWindow* window() const override { return FCalendar ? FCalendar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FCalendar); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    // Qt's accessibility wants screen coordinates, so the control's local rectangle is mapped to
    // global.
    QRect rect() const override
    {
        if (!FCalendar)
            return {};
        const QRect local = localRect();
        return QRect(FCalendar->mapToGlobal(local.topLeft()), local.size());
    }
    // A part of a destroyed or hidden calendar reports itself invisible.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!FCalendar || !FCalendar->isVisible())
            state.invisible = true;
        return state;
    }

protected:
    virtual QRect localRect() const = 0;

    QPointer<TCnMonthCalendar> FCalendar;
    const int FIndex;
};

// The month of the title band, the table's caption.
class TitlePart : public CalendarPart
{
public:
    using CalendarPart::CalendarPart;

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && FCalendar ? FCalendar->TitleText() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

protected:
    // Callers check FCalendar before asking for the rectangle.
    QRect localRect() const override { return FCalendar->Geometry().titleRect; }
};

class WeekDayHeaderPart : public CalendarPart
{
public:
    // Index FirstHeaderChild + 3 gives column 3.
    WeekDayHeaderPart(TCnMonthCalendar* calendar, int index)
        : CalendarPart(calendar, index)
        , FColumn(index - TCnCalendarAccessible::FirstHeaderChild)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name does not depend on the calendar, so a header answers even after it is gone.
        return t == QAccessible::Name ? weekDayName(FColumn) : QString();
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

protected:
    QRect localRect() const override { return FCalendar->Geometry().headerRect(FColumn); }

private:
    const int FColumn;
};

// A day's cell: named by its day, pressed to pick it. The cells of October
// 1582's removed days and those outside the years of a date value are
// empty, and nothing can be done with them.
class DayCellPart : public CalendarPart,
                    public QAccessibleTableCellInterface,
                    public QAccessibleActionInterface
{
public:
    // The cell's position in the grid: its child index less the first cell's.
    DayCellPart(TCnMonthCalendar* calendar, int index)
        : CalendarPart(calendar, index)
        , FPosition(index - kFirstCellChild)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        // An empty cell has neither name nor description.
        const std::optional<TDate> day = date();
        if (!day)
            return {};
        if (t == QAccessible::Description)
            return TCnMonthCalendar::DayDetailsText(*day);
        if (t != QAccessible::Name)
            return {};
        const auto details = CnCalendar::DayDetailsOf(*day);
        if (!details)
            return {};
        const MonthGrid& grid = FCalendar->Grid();
        // Both month and year are compared, so a neighbouring month's cell is marked even where
        // only the year differs.
        const bool otherMonth = details->Month != grid.month() || details->Year != grid.year();
        QString name = QString::fromStdString(CnCalendar::DayName(*details, otherMonth));
        if (FPosition == grid.todayPosition())
            name += QStringLiteral(" 今天");
        return name;
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    // Empty cells keep only the base state. A cell counts as focused only while it is selected and
    // the calendar has focus.
    QAccessible::State state() const override
    {
        QAccessible::State state = CalendarPart::state();
        const std::optional<TDate> day = date();
        if (!day)
            return state;
        state.selectable = true;
        state.focusable = true;
        if (FPosition == FCalendar->Grid().selectedPosition()) {
            state.selected = true;
            state.focused = FCalendar->hasFocus();
        }
        return state;
    }

    // The table cell.
    bool isSelected() const override { return state().selected; }
    // Asks the table for the header, so the same cached part is returned each time.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* table = parent();
        QAccessibleInterface* header
            = table ? table->child(TCnCalendarAccessible::headerChild(columnIndex())) : nullptr;
        return header ? QList<QAccessibleInterface*> {header} : QList<QAccessibleInterface*> {};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Row and column come from the position's quotient and remainder by the week's length.
    int columnIndex() const override { return FPosition % MonthGrid::kDaysPerWeek; }
    int rowIndex() const override { return FPosition / MonthGrid::kDaysPerWeek; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Pressing a day selects it, which loads its poem.
    QStringList actionNames() const override { return date() ? QStringList {pressAction()} : QStringList {}; }
    // Ignored for any other action and for empty cells.
    void doAction(const QString& actionName) override
    {
        const std::optional<TDate> day = date();
        if (actionName != pressAction() || !day)
            return;
        // From the event loop: the poem load that the new day starts must
        // not run inside the assistive tool's call.
        QTimer::singleShot(0, FCalendar, [calendar = FCalendar, day] {
            if (calendar)
                ReportFailures([&] { calendar->setDate(*day); });
        });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QRect localRect() const override { return FCalendar->Geometry().cellRect(FPosition); }

private:
    std::optional<TDate> date() const
    {
        // nullopt once the calendar is gone, or when the grid has no date at the position.
        return FCalendar ? FCalendar->Grid().dateAt(FPosition) : std::nullopt;
    }

    const int FPosition;
};

} // namespace

int TCnCalendarAccessible::headerChild(int column)
{
    return FirstHeaderChild + column;
}

int TCnCalendarAccessible::cellChild(int position)
{
    return kFirstCellChild + position;
}

TCnCalendarAccessible::TCnCalendarAccessible(TCnMonthCalendar* calendar)
    : QAccessibleWidget(calendar, QAccessible::Table)
{
}

// The parts were registered with Qt's cache by id, and they end with the table's interface.
TCnCalendarAccessible::~TCnCalendarAccessible()
{
    for (const QAccessible::Id id : std::as_const(FParts))
        QAccessible::deleteAccessibleInterface(id);
}

void InstallCalendarAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(calendarInterface);
    // The navigation labels are clickable labels.
    ClickableLabelAccessible::install();
}

TCnMonthCalendar* TCnCalendarAccessible::calendar() const
{
    // The widget is the calendar handed to the constructor.
    return static_cast<TCnMonthCalendar*>(widget());
}

void* TCnCalendarAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int TCnCalendarAccessible::childCount() const
{
    return kChildCount;
}

// Parts are made on first request and kept by index. The registered id lets later calls return the
// same interface from Qt's cache. Labels never reach this method, because child() answers them
// first. So any index other than the title's below the first cell is taken to be a header.
QAccessibleInterface* TCnCalendarAccessible::part(int index) const
{
    if (const auto found = FParts.constFind(index); found != FParts.cend())
        return QAccessible::accessibleInterface(*found);
    CalendarPart* made = nullptr;
    if (index == TitleChild)
        made = new TitlePart(calendar(), index);
    else if (index < kFirstCellChild)
        made = new WeekDayHeaderPart(calendar(), index);
    else
        made = new DayCellPart(calendar(), index);
    FParts.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* TCnCalendarAccessible::child(int index) const
{
    TCnMonthCalendar* const c = calendar();
    // The navigation labels are widgets of their own, so their interfaces come from Qt, not from
    // part().
    switch (index) {
    case PrevYearChild:
        return QAccessible::queryAccessibleInterface(c->lblPrevYear);
    case PrevMonthChild:
        return QAccessible::queryAccessibleInterface(c->lblPrevMonth);
    case NextMonthChild:
        return QAccessible::queryAccessibleInterface(c->lblNextMonth);
    case NextYearChild:
        return QAccessible::queryAccessibleInterface(c->lblNextYear);
    default:
        return index >= 0 && index < kChildCount ? part(index) : nullptr;
    }
}

int TCnCalendarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // A part belongs here only if its calendar's interface is this table. Parts of another
    // calendar give -1.
    if (const auto* made = dynamic_cast<const CalendarPart*>(child))
        return made->parent() == this ? made->index() : -1;
    for (const int label : {PrevYearChild, PrevMonthChild, NextMonthChild, NextYearChild})
        if (child == this->child(label))
            return label;
    return -1;
}

// Labels are hit-tested in screen coordinates and skipped while invisible. The grid's lookups use
// the calendar's local point and return -1 outside their areas, so cells win over headers, and
// headers over the title.
QAccessibleInterface* TCnCalendarAccessible::childAt(int x, int y) const
{
    TCnMonthCalendar* const c = calendar();
    const QPoint at = c->mapFromGlobal(QPoint(x, y));
    for (const int label : {PrevYearChild, PrevMonthChild, NextMonthChild, NextYearChild}) {
        QAccessibleInterface* labelInterface = child(label);
        if (labelInterface && !labelInterface->state().invisible && labelInterface->rect().contains(x, y))
            return labelInterface;
    }
    const CalendarGeometry& geometry = c->Geometry();
    if (const int position = geometry.positionAt(at); position >= 0)
        return child(cellChild(position));
    if (const int column = geometry.headerColumnAt(at); column >= 0)
        return child(headerChild(column));
    if (geometry.titleRect.contains(at))
        return child(TitleChild);
    return nullptr;
}

QAccessibleInterface* TCnCalendarAccessible::focusChild() const
{
    TCnMonthCalendar* const c = calendar();
    // No focused child while the calendar lacks focus, even if a day is selected.
    if (!c->hasFocus())
        return nullptr;
    const int position = c->Grid().selectedPosition();
    return position >= 0 ? child(cellChild(position)) : nullptr;
}

QAccessibleInterface* TCnCalendarAccessible::caption() const
{
    return child(TitleChild);
}

QAccessibleInterface* TCnCalendarAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Row 1, column 0 gives the position of one week's length: the first cell of the second week.
    return child(cellChild(row * MonthGrid::kDaysPerWeek + column));
}

int TCnCalendarAccessible::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

// At most one cell is selected. A negative position means none is.
QList<QAccessibleInterface*> TCnCalendarAccessible::selectedCells() const
{
    const int position = calendar()->Grid().selectedPosition();
    if (position < 0)
        return {};
    return {child(cellChild(position))};
}

QString TCnCalendarAccessible::columnDescription(int column) const
{
    return column >= 0 && column < columnCount() ? weekDayName(column) : QString();
}

int TCnCalendarAccessible::columnCount() const
{
    return MonthGrid::kDaysPerWeek;
}

int TCnCalendarAccessible::rowCount() const
{
    return MonthGrid::kWeeksShown;
}

namespace CalendarAnnounce {

namespace {

// A change of the control (child -1) or of one of its parts.
void announce(TCnMonthCalendar* calendar, QAccessible::Event what, int child = -1)
{
    // Nobody listens: no events, and no interfaces made for them.
    if (!QAccessible::isActive())
        return;
    // The event names the calendar. The child index tells listeners which part changed, and -1
    // means the table itself.
    QAccessibleEvent event(calendar, what);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void cell(TCnMonthCalendar* calendar, int position, QAccessible::Event what)
{
    // Negative positions, such as no old selection, send nothing.
    if (position >= 0)
        announce(calendar, what, TCnCalendarAccessible::cellChild(position));
}

void highlight(TCnMonthCalendar& calendar, int oldPosition)
{
    const int position = calendar.Grid().selectedPosition();
    // The old cell loses its selection only if the selection moved. The new cell, the table and,
    // with focus, the focus event follow in that order.
    if (oldPosition != position)
        cell(&calendar, oldPosition, QAccessible::SelectionRemove);
    cell(&calendar, position, QAccessible::Selection);
    announce(&calendar, QAccessible::SelectionWithin);
    if (calendar.hasFocus())
        cell(&calendar, position, QAccessible::Focus);
}

void title(TCnMonthCalendar* calendar)
{
    announce(calendar, QAccessible::NameChanged, TCnCalendarAccessible::TitleChild);
}

// A new month changes the title and every cell's day, so each cell's name and description are
// announced as changed.
void month(TCnMonthCalendar* calendar)
{
    title(calendar);
    for (int position = 0; position < MonthGrid::kCellCount; ++position) {
        cell(calendar, position, QAccessible::NameChanged);
        cell(calendar, position, QAccessible::DescriptionChanged);
    }
}

} // namespace CalendarAnnounce
