// The stored profile: any text under the key "data" must either load (and then save and load
// again to the same text) or be kept aside as unreadable while a fresh profile starts; never a
// crash, a hang or an exception out of the load.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Manager/Data/ManagerUserData.h"
#include "SubModule/UserDataJson.h"
#include "engine/Scene/World.h"
#include "engine/Storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static ManagerUserData* profile =
        fuzz::QuietEngine().world().CreateObject("Service")->AddComponent<ManagerUserData>();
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

    // The service's load path, as boot runs it.
    auto& store = engine::Engine::Get().store();
    store.DeleteAll();
    store.SetString(ManagerUserData::kProfileKey, text);
    profile->LoadUserData();
    const bool keptAside = store.HasKey(ManagerUserData::kCorruptProfileKey);
    if (data.has_value() == keptAside) fuzz::Broken("the load path and the reader disagree on a profile");
    if (keptAside && store.GetString(ManagerUserData::kCorruptProfileKey) != text)
        fuzz::Broken("an unreadable profile is not kept as it was");
    profile->Save();
    if (!UserDataFromJson(store.GetString(ManagerUserData::kProfileKey)))
        fuzz::Broken("the profile saved after a load does not load");
    return 0;
}
