/*
 * Checks the error-reporting helpers. ApplicationTitleOf makes a title from an executable path,
 * MessageForDisplay closes a message with a full stop, ShowException shows a modal critical box,
 * and ReportFailures runs a handler and turns anything it throws into one reported box.
 * ModalBoxProbe records and closes real boxes, and ErrorCapture collects the (title, text) pairs
 * that ReportFailures reports. The running test binary's title is poem_test.
 */
#include "platform/ErrorReport.h"
#include "ErrorCapture.h"
#include "ModalBoxProbe.h"
#include "platform/Exception.h"

#include "QtPrinters.h"
#include <QApplication>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ApplicationTitle, IsTheFileNameCutAtTheFirstFullStopAndLowered)
{
    struct Case
    {
        const char* path;
        const char* title;
    };
    // Only the file name counts, so "a.b" in a directory is ignored. Its first character keeps its
    // case and the rest are lowered. A name that starts with a full stop gives an empty title.
    const Case cases[] = {
        {"/usr/bin/Dovanel", "Dovanel"},
        {"/opt/DOVANEL.bin.old", "Dovanel"},
        {"/home/a.b/dovanel", "dovanel"},
        {"/x/Ä诗ÉX.exe", "Ä诗éx"},
        {"/x/.hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitleOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
    EXPECT_EQ(ApplicationTitle(), "poem_test");
}

TEST(MessageForDisplay, AppendsAFullStopAfterCharactersAboveIt)
{
    struct Case
    {
        const char* message;
        const char* shown;
    };
    // A stop is added only after a last character above the full stop in code order: "/" and "1"
    // get one, while "-", ")", a space and a line break do not, and an empty message stays empty.
    const Case cases[] = {
        {"", ""},
        {"Not Found", "Not Found."},
        {"done.", "done."},
        {"(0)", "(0)"},
        {"a-", "a-"},
        {"a/", "a/."},
        {"1", "1."},
        {"ends in space ", "ends in space "},
        {"line\r\n", "line\r\n"},
        {"诗", "诗."},
        {"\xF0\xA0\x80\x80", "\xF0\xA0\x80\x80."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageForDisplay(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(ShowException, ShowsAModalErrorBoxWithOneOkButton)
{
    // The box's own event loop runs until the probe closes it.
    ModalBoxProbe probe;
    ShowException(Exception("The host was not found"));
    ASSERT_EQ(probe.boxes().size(), 1);
    const TSeenBox& seen = probe.boxes().front();
    EXPECT_EQ(seen.title, "poem_test");
    EXPECT_EQ(seen.text, "The host was not found.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.standardButtons, QMessageBox::Ok);
    EXPECT_EQ(seen.buttons.size(), 1);
}

TEST(ReportFailures, ReportsEachFailureOnceAndLetsNothingThrough)
{
    // ReportFailures is declared noexcept, so nothing a handler throws may leave it.
    static_assert(noexcept(ReportFailures([] {})));
    ErrorCapture errors;
    struct Case
    {
        std::function<void()> handler;
        QList<std::pair<QString, QString>> expected;
        const char* why;
    };
    // Exception text is shown without an added stop, a standard exception's what() is read as
    // UTF-8 and gets one, and any other thrown value gets a fixed sentence.
    const Case cases[] = {
        {[] {}, {}, "no failure, no box"},
        {[] { throw Exception("List index out of bounds (0)"); },
            {{"poem_test", "List index out of bounds (0)"}}, "our exception"},
        {[] { throw std::runtime_error("bad \xE8\xAF\x97"); }, {{"poem_test", "bad 诗."}},
            "a standard exception"},
        {[] { throw 42; }, {{"poem_test", "An unknown error occurred."}}, "anything else"},
    };
    for (const auto& c : cases) {
        // Clearing per case keeps boxes from earlier cases out of the comparison.
        errors.clear();
        ReportFailures(c.handler);
        EXPECT_EQ(errors.boxes(), c.expected) << c.why;
    }
}

} // namespace
