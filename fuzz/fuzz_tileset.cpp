// External Tiled tilesets (.tsj): a shipped map whose tileset file holds any text must load with
// an error naming the tileset or load cleanly and build; never a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/TiledLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Engine& eng = fuzz::QuietEngine();
    // A shipped map, pointed at the fuzzed tileset in the scratch folder.
    static const std::string map = [] {
        std::ifstream in(DefaultAssetsDir() / "maps" / "Map00.tmj", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        const std::string from = "tilesets/battle.tsj";
        if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), "Fuzz.tsj");
        return text;
    }();
    {
        std::ofstream out(fuzz::ScratchPath("Fuzz.tsj"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    engine::TiledLoadResult result = engine::TiledLoader::LoadFromText(map, fuzz::ScratchPath("Map.tmj"));
    if (!result.ok()) {
        if (result.ErrorText().empty()) fuzz::Broken("a failed map has no error text");
        return 0;
    }
    if (engine::GameObject* root = engine::TiledLoader::Instantiate(result, eng.world())) eng.world().Destroy(root);
    eng.world().FlushDestroyed();
    return 0;
}
