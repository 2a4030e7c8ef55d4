#pragma once
// Remembers which sprite a renderer's name stands for, so the name is looked up again only
// when it changes or the sprites are rebuilt (a new screen scale).
#include <string>

#include "engine/Render/Sprite.h"

namespace engine {

class SpriteLookup {
public:
    // The sprite's id in `sprites`, or -1. `onMissing` runs once for every new name (or
    // rebuild) that finds nothing, so a missing picture is reported once, not every frame.
    template <typename OnMissing>
    int Resolve(const SpriteLibrary& sprites, const std::string& name, OnMissing&& onMissing) {
        if (generation_ == sprites.Generation() && name_ == name) return id_;
        bool changed = name_ != name || generation_ == ~0u;
        name_ = name;
        generation_ = sprites.Generation();
        id_ = name.empty() ? -1 : sprites.Find(name);
        if (id_ < 0 && !name.empty() && changed) onMissing();
        return id_;
    }

private:
    std::string name_;
    unsigned generation_ = ~0u;
    int id_ = -1;
};

}  // namespace engine
