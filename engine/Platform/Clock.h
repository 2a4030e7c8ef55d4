#pragma once
// The time of day. The only place that reads the wall clock; tests and --clock fix it.
// Values are local times without a zone, the way the game stores them ("yyyy-MM-dd HH:mm:ss").
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Seconds since 0001-01-01 00:00:00 on the proleptic Gregorian calendar, local time.
struct DateTime {
    int64_t seconds = 0;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Exactly "yyyy-MM-dd HH:mm:ss"; nothing else parses.
    static std::optional<DateTime> Parse(const std::string& text);
    // The first and last moments Parse accepts (0001-01-01 00:00:00 and 9999-12-31 23:59:59).
    static DateTime Min() { return FromParts(1, 1, 1); }
    static DateTime Max() { return FromParts(9999, 12, 31, 23, 59, 59); }
    // This moment moved into Min()..Max(), so that its text always reads back.
    DateTime Clamped() const { return *this < Min() ? Min() : Max() < *this ? Max() : *this; }
    std::string ToString() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((seconds / 3600) % 24); }
    int Minute() const { return static_cast<int>((seconds / 60) % 60); }
    int Second() const { return static_cast<int>(seconds % 60); }
    DateTime Date() const { return {seconds - seconds % 86400}; }
    DateTime AddSeconds(int64_t s) const { return {seconds + s}; }
    DateTime AddDays(int64_t d) const { return {seconds + d * 86400}; }

    auto operator<=>(const DateTime&) const = default;
};

class Clock {
public:
    // The device's local time, or the fixed start plus the unscaled time run since it was set.
    DateTime Now() const;
    // Fixes the clock at `start`; it then advances only with Advance (the engine calls it
    // every frame with the unscaled frame time).
    void Set(DateTime start);
    void UseSystemClock();
    bool IsFixed() const { return fixed_.has_value(); }
    void Advance(double unscaledSeconds);

private:
    std::optional<DateTime> fixed_;
    double elapsed_ = 0.0;
};

}  // namespace engine
