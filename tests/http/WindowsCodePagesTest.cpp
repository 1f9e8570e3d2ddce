// The Windows build decodes legacy charsets by Windows' code pages, not by
// ICU: every name an answer may declare for the charsets that the Linux build
// decodes must find its code page there, in any case.
#include "http/WindowsCodePages.h"

#include <gtest/gtest.h>

namespace {

struct TNamedCodePage
{
    const char* name;
    unsigned codePage;
};

TEST(WindowsCodePages, NamesAndAliasesFindTheirCodePage)
{
    const TNamedCodePage cases[] = {
        {"GBK", 936},
        {"gb2312", 936},
        {"GB_2312-80", 936},
        {"x-gbk", 936},
        {"EUC-CN", 936},
        {"CP936", 936},
        {"GB18030", 54936},
        {" gb18030 ", 54936},
        {"Big5", 950},
        {"Shift_JIS", 932},
        {"EUC-KR", 949},
        {"windows-1252", 1252},
        {"ISO-8859-15", 28605},
        {"KOI8-R", 20866},
    };
    for (const TNamedCodePage& entry : cases)
        EXPECT_EQ(WindowsCodePage(entry.name), entry.codePage) << entry.name;
}

TEST(WindowsCodePages, UnknownNamesHaveNone)
{
    for (const char* name : {"", "gbk2", "utf-7x", "GB-18030", "no-such-charset"})
        EXPECT_EQ(WindowsCodePage(name), 0u) << name;
}

} // namespace
