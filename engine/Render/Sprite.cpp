#include "engine/Render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/Content/JsonReader.h"
#include "engine/Core/Hash64.h"
#include "engine/Core/Log.h"

namespace engine {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SurfacePtr owned(s);
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

struct SvgAttribute {
    std::string_view name, value;
    char quote;
};

// The attributes of the root <svg> element; `start` and `end` are where its tag's "<svg" and
// the end of its last attribute lie. False when there is no root element this can read.
bool SvgRoot(const std::string& bytes, std::vector<SvgAttribute>& attributes, size_t& start, size_t& end) {
    start = bytes.find("<svg");
    while (start != std::string::npos && start + 4 < bytes.size() &&
           !std::isspace(static_cast<unsigned char>(bytes[start + 4])) && bytes[start + 4] != '>' &&
           bytes[start + 4] != '/')
        start = bytes.find("<svg", start + 4);
    if (start == std::string::npos || start + 4 >= bytes.size()) return false;

    size_t i = start + 4;
    auto skipSpace = [&] {
        while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
    };
    for (;;) {
        skipSpace();
        if (i >= bytes.size()) return false;
        if (bytes[i] == '>' || bytes[i] == '/') break;
        size_t nameStart = i;
        while (i < bytes.size() && bytes[i] != '=' && bytes[i] != '>' && bytes[i] != '/' &&
               !std::isspace(static_cast<unsigned char>(bytes[i])))
            ++i;
        std::string_view name(bytes.data() + nameStart, i - nameStart);
        skipSpace();
        if (i >= bytes.size() || bytes[i] != '=') return false;
        ++i;
        skipSpace();
        if (i >= bytes.size() || (bytes[i] != '"' && bytes[i] != '\'')) return false;
        const char quote = bytes[i++];
        size_t valueEnd = bytes.find(quote, i);
        if (valueEnd == std::string::npos) return false;
        attributes.push_back({name, std::string_view(bytes.data() + i, valueEnd - i), quote});
        i = valueEnd + 1;
    }
    end = i;
    return true;
}

// A length in plain pixels ("64", "64.5", "64px"); false for any other unit.
bool PixelLength(std::string_view text, float& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    if (text.empty()) return false;
    const std::string copy(text);
    char* stop = nullptr;
    out = std::strtof(copy.c_str(), &stop);
    return stop == copy.c_str() + copy.size() && std::isfinite(out) && out > 0.f;
}

}  // namespace

// The size the SVG reader gives a picture asked for none, read from the root element's
// width and height (or its view box) instead of rasterising the picture to learn it.
bool SvgNaturalSize(const std::string& bytes, int& width, int& height) {
    std::vector<SvgAttribute> attributes;
    size_t start = 0, end = 0;
    if (!SvgRoot(bytes, attributes, start, end)) return false;
    std::string_view w, h, viewBox;
    for (const auto& a : attributes) {
        if (a.name == "width")
            w = a.value;
        else if (a.name == "height")
            h = a.value;
        else if (a.name == "viewBox")
            viewBox = a.value;
    }
    float fw = 0.f, fh = 0.f;
    if (!w.empty() || !h.empty()) {
        if (!PixelLength(w, fw) || !PixelLength(h, fh)) return false;
    } else {
        std::string box(viewBox);
        for (char& c : box)
            if (c == ',') c = ' ';
        float x = 0, y = 0;
        if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &fw, &fh) != 4 || !(fw > 0.f) || !(fh > 0.f)) return false;
    }
    if (fw > 1e5f || fh > 1e5f) return false;
    width = static_cast<int>(fw);
    height = static_cast<int>(fh);
    return width > 0 && height > 0;
}

