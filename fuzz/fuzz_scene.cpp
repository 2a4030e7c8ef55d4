// Scene files: any text must be refused with an error (and the scene left empty) or build the
// scene's objects with the game's components; never a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Engine& eng = fuzz::QuietEngine(true);
    const auto file = fuzz::ScratchPath("Scene.json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    engine::Scene& scene = eng.world().ActiveScene();
    const bool loaded = eng.templates().LoadScene(scene, file);
    if (!loaded && !scene.roots().empty()) fuzz::Broken("a refused scene left objects behind");
    for (engine::GameObject* root : std::vector<engine::GameObject*>(scene.roots())) eng.world().Destroy(root);
    eng.world().FlushDestroyed();
    return 0;
}
