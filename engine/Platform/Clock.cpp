/*
 * Represents calendar time as seconds since 0001-01-01 00:00:00, with no time zone attached, and
 * converts it to and from date fields and text. Clock::Now gives the local system time or, after
 * Set, a chosen start plus the seconds passed to Advance. DaysFromCivil and CivilFromDays undo
 * each other; FromParts checks nothing, so Parse validates its fields first.
 */
#include "engine/Platform/Clock.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (Howard Hinnant's algorithm, shifted).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, which puts the leap day last: February 2024 counts as part of
    // 2023.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The two constants net to -306. 0001-01-01 falls in March-based year 0 with doe 306, so it
    // becomes day 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468 - 719162;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365: the last day of an era, 146096,
    // becomes 145999 and gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Does no bounds check; Parse has already made sure of the 19 characters.
bool Digits(const std::string& t, size_t at, size_t n, int& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        out = out * 10 + (t[i] - '0');
    }
    return true;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    return {DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
            minute * 60 + second};
}

std::optional<DateTime> DateTime::Parse(const std::string& t) {
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d) || !Digits(t, 11, 2, h) ||
        !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s))
        return std::nullopt;
    // The month is tested before DaysInMonth, which uses it as an array index.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return d;
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromDays(seconds / 86400, y, m, d);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, Hour(), Minute(), Second());
}

DateTime Clock::Now() const {
    // Only whole seconds show, but elapsed_ keeps the fraction, so short frames add up: 59.9 gives
    // 59, and another 0.2 gives 60.
    if (fixed_) return fixed_->AddSeconds(static_cast<int64_t>(std::floor(elapsed_)));
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

void Clock::Set(DateTime start) {
    fixed_ = start;
    elapsed_ = 0.0;
}

void Clock::UseSystemClock() { fixed_.reset(); }

void Clock::Advance(double unscaledSeconds) {
    // Ignored on the system clock, which moves by itself.
    if (fixed_) elapsed_ += unscaledSeconds;
}

}  // namespace engine
