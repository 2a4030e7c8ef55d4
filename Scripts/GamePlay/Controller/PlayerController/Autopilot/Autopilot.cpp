/*
 * Plays the player's tank by itself, standing in for the move and fire controls. Whichever of
 * MovementDirection and Fire is asked first in a frame runs Think, and the other reads the same
 * stored answer. Think rebuilds a grid of the map from the live tilemaps, then lets the most
 * urgent behaviour decide: dodge a bullet, get unstuck, shoot an enemy in line, or choose goals
 * and follow a path to them. The grid methods rely on FindWorld having found both the level and a
 * parsed map. Dodging, detours and the headway count carry state from frame to frame.
 */
#include "GamePlay/Controller/PlayerController/Autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "GamePlay/Elements/Map/MapParse.h"
#include "GamePlay/Elements/Tank/TankController.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {
// Within this of a lane's centre line a tank counts as in that lane.
constexpr float kLaneTolerance = 0.42f;
// Off the centre line by more than this, the tank lines up before it turns.
constexpr float kAlignTolerance = 0.12f;
// Frames without headway before the tank counts as stuck, and frames of a detour.
constexpr int32_t kStuckFrames = 40;
constexpr int32_t kUnstickFrames = 18;
// The frame that starts a dodge already moves and then sets this count, so a dodge lasts 15 frames
// in all.
constexpr int32_t kDodgeFrames = 14;
// Grid steps of a firing cell from its target, at most.
constexpr int32_t kFiringReach = 7;

// Decides by number range alone: 199 and 400 are hostile, 200 is not. A new hostile id outside
// both ranges would have its bullets ignored by Dodge.
bool IsHostileTank(const TankController* t) {
    if (!t) return true;  // its tank is gone: the bullet flies on all the same
    const int32_t id = ToInt(t->tankId);
    return (id >= 100 && id < 200) || (id >= 400 && id < 500);
}

engine::Vec2 Unit(GridPoint d) { return {static_cast<float>(d.x), static_cast<float>(d.y)}; }
}  // namespace

// With registerSelf off nothing is registered or listened to, yet the object still answers whoever
// calls it directly.
void Autopilot::OnEnable() {
    if (!registerSelf) return;
    ServiceLocator::AddService<IMoveController>(this);
    ServiceLocator::AddService<IFireController>(this);
    if (auto* service = ServiceLocator::TryGetService<ManagerEvents>())
        service->AddListener(gameObject(), EventId::ChangeController, EventAction::Bind(this, &Autopilot::TakeControl));
}

// Undoes OnEnable under the same flag, so registerSelf has to keep its value while the component
// is enabled; otherwise the services and the listener stay behind.
void Autopilot::OnDisable() {
    if (!registerSelf) return;
    ServiceLocator::RemoveService<IMoveController>(this);
    ServiceLocator::RemoveService<IFireController>(this);
    if (auto* service = ServiceLocator::TryGetService<ManagerEvents>()) service->RemoveListener(gameObject());
}

void Autopilot::TakeControl() {
    if (!registerSelf) return;
    ServiceLocator::AddService<IMoveController>(this);
    ServiceLocator::AddService<IFireController>(this);
    // A level found earlier is enough here, since TankAlly does not need the grid; before that,
    // FindWorld has to succeed first. A level without a player tank yet is simply passed over.
    if (_level || FindWorld())
        if (TankController* me = _level->TankAlly()) me->InitControl();
}

engine::Vec2 Autopilot::MovementDirection() {
    Think();
    return _direction;
}

bool Autopilot::Fire() {
    Think();
    return _fire;
}

