#pragma once
// The city's building plot: when the scene starts, every cell of the city's tile map whose
// position lies inside the 8 x 8 square centred on this object (edges included) is cleared,
// leaving the open ground the city's buildings will stand on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tilemap/Tilemap.h"

class GridCity : public engine::Component {
public:
    // The tile map to clear; when empty, the tile map named `layerName` below `mapRoot` (a map
    // loaded from its Tiled file at start-up, one object per layer).
    engine::Ref<engine::Tilemap> map;
    engine::Ref<engine::GameObject> mapRoot;
    std::string layerName = "Blocks";
    int32_t cityIndex = 0;
    engine::Ref<engine::GameObject> lockedObj, unlockedObj, testObj;
    std::vector<engine::Vec2> towerPosition;
    engine::Vec2 citySize{8.f, 8.f};

    static void Describe(engine::TypeBuilder<GridCity>& t) {
        t.Field("map", &GridCity::map)
            .Field("mapRoot", &GridCity::mapRoot)
            .Field("layerName", &GridCity::layerName)
            .Field("cityIndex", &GridCity::cityIndex)
            .Field("lockedObj", &GridCity::lockedObj)
            .Field("unlockedObj", &GridCity::unlockedObj)
            .Field("testObj", &GridCity::testObj)
            .Field("towerPosition", &GridCity::towerPosition);
    }

    // Clears the plot's cells; returns how many held a tile.
    int ClearPlot();

protected:
    void Start() override { ClearPlot(); }

private:
    engine::Tilemap* Map();
};
