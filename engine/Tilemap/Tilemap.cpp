/*
 * Stores tiles in one dense array and keeps two boxes over it: bounds_, which callers see, and
 * storage_, which the array really covers and which may be larger. Reads check bounds_ and then
 * index by storage_; writes go through SetTile, which grows both boxes, updates the tile count and
 * revision, and then notifies the listeners. Slots in storage_ but outside bounds_ must be empty,
 * because growing bounds_ over them exposes them without clearing. Tile names are shared by all
 * maps through one table that turns them into integer ids.
 */
#include "engine/Tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Core/Errors.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

// ---------------------------------------------------------------- CellBounds

CellBounds CellBounds::Union(const CellBounds& a, const CellBounds& b) {
    // An empty box must not take part, or its origin would stretch the result. This is how the
    // first tile painted at (50, 50) gives a region of one cell rather than one reaching back to
    // (0, 0).
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    Cell lo{std::min(a.origin.x, b.origin.x), std::min(a.origin.y, b.origin.y), std::min(a.origin.z, b.origin.z)};
    Cell ea = a.End(), eb = b.End();
    Cell hi{std::max(ea.x, eb.x), std::max(ea.y, eb.y), std::max(ea.z, eb.z)};
    return {lo, hi - lo};
}

// ---------------------------------------------------------------- TileId

namespace {

// Names live in a deque so the views used as keys never move.
struct TileNameTable {
    // The empty string occupies index 0, so id 0 means no tile and the first real name gets id 1.
    std::deque<std::string> names{std::string()};
    std::unordered_map<std::string_view, uint32_t> ids;
};

// Built on the first call, so names can be interned even while other statics are being
// initialised.
TileNameTable& Names() {
    static TileNameTable table;
    return table;
}

}  // namespace

TileId TileId::Intern(std::string_view name) {
    if (name.empty()) return {};
    TileNameTable& t = Names();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return TileId(it->second);
    uint32_t id = static_cast<uint32_t>(t.names.size());
    t.names.emplace_back(name);
    // The key must view the stored string, not the argument, whose characters may be gone after
    // the call.
    t.ids.emplace(std::string_view(t.names.back()), id);
    return TileId(id);
}

TileId TileId::Find(std::string_view name) {
    if (name.empty()) return {};
    TileNameTable& t = Names();
    auto it = t.ids.find(name);
    return it == t.ids.end() ? TileId{} : TileId(it->second);
}

const std::string& TileId::name() const {
    TileNameTable& t = Names();
    return value_ < t.names.size() ? t.names[value_] : t.names[0];
}

// ---------------------------------------------------------------- Tilemap

void Tilemap::Describe(TypeBuilder<Tilemap>& t) {
    t.Field("cellSize", &Tilemap::cellSize)
        .Field("tileAnchor", &Tilemap::tileAnchor)
        .Field("visible", &Tilemap::visible)
        .Field("opacity", &Tilemap::opacity)
        .Field("sortingOrder", &Tilemap::sortingOrder);
}

// Row-major index relative to storage_, not bounds_. With origin (-2, 0, 0) and size (4, 3, 1),
// cell (1, 2, 0) gives (0 * 3 + 2) * 4 + 3 = 11, the last slot. The cell must lie inside storage_;
// nothing here checks it.
size_t Tilemap::IndexOf(Cell c) const {
    const Cell o = storage_.origin, s = storage_.size;
    return (size_t(c.z - o.z) * size_t(s.y) + size_t(c.y - o.y)) * size_t(s.x) + size_t(c.x - o.x);
}

// The pointer is good only until slots_ is replaced or cleared, so don't hold it across a change
// to the map.
const Tilemap::Slot* Tilemap::Find(Cell cell) const {
    if (!bounds_.Contains(cell)) return nullptr;
    return &slots_[IndexOf(cell)];
}

TileId Tilemap::GetTileId(Cell cell) const {
    const Slot* s = Find(cell);
    return s ? TileId::FromValue(s->tile) : TileId{};
}

uint8_t Tilemap::GetFlip(Cell cell) const {
    const Slot* s = Find(cell);
    return s && s->tile ? s->flip : uint8_t(0);
}

