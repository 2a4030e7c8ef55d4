/*
 * Loads a Tiled map on Awake, hangs its object tree under this component's object, then walks that
 * tree and turns the custom properties of each tile layer into a physics layer, a renderer and a
 * collider.
 */
#include "engine/Tilemap/TiledMapSource.h"

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/TilemapCollider2D.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Tilemap/TiledLoader.h"
#include "engine/Tilemap/Tilemap.h"

namespace engine {

void TiledMapSource::Awake() {
    if (file.empty()) return;
    Engine& engine = this->engine();
    TiledLoadOptions options;
    options.origin = centred ? TiledOrigin::Centre : TiledOrigin::TopLeft;
    TiledLoadResult result = TiledLoader::Load(engine.Config().assetsDir / file, options);
    GameObject* root = TiledLoader::Instantiate(result, gameObject());
    // No tree was built, so root_ stays empty and MapRoot() keeps returning nullptr.
    if (!root) return;
    root_ = root;
    root->VisitDepthFirst([&](GameObject* layer) {
        auto* info = layer->GetComponent<TiledLayerInfo>();
        // The root and layers without tiles are passed over here; their children are still
        // visited.
        if (!info || !layer->GetComponent<Tilemap>()) return;
        const TiledProperties& p = info->properties;
        if (p.Has("physicsLayer")) {
            std::string name = p.GetString("physicsLayer");
            int index = engine.physics().layers().IndexOf(name);
            // An unknown name is only logged: the object keeps the layer it had, and the remaining
            // properties still apply.
            if (index < 0)
                Log::Error("{}: layer '{}': unknown physics layer '{}'.", file, layer->name(), name);
            else
                layer->SetLayer(index);
        }
        if (p.Has("sortingLayer")) {
            auto renderer = std::make_unique<TilemapRenderer>();
            renderer->sortingLayer = p.GetString("sortingLayer");
            renderer->sortingOrder = p.GetInt("sortingOrder");
            layer->AddComponent(std::move(renderer));
        }
        if (p.GetBool("collider")) layer->AddComponent<TilemapCollider2D>();
    });
}

}  // namespace engine
