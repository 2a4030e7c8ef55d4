#pragma once
// Which tutorial page a classic level shows when it starts (once per profile).
//
// File: assets/configs/TutorialConfigs.json
//   { "data": [ { "level": 1, "tutorialName": "tutorial_1" }, ... ] }
// `level` is the one-based number of the level being played; `tutorialName` the name of a page
// of the tutorial popup.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}  // namespace engine

struct TutorialConfigData {
    int32_t level = 0;
    std::string tutorialName;

    bool operator==(const TutorialConfigData&) const = default;
};

class TutorialConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/TutorialConfigs.json";

    std::vector<TutorialConfigData> data;

    bool operator==(const TutorialConfigs&) const = default;

    static TutorialConfigs Read(engine::JsonReader& reader);
    static TutorialConfigs LoadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The first row of that level, or nullptr.
    const TutorialConfigData* GetTutorials(int32_t level) const;
};
