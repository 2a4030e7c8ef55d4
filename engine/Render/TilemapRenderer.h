#pragma once
// Draws the Tilemap on the same object: every tile whose name maps to a sprite, centred on
// its cell's anchor (Tilemap::tileAnchor), mirrored as the cell's flip says, in the
// tilemap's space (so the object's transform moves, turns and scales the whole map).
//
// Tile name -> sprite: spritePrefix + tile name ("brick" -> "brick" by default), unless
// SetTileSprite says otherwise. When there is no sprite of that name but frames "<name>_0",
// "<name>_1", ... exist, the tile is animated through them at frameRate. A tile with no
// sprite is logged once and not drawn.
//
// Draw order: the renderer's sorting layer; order in layer = sortingOrder plus the
// tilemap's own sortingOrder. All tiles of one map are one run, in the map's cell order.
//
// The pictures are kept between frames and made again only when a tile changes (a brick shot
// away), the map moves or turns, the sprites are rasterised anew or the camera's scale
// changes; a camera that only moves (a shake) shifts them as they are. Animated tiles keep
// their place in the run and only change their frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Render/Renderer.h"
#include "engine/Tilemap/Tilemap.h"

namespace engine {

class TilemapRenderer : public Renderer {
public:
    std::string spritePrefix;
    // Stretches every picture to its cell instead of drawing it at the sprite's own size.
    bool fitToCell = false;
    // Frames per second of animated tiles.
    float frameRate = 4.f;
    // Multiplies every tile (and the tilemap's opacity multiplies the alpha).
    Color color = Color::White();

    static void Describe(TypeBuilder<TilemapRenderer>& t);

    // Draws `tileName` with another sprite; an empty sprite name goes back to the default.
    void SetTileSprite(std::string_view tileName, std::string_view spriteName);
    // The Tilemap this renderer draws (on the same object), or nullptr.
    Tilemap* tilemap();

protected:
    const char* KindName() const override { return "TilemapRenderer"; }
    void Update(float deltaTime) override { time_ += deltaTime; }
    void Draw(DrawContext& context) override;

private:
    struct Visual {
        bool resolved = false;
        int sprite = -1;     // a still picture
        int firstFrame = 0;  // else frames_[firstFrame .. firstFrame + frameCount)
        int frameCount = 0;
    };
    int Resolve(TileId tile, const SpriteLibrary& sprites);
    // Makes the kept pictures for this frame's camera.
    void Rebuild(DrawContext& context, Tilemap& map, Color tint);

    // What the kept pictures were made for.
    struct Made {
        uint64_t revision = ~0ull;
        Vec2 origin, ex, ey, cell, anchor;
        float ppu = 0.f;
        Color tint;
        bool fitToCell = false;
        bool operator==(const Made&) const = default;
    };
    // A kept animated tile: its picture's index, its tile's look and flip.
    struct Animated {
        size_t quad;
        uint32_t visual;
        uint8_t flip;
    };

    Ref<Tilemap> tilemap_;
    std::unordered_map<uint32_t, std::string> overrides_;
    std::vector<Visual> visuals_;  // by TileId value
    std::vector<int> frames_;
    unsigned spritesGeneration_ = ~0u;
    std::string resolvedPrefix_;
    float time_ = 0.f;
    std::vector<DrawContext::Quad> kept_;
    std::vector<Animated> animated_;
    DrawContext::Bounds keptBounds_;
    Vec2 keptAt_;
    Made made_;
};

}  // namespace engine
