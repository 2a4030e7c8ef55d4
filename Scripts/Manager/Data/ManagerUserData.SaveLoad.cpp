#include "Manager/Data/ManagerUserData.h"

#include "SubModule/UserDataJson.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

void ManagerUserData::LoadUserData() {
    auto& store = engine::Engine::Get().store();
    const std::string fresh = UserDataToJson(UserData{});
    const std::string text = store.HasKey(kProfileKey) ? store.GetString(kProfileKey) : fresh;

    std::string error;
    if (auto loaded = UserDataFromJson(text, &error)) {
        data = std::move(*loaded);
        return;
    }
    // Starting over beats refusing to start. The bad text stays in the store (written with the
    // next save, in the same commit as the new profile) so it can still be recovered by hand.
    store.SetString(kCorruptProfileKey, text);
    engine::Log::Warning("Stored profile \"{}\" cannot be read ({}); kept it as \"{}\" and started a new profile.",
                         kProfileKey, error, kCorruptProfileKey);
    data = *UserDataFromJson(fresh);
}

void ManagerUserData::Save() {
    auto& store = engine::Engine::Get().store();
    store.SetString(kProfileKey, UserDataToJson(data));
    store.Save();
    _saveRequested = false;
}
