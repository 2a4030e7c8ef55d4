/*
 * Loads the table that ties level numbers to tutorial page names and looks up the page for a
 * level.
 */
#include "Configs/TutorialConfigs.h"

#include "Configs/ConfigReading.h"

TutorialConfigs TutorialConfigs::Read(engine::JsonReader& reader) {
    TutorialConfigs configs;
    ReadRows(reader, "data", configs.data, [](engine::JsonReader& r, TutorialConfigData& row) {
        r.Int("level", row.level);
        // Emptiness is tested only once the string has been read, so a failed read does not also
        // draw this message.
        if (r.String("tutorialName", row.tutorialName) && row.tutorialName.empty())
            r.Fail("tutorialName", "a page name must not be empty");
    });
    return configs;
}

TutorialConfigs TutorialConfigs::LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
    return LoadConfigFile<TutorialConfigs>(file, errors);
}

const TutorialConfigData* TutorialConfigs::GetTutorials(int32_t level) const {
    for (const auto& row : data)
        if (row.level == level) return &row;
    return nullptr;
}
