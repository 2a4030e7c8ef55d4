/*
 * Draws batched triangles through SDL, into a window or a surface in memory, or accepts the same
 * calls and draws nothing. Atlas pages are declared by size in SetPages and turned into textures
 * by the first Draw that names them, while AddTexture makes textures at once and hands out ids for
 * them. Both sets belong to the current SDL renderer, so replacing it in Resize drops them: pages
 * are made again on demand, but the owner of an added texture must add it again.
 */
#include "engine/Render/RenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "engine/Core/Log.h"

namespace engine {

// Draw and DrawTexture hand DrawVertex arrays to SDL by a cast, without copying, so size and field
// offsets must match SDL_Vertex. A field added or moved in DrawVertex stops the build here instead
// of garbling the picture.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Adding a half before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because a float outside the byte's range has no defined conversion.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

class NullBackend final : public RenderBackend {
public:
    NullBackend(int w, int h) : size_{std::max(1, w), std::max(1, h)} {}
    RenderBackendKind Kind() const override { return RenderBackendKind::Null; }
    const char* Name() const override { return "null"; }
    PixelSize OutputSize() override { return size_; }
    bool Resize(int w, int h) override {
        // A refused size leaves the old one in place, so OutputSize() stays at least 1 x 1.
        if (w <= 0 || h <= 0) return false;
        size_ = {w, h};
        return true;
    }
    // The same limit SdlBackend starts from, so atlases are laid out alike unless a driver allows
    // less.
    int MaxTextureSize() const override { return 2048; }
    void SetPages(std::vector<PixelSize>, PageMaker) override {}
    void Clear(Color) override {}
    void Draw(int, const DrawVertex*, int, const int*, int) override {}
    void Present() override {}
    SDL_Surface* ReadPixels() override { return nullptr; }

private:
    PixelSize size_;
};

class SdlBackend final : public RenderBackend {
public:
    // Takes ownership of the renderer and of the target surface, which is null for a window;
    // Release frees both.
    SdlBackend(RenderBackendKind kind, SDL_Renderer* renderer, SDL_Surface* target)
        : kind_(kind), renderer_(renderer), target_(target) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            name_ = info.name ? info.name : "sdl";
            software_ = std::strcmp(name_, "software") == 0;
            // The driver's limit can lower the 2048 but not raise it: 16384 leaves 2048, 1024
            // gives 1024. A limit of 0 says nothing and is passed over.
            if (info.max_texture_width > 0 && info.max_texture_height > 0)
                maxTexture_ = std::min({maxTexture_, info.max_texture_width, info.max_texture_height});
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SdlBackend() override { Release(); }

    RenderBackendKind Kind() const override { return kind_; }
    const char* Name() const override { return name_; }

    PixelSize OutputSize() override {
        int w = 0, h = 0;
        if (target_) return {target_->w, target_->h};
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // The zeros set above survive a failed query and become 1 x 1, so callers can divide by
        // the result.
        return {std::max(1, w), std::max(1, h)};
    }

    bool Resize(int w, int h) override {
        if (kind_ != RenderBackendKind::Offscreen || w <= 0 || h <= 0) return false;
        // The new surface and renderer are both made before anything old is released, so a failure
        // returns false with the previous output still usable.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            Log::Error("Cannot make an off-screen picture of {}x{}: {}", w, h, SDL_GetError());
            if (surface) SDL_FreeSurface(surface);
            return false;
        }
        // This also destroys the textures from AddTexture. Their ids stay unknown afterwards, so
        // DrawTexture and UpdateTexture return false for them.
        Release();
        renderer_ = renderer;
        target_ = surface;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // The new renderer has no textures: the pages are made again as they are drawn from.
        textures_.assign(sizes_.size(), nullptr);
        // Without clearing these flags, Page() would take the null entries for pages that had
        // failed and draw nothing from them.
        asked_.assign(sizes_.size(), false);
        return true;
    }

    int MaxTextureSize() const override { return maxTexture_; }
    bool RasterisesInSoftware() const override { return software_; }

    void SetPages(std::vector<PixelSize> sizes, PageMaker make) override {
        // Must run before the vectors are replaced, since textures_ holds the only pointers to the
        // old textures.
        DestroyTextures();
        sizes_ = std::move(sizes);
        textures_.assign(sizes_.size(), nullptr);
        asked_.assign(sizes_.size(), false);
        makePage_ = std::move(make);
    }

    void Clear(Color c) override {
        // The alpha of the given colour is ignored; the background is opaque.
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
        SDL_RenderClear(renderer_);
    }

