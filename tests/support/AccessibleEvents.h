// What a screen reader would be told, recorded in a widget test: turns the
// platform's accessibility on (offscreen it is off, and Qt then sends no
// events at all) and keeps every event with its target's role and name.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <vector>

struct TSeenAccessibleEvent
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

class AccessibleEvents
{
public:
    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    const std::vector<TSeenAccessibleEvent>& all() const { return FEvents; }
    // The names of the targets of the events of one type, in order.
    QStringList namesOf(QAccessible::Event type) const;
    void clear() { FEvents.clear(); }

private:
    static void record(QAccessibleEvent* event);

    // One recorder at a time: Qt takes a plain function as the handler.
    std::vector<TSeenAccessibleEvent> FEvents;
    QAccessible::UpdateHandler FPreviousHandler = nullptr;
    const bool FWasActive;
};
