#include "engine/Render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/Content/JsonReader.h"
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

// A picture's size at the reference scale and the size it takes at the asked scale, and the
// picture itself when it was rasterised.
struct Picture {
    SurfacePtr surface;
    int refWidth = 0, refHeight = 0;
    int width = 0, height = 0;
};

// Reads a picture file. The sizes come from its header (an SVG's root element, a PNG's
// IHDR); the picture is rasterised only when `rasterise` (or when the header says nothing
// usable). An SVG cut into columns x rows frames is rasterised at whole pixels per frame, so
// that every frame gets the same size and meets its neighbours on a pixel boundary. False
// (with SDL's reason) on failure.
bool LoadPicture(const std::filesystem::path& file, bool svg, float scale, int columns, int rows, bool rasterise,
                 Picture& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    auto read = [&](const std::string& text, int w, int h) -> SurfacePtr {
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
        if (!s) error = IMG_GetError();
        return ToArgb(s);
    };
    SurfacePtr natural;
    if (!(svg ? SvgNaturalSize(bytes, out.refWidth, out.refHeight) : PngSize(bytes, out.refWidth, out.refHeight))) {
        // The SVG reader gives the picture's own size when asked for none.
        natural = read(bytes, 0, 0);
        if (!natural) {
            if (error.empty()) error = "not a picture";
            return false;
        }
        out.refWidth = natural->w;
        out.refHeight = natural->h;
    }
    const bool asDrawn = !svg || std::abs(scale - 1.f) < 1e-4f;
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    auto pixels = [&](int ref, int parts) {
        float frame = static_cast<float>(ref) / static_cast<float>(parts) * scale;
        return parts * std::max(1, static_cast<int>(std::ceil(frame - 1e-3f)));
    };
    out.width = asDrawn ? out.refWidth : pixels(out.refWidth, columns);
    out.height = asDrawn ? out.refHeight : pixels(out.refHeight, rows);
    if (!rasterise) return true;
    if (asDrawn) {
        out.surface = natural ? std::move(natural) : read(bytes, 0, 0);
        if (!out.surface && error.empty()) error = "not a picture";
        if (out.surface) {
            out.width = out.surface->w;
            out.height = out.surface->h;
        }
        return out.surface != nullptr;
    }
    const int w = out.width, h = out.height;
    if (std::string filling = FillingSvg(bytes, w, h, out.refWidth, out.refHeight); !filling.empty()) {
        SurfacePtr exact = read(filling, 0, 0);
        if (exact && exact->w == w && exact->h == h) {
            out.surface = std::move(exact);
            return true;
        }
    }
    error.clear();
    out.surface = read(bytes, w, h);
    if (!out.surface) {
        if (error.empty()) error = "not a picture";
        return false;
    }
    out.width = out.surface->w;
    out.height = out.surface->h;
    return true;
}

struct PackItem {
    int sprite;
    SDL_Surface* source;
    SDL_Rect rect;  // in the source
    int page = -1, x = 0, y = 0;
};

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

}  // namespace

SpriteLibrary::~SpriteLibrary() { ReleasePageSurfaces(); }

