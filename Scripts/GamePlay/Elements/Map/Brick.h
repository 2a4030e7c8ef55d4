#pragma once
// The element of a block layer (bricks or metal). Every block cell keeps its own damage state;
// a bullet that starts touching the layer costs exactly one cell one hit point, when its level
// is at least the cell's. The cell's picture steps through the configured states and at 0 the
// cell disappears with its shadow.
//
// The struck cell is found by probing cell coordinates around the bullet and the nearest hit
// of a short sweep, not by which collider rectangle was touched, so merged tile colliders do
// not change the result.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GamePlay/Elements/IElement.h"
#include "SubModule/Map/BrickData.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Contacts.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tilemap/Tilemap.h"

class IBullet;
class MapParse;
class Shadow;

class Brick : public engine::Component, public IElement, public engine::ContactHandler {
public:
    // Probe step, in world units.
    static constexpr float _deltaPos = 0.17857f;
    static constexpr size_t kHitBuffer = 10;

    // The block layer this element manages (its container's tile map).
    engine::Ref<engine::Tilemap> bricks;
    // Authored; nothing reads it.
    engine::Ref<engine::GameObject> testPoint;
    // Names of the physics layers the hit sweep tests.
    std::vector<std::string> layerMask;

    static void Describe(engine::TypeBuilder<Brick>& t);

    // Builds the live state of every block cell and gives about half of the full-strength
    // cells a random look among their configured variants.
    void Begin() override;
    void End() override {}

    // The largest hp among the live cell states; 0 when there are none.
    int32_t GetMaxHp() const;

    // The live state of a cell (removed cells stay with hp 0); nullptr for a cell that never
    // held a block.
    const BrickData* GetCellState(engine::Cell cell) const;

    // Resolves one bullet contact; what the bullet does with it is the bullet's business.
    void OnContactBegin(const engine::Contact2D& contact) override { Hit(contact); }
    void OnTriggerBegin(const engine::Contact2D& contact) override { Hit(contact); }

private:
    void Hit(const engine::Contact2D& contact);
    // The first probe whose cell holds a block; false when none does.
    bool FindStruckCell(engine::Vec2 p, engine::Vec2 d, engine::Vec2 q, engine::Cell& out) const;
    bool Probe(engine::Vec2 base, engine::Vec2 k, engine::Cell& out) const;

    // Ordered like the layer's cells (x fastest, then y, then z), which is the order the
    // random pass draws in.
    std::map<engine::Cell, BrickData> _brickDatas;
    std::array<engine::RaycastHit, kHitBuffer> _hits{};
    engine::LayerMask _layerMask = engine::LayerMask::None();
    engine::Ref<MapParse> _mapParse;
    engine::Ref<Shadow> _shadow;
};
