// The physics layer table and the sorting layer table: any text must be refused with an error or
// give a table every later query of the engine can use; never a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/Physics/PhysicsLayers.h"
#include "engine/Render/SortingLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::QuietEngine();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const auto file = fuzz::ScratchPath("layers.json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    engine::PhysicsLayers physics;
    if (physics.Load(file)) {
        for (int a = 0; a < physics.Count(); ++a) {
            if (physics.IndexOf(physics.NameOf(a)) < 0) fuzz::Broken("a layer's name does not find it again");
            (void)physics.CollisionMask(a);
            for (int b = 0; b < physics.Count(); ++b)
                if (physics.Collide(a, b) != physics.Collide(b, a)) fuzz::Broken("collisions are not symmetric");
        }
    }
    engine::SortingLayers sorting;
    if (sorting.Load(file)) {
        if (sorting.Count() == 0) fuzz::Broken("a loaded sorting table has no layers");
        if (sorting.IndexOf(engine::SortingLayers::kDefault) < 0) fuzz::Broken("a loaded sorting table lacks Default");
    }
    return 0;
}
