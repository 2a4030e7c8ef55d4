/*
 * Measures the texts and buttons on view and reports layout faults as readable lines. FrontRoots
 * picks the objects to inspect, Collect turns what is visible under one of them into elements with
 * screen rectangles, and Check compares those with the screen, the safe area and each other. An
 * element with an empty text stands for a button, and both the wording and the overlap test depend
 * on that.
 */
#include "UI/LayoutCheck.h"

#include <algorithm>

#include <fmt/format.h>

#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/UiBase.h"
#include "engine/Scene/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiScrollView.h"
#include "engine/UI/UiText.h"

namespace layoutcheck {

namespace {

// Half a pixel of rounding either way is no fault.
constexpr float kSlack = 0.5f;
// Texts touching by a pixel or two (outlines, rounding) do not count as overlapping.
constexpr float kOverlapSlack = 2.f;

// Walks up to the root and puts each name in front, giving for example "Canvas/Panel/Title".
std::string PathOf(const engine::GameObject* o) {
    std::string path = o->name();
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// A left edge at -0.4 still counts as inside a screen starting at 0; one at -0.6 does not.
bool Inside(const engine::Rect& r, const engine::Rect& area) {
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

// Each extent is negative when the rectangles are apart on that axis, and both must pass the
// slack. Spans 0..100 and 99..200 share 1, so they do not overlap, however much they share on the
// other axis.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kOverlapSlack && h > kOverlapSlack;
}

std::string Describe(const Element& e) {
    // Blank texts are never collected, so an empty one here can only be a button.
    return e.text.empty() ? fmt::format("button '{}'", e.path) : fmt::format("text '{}' (\"{}\")", e.path, e.text);
}

std::string RectText(const engine::Rect& r) {
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

// What of `r` a clipping scroll view above shows; false when none of it is shown.
bool Shown(const engine::GameObject* o, engine::Rect& r) {
    // Goes through all ancestors and narrows `r` at each clipping view, so nested views leave only
    // what they all show. On a false return `r` may already be narrowed and should not be used.
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) {
        const auto* scroll = p->GetComponent<engine::UiScrollView>();
        if (!scroll || !scroll->clip || !scroll->enabled()) continue;
        const engine::RectTransform* view = scroll->viewRect();
        if (!view) continue;
        const engine::Rect v = view->GetScreenRect();
        const float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
        const float x1 = std::min(r.x + r.width, v.x + v.width), y1 = std::min(r.y + r.height, v.y + v.height);
        // A sliver no thicker than the slack counts as hidden. In a view spanning 0..500, a row at
        // 490..590 keeps a height of 10, and one starting at 499 is dropped.
        if (x1 - x0 <= kOverlapSlack || y1 - y0 <= kOverlapSlack) return false;
        // Only the visible part goes on to the checks, so a row half scrolled out is not reported
        // for its hidden half.
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// An empty string is blank too, because all_of holds for no characters. This keeps empty texts
// from being taken for buttons.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

}  // namespace

std::vector<Element> Collect(engine::GameObject* root) {
    std::vector<Element> out;
    if (!root || !root->activeInHierarchy()) return out;
    root->VisitDepthFirst([&](engine::GameObject* o) {
        // Ends the visit to this object only; the walk itself goes on.
        if (!o->activeInHierarchy()) return;
        if (auto* text = o->GetComponent<engine::UiText>();
            text && text->enabled() && !Blank(text->text()) && text->drawColor().a > 0.01f) {
            // The laid-out text is measured instead of the object's rectangle, so text spilling
            // out of its box is caught and unused room in the box is not counted.
            const engine::TextLayout& layout = text->Layout();
            const engine::Vec2 origin = text->LayoutOrigin();
            engine::Rect r{origin.x, origin.y, layout.width, layout.height};
            if (layout.width > 0.f && layout.height > 0.f && Shown(o, r)) out.push_back({PathOf(o), text->text(), r});
        }
        // Separate from the text test: an object carrying both a text and a button gives two
        // elements.
        if (auto* button = o->GetComponent<engine::UiButton>(); button && button->enabled())
            if (auto* rect = o->GetComponent<engine::RectTransform>()) {
                engine::Rect r = rect->GetScreenRect();
                if (r.width > 0.f && r.height > 0.f && Shown(o, r)) out.push_back({PathOf(o), {}, r});
            }
    });
    return out;
}

std::vector<engine::GameObject*> FrontRoots(engine::World& world) {
    // With a popup on top, only that popup is checked and the screen behind it is left out.
    if (ServiceLocator::ServiceAvailable<ManagerUi>())
        if (auto* top = dynamic_cast<UiBase*>(ServiceLocator::GetService<ManagerUi>()->Peek(UiCategory::Popup)))
            return {top->gameObject()};
    std::vector<engine::GameObject*> roots;
    world.ForEachObject([&](engine::GameObject* o) {
        auto* canvas = o->GetComponent<engine::Canvas>();
        // Nested canvases are reached through their root when its tree is walked; listing them as
        // well would collect their elements twice.
        if (!canvas || !canvas->isRootCanvas() || !o->activeInHierarchy()) return;
        // The canvas that holds popups is not counted as part of the screen itself.
        if (o->GetComponent<CanvasPopup>()) return;
        roots.push_back(o);
    });
    return roots;
}

std::vector<std::string> Check(const std::vector<Element>& elements, engine::Rect screen, engine::Rect safeArea) {
    std::vector<std::string> faults;
    for (const Element& e : elements) {
        // One fault at most per element here: leaving the screen is reported alone, without the
        // safe area line.
        if (!Inside(e.rect, screen))
            faults.push_back(fmt::format("{} {} leaves the screen", Describe(e), RectText(e.rect)));
        else if (!Inside(e.rect, safeArea))
            faults.push_back(
                fmt::format("{} {} leaves the safe area {}", Describe(e), RectText(e.rect), RectText(safeArea)));
    }
    // Starting j after i compares each pair once and never an element with itself. Buttons are
    // skipped on both sides, since a label normally lies on top of its button.
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].text.empty()) continue;
        for (size_t j = i + 1; j < elements.size(); ++j) {
            if (elements[j].text.empty()) continue;
            if (Overlap(elements[i].rect, elements[j].rect))
                faults.push_back(fmt::format("{} {} overlaps {} {}", Describe(elements[i]), RectText(elements[i].rect),
                                             Describe(elements[j]), RectText(elements[j].rect)));
        }
    }
    return faults;
}

}  // namespace layoutcheck
