/*
 * Rasterises text runs once, packs them into page surfaces kept in memory, and mirrors those pages
 * to backend textures. In a frame, BeginFrame() comes first, as it may drop every slot; then
 * Acquire() finds or packs runs and marks what changed, and Upload() sends the changed areas
 * before drawing. A slot is an index into slots_, which only grows until everything is dropped, so
 * an index stays valid for as long as generation_ stays the same.
 */
#include "engine/UI/TextAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/Core/Log.h"
#include "engine/Render/RenderBackend.h"

namespace engine {
namespace {

// A transparent pixel around every run keeps linear filtering from reading its neighbours.
constexpr int kPadding = 1;
// With more than one page, everything is packed again once the runs labels still hold would
// fill less than this share of one page: the texts go back to one texture.
constexpr double kRepackBelow = 0.4;

}  // namespace

TextAtlas::TextAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}

TextAtlas::~TextAtlas() {
    for (Page& p : pages_)
        if (p.pixels) SDL_FreeSurface(p.pixels);
}

// Frees the surfaces but leaves the textures to the backend. The new generation makes later
// Release() calls for old slots harmless.
void TextAtlas::Clear() {
    for (Page& p : pages_)
        if (p.pixels) SDL_FreeSurface(p.pixels);
    pages_.clear();
    slots_.clear();
    byKey_.clear();
    liveArea_ = 0;
    ++generation_;
}

Vec2 TextAtlas::PageSize(int page) const {
    const SDL_Surface* s = pages_[static_cast<size_t>(page)].pixels;
    return {static_cast<float>(s->w), static_cast<float>(s->h)};
}

TextAtlasStats TextAtlas::Stats() const {
    TextAtlasStats s;
    s.pages = static_cast<int>(pages_.size());
    s.slots = static_cast<int>(slots_.size());
    for (const Slot& slot : slots_) s.liveSlots += slot.users > 0 ? 1 : 0;
    s.rasterised = rasterised_;
    s.repacks = repacks_;
    return s;
}

void TextAtlas::BeginFrame(RenderBackend& backend, const std::set<int>& lostTextures) {
    for (Page& p : pages_)
        if (p.texture <= 0 || lostTextures.count(p.texture)) {
            // The surface still holds every packed run, so nothing is rasterised again; the whole
            // page goes out here and leaves no changed area to upload.
            p.texture = backend.AddTexture(p.pixels);
            p.dirtyX0 = 1, p.dirtyX1 = 0;
        }
    const double page = static_cast<double>(pageSize_) * static_cast<double>(pageSize_);
    // For 1024x1024 pages the limit is about 419430 pixels of held runs, counted without padding.
    // A single page is not repacked, however little of it is in use.
    if (pages_.size() > 1 && static_cast<double>(liveArea_) < kRepackBelow * page) {
        // Every page but the first goes; the first is emptied and kept with its texture.
        for (size_t i = 1; i < pages_.size(); ++i) {
            backend.RemoveTexture(pages_[i].texture);
            SDL_FreeSurface(pages_[i].pixels);
        }
        pages_.resize(1);
        DropAll();
        ++repacks_;
    }
}

void TextAtlas::DropAll() {
    for (Page& p : pages_) {
        // Only the surface is cleared; the texture keeps its old pixels until Upload() covers
        // them. New runs mark their padding as changed too, so old pixels do not show at their
        // edges.
        std::memset(p.pixels->pixels, 0, static_cast<size_t>(p.pixels->h) * static_cast<size_t>(p.pixels->pitch));
        p.shelves.clear();
        p.nextShelfY = 0;
        p.dirtyX0 = 1, p.dirtyX1 = 0;
    }
    slots_.clear();
    byKey_.clear();
    liveArea_ = 0;
    ++generation_;
}

