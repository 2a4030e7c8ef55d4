#pragma once
// A picture in a rectangle: a sprite stretched over it (simple), cut in nine (sliced: the
// corners keep their size, the edges stretch one way, the middle both), or partly shown
// (filled: a bar of fillAmount along fillMethod). No sprite draws a plain rectangle of color
// only when a sprite named "widget_white" exists; otherwise it draws nothing but still hits.
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/SpriteLookup.h"
#include "engine/UI/UiGraphic.h"

namespace engine {

enum class UiImageType { Simple, Sliced, Filled };
enum class UiFillMethod { Horizontal, Vertical };

// Nine-slice borders in the sprite's reference pixels (SVG pixels), which are canvas units.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SliceBorder&) const = default;
};

class UiImage : public UiGraphic {
public:
    std::string sprite;
    UiImageType type = UiImageType::Simple;
    SliceBorder border;
    // 0..1 of the rectangle shown by a filled image.
    float fillAmount = 1.f;
    UiFillMethod fillMethod = UiFillMethod::Horizontal;
    // Fill from the left / bottom (0) or from the right / top (1).
    int fillOrigin = 0;
    // A simple image keeps the sprite's proportions inside its rectangle (centred).
    bool preserveAspect = false;

    static void Describe(TypeBuilder<UiImage>& t);

    void SetSprite(std::string name) { sprite = std::move(name); }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Where each piece goes for the current settings, in output pixels (for tests and
    // drawing): the shown part of a filled image, the nine parts of a sliced one (empty
    // parts left out), or the one rectangle of a simple one. `spriteSize` is the sprite's
    // reference size (zero: no sprite).
    struct Piece {
        Rect screen;
        float u0, v0, u1, v1;
    };
    // At most the nine parts of a sliced image, kept in place: drawing makes no allocation.
    class Pieces {
    public:
        void push_back(const Piece& p) { items_[count_++] = p; }
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const Piece& operator[](size_t i) const { return items_[i]; }
        const Piece* begin() const { return items_; }
        const Piece* end() const { return items_ + count_; }

    private:
        Piece items_[9];
        size_t count_ = 0;
    };
    Pieces Layout(Vec2 spriteSize) const;

    void Draw(UiDrawList& list) override;

private:
    SpriteLookup lookup_;
};

}  // namespace engine