// Looks the world up lazily and can be called every frame: the level is kept once found, and the
// map part runs again only when a different, fully parsed map is registered. Until both are there
// it returns false and Think leaves the tank idle.
bool Autopilot::FindWorld() {
    if (!_level && ServiceLocator::ServiceAvailable<LevelViewController>())
        _level = ServiceLocator::GetService<LevelViewController>();
    if (ServiceLocator::ServiceAvailable<MapParse>()) {
        MapParse* map = ServiceLocator::GetService<MapParse>();
        if (map != _map && map && map->done) {
            _map = map;
            _bricks = map->HasContainer(GameEntityId::SoftBlocks) ? map->GetTilemap(GameEntityId::SoftBlocks) : nullptr;
            _metal = map->HasContainer(GameEntityId::HardBlocks) ? map->GetTilemap(GameEntityId::HardBlocks) : nullptr;
            _water = map->HasContainer(GameEntityId::Water) ? map->GetTilemap(GameEntityId::Water) : nullptr;
            const engine::Cell lo = map->GetAnchorPoint(EAnchorPoint::BottomLeft);
            const engine::Cell hi = map->GetAnchorPoint(EAnchorPoint::TopRight);
            _origin = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), 0};
            // Both corner cells belong to the grid, hence the + 1: corners (-6, -5) and (6, 5)
            // give the origin (-6, -5) and a grid of 13 by 11.
            _grid.Reset(std::abs(hi.x - lo.x) + 1, std::abs(hi.y - lo.y) + 1);
            _layerCells.clear();
            for (int32_t y = 0; y < _grid.height(); ++y)
                for (int32_t x = 0; x < _grid.width(); ++x) {
                    const engine::Vec2 centre = ToWorld({x, y});
                    // Each layer is asked for its own cell under the same world point, so the
                    // tilemaps need not share one cell numbering. Doing it once per map leaves
                    // RebuildGrid with plain tile lookups. The list is filled row by row, and
                    // RebuildGrid walks it in that same order.
                    LayerCells cells;
                    if (_metal) cells.metal = _metal->WorldToCell(centre);
                    if (_water) cells.water = _water->WorldToCell(centre);
                    if (_bricks) cells.bricks = _bricks->WorldToCell(centre);
                    _layerCells.push_back(cells);
                }
        }
    }
    return _level && _map;
}

// Grid points count from the map's lower corner: with the origin (-6, -5), map cell (-4, 0)
// becomes (2, 5). Nothing is clamped, so a position off the map gives a point outside the grid.
GridPoint Autopilot::ToGrid(engine::Vec2 world) const {
    const engine::Cell c = _map->WorldPointToCell(world);
    return {c.x - _origin.x, c.y - _origin.y};
}

engine::Vec2 Autopilot::ToWorld(GridPoint p) const {
    return _map->CellToWorldPoint(engine::Cell{p.x + _origin.x, p.y + _origin.y, 0});
}

// Runs on every frame that thinks, because bricks disappear during play. Where layers overlap,
// metal wins over water and water over brick, so the strongest obstacle decides.
void Autopilot::RebuildGrid() {
    size_t i = 0;
    for (int32_t y = 0; y < _grid.height(); ++y)
        for (int32_t x = 0; x < _grid.width(); ++x, ++i) {
            const LayerCells& cells = _layerCells[i];
            GridCellKind kind = GridCellKind::Empty;
            if (_metal && _metal->HasTile(cells.metal))
                kind = GridCellKind::Metal;
            else if (_water && _water->HasTile(cells.water))
                kind = GridCellKind::Water;
            else if (_bricks && _bricks->HasTile(cells.bricks))
                kind = GridCellKind::Brick;
            _grid.Set({x, y}, kind);
        }
    // The mission's special units stand in the way like metal.
    _grid.ClearPenalties();
    if (engine::GameObject* others = _level->TankContainer())
        for (engine::GameObject* child : others->children()) {
            if (!child->activeSelf()) continue;
            TankController* t = child->GetComponent<TankController>();
            // Written after the tiles, so the unit overrides what lies under it. The next rebuild
            // restores the cell, which lets a moving unit take its block along.
            if (t && (t->tankId == GameEntityId::Headquarters || t->tankId == GameEntityId::Ambulance))
                _grid.Set(ToGrid(child->position()), GridCellKind::Metal);
        }
}

