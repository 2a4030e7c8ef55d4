// The content checks of the rewards and retention tables.
#include <fmt/format.h>

#include "Configs/ConfigValidator.h"
#include "Configs/GiftCalendarConfigs.h"
#include "Configs/LuckyWheel2Configs.h"
#include "Configs/LuckyWheelConfigs.h"
#include "Configs/NotificationConfigs.h"
#include "Configs/DailyQuestConfig.h"

namespace {

// Runs one table's validate function and files each line it returns as an error. The default file
// name goes along with the table, and when Own yields no table the check is passed over silently.
template <class T, class Validate>
void CheckTable(ConfigValidator& v, Validate&& validate) {
    if (const T* t = v.Own<T>())
        for (const auto& line : validate(*t, T::kDefaultFile)) v.Report().Error(line);
}

// A picture the table names must be drawn: the popups show it.
void CheckSprite(ConfigValidator& v, const std::string& file, const std::string& entry, const std::string& sprite) {
    // Leaves at once, so an unnamed picture gets this one error and is not also looked up as a
    // bare ".svg".
    if (sprite.empty()) {
        v.Report().Error(file, entry, "names no picture");
        return;
    }
    // One hit is enough: "star" passes if star.svg is in any of the three folders, and only a miss
    // in all of them is reported.
    for (const char* folder : {"sprites/ui/rewards/", "sprites/items/", "sprites/ui/small/"})
        if (v.AssetExists(std::string(folder) + sprite + ".svg")) return;
    v.Report().Error(file, entry, fmt::format("no picture '{0}' under sprites/", sprite));
}

}  // namespace

void AddRewardConfigChecks(ConfigValidator& validator) {
    validator.AddCheck("GiftCalendarConfigs",
                       [](ConfigValidator& v) { CheckTable<GiftCalendarConfigs>(v, ValidateGiftCalendarConfigs); });
    validator.AddCheck("DailyQuestConfig", [](ConfigValidator& v) {
        CheckTable<DailyQuestConfig>(v, ValidateDailyQuestConfig);
        // The icons are checked whatever ValidateDailyQuestConfig found, since CheckTable returns
        // nothing. The entry label carries the quest's own value, not its position in the list.
        if (const DailyQuestConfig* t = v.Peek<DailyQuestConfig>())
            for (const Quest& q : t->quests)
                CheckSprite(v, DailyQuestConfig::kDefaultFile, fmt::format("quests[{0}]", q.quest), q.questIcon);
    });
    validator.AddCheck("LuckyWheelConfigs",
                       [](ConfigValidator& v) { CheckTable<LuckyWheelConfigs>(v, ValidateLuckyWheelConfigs); });
    validator.AddCheck("LuckyWheel2Configs", [](ConfigValidator& v) {
        CheckTable<LuckyWheel2Configs>(v, ValidateLuckyWheel2Configs);
        // Rows are labelled by their zero-based position here, so data[0] is the first one.
        if (const LuckyWheel2Configs* t = v.Peek<LuckyWheel2Configs>())
            for (size_t i = 0; i < t->data.size(); ++i)
                CheckSprite(v, LuckyWheel2Configs::kDefaultFile, fmt::format("data[{0}]", i), t->data[i].icon);
    });
    validator.AddCheck("NotificationConfigs",
                       [](ConfigValidator& v) { CheckTable<NotificationConfigs>(v, ValidateNotificationConfigs); });
}
