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

void DrawContext::AddQuad(const Sprite& sprite, const Vec2 (&corners)[4], Color tint, uint8_t flip) {
    if (!sprite.Drawable()) return;
    if (runs_.empty()) BeginRun(layers_->DefaultIndex(), 0);
    Quad q;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        float x = corners[i].x * ppu_ + originX_;
        float y = originY_ - corners[i].y * ppu_;
        q.v[i].x = x;
        q.v[i].y = y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (maxX <= 0.f || maxY <= 0.f || minX >= width_ || minY >= height_) {
        ++culled_;
        return;
    }
    uint8_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    // Corners in picture space (x right, y down): bottom-left, bottom-right, top-right, top-left.
    static constexpr float kCorner[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        // Which picture point shows at this corner: undo the mirrors, then the diagonal.
        float px = kCorner[i][0], py = kCorner[i][1];
        if (flip & QuadFlipY) py = 1.f - py;
        if (flip & QuadFlipX) px = 1.f - px;
        if (flip & QuadFlipDiagonal) std::swap(px, py);
        DrawVertex& v = q.v[i];
        v.r = r;
        v.g = g;
        v.b = b;
        v.a = a;
        v.u = sprite.u0 + px * (sprite.u1 - sprite.u0);
        v.v = sprite.v0 + py * (sprite.v1 - sprite.v0);
    }
    q.page = sprite.page;
    q.sprite = static_cast<int>(&sprite - sprites_->All().data());
    quads_.push_back(q);
    runs_.back().count++;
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
    for (const GameObject* o = gameObject(); o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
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
        if (std::filesystem::exists(layersFile, ec)) layers_.Load(layersFile);
        sprites_.SetFolder(config.assetsDir / "sprites");
    }
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Resize(int width, int height) {
    if (!backend_->Resize(width, height)) return false;
    // A new off-screen output starts without textures.
    if (backend_->Kind() == RenderBackendKind::Offscreen) pagesDirty_ = true;
    return true;
}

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
    sprites_.Build(scale, backend_->MaxTextureSize());
    backend_->SetPages(sprites_.PageSurfaces());
    sprites_.ReleasePageSurfaces();
    if (sprites_.Count() > 0)
        Log::Info("Sprites: {} rasterised at scale {:.3g} into {} atlas page(s).", sprites_.Count(), scale,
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
                if (auto* cam = dynamic_cast<Camera*>(c.get())) {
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
    if (!object->activeSelf()) return;
    for (auto& c : object->components()) {
        if (!c->enabled()) continue;
        Component* comp = c.get();
        if (auto* r = dynamic_cast<Renderer*>(comp)) {
            if (r->visible) renderers_.push_back(r);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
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
    int page = -1;
    for (const auto& run : runs) {
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            const auto& q = context_.quads_[i];
            if (q.page != page) {
                Flush(page);
                page = q.page;
            }
            batch_.insert(batch_.end(), q.v, q.v + 4);
            if (record_) records_.push_back({run.owner, q.sprite, q.page, stats_.drawCalls});
            ++stats_.quads;
        }
    }
    Flush(page);
    backend_->Present();
}

void RenderSystem::Flush(int page) {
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