namespace {

// The size a PNG's header gives.
bool PngSize(const std::string& bytes, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The SVG text with its root element asked to fill exactly width x height pixels, stretching
// its view box to both (by a hair more one way than the other). Asked for a size through the
// reader instead, the picture keeps its proportions, so one side falls a fraction of a pixel
// short of the whole pixels it is given and its last row or column comes out half covered:
// drawn edge to edge, tiles then show a thin line of whatever lies under them. Empty when the
// text has no root element this can change.
std::string FillingSvg(const std::string& bytes, int width, int height, int refWidth, int refHeight) {
    std::vector<SvgAttribute> attributes;
    size_t start = 0, i = 0;
    if (!SvgRoot(bytes, attributes, start, i)) return {};

    std::string tag = "<svg";
    bool viewBox = false;
    for (const auto& a : attributes) {
        if (a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio") continue;
        viewBox = viewBox || a.name == "viewBox";
        tag += fmt::format(" {}={}{}{}", a.name, a.quote, a.value, a.quote);
    }
    // Without a view box the picture's own size is its view; keeping that is what lets the
    // new size scale it.
    if (!viewBox) tag += fmt::format(R"( viewBox="0 0 {} {}")", refWidth, refHeight);
    tag += fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", width, height);
    return bytes.substr(0, start) + tag + bytes.substr(i);
}

std::string ReadBytes(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

SurfacePtr ReadPicture(const std::string& bytes, bool svg, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) error = IMG_GetError();
    if (!s && error.empty()) error = "not a picture";
    return ToArgb(s);
}

// A picture's size at the reference scale and the size it takes at the asked scale.
struct PictureSize {
    int refWidth = 0, refHeight = 0;
    int width = 0, height = 0;
};

bool DrawnAsIs(bool svg, float scale) { return !svg || std::abs(scale - 1.f) < 1e-4f; }

// The sizes of a picture from its header (an SVG's root element, a PNG's IHDR), rasterising
// it only when the header says nothing usable. An SVG cut into columns x rows frames takes
// whole pixels per frame, so that every frame gets the same size and meets its neighbours
// on a pixel boundary. False (with the reason) when it is no picture.
bool MeasurePicture(const std::string& bytes, bool svg, float scale, int columns, int rows, PictureSize& out,
                    std::string& error) {
    if (!(svg ? SvgNaturalSize(bytes, out.refWidth, out.refHeight) : PngSize(bytes, out.refWidth, out.refHeight))) {
        // The SVG reader gives the picture's own size when asked for none.
        SurfacePtr natural = ReadPicture(bytes, svg, 0, 0, error);
        if (!natural) return false;
        out.refWidth = natural->w;
        out.refHeight = natural->h;
    }
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    auto pixels = [&](int ref, int parts) {
        float frame = static_cast<float>(ref) / static_cast<float>(parts) * scale;
        return parts * std::max(1, static_cast<int>(std::ceil(frame - 1e-3f)));
    };
    const bool asIs = DrawnAsIs(svg, scale);
    out.width = asIs ? out.refWidth : pixels(out.refWidth, columns);
    out.height = asIs ? out.refHeight : pixels(out.refHeight, rows);
    return true;
}

// The picture rasterised to exactly the size MeasurePicture gave. nullptr (with the reason)
// when it cannot be read.
SurfacePtr RasterisePicture(const std::string& bytes, bool svg, float scale, const PictureSize& size,
                            std::string& error) {
    SurfacePtr picture;
    if (DrawnAsIs(svg, scale)) {
        picture = ReadPicture(bytes, svg, 0, 0, error);
    } else {
        if (std::string filling = FillingSvg(bytes, size.width, size.height, size.refWidth, size.refHeight);
            !filling.empty()) {
            SurfacePtr exact = ReadPicture(filling, svg, 0, 0, error);
            if (exact && exact->w == size.width && exact->h == size.height) return exact;
        }
        error.clear();
        picture = ReadPicture(bytes, svg, size.width, size.height, error);
    }
    if (!picture || (picture->w == size.width && picture->h == size.height)) return picture;
    // The reader kept the picture's proportions (or the file's pixels disagree with its
    // header): stretched to the place it was laid out for.
    SurfacePtr fitted(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!fitted) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture.get(), nullptr, fitted.get(), nullptr);
    return fitted;
}

// Copies `r` of `src` to (x, y) of `dst` and repeats its edge pixels into the padding ring.
void BlitExtruded(SDL_Surface* src, const SDL_Rect& r, SDL_Surface* dst, int x, int y, int pad) {
    const int extrude = pad / 2 > 0 ? pad / 2 : 0;
    auto srcRow = [&](int row) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (r.y + row) * src->pitch) + r.x;
    };
    auto dstRow = [&](int row) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + row * dst->pitch);
    };
    for (int row = -extrude; row < r.h + extrude; ++row) {
        const Uint32* s = srcRow(std::clamp(row, 0, r.h - 1));
        Uint32* d = dstRow(y + row);
        std::memcpy(d + x, s, static_cast<size_t>(r.w) * 4);
        for (int e = 1; e <= extrude; ++e) {
            d[x - e] = s[0];
            d[x + r.w - 1 + e] = s[r.w - 1];
        }
    }
}

