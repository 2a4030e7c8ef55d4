#pragma once
// Static shapes for the painted cells of the Tilemap on the same object. Cells are merged
// into maximal rectangles (rows first, then grown upward), which keeps the broad phase small:
// a battle map of a few hundred brick cells becomes a few dozen boxes, and a physics step with
// 50 moving bodies costs about a third less than with one box per cell.
//
// When a cell is painted or cleared only the rectangles around it change: clearing removes the
// one rectangle that covered the cell and re-merges what is left of it; painting grows a
// neighbouring strip when that still gives a rectangle, else adds a one-cell box. The map's
// z layers are flattened: a column (x, y) is solid when any of its z cells counts.
//
// `tiles` narrows which tiles count (a map may mix solid and decorative tiles); empty means
// every painted cell is solid.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Tilemap/Tilemap.h"

namespace engine {

class TilemapCollider2D : public Collider2D {
public:
    TilemapCollider2D() = default;
    ~TilemapCollider2D() override;

    static void Describe(TypeBuilder<TilemapCollider2D>& t);

    const std::vector<std::string>& tiles() const { return tiles_; }
    // Rebuilds everything.
    void SetTiles(std::vector<std::string> tileNames);

    struct Rect {
        int32_t x = 0, y = 0, width = 0, height = 0;  // in cells
    };
    // The rectangles in the world now, in no particular order.
    std::vector<Rect> Rectangles() const;
    int RectangleCount() const { return liveRects_; }

    // How much work the shapes have cost: rectangles created and removed since the last
    // ResetStats (a full build counts every rectangle it makes).
    struct Stats {
        int64_t rectanglesBuilt = 0;
        int64_t rectanglesRemoved = 0;
        int64_t fullRebuilds = 0;
    };
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void CreateShapes() override;
    void DestroyShapes() override;
    void ForgetShapes() override;

private:
    struct Box {
        Rect rect;
        b2Fixture* fixture = nullptr;
        bool alive = false;
    };

    bool BindMap();
    void OnTileChanged(const TileChange& change);
    bool Counts(TileId tile) const;
    bool ColumnSolid(int32_t x, int32_t y) const;
    void ReadGrid();
    // Greedy merge of the solid, unowned cells inside the given cell box.
    void Mesh(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    int AddBox(Rect rect);
    void RemoveBox(int index);
    void Replace(int index, Rect rect);
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y - gridY_) * static_cast<size_t>(gridW_) + static_cast<size_t>(x - gridX_);
    }
    bool InGrid(int32_t x, int32_t y) const {
        return x >= gridX_ && y >= gridY_ && x < gridX_ + gridW_ && y < gridY_ + gridH_;
    }
    int OwnerAt(int32_t x, int32_t y) const { return InGrid(x, y) ? owner_[Index(x, y)] : -1; }

    std::vector<std::string> tiles_;
    std::vector<TileId> filter_;

    Ref<Tilemap> map_;
    Tilemap::ListenerId listener_ = 0;

    int32_t gridX_ = 0, gridY_ = 0, gridW_ = 0, gridH_ = 0;
    int32_t gridZ0_ = 0, gridZ1_ = 0;
    std::vector<uint8_t> solid_;
    std::vector<int32_t> owner_;
    std::vector<Box> boxes_;
    std::vector<int32_t> freeBoxes_;
    int liveRects_ = 0;
    Stats stats_;
};

}  // namespace engine
