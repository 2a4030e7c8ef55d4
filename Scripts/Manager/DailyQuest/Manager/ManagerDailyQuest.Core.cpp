// The life of a set: drawing it, its 24 hours, the component's hooks.
#include <algorithm>

#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

void ManagerDailyQuest::Awake() {
    // A second instance stops here with `_ready` still false, so its update, focus and quit hooks
    // neither draw nor save a set over the registered one's.
    if (ServiceLocator::ServiceAvailable<ManagerDailyQuest>()) return;
    ServiceLocator::AddService<ManagerDailyQuest>(this);
    ServiceLocator::AddService<IDailyQuestTracker>(this);
    // Before anything else can read quests.
    Initialize();
}

void ManagerDailyQuest::OnDestroy() {
    ServiceLocator::RemoveService<ManagerDailyQuest>(this);
    ServiceLocator::RemoveService<IDailyQuestTracker>(this);
}

void ManagerDailyQuest::Update(float) {
    if (_ready) UpdateTimer();
}

void ManagerDailyQuest::OnApplicationFocus(bool hasFocus) {
    if (!_ready) return;
    if (!hasFocus) {
        Save();
        return;
    }
    // Back from days away: the set may be over.
    UpdateTimer();
}

void ManagerDailyQuest::OnApplicationQuit() {
    if (_ready) Save();
}

engine::DateTime ManagerDailyQuest::Now() const { return engine::Engine::Get().clock().Now(); }

// Runs each frame and on return of focus. The time left is worked out anew from the stored start
// rather than counted down by frame time, so pauses cost no accuracy: a start 23 hours ago gives
// 3600 seconds.
void ManagerDailyQuest::UpdateTimer() {
    const engine::DateTime now = Now();
    if (now < _setStart) {
        engine::Log::Warning("Daily quests: the set's start {0} lies ahead of now {1}; its day counts from now.",
                             _setStart.ToString(), now.ToString());
        // Written and committed at once, so a restart does not meet the same future start again.
        _setStart = now;
        WriteTimer();
        engine::Engine::Get().store().Save();
    }
    _timeLeft = static_cast<double>(_setStart.seconds + kSetSeconds - now.seconds);
    if (_timeLeft <= 0.0) ResetDailyQuest();
}

void ManagerDailyQuest::ResetDailyQuest() {
    ConfigNewDailyQuest();
    _timeLeft = static_cast<double>(kSetSeconds);
}

void ManagerDailyQuest::ConfigNewDailyQuest() {
    const DailyQuestConfig& config = *dailyQuestConfig;
    // Must be emptied before drawing: GetARandomDailyQuest looks in `_data` to avoid types the set
    // already has, and would otherwise avoid those of the old set.
    _data.Clear();
    if (config.quests.empty()) {
        engine::Log::Error("Daily quests: the table '{0}' has no quest; the set stays empty.", dailyQuestConfig.name());
    } else {
        // Each quest is added before the next is drawn, so the next draw sees it. A count of 0 or
        // less draws nothing.
        while (static_cast<int32_t>(_data.listDailyQuest.size()) < config.count)
            _data.listDailyQuest.push_back(GetARandomDailyQuest());
    }
    // Rewards belong to the position in the set, not to the quest type, so they replace whatever
    // the template carried.
    for (size_t i = 0; i < _data.listDailyQuest.size(); ++i) {
        const QuestPositionReward reward = config.RewardAt(i);
        _data.listDailyQuest[i].reward = reward.reward;
        _data.listDailyQuest[i].canClaimX2 = reward.canClaimX2;
    }
    // Stamped even when the table is empty, so the error is not logged again every frame.
    _setStart = Now();
    ++_generation;
    // The set and its start go into one commit, so neither is stored without the other.
    WriteSet();
    WriteTimer();
    engine::Engine::Get().store().Save();
}

// The table must not be empty: both the random index and the final front() need an entry.
// ConfigNewDailyQuest checks this before calling.
Quest ManagerDailyQuest::GetARandomDailyQuest() {
    const auto& templates = dailyQuestConfig->quests;
    auto& random = engine::Engine::Get().random();
    const Quest* chosen = nullptr;
    // Limited tries keep the loop finite when the set already holds every type in the table.
    for (int pick = 0; pick < kRandomPicks && !chosen; ++pick) {
        const Quest& candidate =
            templates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(templates.size())))];
        if (!HasDailyQuest(candidate.quest)) chosen = &candidate;
    }
    // Unlucky picks: the first template whose type the set lacks, and only when every type is
    // there already the first template again.
    for (size_t i = 0; i < templates.size() && !chosen; ++i)
        if (!HasDailyQuest(templates[i].quest)) chosen = &templates[i];
    if (!chosen) chosen = &templates.front();
    // Worked on as a copy, so the amount and the progress never reach the shared template.
    Quest quest = chosen->DeepCopy();
    // At least 1, so a template whose range yields 0 still asks for something.
    quest.requestAmount = std::max(1, random.Range(quest.requestMin, quest.requestMax));
    quest.curAmount = 0;
    quest.canClaimX2 = false;
    quest.claimed = false;
    return quest;
}
