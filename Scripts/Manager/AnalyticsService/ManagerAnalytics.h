#pragma once
// The analytics service: every event the game reports goes through here. It stands on the
// persistent boot object, registers itself when created (replacing any earlier instance) and
// becomes ready once its start-up check has passed; events sent before then are dropped, not
// queued. The analytics back end is a local stand-in (AnalyticsEventLog): one JSON line per
// event in analytics.jsonl of the data folder.
//
// Files: ManagerAnalytics.cpp (start-up, sending), ManagerAnalytics.Events.cpp (the catalogue).
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "SubModule/DefineClasses.h"  // ETrackPlayState
#include "engine/Scene/GameObject.h"
#include "engine/Time/Task.h"

// One named event parameter: text, integer or real.
struct EventParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    EventParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    EventParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) EventParameter(std::string n, I v)
        : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    EventParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    bool operator==(const EventParameter&) const = default;
};

class AnalyticsEventLog;

class ManagerAnalytics : public engine::Component {
public:
    // What the start-up check reports. The stand-in always finds everything available unless
    // told otherwise (tests of the failure path).
    enum class DependencyStatus { Available, Unavailable };
    DependencyStatus dependencyStatusForCheck = DependencyStatus::Available;

    // Milestone levels of "conversion_play_completed_level_{0}".
    static constexpr int32_t kConversionLevels[] = {3, 5, 8, 10, 20};

    ManagerAnalytics();
    ~ManagerAnalytics() override;

    bool Ready() const { return _ready; }

    // The named event with its parameters in order; with none, a parameterless event. Dropped
    // while not ready.
    void LogEvent(const std::string& eventName, const std::vector<EventParameter>& eventParameters = {});
    // "play" with "level" (as given: the caller sends the level just won for a win), "state",
    // "game_type" and "tank"; for Win also the level's milestone event.
    void LogEvent(ETrackPlayState eState, int32_t level, GameEntityId eTank, EGameType gameType);
    // "conversion_play_completed_level_{0}" when `level` is a milestone.
    void LogConversionPlay(int32_t level);
    // "buy_tank" ("level": total completed levels as text, "tank"), then "conversion_buy_tank".
    void LogEvent(GameEntityId eTank, int32_t level);
    // "upgrade_item" ("quality", "level_item", "item"), then "conversion_upgrade_item".
    void LogEvent(int32_t levelItem, int32_t quality, EEquipmentProperty mainProperty);
    // "spin" ("spin_mode"), then "conversion_spin".
    void LogEvent(ESpinMode mode);
    // "upgrade" ("level" as text, "tank"), then "conversion_upgrade".
    void LogEvent(int32_t level, GameEntityId eTank);

    // Every event as it is handed to the back end (tests, tools).
    std::function<void(const std::string& eventName, const std::vector<EventParameter>& eventParameters)> onEventSent;

    // The back end once ready (the data folder's analytics.jsonl); null before.
    AnalyticsEventLog* App() const { return app.get(); }
    // --analytics-stdout: also print every event line to standard output.
    static void SetPrintToStdout(bool print);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> CheckDependencies();

    bool _ready = false;
    std::unique_ptr<AnalyticsEventLog> app;
};
