#pragma once
// A player that needs no thumbs: the move and fire controls of the player's tank, decided by
// the program. It reads the level (the player's tank, the enemies, the bullets, the pickups,
// the mission's special units) and the map's block layers once per frame, and
//   - dodges an enemy bullet coming at it in line (or shoots it down when it already faces it),
//   - fires at any enemy in line, also through bricks when those are the shorter way,
//   - drives, by an A* path over the map's cells, to a cell in line with its target: the
//     nearest enemy, the enemy nearest the headquarters when it must protect them, a pickup
//     nearby (any pickup in the collect mission), a brick on the ambulance's road,
//   - shoots away the bricks its path goes through.
// It uses no randomness of its own (a stuck tank turns the next free way round), so a level
// with the same seed plays the same, and a recording of its decisions replays exactly.
//
// Registered in the ServiceLocator as IMoveController and IFireController while enabled, like
// the on-screen controls; when the controls change (ChangeController) it registers again and
// hands itself to the player's tank. With `registerSelf` off it only answers whoever asks it
// (a recorder that wraps it).
#include <cstdint>
#include <vector>

#include "GamePlay/Controller/PlayerController/Autopilot/GridPathfinder.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tilemap/Tilemap.h"

class LevelViewController;
class MapParse;
class TankController;

class Autopilot : public engine::Component, public IMoveController, public IFireController {
public:
    // How far (world units) an enemy may be for a shot in line, and how many bricks a shot
    // in line may have to go through.
    static constexpr float kShotRange = 11.f;
    static constexpr int32_t kMaxBricksInLine = 2;
    // An enemy bullet nearer than this, in our lane and coming at us, is dodged.
    static constexpr float kDodgeRange = 4.5f;
    // A pickup at most this many path steps away is fetched before the enemies.
    static constexpr int32_t kPickupDetour = 7;

    bool registerSelf = true;

    static void Describe(engine::TypeBuilder<Autopilot>& t) { t.Field("registerSelf", &Autopilot::registerSelf); }

    engine::Vec2 MovementDirection() override;
    bool Fire() override;
    void RespondAfterFireABullet() override {}

    // Registers as the player's controls again and gives itself to the player's tank.
    void TakeControl();

    // For tests and the simulator: what it decided last, and why.
    enum class Intent : uint8_t { Idle, Dodge, ShootInLine, FollowPath, Aim, Unstick };
    Intent lastIntent() const { return _intent; }
    const GridPathfinder& grid() const { return _grid; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Think();
    bool FindWorld();
    void RebuildGrid();
    GridPoint ToGrid(engine::Vec2 world) const;
    engine::Vec2 ToWorld(GridPoint p) const;
    // Bricks between two cells of one row or column, or -1 when metal (or the map's edge) is in between.
    int32_t BricksBetween(GridPoint from, GridPoint to) const;
    bool Dodge(TankController& me, engine::Vec2 at);
    bool ShootInLine(TankController& me, engine::Vec2 at);
    void ChooseGoals(TankController& me, engine::Vec2 at);
    void AddFiringCells(GridPoint target);
    void FollowPath(TankController& me, engine::Vec2 at);
    // Moves along `d` after lining up on the lane of the cell we stand in.
    engine::Vec2 Steer(engine::Vec2 d, engine::Vec2 at) const;
    static bool Facing(const TankController& me, engine::Vec2 d);

    engine::Vec2 _direction;
    bool _fire = false;
    int64_t _thoughtFrame = -1;
    Intent _intent = Intent::Idle;

    LevelViewController* _level = nullptr;
    MapParse* _map = nullptr;
    engine::Tilemap* _bricks = nullptr;
    engine::Tilemap* _metal = nullptr;
    engine::Tilemap* _water = nullptr;
    engine::Cell _origin;  // the map cell of grid (0, 0)
    GridPathfinder _grid;
    // Per grid cell, row by row: its cell in the metal, water and brick layers, worked out
    // once per map (the grid is read again every frame).
    struct LayerCells {
        engine::Cell metal, water, bricks;
    };
    std::vector<LayerCells> _layerCells;
    std::vector<GridPoint> _path;
    std::vector<engine::GameObject*> _scratch;

    // Stuck detection: where the tank was when it last made headway.
    engine::Vec2 _lastProgressAt;
    int32_t _stuckFrames = 0;
    int32_t _unstickFrames = 0;
    engine::Vec2 _unstickDirection;
    int32_t _unstickTurn = 0;
    int32_t _dodgeFrames = 0;
    engine::Vec2 _dodgeDirection;
    bool _goalIsTarget = false;  // the goal cells are firing cells (aim when reached)
    engine::Vec2 _targetAt;      // what the firing cells aim at
};
