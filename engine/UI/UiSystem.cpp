#include "engine/UI/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Render/RenderBackend.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiLayoutGroup.h"
#include "engine/UI/UiScrollView.h"
#include "engine/UI/UiText.h"
#include "engine/UI/UiToggle.h"

namespace engine {
namespace {

// How far a press moves (output pixels at 1920 px height) before it becomes a drag.
constexpr float kDragThreshold = 12.f;

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    out = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

bool IsWithin(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The first live, enabled component from `o` up that implements I.
template <typename I>
Component* FindHandler(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && ComponentCast<I>(c.get())) return c.get();
    return nullptr;
}

template <typename I>
I* As(const Ref<Component>& r) {
    Component* c = r.Get();
    return c && c->isActiveAndEnabled() ? ComponentCast<I>(c) : nullptr;
}

// Parents first: a group sizes and places its children before their own groups lay out
// inside them (a list's rows take the list's new width in the same frame).
constexpr uint16_t kLaidOut = kKindSafeArea | kKindLayoutGroup;
constexpr uint16_t kCollected = kKindCanvas | kKindUiGraphic | kKindScrollView;

void LayoutDown(GameObject* o) {
    if (!o->activeSelf() || !o->SubtreeMayHave(kLaidOut)) return;
    if (o->MayHave(kKindSafeArea))
        if (auto* s = o->GetComponent<SafeArea>(); s && s->enabled()) s->Apply();
    if (o->MayHave(kKindLayoutGroup))
        if (auto* g = o->GetComponent<UiLayoutGroup>(); g && g->enabled()) g->Apply();
    for (GameObject* child : o->children()) LayoutDown(child);
}

// Then children first: a group that fits its content has its size before its parent stacks
// it with its siblings.
void LayoutUp(GameObject* o) {
    if (!o->activeSelf() || !o->SubtreeMayHave(kLaidOut)) return;
    for (GameObject* child : o->children()) LayoutUp(child);
    if (o->MayHave(kKindLayoutGroup))
        if (auto* g = o->GetComponent<UiLayoutGroup>(); g && g->enabled()) g->Apply();
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::UpdateLayout(World& world) {
    for (Scene* s : {&world.PersistentScene(), &world.ActiveScene()})
        for (GameObject* root : s->roots()) {
            LayoutDown(root);
            LayoutUp(root);
        }
}

void UiSystem::CollectNode(GameObject* o, int sortingOrder, int canvasSeq, bool clipped, Rect clip) {
    if (!o->activeSelf() || !o->SubtreeMayHave(kCollected)) return;
    if (o->MayHave(kKindCanvas))
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
            sortingOrder = c->sortingOrder;
            canvasSeq = ++canvasSeq_;
            canvases_.push_back(c);
        }
    if (canvasSeq > 0 && o->MayHave(kKindUiGraphic))
        for (auto& comp : o->components())
            if (auto* g = ComponentCast<UiGraphic>(comp.get()); g && g->enabled())
                entries_.push_back({g, sortingOrder, canvasSeq, seq_++, clipped, clip});
    if (auto* sv = o->MayHave(kKindScrollView) ? o->GetComponent<UiScrollView>() : nullptr;
        sv && sv->enabled() && sv->clip && canvasSeq > 0)
        if (auto* rt = sv->viewRect()) {
            Rect view = rt->GetScreenRect();
            Rect inter = view;
            if (clipped) Intersect(clip, view, inter);
            clipped = true;
            clip = inter;
        }
    for (GameObject* child : o->children()) CollectNode(child, sortingOrder, canvasSeq, clipped, clip);
}

void UiSystem::Collect(World& world) {
    entries_.clear();
    canvases_.clear();
    canvasSeq_ = 0;
    seq_ = 0;
    for (Scene* s : {&world.PersistentScene(), &world.ActiveScene()})
        for (GameObject* root : s->roots()) CollectNode(root, 0, 0, false, {});
    // seq is unique, so a plain sort gives the stable order (and needs no buffer of its own).
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.seq < b.seq;
    });
}

bool UiSystem::Hits(const Entry& e, Vec2 p) const {
    if (!e.graphic->raycastTarget || !e.graphic->isActiveAndEnabled()) return false;
    if (e.clipped &&
        !(p.x >= e.clip.x && p.x < e.clip.x + e.clip.width && p.y >= e.clip.y && p.y < e.clip.y + e.clip.height))
        return false;
    return e.graphic->HitTest(p);
}

