#pragma once
// A text in a rectangle: shaped per script and direction (see Fonts.h), broken into lines
// inside the rectangle's width when wrap is on, aligned inside the rectangle, and (bestFit)
// shrunk from maxSize down to minSize until it fits. Sizes are canvas units; the text is laid
// out in output pixels, so it stays sharp at any canvas scale.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/UiGraphic.h"

namespace engine {

enum class UiHorizontalAlign { Left, Center, Right };
enum class UiVerticalAlign { Top, Middle, Bottom };

class UiText : public UiGraphic {
public:
    UiText();
    ~UiText() override;

    int fontSize = 36;
    UiHorizontalAlign horizontalAlign = UiHorizontalAlign::Center;
    UiVerticalAlign verticalAlign = UiVerticalAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 60;
    float lineSpacing = 1.f;
    // A dark outline keeps white text readable on any background (0: none), in canvas units.
    float outlineWidth = 0.f;
    Color outlineColor{0.05f, 0.07f, 0.1f, 1.f};

    static void Describe(TypeBuilder<UiText>& t);

    void SetText(std::string_view text);
    const std::string& text() const { return text_; }
    void SetFont(const FontFace& face);
    const FontFace& font() const { return font_; }

    // The layout for the current rectangle and settings, in output pixels at the canvas's
    // scale (the localScale of elements above only stretches the drawn picture); recomputed
    // when any of them changed.
    const TextLayout& Layout();
    // The font size in canvas units the text is drawn at (bestFit's choice, else fontSize).
    int resolvedFontSize();
    // Where the layout's top-left corner goes on screen, before the elements' localScale.
    Vec2 LayoutOrigin();
    // The text size in canvas units without breaking (for layouts and tests).
    Vec2 preferredSize();

    void Draw(UiDrawList& list) override;
    bool HitTest(Vec2 screenPoint) const override;

protected:
    void OnDestroy() override;

private:
    void ReleasePieces();

    std::string text_;
    FontFace font_;
    TextLayout layout_;
    // What the layout was made for.
    struct Key {
        std::string text;
        FontFace face;
        int fontSize, minSize, maxSize;
        bool wrap, bestFit;
        float lineSpacing, width, height, scale;
        bool operator==(const Key&) const = default;
    };
    Key layoutKey_{};
    bool hasLayout_ = false;
    int resolvedSize_ = 0;
    // The layout's run pictures in the UI's text atlas, where each goes from the layout's
    // top-left corner (outline included), and what they were made for.
    struct Piece {
        int slot;
        float x, y, w, h;
        bool rim;
    };
    std::vector<Piece> pieces_;
    bool piecesValid_ = false;
    unsigned piecesGeneration_ = 0;
    Key piecesKey_{};
    int piecesOutline_ = -1;
    float piecesAlign_ = -1.f;
};

}  // namespace engine
