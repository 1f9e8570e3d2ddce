/*
 * Checks CentredPosition against a table of work areas, frame sizes and desktop origins, each with
 * the top-left corner it must give.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(CentredPosition, CentresInTheWorkAreaAndStaysOnTheDesktop)
{
    const struct
    {
        QRect workArea;
        QSize frame;
        QPoint desktop;
        QPoint expected;
        const char* why;
    } cases[] = {
        {{0, 0, 1024, 768}, {672, 516}, {0, 0}, {176, 126}, "plain centring"},
        {{0, 0, 1025, 769}, {672, 516}, {0, 0}, {176, 126}, "odd remainders are truncated"},
        {{0, 40, 1920, 1040}, {672, 516}, {0, 0}, {624, 302}, "work area below a top bar"},
        {{1920, 0, 1280, 1024}, {672, 516}, {0, 0}, {2224, 254}, "second screen"},
        {{0, 0, 600, 400}, {672, 516}, {0, 0}, {0, 0}, "larger than the area: kept at the corner"},
        {{-1280, 0, 1280, 1024}, {1400, 516}, {-1280, 0}, {-1280, 254}, "screen left of the primary"},
    };
    // For 1024x768 and 672x516, (1024-672)/2 = 176 and (768-516)/2 = 126; 1025x769 gives 176.5 and
    // 126.5, which truncate to the same point.
    for (const auto& c : cases)
        EXPECT_EQ(CentredPosition(c.workArea, c.frame, c.desktop), c.expected) << c.why;
}

} // namespace
