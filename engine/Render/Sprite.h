#pragma once
// Sprites: named pictures, rasterised for the screen and packed into texture atlases.
//
// Files: every *.svg and *.png under the sprites folder (any depth) is a sprite named by its
// file stem ("sprites/tanks/tank_player_a.svg" is "tank_player_a"). The first folder level
// below the sprites folder names the atlas it is packed into ("tanks"); files straight in the
// folder go to the atlas "default". Pictures of one atlas share textures, so they batch.
//
// Atlases by use: "atlases.json" in the sprites folder may gather folders into one atlas, so
// that what one screen draws shares few pages:
//   { "version": 1, "atlases": [ { "name": "battle", "folders": ["tiles", "ui/hud"] }, ... ] }
// A picture goes to the atlas of the longest listed folder that holds it (at any depth);
// pictures in no listed folder keep the rule above.
//
// Size: an SVG's own width and height are its size at the reference scale, where 64 px are
// one world unit; it is rasterised for the current screen scale. A PNG keeps its pixels and
// is drawn at pixels / pixelsPerUnit world units.
//
// Pages are laid out from the files' headers alone; a page's pictures are rasterised only
// when the page is first asked for (MakePage: the renderer asks when something first draws
// from it), and kept in the cache folder when one is set (see AtlasCache.h), so a later run
// reads the page instead of rasterising it again.
//
// Companion file: "<stem>.json" beside the picture may set
//   { "pixelsPerUnit": 64,
//     "frames": { "columns": 3, "rows": 1, "names": ["water_0", "water_1", "water_2"] } }
// "frames" cuts the picture into a grid of equal frames, row by row from the top left; they
// are named "<stem>_0", "<stem>_1", ... unless "names" lists them. A cut picture has no
// sprite of its own name, only its frames.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/AtlasCache.h"

struct SDL_Surface;

namespace engine {

struct Sprite {
    std::string name;
    std::filesystem::path file;
    std::string atlas;
    // The atlas page holding the picture; -1 when it cannot be drawn (not laid out yet, or its
    // file could not be read).
    int page = -1;
    // Where it sits in its page, in pixels, and as texture coordinates.
    int x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // Its size in world units (its reference size over pixelsPerUnit).
    Vec2 worldSize;
    float pixelsPerUnit = 64.f;

    bool Drawable() const { return page >= 0; }
};

struct AtlasPage {
    std::string atlas;
    int width = 0;
    int height = 0;
    int sprites = 0;
    // Everything its pixels depend on, hashed: the name it is cached under.
    uint64_t key = 0;
    // Set by MakePage: the page was made, read from the cache rather than rasterised, and
    // every picture on it could be read.
    bool made = false;
    bool fromCache = false;
    bool complete = false;
};

// The size an SVG reader gives the picture asked for none, from its root element's width and
// height (plain pixels) or view box; false when they say nothing it can use.
bool SvgNaturalSize(const std::string& bytes, int& width, int& height);

class SpriteLibrary {
public:
    // Pixels of art per world unit at the reference resolution.
    static constexpr float kReferencePixelsPerUnit = 64.f;
    // Space around each picture in a page; its edge pixels are repeated into it so that
    // filtering never pulls in a neighbour.
    static constexpr int kPadding = 2;

    SpriteLibrary() = default;
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Indexes every sprite file under `folder`; reads companion files but no pictures. A
    // missing folder is no sprites (not an error). Two sprites of one name: logged, the first
    // (in path order) is kept.
    void SetFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }

    // Where pages are kept between runs; empty (the default) keeps none.
    void SetCacheFolder(const std::filesystem::path& folder);
    const std::filesystem::path& CacheFolder() const { return cache_.Folder(); }

    // Lays the pictures out for `scale` (screen pixels per reference pixel), from the files'
    // headers, into pages no larger than maxPageSize per atlas. A file that cannot be read is
    // logged with its path and its sprites stay undrawable; false when any file failed. With
    // `rasterise` every page is made at once (MakePage) and kept in PageSurfaces.
    bool Build(float scale, int maxPageSize = 2048, bool rasterise = true);
    bool Built() const { return built_; }
    float Scale() const { return scale_; }
    // Bumped by SetFolder and Build.
    unsigned Generation() const { return generation_; }

    // The sprite of a name, or -1.
    int Find(std::string_view name) const;
    const Sprite& Get(int id) const { return sprites_[static_cast<size_t>(id)]; }
    size_t Count() const { return sprites_.size(); }
    const std::vector<Sprite>& All() const { return sprites_; }

    const std::vector<AtlasPage>& Pages() const { return pages_; }
    // The picture of one page (ARGB8888) for the caller to free: read from the cache folder
    // when a file there holds exactly this page, else rasterised (and then stored there).
    // A picture that cannot be read is logged and its sprites become undrawable; nullptr when
    // there is no such page or no picture of its size can be made.
    SDL_Surface* MakePage(int page);
    // The same pixels handed to `rows` (see PageRows): read from the cache a band at a time,
    // so the page never lies whole in memory beside its texture. False when there is no such
    // page or no picture of its size can be made.
    bool WritePage(int page, const PageRows& rows);
    // The pages made by Build with `rasterise` (ARGB8888), kept until ReleasePageSurfaces.
    const std::vector<SDL_Surface*>& PageSurfaces() const { return pageSurfaces_; }
    void ReleasePageSurfaces();

private:
    struct Source {
        std::filesystem::path file;
        std::string atlas;
        bool svg = true;
        int columns = 1;
        int rows = 1;
        float pixelsPerUnit = kReferencePixelsPerUnit;
        std::vector<int> sprites;  // one per frame, row by row
        // Set by Build: the hash of the file's bytes, its size at the reference scale and at
        // the built scale.
        uint64_t contentHash = 0;
        int refWidth = 0, refHeight = 0;
        int width = 0, height = 0;
    };
    // Where one sprite (a frame) comes from in its source picture and lies in its page.
    struct Placement {
        int sprite;
        int source;
        int x0, y0, width, height;  // in the source, at the built scale
        int page = -1, x = 0, y = 0;
    };

    void Clear();
    void ReadAtlasTable();
    std::string AtlasOf(const std::filesystem::path& file) const;
    void Pack(int maxPageSize);
    bool ReadCachedPage(int page, const PageRows& rows);
    SDL_Surface* RasterisePage(int page);
    void PageMade(int page, bool fromCache, bool complete);

    std::filesystem::path folder_;
    std::vector<Source> sources_;
    std::vector<Sprite> sprites_;
    std::map<std::string, int, std::less<>> byName_;
    // Folders named by atlases.json and their atlas.
    std::vector<std::pair<std::string, std::string>> atlasFolders_;
    std::vector<Placement> placements_;
    std::vector<AtlasPage> pages_;
    std::vector<SDL_Surface*> pageSurfaces_;
    AtlasCache cache_;
    bool cacheWarned_ = false;
    float scale_ = 1.f;
    bool built_ = false;
    unsigned generation_ = 0;
};

}  // namespace engine
