#include "engine/Render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TilemapRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/World.h"

namespace engine {
namespace {

// The reference resolution: a phone held upright.
constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;
// Drawn when no camera is live.
constexpr Color kNoCameraColor{0x1d / 255.f, 0x2a / 255.f, 0x3a / 255.f, 1.f};
// Sprites are rasterised between these screen scales; beyond them the GPU scales.
constexpr float kMinSpriteScale = 1.f / 16.f;
constexpr float kMaxSpriteScale = 4.f;
// How far the screen scale may drift before the sprites are rasterised again.
constexpr float kRescaleRatio = 1.25f;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// SDL 2.26's software renderer gets two kinds of picture wrong, so they are handed over
// differently there.
//
// Its triangle filler multiplies a corner's whole-texel coordinate by the triangle's doubled
// area in fixed point (four times the picture's area in pixels) in 32 bits. A picture much
// above 700 px square whose texels lie near 1000 in its page wraps that product: the filler
// reads outside the page (a crash) or from the page's other pictures (streaks). Pictures are
// cut into pieces of at most this many pixels along a side, which keeps the product four
// times below the wrap with texels up to the largest page (2048).
constexpr float kSoftwareQuadExtent = 256.f;

// Before the filler, SDL takes two triangles forming an upright rectangle whose shared
// diagonal runs from the top-left to the bottom-right as a plain copy of a rectangle of the
// texture, and loses a quarter turn of the texture on the way: a picture turned by exactly
// 90 or 270 degrees came out unturned. Starting such a quad one corner later puts its
// diagonal the other way; every quad then goes through the filler, like upright pictures
// already do.
void AppendForSoftware(std::vector<DrawVertex>& batch, const DrawVertex* c) {
    float dx = c[2].x - c[0].x, dy = c[2].y - c[0].y;
    if (dx * dy > 0.f) {
        for (int k : {1, 2, 3, 0}) batch.push_back(c[k]);
    } else {
        batch.insert(batch.end(), c, c + 4);
    }
}

}  // namespace

// ---------------------------------------------------------------- DrawContext

void DrawContext::Reset(const Camera& camera, const SpriteLibrary& sprites, const SortingLayers& layers, int width,
                        int height) {
    camera_ = &camera;
    sprites_ = &sprites;
    layers_ = &layers;
    owner_ = nullptr;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    ppu_ = camera.PixelsPerUnit();
    Vec2 c = camera.Center();
    originX_ = 0.5f * width_ - c.x * ppu_;
    originY_ = 0.5f * height_ + c.y * ppu_;
    quads_.clear();
    runs_.clear();
    culled_ = 0;
}

void DrawContext::BeginRun(int layerIndex, int orderInLayer) {
    uint64_t layer = static_cast<uint64_t>(std::clamp(layerIndex, 0, 0xffff));
    uint64_t order = static_cast<uint64_t>(std::clamp(orderInLayer, -32768, 32767) + 32768);
    uint64_t seq = static_cast<uint64_t>(runs_.size()) & 0xffffffffu;
    runs_.push_back({(layer << 48) | (order << 32) | seq, static_cast<uint32_t>(quads_.size()), 0, owner_});
}

void DrawContext::MakeQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, uint8_t flip,
                           Quad& q) const {
    const uint8_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    for (int i = 0; i < 4; ++i) {
        DrawVertex& v = q.v[i];
        v.x = corners[i].x * ppu_ + originX_;
        v.y = originY_ - corners[i].y * ppu_;
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = a;
    }
    SetPicture(q, sprite, flip);
}

void DrawContext::SetPicture(Quad& q, const Sprite& sprite, uint8_t flip) const {
    // Corners in picture space (x right, y down): bottom-left, bottom-right, top-right, top-left.
    static constexpr float kCorner[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        // Which picture point shows at this corner: undo the mirrors, then the diagonal.
        float px = kCorner[i][0], py = kCorner[i][1];
        if (flip & QuadFlipY) py = 1.f - py;
        if (flip & QuadFlipX) px = 1.f - px;
        if (flip & QuadFlipDiagonal) std::swap(px, py);
        DrawVertex& v = q.v[i];
        v.u = sprite.u0 + px * (sprite.u1 - sprite.u0);
        v.v = sprite.v0 + py * (sprite.v1 - sprite.v0);
    }
    q.page = sprite.page;
    q.sprite = static_cast<int>(&sprite - sprites_->All().data());
}

