#pragma once
// Brings a Tiled map into a template or scene: when its object is created, the .tmj file is
// loaded and its layers become children of the object. How each tile layer takes part is
// authored in Tiled itself, as custom properties of the layer:
//   "sortingLayer" (string)  draw the layer in this sorting layer (no property: not drawn)
//   "sortingOrder" (int)     its order within the sorting layer
//   "collider"     (bool)    give the layer merged static colliders
//   "physicsLayer" (string)  the physics layer of the layer object (its colliders)
// so the same map file serves a plain scene and a game that sorts the tiles itself.
#include <string>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class TiledMapSource : public Component {
public:
    // Relative to the engine's assets folder, e.g. "maps/demo.tmj".
    std::string file;
    // Number the cells around the map's middle (cell (0, 0) at the object's position).
    bool centred = true;

    static void Describe(TypeBuilder<TiledMapSource>& t) {
        t.Field("file", &TiledMapSource::file).Field("centred", &TiledMapSource::centred);
    }

    // The map's root object once built, else nullptr (nothing to load, or a broken file).
    GameObject* MapRoot() const { return root_.Get(); }

protected:
    void Awake() override;

private:
    Ref<GameObject> root_;
};

}  // namespace engine
