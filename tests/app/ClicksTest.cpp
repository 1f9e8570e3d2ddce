// Clicks on the pictures and the button: the logo shows the about message,
// the others do nothing.
#include "ErrorCapture.h"
#include "ModalBoxProbe.h"
#include "app/ClickableImage.h"
#include "app/Unit1.h"
#include "platform/ErrorReport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Each test starts from known text in the poem box and a non-empty LastAnswer, so state() can tell
// whether a click changed either.
class Clicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.mmo1->setPlainText("旧诗\r\n一行");
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        LastAnswer = "<answer/>";
    }
    void TearDown() override { LastAnswer.clear(); }

    // What the window shows, to compare before and after a click.
    QString state() const
    {
        // The poem text, LastAnswer, title and visibility are joined with '|' into one string, so
        // one comparison covers all four.
        return form.mmo1->toPlainText() + '|' + LastAnswer + '|' + form.windowTitle() + '|'
            + QString::number(form.isVisible());
    }

    TForm1 form;
    ErrorCapture errors;
};

TEST_F(Clicks, LogoShowsTheSameAboutMessageOnEveryClick)
{
    const QString before = state();
    // The about text is expected word for word, its spaces and CRLF line breaks included.
    const QString about = QStringLiteral(" \r\n请支持\"搜韵\"网\r\nFerrowin网首发\r\n\r\n ");
    ModalBoxProbe probe;
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(form.img1, Qt::LeftButton, {}, QPoint(50, 50));
        // The probe keeps every box shown, so after click n it must hold exactly n boxes.
        ASSERT_EQ(probe.boxes().size(), click);
        const TSeenBox& box = probe.boxes().back();
        EXPECT_EQ(box.title, ApplicationTitle()) << "click " << click;
        EXPECT_EQ(box.text, about) << "click " << click;
        EXPECT_EQ(box.icon, QMessageBox::NoIcon) << "click " << click;
        EXPECT_EQ(box.buttons, QStringList({"OK"})) << "click " << click;
    }
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(errors.texts().isEmpty());
}

TEST_F(Clicks, ButtonAndCalligraphyChangeNothing)
{
    const QString before = state();
    ModalBoxProbe probe;
    QTest::mouseClick(form.btn2, Qt::LeftButton);
    // Space activates the button from the keyboard, the same as a click, and must change nothing
    // either.
    QTest::keyClick(form.btn2, Qt::Key_Space);
    QTest::mouseClick(form.img2, Qt::LeftButton, {}, QPoint(40, 40));
    // A box opened later than the click itself would come from posted events.
    QCoreApplication::processEvents();
    EXPECT_TRUE(probe.boxes().isEmpty());
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(errors.texts().isEmpty());
}

TEST(ClickableImage, PressDraggedOutIsNoClick)
{
    ClickableImage image;
    image.resize(100, 100);
    int clicks = 0;
    QObject::connect(&image, &ClickableImage::clicked, [&] { ++clicks; });
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(10, 10));
    // The release at x 150 lies outside the 100 by 100 image, so the press does not become a
    // click.
    QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(clicks, 0);
    // A right-button click inside the image counts as no click either; only the left-button click
    // that follows counts.
    QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

} // namespace
