/*
 * Plays sprite frames on a UI image from a single clock. SetAnimation turns a name into a kind and
 * restarts the clock, Advance moves it on, and ShowFrame derives both picture and height from it.
 * The object is moved only once Start has recorded its resting place, so an animation may be
 * chosen earlier.
 */
#include "UI/CommonElements/UiFigureAnimation.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// Seconds for one full rise and sink.
constexpr float kBobPeriod = 2.4f;
}  // namespace

// Case matters, and the first match wins, so a name with both "Death" and "idle" plays the death.
// When nothing matches, `kind` is left unset.
bool UiFigureAnimation::KindOf(const std::string& name, Kind& kind) {
    if (Contains(name, "Death") || Contains(name, "death"))
        kind = Kind::Death;
    else if (Contains(name, "shoot") || Contains(name, "attack") || Contains(name, "Attack"))
        kind = Kind::Action;
    else if (Contains(name, "idle") || Contains(name, "Idle"))
        kind = Kind::Idle;
    else
        return false;
    return true;
}

bool UiFigureAnimation::SetAnimation(const std::string& name, bool loop) {
    Kind kind;
    if (!KindOf(name, kind)) {
        engine::Log::Warning("Figure {0}: no animation {1}", gameObject()->name(), name);
        return false;
    }
    _name = name;
    _kind = kind;
    // A death never loops, whatever the caller asks, so that its last frame stays.
    _loop = kind == Kind::Death ? false : loop;
    _time = 0.f;
    ShowFrame();
    return true;
}

const std::vector<std::string>& UiFigureAnimation::Frames() const {
    switch (_kind) {
        case Kind::Action:
            // A figure without frames of its own for this kind shows the idle ones.
            return actionFrames.empty() ? idleFrames : actionFrames;
        case Kind::Death:
            return deathFrames.empty() ? idleFrames : deathFrames;
        case Kind::Idle:
            break;
    }
    return idleFrames;
}

void UiFigureAnimation::Start() {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) _rest = rect->anchoredPosition;
    _started = true;
    // Keeps an animation that was set before Start.
    if (_name.empty()) SetAnimation("idle", true);
}

void UiFigureAnimation::Update(float) { Advance(engine::Engine::Get().time().unscaledDeltaTime); }

void UiFigureAnimation::Advance(float unscaledDelta) {
    _time += unscaledDelta;
    ShowFrame();
}

void UiFigureAnimation::ShowFrame() {
    const std::vector<std::string>& frames = Frames();
    if (!frames.empty()) {
        auto index = static_cast<size_t>(_time * framesPerSecond);
        // At 8 frames per second, 1.5 seconds gives 12: with 5 frames a loop shows index 2, while
        // a single run holds index 4.
        index = _loop ? index % frames.size() : std::min(index, frames.size() - 1);
        if (engine::UiImage* picture = image.Get()) picture->SetSprite(frames[index]);
    }
    // Until Start, `_rest` is not yet recorded, and writing it would displace the object.
    if (!_started) return;
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        // The sine starts at 0, so idling begins at rest and peaks at 0.6 seconds. Other kinds
        // return to the resting height.
        const float rise = _kind == Kind::Idle ? bob * std::sin(_time * 6.2831853f / kBobPeriod) : 0.f;
        rect->anchoredPosition = {_rest.x, _rest.y + rise};
    }
}
