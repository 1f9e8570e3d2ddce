/*
 * Wraps libatspi for the end-to-end test. AtSpiObject holds one reference to an AtspiAccessible
 * and reads its role, name, states, children, and its table, action and text interfaces; checked
 * turns every failed call into an AtSpiError. AtSpiClient sets up libatspi and registers one
 * listener for the focus event types. onEvent copies each event into FEvents as the GLib main
 * context is iterated in pump. waitForWindow finds the program's top-level object by title and
 * turns off caching for its application. RenderTree and Describe turn objects and events into text
 * lines for the saved tree and for failure messages.
 */
#include "AtSpiClient.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

namespace {

// Calls into the program wait this long for its answer: the program answers
// from its event loop, which a load's own loop keeps running, but two cores
// shared with a build can make it slow.
constexpr int kCallTimeoutMs = 10000;
// The events that tell a screen reader where the keyboard is.
const char* const kFocusEventTypes[] = {"object:state-changed:focused", "focus:"};

// Deleter for unique_ptr. It drops a GObject reference that a libatspi getter handed over, so an
// interface fetched in a method is released when that method returns.
struct Unref
{
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using Owned = std::unique_ptr<T, Unref>;

// Throws the error, if any, with what was asked; the error is freed.
void check(GError* error, const char* what)
{
    // With no error set, the caller's result passes through unchanged.
    if (!error)
        return;
    // The message is copied before g_error_free, because the text goes away with the error.
    const std::string message = std::string(what) + ": " + error->message;
    g_error_free(error);
    throw AtSpiError(message);
}

// Runs call(&error) and throws its error.
template <typename F> auto checked(const char* what, F call)
{
    // The result is kept before check runs, so it is returned only when no error was set. For
    // example, a failed role call throws "role: " followed by the GLib message.
    GError* error = nullptr;
    auto result = call(&error);
    check(error, what);
    return result;
}

QString takeText(gchar* text)
{
    // Takes ownership of the returned string: it is converted to a QString first, then freed with
    // g_free.
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

struct ShownState
{
    AtspiStateType state;
    const char* word;
};
// The states a reviewer of the tree needs; "invisible" is added for an object
// that is not both visible and showing.
constexpr ShownState kShownStates[] = {
    {ATSPI_STATE_ACTIVE, "active"},
    {ATSPI_STATE_FOCUSABLE, "focusable"},
    {ATSPI_STATE_FOCUSED, "focused"},
    {ATSPI_STATE_SELECTABLE, "selectable"},
    {ATSPI_STATE_SELECTED, "selected"},
    {ATSPI_STATE_EDITABLE, "editable"},
};

// A walk that meets more objects than this has met a cycle or a runaway
// model; the tree says so instead of hanging.
constexpr int kMostObjectsRendered = 3000;

void renderInto(QStringList& lines, const AtSpiObject& object, int depth, int& budget)
{
    // Two spaces per level, so an object at depth 3 is indented by six spaces.
    const QString indent(depth * 2, u' ');
    // The budget is shared by reference across the whole walk. Once it runs out, each later
    // object, sibling or child, yields one ellipsis line and its subtree is not visited.
    if (--budget < 0) {
        lines.append(indent + QStringLiteral("… (more objects than a window should hold)"));
        return;
    }
    QString line = indent + object.roleName() + QStringLiteral(" \"") + object.name() + u'"';
    // The size of the table, such as " 6×7" for the calendar.
    if (object.isTable())
        line += QStringLiteral(" %1×%2").arg(object.rows()).arg(object.columns());
    const QStringList actions = object.actionNames();
    if (!actions.isEmpty())
        line += QStringLiteral(" (") + actions.join(QStringLiteral(", ")) + u')';
    const QList<AtspiStateType> held = object.states();
    QStringList states;
    for (const ShownState& shown : kShownStates)
        if (held.contains(shown.state))
            states.append(QLatin1String(shown.word));
    // An object missing either VISIBLE or SHOWING is marked invisible, even when it holds neither
    // of the listed states.
    if (!held.contains(ATSPI_STATE_VISIBLE) || !held.contains(ATSPI_STATE_SHOWING))
        states.append(QStringLiteral("invisible"));
    if (!states.isEmpty())
        line += QStringLiteral(" [") + states.join(QStringLiteral(", ")) + u']';
    const QString description = object.description();
    // Newlines in a description become " / ", so each object stays on a single line.
    if (!description.isEmpty())
        line += QStringLiteral(" — \"") + QString(description).replace(u'\n', QStringLiteral(" / ")) + u'"';
    lines.append(line);
    // Depth-first in preorder: a parent's line comes before the lines of its children.
    for (const AtSpiObject& child : object.children())
        renderInto(lines, child, depth + 1, budget);
}

} // namespace

// The copy takes its own reference, so each copy unrefs exactly once in its destructor.
AtSpiObject::AtSpiObject(const AtSpiObject& other)
    : FObject(other.FObject ? static_cast<AtspiAccessible*>(g_object_ref(other.FObject)) : nullptr)
{
}

// The source is left null, so its destructor releases nothing.
AtSpiObject::AtSpiObject(AtSpiObject&& other) noexcept
    : FObject(std::exchange(other.FObject, nullptr))
{
}

// Takes its argument by value and swaps: the previously held object is unrefed when that argument
// is destroyed.
AtSpiObject& AtSpiObject::operator=(AtSpiObject other) noexcept
{
    std::swap(FObject, other.FObject);
    return *this;
}

AtSpiObject::~AtSpiObject()
{
    if (FObject)
        g_object_unref(FObject);
}

QString AtSpiObject::roleName() const
{
    // atspi_accessible_get_role_name would swallow a failed call and say "invalid".
    const AtspiRole role = checked("role", [&](GError** e) { return atspi_accessible_get_role(FObject, e); });
    // An extended role has no fixed name, so its name must be asked of the program. Every other
    // role is named locally from its enum value.
    if (role == ATSPI_ROLE_EXTENDED)
        return takeText(
            checked("role name", [&](GError** e) { return atspi_accessible_get_role_name(FObject, e); }));
    return takeText(atspi_role_get_name(role));
}

QString AtSpiObject::name() const
{
    return takeText(checked("name", [&](GError** e) { return atspi_accessible_get_name(FObject, e); }));
}

QString AtSpiObject::description() const
{
    return takeText(
        checked("description", [&](GError** e) { return atspi_accessible_get_description(FObject, e); }));
}

QList<AtspiStateType> AtSpiObject::states() const
{
    // A failed call gives a set that holds "defunct" and nothing else.
    const Owned<AtspiStateSet> set(atspi_accessible_get_state_set(FObject));
    // A null set or a DEFUNCT state both mean the object is gone, and it throws rather than
    // returning a list.
    if (!set || atspi_state_set_contains(set.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiError("the states of an object that no longer exists");
    GArray* array = atspi_state_set_get_states(set.get());
    QList<AtspiStateType> result;
    for (guint i = 0; i < array->len; ++i)
        result.append(g_array_index(array, AtspiStateType, i));
    // TRUE frees the element data along with the array, after the values have been copied out.
    g_array_free(array, TRUE);
    return result;
}

QList<AtSpiObject> AtSpiObject::children() const
{
    // The count is read once. If the program drops a child before the loop reaches it, that
    // child's call fails and throws.
    const int count
        = checked("child count", [&](GError** e) { return atspi_accessible_get_child_count(FObject, e); });
    QList<AtSpiObject> result;
    for (int i = 0; i < count; ++i)
        result.append(AtSpiObject(checked(
            "child", [&](GError** e) { return atspi_accessible_get_child_at_index(FObject, i, e); })));
    return result;
}

AtSpiObject AtSpiObject::parent() const
{
    return AtSpiObject(
        checked("parent", [&](GError** e) { return atspi_accessible_get_parent(FObject, e); }));
}

bool AtSpiObject::isTable() const
{
    // The temporary releases the interface at once; only whether it exists matters.
    return Owned<AtspiTable>(atspi_accessible_get_table_iface(FObject)) != nullptr;
}

int AtSpiObject::rows() const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    // A non-table gives -1, so a row count expected by the caller fails as a mismatch rather than
    // as an exception.
    return table ? checked("rows", [&](GError** e) { return atspi_table_get_n_rows(table.get(), e); }) : -1;
}

int AtSpiObject::rowAtIndex(int index) const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    // An error from the program, for a child that sits in no row, is thrown here. The test catches
    // it.
    return table ? checked("row at index",
               [&](GError** e) { return atspi_table_get_row_at_index(table.get(), index, e); })
                 : -1;
}

int AtSpiObject::columns() const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    return table ? checked("columns", [&](GError** e) { return atspi_table_get_n_columns(table.get(), e); })
                 : -1;
}

AtSpiObject AtSpiObject::cellAt(int row, int column) const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    // A non-table gives a null AtSpiObject rather than an exception.
    if (!table)
        return {};
    return AtSpiObject(checked(
        "cell", [&](GError** e) { return atspi_table_get_accessible_at(table.get(), row, column, e); }));
}

