#pragma once
// An image that draws everywhere in its rectangle except where its active children are: a
// dimmed backdrop with a window cut out over the one button a hint points at. The children are
// the mask; they draw themselves as usual (or not at all, when they carry no graphic).
#include <string>
#include <vector>

#include "engine/Platform/Device.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/UiImage.h"

class InvertedMaskImage : public engine::UiImage {
public:
    static void Describe(engine::TypeBuilder<InvertedMaskImage>& t) {
        DescribeGraphic(t);
        t.template Field<std::string>("sprite", &InvertedMaskImage::sprite);
    }

    void Draw(engine::UiDrawList& list) override;
    // A pointer over a hole goes through to what lies below.
    bool HitTest(engine::Vec2 screenPoint) const override;

    // `whole` without the `holes`, as rectangles that do not overlap (each hole clipped to
    // `whole`; overlapping holes are fine).
    static std::vector<engine::Rect> Cut(engine::Rect whole, const std::vector<engine::Rect>& holes);
    // The screen rectangles of the active children.
    std::vector<engine::Rect> Holes() const;
};
