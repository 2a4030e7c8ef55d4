#pragma once
// Tile maps: a grid of cells addressed by integer (x, y, z), each holding at most one named
// tile. A map object usually carries several of them, one per painted layer.
//
// Coordinates (the same everywhere in the engine):
//   - The grid lives in the owning object's local space. Cell (x, y) covers the local box
//     [x * cellSize.x, (x + 1) * cellSize.x) x [y * cellSize.y, (y + 1) * cellSize.y):
//     x grows to the right and y grows UP, like the world. Cell (0, 0)'s lower-left corner
//     is the object's origin.
//   - World points go through the object's transform (position, rotation, scale of it and
//     its parents); a tile map without an object uses its local space as the world.
//   - z is a layer index inside the grid, not a distance: it never moves a cell in the 2D
//     world. Conversions from points take the z to give the resulting cell.
//   - CellToWorld gives a cell's lower-left corner, GetCellCenterWorld its centre.
//     WorldToCell floors; a point on a shared edge belongs to the cell above / to the right.
//     Points within 1/10000 of a cell of an edge count as on the edge, so that sums such as
//     0.1 + 0.2 land where a person would expect.
//   - The Tiled loader maps Tiled's rows (row 0 at the top, y going down) onto this grid by
//     flipping y; see TiledLoader.h.
//
// Tile names are interned once per process into TileId handles: comparing or copying a tile
// between maps is an integer operation, and the same name is the same id in every map.
// Everything here runs on the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Scene/GameObject.h"

namespace engine {

template <typename C>
class TypeBuilder;

// ---------------------------------------------------------------- cells and regions

struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Cell() = default;
    constexpr Cell(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Cell&) const = default;
    // Iteration order: z, then y, then x (x varies fastest).
    constexpr bool operator<(const Cell& o) const {
        if (z != o.z) return z < o.z;
        if (y != o.y) return y < o.y;
        return x < o.x;
    }
};

// A box of cells: `origin` is the lowest cell, `size` the extent along each axis. A size of 0
// along any axis makes the region empty.
struct CellBounds {
    Cell origin;
    Cell size;

    constexpr bool IsEmpty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
    // One past the highest cell on every axis.
    constexpr Cell End() const { return origin + size; }
    // The highest cell (inclusive); meaningless for an empty region.
    constexpr Cell Max() const { return {origin.x + size.x - 1, origin.y + size.y - 1, origin.z + size.z - 1}; }
    constexpr bool Contains(Cell c) const {
        return !IsEmpty() && c.x >= origin.x && c.y >= origin.y && c.z >= origin.z && c.x < origin.x + size.x &&
               c.y < origin.y + size.y && c.z < origin.z + size.z;
    }
    constexpr bool Contains(const CellBounds& b) const {
        return b.IsEmpty() || (Contains(b.origin) && Contains(b.Max()));
    }
    constexpr int64_t Volume() const { return IsEmpty() ? 0 : int64_t(size.x) * size.y * size.z; }
    // The smallest region holding both (an empty side is ignored).
    static CellBounds Union(const CellBounds& a, const CellBounds& b);
    static CellBounds Union(const CellBounds& a, Cell c) { return Union(a, CellBounds{c, {1, 1, 1}}); }
    // From lowest to highest cell, both inclusive.
    static CellBounds FromMinMax(Cell min, Cell max) {
        return {min, {max.x - min.x + 1, max.y - min.y + 1, max.z - min.z + 1}};
    }
    constexpr bool operator==(const CellBounds&) const = default;

    // Every cell, x fastest, then y, then z.
    template <typename F>
    void ForEach(F&& f) const {
        if (IsEmpty()) return;
        for (int32_t z = origin.z; z < origin.z + size.z; ++z)
            for (int32_t y = origin.y; y < origin.y + size.y; ++y)
                for (int32_t x = origin.x; x < origin.x + size.x; ++x) f(Cell{x, y, z});
    }
};

// ---------------------------------------------------------------- tile names

// A tile, known by its name. The empty id is "no tile".
class TileId {
public:
    constexpr TileId() = default;

