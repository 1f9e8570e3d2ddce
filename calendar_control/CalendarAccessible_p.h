// The calendar's accessible table, private to the control's library: only
// CalendarAccessible.cpp makes it, and everyone else reaches it through
// QAccessible. Not part of the control's public face; it may change without
// notice.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

class TCnMonthCalendar;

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
