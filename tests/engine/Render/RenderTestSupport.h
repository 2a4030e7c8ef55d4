/*
 * Creates a temporary content folder, fills it with generated SVG, PNG and JSON files, and
 * configures a headless engine to load from it. A test writes its files through ContentFolder,
 * builds an engine from Config, adds a camera and sprites, steps a frame, then checks the saved
 * picture with PixelAt and Near or the log with Logged. Config passes on only the folder's path,
 * so the ContentFolder object has to stay alive for as long as the engine may read from it.
 */
#pragma once
// A throw-away content folder for render tests: sprites and sorting layers written on the
// spot, and an engine pointed at it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteRenderer.h"

namespace rendertest {

// The view box matches the pixel size, so one SVG unit is one picture pixel. The fill text goes
// into the attribute unescaped and must be a plain SVG colour such as "#ff0000".
inline std::string SolidSvg(const std::string& fill, int w = 64, int h = 64) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
                       R"(<rect x="0" y="0" width="{0}" height="{1}" fill="{2}"/></svg>)",
                       w, h, fill);
}

// Left half one colour, right half another: shows which way a picture is mirrored.
inline std::string HalvesSvg(const std::string& left, const std::string& right) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
        R"(<rect x="0" y="0" width="32" height="64" fill="{}"/><rect x="32" y="0" width="32" height="64" fill="{}"/></svg>)",
        left, right);
}

// Owns one directory for its whole lifetime and deletes it with everything inside at the end.
// Copying is disabled because two owners would delete the same directory.
class ContentFolder {
public:
    ContentFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter keeps
        // folders within one process apart.
        root_ = std::filesystem::temp_directory_path() /
                fmt::format("ironbrick-render-{}-{}", static_cast<long>(getpid()), counter++);
        // Process ids get reused, so a folder left by a run that did not clean up could otherwise
        // mix its files into this one.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "sprites");
        std::filesystem::create_directories(root_ / "templates");
    }
    ~ContentFolder() {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        auto p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::filesystem::path Sprite(const std::string& relative, const std::string& svg) const {
        return Write("sprites/" + relative, svg);
    }
    // The names are pasted inside a JSON array, so the caller passes them already quoted and
    // separated by commas. The doubled braces are fmt's escape for literal ones.
    void Layers(const std::string& names) const {
        Write("render/sorting_layers.json", fmt::format(R"({{"version": 1, "layers": [{}]}})", names));
    }
    // A PNG of one colour (ARGB), written through SDL_image like any other picture.
    std::filesystem::path PngSprite(const std::string& relative, int w, int h, Uint32 argb) const {
        auto p = root_ / "sprites" / relative;
        std::filesystem::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // A null rectangle fills the whole surface. The value is written as a raw pixel, which
        // matches ARGB because of the surface format chosen above: 0xff00ff00 is opaque green.
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, p.string().c_str());
        SDL_FreeSurface(s);
        return p;
    }

private:
    std::filesystem::path root_;
};

// With both sizes left at 0 no picture is asked for, so tests can only look at statistics and
// recorded draws; a size is needed before a screenshot can be saved.
inline engine::EngineConfig Config(const ContentFolder& content, int offscreenW = 0, int offscreenH = 0) {
    engine::EngineConfig c;
    c.headless = true;
    c.assetsDir = content.Root();
    c.offscreenWidth = offscreenW;
    c.offscreenHeight = offscreenH;
    return c;
}

// A camera object at `position` with the given view height.
inline engine::Camera* AddCamera(engine::Engine& eng, engine::Vec2 position = {}, float orthographicSize = 15.f) {
    auto* o = eng.world().CreateObject("Camera");
    o->SetPosition(position);
    auto* cam = o->AddComponent<engine::Camera>();
    // This is half the visible height in world units: 15 shows 30 units from top to bottom.
    cam->orthographicSize = orthographicSize;
    return cam;
}

// The sprite is named without folder or extension, so "sprites/a/red.svg" is "red". The component
// is returned so that a test can still set size, pivot, flips or colour before the next step.
inline engine::SpriteRenderer* AddSprite(engine::Engine& eng, const std::string& name, const std::string& sprite,
                                         engine::Vec2 position = {}, const std::string& layer = "Default",
                                         int order = 0, engine::GameObject* parent = nullptr) {
    auto* o = eng.world().CreateObject(name, parent);
    o->SetPosition(position);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// True when some line of `level` holds `fragment`.
inline bool Logged(const engine::LogCapture& log, engine::LogLevel level, const std::string& fragment) {
    for (const auto& l : log.Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Joins the captured lines into one text, for printing beside a failed expectation.
inline std::string AllLines(const engine::LogCapture& log) {
    std::string all;
    for (const auto& t : log.Texts()) all += t + "\n";
    return all;
}

struct Rgb {
    int r, g, b;
};

// Reads one pixel whatever the surface's format. The coordinates are not checked, so they must lie
// inside the picture.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 p = 0;
    SDL_LockSurface(s);
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    // Only as many bytes as the format uses are copied, so a 24-bit PNG does not read past its
    // last pixel; the rest of p stays zero. Rows are found through pitch because they may be
    // padded beyond the width.
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

// Each channel is compared on its own and the limit is inclusive: with 24, a red of 231 still
// matches 255 and 230 does not.
inline bool Near(Rgb a, Rgb b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string ToString(Rgb c) { return fmt::format("({}, {}, {})", c.r, c.g, c.b); }

// unique_ptr skips the deleter for null, so a failed IMG_Load simply gives an empty Surface that
// tests as false.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace rendertest
