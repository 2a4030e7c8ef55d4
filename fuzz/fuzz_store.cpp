// The store's file: whatever bytes lie in profile.db (a torn copy, another program's file, a
// disk error), opening it must never crash. Either the file is ours and loads, or it is moved
// aside and a fresh store starts; in both cases the store then saves, and what it saved is there
// when it is opened again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "SubModule/UserDataJson.h"
#include "engine/Storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::QuietEngine();
    static const std::filesystem::path dir = fuzz::ScratchPath("store");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const auto file = dir / "profile.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    {
        engine::KeyValueStore store;
        if (!store.Open(file)) fuzz::Broken("a store on a writable folder did not open");
        // The profile, if one was there, goes through the game's reader as boot does.
        if (store.HasKey("data")) UserDataFromJson(store.GetString("data"));
        store.SetString("fuzz", "kept");
        if (!store.Save()) fuzz::Broken("a store opened from any file must save");
    }
    engine::KeyValueStore again;
    if (!again.Open(file) || again.GetString("fuzz") != "kept") fuzz::Broken("a saved value was lost on reopening");
    return 0;
}