// Counts the bricks strictly between two cells of one row or column, or gives -1 when they are not
// in line or when metal or the grid's edge cuts the line. From (2, 3) to (6, 3) it looks at x = 3,
// 4 and 5; a single brick among them gives 1. Water costs nothing, and equal cells give 0.
int32_t Autopilot::BricksBetween(GridPoint from, GridPoint to) const {
    if (from.x != to.x && from.y != to.y) return -1;
    const GridPoint step{(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
    int32_t bricks = 0;
    for (GridPoint p{from.x + step.x, from.y + step.y}; !(p == to); p = {p.x + step.x, p.y + step.y}) {
        const GridCellKind k = _grid.At(p);
        if (k == GridCellKind::Metal || !_grid.Inside(p)) return -1;
        if (k == GridCellKind::Brick) ++bricks;
    }
    return bricks;
}

// The range check keeps views other than the four directions out of the conversion. The exact
// float comparison works for directions made of 0, 1 and -1, so callers have to pass unit axis
// vectors.
bool Autopilot::Facing(const TankController& me, engine::Vec2 d) {
    const int32_t v = ToInt(me.data.viewDirection);
    if (v < ToInt(ObjectDirection::Up) || v > ToInt(ObjectDirection::Right)) return false;
    const engine::Vec2 f = TankController::ConvertViewToMoveDirection(me.data.viewDirection);
    return f.x == d.x && f.y == d.y;
}

void Autopilot::Think() {
    const int64_t frame = engine::Engine::Get().time().frameCount;
    if (frame == _thoughtFrame) return;
    // Stamped before the work starts, so a call that comes back in during the same frame returns
    // at once. The answers are cleared next, which makes each early return below mean stand still
    // and hold fire.
    _thoughtFrame = frame;
    _direction = {};
    _fire = false;
    _intent = Intent::Idle;
    if (!FindWorld()) return;
    TankController* me = _level->TankAlly();
    if (!me || !me->gameObject()->activeInHierarchy() || !_level->IsPlaying()) return;
    if (registerSelf && me->moveController() != this) {
        // Something took the controls over without telling us (a pad enabled late): take them back.
        TakeControl();
    }
    RebuildGrid();
    const engine::Vec2 at = me->gameObject()->position();

    // Dodging comes first and skips the rest, so a detour's frames and the headway count stand
    // still while it lasts.
    if (Dodge(*me, at)) return;
    const bool shooting = ShootInLine(*me, at);

    // A running detour overrides the aim that ShootInLine has just set: the tank keeps moving and
    // fires on the way. Letting the aim win would stop the tank again before it got clear.
    if (_unstickFrames > 0) {
        --_unstickFrames;
        _direction = _unstickDirection;
        _fire = true;
        _intent = Intent::Unstick;
        return;
    }
    // Standing still to shoot is not being stuck, so the headway count starts afresh from here.
    if (shooting) {
        _stuckFrames = 0;
        _lastProgressAt = at;
        return;
    }

    ChooseGoals(*me, at);
    FollowPath(*me, at);

    // Headway check: a tank pushing against something it cannot see (another tank, a corner)
    // turns the next free way round for a moment.
    if (_direction.x != 0.f || _direction.y != 0.f) {
        // The reference point moves on only after more than 0.3 units, so trembling on the spot
        // does not count as headway. The 41st frame in a row without it starts a detour, which
        // takes effect from the next frame.
        if (engine::Vec2::Distance(at, _lastProgressAt) > 0.3f) {
            _lastProgressAt = at;
            _stuckFrames = 0;
        } else if (++_stuckFrames > kStuckFrames) {
            _stuckFrames = 0;
            const GridPoint here = ToGrid(at);
            constexpr GridPoint kTurns[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
            for (int32_t i = 0; i < 4; ++i) {
                // The start of the search moves on by one with every detour, so repeated jams try
                // different ways. With _unstickTurn at 1 the order is down, left, up, right.
                const GridPoint d = kTurns[(_unstickTurn + i) % 4];
                if (_grid.At({here.x + d.x, here.y + d.y}) == GridCellKind::Empty) {
                    _unstickDirection = Unit(d);
                    break;
                }
            }
            _unstickTurn = (_unstickTurn + 1) % 4;
            _unstickFrames = kUnstickFrames;
        }
    } else {
        // No movement was asked for, as when FollowPath stops to shoot a brick, so waiting does
        // not add up to being stuck.
        _lastProgressAt = at;
        _stuckFrames = 0;
    }
}

bool Autopilot::Dodge(TankController& me, engine::Vec2 at) {
    // A dodge once begun is finished without looking at the bullets again; otherwise the tank
    // could change its mind halfway and stay in the lane.
    if (_dodgeFrames > 0) {
        --_dodgeFrames;
        _direction = _dodgeDirection;
        _intent = Intent::Dodge;
        return true;
    }
    engine::GameObject* bullets = _level->BulletContainer();
    if (!bullets) return false;
    const BulletBase* threat = nullptr;
    float nearest = kDodgeRange;
    for (engine::GameObject* child : bullets->children()) {
        if (!child->activeSelf()) continue;
        const BulletBase* b = child->GetComponent<BulletBase>();
        if (!b || !b->InFlight() || !IsHostileTank(b->tankController())) continue;
        const engine::Vec2 v = b->GetVelocity();
        const engine::Vec2 rel = at - child->position();
        // For a unit velocity, along is how far the bullet still has to fly to draw level with the
        // tank, and across is how far it will pass to the side. A bullet at (0, 5) flying (0, -1)
        // at a tank at (0.5, 2) gives 3 and 0.5, a threat if 3 is within the range. Zero or less
        // along means it has already passed.
        const float along = rel.x * v.x + rel.y * v.y;
        const float across = std::fabs(rel.x * v.y - rel.y * v.x);
        if (along <= 0.f || across > 0.75f || along >= nearest) continue;
        nearest = along;
        threat = b;
    }
    if (!threat) return false;
    const engine::Vec2 v = threat->GetVelocity();
    const engine::Vec2 back{-v.x, -v.y};
    // Facing it: our shot meets it first.
    if (Facing(me, back) && me.data.bulletCount < me.data.bulletMaxCount) {
        _fire = true;
        _intent = Intent::Dodge;
        return true;
    }
    // Otherwise step out of its lane, to the side with room (the nearer lane first).
    const GridPoint here = ToGrid(at);
    const engine::Vec2 side{v.y, v.x};  // perpendicular to the flight
    // The offset is taken across the flight. For a bullet flying down at a tank 0.2 right of its
    // column's centre, the first try is one cell to the right, then one to the left. Only an empty
    // neighbour cell is accepted.
    const float offset = v.x != 0.f ? at.y - ToWorld(here).y : at.x - ToWorld(here).x;
    const float first = offset >= 0.f ? 1.f : -1.f;
    for (float sign : {first, -first}) {
        const engine::Vec2 d{std::fabs(side.x) * sign, std::fabs(side.y) * sign};
        const GridPoint n{here.x + static_cast<int32_t>(d.x), here.y + static_cast<int32_t>(d.y)};
        if (_grid.At(n) != GridCellKind::Empty) continue;
        _dodgeDirection = d;
        _dodgeFrames = kDodgeFrames;
        _direction = d;
        _intent = Intent::Dodge;
        return true;
    }
    // Nowhere to go: turn to it and shoot it down.
    _direction = back;
    _fire = true;
    _intent = Intent::Dodge;
    return true;
}

// Picks the cheapest enemy that shares our row or column and can be reached by a shot, then turns
// to it or, when already facing it, fires. It returns false when there is none, which lets Think
// go on to path finding.
bool Autopilot::ShootInLine(TankController& me, engine::Vec2 at) {
    const GridPoint here = ToGrid(at);
    const TankController* best = nullptr;
    engine::Vec2 bestDir;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& ref : _level->TankEnemy()) {
        const TankController* t = ref.Get();
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        const engine::Vec2 rel = t->gameObject()->position() - at;
        engine::Vec2 d;
        float dist = 0.f;
        if (std::fabs(rel.x) < kLaneTolerance) {
            d = {0.f, rel.y > 0.f ? 1.f : -1.f};
            dist = std::fabs(rel.y);
        } else if (std::fabs(rel.y) < kLaneTolerance) {
            d = {rel.x > 0.f ? 1.f : -1.f, 0.f};
            dist = std::fabs(rel.x);
        } else {
            continue;
        }
        if (dist > kShotRange) continue;
        const GridPoint there = ToGrid(t->gameObject()->position());
        // The enemy may be slightly off our line and so lie in the neighbouring cell, which
        // BricksBetween would reject. The end point is therefore moved onto our own line: from (4,
        // 2) to an enemy in (5, 7) above, the line is checked up to (4, 7).
        const GridPoint lane = d.x != 0.f ? GridPoint{there.x, here.y} : GridPoint{here.x, there.y};
        const int32_t bricks = BricksBetween(here, lane);
        if (bricks < 0 || bricks > kMaxBricksInLine) continue;
        // A brick weighs as much as 3 units of distance and a turn as much as 1.5. An enemy 4 away
        // behind one brick, straight ahead, scores 7 and loses to a clear one 5 away that needs a
        // turn, at 6.5.
        const float score = dist + 3.f * static_cast<float>(bricks) + (Facing(me, d) ? 0.f : 1.5f);
        if (score < bestScore) bestScore = score, best = t, bestDir = d;
    }
    if (!best) return false;
    _intent = Intent::ShootInLine;
    _fire = Facing(me, bestDir);
    // Turning needs a nudge that way; once facing, hold still and keep firing.
    _direction = _fire ? engine::Vec2{} : bestDir;
    return true;
}

// Adds the target's cell and the empty cells in its four straight lanes from which a shot can get
// through. Metal or one brick too many ends a lane; water does not, but is no goal itself. The
// cell right beside the target is left out, so the tank keeps some distance.
void Autopilot::AddFiringCells(GridPoint target) {
    constexpr GridPoint kSteps[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    _grid.AddGoal(target);
    for (const GridPoint& s : kSteps) {
        int32_t bricks = 0;
        for (int32_t i = 1; i <= kFiringReach; ++i) {
            const GridPoint p{target.x + s.x * i, target.y + s.y * i};
            const GridCellKind k = _grid.At(p);
            if (k == GridCellKind::Metal) break;
            if (k == GridCellKind::Brick && ++bricks > kMaxBricksInLine) break;
            if (k == GridCellKind::Empty && i >= 2) _grid.AddGoal(p);
        }
    }
}

// Tries the purposes in order of priority and returns at the first that applies: pickups, a brick
// in the ambulance's way, an enemy, then guarding. The outcome is _path plus _goalIsTarget, which
// tells FollowPath whether to aim at _targetAt once the path is used up.
void Autopilot::ChooseGoals(TankController& me, engine::Vec2 at) {
    (void)me;
    _grid.ClearGoals();
    _goalIsTarget = false;
    const GridPoint here = ToGrid(at);
    const EGameMode mode = _level->Data().GameMode;

    // Special units of the mission.
    const engine::GameObject* headquarters = nullptr;
    const engine::GameObject* ambulance = nullptr;
    if (engine::GameObject* tanks = _level->TankContainer())
        for (engine::GameObject* child : tanks->children()) {
            if (!child->activeSelf()) continue;
            const TankController* t = child->GetComponent<TankController>();
            if (!t) continue;
            if (t->tankId == GameEntityId::Headquarters) headquarters = child;
            if (t->tankId == GameEntityId::Ambulance) ambulance = child;
        }

    // Pickups: any in the collect mission, otherwise those close by.
    if (engine::GameObject* rewards = _level->RewardContainer()) {
        for (engine::GameObject* item : rewards->children())
            if (item->activeSelf()) _grid.AddGoal(ToGrid(item->position()));
        if (_grid.GoalCount() > 0) {
            // FindPath has to run first, since lastCost speaks of the latest search. If the detour
            // is too long, the pickup goals are cleared so that they do not mix with the firing
            // cells added later.
            if (_grid.FindPath(here, _path) && (mode == EGameMode::CollectItems || _grid.lastCost() <= kPickupDetour))
                return;
            _grid.ClearGoals();
        }
    }

    // The ambulance's road: the first brick straight ahead of it.
    if (ambulance) {
        const GridPoint a = ToGrid(ambulance->position());
        // Looks at most seven cells up the column: from row 3 of a tall grid, rows 4 to 10. Metal
        // ends the search, and the enemies are considered instead.
        for (int32_t y = a.y + 1; y < std::min(_grid.height(), a.y + 8); ++y) {
            const GridPoint p{a.x, y};
            if (_grid.At(p) == GridCellKind::Brick) {
                AddFiringCells(p);
                _targetAt = ToWorld(p);
                _goalIsTarget = true;
                _grid.FindPath(here, _path);
                return;
            }
            if (_grid.At(p) == GridCellKind::Metal) break;
        }
    }

    // The enemy to go for: the nearest to the headquarters when they are to be protected, the
    // nearest to the ambulance when it is escorted, else the nearest to us.
    engine::Vec2 from = at;
    if (headquarters) from = headquarters->position();
    // Set last, so the ambulance takes precedence if both units are present.
    if (ambulance) from = ambulance->position();
    const TankController* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : _level->TankEnemy()) {
        const TankController* t = ref.Get();
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        const float d = engine::Vec2::Distance(from, t->gameObject()->position());
        if (d < best) best = d, target = t;
    }
    if (target) {
        const GridPoint t = ToGrid(target->gameObject()->position());
        if (headquarters) {
            // Meet it between it and the headquarters: firing cells on the side facing home.
            AddFiringCells(t);
        } else {
            AddFiringCells(t);
        }
        _targetAt = target->gameObject()->position();
        _goalIsTarget = true;
        if (!_grid.FindPath(here, _path)) {
            // Walled off: drive as close as the map lets us.
            _grid.ClearGoals();
            _grid.AddGoal(t);
            _grid.FindPath(here, _path);
        }
        return;
    }
    // Nothing to fight: wait in front of the headquarters (or beside the ambulance).
    const engine::GameObject* guard = ambulance ? ambulance : headquarters;
    if (guard) {
        const GridPoint g = ToGrid(guard->position());
        // The waiting cells are two and three rows above the unit, as (6, 2) and (6, 3) for one at
        // (6, 0). _goalIsTarget stays false, so on arrival the tank stands without firing.
        for (int32_t dy = 2; dy <= 3; ++dy) _grid.AddGoal({g.x, g.y + dy});
        _grid.FindPath(here, _path);
        return;
    }
    // Drops a path left from the pickup search or an earlier frame, which FollowPath would
    // otherwise drive.
    _path.clear();
}

// Returns the wanted direction, or a sideways correction first when the tank is too far off the
// middle of its lane. Heading right from 0.2 below the centre line gives up; at 0.1 below it gives
// right.
engine::Vec2 Autopilot::Steer(engine::Vec2 d, engine::Vec2 at) const {
    const engine::Vec2 centre = ToWorld(ToGrid(at));
    if (d.x != 0.f) {
        const float dy = centre.y - at.y;
        if (std::fabs(dy) > kAlignTolerance) return {0.f, dy > 0.f ? 1.f : -1.f};
    } else if (d.y != 0.f) {
        const float dx = centre.x - at.x;
        if (std::fabs(dx) > kAlignTolerance) return {dx > 0.f ? 1.f : -1.f, 0.f};
    }
    return d;
}

// Turns the path's first cell into this frame's direction and fire. An empty path means there is
// nothing left to drive, so the tank either aims at _targetAt or stays idle.
void Autopilot::FollowPath(TankController& me, engine::Vec2 at) {
    const GridPoint here = ToGrid(at);
    if (_path.empty()) {
        if (!_goalIsTarget) return;
        // At a firing cell: line up, face the target and fire.
        const engine::Vec2 rel = _targetAt - at;
        // The longer axis decides which way to face; equal distances go to the vertical.
        const engine::Vec2 d = std::fabs(rel.x) > std::fabs(rel.y) ? engine::Vec2{rel.x > 0.f ? 1.f : -1.f, 0.f}
                                                                   : engine::Vec2{0.f, rel.y > 0.f ? 1.f : -1.f};
        const engine::Vec2 steer = Steer(d, at);
        _intent = Intent::Aim;
        if (steer.x != d.x || steer.y != d.y) {
            _direction = steer;
            return;
        }
        _fire = Facing(me, d);
        _direction = _fire ? engine::Vec2{} : d;
        return;
    }
    const GridPoint next = _path.front();
    const engine::Vec2 d{static_cast<float>(next.x - here.x), static_cast<float>(next.y - here.y)};
    // The next cell has to touch ours along one axis: a sum of 0 is our own cell and 2 can be a
    // diagonal. The values are whole numbers, so the exact comparison holds.
    if (std::fabs(d.x) + std::fabs(d.y) != 1.f) {
        // The path no longer starts beside us (we were pushed): it is found again next frame.
        _direction = {};
        return;
    }
    _intent = Intent::FollowPath;
    _direction = Steer(d, at);
    // A brick in the way is shot, not pushed.
    if (_grid.At(next) == GridCellKind::Brick) {
        // Fires only when the tank faces the brick and Steer had nothing to correct. Until then
        // the direction stays set, which lines the tank up and turns it.
        _fire = Facing(me, d) && _direction.x == d.x && _direction.y == d.y;
        if (_fire) _direction = {};
    }
}
