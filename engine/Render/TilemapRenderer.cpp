/*
 * Turns a tilemap into a kept list of quads and hands that list to the draw context each frame.
 * Draw compares what the quads depend on with what they were made for and calls Rebuild only on a
 * difference; Rebuild asks Resolve for each tile's picture and notes which quads are animated.
 * Between rebuilds only those animated quads get a new picture, picked from the time that Update
 * adds up.
 */
#include "engine/Render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

// A cell's flip bits are passed unchanged as quad flip bits, so the two enumerations must keep
// equal values.
static_assert(static_cast<int>(TileFlipHorizontal) == static_cast<int>(QuadFlipX));
static_assert(static_cast<int>(TileFlipVertical) == static_cast<int>(QuadFlipY));
static_assert(static_cast<int>(TileFlipDiagonal) == static_cast<int>(QuadFlipDiagonal));

void TilemapRenderer::Describe(TypeBuilder<TilemapRenderer>& t) {
    DescribeRenderer(t);
    t.Field("spritePrefix", &TilemapRenderer::spritePrefix)
        .Field("fitToCell", &TilemapRenderer::fitToCell)
        .Field("frameRate", &TilemapRenderer::frameRate)
        .Field("color", &TilemapRenderer::color);
}

Tilemap* TilemapRenderer::tilemap() {
    if (!tilemap_ && gameObject()) tilemap_ = gameObject()->GetComponent<Tilemap>();
    return tilemap_.Get();
}

void TilemapRenderer::SetTileSprite(std::string_view tileName, std::string_view spriteName) {
    uint32_t id = TileId::Intern(tileName).value();
    if (spriteName.empty())
        overrides_.erase(id);
    else
        overrides_[id] = std::string(spriteName);
    // No library generation is expected to equal this value, so the next Draw drops all looks and
    // rebuilds the quads.
    spritesGeneration_ = ~0u;  // look every tile up again
}

int TilemapRenderer::Resolve(TileId tile, const SpriteLibrary& sprites) {
    uint32_t key = tile.value();
    // Looks are indexed directly by tile id, so the table grows to the highest id seen: id 7 needs
    // 8 entries.
    if (key >= visuals_.size()) visuals_.resize(key + 1);
    Visual& v = visuals_[key];
    if (!v.resolved) {
        // Set before the search, so a tile without a sprite is searched for and logged once per
        // reset, not once per cell.
        v.resolved = true;
        auto it = overrides_.find(key);
        std::string name = it != overrides_.end() ? it->second : spritePrefix + tile.name();
        v.sprite = sprites.Find(name);
        if (v.sprite < 0) {
            // The frames of one tile lie side by side in frames_, so a start and a count describe
            // them. The search stops at the first gap: with _0, _1 and _3 present, only two frames
            // are taken.
            v.firstFrame = static_cast<int>(frames_.size());
            for (int i = 0;; ++i) {
                int f = sprites.Find(name + "_" + std::to_string(i));
                if (f < 0) break;
                frames_.push_back(f);
            }
            v.frameCount = static_cast<int>(frames_.size()) - v.firstFrame;
            if (v.frameCount == 0 && !sprites.Folder().empty())
                Log::Error("{}: no sprite for tile '{}' (looked for '{}' and '{}_0').", Where(), tile.name(), name,
                           name);
        }
    }
    if (v.sprite >= 0) return v.sprite;
    if (v.frameCount == 0) return -1;
    int frame = static_cast<int>(std::floor(time_ * frameRate));
    // The second modulo keeps the index in range when frameRate is negative: frame -1 of 3 becomes
    // -1, then 2.
    frame = ((frame % v.frameCount) + v.frameCount) % v.frameCount;
    return frames_[static_cast<size_t>(v.firstFrame + frame)];
}

