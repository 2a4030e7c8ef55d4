#include "engine/Time/Time.h"

#include <algorithm>

namespace engine {

Time::Time() : holds_(std::make_shared<HoldTable>()) {}

int Time::BeginFrame(float realDelta) {
    // Real time passes in full (timers on unscaled time, the fixed clock); only game time is
    // capped, so one long hitch cannot throw the simulation forward.
    realDelta = std::max(realDelta, 0.f);
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    deltaTime = std::min(realDelta, maximumDeltaTime) * timeScale();
    time += deltaTime;
    ++frameCount;
    if (fixedDeltaTime <= 0.f) return 0;
    accumulator_ += deltaTime;
    int steps = 0;
    // A small epsilon so that 0.02 + 0.02 + ... lands on whole steps despite rounding.
    while (accumulator_ + 1e-6f >= fixedDeltaTime && steps < maxFixedStepsPerFrame) {
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
    // Past the cap we drop the backlog rather than spiral.
    if (steps == maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, fixedDeltaTime);
    fixedTime += steps * fixedDeltaTime;
    return steps;
}

float Time::timeScale() const {
    float scale = 1.f;
    for (const auto& entry : holds_->entries) scale *= std::max(entry.scale, 0.f);
    return scale;
}

TimeHold Time::Hold(std::string reason, float scale) {
    uint64_t id = holds_->nextId++;
    holds_->entries.push_back({id, std::move(reason), scale});
    return TimeHold(holds_, id);
}

std::vector<std::string> Time::Holders() const {
    std::vector<std::string> reasons;
    for (const auto& entry : holds_->entries) reasons.push_back(entry.reason);
    return reasons;
}

TimeHold::TimeHold(TimeHold&& other) noexcept : table_(std::move(other.table_)), id_(other.id_) { other.id_ = 0; }

TimeHold& TimeHold::operator=(TimeHold&& other) noexcept {
    if (this != &other) {
        Release();
        table_ = std::move(other.table_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

TimeHold::~TimeHold() { Release(); }

void TimeHold::Release() {
    if (id_ == 0) return;
    if (auto table = table_.lock()) {
        auto& entries = table->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const auto& e) { return e.id == id_; }),
                      entries.end());
    }
    id_ = 0;
    table_.reset();
}

}  // namespace engine