AtSpiObject AtSpiObject::columnHeader(int column) const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    if (!table)
        return {};
    return AtSpiObject(checked(
        "column header", [&](GError** e) { return atspi_table_get_column_header(table.get(), column, e); }));
}

QString AtSpiObject::columnDescription(int column) const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    if (!table)
        return {};
    return takeText(checked("column description",
        [&](GError** e) { return atspi_table_get_column_description(table.get(), column, e); }));
}

AtSpiObject AtSpiObject::caption() const
{
    const Owned<AtspiTable> table(atspi_accessible_get_table_iface(FObject));
    if (!table)
        return {};
    return AtSpiObject(
        checked("caption", [&](GError** e) { return atspi_table_get_caption(table.get(), e); }));
}

QStringList AtSpiObject::actionNames() const
{
    const Owned<AtspiAction> action(atspi_accessible_get_action_iface(FObject));
    if (!action)
        return {};
    const int count
        = checked("action count", [&](GError** e) { return atspi_action_get_n_actions(action.get(), e); });
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(takeText(
            checked("action name", [&](GError** e) { return atspi_action_get_name(action.get(), i, e); })));
    return names;
}

void AtSpiObject::doAction(int index) const
{
    const Owned<AtspiAction> action(atspi_accessible_get_action_iface(FObject));
    if (!action)
        throw AtSpiError("the object has no actions");
    // A failed call throws with the GLib message, while a false answer throws a refusal; the two
    // cases can be told apart.
    if (!checked("action", [&](GError** e) { return atspi_action_do_action(action.get(), index, e); }))
        throw AtSpiError("the program refused the action");
}

