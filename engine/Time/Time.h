#pragma once
// Game time. The engine advances it once per frame with the frame's real duration (or the
// duration a headless caller asks for); nothing in the game reads the wall clock for it.
//
// Time is the one owner of the game's pace. Whatever stops or slows the game (a pause popup, a
// shop over a level, an advert, a tutorial page) holds a `TimeHold` for as long as it needs
// the game stopped, and lets go of it when it is done; the game runs at its normal rate only
// while nobody holds one. Holders never restore a remembered scale, so stops nest and may be
// released in any order: an advert over the pause popup ends without resuming the level.
//
//   engine::TimeHold pause = eng.time().Hold("pause popup");   // time stops
//   ...
//   pause.Release();                                           // or let it go out of scope
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TimeHold;

struct Time {
    float deltaTime = 0.f;  // scaled by timeScale()
    float unscaledDeltaTime = 0.f;
    float time = 0.f;  // scaled seconds since start
    float unscaledTime = 0.f;
    float fixedDeltaTime = 0.02f;        // one physics step
    float maximumDeltaTime = 1.f / 3.f;  // in game time a longer frame counts as this long
    float fixedTime = 0.f;
    int64_t frameCount = 0;
    int maxFixedStepsPerFrame = 8;

    Time();

    // Adds a frame of `realDelta` seconds; returns how many physics steps are due.
    int BeginFrame(float realDelta);

    // The pace of game time: the product of the scales held (a negative one counts as 0), 1
    // while nobody holds one. One stop anywhere stops the game.
    float timeScale() const;
    // Asks for game time to run at `scale` (0 stops it, 0.5 halves it) until the returned hold
    // is released.
    // `reason` names the holder in logs and tests.
    [[nodiscard]] TimeHold Hold(std::string reason, float scale = 0.f);
    // The reasons of the holds in force, oldest first.
    std::vector<std::string> Holders() const;

    struct HoldTable {
        struct Entry {
            uint64_t id;
            std::string reason;
            float scale;
        };
        std::vector<Entry> entries;
        uint64_t nextId = 1;
    };

private:
    float accumulator_ = 0.f;
    // Shared with the holds, so a hold that outlives its engine releases nothing and crashes nothing.
    std::shared_ptr<HoldTable> holds_;
};

// One holder's stop (or slow-down) of game time. Move-only; released by Release() or when it
// is destroyed. An empty hold (default-made, moved from or released) does nothing.
class TimeHold {
public:
    TimeHold() = default;
    TimeHold(TimeHold&& other) noexcept;
    TimeHold& operator=(TimeHold&& other) noexcept;
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;
    ~TimeHold();

    void Release();
    bool held() const { return id_ != 0 && !table_.expired(); }

private:
    friend struct Time;
    TimeHold(std::weak_ptr<Time::HoldTable> table, uint64_t id) : table_(std::move(table)), id_(id) {}
    std::weak_ptr<Time::HoldTable> table_;
    uint64_t id_ = 0;
};

}  // namespace engine
