/*
 * Checks the calendar time value and the clock that hands it out. Text goes in through Parse,
 * which gives an empty optional for anything that is not a real date and time in the exact
 * fixed-width form, and comes back through ToString. The parts, leap years and arithmetic on
 * seconds are checked against such texts. The last test drives a Clock by hand: Set fixes it,
 * Advance moves it and UseSystemClock lets it go.
 */
#include "engine/Platform/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ClockTest, ParseAndToStringRoundTrip) {
    for (const char* text : {"2026-01-01 10:00:00", "0001-01-01 00:00:00", "1970-01-01 00:00:00", "1999-12-31 23:59:59",
                             "2024-02-29 12:34:56", "2000-02-29 00:00:01", "9999-12-31 23:59:59"}) {
        SCOPED_TRACE(text);
        auto t = DateTime::Parse(text);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->ToString(), text);
    }
}

TEST(ClockTest, PartsOfAParsedTime) {
    auto t = DateTime::Parse("2024-02-29 13:05:09");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Year(), 2024);
    EXPECT_EQ(t->Month(), 2);
    EXPECT_EQ(t->Day(), 29);
    EXPECT_EQ(t->Hour(), 13);
    EXPECT_EQ(t->Minute(), 5);
    EXPECT_EQ(t->Second(), 9);
    EXPECT_EQ(t->Date().ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(*t, DateTime::FromParts(2024, 2, 29, 13, 5, 9));
    // Seconds count from midnight on the first day of year 1, not from 1970.
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).seconds, 0);
}

TEST(ClockTest, MalformedTextsDoNotParse) {
    const std::vector<std::string> bad = {
        "2026-02-30 10:00:00",  // no such day
        "2026-1-01 10:00:00",   // month needs two digits
        "",
        "2026-01-01T10:00:00",
        "2026-01-01 10:00",
        "2026-01-01 10:00:00 ",
        " 2026-01-01 10:00:00",
        "2026-13-01 10:00:00",
        "2026-00-10 10:00:00",
        "2026-01-00 10:00:00",
        "2026-01-01 24:00:00",
        "2026-01-01 10:60:00",
        "2026-01-01 10:00:60",
        "0000-01-01 00:00:00",
        "2026/01/01 10:00:00",
        "2026-0a-01 10:00:00",
        "+026-01-01 10:00:00",
        "2025-02-29 10:00:00",  // not a leap year
        "2100-02-29 10:00:00",  // century, not a leap year
    };
    // The text is quoted in the message because some cases differ only by a space at one end, and
    // one is empty.
    for (const auto& text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
}

TEST(ClockTest, LeapYearsHaveTheTwentyNinthOfFebruary) {
    struct Case {
        int year;
        bool leap;
    };
    for (auto c : {Case{2024, true}, Case{2025, false}, Case{2000, true}, Case{1900, false}, Case{2400, true}}) {
        SCOPED_TRACE(c.year);
        std::string text = std::to_string(c.year) + "-02-29 00:00:00";
        EXPECT_EQ(DateTime::Parse(text).has_value(), c.leap);
        // The day after the 28th.
        DateTime next = DateTime::FromParts(c.year, 2, 28).AddDays(1);
        EXPECT_EQ(next.Month(), c.leap ? 2 : 3);
        EXPECT_EQ(next.Day(), c.leap ? 29 : 1);
        // The year's length.
        int64_t days =
            (DateTime::FromParts(c.year + 1, 1, 1).seconds - DateTime::FromParts(c.year, 1, 1).seconds) / 86400;
        // The distance between two New Years in whole days: for 2024 it is 31622400 seconds, and
        // 31622400 / 86400 = 366.
        EXPECT_EQ(days, c.leap ? 366 : 365);
    }
}

TEST(ClockTest, ArithmeticCrossesDaysMonthsAndYears) {
    DateTime t = *DateTime::Parse("2025-12-31 23:59:59");
    EXPECT_EQ(t.AddSeconds(1).ToString(), "2026-01-01 00:00:00");
    // Days leave the time of day alone. 31 days of January and 28 of February make 59, so the 60th
    // lands on 1 March.
    EXPECT_EQ(t.AddDays(60).ToString(), "2026-03-01 23:59:59");
    EXPECT_EQ(t.AddSeconds(-86400).ToString(), "2025-12-30 23:59:59");
    EXPECT_LT(t, t.AddSeconds(1));
}

TEST(ClockTest, FixedClockMovesOnlyWithAdvance) {
    Clock c;
    EXPECT_FALSE(c.IsFixed());
    DateTime start = *DateTime::Parse("2026-03-01 08:00:00");
    c.Set(start);
    EXPECT_TRUE(c.IsFixed());
    EXPECT_EQ(c.Now(), start);
    // Fractions must carry over between calls: 0.4 + 0.4 = 0.8 shows no change, and the third 0.4
    // makes 1.2, which moves the clock by one second.
    c.Advance(0.4);
    c.Advance(0.4);
    EXPECT_EQ(c.Now(), start);  // whole seconds only
    c.Advance(0.4);
    EXPECT_EQ(c.Now().ToString(), "2026-03-01 08:00:01");
    c.Advance(3600);
    EXPECT_EQ(c.Now().ToString(), "2026-03-01 09:00:01");
    // Setting again starts over from the new time.
    c.Set(start);
    EXPECT_EQ(c.Now(), start);
    c.UseSystemClock();
    EXPECT_FALSE(c.IsFixed());
}

}  // namespace
}  // namespace engine