QString AtSpiObject::text() const
{
    const Owned<AtspiText> text(atspi_accessible_get_text_iface(FObject));
    if (!text)
        throw AtSpiError("the object has no text interface");
    const int count = checked(
        "character count", [&](GError** e) { return atspi_text_get_character_count(text.get(), e); });
    // The whole text is read, from character 0 up to the count read just before.
    return takeText(
        checked("text", [&](GError** e) { return atspi_text_get_text(text.get(), 0, count, e); }));
}

AtSpiClient::AtSpiClient()
{
    // The same 10 s limit applies to both of libatspi's timeouts.
    atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
    // 1: already set up by an earlier client of this process.
    if (atspi_init() > 1) {
        // The constructor returns early with FError set and no listener; the test checks
        // startError before it goes on.
        FError = QStringLiteral("libatspi found no accessibility bus on the session bus");
        return;
    }
    // The client itself is the callback's user data, so it must stay alive until the destructor
    // deregisters the listener.
    FListener = atspi_event_listener_new(&AtSpiClient::onEvent, this, nullptr);
    for (const char* type : kFocusEventTypes) {
        GError* error = nullptr;
        // A false return and a set error both count as failure. Types after the failing one are
        // never registered.
        if (!atspi_event_listener_register(FListener, type, &error) || error) {
            FError = QStringLiteral("cannot listen for %1: %2")
                         .arg(QLatin1String(type),
                             error ? QString::fromUtf8(error->message) : QStringLiteral("refused"));
            if (error)
                g_error_free(error);
            return;
        }
        // Only the types that registered are recorded, so the destructor deregisters exactly
        // those.
        FRegistered.append(QLatin1String(type));
    }
}

