#pragma once
// Shared pieces of the animation tests: a component that writes down the animation events
// it hears, and stepping in exact binary fractions of a second so frame edges are exact.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimationEvents.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/GameObject.h"

namespace animtest {

// 1/16 s: every sum of these is exact in float and double.
constexpr float kStep = 0.0625f;

inline const std::filesystem::path& Assets() {
    static const std::filesystem::path p =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";
    return p;
}

inline void Steps(engine::Engine& eng, int n, float step = kStep) {
    for (int i = 0; i < n; ++i) eng.Step(step);
}

// A line of that level containing `text`.
inline bool Mentions(const engine::LogCapture& log, engine::LogLevel level, std::string_view text) {
    for (const auto& l : log.Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

class Listener : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    // Runs after the event is written down; may do anything a game handler would.
    std::function<void(const std::string&)> then;

    void OnAnimationEvent(const std::string& name) override {
        heard.push_back(name);
        if (then) then(name);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard) n += h == name;
        return n;
    }
};

}  // namespace animtest