void DrawContext::AddQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, uint8_t flip) {
    if (!sprite.Drawable()) return;
    if (runs_.empty()) BeginRun(layers_->DefaultIndex(), 0);
    Quad q;
    MakeQuad(sprite, corners, tint, flip, q);
    AddInView(q);
}

void DrawContext::AddInView(const Quad& q) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const DrawVertex& v : q.v) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (maxX <= 0.f || maxY <= 0.f || minX >= width_ || minY >= height_) {
        ++culled_;
        return;
    }
    quads_.push_back(q);
    runs_.back().count++;
}

void DrawContext::AddKept(int layerIndex, int orderInLayer, const std::vector<Quad>& quads, const Bounds& bounds,
                          Vec2 madeAt) {
    if (quads.empty()) return;
    const float dx = originX_ - madeAt.x, dy = originY_ - madeAt.y;
    const float x0 = bounds.x0 + dx, y0 = bounds.y0 + dy, x1 = bounds.x1 + dx, y1 = bounds.y1 + dy;
    if (x0 >= 0.f && y0 >= 0.f && x1 <= width_ && y1 <= height_) {
        // Wholly in view: drawn from where they are kept, nothing copied.
        BeginRun(layerIndex, orderInLayer);
        Run& run = runs_.back();
        run.kept = quads.data();
        run.first = 0;
        run.count = static_cast<uint32_t>(quads.size());
        run.dx = dx;
        run.dy = dy;
        return;
    }
    // Partly out of view (a camera shake, a map bigger than the screen): those wholly outside
    // are culled one by one, as AddQuad does.
    BeginRun(layerIndex, orderInLayer);
    for (const Quad& kept : quads) {
        Quad q = kept;
        for (DrawVertex& v : q.v) {
            v.x += dx;
            v.y += dy;
        }
        AddInView(q);
    }
}

// ---------------------------------------------------------------- Renderer

int Renderer::SortingLayerIndex(const SortingLayers& layers) {
    if (layersGeneration_ == layers.Generation() && resolvedLayer_ == sortingLayer) return layerIndex_;
    bool nameChanged = resolvedLayer_ != sortingLayer || layersGeneration_ == ~0u;
    resolvedLayer_ = sortingLayer;
    layersGeneration_ = layers.Generation();
    layerIndex_ = layers.IndexOf(sortingLayer);
    if (layerIndex_ < 0) {
        if (nameChanged)
            Log::Error("{}: no sorting layer named '{}'; it draws in '{}'.", Where(), sortingLayer,
                       SortingLayers::kDefault);
        layerIndex_ = layers.DefaultIndex();
    }
    return layerIndex_;
}

std::string Renderer::Where() const {
    std::string path;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return fmt::format("{} on '{}'", TypeName().empty() ? KindName() : TypeName().c_str(), path);
}

// ---------------------------------------------------------------- RenderSystem

RenderSystem::RenderSystem() : backend_(RenderBackend::MakeNull(kReferenceWidth, kReferenceHeight)) {}