AtSpiClient::~AtSpiClient()
{
    // No listener means construction stopped before registering anything, so there is nothing to
    // release.
    if (!FListener)
        return;
    for (const QString& type : std::as_const(FRegistered))
        atspi_event_listener_deregister(FListener, type.toUtf8().constData(), nullptr);
    g_object_unref(FListener);
}

void AtSpiClient::onEvent(AtspiEvent* event, void* self)
{
    // Read now: by the time the test looks, the object may show another day
    // or be gone. Nothing may unwind into libatspi.
    AtSpiFocusEvent seen;
    seen.type = QString::fromUtf8(event->type);
    // For a state change, detail1 is 1 on a gain and 0 on a loss; focusGains relies on this.
    seen.detail1 = event->detail1;
    try {
        // Takes its own reference, so the AtSpiObject's unref leaves the event's reference intact.
        const AtSpiObject source(
            event->source ? static_cast<AtspiAccessible*>(g_object_ref(event->source)) : nullptr);
        if (source) {
            seen.role = source.roleName();
            seen.name = source.name();
        }
    } catch (const std::exception& error) {
        // The error text goes in angle brackets in the role field, so Describe shows why the
        // source could not be read.
        seen.role = QStringLiteral("<%1>").arg(QString::fromUtf8(error.what()));
    }
    static_cast<AtSpiClient*>(self)->FEvents.append(seen);
    // The event is freed here, after its fields have been copied.
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

void AtSpiClient::pump()
{
    // Bounded: a source that is always ready must not keep the test here.
    for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) { }
    // Qt's own events are handled after the GLib ones.
    QCoreApplication::processEvents();
}

bool AtSpiClient::timeIsUp(const std::chrono::steady_clock::time_point& deadline)
{
    if (std::chrono::steady_clock::now() >= deadline)
        return true;
    // Sleeps 10 ms between checks, so waiting does not spin the CPU.
    QThread::msleep(10);
    return false;
}

AtSpiObject AtSpiClient::waitForWindow(const QString& title, std::chrono::milliseconds limit)
{
    AtSpiObject window;
    waitFor(
        [&] {
            try {
                // A desktop is read afresh on every try, so applications that join later are
                // found.
                const AtSpiObject desktop(atspi_get_desktop(0));
                for (const AtSpiObject& application : desktop.children())
                    for (const AtSpiObject& topLevel : application.children())
                        if (topLevel.name() == title) {
                            // Every answer read afresh: the cache would hold
                            // what the program never announced by an event.
                            atspi_accessible_set_cache_mask(application.get(), ATSPI_CACHE_NONE);
                            // Keeps the match; returning true ends the wait.
                            window = topLevel;
                            return true;
                        }
            } catch (const AtSpiError&) {
                // An application that is still joining the bus may not answer yet.
            }
            return false;
        },
        limit);
    return window;
}

void AtSpiClient::sync(const AtSpiObject& anyOfTheProgram)
{
    // This is a call that waits for the program's answer, which comes after anything the program
    // sent earlier. pump then hands those queued events to onEvent.
    anyOfTheProgram.name();
    pump();
}

QList<AtSpiFocusEvent> AtSpiClient::focusGains() const
{
    QList<AtSpiFocusEvent> gains;
    // Only focus gains are kept: losses and "focus:" events are skipped.
    for (const AtSpiFocusEvent& event : FEvents)
        if (event.type == QLatin1String("object:state-changed:focused") && event.detail1 == 1)
            gains.append(event);
    return gains;
}

QStringList RenderTree(const AtSpiObject& root)
{
    QStringList lines;
    int budget = kMostObjectsRendered;
    renderInto(lines, root, 0, budget);
    return lines;
}

QString Describe(const AtSpiFocusEvent& event)
{
    // A focus: event carries no detail.
    const QString detail
        = event.type == QLatin1String("focus:") ? QString() : QStringLiteral(" %1").arg(event.detail1);
    return event.type + detail + QStringLiteral(" on %1 \"%2\"").arg(event.role, event.name);
}
