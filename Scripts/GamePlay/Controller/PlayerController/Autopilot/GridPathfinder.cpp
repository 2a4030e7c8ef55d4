/*
 * Finds the cheapest way over a grid to any one of several goal cells. Reset sizes every per-cell
 * buffer, so it comes before Set, AddPenalty and AddGoal, which address cells by the row-major
 * index y * width + x. FindPath expands cells from a heap ordered by cost so far plus Heuristic,
 * then reads the way back through `_from`. Costs and parents count only where `_visit` holds the
 * current `_stamp`.
 */
#include "GamePlay/Controller/PlayerController/Autopilot/GridPathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
bool OpenLess(const auto& a, const auto& b) {
    // A min-heap on f; among equal f the deeper node first, which keeps paths straight.
    return a.f != b.f ? a.f > b.f : a.g < b.g;
}
constexpr GridPoint kSteps[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
}  // namespace

void GridPathfinder::Reset(int32_t width, int32_t height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    const size_t n = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    _cells.assign(n, GridCellKind::Empty);
    _penalty.assign(n, 0);
    _isGoal.assign(n, 0);
    _cost.assign(n, 0);
    _from.assign(n, -1);
    _visit.assign(n, 0);
    _stamp = 0;
    _goals.clear();
}

void GridPathfinder::Set(GridPoint p, GridCellKind kind) {
    if (Inside(p)) _cells[static_cast<size_t>(Index(p))] = kind;
}

GridCellKind GridPathfinder::At(GridPoint p) const {
    return Inside(p) ? _cells[static_cast<size_t>(Index(p))] : GridCellKind::Metal;
}

bool GridPathfinder::Passable(GridPoint p) const {
    const GridCellKind k = At(p);
    return k == GridCellKind::Empty || k == GridCellKind::Brick;
}

void GridPathfinder::AddPenalty(GridPoint p, int32_t cost) {
    if (Inside(p)) _penalty[static_cast<size_t>(Index(p))] += cost;
}

void GridPathfinder::ClearPenalties() { std::fill(_penalty.begin(), _penalty.end(), 0); }

void GridPathfinder::ClearGoals() {
    for (const GridPoint& g : _goals) _isGoal[static_cast<size_t>(Index(g))] = 0;
    _goals.clear();
}

void GridPathfinder::AddGoal(GridPoint p) {
    // Blocked and outside cells are dropped silently, so the goal list can stay empty; the flag
    // below keeps a repeated cell from being listed twice.
    if (!Passable(p)) return;
    uint8_t& flag = _isGoal[static_cast<size_t>(Index(p))];
    if (flag) return;
    flag = 1;
    _goals.push_back(p);
}

int32_t GridPathfinder::Heuristic(GridPoint p) const {
    int32_t best = std::numeric_limits<int32_t>::max();
    // Manhattan distance to the closest goal. While no penalty is negative a step costs at least
    // 1, so this never overestimates and the first goal popped is the cheapest.
    for (const GridPoint& g : _goals) best = std::min(best, std::abs(g.x - p.x) + std::abs(g.y - p.y));
    return best;
}

int32_t GridPathfinder::StepCost(int32_t index) const {
    const size_t i = static_cast<size_t>(index);
    return 1 + (_cells[i] == GridCellKind::Brick ? brickCost : 0) + _penalty[i];
}

bool GridPathfinder::FindPath(GridPoint start, std::vector<GridPoint>& path) {
    path.clear();
    _lastCost = 0;
    if (!Inside(start) || _goals.empty()) return false;
    // A new stamp voids all old costs at once. When the counter wraps to 0 the marks are wiped, or
    // old ones could pass for current.
    if (++_stamp == 0) {
        std::fill(_visit.begin(), _visit.end(), 0u);
        _stamp = 1;
    }
    _open.clear();
    const int32_t s = Index(start);
    _visit[static_cast<size_t>(s)] = _stamp;
    _cost[static_cast<size_t>(s)] = 0;
    _from[static_cast<size_t>(s)] = -1;
    _open.push_back({Heuristic(start), 0, s});
    int32_t reached = -1;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), OpenLess<OpenEntry, OpenEntry>);
        const OpenEntry e = _open.back();
        _open.pop_back();
        // A cell reached more cheaply is pushed again while its older entry stays in the heap; the
        // older, higher g no longer matches `_cost`.
        if (e.g != _cost[static_cast<size_t>(e.index)]) continue;  // a stale entry
        if (_isGoal[static_cast<size_t>(e.index)]) {
            reached = e.index;
            break;
        }
        const GridPoint p{e.index % _width, e.index / _width};
        for (const GridPoint& step : kSteps) {
            const GridPoint n{p.x + step.x, p.y + step.y};
            if (!Passable(n)) continue;
            const int32_t ni = Index(n);
            // With brickCost 3, entering a brick with penalty 2 costs 1 + 3 + 2 = 6, against 1 for
            // a plain empty cell.
            const int32_t g = e.g + StepCost(ni);
            const size_t nu = static_cast<size_t>(ni);
            if (_visit[nu] == _stamp && _cost[nu] <= g) continue;
            _visit[nu] = _stamp;
            _cost[nu] = g;
            _from[nu] = e.index;
            _open.push_back({g + Heuristic(n), g, ni});
            std::push_heap(_open.begin(), _open.end(), OpenLess<OpenEntry, OpenEntry>);
        }
    }
    if (reached < 0) return false;
    _lastCost = _cost[static_cast<size_t>(reached)];
    for (int32_t i = reached; i != s; i = _from[static_cast<size_t>(i)]) path.push_back({i % _width, i / _width});
    std::reverse(path.begin(), path.end());
    return true;
}
