#pragma once
// The analytics service. Placeholder until the analytics layer lands: it takes the calls the
// game makes and sends nothing.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "SubModule/DefineClasses.h"

#define IRONBRICK_TRACK_PLAY_STATE_ENUM(X) X(Start, 0) X(Lose, 1) X(Win, 2)
IRONBRICK_DEFINE_ENUM(ETrackPlayState, IRONBRICK_TRACK_PLAY_STATE_ENUM)

// One named event parameter: text, integer or real.
struct EventParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class ManagerAnalytics {
public:
    void LogEvent(const std::string& eventName, const std::vector<EventParameter>& eventParameters = {}) {
        (void)eventName;
        (void)eventParameters;
    }
    // "play" with the level counter, state, game type and tank.
    void LogEvent(ETrackPlayState eState, int32_t level, GameEntityId eTank, EGameType gameType) {
        (void)eState;
        (void)level;
        (void)eTank;
        (void)gameType;
    }
};
