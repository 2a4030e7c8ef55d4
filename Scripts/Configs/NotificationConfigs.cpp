/*
 * Reads the notification rows in file order and checks them in a separate step that returns
 * finished messages, each opening with the file name and the row's index. An empty result means
 * that no fault was found.
 */
#include "Configs/NotificationConfigs.h"

#include <fmt/format.h>

#include "Configs/ConfigReading.h"

NotificationConfigs NotificationConfigs::Read(engine::JsonReader& reader) {
    NotificationConfigs t;
    ReadRows(reader, "data", t.data, [](engine::JsonReader& r, NotificationData& row) {
        r.String("titleKey", row.titleKey);
        r.String("textKey", row.textKey);
        r.String("smallIcon", row.smallIcon, "");
        r.String("largeIcon", row.largeIcon, "");
        r.Int("date", row.date);
        r.Int("id", row.id);
    });
    return t;
}

NotificationConfigs NotificationConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<NotificationConfigs>(file, errors);
}

std::vector<std::string> ValidateNotificationConfigs(const NotificationConfigs& t, const std::string& file) {
    std::vector<std::string> out;
    for (size_t i = 0; i < t.data.size(); ++i) {
        const NotificationData& row = t.data[i];
        const std::string entry = fmt::format("data[{0}]", i);
        // A row that never got a date keeps the default 0 and is reported here too.
        if (row.date < 1)
            out.push_back(
                fmt::format("{0}: {1}: fires {2} days after the player left; at least 1", file, entry, row.date));
        if (row.titleKey.empty() || row.textKey.empty())
            out.push_back(fmt::format("{0}: {1}: a title and a text are needed", file, entry));
        // Each row is compared only with the rows before it, so a clashing pair is reported once,
        // at the later row. Three rows sharing an id give three messages: 1 with 0, 2 with 0 and 2
        // with 1.
        for (size_t j = 0; j < i; ++j)
            if (t.data[j].id == row.id)
                out.push_back(fmt::format("{0}: {1}: id {2} is taken by data[{3}]; one would replace the other", file,
                                          entry, row.id, j));
    }
    return out;
}
