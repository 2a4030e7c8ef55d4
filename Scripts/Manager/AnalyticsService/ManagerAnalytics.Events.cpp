/*
 * Translates game actions into named events and sends them through the LogEvent that takes a name,
 * which drops them while the service is not ready. The detailed event goes first, then a
 * conversion event without parameters. The overloads differ only in the types and order of their
 * arguments: tank then level is a purchase, level then tank an upgrade, so swapping them reports
 * the other action.
 */
#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/ServiceUtils.h"

void ManagerAnalytics::LogEvent(ETrackPlayState eState, int32_t level, GameEntityId eTank, EGameType gameType) {
    // Built in full before anything is sent, so a bad value sends nothing.
    std::vector<EventParameter> parameters = {{"level", std::to_string(level)},
                                              {"state", ServiceUtils::ToString(eState)},
                                              {"game_type", ToName(gameType)},
                                              {"tank", ServiceUtils::ToString(eTank)}};
    LogEvent("play", parameters);
    // A win on level 5 sends "play" and then "conversion_play_completed_level_5"; a win on level
    // 6, or any other state on level 5, sends "play" alone.
    if (eState == ETrackPlayState::Win) LogConversionPlay(level);
}

void ManagerAnalytics::LogConversionPlay(int32_t level) {
    if (std::find(std::begin(kConversionLevels), std::end(kConversionLevels), level) == std::end(kConversionLevels))
        return;
    LogEvent(fmt::format("conversion_play_completed_level_{0}", level));
}

void ManagerAnalytics::LogEvent(GameEntityId eTank, int32_t level) {
    std::vector<EventParameter> parameters = {{"level", std::to_string(level)},
                                              {"tank", ServiceUtils::ToString(eTank)}};
    LogEvent("buy_tank", parameters);
    LogEvent("conversion_buy_tank");
}

void ManagerAnalytics::LogEvent(int32_t levelItem, int32_t quality, EEquipmentProperty mainProperty) {
    // Quality and item level are sent as integers, so the log has "quality":3, while the other
    // events here send their level as text, "level":"3".
    std::vector<EventParameter> parameters = {
        {"quality", quality}, {"level_item", levelItem}, {"item", ToName(mainProperty)}};
    LogEvent("upgrade_item", parameters);
    LogEvent("conversion_upgrade_item");
}

void ManagerAnalytics::LogEvent(ESpinMode mode) {
    LogEvent("spin", {{"spin_mode", ToName(mode)}});
    LogEvent("conversion_spin");
}

void ManagerAnalytics::LogEvent(int32_t level, GameEntityId eTank) {
    std::vector<EventParameter> parameters = {{"level", std::to_string(level)},
                                              {"tank", ServiceUtils::ToString(eTank)}};
    LogEvent("upgrade", parameters);
    LogEvent("conversion_upgrade");
}