void Tilemap::Reserve(const CellBounds& region, bool slack) {
    if (storage_.Contains(region) && !storage_.IsEmpty()) return;
    CellBounds next = CellBounds::Union(storage_, region);
    if (slack) {
        // Painting usually walks outwards one cell at a time: leave room on the side that
        // grew so that does not copy the whole map for every cell. z rarely grows: none there.
        auto widen = [](int32_t& lo, int32_t& size, int32_t oldLo, int32_t oldEnd) {
            // Grows by half the new extent, at least 4 cells. With storage over x 0..7, painting x
            // = 8 makes the size 9 and the room 4, so storage then covers 0..12. Painting x = -1
            // instead gives -5..7: the far end has not moved, so it gets no room.
            int32_t room = std::max<int32_t>(4, size / 2);
            if (lo < oldLo) {
                lo -= room;
                size += room;
            }
            if (lo + size > oldEnd) size += room;
        };
        if (!storage_.IsEmpty()) {
            widen(next.origin.x, next.size.x, storage_.origin.x, storage_.End().x);
            widen(next.origin.y, next.size.y, storage_.origin.y, storage_.End().y);
        }
    }
    std::vector<Slot> slots(size_t(next.Volume()));
    CellBounds old = storage_;
    // From here IndexOf answers for the new layout, which is why the source index below is worked
    // out by hand from the old box.
    std::swap(storage_, next);
    // Only the allocated region can hold tiles.
    bounds_.ForEach([&](Cell c) {
        const Cell o = old.origin, s = old.size;
        size_t from = (size_t(c.z - o.z) * size_t(s.y) + size_t(c.y - o.y)) * size_t(s.x) + size_t(c.x - o.x);
        slots[IndexOf(c)] = slots_[from];
    });
    slots_ = std::move(slots);
}

void Tilemap::SetTile(Cell cell, TileId tile, uint8_t flip) {
    // An empty cell always has flip 0, so clearing one that is already empty compares equal below
    // and reports no change.
    if (!tile) flip = 0;
    if (!bounds_.Contains(cell)) {
        if (!tile) return;  // nothing there to clear
        CellBounds grown = CellBounds::Union(bounds_, cell);
        // Reserve copies the cells of bounds_ out of the old storage, so bounds_ may only grow
        // afterwards; the other order would read slots that do not exist yet.
        Reserve(grown, true);
        bounds_ = grown;
    }
    Slot& s = slots_[IndexOf(cell)];
    if (s.tile == tile.value() && s.flip == flip) return;
    // Taken before the slot is overwritten, since it carries the old tile and flip.
    TileChange change{cell, TileId::FromValue(s.tile), tile, s.flip, flip};
    if (s.tile && !tile) --count_;
    if (!s.tile && tile) ++count_;
    s.tile = tile.value();
    s.flip = flip;
    ++revision_;
    // Comes last, so listeners see the finished state. A listener may paint and replace slots_, so
    // the slot reference must not be used after this.
    Notify(change);
}

void Tilemap::Clear() {
    ForEachTile([&](Cell c, TileId) { ClearTile(c); });
    // A listener may have painted again during the loop; the region is then kept so that its tiles
    // survive.
    if (count_ == 0) {
        bounds_ = {};
        storage_ = {};
        slots_.clear();
    }
}

void Tilemap::SetBounds(const CellBounds& region) {
    if (region.size.x < 0 || region.size.y < 0 || region.size.z < 0)
        throw ArgumentOutOfRangeError("region",
                                      fmt::format("size ({}, {}, {})", region.size.x, region.size.y, region.size.z));
    // Tiles outside go first (listeners see the cells while they still exist).
    ForEachTile([&](Cell c, TileId) {
        if (!region.Contains(c)) ClearTile(c);
    });
    if (region.IsEmpty()) {
        if (count_ == 0) {
            bounds_ = {};
            storage_ = {};
            slots_.clear();
        }
        return;
    }
    // Clear what storage lies outside the new region, then cover exactly what is asked.
    CellBounds keep = bounds_;
    bounds_ = {};
    keep.ForEach([&](Cell c) {
        if (!region.Contains(c)) slots_[IndexOf(c)] = Slot{};
    });
    bounds_ = keep;
    Reserve(region, false);
    bounds_ = region;
}

CellBounds Tilemap::PaintedBounds() const {
    bool any = false;
    Cell lo, hi;
    ForEachTile([&](Cell c, TileId) {
        if (!any) {
            lo = hi = c;
            any = true;
            return;
        }
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    });
    // Cells (2, 5) and (4, 3) give origin (2, 3) and size (3, 3). The scan costs time in
    // proportion to the whole region, not to the number of tiles.
    return any ? CellBounds::FromMinMax(lo, hi) : CellBounds{};
}

