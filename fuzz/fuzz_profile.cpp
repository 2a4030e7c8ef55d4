// The stored profile: any text under the key "data" must either load (and then save and load
// again to the same text) or be kept aside as unreadable while a fresh profile starts; never a
// crash, a hang or an exception out of the load. Whatever loads then goes on into the game: the
// start sequence repairs it, the next level is prepared from it and a level is played with it
// for a few frames, so a stored value the game cannot use is found here, not by a player.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "SubModule/UserDataJson.h"
#include "engine/Scene/World.h"
#include "engine/Storage/KeyValueStore.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
// Enough for the level to start (its map parsed, the player's tank made) and play a moment.
constexpr int kLevelFrames = 90;

// One game for the whole run, booted once into its first scene, with a store in memory only.
ManagerUserData& BootedProfile() {
    static ManagerUserData* profile = [] {
        engine::Log::SetStderrEnabled(false);
        engine::EngineConfig config;
        config.headless = true;
        config.assetsDir = DefaultAssetsDir();
        auto* eng = new engine::Engine(config);
        if (!StartGame(*eng, DefaultAssetsDir())) fuzz::Broken("the shipped game does not start");
        for (int i = 0; i < 600 && ServiceLocator::GetInitializeStatus() != InitializeStatus::Done; ++i)
            eng->Step(kFrame);
        if (!ServiceLocator::ServiceAvailable<ManagerUserData>())
            fuzz::Broken("the shipped game has no profile service");
        return ServiceLocator::GetService<ManagerUserData>();
    }();
    return *profile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ManagerUserData& profile = BootedProfile();
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    // The reader alone: what it accepts, the writer must write back in a form it reads the same.
    std::string error;
    auto data = UserDataFromJson(text, &error);
    if (data) {
        const std::string saved = UserDataToJson(*data);
        auto again = UserDataFromJson(saved);
        if (!again) fuzz::Broken("a saved profile does not load: " + saved);
        if (UserDataToJson(*again) != saved) fuzz::Broken("a profile changes between two saves: " + saved);
    } else if (error.empty()) {
        fuzz::Broken("a refused profile says nothing about why");
    }

    // The service's start, as boot runs it: load (with its fallbacks), repair, migrate.
    auto& eng = engine::Engine::Get();
    auto& store = eng.store();
    store.DeleteAll();
    store.SetString(ManagerUserData::kProfileKey, text);
    profile.Initialize();
    const bool keptAside = store.HasKey(ManagerUserData::kCorruptProfileKey);
    if (data.has_value() == keptAside) fuzz::Broken("the load path and the reader disagree on a profile");
    if (keptAside && text.compare(0, store.GetString(ManagerUserData::kCorruptProfileKey).size(),
                                  store.GetString(ManagerUserData::kCorruptProfileKey)) != 0)
        fuzz::Broken("an unreadable profile is not kept as it was");
    profile.Save();
    if (!UserDataFromJson(store.GetString(ManagerUserData::kProfileKey)))
        fuzz::Broken("the profile saved after a load does not load");

    // And into the game with it.
    profile.SetGameType(EGameType::Classic);
    eng.world().LoadScene("SceneGame");
    for (int i = 0; i < kLevelFrames; ++i) eng.Step(kFrame);
    return 0;
}