void TilemapRenderer::Draw(DrawContext& context) {
    Tilemap* map = tilemap();
    if (!map || !map->IsShown() || map->TileCount() == 0) return;
    const SpriteLibrary& sprites = context.sprites();
    bool rebuild = false;
    if (spritesGeneration_ != sprites.Generation() || resolvedPrefix_ != spritePrefix) {
        spritesGeneration_ = sprites.Generation();
        resolvedPrefix_ = spritePrefix;
        // Looks hold indices into frames_, so both must be cleared together. Made does not record
        // the sprite generation or the prefix, hence the separate rebuild flag.
        for (auto& v : visuals_) v = Visual{};
        frames_.clear();
        rebuild = true;
    }
    Color tint = color;
    tint.a *= map->opacity;
    // The map's space is an affine image of the world: three points give all of it.
    const Vec2 origin = map->ToWorld({0, 0});
    const Made now{map->Revision(),   origin,          map->ToWorld({1, 0}) - origin, map->ToWorld({0, 1}) - origin,
                   map->cellSize,     map->tileAnchor, context.PixelsPerUnit(),       tint,
                   fitToCell};
    if (rebuild || !(now == made_)) {
        made_ = now;
        Rebuild(context, *map, tint);
    }
    // Only the picture changes here; corners and bounds stay as they were for the frame shown at
    // the rebuild.
    for (const Animated& a : animated_) {
        const Visual& v = visuals_[a.visual];
        int frame = static_cast<int>(std::floor(time_ * frameRate));
        frame = ((frame % v.frameCount) + v.frameCount) % v.frameCount;
        context.SetPicture(kept_[a.quad], sprites.Get(frames_[static_cast<size_t>(v.firstFrame + frame)]), a.flip);
    }
    context.AddKept(SortingLayerIndex(context.layers()), sortingOrder + map->sortingOrder, kept_, keptBounds_,
                    keptAt_);
}

void TilemapRenderer::Rebuild(DrawContext& context, Tilemap& map, Color tint) {
    const SpriteLibrary& sprites = context.sprites();
    kept_.clear();
    animated_.clear();
    // The screen origin the quads are made for, handed to AddKept with them so that a moved camera
    // needs no rebuild.
    keptAt_ = context.ScreenOrigin();
    const Vec2 origin = made_.origin, ex = made_.ex, ey = made_.ey;
    auto world = [&](float x, float y) { return origin + ex * x + ey * y; };
    const Vec2 cell = map.cellSize;
    const Vec2 anchor = map.tileAnchor;
    // Inverted limits, so the first vertex replaces all four.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    map.ForEachTile([&](Cell c, TileId t) {
        int id = Resolve(t, sprites);
        if (id < 0) return;
        const Sprite& s = sprites.Get(id);
        if (!s.Drawable()) return;
        uint8_t flip = map.GetFlip(c);
        Vec2 size = fitToCell ? cell : s.worldSize;
        // A diagonal flip swaps the picture's axes: a 2 by 1 sprite covers 1 by 2. A picture
        // fitted to its cell keeps the cell's box.
        if (!fitToCell && (flip & TileFlipDiagonal)) std::swap(size.x, size.y);
        // Cell 3 with anchor 0.5 and cell width 2 has its centre at 7.
        float cx = (static_cast<float>(c.x) + anchor.x) * cell.x;
        float cy = (static_cast<float>(c.y) + anchor.y) * cell.y;
        float x0 = cx - 0.5f * size.x, x1 = cx + 0.5f * size.x;
        float y0 = cy - 0.5f * size.y, y1 = cy + 0.5f * size.y;
        const Vec2 corners[4] = {world(x0, y0), world(x1, y0), world(x1, y1), world(x0, y1)};
        // Must come before emplace_back: the current size is the index the new quad will get.
        if (visuals_[t.value()].frameCount > 0) animated_.push_back({kept_.size(), t.value(), flip});
        kept_.emplace_back();
        context.MakeQuad(s, corners, tint, flip, kept_.back());
        for (const DrawVertex& v : kept_.back().v) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    });
    keptBounds_ = kept_.empty() ? DrawContext::Bounds{} : DrawContext::Bounds{minX, minY, maxX, maxY};
}

}  // namespace engine