std::vector<UiGraphic*> UiSystem::RaycastAll(World& world, Vec2 p) {
    UpdateLayout(world);
    Collect(world);
    std::vector<UiGraphic*> out;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (Hits(*it, p)) out.push_back(it->graphic);
    return out;
}

UiGraphic* UiSystem::Raycast(World& world, Vec2 p) {
    UpdateLayout(world);
    Collect(world);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (Hits(*it, p)) return it->graphic;
    return nullptr;
}

bool UiSystem::IsPointerOverUi(PointerId pointer) const {
    for (auto& [serial, p] : presses_)
        if (p.data.pointerId == static_cast<int>(pointer)) return true;
    return false;
}

void UiSystem::ProcessInput(World& world, Input& input) {
    // Without pointer events there is nothing to route; drawing lays out again anyway.
    if (input.PointerEvents().empty() && presses_.empty()) return;
    UpdateLayout(world);
    Collect(world);
    for (const PointerEvent& ev : input.PointerEvents()) {
        switch (ev.phase) {
            case PointerPhase::Down:
                Down(world, input, ev);
                break;
            case PointerPhase::Move:
                Move(world, ev);
                break;
            case PointerPhase::Up:
                Up(world, ev, false);
                break;
            case PointerPhase::Cancel:
                Up(world, ev, true);
                break;
        }
    }
    // Presses whose pointer is gone for good (focus lost between frames) are forgotten.
    for (auto it = presses_.begin(); it != presses_.end();)
        it = input.FindPress(it->first) ? std::next(it) : presses_.erase(it);
}

void UiSystem::Down(World&, Input& input, const PointerEvent& ev) {
    if (input.IsConsumed(ev)) return;
    UiGraphic* hit = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend() && !hit; ++it)
        if (Hits(*it, ev.position)) hit = it->graphic;
    if (!hit) return;
    input.Capture(ev, this);
    Press p;
    p.data.pointerId = static_cast<int>(ev.pointer);
    p.data.position = p.data.pressPosition = ev.position;
    GameObject* o = hit->gameObject();
    p.enter = o;
    p.data.pointerEnter = o;
    p.pressHandler = FindHandler<IPointerDownHandler>(o);
    p.clickHandler = FindHandler<IPointerClickHandler>(o);
    p.dragHandler = FindHandler<IDragHandler>(o);
    if (Component* c = p.pressHandler.Get()) p.press = c->gameObject();
    if (Component* c = p.clickHandler.Get()) p.click = c->gameObject();
    p.data.pointerPress = p.press.Get();
    Press& stored = presses_[ev.press] = p;
    if (auto* h = As<IPointerDownHandler>(stored.pressHandler)) h->OnPointerDown(stored.data);
}

void UiSystem::Move(World&, const PointerEvent& ev) {
    auto it = presses_.find(ev.press);
    if (it == presses_.end()) return;
    Press& p = it->second;
    p.data.delta = ev.position - p.data.position;
    p.data.position = ev.position;
    if (!p.dragging && p.dragHandler.Get()) {
        float threshold = kDragThreshold * std::max(0.25f, Canvas::ScreenSize().y / 1920.f);
        if ((ev.position - p.data.pressPosition).Length() >= threshold) {
            p.dragging = p.data.dragging = true;
            // A drag belongs to the scroll view around a button, not to the button.
            if (p.pressHandler.Get() != p.dragHandler.Get()) {
                if (auto* h = As<IPointerUpHandler>(p.pressHandler)) h->OnPointerUp(p.data);
                p.pressHandler.Reset();
                p.press.Reset();
                p.data.pointerPress = nullptr;
            }
            p.clickHandler.Reset();
            if (auto* h = As<IBeginDragHandler>(p.dragHandler)) h->OnBeginDrag(p.data);
        }
    }
    if (p.dragging) {
        if (auto* h = As<IDragHandler>(p.dragHandler)) h->OnDrag(p.data);
    } else if (GameObject* press = p.press.Get()) {
        // Whether the press is still over what it went down on (for the pressed look).
        UiGraphic* top = nullptr;
        for (auto e = entries_.rbegin(); e != entries_.rend() && !top; ++e)
            if (Hits(*e, ev.position)) top = e->graphic;
        bool inside = top && IsWithin(top->gameObject(), press);
        if (inside != p.inside) {
            p.inside = inside;
            if (inside) {
                if (auto* h = As<IPointerEnterHandler>(p.pressHandler)) h->OnPointerEnter(p.data);
            } else if (auto* h = As<IPointerExitHandler>(p.pressHandler)) {
                h->OnPointerExit(p.data);
            }
        }
    }
}

