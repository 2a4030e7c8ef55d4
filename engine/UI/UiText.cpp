/*
 * Shapes a text into its rectangle and draws it as textured quads from the shared atlas. Work is
 * cached in two stages: Layout reshapes only when the text, a setting, the rectangle or the canvas
 * scale changes, and Draw replaces its atlas pieces only when that layout, the outline, the
 * alignment or the atlas generation changes. Setters just store values, and the next Layout call
 * notices the difference. Positions stay in unscaled canvas pixels until the end of Draw, which
 * maps them to where the element currently appears.
 */
#include "engine/UI/UiText.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Render/RenderBackend.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TextAtlas.h"
#include "engine/UI/UiFieldTraits.h"
#include "engine/UI/UiSystem.h"

namespace engine {
namespace {

// Texts are laid out at the canvas's own scale, without the scale of the elements above
// (a button pressed, a popup zooming in): those only stretch the finished picture, so a
// scale animation does not shape and rasterise the text again every frame.
UiMapping CanvasMapping(const RectTransform* rt) {
    if (rt)
        if (const Canvas* c = rt->canvas()) return c->rootCanvas()->Mapping();
    // With no canvas, one unit is one pixel and the screen height serves as the vertical offset.
    return {1.f, 1.f, 0.f, Canvas::ScreenSize().y};
}

Rect UnscaledScreenRect(const RectTransform* rt) {
    if (!rt) return {};
    Rect r = rt->GetRect();
    UiMapping m = CanvasMapping(rt);
    // The canvas y axis points up and the screen's points down, so the rectangle's top edge, y +
    // height, becomes the screen rectangle's origin.
    Vec2 a = m.ToScreen({r.x, r.y + r.height});
    return {a.x, a.y, r.width * m.scaleX, r.height * m.scaleY};
}

}  // namespace

UiText::UiText() : font_(FontLibrary::DefaultFace("Latn")) {}

UiText::~UiText() = default;

void UiText::Describe(TypeBuilder<UiText>& t) {
    DescribeGraphic(t);
    t.Field("text", &UiText::text_)
        .Field("font", &UiText::font_)
        .Field("fontSize", &UiText::fontSize)
        .Field("horizontalAlign", &UiText::horizontalAlign)
        .Field("verticalAlign", &UiText::verticalAlign)
        .Field("wrap", &UiText::wrap)
        .Field("bestFit", &UiText::bestFit)
        .Field("minSize", &UiText::minSize)
        .Field("maxSize", &UiText::maxSize)
        .Field("lineSpacing", &UiText::lineSpacing)
        .Field("outlineWidth", &UiText::outlineWidth)
        .Field("outlineColor", &UiText::outlineColor);
}

// Atlas slots are held by this text, so they must be given back before it goes.
void UiText::OnDestroy() { ReleasePieces(); }

void UiText::SetText(std::string_view text) { text_ = std::string(text); }

void UiText::SetFont(const FontFace& face) { font_ = face; }

const TextLayout& UiText::Layout() {
    auto* rt = rectTransform();
    float scale = std::abs(CanvasMapping(rt).scaleX);
    Rect r = UnscaledScreenRect(rt);
    // Compared in place: building a key to compare would copy the text and the face's path
    // every frame.
    const Key& k = layoutKey_;
    if (hasLayout_ && k.text == text_ && k.face == font_ && k.fontSize == fontSize && k.minSize == minSize &&
        k.maxSize == maxSize && k.wrap == wrap && k.bestFit == bestFit && k.lineSpacing == lineSpacing &&
        k.width == r.width && k.height == r.height && k.scale == scale)
        return layout_;
    // Draw compares this key with the one its pieces were made from, so whatever affects shaping
    // has to be part of it.
    layoutKey_ = Key{text_, font_, fontSize, minSize, maxSize, wrap, bestFit, lineSpacing, r.width, r.height, scale};
    hasLayout_ = true;
    if (!Engine::Exists()) {
        layout_ = {};
        return layout_;
    }
    FontLibrary& fonts = Engine::Get().fonts();
    // Zero stands for no wrapping, so a wrapped width is kept at 1 or more even when the rectangle
    // is empty.
    const float maxWidth = wrap ? std::max(1.f, r.width) : 0.f;
    auto shape = [&](int size) {
        // Font sizes are in canvas units: size 24 at scale 1.5 is shaped at 36 pixels. The floor
        // of 1 covers tiny scales.
        int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
        return ShapeText(fonts, font_, text_, TextSettings{px, maxWidth, lineSpacing});
    };
    // Half a pixel of slack keeps rounding from rejecting a size that fits.
    auto fits = [&](const TextLayout& l) { return l.height <= r.height + 0.5f && l.width <= r.width + 0.5f; };
    if (!bestFit) {
        resolvedSize_ = fontSize;
        layout_ = shape(fontSize);
        return layout_;
    }
    // The largest size that fits: sizes that fit form a prefix from minSize up, close enough
    // for a binary search.
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize);
    // The smallest size is the fallback: if even that overflows, it is used anyway and the search
    // is skipped.
    TextLayout best = shape(lo);
    int bestSize = lo;
    if (fits(best)) {
        while (lo < hi) {
            // Rounds up so that the search ends. With lo 10 and hi 11, mid is 11, and either
            // outcome closes the range; rounding down would give 10 and could repeat forever.
            int mid = (lo + hi + 1) / 2;
            TextLayout l = shape(mid);
            if (fits(l)) {
                lo = mid;
                best = std::move(l);
                bestSize = mid;
            } else {
                hi = mid - 1;
            }
        }
    }
    resolvedSize_ = bestSize;
    layout_ = std::move(best);
    return layout_;
}

