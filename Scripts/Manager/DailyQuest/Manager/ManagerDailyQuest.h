#pragma once
// The daily quests: a set of `count` quests that lives 24 hours, its progress from what happens
// in play (IDailyQuestTracker), and the claims of its rewards.
//
// The set and its start are stored apart from the profile, under KeyData (the set as JSON,
// {"listDailyQuest": [...]}) and KeyTimer (the start, "yyyy-MM-dd HH:mm:ss"). They are written
// when a new set starts, when a quest is completed or claimed, when the game loses focus and
// when it quits; a claim is committed together with the profile that received its reward.
//
// The countdown follows the clock service, so it holds across restarts and clock changes: when
// it reaches 0 a new set is drawn (once, however long the game was away). A clock put back
// before the set's start counts the set's 24 hours from now instead, so a set is never paid twice.
//
// A stored set is checked when it is read: quests of an unknown type, without a template or with
// broken numbers are dropped (logged), and a set that cannot be read at all, or has nothing left,
// is replaced by a fresh one.
//
// A component that registers itself (and as the IDailyQuestTracker) when created unless a
// ManagerDailyQuest is registered already; it belongs on the persistent "Service" object and
// loads its set at once. Main thread only.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Configs/ConfigRef.h"
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "Configs/DailyQuestConfig.h"
#include "engine/Platform/Clock.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerDailyQuest : public engine::Component, public IDailyQuestTracker {
public:
    static constexpr const char* KeyData = "KeyDataManagerDailyQuest";
    static constexpr const char* KeyTimer = "KeyTimerManagerDailyQuest";
    static constexpr int64_t kSetSeconds = 24 * 3600;
    static constexpr int kRandomPicks = 5;

    // The stored set.
    struct Data {
        std::vector<Quest> listDailyQuest;
        void Clear() { listDailyQuest.clear(); }
    };

    ConfigRef<DailyQuestConfig> dailyQuestConfig;

    static void Describe(engine::TypeBuilder<ManagerDailyQuest>& t) {
        t.Field("dailyQuestConfig", &ManagerDailyQuest::dailyQuestConfig);
    }

    // --- set-up and storage (ManagerDailyQuest.Config.cpp)
    // Load, icons from the templates, old spin rewards converted; then ready.
    void Initialize();
    void Load();
    // Writes the set under KeyData and commits the store.
    void Save();
    void FixSpriteAfterLoad();
    void FixRewardVersion250();
    bool ready() const { return _ready; }

    // The set as stored, and back; a text that is not a set gives nothing. Bad quests are left
    // out and each is described in `problems`.
    static std::string ToJson(const Data& data);
    static std::optional<Data> FromJson(const std::string& text, const DailyQuestConfig& config,
                                        std::vector<std::string>& problems);

    // --- the set (ManagerDailyQuest.Core.cpp)
    // A new set now; its 24 hours start now.
    void ResetDailyQuest();
    void ConfigNewDailyQuest();
    Quest GetARandomDailyQuest();
    // Seconds until the next set, never negative and never above 24 hours.
    double timeLeft() const { return std::clamp(_timeLeft, 0.0, static_cast<double>(kSetSeconds)); }
    engine::DateTime setStart() const { return _setStart; }
    // Counts the sets drawn, so the quest popup sees when to rebuild its rows.
    uint64_t generation() const { return _generation; }

    // --- public operations (ManagerDailyQuest.Public.cpp)
    std::vector<Quest>& GetDailyQuests() { return _data.listDailyQuest; }
    // The first active quest of that type, or nullptr.
    Quest* GetDailyQuest(QuestEnum questEnum);
    bool HasDailyQuest(QuestEnum questEnum);
    // A completed quest waits for its claim (the menu's badge).
    bool HasCompletedQuest() const;
    // One step for the first quest of that type that is not complete yet; otherwise nothing.
    void Track(QuestEnum quest) override;
    // Pays the quest at `index` of the set when it is complete and unclaimed: marks it, credits
    // the reward, raises UpdateCurrency and saves the set with the profile. Nothing otherwise.
    std::optional<ItemBalance> Claim(size_t index);
    // The first complete, unclaimed quest of that type, as Claim(index); otherwise the warning
    // "Something wrong.!!!" and Gold 0.
    ItemBalance Claim(QuestEnum questEnum);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::DateTime Now() const;
    void UpdateTimer();
    void WriteSet();
    void WriteTimer();

    Data _data;
    bool _ready = false;
    double _timeLeft = 0.0;
    engine::DateTime _setStart;
    uint64_t _generation = 0;
};
