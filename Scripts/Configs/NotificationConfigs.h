#pragma once
// The local notifications the game keeps scheduled, each a number of days after the player last
// came or went.
//
// File: assets/configs/NotificationConfigs.json
//   { "data": [ { "titleKey": "notification_title_1", "textKey": "notification_text_1",
//                 "smallIcon": "icon_small", "largeIcon": "icon_large", "date": 1, "id": 1 }, ... ] }
//
// Titles and texts are text keys; `id` is the notification's fixed identifier on the device.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Content/JsonReader.h"

struct NotificationData {
    std::string titleKey;
    std::string textKey;
    std::string smallIcon;
    std::string largeIcon;
    int32_t date = 0;  // days from now
    int32_t id = 0;

    bool operator==(const NotificationData&) const = default;
};

class NotificationConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/NotificationConfigs.json";

    std::vector<NotificationData> data;

    bool operator==(const NotificationConfigs&) const = default;

    static NotificationConfigs Read(engine::JsonReader& reader);
    static NotificationConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);
};

std::vector<std::string> ValidateNotificationConfigs(const NotificationConfigs& table, const std::string& file);
