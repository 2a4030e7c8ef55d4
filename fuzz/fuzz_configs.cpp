// The configuration tables: every table's reader is given the same text, as if it were its file.
// Each must keep its sound rows and name every problem; never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Configs/AudioConfigs.h"
#include "Configs/DropItemConfigs.h"
#include "Configs/EnemyRewardConfigs.h"
#include "Configs/GamePlayConfigs.h"
#include "Configs/GameSettings.h"
#include "Configs/MapConfig.h"
#include "Configs/PrefabConfigs.h"
#include "Configs/ResourceConfigs.h"
#include "Configs/ScienceConfigs.h"
#include "Configs/TowerConfigs.h"
#include "Configs/TutorialConfigs.h"
#include "engine/Content/JsonReader.h"
#include "FuzzSupport.h"

namespace {

template <class T>
void ReadTable(const nlohmann::json& value) {
    engine::JsonReader reader(T::kDefaultFile, value);
    T table = T::Read(reader);
    for (const auto& e : reader.Errors())
        if (e.empty()) fuzz::Broken("an empty error line");
    (void)table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::QuietEngine();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    // The sound table reads only from files: give it one (per process, so parallel jobs differ).
    static const std::filesystem::path audioFile = fuzz::ScratchPath("audio.json");
    {
        std::ofstream out(audioFile, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::vector<std::string> audioErrors;
    AudioConfigs::Load(audioFile, &audioErrors);

    // Text that is not JSON never reaches the readers (LoadConfigFile stops at the parse).
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        if (audioErrors.empty()) fuzz::Broken("the sound table took text that is not JSON");
        return 0;
    }
    ReadTable<DropItemConfigs>(value);
    ReadTable<EnemyRewardConfigs>(value);
    ReadTable<GamePlayConfigs>(value);
    ReadTable<GameSettings>(value);
    ReadTable<MapConfig>(value);
    ReadTable<PrefabConfigs>(value);
    ReadTable<ResourceConfigs>(value);
    ReadTable<ScienceConfigs>(value);
    ReadTable<TowerConfigs>(value);
    ReadTable<TutorialConfigs>(value);
    return 0;
}
