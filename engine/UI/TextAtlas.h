#pragma once
// One set of textures for every text of the UI, so all texts go out in the draw calls of one
// texture instead of one each.
//
// What it holds are shaped runs, not single glyphs: SDL_ttf shapes a run of one script and
// direction with HarfBuzz and rasterises it whole, and only a whole run keeps the joined
// Arabic letters, Thai marks and Devanagari conjuncts the shaper made. A run is rasterised
// white (its coverage in the alpha) once per face, pixel size, outline and text, and tinted
// when drawn, so a label's colour can change without rasterising anything. Runs of the same
// words are shared by every label that shows them.
//
// Pages are packed in shelves; a full page gets a new one beside it. Runs no label holds any
// more stay for reuse until the pages are mostly dead space: then everything is dropped
// between frames and the Generation() changes, and each label asks for its runs again.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/UI/Fonts.h"

struct SDL_Surface;

namespace engine {

class RenderBackend;

struct TextAtlasStats {
    int pages = 0;
    int slots = 0;       // runs in the pages
    int liveSlots = 0;   // runs some label holds
    int rasterised = 0;  // runs rasterised since the atlas was made
    int repacks = 0;     // times everything was dropped to pack the live runs again
};

class TextAtlas {
public:
    // Where a run's picture is: its page and its pixel rectangle there.
    struct Slot {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;
        int users = 0;
    };

    explicit TextAtlas(int pageSize = 1024);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Before a frame's texts ask for runs: makes the textures `backend` lost again (a new
    // output) and drops everything when the pages are mostly dead space.
    void BeginFrame(RenderBackend& backend, const std::set<int>& lostTextures);
    // The slot of a run's picture, rasterised and packed on first use; one more user of it.
    // -1 when SDL_ttf draws nothing or no texture can be made.
    int Acquire(RenderBackend& backend, const RunImage& image, int pixelSize);
    // One user fewer (a slot of an older generation is ignored).
    void Release(int slot, unsigned generation);
    // Sends what was packed this frame to the page textures, before the UI draws.
    void Upload(RenderBackend& backend);
    // Forgets every page and texture (the backend is going away).
    void Clear();

    const Slot& Get(int slot) const { return slots_[static_cast<size_t>(slot)]; }
    // The texture of a page and its size in pixels.
    int PageTexture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
    Vec2 PageSize(int page) const;
    // Changes whenever every slot was dropped: slots of an older generation mean nothing.
    unsigned Generation() const { return generation_; }
    TextAtlasStats Stats() const;

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        SDL_Surface* pixels = nullptr;
        int texture = 0;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        // What changed since the last upload (x0 > x1: nothing).
        int dirtyX0 = 1, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    bool PlaceIn(Page& page, int w, int h, int& x, int& y);
    int AddPage(RenderBackend& backend, int w, int h);
    void DropAll();

    int pageSize_;
    std::vector<Page> pages_;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, int> byKey_;
    std::string key_;
    unsigned generation_ = 1;
    long long liveArea_ = 0;
    int rasterised_ = 0;
    int repacks_ = 0;
};

}  // namespace engine
