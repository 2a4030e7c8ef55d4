/*
 * Paints a sprite over a rectangle as several smaller pieces that leave the active children's
 * rectangles uncovered. Each draw gathers those rectangles anew, splits the whole along their
 * edges and gives every remaining piece its own share of the picture, so the pieces join into one
 * image with windows in it. Hit testing uses the same holes, so a press goes through where nothing
 * is drawn. No hole is kept between calls: moving, showing or hiding a child counts from the next
 * draw or hit test.
 */
#include "UI/CommonElements/InvertedMaskImage.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/RectTransform.h"

namespace {

// The left and lower edges belong to the rectangle, the right and upper ones do not, so a point on
// the border of two touching rectangles is in just one of them.
bool Contains(const engine::Rect& r, float x, float y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

}  // namespace

std::vector<engine::Rect> InvertedMaskImage::Cut(engine::Rect whole, const std::vector<engine::Rect>& holes) {
    // Split the rectangle along every hole edge that falls inside it; each cell of that grid is
    // either wholly in a hole or wholly outside every hole.
    std::vector<float> xs{whole.x, whole.x + whole.width};
    std::vector<float> ys{whole.y, whole.y + whole.height};
    for (const engine::Rect& h : holes) {
        for (float x : {h.x, h.x + h.width})
            if (x > whole.x && x < whole.x + whole.width) xs.push_back(x);
        for (float y : {h.y, h.y + h.height})
            if (y > whole.y && y < whole.y + whole.height) ys.push_back(y);
    }
    // unique drops only neighbouring equals, so the sort has to come first. A repeated edge left
    // in would give cells of zero width. A whole of 0..100 with a hole at 20..50 gives 0, 20, 50,
    // 100.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<engine::Rect> out;
    // With a 100x100 whole and a 30x30 hole at (20,20), the rows are 0..20, 20..50 and 50..100.
    // The outer two merge to full width and the middle one leaves 0..20 and 50..100, so four
    // rectangles come out.
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // No hole edge runs through the inside of a cell, so its centre answers for all of it.
            const float cx = (xs[i] + xs[i + 1]) * 0.5f, cy = (ys[j] + ys[j + 1]) * 0.5f;
            const bool masked =
                std::any_of(holes.begin(), holes.end(), [&](const engine::Rect& h) { return Contains(h, cx, cy); });
            if (masked) continue;
            engine::Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Cells of one row next to each other become one rectangle.
            if (!out.empty() && out.back().y == cell.y && out.back().height == cell.height &&
                out.back().x + out.back().width == cell.x)
                out.back().width += cell.width;
            else
                out.push_back(cell);
        }
    }
    return out;
}

std::vector<engine::Rect> InvertedMaskImage::Holes() const {
    std::vector<engine::Rect> holes;
    for (engine::GameObject* child : gameObject()->children()) {
        // A hidden child opens no window; switching children on and off is how the hole is moved.
        if (!child->activeInHierarchy()) continue;
        if (auto* rect = child->GetComponent<engine::RectTransform>()) holes.push_back(rect->GetScreenRect());
    }
    return holes;
}

void InvertedMaskImage::Draw(engine::UiDrawList& list) {
    if (!engine::Engine::Exists() || !list.backend) return;
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    engine::RenderSystem& rs = engine::Engine::Get().renderer();
    const engine::Sprite* s = rs.FindSprite(sprite.empty() ? std::string("widget_white") : sprite);
    if (!s) return;
    const engine::Rect whole = rt->GetScreenRect();
    // Also guards the divisions by width and height below.
    if (whole.width <= 0.f || whole.height <= 0.f) return;
    for (const engine::Rect& cell : Cut(whole, Holes())) {
        // A piece covering 50..100 of a 100-wide whole gets u from 0.5 to 1, so the picture is not
        // squeezed into each piece.
        const float u0 = (cell.x - whole.x) / whole.width, u1 = (cell.x + cell.width - whole.x) / whole.width;
        const float v0 = (cell.y - whole.y) / whole.height, v1 = (cell.y + cell.height - whole.y) / whole.height;
        list.AddSprite(*s, cell, drawColor(), u0, v0, u1, v1);
    }
}

bool InvertedMaskImage::HitTest(engine::Vec2 screenPoint) const {
    if (!UiImage::HitTest(screenPoint)) return false;
    for (const engine::Rect& h : Holes())
        if (Contains(h, screenPoint.x, screenPoint.y)) return false;
    return true;
}
