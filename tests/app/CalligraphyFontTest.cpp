// The calligraphy font file beside the program: registered when the window
// is made, removed when it is closed; without it the poem is drawn in the Kai
// brush face.
#include "ErrorCapture.h"
#include "app/Unit1.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// A real font file (the Kai face from fonts-arphic-ukai) that plays the
// calligraphy font file beside the test program for the length of a test.
class FontFileBesideProgram
{
public:
    FontFileBesideProgram()
    {
        QFile::remove(TForm1::calligraphyFontPath());
        linked = QFile::link(
            QStringLiteral("/usr/share/fonts/truetype/arphic/ukai.ttc"), TForm1::calligraphyFontPath());
    }
    ~FontFileBesideProgram() { QFile::remove(TForm1::calligraphyFontPath()); }
    bool linked = false;
};

TEST(CalligraphyFont, PathIsBesideTheProgramFile)
{
    const QString path = TForm1::calligraphyFontPath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/华文行楷.TTF"))) << path.toStdString();
    EXPECT_EQ(
        path.chopped(int(QStringLiteral("/华文行楷.TTF").size())), QCoreApplication::applicationDirPath());
}

TEST(CalligraphyFont, RegisteredAtCreationAndRemovedAtClose)
{
    FontFileBesideProgram file;
    ASSERT_TRUE(file.linked);
    ErrorCapture errors;
    TForm1 form;
    const int id = form.calligraphyFontId();
    ASSERT_GE(id, 0);
    EXPECT_FALSE(QFontDatabase::applicationFontFamilies(id).isEmpty());

    form.show();
    EXPECT_TRUE(form.close()) << "the close is allowed";
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).isEmpty()) << "removed at close";
    EXPECT_EQ(form.calligraphyFontId(), -1);
    EXPECT_TRUE(errors.texts().isEmpty());
}

TEST(CalligraphyFont, MissingFileIsNoErrorAndTheKaiFaceStandsIn)
{
    QFile::remove(TForm1::calligraphyFontPath());
    ErrorCapture errors;
    TForm1 form;
    EXPECT_EQ(form.calligraphyFontId(), -1);
    EXPECT_EQ(QFontInfo(form.mmo1->font()).family(), "AR PL UKai CN");
    bool canClose = false;
    form.FormCloseQuery(&form, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(errors.texts().isEmpty());
}

} // namespace
