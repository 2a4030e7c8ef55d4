#pragma once
// Draws the world through the main camera. Backends: null (headless runs: nothing is drawn,
// but the frame is walked, sorted and batched exactly as it would be, so its counts are
// real), a window (accelerated when available, else software) and an off-screen software
// picture (screenshots, no window needed).
//
// Each frame: the live hierarchy is walked in order (persistent scene first), every visible
// renderer adds its pictures, the pictures are sorted by sorting layer, order in layer and
// hierarchy order, and consecutive pictures of one atlas page go out in one draw call.
// Sprites are laid out for the main camera's scale on first use and again when the scale
// moves by more than a quarter (a window resized a lot); each atlas page is rasterised (or
// read from the cache folder) when something first draws from it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Render/RenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SortingLayers.h"
#include "engine/Render/Sprite.h"

namespace engine {

class World;
class Camera;
class ComponentRegistry;
struct EngineConfig;

struct RenderStats {
    int drawCalls = 0;  // geometry calls sent to the backend
    int quads = 0;      // sprites and tiles drawn
    int culled = 0;     // pictures skipped for lying outside the view
    int renderers = 0;  // renderers asked to draw
    int cameras = 0;    // live cameras seen
};

// One drawn picture, in draw order; kept only while recording (tests, debugging).
struct DrawRecord {
    const Renderer* renderer;
    int sprite;
    int page;
    int drawCall;
};

class RenderSystem {
public:
    // The null backend at the reference resolution, no sprites.
    RenderSystem();
    // Windowed runs draw into config.window; headless runs draw nothing unless an off-screen
    // size is set. Sprites come from <assetsDir>/sprites, the sorting layers from
    // <assetsDir>/render/sorting_layers.json.
    explicit RenderSystem(const EngineConfig& config);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render(World& world);

    RenderBackendKind Kind() const { return backend_->Kind(); }
    bool IsNull() const { return backend_->Kind() == RenderBackendKind::Null; }
    const char* BackendName() const { return backend_->Name(); }
    PixelSize OutputSize() const { return backend_->OutputSize(); }
    // Off-screen and null outputs only (a window follows the window). Sprites are laid out
    // again at the next frame if the scale moved.
    bool Resize(int width, int height);

    // What the last frame drew.
    const RenderStats& Stats() const { return stats_; }
    void SetRecordDraws(bool record) {
        record_ = record;
        records_.clear();
    }
    const std::vector<DrawRecord>& Draws() const { return records_; }

    SortingLayers& sortingLayers() { return layers_; }
    // False when the content's sorting layer table exists but could not be read.
    bool SortingLayersOk() const { return layersOk_; }
    SpriteLibrary& sprites() { return sprites_; }
    // Points the sprites at another folder; they are laid out at the next use.
    void SetSpriteFolder(const std::filesystem::path& folder);
    // A sprite by name, laying the sprites out first if needed; nullptr when there is none.
    const Sprite* FindSprite(std::string_view name);

    // The camera that draws: the first live one flagged isMain, else the first live one.
    Camera* MainCamera(World& world);

    // Drawn over the world before each frame is shown (the UI's canvases), also with no camera
    // and with the null backend (which draws nothing).
    void SetOverlay(std::function<void(RenderBackend&)> overlay) { overlay_ = std::move(overlay); }

    // Saves the last drawn frame as a PNG; false (logged) when there is no picture (null
    // backend) or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    void Collect(GameObject* object);
    void EnsureSprites(float scale);
    void Flush(int page);
    // Adds a picture to the batch the way SDL's software renderer draws it right: a big one as
    // a grid of smaller pieces (those wholly outside the output left out). See RenderSystem.cpp.
    void BatchForSoftware(const DrawContext::Quad& quad, PixelSize out);

    std::unique_ptr<RenderBackend> backend_;
    std::function<void(RenderBackend&)> overlay_;
    SortingLayers layers_;
    bool layersOk_ = true;
    SpriteLibrary sprites_;
    bool pagesDirty_ = true;
    DrawContext context_;
    RenderStats stats_;
    bool record_ = false;
    std::vector<DrawRecord> records_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<DrawVertex> batch_;
    // Pictures of the call being counted (the null backend's batch).
    int countedQuads_ = 0;
    std::vector<int> indices_;
    // Two lines of grid points while a picture is cut into pieces.
    std::vector<DrawVertex> gridLine_, nextGridLine_;
};

// Makes the engine's render components known to templates: Camera, SpriteRenderer,
// TilemapRenderer.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
