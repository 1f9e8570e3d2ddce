// The program's style sheet as loaded.
#include "app/AuricStyle.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(AuricStyle, EveryShadeTheSheetNamesIsFilledIn)
{
    const QString sheet = AuricStyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    // Qt drops a declaration whose colour it cannot read, silently.
    const qsizetype unfilled = sheet.indexOf(u'@');
    EXPECT_EQ(unfilled, -1) << sheet.mid(unfilled, 40).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("background-color: #1d1b18;"))) << "the window's night";
}

} // namespace