// Calls work(0) .. work(count - 1), spread over the processors this process may run on (at
// most eight threads, the caller's among them); returns when all are done. SDL's threads,
// so that what SDL keeps per thread (its error text) goes with them.
void RunSideBySide(size_t count, const std::function<void(size_t)>& work) {
    size_t threads = static_cast<size_t>(std::max(1, SDL_GetCPUCount()));
#if defined(__linux__)
    // Pinned to fewer processors (taskset, a container's share): only those.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) threads = static_cast<size_t>(std::max(1, CPU_COUNT(&allowed)));
#endif
    threads = std::min<size_t>({threads, 8, count});
    struct Shared {
        const std::function<void(size_t)>* work;
        size_t count;
        std::atomic<size_t> next{0};
        void Run() {
            for (size_t i = next++; i < count; i = next++) (*work)(i);
        }
    } shared{&work, count};
    auto entry = [](void* data) {
        static_cast<Shared*>(data)->Run();
        return 0;
    };
    std::vector<SDL_Thread*> helpers;
    // A thread that cannot be had leaves its share to the others.
    for (size_t t = 1; t < threads; ++t)
        if (SDL_Thread* thread = SDL_CreateThread(entry, "atlas", &shared)) helpers.push_back(thread);
    shared.Run();
    for (SDL_Thread* thread : helpers) SDL_WaitThread(thread, nullptr);
}

}  // namespace

SpriteLibrary::~SpriteLibrary() { ReleasePageSurfaces(); }

void SpriteLibrary::Clear() {
    ReleasePageSurfaces();
    sources_.clear();
    sprites_.clear();
    byName_.clear();
    atlasFolders_.clear();
    placements_.clear();
    pages_.clear();
    built_ = false;
}

void SpriteLibrary::SetCacheFolder(const std::filesystem::path& folder) {
    cache_ = AtlasCache(folder);
    cacheWarned_ = false;
}

void SpriteLibrary::ReadAtlasTable() {
    std::error_code ec;
    const auto table = folder_ / "atlases.json";
    if (!std::filesystem::exists(table, ec)) return;
    JsonReader r = JsonReader::FromFile(table);
    std::vector<std::pair<std::string, std::string>> folders;
    r.Each("atlases", [&](JsonReader& atlas, size_t) {
        std::string name;
        if (!atlas.String("name", name)) return;
        if (name.empty()) atlas.Fail("name", "expected the atlas's name");
        atlas.Each("folders", [&](JsonReader& f, size_t) {
            std::string folder = f.Value().is_string() ? f.Value().get<std::string>() : std::string();
            while (!folder.empty() && folder.back() == '/') folder.pop_back();
            if (folder.empty() || folder.front() == '/' || folder.find("..") != std::string::npos) {
                f.Fail("expected a folder below the sprites folder, such as \"ui/hud\"");
                return;
            }
            for (const auto& [known, owner] : folders)
                if (known == folder) f.Fail(fmt::format("'{}' is already in the atlas '{}'", folder, owner));
            folders.emplace_back(folder, name);
        });
    });
    // A table with faults groups nothing: half of it would scatter pictures in surprising ways.
    if (r.LogErrors()) atlasFolders_ = std::move(folders);
}

std::string SpriteLibrary::AtlasOf(const std::filesystem::path& file) const {
    const auto rel = file.lexically_relative(folder_);
    const std::string parent = rel.parent_path().generic_string();
    const std::string* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [folder, atlas] : atlasFolders_) {
        const bool holds =
            parent == folder || (parent.size() > folder.size() && parent.compare(0, folder.size(), folder) == 0 &&
                                 parent[folder.size()] == '/');
        if (holds && folder.size() >= bestLength) {
            best = &atlas;
            bestLength = folder.size();
        }
    }
    if (best) return *best;
    return std::distance(rel.begin(), rel.end()) > 1 ? rel.begin()->string() : "default";
}

void SpriteLibrary::ReleasePageSurfaces() {
    for (auto* s : pageSurfaces_) SDL_FreeSurface(s);
    pageSurfaces_.clear();
}

