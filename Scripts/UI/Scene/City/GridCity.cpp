/*
 * Resolves the tile map, gathers the cells whose world position falls in the square around this
 * object, then clears them in a second pass, so the map is not changed while its bounds are being
 * walked.
 */
#include "UI/Scene/City/GridCity.h"

#include <cmath>

engine::Tilemap* GridCity::Map() {
    if (engine::Tilemap* m = map.Get()) return m;
    if (engine::GameObject* root = mapRoot.Get())
        for (engine::Tilemap* found : root->GetComponentsInChildren<engine::Tilemap>(true))
            if (found->gameObject()->name() == layerName) {
                // Kept in `map`, so later calls return it without searching the children again.
                map = engine::Ref<engine::Tilemap>(found);
                return found;
            }
    return nullptr;
}

int GridCity::ClearPlot() {
    engine::Tilemap* tiles = Map();
    if (!tiles) return 0;
    const engine::Vec2 centre = gameObject()->position();
    const float halfX = citySize.x * 0.5f, halfY = citySize.y * 0.5f;
    std::vector<engine::Cell> inside;
    tiles->bounds().ForEach([&](engine::Cell cell) {
        const engine::Vec2 at = tiles->CellToWorld(cell);
        // With the default size and a centre at x = 10, positions from 6 to 14 pass.
        if (std::fabs(at.x - centre.x) <= halfX && std::fabs(at.y - centre.y) <= halfY) inside.push_back(cell);
    });
    int cleared = 0;
    for (engine::Cell cell : inside) {
        // Counted before clearing, as an emptied cell would no longer report its tile.
        if (tiles->HasTile(cell)) ++cleared;
        tiles->ClearTile(cell);
    }
    return cleared;
}
