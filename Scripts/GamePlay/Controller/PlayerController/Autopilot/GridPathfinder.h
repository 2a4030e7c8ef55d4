#pragma once
// The autopilot's view of the battlefield: one byte per map cell (empty, brick, metal, water)
// and an A* search from the tank's cell to the cheapest of a set of goal cells. Metal and
// water never let a tank through; a brick does once it has been shot away, so it costs extra
// steps instead of blocking. Every buffer is kept between searches: after the first few
// frames a search allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

enum class GridCellKind : uint8_t { Empty = 0, Brick = 1, Metal = 2, Water = 3 };

struct GridPoint {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const GridPoint&) const = default;
};

class GridPathfinder {
public:
    // Extra cost of entering a brick cell, on top of the step itself: about what shooting it
    // away takes compared with driving one cell.
    int32_t brickCost = 3;

    // Empties the grid and gives it a new size (cells outside are metal).
    void Reset(int32_t width, int32_t height);
    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    bool Inside(GridPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height; }
    void Set(GridPoint p, GridCellKind kind);
    GridCellKind At(GridPoint p) const;
    // A tank may enter it at some cost (empty or brick).
    bool Passable(GridPoint p) const;
    // Extra per-cell cost (danger, crowding); cleared by Reset and ClearPenalties.
    void AddPenalty(GridPoint p, int32_t cost);
    void ClearPenalties();

    void ClearGoals();
    void AddGoal(GridPoint p);
    size_t GoalCount() const { return _goals.size(); }

    // The cheapest way from `start` to any goal: the cells after `start`, the goal last (empty
    // when start is a goal). False when no goal can be reached; `path` is then empty.
    bool FindPath(GridPoint start, std::vector<GridPoint>& path);
    // The cost of the last path found.
    int32_t lastCost() const { return _lastCost; }

private:
    int32_t Index(GridPoint p) const { return p.y * _width + p.x; }
    int32_t Heuristic(GridPoint p) const;
    int32_t StepCost(int32_t index) const;

    struct OpenEntry {
        int32_t f;
        int32_t g;
        int32_t index;
    };

    int32_t _width = 0;
    int32_t _height = 0;
    int32_t _lastCost = 0;
    std::vector<GridCellKind> _cells;
    std::vector<int32_t> _penalty;
    std::vector<GridPoint> _goals;
    std::vector<uint8_t> _isGoal;
    std::vector<int32_t> _cost;
    std::vector<int32_t> _from;
    std::vector<uint32_t> _visit;  // search stamp per cell: avoids clearing _cost each search
    uint32_t _stamp = 0;
    std::vector<OpenEntry> _open;
};