void SpriteLibrary::SetFolder(const std::filesystem::path& folder) {
    Clear();
    folder_ = folder;
    ++generation_;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
    ReadAtlasTable();

    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = Lower(it->path().extension().string());
        if (ext == ".svg" || ext == ".png") files.push_back(it->path());
    }
    // Path order, so that which of two same-named files wins never depends on the disk.
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        Source src;
        src.file = file;
        src.svg = Lower(file.extension().string()) == ".svg";
        src.atlas = AtlasOf(file);
        const std::string stem = file.stem().string();

        std::vector<std::string> names;
        auto companion = file.parent_path() / (stem + ".json");
        if (std::filesystem::exists(companion, ec)) {
            JsonReader r = JsonReader::FromFile(companion);
            r.Float("pixelsPerUnit", src.pixelsPerUnit, kReferencePixelsPerUnit);
            if (r.Ok() && src.pixelsPerUnit <= 0) r.Fail("pixelsPerUnit", "expected a number above 0");
            if (auto frames = r.Child("frames", true)) {
                frames->Int("columns", src.columns, 1);
                frames->Int("rows", src.rows, 1);
                if (src.columns < 1 || src.rows < 1) frames->Fail("expected at least one column and one row");
                frames->Each(
                    "names",
                    [&](JsonReader& n, size_t) {
                        if (n.Value().is_string() && !n.Value().get<std::string>().empty())
                            names.push_back(n.Value().get<std::string>());
                        else
                            n.Fail("expected the name of a frame");
                    },
                    true);
                if (r.Ok() && names.empty())
                    for (int i = 0; i < src.columns * src.rows; ++i) names.push_back(stem + "_" + std::to_string(i));
                if (r.Ok() && names.size() != static_cast<size_t>(src.columns * src.rows))
                    frames->Fail("names", fmt::format("expected {} names, one per frame", src.columns * src.rows));
            }
            if (!r.LogErrors()) continue;
        }
        if (names.empty()) names.push_back(stem);

        for (auto& name : names) {
            if (auto it = byName_.find(name); it != byName_.end()) {
                Log::Error("Sprite '{}' is defined by both '{}' and '{}'; the first is used.", name,
                           sprites_[static_cast<size_t>(it->second)].file.string(), file.string());
                continue;
            }
            Sprite s;
            s.name = name;
            s.file = file;
            s.atlas = src.atlas;
            s.pixelsPerUnit = src.pixelsPerUnit;
            int id = static_cast<int>(sprites_.size());
            sprites_.push_back(std::move(s));
            byName_.emplace(name, id);
            src.sprites.push_back(id);
        }
        // A frame whose name was taken keeps its place in the grid but is not drawn.
        while (src.sprites.size() < names.size()) src.sprites.push_back(-1);
        sources_.push_back(std::move(src));
    }
}

int SpriteLibrary::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

