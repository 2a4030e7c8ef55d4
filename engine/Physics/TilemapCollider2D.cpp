/*
 * Covers the map's solid cells with box shapes, working from a flattened snapshot: solid_ tells
 * which columns count and owner_ which box covers each cell, -1 for none. CreateShapes reads and
 * meshes the whole map; after that the change listener patches the snapshot and swaps only the
 * boxes concerned, unless the cell lies outside the range that was read. AddBox and RemoveBox keep
 * boxes_, owner_, freeBoxes_ and the live count in step, so single boxes should change through
 * them.
 */
#include "engine/Physics/TilemapCollider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/Core/Log.h"

namespace engine {

// The listener captures this, so it must not stay registered once the collider is gone.
TilemapCollider2D::~TilemapCollider2D() {
    if (Tilemap* map = map_.Get(); map && listener_) map->RemoveChangeListener(listener_);
}

void TilemapCollider2D::Describe(TypeBuilder<TilemapCollider2D>& t) {
    DescribeCommon(t);
    t.Field("tiles", &TilemapCollider2D::tiles_);
}

void TilemapCollider2D::SetTiles(std::vector<std::string> tileNames) {
    tiles_ = std::move(tileNames);
    Refresh();
}

// Each successful call registers another listener, so call it only while unbound. Start checks
// map_ for that, and OnDisable clears both the listener and the map.
bool TilemapCollider2D::BindMap() {
    Tilemap* map = gameObject()->GetComponent<Tilemap>();
    map_ = map;
    if (!map) return false;
    listener_ = map->AddChangeListener([this](const Tilemap&, const TileChange& change) { OnTileChanged(change); });
    return true;
}

void TilemapCollider2D::OnEnable() {
    // Comes before the base call because CreateShapes builds nothing while map_ is unset.
    BindMap();
    Collider2D::OnEnable();
}

void TilemapCollider2D::Start() {
    // A template may list the Tilemap after this component: look again once all are there.
    if (map_) return;
    if (BindMap())
        Refresh();
    else
        Log::Warning("TilemapCollider2D on '{}' has no Tilemap beside it", gameObject()->name());
}

void TilemapCollider2D::OnDisable() {
    Collider2D::OnDisable();
    if (Tilemap* map = map_.Get(); map && listener_) map->RemoveChangeListener(listener_);
    listener_ = 0;
    map_.Reset();
}

std::vector<TilemapCollider2D::Rect> TilemapCollider2D::Rectangles() const {
    std::vector<Rect> out;
    for (const Box& b : boxes_)
        if (b.alive) out.push_back(b.rect);
    return out;
}

bool TilemapCollider2D::Counts(TileId tile) const {
    if (!tile) return false;
    return filter_.empty() || std::find(filter_.begin(), filter_.end(), tile) != filter_.end();
}

// Reads the live map, not solid_, so OnTileChanged can compare the new state with the remembered
// one. The map must be bound.
bool TilemapCollider2D::ColumnSolid(int32_t x, int32_t y) const {
    const Tilemap* map = map_.Get();
    const CellBounds& b = map->bounds();
    for (int32_t z = b.origin.z; z < b.origin.z + b.size.z; ++z)
        if (Counts(map->GetTileId({x, y, z}))) return true;
    return false;
}

// The bounds are copied so that Index stays matched to the arrays even after the map grows. An
// empty map gives a grid of no cells, so InGrid fails everywhere and the first painted cell leads
// to a full rebuild.
void TilemapCollider2D::ReadGrid() {
    const CellBounds& b = map_.Get()->bounds();
    gridX_ = b.origin.x;
    gridY_ = b.origin.y;
    gridW_ = b.IsEmpty() ? 0 : b.size.x;
    gridH_ = b.IsEmpty() ? 0 : b.size.y;
    gridZ0_ = b.origin.z;
    gridZ1_ = b.IsEmpty() ? b.origin.z : b.origin.z + b.size.z;
    size_t n = static_cast<size_t>(gridW_) * static_cast<size_t>(gridH_);
    // Both arrays are row by row from the grid's origin: with origin (-2, -1) and width 5, cell
    // (0, 1) is at 2 * 5 + 2 = 12.
    solid_.assign(n, 0);
    owner_.assign(n, -1);
    for (int32_t y = gridY_; y < gridY_ + gridH_; ++y)
        for (int32_t x = gridX_; x < gridX_ + gridW_; ++x) solid_[Index(x, y)] = ColumnSolid(x, y) ? 1 : 0;
}

void TilemapCollider2D::CreateShapes() {
    boxes_.clear();
    freeBoxes_.clear();
    liveRects_ = 0;
    if (!map_) return;
    filter_.clear();
    for (const auto& name : tiles_)
        if (TileId id = TileId::Intern(name)) filter_.push_back(id);
    ReadGrid();
    ++stats_.fullRebuilds;
    Mesh(gridX_, gridY_, gridX_ + gridW_, gridY_ + gridH_);
}

void TilemapCollider2D::DestroyShapes() {
    // Dead slots must be skipped: they have no fixture, and their old cells may belong to another
    // box by now.
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].alive) RemoveBox(static_cast<int>(i));
    ForgetShapes();
}

// Drops the records without touching any fixture, which suits a body that has already taken its
// shapes with it.
void TilemapCollider2D::ForgetShapes() {
    boxes_.clear();
    freeBoxes_.clear();
    std::fill(owner_.begin(), owner_.end(), -1);
    liveRects_ = 0;
}

