#pragma once
// The UI's part of the frame. Before any game update it lays the canvases out and routes this
// frame's pointer events: each new press goes to the topmost raycast target under it (canvas
// sortingOrder, then the later element of a canvas: what is drawn last is hit first) and is
// captured from Input, so neither the world nor a covered canvas also takes it. After the
// world is drawn it lays the canvases out again (game updates may have moved things) and draws
// them over it, lowest sortingOrder first; the null renderer draws nothing but the layout is
// still computed.
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Input/Input.h"
#include "engine/UI/TextAtlas.h"
#include "engine/UI/UiEvents.h"
#include "engine/UI/UiGraphic.h"

namespace engine {

class World;
class Canvas;
class RenderBackend;
class ComponentRegistry;
class UiGraphic;

struct UiStats {
    int canvases = 0;
    int graphics = 0;  // drawn this frame
    int quads = 0;
    int drawCalls = 0;
};

class UiSystem {
public:
    UiSystem();
    ~UiSystem();

    // Lays out and routes this frame's pointer events (the engine calls it after Input's
    // BeginFrame, before fixed steps and updates).
    void ProcessInput(World& world, Input& input);
    // Lays out every canvas (layout groups, safe areas, scroll clamps).
    void UpdateLayout(World& world);
    // Lays out and draws the canvases through `backend` (nothing drawn for the null one).
    void Render(World& world, RenderBackend& backend);

    // The topmost raycast target under a screen point, or nullptr.
    UiGraphic* Raycast(World& world, Vec2 screenPoint);
    // Every raycast target under the point, topmost first.
    std::vector<UiGraphic*> RaycastAll(World& world, Vec2 screenPoint);
    // Whether a pointer press is held by the UI (went down on a UI element).
    bool IsPointerOverUi(PointerId pointer) const;

    // The pictures of every text (made through the backend drawn last).
    TextAtlas& textAtlas() { return textAtlas_; }

    const UiStats& Stats() const { return stats_; }
    const UiDrawList& LastDrawList() const { return drawList_; }

private:
    struct Entry {
        UiGraphic* graphic;
        int sortingOrder;
        int canvasSeq;
        int seq;
        bool clipped;
        Rect clip;
    };
    struct Press {
        PointerEventData data;
        Ref<GameObject> enter, press, click, drag;
        Ref<Component> pressHandler, clickHandler, dragHandler;
        bool inside = true;
        bool dragging = false;
    };
    void Collect(World& world);
    // Groups this frame's quads into draw calls (batches_), each a list through nextInBatch_.
    void Batch(const std::vector<UiQuad>& quads);
    void CollectNode(GameObject* o, int sortingOrder, int canvasSeq, bool clipped, Rect clip);
    bool Hits(const Entry& e, Vec2 p) const;
    void Down(World& world, Input& input, const PointerEvent& ev);
    void Move(World& world, const PointerEvent& ev);
    void Up(World& world, const PointerEvent& ev, bool cancelled);

    std::vector<Entry> entries_;  // draw order
    std::vector<const Canvas*> canvases_;
    int canvasSeq_ = 0;
    int seq_ = 0;
    std::map<uint64_t, Press> presses_;
    std::map<PointerId, bool> heldByUi_;
    UiDrawList drawList_;
    // One draw call's geometry, and the frame's calls, kept between frames.
    struct UiBatch {
        int page, texture;
        int head, tail;  // its first and last quad
    };
    struct QuadBounds {
        float x0, y0, x1, y1;
    };
    std::vector<UiBatch> batches_;
    std::vector<int> nextInBatch_;
    std::vector<QuadBounds> bounds_;
    std::vector<std::pair<int, int>> edges_;
    std::vector<int> below_, belowAtStart_, aboveFirst_;
    std::vector<char> drawn_;
    std::vector<std::pair<std::pair<int, int>, int>> keyCounts_;
    // One order of draw calls for this frame's quads (see Batch).
    void Plan(const std::vector<UiQuad>& quads, bool mostFree, std::vector<UiBatch>& batches, std::vector<int>& next);
    std::vector<UiBatch> otherBatches_;
    std::vector<int> otherNext_;
    std::vector<DrawVertex> batch_;
    std::vector<int> indices_;
    // Textures the backend no longer knew when drawn (its output was made anew).
    std::set<int> lost_;
    TextAtlas textAtlas_;
    UiStats stats_;
};

// Makes the UI components known to templates: RectTransform, Canvas, CanvasScaler, SafeArea,
// UiImage, UiText, UiButton, UiToggle, UiScrollView, UiLayoutGroup.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