RenderSystem::RenderSystem(const EngineConfig& config) {
    if (config.headless) {
        if (config.offscreenWidth > 0 && config.offscreenHeight > 0)
            backend_ = RenderBackend::MakeOffscreen(config.offscreenWidth, config.offscreenHeight);
    } else if (config.window) {
        backend_ = RenderBackend::MakeWindow(config.window);
    }
    if (!backend_) backend_ = RenderBackend::MakeNull(kReferenceWidth, kReferenceHeight);
    if (!config.assetsDir.empty()) {
        std::error_code ec;
        auto layersFile = config.assetsDir / "render" / "sorting_layers.json";
        if (std::filesystem::exists(layersFile, ec)) layersOk_ = layers_.Load(layersFile);
        sprites_.SetFolder(config.assetsDir / "sprites");
    }
    if (!config.cacheDir.empty()) sprites_.SetCacheFolder(config.cacheDir / "atlas");
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Resize(int width, int height) { return backend_->Resize(width, height); }

void RenderSystem::SetSpriteFolder(const std::filesystem::path& folder) {
    sprites_.SetFolder(folder);
    pagesDirty_ = true;
}

void RenderSystem::EnsureSprites(float scale) {
    scale = std::clamp(scale, kMinSpriteScale, kMaxSpriteScale);
    if (sprites_.Built() && !pagesDirty_) {
        float ratio = scale / sprites_.Scale();
        if (ratio < kRescaleRatio && ratio > 1.f / kRescaleRatio) return;
    }
    if (sprites_.Count() == 0 && !pagesDirty_) return;
    pagesDirty_ = false;
    // Laid out from the files' headers; a page is rasterised (or read from the cache) only
    // when something first draws from it, and never for the null backend, which draws
    // nothing (its counts stay real all the same).
    sprites_.Build(scale, backend_->MaxTextureSize(), false);
    std::vector<PixelSize> sizes;
    for (const AtlasPage& page : sprites_.Pages()) sizes.push_back({page.width, std::max(1, page.height)});
    backend_->SetPages(std::move(sizes),
                       [this](int page, const PageRows& rows) { return sprites_.WritePage(page, rows); });
    if (sprites_.Count() > 0)
        Log::Info("Sprites: {} laid out at scale {:.3g} into {} atlas page(s).", sprites_.Count(), scale,
                  sprites_.Pages().size());
}

const Sprite* RenderSystem::FindSprite(std::string_view name) {
    int id = sprites_.Find(name);
    if (id < 0) return nullptr;
    if (!sprites_.Built() || pagesDirty_) {
        float scale = static_cast<float>(OutputSize().height) / static_cast<float>(kReferenceHeight);
        if (Engine::Exists())
            if (Camera* c = MainCamera(Engine::Get().world())) {
                c->SetPixelSize(OutputSize().width, OutputSize().height);
                scale = c->PixelsPerUnit() / SpriteLibrary::kReferencePixelsPerUnit;
            }
        EnsureSprites(scale);
    }
    return &sprites_.Get(id);
}

Camera* RenderSystem::MainCamera(World& world) {
    Camera* first = nullptr;
    Camera* main = nullptr;
    auto visit = [&](GameObject* o, auto& self) -> void {
        if (main || !o->activeSelf()) return;
        for (auto& c : o->components())
            if (c->enabled())
                if (auto* cam = ComponentCast<Camera>(c.get())) {
                    if (!first) first = cam;
                    if (cam->isMain) main = cam;
                }
        for (GameObject* child : o->children()) self(child, self);
    };
    for (Scene* s : {&world.PersistentScene(), &world.ActiveScene()})
        for (GameObject* root : s->roots()) visit(root, visit);
    return main ? main : first;
}

void RenderSystem::Collect(GameObject* object) {
    if (!object->activeSelf() || !object->SubtreeMayHave(kKindRenderer | kKindCamera)) return;
    if (object->MayHave(kKindRenderer | kKindCamera))
        for (auto& c : object->components()) {
            if (!c->enabled()) continue;
            Component* comp = c.get();
            if (auto* r = ComponentCast<Renderer>(comp)) {
                if (r->visible) renderers_.push_back(r);
            } else if (auto* cam = ComponentCast<Camera>(comp)) {
                cameras_.push_back(cam);
            }
        }
    for (GameObject* child : object->children()) Collect(child);
}

void RenderSystem::Render(World& world) {
    stats_ = {};
    records_.clear();
    renderers_.clear();
    cameras_.clear();
    for (Scene* s : {&world.PersistentScene(), &world.ActiveScene()})
        for (GameObject* root : s->roots()) Collect(root);

    const PixelSize out = backend_->OutputSize();
    Camera* camera = nullptr;
    for (Camera* c : cameras_) {
        c->SetPixelSize(out.width, out.height);
        if (!camera || (c->isMain && !camera->isMain)) camera = c;
    }
    stats_.cameras = static_cast<int>(cameras_.size());
    if (!camera) {
        backend_->Clear(kNoCameraColor);
        if (overlay_) overlay_(*backend_);
        backend_->Present();
        return;
    }
    EnsureSprites(camera->PixelsPerUnit() / SpriteLibrary::kReferencePixelsPerUnit);

    context_.Reset(*camera, sprites_, layers_, out.width, out.height);
    for (Renderer* r : renderers_) {
        context_.owner_ = r;
        r->Draw(context_);
    }
    stats_.renderers = static_cast<int>(renderers_.size());
    stats_.culled = context_.culled_;

    auto& runs = context_.runs_;
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.key < b.key; });

    backend_->Clear(camera->backgroundColor);
    batch_.clear();
    const bool software = backend_->RasterisesInSoftware();
    // The null backend draws nothing: its calls are counted without copying any geometry.
    const bool counting = IsNull();
    int page = -1;
    for (const auto& run : runs) {
        const DrawContext::Quad* quads = run.kept ? run.kept : context_.quads_.data();
        const bool moved = run.dx != 0.f || run.dy != 0.f;
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            const DrawContext::Quad* from = &quads[i];
            if (from->page != page) {
                Flush(page);
                page = from->page;
            }
            if (record_) records_.push_back({run.owner, from->sprite, from->page, stats_.drawCalls});
            ++stats_.quads;
            if (counting) {
                ++countedQuads_;
                continue;
            }
            DrawContext::Quad shifted;
            if (moved) {
                shifted = *from;
                for (DrawVertex& v : shifted.v) {
                    v.x += run.dx;
                    v.y += run.dy;
                }
                from = &shifted;
            }
            if (software)
                BatchForSoftware(*from, out);
            else
                batch_.insert(batch_.end(), from->v, from->v + 4);
        }
    }
    Flush(page);
    if (overlay_) overlay_(*backend_);
    backend_->Present();
}