void SpriteLibrary::Clear() {
    ReleasePageSurfaces();
    sources_.clear();
    sprites_.clear();
    byName_.clear();
    pages_.clear();
    built_ = false;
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
        auto rel = file.lexically_relative(folder);
        src.atlas = std::distance(rel.begin(), rel.end()) > 1 ? rel.begin()->string() : "default";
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
    scale_ = scale;
    built_ = true;
    ++generation_;
    for (auto& s : sprites_) s.page = -1;
    maxPageSize = std::max(64, maxPageSize);

    bool ok = true;
    std::vector<SurfacePtr> pictures;
    std::vector<PackItem> items;
    for (const auto& src : sources_) {
        std::string error;
        Picture picture;
        if (!LoadPicture(src.file, src.svg, scale, src.columns, src.rows, rasterise, picture, error)) {
            Log::Error("Sprite file '{}' cannot be read: {}", src.file.string(), error);
            ok = false;
            continue;
        }
        const int refW = picture.refWidth, refH = picture.refHeight;
        SurfacePtr pic = std::move(picture.surface);
        const int picW = picture.width, picH = picture.height;
        if (picW < src.columns || picH < src.rows) {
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
            SDL_Rect rect{cut(picW, src.columns, c), cut(picH, src.rows, r), 0, 0};
            rect.w = cut(picW, src.columns, c + 1) - rect.x;
            rect.h = cut(picH, src.rows, r + 1) - rect.y;
            Sprite& s = sprites_[static_cast<size_t>(id)];
            float refFrameW = src.svg ? float(refW) / float(src.columns) : float(rect.w);
            float refFrameH = src.svg ? float(refH) / float(src.rows) : float(rect.h);
            s.worldSize = {refFrameW / src.pixelsPerUnit, refFrameH / src.pixelsPerUnit};
            if (rect.w + 2 * kPadding > maxPageSize || rect.h + 2 * kPadding > maxPageSize) {
                Log::Error("Sprite '{}' ({}x{} px) does not fit an atlas page of {} px.", s.name, rect.w, rect.h,
                           maxPageSize);
                ok = false;
                continue;
            }
            items.push_back({id, pic.get(), rect});
        }
        if (pic) pictures.push_back(std::move(pic));
    }

    // Shelf packing per atlas: tallest first, left to right, a new shelf when a row is full
    // and a new page when the shelves reach the page's height.
    std::vector<std::string> atlases;
    for (auto& it : items) {
        const std::string& a = sprites_[static_cast<size_t>(it.sprite)].atlas;
        if (std::find(atlases.begin(), atlases.end(), a) == atlases.end()) atlases.push_back(a);
    }
    std::sort(atlases.begin(), atlases.end());
    for (const auto& atlas : atlases) {
        std::vector<PackItem*> group;
        long long area = 0;
        int widest = 0;
        for (auto& it : items)
            if (sprites_[static_cast<size_t>(it.sprite)].atlas == atlas) {
                group.push_back(&it);
                area += static_cast<long long>(it.rect.w + 2 * kPadding) * (it.rect.h + 2 * kPadding);
                widest = std::max(widest, it.rect.w + 2 * kPadding);
            }
        std::stable_sort(group.begin(), group.end(), [](const PackItem* a, const PackItem* b) {
            return a->rect.h != b->rect.h ? a->rect.h > b->rect.h : a->rect.w > b->rect.w;
        });
        // A roughly square page for what there is, in powers of two.
        int width = 64;
        while (width < maxPageSize && (static_cast<long long>(width) * width < area * 5 / 4 || width < widest))
            width *= 2;
        width = std::min(width, maxPageSize);

        int page = -1, shelfY = 0, shelfH = 0, cursorX = 0;
        auto newPage = [&] {
            page = static_cast<int>(pages_.size());
            pages_.push_back({atlas, width, 0, 0});
            shelfY = 0;
            shelfH = 0;
            cursorX = 0;
        };
        newPage();
        for (PackItem* it : group) {
            int w = it->rect.w + 2 * kPadding, h = it->rect.h + 2 * kPadding;
            if (cursorX + w > width) {
                shelfY += shelfH;
                shelfH = 0;
                cursorX = 0;
            }
            if (shelfY + h > maxPageSize) newPage();
            it->page = page;
            it->x = cursorX + kPadding;
            it->y = shelfY + kPadding;
            cursorX += w;
            shelfH = std::max(shelfH, h);
            pages_[static_cast<size_t>(page)].height =
                std::max(pages_[static_cast<size_t>(page)].height, shelfY + shelfH);
            pages_[static_cast<size_t>(page)].sprites++;
        }
    }

    if (rasterise)
        for (auto& p : pages_) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, p.width, std::max(1, p.height), 32, SDL_PIXELFORMAT_ARGB8888);
            if (s) SDL_FillRect(s, nullptr, 0);
            pageSurfaces_.push_back(s);
        }
    for (auto& it : items) {
        if (it.page < 0) continue;
        if (rasterise) {
            SDL_Surface* dst = pageSurfaces_[static_cast<size_t>(it.page)];
            if (!dst || !it.source) continue;
            SDL_LockSurface(dst);
            SDL_LockSurface(it.source);
            BlitExtruded(it.source, it.rect, dst, it.x, it.y, kPadding);
            SDL_UnlockSurface(it.source);
            SDL_UnlockSurface(dst);
        }
        const AtlasPage& page = pages_[static_cast<size_t>(it.page)];
        Sprite& s = sprites_[static_cast<size_t>(it.sprite)];
        s.page = it.page;
        s.x = it.x;
        s.y = it.y;
        s.width = it.rect.w;
        s.height = it.rect.h;
        float pw = static_cast<float>(page.width), ph = static_cast<float>(std::max(1, page.height));
        s.u0 = static_cast<float>(s.x) / pw;
        s.v0 = static_cast<float>(s.y) / ph;
        s.u1 = static_cast<float>(s.x + s.width) / pw;
        s.v1 = static_cast<float>(s.y + s.height) / ph;
    }
    return ok;
}

}  // namespace engine
