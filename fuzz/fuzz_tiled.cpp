// Tiled maps (.tmj): any text must load with errors or load cleanly, and a clean map must build
// its objects in the world; never a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/Scene/World.h"
#include "engine/Tilemap/TiledLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Engine& eng = fuzz::QuietEngine();
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // Beside the shipped maps, so their relative tileset paths resolve as in the game.
    const auto file = DefaultAssetsDir() / "maps" / "Fuzz.tmj";
    for (auto origin : {engine::TiledOrigin::TopLeft, engine::TiledOrigin::Centre}) {
        engine::TiledLoadResult result = engine::TiledLoader::LoadFromText(text, file, {origin});
        if (!result.ok()) {
            if (result.ErrorText().empty()) fuzz::Broken("a failed map has no error text");
            return 0;
        }
        if (engine::GameObject* root = engine::TiledLoader::Instantiate(result, eng.world())) eng.world().Destroy(root);
        eng.world().FlushDestroyed();
    }
    return 0;
}
