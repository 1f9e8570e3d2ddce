// The month calendar as assistive tools see it: a table of day cells, seven
// columns under the week days' names, with the navigation labels and the
// title band's month before the grid. The cells are parts of the control,
// not widgets: each is an interface of its own, made when first asked for
// and kept for the control's life, so a screen reader can hold on to it.
// They read the control through its public, read-only surface: the grid,
// the layout and the highlighted day.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class TCnMonthCalendar;

// Makes every calendar of the process, and its navigation labels, answer
// assistive tools as described here. Called once by each program's main,
// before the first calendar is made.
void InstallCalendarAccessibility();

// What the control tells assistive tools as its days change: a change of one
// cell, the highlight moved away from the cell at oldPosition (-1: none), the
// title, a new month. Nothing is told while none listens.
namespace CalendarAnnounce {
void cell(TCnMonthCalendar* calendar, int position, QAccessible::Event what);
void highlight(TCnMonthCalendar& calendar, int oldPosition);
void title(TCnMonthCalendar* calendar);
void month(TCnMonthCalendar* calendar);
} // namespace CalendarAnnounce

class TCnCalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    // The children in reading order: the title band, the week days' names,
    // then the cells row by row.
    enum Child : int {
        PrevYearChild,
        PrevMonthChild,
        TitleChild,
        NextMonthChild,
        NextYearChild,
        FirstHeaderChild,
    };
    static int headerChild(int column);
    static int cellChild(int position);

    explicit TCnCalendarAccessible(TCnMonthCalendar* calendar);
    ~TCnCalendarAccessible() override;

    void* interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The table.
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // A day is picked as one, never a row or a column of them.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The grid's shape never changes; its days are told by name changes.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    TCnMonthCalendar* calendar() const;
    // Made on first request; QAccessible owns it until this table goes.
    QAccessibleInterface* part(int index) const;

    mutable QHash<int, QAccessible::Id> FParts;
};