// Finds room for a padded cell and returns its top-left corner in x and y. For a height of 10, a
// shelf of 12 wins over one of 18, and one of 25 is passed over while a new shelf still fits
// below; on a full page the tall one is used after all.
bool TextAtlas::PlaceIn(Page& page, int w, int h, int& x, int& y) {
    const int pw = page.pixels->w, ph = page.pixels->h;
    if (w > pw || h > ph) return false;
    // The lowest shelf it fits, wasting the least height; else a new shelf.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= h && pw - s.x >= w && (!best || s.height < best->height)) best = &s;
    // A shelf much taller than the run would waste most of its room: a new one is better.
    if (best && best->height > h * 2 && page.nextShelfY + h <= ph) best = nullptr;
    if (!best) {
        if (page.nextShelfY + h > ph) return false;
        page.shelves.push_back({page.nextShelfY, h, 0});
        page.nextShelfY += h;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

int TextAtlas::AddPage(RenderBackend& backend, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("Cannot make a text page of {}x{}: {}", w, h, SDL_GetError());
        return -1;
    }
    // Padding is never written later, so it is transparent only because the page starts at zero.
    std::memset(s->pixels, 0, static_cast<size_t>(s->h) * static_cast<size_t>(s->pitch));
    Page p;
    p.pixels = s;
    p.texture = backend.AddTexture(s);
    if (p.texture <= 0) {
        SDL_FreeSurface(s);
        return -1;
    }
    pages_.push_back(std::move(p));
    return static_cast<int>(pages_.size()) - 1;
}

bool TextAtlas::Place(int w, int h, int& page, int& x, int& y) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (PlaceIn(pages_[i], w, h, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    return false;
}

int TextAtlas::Acquire(RenderBackend& backend, const RunImage& image, int pixelSize) {
    if (!image.run || !image.font) return -1;
    const ShapedRun& run = *image.run;
    // The key holds what tells one picture from another. Separators keep neighbouring numbers
    // apart: without the slash, size 12 with outline 3 would equal size 1 with outline 23. The
    // text goes last, so nothing in it can be mistaken for another field.
    key_.clear();
    key_.append(run.face.path).push_back('\x1f');
    key_.append(std::to_string(run.face.faceIndex)).push_back('\x1f');
    key_.append(run.script).push_back(run.rightToLeft() ? 'r' : 'l');
    key_.append(std::to_string(pixelSize)).push_back('/');
    key_.append(std::to_string(image.outline)).push_back('\x1f');
    key_.append(run.text);
    if (auto it = byKey_.find(key_); it != byKey_.end()) {
        Slot& slot = slots_[static_cast<size_t>(it->second)];
        // An unused run that is taken up again counts as live area once more, mirroring the
        // subtraction in Release().
        if (slot.users++ == 0) liveArea_ += static_cast<long long>(slot.w) * slot.h;
        return it->second;
    }
    SDL_Surface* rendered = RenderRun(image);
    if (!rendered) return -1;
    // Pages are ARGB8888, so the rows can be copied below as plain 4-byte pixels.
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    // Failures are not stored in byKey_, so the next Acquire() of the same run tries again.
    int result = -1;
    if (argb && argb->w > 0 && argb->h > 0) {
        const int w = argb->w + 2 * kPadding, h = argb->h + 2 * kPadding;
        const int limit = backend.MaxTextureSize();
        const int side = std::min(pageSize_, limit);
        int page = -1, x = 0, y = 0;
        // With pages of 1024 and a texture limit of 2048, a padded run of 1500x20 gets a page of
        // exactly that size, while one 3000 wide gets none and the result stays -1.
        if (!Place(w, h, page, x, y)) {
            // A run bigger than a page gets a page of its own size.
            page = w > side || h > side ? (w <= limit && h <= limit ? AddPage(backend, w, h) : -1)
                                        : AddPage(backend, side, side);
            if (page >= 0 && !PlaceIn(pages_[static_cast<size_t>(page)], w, h, x, y)) page = -1;
        }
        if (page >= 0) {
            Page& p = pages_[static_cast<size_t>(page)];
            SDL_LockSurface(argb);
            // Copied row by row because the two surfaces may differ in pitch.
            for (int row = 0; row < argb->h; ++row)
                std::memcpy(static_cast<uint8_t*>(p.pixels->pixels) + (y + kPadding + row) * p.pixels->pitch +
                                (x + kPadding) * 4,
                            static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch,
                            static_cast<size_t>(argb->w) * 4);
            SDL_UnlockSurface(argb);
            // One box grows around all changes, with exclusive right and bottom edges: cells
            // spanning x 0 to 32 and 32 to 72 upload as 0 to 72.
            if (p.dirtyX0 > p.dirtyX1) {
                p.dirtyX0 = x, p.dirtyY0 = y, p.dirtyX1 = x + w, p.dirtyY1 = y + h;
            } else {
                p.dirtyX0 = std::min(p.dirtyX0, x), p.dirtyY0 = std::min(p.dirtyY0, y);
                p.dirtyX1 = std::max(p.dirtyX1, x + w), p.dirtyY1 = std::max(p.dirtyY1, y + h);
            }
            result = static_cast<int>(slots_.size());
            // The slot excludes the padding, so a 30x12 picture keeps that size although its cell
            // takes 32x14.
            slots_.push_back({page, x + kPadding, y + kPadding, argb->w, argb->h, 1});
            liveArea_ += static_cast<long long>(argb->w) * argb->h;
            byKey_.emplace(key_, result);
            ++rasterised_;
        } else {
            Log::Error("A text of {}x{} pixels does not fit a texture.", argb->w, argb->h);
        }
    }
    if (argb && argb != rendered) SDL_FreeSurface(argb);
    SDL_FreeSurface(rendered);
    return result;
}

void TextAtlas::Release(int slot, unsigned generation) {
    // After a drop the same index may belong to another run, so the generation is checked before
    // the slot is touched.
    if (generation != generation_ || slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    // The last release only moves the area to dead space; the run stays in byKey_ for reuse.
    if (s.users > 0 && --s.users == 0) liveArea_ -= static_cast<long long>(s.w) * s.h;
}

void TextAtlas::Upload(RenderBackend& backend) {
    for (Page& p : pages_) {
        if (p.dirtyX0 > p.dirtyX1) continue;
        const int x0 = p.dirtyX0, y0 = p.dirtyY0;
        const int x1 = std::min(p.dirtyX1, p.pixels->w), y1 = std::min(p.dirtyY1, p.pixels->h);
        p.dirtyX0 = 1, p.dirtyX1 = 0;
        if (x1 <= x0 || y1 <= y0) continue;
        if (!backend.UpdateTexture(p.texture, p.pixels, x0, y0, x1 - x0, y1 - y0)) {
            // The backend lost it (or keeps no such textures): the whole page anew.
            backend.RemoveTexture(p.texture);
            // The page's texture id can change here, so PageTexture() has to be read after
            // Upload(). If this fails too, BeginFrame() tries again.
            p.texture = backend.AddTexture(p.pixels);
        }
    }
}

}  // namespace engine
