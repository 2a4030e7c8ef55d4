/*
 * Turns bullet contacts into damage on single cells of a tile layer. Begin copies a damage state
 * for each cell from the map configuration; Hit then identifies the bullet, sweeps ahead of it,
 * probes for the struck cell and updates both the stored state and the displayed tile. Begin needs
 * MapParse's containers and lookup tables to be filled first. The stored states decide the damage,
 * while the tile map decides which cells can still be struck.
 */
#include "GamePlay/Elements/Map/Brick.h"

#include <algorithm>
#include <cmath>

#include "GamePlay/Elements/Bullet/IBullet.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Map/Shadow.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"

namespace {

// The object carrying the bullet contract: the touching collider's object, or its body's.
engine::GameObject* BulletObject(const engine::Contact2D& contact, IBullet*& bullet) {
    // `bullet` and the returned object are set or null together, so the caller needs to test just
    // one of them.
    bullet = nullptr;
    if (engine::GameObject* o = contact.otherObject)
        if ((bullet = o->GetComponent<IBullet>())) return o;
    if (contact.otherRigidbody)
        if (engine::GameObject* o = contact.otherRigidbody->gameObject())
            if ((bullet = o->GetComponent<IBullet>())) return o;
    return nullptr;
}

// The bullet's circle radius times its horizontal scale.
float ContactRadius(const engine::Contact2D& contact, const engine::GameObject& bulletObject) {
    const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(contact.otherCollider);
    // When the touching collider is not a circle, one is looked up from the bullet object; with
    // none at all the radius counts as 0.
    if (!circle) circle = bulletObject.GetComponentInChildren<engine::CircleCollider2D>(true);
    if (!circle) return 0.f;
    // The absolute value keeps a mirrored bullet's radius positive: 0.1 at an x scale of -2 gives
    // 0.2.
    return circle->radius() * std::fabs(bulletObject.lossyScale().x);
}

}  // namespace

void Brick::Describe(engine::TypeBuilder<Brick>& t) {
    t.Field("bricks", &Brick::bricks).Field("testPoint", &Brick::testPoint).Field("layerMask", &Brick::layerMask);
}

void Brick::Begin() {
    MapParse* mapParse = ServiceLocator::GetService<MapParse>();
    _mapParse = mapParse;
    _shadow.Reset();
    if (engine::Tilemap* shadows = mapParse->GetTilemap(GameEntityId::Shadow)) {
        // The Shadow component may sit on the tile map's own object or higher up. With neither,
        // blocks still break but no shadow is removed.
        Shadow* shadow = shadows->gameObject()->GetComponent<Shadow>();
        if (!shadow) shadow = shadows->gameObject()->GetComponentInParent<Shadow>();
        _shadow = shadow;
    }
    _layerMask = engine::Engine::Get().physics().layers().GetMask(layerMask);

    _brickDatas.clear();
    engine::Tilemap* map = bricks.Get();
    if (!map) {
        engine::Log::Error("Brick on '{0}' has no block layer (field 'bricks')", gameObject()->name());
        return;
    }
    map->ForEachTile([&](engine::Cell cell, engine::TileId tile) {
        const BrickData* data = mapParse->FindBrickData(tile);
        if (!data) {
            engine::Log::Error(
                "Block tile '{0}' at cell ({1}, {2}, {3}) of '{4}' has no damage state in MapConfig; it "
                "cannot be damaged",
                tile.name(), cell.x, cell.y, cell.z, gameObject()->name());
            return;
        }
        // Each cell gets its own copy because Hit lowers its hp, and the configuration entry is
        // shared by all cells with that tile.
        _brickDatas.emplace(cell, data->Clone());
    });

    // Random looks, only for cells at full strength; the state records stay as painted.
    const int32_t maxHp = GetMaxHp();
    engine::Random& random = engine::Engine::Get().random();
    for (const auto& [cell, state] : _brickDatas) {
        if (state.hp < maxHp) continue;
        // Draws 0 to 99 and goes on for 0 to 50, so 51 draws in 100 lead to a new look.
        const int32_t r = random.Range(0, 100);
        if (r > 50) continue;
        const std::vector<const BrickData*> variants = mapParse->GetBrickDatas(state.gameEntityId, state.hp);
        if (variants.empty()) continue;
        // Up to count - 2: the last configured look is only ever painted, never drawn.
        const int32_t index = random.Range(0, static_cast<int32_t>(variants.size()) - 1);
        map->SetTile(cell, variants[static_cast<size_t>(index)]->tile, map->GetFlip(cell));
    }
}

int32_t Brick::GetMaxHp() const {
    int32_t best = 0;
    for (const auto& [cell, state] : _brickDatas) best = std::max(best, state.hp);
    return best;
}