bool SpriteLibrary::Build(float scale, int maxPageSize, bool rasterise) {
    ReleasePageSurfaces();
    pages_.clear();
    placements_.clear();
    scale_ = scale;
    built_ = true;
    ++generation_;
    for (auto& s : sprites_) s.page = -1;
    maxPageSize = std::max(64, maxPageSize);

    bool ok = true;
    for (size_t si = 0; si < sources_.size(); ++si) {
        Source& src = sources_[si];
        bool opened = false;
        const std::string bytes = ReadBytes(src.file, opened);
        std::string error = opened ? "" : "cannot be opened";
        PictureSize size;
        if (!opened || !MeasurePicture(bytes, src.svg, scale, src.columns, src.rows, size, error)) {
            Log::Error("Sprite file '{}' cannot be read: {}", src.file.string(), error);
            ok = false;
            continue;
        }
        src.contentHash = Hash64().Add(bytes).Value();
        src.refWidth = size.refWidth;
        src.refHeight = size.refHeight;
        src.width = size.width;
        src.height = size.height;
        if (src.width < src.columns || src.height < src.rows) {
            Log::Error("Sprite file '{}' is too small for {}x{} frames.", src.file.string(), src.columns, src.rows);
            ok = false;
            continue;
        }
        for (int i = 0; i < static_cast<int>(src.sprites.size()); ++i) {
            int id = src.sprites[static_cast<size_t>(i)];
            if (id < 0) continue;
            int c = i % src.columns, r = i / src.columns;
            auto cut = [](int size, int parts, int k) {
                return static_cast<int>(std::lround(double(size) * k / parts));
            };
            Placement place{id, static_cast<int>(si), cut(src.width, src.columns, c), cut(src.height, src.rows, r),
                            0, 0};
            place.width = cut(src.width, src.columns, c + 1) - place.x0;
            place.height = cut(src.height, src.rows, r + 1) - place.y0;
            Sprite& s = sprites_[static_cast<size_t>(id)];
            float refFrameW = src.svg ? float(src.refWidth) / float(src.columns) : float(place.width);
            float refFrameH = src.svg ? float(src.refHeight) / float(src.rows) : float(place.height);
            s.worldSize = {refFrameW / src.pixelsPerUnit, refFrameH / src.pixelsPerUnit};
            if (place.width + 2 * kPadding > maxPageSize || place.height + 2 * kPadding > maxPageSize) {
                Log::Error("Sprite '{}' ({}x{} px) does not fit an atlas page of {} px.", s.name, place.width,
                           place.height, maxPageSize);
                ok = false;
                continue;
            }
            placements_.push_back(place);
        }
    }
    Pack(maxPageSize);

    // What a page's pixels depend on, for its name in the cache: the rasteriser, the scale,
    // the page's size and, for every picture on it in order, its file's bytes and its place.
    const SDL_version* image = IMG_Linked_Version();
    std::vector<Hash64> keys(pages_.size());
    for (Hash64& h : keys)
        h.AddValue(image->major).AddValue(image->minor).AddValue(image->patch).AddValue(scale).AddValue(kPadding);
    for (size_t p = 0; p < pages_.size(); ++p) keys[p].AddValue(pages_[p].width).AddValue(pages_[p].height);
    for (const Placement& place : placements_) {
        const Source& src = sources_[static_cast<size_t>(place.source)];
        keys[static_cast<size_t>(place.page)]
            .AddValue(src.contentHash)
            .AddValue(src.svg)
            .AddValue(src.width)
            .AddValue(src.height)
            .AddValue(src.refWidth)
            .AddValue(src.refHeight)
            .AddValue(place.x0)
            .AddValue(place.y0)
            .AddValue(place.width)
            .AddValue(place.height)
            .AddValue(place.x)
            .AddValue(place.y);
    }
    for (size_t p = 0; p < pages_.size(); ++p) pages_[p].key = keys[p].Value();

    for (const Placement& place : placements_) {
        const AtlasPage& page = pages_[static_cast<size_t>(place.page)];
        Sprite& s = sprites_[static_cast<size_t>(place.sprite)];
        s.page = place.page;
        s.x = place.x;
        s.y = place.y;
        s.width = place.width;
        s.height = place.height;
        float pw = static_cast<float>(page.width), ph = static_cast<float>(std::max(1, page.height));
        s.u0 = static_cast<float>(s.x) / pw;
        s.v0 = static_cast<float>(s.y) / ph;
        s.u1 = static_cast<float>(s.x + s.width) / pw;
        s.v1 = static_cast<float>(s.y + s.height) / ph;
    }

    if (rasterise)
        for (size_t p = 0; p < pages_.size(); ++p) {
            pageSurfaces_.push_back(MakePage(static_cast<int>(p)));
            ok = ok && pageSurfaces_.back() && pages_[p].complete;
        }
    return ok;
}

namespace {

// The free space of a page as the outline of what is packed so far, seen from below: spans
// of x at the height where the free space above them begins. Each picture goes where its top
// ends lowest (then leftmost), resting on the outline; a tall strip beside short tiles wastes
// only the space under its own span, not a whole shelf's.
class Skyline {
public:
    Skyline(int width, int height) : width_(width), height_(height) { spans_.push_back({0, 0, width}); }

    // Where a w x h rectangle goes; false when it fits nowhere.
    bool Find(int w, int h, int& outX, int& outY) const {
        int bestTop = height_ + 1, bestX = 0, bestY = 0;
        for (size_t i = 0; i < spans_.size(); ++i) {
            const int x = spans_[i].x;
            if (x + w > width_) break;
            int y = 0;
            for (size_t j = i; j < spans_.size() && spans_[j].x < x + w; ++j) y = std::max(y, spans_[j].y);
            if (y + h <= height_ && y + h < bestTop) {
                bestTop = y + h;
                bestX = x;
                bestY = y;
            }
        }
        if (bestTop > height_) return false;
        outX = bestX;
        outY = bestY;
        return true;
    }

