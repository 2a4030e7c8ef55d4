#pragma once
// Replays of one level: the region, the level number and the seed it was played with, and the
// player's controls frame by frame (move direction and fire flag) in run-length form. Playing
// the same controls on a fresh profile with the same seed gives the same level, frame for
// frame, so the file is tiny and a hash of the final state tells whether it still does.
//
// File (text, one field per line, version first):
//   ironbrick-replay 1
//   region Classic
//   level 1
//   seed 7
//   frames 5310
//   input N0*120 U1*34 R0*9 ...
// Each run is a direction (N none, U, D, L, R), the fire flag (0/1) and the frame count;
// "input" lines may repeat, runs continue from one line to the next.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"

// One frame of the player's controls.
struct ReplayInput {
    // 0 none, 1 up, 2 down, 3 left, 4 right (the facings' numbers).
    uint8_t direction = 0;
    bool fire = false;
    bool operator==(const ReplayInput&) const = default;

    static ReplayInput From(engine::Vec2 direction, bool fire);
    engine::Vec2 Direction() const;
};

struct Replay {
    static constexpr int32_t kVersion = 1;
    EGameType region = EGameType::Classic;
    int32_t level = 1;
    uint64_t seed = 1;
    // One entry per frame from the level's first frame.
    std::vector<ReplayInput> inputs;

    std::string Write() const;
    // Nothing, with `error` saying why, for a text that is not a replay of this version.
    static std::optional<Replay> Parse(const std::string& text, std::string& error);
    bool Save(const std::filesystem::path& file, std::string& error) const;
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
};

// Stands between the player's tank and any controls (the autopilot, the keyboard), passing
// their answers on and writing them down per frame.
class ReplayRecorder : public IMoveController, public IFireController {
public:
    ReplayRecorder(IMoveController* move, IFireController* fire, int64_t firstFrame, std::vector<ReplayInput>& out)
        : _move(move), _fire(fire), _firstFrame(firstFrame), _out(out) {}
    engine::Vec2 MovementDirection() override;
    bool Fire() override;
    void RespondAfterFireABullet() override {
        if (_fire) _fire->RespondAfterFireABullet();
    }

private:
    ReplayInput& Slot();
    IMoveController* _move;
    IFireController* _fire;
    int64_t _firstFrame;
    std::vector<ReplayInput>& _out;
    // Where the frames before the first one recorded go.
    ReplayInput _ignored;
};

// Plays recorded controls back: the input of the current frame, nothing after the end.
class ReplayPlayer : public IMoveController, public IFireController {
public:
    ReplayPlayer(const std::vector<ReplayInput>& inputs, int64_t firstFrame)
        : _inputs(inputs), _firstFrame(firstFrame) {}
    engine::Vec2 MovementDirection() override { return Current().Direction(); }
    bool Fire() override { return Current().fire; }
    void RespondAfterFireABullet() override {}

private:
    ReplayInput Current() const;
    const std::vector<ReplayInput>& _inputs;
    int64_t _firstFrame;
};

// FNV-1a, 64 bits: the state hash of replays.
uint64_t Fnv1a64(const std::string& text);
