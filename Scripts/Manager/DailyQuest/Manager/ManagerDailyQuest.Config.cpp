// Loading, checking and storing the daily quest set.
#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/DailyQuest/Manager/ManagerDailyQuest.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

namespace {

// A whole number under `key`, 0 when the key is missing; false when it is there but is not one.
bool ReadInt(const nlohmann::json& object, const char* key, int32_t& out) {
    // Zeroed first, so a missing key succeeds with 0 and a failed read leaves no old value behind.
    out = 0;
    if (!object.contains(key)) return true;
    const auto& value = object[key];
    // A number written with a fraction part, even 5.0, is refused here, as is a string such as
    // "5".
    if (!value.is_number_integer()) return false;
    const auto number = value.get<int64_t>();
    // Tested in 64 bits before narrowing: 3000000000 fails here instead of turning into a negative
    // count.
    if (number < INT32_MIN || number > INT32_MAX) return false;
    out = static_cast<int32_t>(number);
    return true;
}

bool ReadBool(const nlohmann::json& object, const char* key, bool& out) {
    out = false;
    if (!object.contains(key)) return true;
    if (!object[key].is_boolean()) return false;
    out = object[key].get<bool>();
    return true;
}

// Why the stored quest cannot be used, or nothing when it can (repaired where it is only odd).
std::optional<std::string> ReadQuest(const nlohmann::json& j, const DailyQuestConfig& config, Quest& q) {
    // Each return text ends up in the warning that Load logs, so it is worded to follow "quest N:
    // ". The checks that refuse a quest come before the repairs, which can then rely on readable
    // numbers.
    if (!j.is_object()) return "not an object";
    int32_t type = 0;
    if (!ReadInt(j, "quest", type)) return "its type is not a number";
    // The raw number stays in `type`, so the message can show a value the enum does not know.
    q.quest = static_cast<QuestEnum>(type);
    if (!IsDefined(q.quest) || q.quest == QuestEnum::NotSet) return fmt::format("unknown quest type {0}", type);
    if (!config.GetQuestData(q.quest)) return fmt::format("no template of type {0} any more", q.quest);
    // A missing or non-text description is tolerated, unlike a bad count or flag: the quest stays
    // and keeps its default description.
    if (j.contains("description") && j["description"].is_string()) q.description = j["description"].get<std::string>();
    if (!ReadInt(j, "requestMin", q.requestMin) || !ReadInt(j, "requestMax", q.requestMax) ||
        !ReadInt(j, "requestAmount", q.requestAmount) || !ReadInt(j, "curAmount", q.curAmount))
        return "a count is not a number";
    if (!ReadBool(j, "canClaimX2", q.canClaimX2) || !ReadBool(j, "claimed", q.claimed))
        return "a flag is not true or false";
    if (!j.contains("reward") || !j["reward"].is_object()) return "no reward";
    int32_t item = 0;
    if (!ReadInt(j["reward"], "item", item) || !ReadInt(j["reward"], "balance", q.reward.balance))
        return "its reward is not readable";
    q.reward.item = static_cast<Items>(item);
    if (!IsDefined(q.reward.item)) return fmt::format("unknown reward item {0}", item);
    if (q.reward.balance < 0) return fmt::format("a reward of {0}", q.reward.balance);
    // This repair must come before the clamp, which needs an upper bound not below 0. A stored
    // amount of 0 with progress 7 becomes a request of 1 with progress 1.
    if (q.requestAmount < 1) q.requestAmount = 1;
    q.curAmount = std::clamp(q.curAmount, 0, q.requestAmount);
    return std::nullopt;
}

}  // namespace

void ManagerDailyQuest::Initialize() {
    // The two fixes work on the loaded set, so Load comes first. Nothing is drawn here: when no
    // usable set was found, the countdown stands at 0 and the first Update draws one. `_ready` is
    // set last because the update, focus and quit hooks do nothing until then.
    Load();
    FixSpriteAfterLoad();
    FixRewardVersion250();
    _ready = true;
}