    void Place(int x, int y, int w, int h) {
        // The spans cover the whole width in order, so the first one under the picture is
        // where its own span goes; the others under it keep only what sticks out.
        std::vector<Span> next;
        next.reserve(spans_.size() + 2);
        bool placed = false;
        for (const Span& s : spans_) {
            const int end = s.x + s.width;
            if (end <= x || s.x >= x + w) {
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, s.y, x - s.x});
            if (!placed) next.push_back({x, y + h, w});
            placed = true;
            if (end > x + w) next.push_back({x + w, s.y, end - (x + w)});
        }
        // Neighbours at one height are one span.
        spans_.clear();
        for (const Span& s : next) {
            if (!spans_.empty() && spans_.back().y == s.y && spans_.back().x + spans_.back().width == s.x)
                spans_.back().width += s.width;
            else
                spans_.push_back(s);
        }
    }

private:
    struct Span {
        int x, y, width;
    };
    int width_, height_;
    std::vector<Span> spans_;
};

}  // namespace

void SpriteLibrary::Pack(int maxPageSize) {
    // Per atlas: tallest first, each onto the first of the atlas's pages that has room for
    // it, a new page when none has.
    std::vector<std::string> atlases;
    for (const auto& place : placements_) {
        const std::string& a = sprites_[static_cast<size_t>(place.sprite)].atlas;
        if (std::find(atlases.begin(), atlases.end(), a) == atlases.end()) atlases.push_back(a);
    }
    std::sort(atlases.begin(), atlases.end());
    for (const auto& atlas : atlases) {
        std::vector<Placement*> group;
        long long area = 0;
        int widest = 0;
        for (auto& place : placements_)
            if (sprites_[static_cast<size_t>(place.sprite)].atlas == atlas) {
                group.push_back(&place);
                area += static_cast<long long>(place.width + 2 * kPadding) * (place.height + 2 * kPadding);
                widest = std::max(widest, place.width + 2 * kPadding);
            }
        std::stable_sort(group.begin(), group.end(), [](const Placement* a, const Placement* b) {
            return a->height != b->height ? a->height > b->height : a->width > b->width;
        });
        // A roughly square page for what there is, in powers of two.
        int width = 64;
        while (width < maxPageSize && (static_cast<long long>(width) * width < area * 9 / 8 || width < widest))
            width *= 2;
        width = std::min(width, maxPageSize);

        const int firstPage = static_cast<int>(pages_.size());
        std::vector<Skyline> outlines;
        for (Placement* place : group) {
            const int w = place->width + 2 * kPadding, h = place->height + 2 * kPadding;
            int x = 0, y = 0;
            size_t k = 0;
            while (k < outlines.size() && !outlines[k].Find(w, h, x, y)) ++k;
            if (k == outlines.size()) {
                pages_.push_back({atlas, width, 0, 0});
                outlines.emplace_back(width, maxPageSize);
                outlines.back().Find(w, h, x, y);
            }
            outlines[k].Place(x, y, w, h);
            place->page = firstPage + static_cast<int>(k);
            place->x = x + kPadding;
            place->y = y + kPadding;
            AtlasPage& info = pages_[static_cast<size_t>(place->page)];
            info.height = std::max(info.height, y + h);
            info.sprites++;
        }
    }
}

void SpriteLibrary::PageMade(int page, bool fromCache, bool complete) {
    AtlasPage& info = pages_[static_cast<size_t>(page)];
    info.made = true;
    info.fromCache = fromCache;
    info.complete = complete;
    Log::Info("Atlas page {} ('{}', {} sprites, {}x{}) {}.", page, info.atlas, info.sprites, info.width,
              std::max(1, info.height), fromCache ? "read from the cache" : "rasterised");
}

bool SpriteLibrary::ReadCachedPage(int page, const PageRows& rows) {
    const AtlasPage& info = pages_[static_cast<size_t>(page)];
    if (!cache_.Enabled()) return false;
    std::string problem;
    if (cache_.Load(info.key, info.width, std::max(1, info.height), rows, problem)) {
        PageMade(page, true, true);
        return true;
    }
    if (!problem.empty())
        Log::Warning("Atlas cache file '{}' cannot be used: {}; the page is made again.",
                     cache_.FileFor(info.key).string(), problem);
    return false;
}