const BrickData* Brick::GetCellState(engine::Cell cell) const {
    auto it = _brickDatas.find(cell);
    return it == _brickDatas.end() ? nullptr : &it->second;
}

bool Brick::Probe(engine::Vec2 base, engine::Vec2 k, engine::Cell& out) const {
    const engine::Tilemap* map = bricks.Get();
    // `k` is a direction scaled by the probe step: base (1, 1) with k (0, 1) tests the cell at (1,
    // 1.17857). `out` is written only when that cell holds a tile.
    const engine::Cell cell = map->WorldToCell(base + k * _deltaPos);
    if (!map->HasTile(cell)) return false;
    out = cell;
    return true;
}

// The order of the probes is their priority: the first occupied cell ends the search, so
// reordering them changes which block breaks when several are near the bullet.
bool Brick::FindStruckCell(engine::Vec2 p, engine::Vec2 d, engine::Vec2 q, engine::Cell& out) const {
    using engine::Vec2;
    const Vec2 zero = Vec2::Zero();
    const Vec2 sides[] = {Vec2::Up(), Vec2::Down(), Vec2::Left(), Vec2::Right()};
    const Vec2 diagonals[] = {{1.f, 1.f}, {1.f, -1.f}, {-1.f, 1.f}, {-1.f, -1.f}};
    const Vec2 s = p + d * _deltaPos;

    // a: the bullet itself, then one step ahead; b: the same from the sweep's hit point.
    if (Probe(p, zero, out) || Probe(p, d, out)) return true;
    if (Probe(q, zero, out) || Probe(q, d, out)) return true;
    // c: around the hit point; d, e: around the point one step ahead of the bullet.
    for (Vec2 k : sides)
        if (Probe(q, k, out)) return true;
    for (Vec2 k : sides)
        if (Probe(s, k, out)) return true;
    for (Vec2 k : diagonals)
        if (Probe(s, k, out)) return true;
    return false;
}

void Brick::Hit(const engine::Contact2D& contact) {
    IBullet* bullet = nullptr;
    engine::GameObject* bulletObject = BulletObject(contact, bullet);
    if (!bullet) return;
    engine::Tilemap* map = bricks.Get();
    if (!map) return;

    const engine::Vec2 p = bulletObject->position();
    const engine::Vec2 d = bullet->GetVelocity();
    const float r = ContactRadius(contact, *bulletObject);

    // The sweep supplies the second probing centre, its first hit point. When it finds nothing in
    // the masked layers, the contact costs no cell anything.
    const int count = engine::Engine::Get().physics().CircleCast(p, 2.f * r, d, 1.f, _layerMask, _hits);
    if (count <= 0) return;
    const engine::Vec2 q = _hits[0].point;

    engine::Cell cell;
    if (!FindStruckCell(p, d, q, cell)) return;
    auto it = _brickDatas.find(cell);
    if (it == _brickDatas.end()) return;
    BrickData& state = it->second;
    // Equal levels are enough: a level 1 bullet leaves a level 2 cell alone, while a level 2
    // bullet damages it.
    if (bullet->GetLevel() < state.level) return;

    // One contact, one hit point, whatever the bullet's damage.
    state.hp -= 1;
    // The record stays in the map at hp 0 and just the tile goes. Probe asks the tile map, so an
    // erased cell is not struck again and the block behind it can be.
    if (state.hp < 1) {
        map->ClearTile(cell);
        if (Shadow* shadow = _shadow.Get()) {
            // The cell's centre, not its corner: a corner lies on the boundary of four shadow
            // cells and the offset (or rounding) could clear a neighbour's shadow.
            const engine::Vec2 offset = shadow->gameObject()->position() - gameObject()->position();
            shadow->RemoveShadowAtPosition(map->GetCellCenterWorld(cell) + offset);
        }
        return;
    }
    const MapParse* mapParse = _mapParse.Get();
    const BrickData* next = mapParse ? mapParse->FindBrickData(state.gameEntityId, state.hp) : nullptr;
    if (!next) {
        engine::Log::Error("MapConfig has no {0} state with {1} hp; cell ({2}, {3}) of '{4}' keeps its picture",
                           state.gameEntityId, state.hp, cell.x, cell.y, gameObject()->name());
        return;
    }
    const uint8_t flip = map->GetFlip(cell);
    // The whole record is replaced, not just the picture, so a cell going from 3 hp to 2 also
    // takes the level configured for the 2 hp state. The flip is read beforehand to keep the
    // block's orientation.
    state = next->Clone();
    map->SetTile(cell, state.tile, flip);
}