// Each open cell starts a box that runs right as far as it can, then up while the full width is
// open. With x 0 to 2 solid in row 0 and x 0 to 1 in row 1, the first box is 3 by 1, because row 1
// lacks x 2, and the second is 2 by 1. Cells taken by upward growth have an owner, so later rows
// pass over them.
void TilemapCollider2D::Mesh(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    auto open = [&](int32_t x, int32_t y) {
        size_t i = Index(x, y);
        return solid_[i] && owner_[i] < 0;
    };
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            if (!open(x, y)) continue;
            int32_t w = 1;
            while (x + w < x1 && open(x + w, y)) ++w;
            int32_t h = 1;
            for (; y + h < y1; ++h) {
                bool rowOpen = true;
                for (int32_t k = 0; k < w && rowOpen; ++k) rowOpen = open(x + k, y + h);
                if (!rowOpen) break;
            }
            AddBox({x, y, w, h});
            x += w - 1;
        }
    }
}

int TilemapCollider2D::AddBox(Rect rect) {
    int index;
    // Slots are reused rather than erased because owner_ holds indexes into boxes_, which erasing
    // would shift.
    if (!freeBoxes_.empty()) {
        index = freeBoxes_.back();
        freeBoxes_.pop_back();
    } else {
        index = static_cast<int>(boxes_.size());
        boxes_.emplace_back();
    }
    Box& box = boxes_[static_cast<size_t>(index)];
    box.rect = rect;
    box.alive = true;
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y)
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) owner_[Index(x, y)] = index;

    const Tilemap* map = map_.Get();
    Vec2 cs = map->cellSize;
    Vec2 s = AbsScale();
    Vec2 lower = map->CellToLocal({rect.x, rect.y, 0});
    // SetAsBox takes half extents: 4 by 1 cells of size 0.5 give (1, 0.25). The same half size
    // added to the lower corner gives the centre.
    Vec2 half = {0.5f * rect.width * cs.x, 0.5f * rect.height * cs.y};
    Vec2 c = ToBody(lower + half);
    b2PolygonShape shape;
    shape.SetAsBox(half.x * s.x, half.y * s.y, {c.x, c.y}, AngleOnBody());
    box.fixture = AddShape(shape);
    ++liveRects_;
    ++stats_.rectanglesBuilt;
    return index;
}

void TilemapCollider2D::RemoveBox(int index) {
    Box& box = boxes_[static_cast<size_t>(index)];
    RemoveShape(box.fixture);
    box.fixture = nullptr;
    box.alive = false;
    const Rect& r = box.rect;
    for (int32_t y = r.y; y < r.y + r.height; ++y)
        for (int32_t x = r.x; x < r.x + r.width; ++x) owner_[Index(x, y)] = -1;
    freeBoxes_.push_back(index);
    --liveRects_;
    ++stats_.rectanglesRemoved;
}

// Removal comes first, since RemoveBox would otherwise clear the owners the new box had just set.
// The freed slot is last in freeBoxes_, so AddBox gives the box its old index back.
void TilemapCollider2D::Replace(int index, Rect rect) {
    RemoveBox(index);
    AddBox(rect);
}

void TilemapCollider2D::OnTileChanged(const TileChange& change) {
    // Out of the simulation nothing is kept: joining reads the whole map.
    if (!IsSimulated() || !map_) return;
    const Cell c = change.cell;
    if (!InGrid(c.x, c.y) || c.z < gridZ0_ || c.z >= gridZ1_) {
        // The map grew past what was read: read it all again.
        DestroyShapes();
        // CreateShapes clears boxes_ without removing fixtures, so the old ones must be gone from
        // the body by now.
        CreateShapes();
        return;
    }
    const size_t i = Index(c.x, c.y);
    const bool now = ColumnSolid(c.x, c.y);
    // Clearing one z cell while another in the column still counts, or swapping one counting tile
    // for another, changes no shape.
    if (now == (solid_[i] != 0)) return;
    solid_[i] = now ? 1 : 0;

    if (!now) {
        int r = owner_[i];
        if (r < 0) return;
        // A copy, because RemoveBox frees the slot and Mesh may refill it. The cleared cell is
        // already 0 in solid_, so clearing x 5 of a strip from 4 to 6 leaves boxes at 4 and 6.
        Rect rect = boxes_[static_cast<size_t>(r)].rect;
        RemoveBox(r);
        Mesh(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
        return;
    }
    // A new solid cell: lengthen a neighbouring strip when the result is still a rectangle.
    if (int l = OwnerAt(c.x - 1, c.y); l >= 0) {
        Rect r = boxes_[static_cast<size_t>(l)].rect;
        // Only a strip one cell high can grow sideways and remain a rectangle: x 2 with width 3
        // ends at 5, so a cell at 5 makes the width 4. The first match wins, so filling a gap
        // between two strips still leaves two boxes.
        if (r.height == 1 && r.x + r.width == c.x) {
            ++r.width;
            Replace(l, r);
            return;
        }
    }
    if (int rt = OwnerAt(c.x + 1, c.y); rt >= 0) {
        Rect r = boxes_[static_cast<size_t>(rt)].rect;
        if (r.height == 1 && r.x == c.x + 1) {
            --r.x;
            ++r.width;
            Replace(rt, r);
            return;
        }
    }
    if (int b = OwnerAt(c.x, c.y - 1); b >= 0) {
        Rect r = boxes_[static_cast<size_t>(b)].rect;
        if (r.width == 1 && r.y + r.height == c.y) {
            ++r.height;
            Replace(b, r);
            return;
        }
    }
    if (int a = OwnerAt(c.x, c.y + 1); a >= 0) {
        Rect r = boxes_[static_cast<size_t>(a)].rect;
        if (r.width == 1 && r.y == c.y + 1) {
            --r.y;
            ++r.height;
            Replace(a, r);
            return;
        }
    }
    // No neighbour could take the cell. Such edits can leave more boxes than a full Mesh would,
    // until the next rebuild.
    AddBox({c.x, c.y, 1, 1});
}

}  // namespace engine
