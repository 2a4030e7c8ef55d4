#pragma once
// The base of everything that draws, and what it draws into. Each frame the render system
// walks the live hierarchy in order, asks every visible renderer to add its pictures to the
// frame, sorts them (sorting layer, then order in layer, then hierarchy order) and draws
// consecutive pictures of one atlas page in one call.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/SortingLayers.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/GameObject.h"

namespace engine {

class Camera;
class Renderer;
template <typename C>
class TypeBuilder;

// Laid out like SDL_Vertex, so batches go to SDL without a copy: screen position in pixels,
// colour, texture coordinate.
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// How a picture is mirrored; the same bits as a tile's flip. Diagonal swaps the picture's x
// and y before the mirrors apply (quarter turns).
enum QuadFlip : uint8_t { QuadFlipNone = 0, QuadFlipX = 1, QuadFlipY = 2, QuadFlipDiagonal = 4 };

class DrawContext {
public:
    const Camera& camera() const { return *camera_; }
    const SpriteLibrary& sprites() const { return *sprites_; }
    const SortingLayers& layers() const { return *layers_; }

    // Starts a run: the pictures added until the next BeginRun share one place in the draw
    // order and keep the order they were added in. Runs of equal layer and order are drawn
    // in the order they were begun (hierarchy order).
    void BeginRun(int layerIndex, int orderInLayer);
    // A picture from its four corners in world space: bottom-left, bottom-right, top-right,
    // top-left of the unmirrored picture. Pictures wholly outside the view are skipped.
    void AddQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, uint8_t flip = QuadFlipNone);

    // A picture in screen pixels, as the frame holds it.
    struct Quad {
        DrawVertex v[4];
        int page;
        int sprite;
    };
    // For renderers that keep their pictures between frames (a tile map): the picture AddQuad
    // would add for this frame's camera, neither culled nor added.
    void MakeQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, uint8_t flip, Quad& out) const;
    // Points a kept picture at another sprite (an animation's next frame), keeping its corners.
    void SetPicture(Quad& quad, const Sprite& sprite, uint8_t flip) const;
    // Where the world's origin is on screen, and pixels per world unit: kept pictures made for
    // one camera hold for another of the same scale, moved by the difference of origins.
    Vec2 ScreenOrigin() const { return {originX_, originY_}; }
    float PixelsPerUnit() const { return ppu_; }
    // Adds kept pictures, made when the screen origin was `madeAt`, as one run of their own
    // (see BeginRun); `bounds` holds them all (in their own screen pixels). They are read when
    // the frame is drawn: the caller keeps them unchanged until then.
    struct Bounds {
        float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    };
    void AddKept(int layerIndex, int orderInLayer, const std::vector<Quad>& quads, const Bounds& bounds, Vec2 madeAt);

private:
    friend class RenderSystem;
    struct Run {
        uint64_t key;
        uint32_t first;
        uint32_t count;
        const Renderer* owner;
        // Kept pictures (not in quads_), moved by (dx, dy) when drawn.
        const Quad* kept = nullptr;
        float dx = 0.f, dy = 0.f;
    };

    // Adds a picture to the current run unless it lies wholly outside the view.
    void AddInView(const Quad& q);
    void Reset(const Camera& camera, const SpriteLibrary& sprites, const SortingLayers& layers, int width, int height);

    const Camera* camera_ = nullptr;
    const SpriteLibrary* sprites_ = nullptr;
    const SortingLayers* layers_ = nullptr;
    const Renderer* owner_ = nullptr;
    float ppu_ = 1, originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
    std::vector<Quad> quads_;
    std::vector<Run> runs_;
    int culled_ = 0;
};

class Renderer : public Component {
public:
    uint16_t Kinds() const override { return kKindRenderer; }
    // Draw order: the sorting layer (by name, see SortingLayers), then this order within it.
    std::string sortingLayer = SortingLayers::kDefault;
    int sortingOrder = 0;
    // Hidden renderers keep their settings and draw nothing (like a disabled one).
    bool visible = true;

    // The index of sortingLayer; an unknown name draws in "Default" and is logged once.
    int SortingLayerIndex(const SortingLayers& layers);

protected:
    friend class RenderSystem;
    // Adds this frame's pictures; only called while the object is active, the renderer
    // enabled and visible.
    virtual void Draw(DrawContext& context) = 0;

    template <typename C>
    static void DescribeRenderer(TypeBuilder<C>& t) {
        t.template Field<std::string>("sortingLayer", &C::sortingLayer)
            .template Field<int>("sortingOrder", &C::sortingOrder)
            .template Field<bool>("visible", &C::visible);
    }
    // The kind, for messages ("SpriteRenderer").
    virtual const char* KindName() const { return "Renderer"; }
    // Where this renderer is, for messages: "SpriteRenderer on 'Root/Tank'".
    std::string Where() const;

private:
    std::string resolvedLayer_;
    unsigned layersGeneration_ = ~0u;
    int layerIndex_ = 0;
};

}  // namespace engine