    void Draw(int page, const DrawVertex* v, int nv, const int* idx, int ni) override {
        SDL_Texture* t = Page(page);
        // A page number out of range, or a page that could not be made, skips the draw call
        // without logging it here.
        if (!t) return;
        SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(v), nv, idx, ni);
    }

    int AddTexture(SDL_Surface* surface) override {
        SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        if (!t) return 0;
        // Textured triangles blend by the texture's own mode, not the renderer's, so it has to be
        // set on each texture.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // The counter goes up before use, so the first id is 1 and 0 stays free to mean failure.
        // It is not reset by Resize, so an old id cannot name a newer texture.
        own_[++lastOwn_] = t;
        return lastOwn_;
    }
    void RemoveTexture(int texture) override {
        auto it = own_.find(texture);
        if (it == own_.end()) return;
        SDL_DestroyTexture(it->second);
        own_.erase(it);
    }
    bool UpdateTexture(int texture, SDL_Surface* surface, int x, int y, int w, int h) override {
        auto it = own_.find(texture);
        if (it == own_.end() || !surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
        const SDL_Rect r{x, y, w, h};
        // Steps to the rectangle's first pixel, 4 bytes each: with a pitch of 400, (10, 2) starts
        // 2 * 400 + 10 * 4 = 840 bytes in. The rectangle must lie within the surface; that is not
        // checked here.
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch +
                             static_cast<ptrdiff_t>(x) * 4;
        Uint32 format = 0;
        SDL_QueryTexture(it->second, &format, nullptr, nullptr, nullptr);
        // SDL_UpdateTexture expects pixels in the texture's own format. When that is ARGB8888 the
        // surface is read in place, and its pitch skips the rest of each row.
        if (format == SDL_PIXELFORMAT_ARGB8888) return SDL_UpdateTexture(it->second, &r, pixels, surface->pitch) == 0;
        // The renderer keeps the texture in a format of its own: convert the rectangle first.
        std::vector<uint8_t> converted(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, surface->pitch, format, converted.data(),
                              w * 4) != 0)
            return false;
        return SDL_UpdateTexture(it->second, &r, converted.data(), w * 4) == 0;
    }
    bool DrawTexture(int texture, const DrawVertex* v, int nv, const int* idx, int ni) override {
        auto it = own_.find(texture);
        if (it == own_.end()) return false;
        SDL_RenderGeometry(renderer_, it->second, reinterpret_cast<const SDL_Vertex*>(v), nv, idx, ni);
        return true;
    }

    void Present() override { SDL_RenderPresent(renderer_); }

    SDL_Surface* ReadPixels() override {
        // An off-screen picture is copied straight from its surface, so the caller can free the
        // result without touching the target.
        if (target_) return SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_ARGB8888, 0);
        PixelSize size = OutputSize();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
            Log::Error("Cannot read the window's picture: {}", SDL_GetError());
            SDL_FreeSurface(s);
            return nullptr;
        }
        return s;
    }

private:
    // The texture of an atlas page, made the first time it is asked for. A page whose picture
    // cannot be made is asked for once, not every frame.
    SDL_Texture* Page(int page) {
        if (page < 0 || page >= static_cast<int>(textures_.size())) return nullptr;
        const auto i = static_cast<size_t>(page);
        if (asked_[i]) return textures_[i];
        // Set before the first step that can fail, so each early return leaves a null texture that
        // later calls hand back at once.
        asked_[i] = true;
        const PixelSize size = sizes_[i];
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.width,
                                           size.height);
        if (!t) {
            Log::Error("Cannot make an atlas texture of {}x{}: {}", size.width, size.height, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Each band goes straight into the texture at its own y. The callback refers to locals of
        // this call, so the page maker must not keep it for later.
        const bool made = makePage_ && makePage_(page, [&](int y, int rows, const void* pixels, int pitch) {
            const SDL_Rect band{0, y, size.width, rows};
            SDL_UpdateTexture(t, &band, pixels, pitch);
        });
        // Bands may already have been copied when the maker fails; the whole texture is dropped,
        // so a partly filled page is not drawn.
        if (!made) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        textures_[i] = t;
        return t;
    }
    // Leaves sizes_ and makePage_ alone, because Resize needs both to make the same pages for its
    // new renderer.
    void DestroyTextures() {
        for (SDL_Texture* t : textures_)
            if (t) SDL_DestroyTexture(t);
        textures_.clear();
        asked_.clear();
    }
    // The order matters: destroying a renderer frees its textures too, so they go first, and the
    // software renderer draws into target_, so the surface goes last.
    void Release() {
        DestroyTextures();
        for (auto& [id, t] : own_) SDL_DestroyTexture(t);
        own_.clear();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        renderer_ = nullptr;
        target_ = nullptr;
    }

    RenderBackendKind kind_;
    SDL_Renderer* renderer_;
    // Null for a window; OutputSize and ReadPixels choose their way by it.
    SDL_Surface* target_;
    const char* name_ = "sdl";
    bool software_ = false;
    int maxTexture_ = 2048;
    std::vector<PixelSize> sizes_;
    std::vector<SDL_Texture*> textures_;
    // Runs parallel to sizes_ and textures_. It tells a page not yet tried from one that failed,
    // as both have a null texture.
    std::vector<bool> asked_;
    PageMaker makePage_;
    std::map<int, SDL_Texture*> own_;
    int lastOwn_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> RenderBackend::MakeNull(int width, int height) {
    return std::make_unique<NullBackend>(width, height);
}

std::unique_ptr<RenderBackend> RenderBackend::MakeWindow(SDL_Window* window) {
    if (!window) return nullptr;
    // With vsync, Present can wait for the display, which paces the caller's loop. The software
    // fallback does not ask for it.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Log::Warning("No accelerated renderer ({}); drawing in software.", SDL_GetError());
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error("Cannot draw into the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlBackend>(RenderBackendKind::Window, r, nullptr);
}

std::unique_ptr<RenderBackend> RenderBackend::MakeOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        Log::Error("Cannot make an off-screen picture of {}x{}: {}", width, height, SDL_GetError());
        // Until the backend is constructed the surface belongs to this function, so it is freed
        // here when the renderer cannot be made.
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlBackend>(RenderBackendKind::Offscreen, r, surface);
}

}  // namespace engine
