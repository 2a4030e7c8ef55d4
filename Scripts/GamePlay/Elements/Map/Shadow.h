#pragma once
// The element of the shadow layer: a shadow under every block cell. The layer's object sits a
// little offset from the block layers, so a shadow at a block's cell index shows displaced
// under it. The block layers clear a cell's shadow when the cell is destroyed.
#include <string>

#include "GamePlay/Elements/IElement.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tilemap/Tilemap.h"

class Shadow : public engine::Component, public IElement {
public:
    // The layer the shadows are drawn on (usually this container's own tile map).
    engine::Ref<engine::Tilemap> tileShadows;
    // The shadow picture's tile name.
    std::string shadow = "shadow";

    static void Describe(engine::TypeBuilder<Shadow>& t);

    // Shadows under every cell of the SoftBlocks and then the HardBlocks container.
    void Begin() override;
    void End() override {}

    // Clears the shadow layer's cell holding the world point.
    void RemoveShadowAtPosition(engine::Vec2 position);
};