int UiText::resolvedFontSize() {
    // Brings resolvedSize_ up to date first, as bestFit may have chosen another size.
    Layout();
    return resolvedSize_;
}

Vec2 UiText::LayoutOrigin() {
    const TextLayout& l = Layout();
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = UnscaledScreenRect(rt);
    // The share of the free space placed before the text: a 100 pixel line centred in 200 pixels
    // starts 50 in.
    float ax = horizontalAlign == UiHorizontalAlign::Left     ? 0.f
               : horizontalAlign == UiHorizontalAlign::Center ? 0.5f
                                                              : 1.f;
    float ay = verticalAlign == UiVerticalAlign::Top ? 0.f : verticalAlign == UiVerticalAlign::Middle ? 0.5f : 1.f;
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    return {std::round(r.x + (r.width - l.width) * ax), std::round(r.y + (r.height - l.height) * ay)};
}

Vec2 UiText::preferredSize() {
    if (!Engine::Exists()) return {};
    auto* rt = rectTransform();
    float scale = std::abs(CanvasMapping(rt).scaleX);
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    // Measures at fontSize without a width limit, ignoring wrap and bestFit, so the result doesn't
    // depend on the current rectangle. Dividing by scale returns it to canvas units.
    TextLayout l = ShapeText(Engine::Get().fonts(), font_, text_, TextSettings{px, 0.f, lineSpacing});
    return {l.width / scale, l.height / scale};
}

bool UiText::HitTest(Vec2 screenPoint) const { return UiGraphic::HitTest(screenPoint); }

void UiText::ReleasePieces() {
    if (!pieces_.empty() && Engine::Exists()) {
        TextAtlas& atlas = Engine::Get().ui().textAtlas();
        // The generation tells the atlas which set of slots these numbers belong to, since the
        // atlas may have moved on to another.
        for (const Piece& p : pieces_) atlas.Release(p.slot, piecesGeneration_);
    }
    pieces_.clear();
    piecesValid_ = false;
}

void UiText::Draw(UiDrawList& list) {
    // Nothing to shape for when nothing is drawn (the null renderer).
    if (!list.backend || !Engine::Exists()) return;
    // Must come before the piece check below, because it refreshes layoutKey_.
    const TextLayout& l = Layout();
    if (l.lines.empty()) return;
    auto* rt = rectTransform();
    float scale = std::abs(CanvasMapping(rt).scaleX);
    // A thin outline never rounds away: 0.3 at scale 1 still gives 1 pixel.
    int outline = outlineWidth > 0.f ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    float align = horizontalAlign == UiHorizontalAlign::Left     ? 0.f
                  : horizontalAlign == UiHorizontalAlign::Center ? 0.5f
                                                                 : 1.f;
    TextAtlas& atlas = Engine::Get().ui().textAtlas();
    // The runs are looked up (and rasterised when new) only when the layout changed; colours
    // are the quads' tints.
    if (!piecesValid_ || piecesGeneration_ != atlas.Generation() || !(piecesKey_ == layoutKey_) ||
        piecesOutline_ != outline || piecesAlign_ != align) {
        ReleasePieces();
        std::vector<RunImage> images;
        PlaceRuns(Engine::Get().fonts(), l, align, outline, images);
        for (const RunImage& image : images) {
            const int slot = atlas.Acquire(*list.backend, image, l.pixelSize);
            // A run that gets no slot is left out, and the rest of the text is still drawn.
            if (slot < 0) continue;
            const TextAtlas::Slot& s = atlas.Get(slot);
            pieces_.push_back({slot, static_cast<float>(image.x), static_cast<float>(image.y),
                               static_cast<float>(s.w), static_cast<float>(s.h), image.outline > 0});
        }
        piecesValid_ = true;
        piecesGeneration_ = atlas.Generation();
        piecesKey_ = layoutKey_;
        piecesOutline_ = outline;
        piecesAlign_ = align;
    }
    if (pieces_.empty()) return;
    Vec2 o = LayoutOrigin();
    // Piece positions count from a corner that lies the outline's width outside the text's origin.
    const float left = o.x - static_cast<float>(outline), top = o.y - static_cast<float>(outline);
    // From the unscaled layout to where the element is drawn now.
    UiMapping base = CanvasMapping(rt), drawn = rt ? rt->ScreenMapping() : base;
    // Multiplying the alphas fades the outline along with the text: 0.5 and 0.5 give 0.25.
    const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
    const Color fill{color.r, color.g, color.b, color.a};
    for (const Piece& p : pieces_) {
        const TextAtlas::Slot& s = atlas.Get(p.slot);
        const Vec2 page = atlas.PageSize(s.page);
        // Goes back to canvas units through the layout's mapping, then out through the current
        // one. A piece 40 pixels wide at base scale 2 is 20 units, drawn 36 pixels wide at scale
        // 1.8.
        Vec2 a = drawn.ToScreen(base.ToCanvas({left + p.x, top + p.y}));
        Vec2 b = drawn.ToScreen(base.ToCanvas({left + p.x + p.w, top + p.y + p.h}));
        // Taking the minimum and absolute difference keeps the size positive if the mapping
        // mirrors an axis. Texture coordinates are fractions of the page: x 64 on a 512 pixel page
        // is 0.125.
        list.AddTexture(atlas.PageTexture(s.page),
                        {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)},
                        p.rim ? rim : fill, static_cast<float>(s.x) / page.x, static_cast<float>(s.y) / page.y,
                        static_cast<float>(s.x + s.w) / page.x, static_cast<float>(s.y + s.h) / page.y);
    }
}

}  // namespace engine