void UiSystem::Up(World&, const PointerEvent& ev, bool cancelled) {
    auto it = presses_.find(ev.press);
    if (it == presses_.end()) return;
    Press p = std::move(it->second);
    presses_.erase(it);
    p.data.delta = ev.position - p.data.position;
    p.data.position = ev.position;
    if (auto* h = As<IPointerUpHandler>(p.pressHandler)) h->OnPointerUp(p.data);
    if (!cancelled && !p.dragging)
        if (GameObject* click = p.click.Get()) {
            UiGraphic* top = nullptr;
            for (auto e = entries_.rbegin(); e != entries_.rend() && !top; ++e)
                if (Hits(*e, ev.position)) top = e->graphic;
            if (top && IsWithin(top->gameObject(), click))
                if (auto* h = As<IPointerClickHandler>(p.clickHandler)) h->OnPointerClick(p.data);
        }
    if (p.dragging)
        if (auto* h = As<IEndDragHandler>(p.dragHandler)) h->OnEndDrag(p.data);
}

void UiSystem::Render(World& world, RenderBackend& backend) {
    stats_ = {};
    UpdateLayout(world);
    Collect(world);
    const bool draws = backend.Kind() != RenderBackendKind::Null;
    drawList_.Clear();
    drawList_.backend = draws ? &backend : nullptr;
    if (draws) textAtlas_.BeginFrame(backend, lost_);
    for (const Entry& e : entries_) {
        if (!e.graphic->isActiveAndEnabled()) continue;
        drawList_.SetClip(e.clipped ? &e.clip : nullptr);
        const size_t first = drawList_.Quads().size();
        e.graphic->Draw(drawList_);
        // A turned rectangle (a wheel) turns everything drawn inside it, innermost turn first.
        for (GameObject* o = e.graphic->gameObject(); o; o = o->parent())
            if (o->localRotation() != 0.f)
                if (auto* rect = o->GetComponent<RectTransform>()) {
                    const Rect r = rect->GetScreenRect();
                    drawList_.RotateSince(first, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, o->localRotation());
                }
        ++stats_.graphics;
    }
    drawList_.SetClip(nullptr);
    stats_.canvases = static_cast<int>(canvases_.size());
    const auto& quads = drawList_.Quads();
    stats_.quads = static_cast<int>(quads.size());
    if (!draws) return;
    textAtlas_.Upload(backend);
    Batch(quads);
    for (const UiBatch& b : batches_) {
        batch_.clear();
        indices_.clear();
        for (int q = b.head; q >= 0; q = nextInBatch_[static_cast<size_t>(q)]) {
            int base = static_cast<int>(batch_.size());
            batch_.insert(batch_.end(), quads[static_cast<size_t>(q)].v, quads[static_cast<size_t>(q)].v + 4);
            for (int k : {0, 1, 2, 2, 3, 0}) indices_.push_back(base + k);
        }
        if (b.texture > 0) {
            if (!backend.DrawTexture(b.texture, batch_.data(), static_cast<int>(batch_.size()), indices_.data(),
                                     static_cast<int>(indices_.size())))
                lost_.insert(b.texture);
        } else {
            backend.Draw(b.page, batch_.data(), static_cast<int>(batch_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
        }
        ++stats_.drawCalls;
    }
}

void UiSystem::Batch(const std::vector<UiQuad>& quads) {
    // Pictures may go out in another order than they were added as long as every two that
    // overlap keep theirs: then the order cannot show. So each draw call takes every picture
    // of its texture whose overlapped pictures below are all drawn already, and the HUD's
    // images and texts go out in a few calls instead of one per change of texture.
    const size_t n = quads.size();
    bounds_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex* v = quads[i].v;
        bounds_[i] = {std::min({v[0].x, v[1].x, v[2].x, v[3].x}), std::min({v[0].y, v[1].y, v[2].y, v[3].y}),
                      std::max({v[0].x, v[1].x, v[2].x, v[3].x}), std::max({v[0].y, v[1].y, v[2].y, v[3].y})};
    }
    // below_[i]: how many earlier pictures it overlaps and that are not drawn yet; above_
    // lists (from aboveFirst_[i]) the later pictures overlapping picture i.
    belowAtStart_.assign(n, 0);
    edges_.clear();
    for (size_t i = 0; i < n; ++i) {
        const QuadBounds& p = bounds_[i];
        for (size_t j = i + 1; j < n; ++j) {
            const QuadBounds& q = bounds_[j];
            if (p.x1 > q.x0 && q.x1 > p.x0 && p.y1 > q.y0 && q.y1 > p.y0) {
                edges_.push_back({static_cast<int>(i), static_cast<int>(j)});
                ++belowAtStart_[j];
            }
        }
    }
    // The edges come out sorted by their lower picture.
    aboveFirst_.assign(n + 1, 0);
    for (const auto& e : edges_) ++aboveFirst_[static_cast<size_t>(e.first) + 1];
    for (size_t i = 0; i < n; ++i) aboveFirst_[i + 1] += aboveFirst_[i];
    // Two ways of choosing the next texture, each better for some screens: the one that
    // draws fewer calls is kept.
    Plan(quads, false, batches_, nextInBatch_);
    Plan(quads, true, otherBatches_, otherNext_);
    if (otherBatches_.size() < batches_.size()) {
        batches_.swap(otherBatches_);
        nextInBatch_.swap(otherNext_);
    }
}

void UiSystem::Plan(const std::vector<UiQuad>& quads, bool mostFree, std::vector<UiBatch>& batches,
                    std::vector<int>& next) {
    const size_t n = quads.size();
    batches.clear();
    next.assign(n, -1);
    below_ = belowAtStart_;
    drawn_.assign(n, 0);
    size_t lowest = 0;  // every picture before it is drawn
    while (true) {
        while (lowest < n && drawn_[lowest]) ++lowest;
        if (lowest == n) break;
        // The next texture: that of the lowest picture not yet drawn (which is always free:
        // everything below it is drawn), or the one with the most pictures free to draw. It
        // takes every picture of that texture free by now; a picture freed by one drawn in
        // this call lies later in the order, so one pass finds it too.
        size_t pick = lowest;
        if (mostFree) {
            keyCounts_.clear();
            int best = 0;
            for (size_t i = lowest; i < n; ++i) {
                if (drawn_[i] || below_[i] != 0) continue;
                const std::pair<int, int> key{quads[i].page, quads[i].texture};
                auto it = std::find_if(keyCounts_.begin(), keyCounts_.end(),
                                       [&](const auto& k) { return k.first == key; });
                if (it == keyCounts_.end()) it = keyCounts_.insert(keyCounts_.end(), {key, 0});
                if (++it->second > best) {
                    best = it->second;
                    pick = i;
                }
            }
        }
        const int page = quads[pick].page, texture = quads[pick].texture;
        UiBatch batch{page, texture, -1, -1};
        for (size_t i = lowest; i < n; ++i) {
            if (drawn_[i] || below_[i] != 0 || quads[i].page != page || quads[i].texture != texture) continue;
            drawn_[i] = 1;
            const int index = static_cast<int>(i);
            if (batch.head < 0)
                batch.head = index;
            else
                next[static_cast<size_t>(batch.tail)] = index;
            batch.tail = index;
            for (int e = aboveFirst_[i]; e < aboveFirst_[i + 1]; ++e)
                --below_[static_cast<size_t>(edges_[static_cast<size_t>(e)].second)];
        }
        batches.push_back(batch);
    }
}

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<SafeArea>("SafeArea");
    registry.Register<UiImage>("UiImage");
    registry.Register<UiText>("UiText");
    registry.Register<UiButton>("UiButton");
    registry.Register<UiToggle>("UiToggle");
    registry.Register<UiScrollView>("UiScrollView");
    registry.Register<UiLayoutGroup>("UiLayoutGroup");
}

}  // namespace engine