void Tilemap::CompressBounds() {
    CellBounds painted = PaintedBounds();
    if (painted.IsEmpty()) {
        bounds_ = {};
        storage_ = {};
        slots_.clear();
        return;
    }
    // Copies only when more than half the storage would be wasted: for 40 painted cells, 100 slots
    // are reallocated but 80 are kept. Tiles do not change, so neither the revision nor the
    // listeners are touched.
    if (storage_.Volume() > 2 * painted.Volume()) {
        // Give the memory back: copy into storage of exactly the painted box.
        std::vector<Slot> slots(size_t(painted.Volume()));
        CellBounds old = storage_;
        storage_ = painted;
        painted.ForEach([&](Cell c) {
            const Cell o = old.origin, s = old.size;
            size_t from = (size_t(c.z - o.z) * size_t(s.y) + size_t(c.y - o.y)) * size_t(s.x) + size_t(c.x - o.x);
            slots[IndexOf(c)] = slots_[from];
        });
        slots_ = std::move(slots);
    }
    // When storage was kept, the slots now outside bounds_ hold no tile, so the region can later
    // grow back over them.
    bounds_ = painted;
}

// ---- space

namespace {

// Floors a coordinate measured in cells, treating values within a hair of a whole number as
// that number: 0.3 / 0.1 is 2.9999998 in floats and must still be cell 3.
int32_t FloorCell(float v) {
    if (!(v == v)) return 0;  // NaN: any cell is as wrong as another, but no undefined cast
    // Keeps the value within int32_t, since casting a float beyond that range is undefined.
    v = std::clamp(v, -2.0e9f, 2.0e9f);
    float r = std::round(v);
    if (std::fabs(v - r) < 1e-4f) return static_cast<int32_t>(r);
    // The cast alone would round towards zero and put -0.25 in cell 0 instead of cell -1.
    return static_cast<int32_t>(std::floor(v));
}

}  // namespace

Cell Tilemap::LocalToCell(Vec2 local, int32_t z) const {
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(cellSize.x > 0.f)) throw ArgumentOutOfRangeError("cellSize", fmt::format("x = {}", cellSize.x));
    if (!(cellSize.y > 0.f)) throw ArgumentOutOfRangeError("cellSize", fmt::format("y = {}", cellSize.y));
    return {FloorCell(local.x / cellSize.x), FloorCell(local.y / cellSize.y), z};
}

Vec2 Tilemap::ToWorld(Vec2 local) const {
    GameObject* o = gameObject();
    return o ? o->TransformPoint(local) : local;
}

Vec2 Tilemap::ToLocal(Vec2 world) const {
    GameObject* o = gameObject();
    return o ? o->InverseTransformPoint(world) : world;
}

// ---- listeners

Tilemap::ListenerId Tilemap::AddChangeListener(ChangeListener listener) {
    ListenerId id = nextListener_++;
    // Appending to listeners_ during a call could reallocate it and move the function that is
    // running.
    if (notifying_)
        addedWhileNotifying_.push_back({id, std::move(listener)});
    else
        listeners_.push_back({id, std::move(listener)});
    return id;
}

void Tilemap::RemoveChangeListener(ListenerId id) {
    auto drop = [id](std::vector<Listener>& list, bool inPlace) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].id == id) {
                // While a call runs the vector must not shift under it: mark, sweep later.
                if (inPlace)
                    list[i].id = 0;
                else
                    list.erase(list.begin() + std::ptrdiff_t(i));
                return true;
            }
        return false;
    };
    // Id 0 marks a removed entry, so looking for it would match one that is waiting to be swept.
    if (id == 0) return;
    // A listener added and removed within the same notification is dropped here and is never
    // called.
    if (drop(addedWhileNotifying_, false)) return;
    if (drop(listeners_, notifying_ > 0) && notifying_) removedWhileNotifying_ = true;
}

size_t Tilemap::ChangeListenerCount() const {
    size_t n = addedWhileNotifying_.size();
    for (auto& l : listeners_)
        if (l.id) ++n;
    return n;
}

void Tilemap::Notify(const TileChange& change) {
    if (listeners_.empty()) return;
    ++notifying_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i)
        if (listeners_[i].id) listeners_[i].call(*this, change);
    // A listener that changes the map causes a nested Notify; only the outermost one sweeps and
    // appends, when no loop is using listeners_ any more.
    if (--notifying_ == 0) {
        if (removedWhileNotifying_) {
            std::erase_if(listeners_, [](const Listener& l) { return l.id == 0; });
            removedWhileNotifying_ = false;
        }
        if (!addedWhileNotifying_.empty()) {
            for (auto& l : addedWhileNotifying_) listeners_.push_back(std::move(l));
            addedWhileNotifying_.clear();
        }
    }
}

}  // namespace engine