SDL_Surface* SpriteLibrary::MakePage(int page) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    const AtlasPage& info = pages_[static_cast<size_t>(page)];
    SurfacePtr cached(cache_.Enabled() ? SDL_CreateRGBSurfaceWithFormat(0, info.width, std::max(1, info.height), 32,
                                                                        SDL_PIXELFORMAT_ARGB8888)
                                       : nullptr);
    if (cached && ReadCachedPage(page, [&](int y, int rows, const void* pixels, int pitch) {
            for (int row = 0; row < rows; ++row)
                std::memcpy(static_cast<Uint8*>(cached->pixels) + (y + row) * cached->pitch,
                            static_cast<const Uint8*>(pixels) + row * pitch, static_cast<size_t>(info.width) * 4);
        }))
        return cached.release();
    return RasterisePage(page);
}

bool SpriteLibrary::WritePage(int page, const PageRows& rows) {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return false;
    if (ReadCachedPage(page, rows)) return true;
    SurfacePtr made(RasterisePage(page));
    if (!made) return false;
    rows(0, made->h, made->pixels, made->pitch);
    return true;
}

SDL_Surface* SpriteLibrary::RasterisePage(int page) {
    const AtlasPage& info = pages_[static_cast<size_t>(page)];
    const int height = std::max(1, info.height);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, info.width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) {
        Log::Error("Cannot make atlas page {} of {}x{}: {}", page, info.width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(dst, nullptr, 0);
    // The page's pictures by source, so that a sheet of frames is rasterised once.
    std::vector<const Placement*> here;
    for (const Placement& place : placements_)
        if (place.page == page) here.push_back(&place);
    std::stable_sort(here.begin(), here.end(),
                     [](const Placement* a, const Placement* b) { return a->source < b->source; });
    struct Job {
        size_t first = 0, end = 0;  // its placements in `here`
        std::string error;
        bool drawn = false, unchanged = false;
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < here.size(); ++i) {
        if (jobs.empty() || here[jobs.back().first]->source != here[i]->source) {
            jobs.emplace_back();
            jobs.back().first = i;
        }
        jobs.back().end = i + 1;
    }
    SDL_LockSurface(dst);
    // Each job writes only its own pictures' places (with their padding) in the page, so jobs
    // run side by side without sharing anything but the page's memory.
    auto run = [&](Job& job) {
        const Source& src = sources_[static_cast<size_t>(here[job.first]->source)];
        bool opened = false;
        const std::string bytes = ReadBytes(src.file, opened);
        if (!opened) {
            job.error = "cannot be opened";
            return;
        }
        // Edited since it was laid out: drawn, but not kept under a key that names the old bytes.
        job.unchanged = Hash64().Add(bytes).Value() == src.contentHash;
        const PictureSize size{src.refWidth, src.refHeight, src.width, src.height};
        SurfacePtr picture = RasterisePicture(bytes, src.svg, scale_, size, job.error);
        if (!picture) return;
        SDL_LockSurface(picture.get());
        for (size_t i = job.first; i < job.end; ++i) {
            const Placement& place = *here[i];
            const SDL_Rect rect{place.x0, place.y0, place.width, place.height};
            BlitExtruded(picture.get(), rect, dst, place.x, place.y, kPadding);
        }
        SDL_UnlockSurface(picture.get());
        job.drawn = true;
    };
    RunSideBySide(jobs.size(), [&](size_t i) {
        if (sources_[static_cast<size_t>(here[jobs[i].first]->source)].svg) run(jobs[i]);
    });
    // The PNG reader sets itself up on first use, which is not safe from two threads at once.
    for (Job& job : jobs)
        if (!sources_[static_cast<size_t>(here[job.first]->source)].svg) run(job);
    SDL_UnlockSurface(dst);

    bool complete = true, unchanged = true;
    for (const Job& job : jobs) {
        unchanged = unchanged && job.unchanged;
        if (job.drawn) continue;
        complete = false;
        Log::Error("Sprite file '{}' cannot be read: {}",
                   sources_[static_cast<size_t>(here[job.first]->source)].file.string(), job.error);
        for (size_t i = job.first; i < job.end; ++i) sprites_[static_cast<size_t>(here[i]->sprite)].page = -1;
    }
    PageMade(page, false, complete);
    if (cache_.Enabled() && complete && unchanged) {
        std::string problem;
        if (!cache_.Store(info.key, dst, problem) && !cacheWarned_) {
            cacheWarned_ = true;
            Log::Warning("Atlas pages cannot be kept in '{}' (each start rasterises them again): {}",
                         cache_.Folder().string(), problem);
        }
    }
    return dst;
}

}  // namespace engine