    // The id of a name, creating it on first use; the empty name gives the empty id.
    static TileId Intern(std::string_view name);
    // The id of a name if it was ever interned, else the empty id (nothing is created).
    static TileId Find(std::string_view name);

    // The name; empty for the empty id. The reference stays valid for the whole run.
    const std::string& name() const;
    constexpr uint32_t value() const { return value_; }
    constexpr bool empty() const { return value_ == 0; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr bool operator==(const TileId&) const = default;

    // For tables indexed by id; a value not from Intern gives an empty name.
    static constexpr TileId FromValue(uint32_t value) { return TileId(value); }

private:
    constexpr explicit TileId(uint32_t v) : value_(v) {}
    uint32_t value_ = 0;
};

// How a cell's tile picture is mirrored, as Tiled stores it. Diagonal swaps the picture's
// x and y before the other two apply (that is how Tiled expresses quarter turns).
enum TileFlip : uint8_t {
    TileFlipNone = 0,
    TileFlipHorizontal = 1,
    TileFlipVertical = 2,
    TileFlipDiagonal = 4,
};

// What one cell change was; listeners get one per changed cell.
struct TileChange {
    Cell cell;
    TileId before;
    TileId after;
    uint8_t flipBefore = 0;
    uint8_t flipAfter = 0;
};

// ---------------------------------------------------------------- the tile map

class Tilemap : public Component {
public:
    using ChangeListener = std::function<void(const Tilemap&, const TileChange&)>;
    using ListenerId = uint32_t;

    Tilemap() = default;
    ~Tilemap() override = default;

    // Authored settings (templates bind them by these names).
    // World units per cell along x and y; both must be positive.
    Vec2 cellSize = Vec2::One();
    // Where inside its cell a tile's picture is pinned, as a fraction of the cell
    // (0.5, 0.5 = centre). Only renderers read it.
    Vec2 tileAnchor = {0.5f, 0.5f};
    // Hidden maps keep their tiles and answer every query; renderers skip them.
    bool visible = true;
    // Multiplies the alpha of every tile picture (Tiled's layer opacity). Renderers only.
    float opacity = 1.f;
    // Draw order among tile maps: higher is drawn later (on top). Renderers only.
    int32_t sortingOrder = 0;

    static void Describe(TypeBuilder<Tilemap>& t);

    // True when a renderer should draw it: visible, enabled and its object active.
    bool IsShown() const { return visible && isActiveAndEnabled(); }
    void SetVisible(bool v) { visible = v; }

    // ---- tiles
    // Puts a tile in a cell (the empty id clears it). The allocated region grows to hold the
    // cell. Setting the tile and flip a cell already has is no change and tells nobody.
    void SetTile(Cell cell, TileId tile, uint8_t flip = TileFlipNone);
    void SetTile(Cell cell, std::string_view tileName, uint8_t flip = TileFlipNone) {
        SetTile(cell, TileId::Intern(tileName), flip);
    }
    // Empties a cell; the allocated region stays as it is (see CompressBounds).
    void ClearTile(Cell cell) { SetTile(cell, TileId{}); }
    // The tile's name, empty when the cell holds none (or lies outside the region).
    const std::string& GetTile(Cell cell) const { return GetTileId(cell).name(); }
    TileId GetTileId(Cell cell) const;
    uint8_t GetFlip(Cell cell) const;
    bool HasTile(Cell cell) const { return !GetTileId(cell).empty(); }
    // Number of cells holding a tile.
    size_t TileCount() const { return count_; }
    // Counts the changed cells since the map was made: what was drawn of it still holds
    // while this stays the same.
    uint64_t Revision() const { return revision_; }
    // Empties every cell (one change per painted cell) and resets the region to empty.
    void Clear();

    // ---- the allocated region
    // Grows as tiles are set; never shrinks by itself, so a map whose cells were cleared
    // still spans the area it was painted over.
    const CellBounds& bounds() const { return bounds_; }
    Cell origin() const { return bounds_.origin; }
    Cell size() const { return bounds_.size; }
    // Makes the region exactly `region`: tiles outside it are cleared (one change each).
    // Throws ArgumentOutOfRangeError("region", ...) for a negative size.
    void SetBounds(const CellBounds& region);
    // Shrinks the region to the smallest box holding every painted cell (empty when none).
    void CompressBounds();
    // The smallest box holding every painted cell, without changing anything.
    CellBounds PaintedBounds() const;

