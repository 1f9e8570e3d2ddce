// The window as a screen reader sees it: the window itself, a panel, and a
// name for everything a person can read or act on.
#include "ErrorCapture.h"
#include "ModalBoxProbe.h"
#include "app/Unit1.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QAccessible>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Every widget a person reads or acts on must give Qt's accessibility layer the listed role and
// name. The panel is the one case that is expected to have an empty name.
TEST(WindowAccessibility, EverythingAPersonCanReadOrActOnHasAName)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct
    {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {&form, QAccessible::Window, "Dovanel"},
        {form.pnl1, QAccessible::Pane, ""},
        {form.mmo1, QAccessible::EditableText, "诗词"},
        {form.img1, QAccessible::Button, "关于 Dovanel"},
        {form.img2, QAccessible::Button, "搜韵"},
        {form.btn2, QAccessible::Button, "诗句取自\"搜韵\"网 "},
        {form.cnmnthclndr1, QAccessible::Table, "月历"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(c.widget);
        // The object name goes into each failure message, so the failing widget can be told apart
        // from the others in the list.
        ASSERT_NE(widget, nullptr) << c.widget->objectName().toStdString();
        EXPECT_EQ(widget->role(), c.role) << c.widget->objectName().toStdString();
        EXPECT_EQ(widget->text(QAccessible::Name), c.name) << c.widget->objectName().toStdString();
    }
    // The pictures are pressed, not focused, as a click leaves the focus be.
    for (QWidget* picture : {static_cast<QWidget*>(form.img1), static_cast<QWidget*>(form.img2)})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(picture)->state().focusable);
}

// A second frame is added to the same window. Its role shows that the Pane role goes to pnl1 alone
// and not to every frame the form holds.
TEST(WindowAccessibility, OnlyTheWindowsPanelIsAPane)
{
    TForm1 form;
    // Parented to the form, so it is destroyed along with the form at the end of the test.
    auto* other = new QFrame(&form);
    other->show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.pnl1)->role(), QAccessible::Pane);
    EXPECT_NE(QAccessible::queryAccessibleInterface(other)->role(), QAccessible::Pane)
        << "another frame of the window keeps Qt's role";
}

TEST(WindowAccessibility, PressingTheLogoShowsTheAboutMessage)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Both captures are set up before the press, so they catch whatever the press shows or
    // reports.
    ErrorCapture errors;
    ModalBoxProbe probe;
    QAccessibleActionInterface* logo = QAccessible::queryAccessibleInterface(form.img1)->actionInterface();
    ASSERT_NE(logo, nullptr);
    logo->doAction(QAccessibleActionInterface::pressAction());
    // This is read as soon as doAction returns. An empty probe here shows the box is queued for
    // the event loop rather than opened inside the action call.
    EXPECT_TRUE(probe.boxes().isEmpty()) << "opened from the event loop, not inside the press";
    // Waits up to 5000 ms for exactly one box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.boxes().size() == 1; }, 5000));
    ASSERT_FALSE(probe.boxes().isEmpty());
    EXPECT_TRUE(probe.boxes().front().text.contains("Ferrowin"));
    EXPECT_TRUE(errors.texts().isEmpty());
}

} // namespace
