#pragma once
// What the render system draws through. The front end walks, sorts and batches the same way
// for every backend, so the null backend's counts are those a real one would draw.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/AtlasCache.h"
#include "engine/Render/Renderer.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

enum class RenderBackendKind { Null, Window, Offscreen };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual RenderBackendKind Kind() const = 0;
    // The backend's own name: "null", or SDL's renderer name ("opengl", "software", ...).
    virtual const char* Name() const = 0;
    virtual PixelSize OutputSize() = 0;
    // Changes the size of an off-screen or null output; false for a window (it follows the
    // window) or when the new output cannot be made.
    virtual bool Resize(int width, int height) = 0;
    virtual int MaxTextureSize() const = 0;
    // True for SDL's software renderer, whose triangle filler needs pictures handed over with
    // care (see RenderSystem.cpp).
    virtual bool RasterisesInSoftware() const { return false; }
    // Hands the pixels of an atlas page to `rows`, top to bottom; false when it has none.
    using PageMaker = std::function<bool(int page, const PageRows& rows)>;
    // Drops every atlas texture; the pages, of the given sizes, are made through `make` when
    // first drawn from, so pages nothing draws are never rasterised (and the null backend
    // makes none).
    virtual void SetPages(std::vector<PixelSize> sizes, PageMaker make) = 0;

    virtual void Clear(Color color) = 0;
    // One draw call: triangles of `indices` over `vertices`, textured with atlas page `page`.
    virtual void Draw(int page, const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount) = 0;
    // Textures of their own beside the atlas pages (the UI's texts): an id above 0, never
    // reused, or 0 when none can be made (the null backend makes none).
    virtual int AddTexture(SDL_Surface* surface) {
        (void)surface;
        return 0;
    }
    virtual void RemoveTexture(int texture) { (void)texture; }
    // Copies the rectangle (x, y, w, h) of an ARGB8888 surface into the same place of such a
    // texture (one made from a surface of that size); false when the backend does not know it.
    virtual bool UpdateTexture(int texture, SDL_Surface* surface, int x, int y, int w, int h) {
        (void)texture, (void)surface, (void)x, (void)y, (void)w, (void)h;
        return false;
    }
    // Like Draw with such a texture; false when the backend does not know it (its output was
    // made anew since), so the owner makes it again.
    virtual bool DrawTexture(int texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
        (void)texture, (void)vertices, (void)vertexCount, (void)indices, (void)indexCount;
        return false;
    }
    virtual void Present() = 0;
    // A copy of the last presented picture (ARGB8888) for the caller to free; nullptr when the
    // backend has none.
    virtual SDL_Surface* ReadPixels() = 0;

    static std::unique_ptr<RenderBackend> MakeNull(int width, int height);
    // A renderer for the window: accelerated when the platform has one, else software.
    // nullptr (with SDL's reason logged) when neither can be made.
    static std::unique_ptr<RenderBackend> MakeWindow(SDL_Window* window);
    // Software rendering into a surface of its own; needs no window and no video driver.
    static std::unique_ptr<RenderBackend> MakeOffscreen(int width, int height);
};

}  // namespace engine
