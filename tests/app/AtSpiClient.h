// The program as a screen reader reaches it: libatspi on the accessibility
// bus of the test's session bus. Calls into the program are synchronous; a
// GError becomes an AtSpiError, which GoogleTest reports as a failure of the
// test that made the call.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <stdexcept>

#include <atspi/atspi.h>

class AtSpiError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A counted reference to an accessible object of the program; empty when the
// program offered none.
class AtSpiObject
{
public:
    AtSpiObject() = default;
    // Takes over a reference that libatspi handed out (may be null).
    explicit AtSpiObject(AtspiAccessible* owned)
        : FObject(owned)
    {
    }
    AtSpiObject(const AtSpiObject& other);
    AtSpiObject(AtSpiObject&& other) noexcept;
    AtSpiObject& operator=(AtSpiObject other) noexcept;
    ~AtSpiObject();

    explicit operator bool() const { return FObject != nullptr; }
    AtspiAccessible* get() const { return FObject; }

    QString roleName() const;
    QString name() const;
    QString description() const;
    QList<AtspiStateType> states() const;
    bool has(AtspiStateType state) const { return states().contains(state); }
    QList<AtSpiObject> children() const;
    AtSpiObject parent() const;
    // The first object of this subtree, this one included, in depth-first
    // order, for which match holds; empty when none does.
    template <typename F> AtSpiObject find(F match) const;

    // The table interface; rows() is -1 where the object has none.
    bool isTable() const;
    int rows() const;
    int columns() const;
    AtSpiObject cellAt(int row, int column) const;
    AtSpiObject columnHeader(int column) const;
    QString columnDescription(int column) const;
    AtSpiObject caption() const;
    // The row of the table's child at index; -1 for a child that is no cell.
    int rowAtIndex(int index) const;

    // The action interface: no names where the object has none.
    QStringList actionNames() const;
    void doAction(int index) const;

    // The whole text of the text interface; throws where there is none.
    QString text() const;

private:
    AtspiAccessible* FObject = nullptr;
};

template <typename F> AtSpiObject AtSpiObject::find(F match) const
{
    if (!FObject)
        return {};
    if (match(*this))
        return *this;
    for (const AtSpiObject& child : children())
        if (AtSpiObject found = child.find(match))
            return found;
    return {};
}

// A focus event as it arrived: its type ("object:state-changed:focused" or
// "focus:"), detail1 (1 for a gain, 0 for a loss), and its source's role and
// name read when it arrived.
struct AtSpiFocusEvent
{
    QString type;
    int detail1 = 0;
    QString role;
    QString name;
};

class AtSpiClient
{
public:
    // Connects to the accessibility bus (the session bus starts it on
    // demand) and listens for focus events. Programs that start afterwards
    // learn of the listeners when they join: Qt sends only the events that
    // someone listens to.
    AtSpiClient();
    ~AtSpiClient();
    AtSpiClient(const AtSpiClient&) = delete;
    AtSpiClient& operator=(const AtSpiClient&) = delete;

    // Empty when connected and listening; else what went wrong.
    const QString& startError() const { return FError; }

    // The top-level object named title of any application on the bus, once
    // one shows up; empty when none did in time.
    AtSpiObject waitForWindow(const QString& title, std::chrono::milliseconds limit);

    // Handles the events that have arrived.
    void pump();
    // Pumps until done() holds or the time is up.
    template <typename F> bool waitFor(F done, std::chrono::milliseconds limit);
    // After one more call to the program, every event it sent before has
    // been handled: its events and replies come in the order sent.
    void sync(const AtSpiObject& anyOfTheProgram);

    const QList<AtSpiFocusEvent>& focusEvents() const { return FEvents; }
    // Focus gains only: "object:state-changed:focused" with detail1 1.
    QList<AtSpiFocusEvent> focusGains() const;
    void clearFocusEvents() { FEvents.clear(); }

private:
    static void onEvent(AtspiEvent* event, void* self);
    bool timeIsUp(const std::chrono::steady_clock::time_point& deadline);

    AtspiEventListener* FListener = nullptr;
    QStringList FRegistered;
    QList<AtSpiFocusEvent> FEvents;
    QString FError;
};

template <typename F> bool AtSpiClient::waitFor(F done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pump();
        if (done())
            return true;
        if (timeIsUp(deadline))
            return false;
    }
}

// The subtree as a screen reader sees it, one object a line, indented two
// spaces a level: role, quoted name, table size, actions, the states that
// matter and the description.
QStringList RenderTree(const AtSpiObject& root);
// One event as a line of a failure message.
QString Describe(const AtSpiFocusEvent& event);
