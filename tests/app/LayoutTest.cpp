// The window as it is created: components, positions, captions, fonts,
// pictures and the order of the keyboard focus.
#include "app/ClickableImage.h"
#include "app/LinkGlow.h"
#include "app/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Checks the caption, the starting size, the font with its whole family list (so the order of the
// fallback family matters) and an icon that offers a 48×48 image.
TEST(MainWindow, CaptionClientAreaFontAndIcon)
{
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), "Dovanel");
    EXPECT_EQ(form.size(), QSize(656, 477));
    EXPECT_EQ(form.font().families(), QStringList({"Tahoma", "Noto Sans CJK SC"}));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_TRUE(form.windowIcon().availableSizes().contains(QSize(48, 48)));
}

// Each case gives a widget, the parent it must have and its geometry relative to that parent:
// img1, img2 and btn2 are placed in pnl1's coordinates, while mmo1 and pnl1 use the window's.
TEST(MainWindow, ComponentsSitWhereTheLayoutPutsThem)
{
    TForm1 form;
    const struct
    {
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    } cases[] = {
        {form.mmo1, &form, {281, 0, 375, 477}},
        {form.pnl1, &form, {0, 0, 281, 477}},
        {form.img1, form.pnl1, {18, 357, 105, 105}},
        {form.img2, form.pnl1, {175, 319, 107, 154}},
        {form.btn2, form.pnl1, {0, 311, 169, 50}},
    };
    // The object name goes into each failure message, so a failing case can be told apart from the
    // others in the loop.
    for (const auto& c : cases) {
        const QString name = c.widget->objectName();
        EXPECT_EQ(c.widget->parentWidget(), c.parent) << name.toStdString();
        EXPECT_EQ(c.widget->geometry(), c.geometry) << name.toStdString();
    }
}

TEST(MainWindow, PanelKeepsItsWidthAndTheTextAreaTakesTheRest)
{
    TForm1 form;
    // The window is shown before the resize so that the layout runs; at 900×600 the panel keeps
    // its width of 281, and the text area starts at x 281 and takes the other 619 pixels.
    form.show();
    form.resize(900, 600);
    EXPECT_EQ(form.pnl1->geometry(), QRect(0, 0, 281, 600));
    EXPECT_EQ(form.mmo1->geometry(), QRect(281, 0, 619, 600));
}

TEST(MainWindow, PanelHasARaisedOnePixelBevel)
{
    TForm1 form;
    EXPECT_EQ(form.pnl1->frameShape(), QFrame::Panel);
    EXPECT_EQ(form.pnl1->frameShadow(), QFrame::Raised);
    EXPECT_EQ(form.pnl1->lineWidth(), 1);
}

// Each pixmap keeps its source size (200×200 and 129×200) and its alpha channel, while the label
// scales it into its smaller geometry.
TEST(MainWindow, PicturesAreLoadedAndStretched)
{
    TForm1 form;
    const struct
    {
        ClickableImage* image;
        QSize original;
    } cases[] = {{form.img1, {200, 200}}, {form.img2, {129, 200}}};
    for (const auto& c : cases) {
        const QPixmap picture = c.image->pixmap();
        EXPECT_EQ(picture.size(), c.original) << c.image->objectName().toStdString();
        EXPECT_TRUE(picture.hasAlphaChannel()) << c.image->objectName().toStdString();
        EXPECT_TRUE(c.image->hasScaledContents()) << c.image->objectName().toStdString();
    }
}

TEST(TextArea, SettingsOfThePoemArea)
{
    TForm1 form;
    QTextEdit& memo = *form.mmo1;
    EXPECT_EQ(memo.font().families(), QStringList({"华文行楷"}));
    EXPECT_EQ(memo.font().pixelSize(), 27);
    EXPECT_FALSE(memo.isReadOnly());
    // Rich text is refused, so inserted text arrives as plain text.
    EXPECT_FALSE(memo.acceptRichText());
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(memo.layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(memo.toPlainText().isEmpty());
}

TEST(TextArea, EveryLineIsCentredAlsoTypedAndReplacedOnes)
{
    TForm1 form;
    form.show();
    QTextEdit& memo = *form.mmo1;
    // The test expects three blocks: 一, 二三四五, and the last one, which receives 六七 by typing at the
    // end.
    memo.setPlainText("一\r\n二三四五\r\n");
    memo.moveCursor(QTextCursor::End);
    memo.insertPlainText("六七");
    int lines = 0;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next(), ++lines) {
        memo.document()->documentLayout()->blockBoundingRect(block); // lays the line out
        const QTextLine line = block.layout()->lineAt(0);
        ASSERT_TRUE(line.isValid());
        const qreal left = line.naturalTextRect().left();
        const qreal right = line.width() - line.naturalTextRect().right();
        EXPECT_NEAR(left, right, 1.0) << "line " << lines << ": " << block.text().toStdString();
    }
    EXPECT_EQ(lines, 3);
}

TEST(LinkButton, CaptionAndSettings)
{
    TForm1 form;
    QPushButton& button = *form.btn2;
    EXPECT_EQ(button.text(), "诗句取自\"搜韵\"网 ");
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    EXPECT_FALSE(button.isCheckable());
    EXPECT_FALSE(button.autoRepeat());
    EXPECT_EQ(button.font().families(), form.font().families()) << "the window's font";
    EXPECT_EQ(button.font().pixelSize(), form.font().pixelSize());
    EXPECT_TRUE(button.icon().isNull());
}

TEST(LinkButton, GlowsWhileFocusedOrHeldDown)
{
    TForm1 form;
    form.show();
    // The focus only moves inside an active window, so the test activates it and waits before it
    // sets the focus.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const LinkGlow& glow = *form.btn2Glow();
    EXPECT_FALSE(glow.isLit());

    form.btn2->setFocus();
    EXPECT_TRUE(glow.isLit()) << "focused";
    form.mmo1->setFocus();
    EXPECT_FALSE(glow.isLit()) << "focus gone";

    // Hovering is simulated with hand-made enter and leave events sent straight to the button.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(form.btn2, &enter);
    EXPECT_TRUE(glow.isLit()) << "pointer over it";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.btn2, &leave);
    EXPECT_FALSE(glow.isLit()) << "pointer gone";

    // setDown emits no signal, so pressed and released are emitted by hand to reach the glow.
    form.btn2->setDown(true);
    emit form.btn2->pressed();
    EXPECT_TRUE(glow.isLit()) << "held down";
    form.btn2->setDown(false);
    emit form.btn2->released();
    EXPECT_FALSE(glow.isLit()) << "released";
}

TEST(MainWindow, TabGoesFromTheTextAreaToTheButton)
{
    TForm1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.mmo1) << "the text area comes first";
    // Tab is sent to the text area itself, so the move of the focus and the still-empty text are
    // both checked on the same key press.
    QTest::keyClick(form.mmo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.btn2);
    EXPECT_TRUE(form.mmo1->toPlainText().isEmpty()) << "Tab moves the focus, it types nothing";
}

} // namespace