    // ---- iteration, x fastest, then y, then z (the region is read once at the start)
    // Every cell of the allocated region: f(Cell, TileId) with the empty id for empty cells.
    template <typename F>
    void ForEachCell(F&& f) const;
    // Only the cells holding a tile: f(Cell, TileId).
    template <typename F>
    void ForEachTile(F&& f) const;

    // ---- space
    // Lower-left corner of a cell, in the object's local space / in the world.
    Vec2 CellToLocal(Cell cell) const { return {cell.x * cellSize.x, cell.y * cellSize.y}; }
    Vec2 CellToWorld(Cell cell) const { return ToWorld(CellToLocal(cell)); }
    Vec2 GetCellCenterLocal(Cell cell) const { return {(cell.x + 0.5f) * cellSize.x, (cell.y + 0.5f) * cellSize.y}; }
    Vec2 GetCellCenterWorld(Cell cell) const { return ToWorld(GetCellCenterLocal(cell)); }
    // Where the tile picture of a cell is pinned (see tileAnchor).
    Vec2 GetTileAnchorWorld(Cell cell) const {
        return ToWorld({(cell.x + tileAnchor.x) * cellSize.x, (cell.y + tileAnchor.y) * cellSize.y});
    }
    // The cell holding a point; `z` is passed through. Throws ArgumentOutOfRangeError
    // ("cellSize") when the cell size is not positive.
    Cell LocalToCell(Vec2 local, int32_t z = 0) const;
    Cell WorldToCell(Vec2 world, int32_t z = 0) const { return LocalToCell(ToLocal(world), z); }
    Vec2 ToWorld(Vec2 local) const;
    Vec2 ToLocal(Vec2 world) const;

    // ---- change listeners: called after each changed cell, in the order added. Adding or
    // removing listeners from inside a call is allowed (takes effect after the current
    // change). Calling them allocates nothing.
    ListenerId AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(ListenerId id);
    size_t ChangeListenerCount() const;

private:
    struct Slot {
        uint32_t tile = 0;
        uint8_t flip = 0;
    };
    struct Listener {
        ListenerId id = 0;
        ChangeListener call;
    };

    const Slot* Find(Cell cell) const;
    size_t IndexOf(Cell cell) const;
    // Makes the storage cover `region` (keeping every tile), with room to grow.
    void Reserve(const CellBounds& region, bool slack);
    void Notify(const TileChange& change);

    CellBounds bounds_{};   // the allocated region callers see
    CellBounds storage_{};  // what `slots_` covers; holds bounds_, empty outside it
    std::vector<Slot> slots_;
    size_t count_ = 0;
    uint64_t revision_ = 0;

    std::vector<Listener> listeners_;
    std::vector<Listener> addedWhileNotifying_;
    ListenerId nextListener_ = 1;
    int notifying_ = 0;
    bool removedWhileNotifying_ = false;
};

// ---------------------------------------------------------------- inline

template <typename F>
void Tilemap::ForEachCell(F&& f) const {
    const CellBounds region = bounds_;
    region.ForEach([&](Cell c) { f(c, GetTileId(c)); });
}

template <typename F>
void Tilemap::ForEachTile(F&& f) const {
    const CellBounds region = bounds_;
    region.ForEach([&](Cell c) {
        TileId t = GetTileId(c);
        if (t) f(c, t);
    });
}

}  // namespace engine

template <>
struct std::hash<engine::Cell> {
    size_t operator()(const engine::Cell& c) const noexcept {
        uint64_t h = uint64_t(uint32_t(c.x)) * 0x9E3779B97F4A7C15ull;
        h ^= uint64_t(uint32_t(c.y)) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= uint64_t(uint32_t(c.z)) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return size_t(h ^ (h >> 31));
    }
};

template <>
struct std::hash<engine::TileId> {
    size_t operator()(const engine::TileId& t) const noexcept { return std::hash<uint32_t>{}(t.value()); }
};