void RenderSystem::Flush(int page) {
    if (countedQuads_ > 0) {
        ++stats_.drawCalls;
        countedQuads_ = 0;
        return;
    }
    if (batch_.empty()) return;
    int quads = static_cast<int>(batch_.size() / 4);
    if (indices_.size() < static_cast<size_t>(quads) * 6) {
        size_t have = indices_.size() / 6;
        for (size_t q = have; q < static_cast<size_t>(quads); ++q) {
            int b = static_cast<int>(q * 4);
            for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(b + k);
        }
    }
    backend_->Draw(page, batch_.data(), static_cast<int>(batch_.size()), indices_.data(), quads * 6);
    ++stats_.drawCalls;
    batch_.clear();
}

void RenderSystem::BatchForSoftware(const DrawContext::Quad& q, PixelSize out) {
    const DrawVertex* v = q.v;
    const float minX = std::min({v[0].x, v[1].x, v[2].x, v[3].x}), maxX = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    const float minY = std::min({v[0].y, v[1].y, v[2].y, v[3].y}), maxY = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    const auto& pages = sprites_.Pages();
    // Written so that a NaN corner goes out as it is, like any picture that fits.
    if (!(maxX - minX > kSoftwareQuadExtent || maxY - minY > kSoftwareQuadExtent) ||
        !std::isfinite(maxX - minX + maxY - minY) || q.page < 0 || q.page >= static_cast<int>(pages.size())) {
        AppendForSoftware(batch_, v);
        return;
    }

    // The picture as a bilinear patch: s runs from its first corner to the second, t from the
    // first to the fourth. Positions and texels of the pieces' corners come from it.
    const Vec2 p0{v[0].x, v[0].y}, p1{v[1].x, v[1].y}, p2{v[2].x, v[2].y}, p3{v[3].x, v[3].y};
    const Vec2 es = p1 - p0, et = p3 - p0, twist = p2 - p3 - p1 + p0;
    // The filler takes texture coordinates as whole texels: the cuts go between texels, or a
    // piece would slide by a fraction of one (a seam on magnified art). Texels are counted in
    // the page, so that the cuts are exact whatever the page's size.
    const float pageW = static_cast<float>(pages[static_cast<size_t>(q.page)].width);
    const float pageH = static_cast<float>(std::max(1, pages[static_cast<size_t>(q.page)].height));
    auto texel = [&](const DrawVertex& d) { return Vec2{std::round(d.u * pageW), std::round(d.v * pageH)}; };
    const Vec2 t0 = texel(v[0]), ts = texel(v[1]) - t0, tt = texel(v[3]) - t0;

    struct Cuts {
        float texels;    // along the side
        float perPiece;  // texels per piece
        int count;
        float At(int i) const { return std::min(texels, static_cast<float>(i) * perPiece); }
    };
    auto cut = [](float length, float texels) {
        texels = std::max(texels, 1.f);
        Cuts c{texels, std::floor(kSoftwareQuadExtent * texels / length), 1};
        // A texel bigger than a piece (only under a huge zoom): equal parts of each texel,
        // so that no piece straddles two.
        if (c.perPiece < 1.f) c.perPiece = 1.f / std::ceil(length / texels / kSoftwareQuadExtent);
        c.count = static_cast<int>(std::min(std::ceil(texels / c.perPiece), 1e6f));
        return c;
    };
    const Cuts cs = cut(std::max(es.Length(), (p2 - p3).Length()), std::abs(ts.x) + std::abs(ts.y));
    const Cuts ct = cut(std::max(et.Length(), (p2 - p1).Length()), std::abs(tt.x) + std::abs(tt.y));
    if (cs.count == 1 && ct.count == 1) {  // only its bounding box is big (a turned picture)
        AppendForSoftware(batch_, v);
        return;
    }
    // Steps in the page per texel along each side (one axis, +-1).
    const Vec2 ds = ts / cs.texels, dt = tt / ct.texels;

    // Only the pieces that can reach the output: for a parallelogram (every renderer's
    // pictures) the output's corners mapped back bound them; anything else walks them all.
    float sLow = 0.f, sHigh = 1.f, tLow = 0.f, tHigh = 1.f;
    const float det = es.x * et.y - es.y * et.x;
    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    if (std::abs(twist.x) <= 1.f && std::abs(twist.y) <= 1.f && std::abs(det) > 1e-3f) {
        sLow = tLow = 1.f;
        sHigh = tHigh = 0.f;
        for (Vec2 c : {Vec2{0, 0}, Vec2{w, 0}, Vec2{0, h}, Vec2{w, h}}) {
            Vec2 d = c - p0;
            float s = (d.x * et.y - d.y * et.x) / det, t = (es.x * d.y - es.y * d.x) / det;
            sLow = std::min(sLow, s);
            sHigh = std::max(sHigh, s);
            tLow = std::min(tLow, t);
            tHigh = std::max(tHigh, t);
        }
    }
    auto first = [](float f, const Cuts& c) {
        return static_cast<int>(std::clamp(std::floor(f * c.texels / c.perPiece), 0.f, static_cast<float>(c.count)));
    };
    auto last = [](float f, const Cuts& c) {
        return static_cast<int>(std::clamp(std::ceil(f * c.texels / c.perPiece), 0.f, static_cast<float>(c.count)));
    };
    const int i0 = first(sLow, cs), i1 = last(sHigh, cs), j0 = first(tLow, ct), j1 = last(tHigh, ct);
    if (i0 >= i1 || j0 >= j1) return;

    // Lines of grid points (texels in u, v) are worked out once and shared by the pieces on
    // both sides, so that neighbours meet exactly.
    DrawVertex point = v[0];
    auto line = [&](int j, std::vector<DrawVertex>& points) {
        points.clear();
        const float b = ct.At(j), t = b / ct.texels;
        for (int i = i0; i <= i1; ++i) {
            const float a = cs.At(i), s = a / cs.texels;
            const Vec2 p = p0 + es * s + et * t + twist * (s * t);
            const Vec2 tex = t0 + ds * a + dt * b;
            point.x = p.x;
            point.y = p.y;
            point.u = tex.x;
            point.v = tex.y;
            points.push_back(point);
        }
    };
    // The filler spreads a triangle's texels from the least to one short of the greatest,
    // which drops the last texel of every piece: the greatest side reaches one texel further
    // (into the next piece, or the page's padding at the picture's edge).
    auto toPage = [&](DrawVertex(&c)[4]) {
        float maxU = std::max({c[0].u, c[1].u, c[2].u, c[3].u}), minU = std::min({c[0].u, c[1].u, c[2].u, c[3].u});
        float maxV = std::max({c[0].v, c[1].v, c[2].v, c[3].v}), minV = std::min({c[0].v, c[1].v, c[2].v, c[3].v});
        for (DrawVertex& d : c) {
            if (d.u == maxU && maxU > minU) d.u += 1.f;
            if (d.v == maxV && maxV > minV) d.v += 1.f;
            // A little past the texel, so that dividing by the page's size and multiplying
            // back never lands just below it.
            d.u = (d.u + 1.f / 256.f) / pageW;
            d.v = (d.v + 1.f / 256.f) / pageH;
        }
    };
    line(j0, gridLine_);
    for (int j = j0; j < j1; ++j) {
        line(j + 1, nextGridLine_);
        for (size_t i = 0; i + 1 < gridLine_.size(); ++i) {
            // In the picture's order: bottom-left, bottom-right, top-right, top-left.
            DrawVertex c[4] = {gridLine_[i], gridLine_[i + 1], nextGridLine_[i + 1], nextGridLine_[i]};
            const float lx = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                        hx = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
            const float ly = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                        hy = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            if (hx <= 0.f || hy <= 0.f || lx >= w || ly >= h) continue;
            toPage(c);
            AppendForSoftware(batch_, c);
        }
        gridLine_.swap(nextGridLine_);
    }
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Surface* s = backend_->ReadPixels();
    if (!s) {
        Log::Error("No picture to save to '{}': the {} renderer draws nothing.", file.string(), backend_->Name());
        return false;
    }
    int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Cannot write the screenshot '{}': {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<TilemapRenderer>("TilemapRenderer");
}

}  // namespace engine