void ManagerDailyQuest::Load() {
    auto& store = engine::Engine::Get().store();
    const engine::DateTime now = Now();
    _data.Clear();
    bool fresh = false;
    const std::string text = store.GetString(KeyData, "");
    if (!text.empty()) {
        std::vector<std::string> problems;
        // Two levels of failure: a bad quest only adds to `problems` and the rest of the set
        // survives, while nothing at all comes back when the text itself is not a set.
        std::optional<Data> parsed = FromJson(text, *dailyQuestConfig, problems);
        for (const std::string& p : problems) engine::Log::Warning("Daily quests: a stored quest is dropped: {0}.", p);
        if (!parsed) {
            engine::Log::Warning("Daily quests: the stored set cannot be read; a new set starts.");
            fresh = true;
        } else {
            _data = std::move(*parsed);
            if (_data.listDailyQuest.empty()) fresh = true;
        }
    }
    // A start one day back stands for "no set": start + 86400 - now is 0, and UpdateTimer draws a
    // new set at 0 or less. An unreadable start keeps this value too, so even a readable set is
    // then replaced.
    const engine::DateTime noSet = now.AddDays(-1);
    _setStart = noSet;
    const std::string timer = store.GetString(KeyTimer, "");
    if (!timer.empty()) {
        if (auto start = engine::DateTime::Parse(timer))
            _setStart = *start;
        else
            engine::Log::Warning("Daily quests: the stored start '{0}' is not a time; a new set starts.", timer);
    }
    // Without a set there is nothing to count down to.
    if (fresh || _data.listDailyQuest.empty()) _setStart = noSet;
    // A start ahead of the clock gives more than 24 hours here, for example 90000 seconds when it
    // is one hour ahead. UpdateTimer corrects that on its next run.
    _timeLeft = static_cast<double>(_setStart.seconds + kSetSeconds - now.seconds);
}

// Only hands the text to the store. Committing is left to the caller, so that the set, the timer
// and the profile can share one commit.
void ManagerDailyQuest::WriteSet() { engine::Engine::Get().store().SetString(KeyData, ToJson(_data)); }

void ManagerDailyQuest::WriteTimer() { engine::Engine::Get().store().SetString(KeyTimer, _setStart.ToString()); }

// The start is not written here: the places that change it for good, a new draw and the clock
// correction, call WriteTimer themselves.
void ManagerDailyQuest::Save() {
    WriteSet();
    engine::Engine::Get().store().Save();
}

// ReadQuest does not read the stored icon, so loaded quests get theirs from the current template.
void ManagerDailyQuest::FixSpriteAfterLoad() {
    for (Quest& q : _data.listDailyQuest)
        if (const Quest* source = dailyQuestConfig->GetQuestData(q.quest)) q.questIcon = source->questIcon;
}

// Harmless to repeat: a converted item no longer matches. The change lives in memory until the set
// is next written.
void ManagerDailyQuest::FixRewardVersion250() {
    for (Quest& q : _data.listDailyQuest)
        if (q.reward.item == Items::SpinPieceOfEquipment) q.reward.item = Items::SpinEquipment;
}

std::string ManagerDailyQuest::ToJson(const Data& data) {
    // The ordered variant keeps the keys in the order they are added; plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Quest& q : data.listDailyQuest) {
        nlohmann::ordered_json j;
        j["quest"] = ToInt(q.quest);
        j["description"] = q.description;
        j["requestMin"] = q.requestMin;
        j["requestMax"] = q.requestMax;
        j["requestAmount"] = q.requestAmount;
        j["curAmount"] = q.curAmount;
        j["questIcon"] = q.questIcon;
        j["canClaimX2"] = q.canClaimX2;
        j["claimed"] = q.claimed;
        // Pairs that start with a string make nlohmann build an object here, which is the shape
        // ReadQuest expects of a reward.
        j["reward"] = nlohmann::ordered_json{{"item", ToInt(q.reward.item)}, {"balance", q.reward.balance}};
        list.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["listDailyQuest"] = std::move(list);
    return root.dump();
}

std::optional<ManagerDailyQuest::Data> ManagerDailyQuest::FromJson(const std::string& text,
                                                                   const DailyQuestConfig& config,
                                                                   std::vector<std::string>& problems) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    Data data;
    // An object without the list counts as a readable but empty set. Load draws a new one for it
    // without the "cannot be read" warning.
    if (!root.contains("listDailyQuest")) return data;
    const auto& list = root["listDailyQuest"];
    if (!list.is_array()) return std::nullopt;
    for (size_t i = 0; i < list.size(); ++i) {
        // A new Quest each round, so fields filled before a refusal cannot leak into the next one.
        Quest q;
        if (auto why = ReadQuest(list[i], config, q)) {
            problems.push_back(fmt::format("quest {0}: {1}", i, *why));
            continue;
        }
        data.listDailyQuest.push_back(std::move(q));
    }
    return data;
}
