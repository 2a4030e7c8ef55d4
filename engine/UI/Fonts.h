#pragma once
// Fonts and text layout for the UI.
//
// SDL_ttf (built with HarfBuzz) shapes a run of text with one font, one script and one
// direction, and has no fallback between fonts. Text is therefore laid out in three steps:
//   1. bidi: fribidi gives each character its embedding level in logical order; characters of
//      one level and one script form a run (Arabic right to left, numbers and English inside
//      it left to right). Runs keep the logical order of their characters: nothing is ever
//      reversed by hand, the shaper does that for right-to-left runs.
//   2. lines: the text breaks at spaces (and between CJK characters, or anywhere but before a
//      combining mark when a word alone is too wide) so every line fits the width.
//   3. per line the runs are put in visual order (rule L2 of the bidi algorithm) and each is
//      shaped with its script's font (TTF_SetFontScriptName, TTF_SetFontDirection).
//
// Sizes are in pixels of the font (the caller picks pixels for the output).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Core/Math.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

struct FontFace {
    std::string path;
    int faceIndex = 0;
    // ISO 15924 code HarfBuzz shapes the face's text with: "Latn", "Arab", "Thai", "Deva", "Hani".
    std::string script = "Latn";
    // Paragraphs set in this face read right to left.
    bool rightToLeft = false;
    bool operator==(const FontFace&) const = default;
};

// Engine-owned cache of opened fonts, by face, pixel size and outline.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when SDL_ttf could not start (no text is drawn then, layout measures nothing).
    bool Available() const { return available_; }
    // The opened font; nullptr (logged once per face) when the file cannot be opened.
    TTF_Font* Get(const FontFace& face, int pixelSize, int outline = 0);
    size_t OpenCount() const { return fonts_.size(); }
    void Clear();

    // The face used for a script when a text's own face is of another script (fallback), and
    // the game's default face per script: DejaVu Sans Bold for Latin, Vietnamese, Cyrillic
    // and Arabic, Noto Sans Thai / Devanagari / CJK SC for theirs.
    void SetFallback(const std::string& script, FontFace face);
    const FontFace* Fallback(const std::string& script) const;
    static FontFace DefaultFace(std::string_view script = "Latn");

private:
    bool available_ = false;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failed_;
    std::map<std::string, FontFace> fallbacks_;
};

// The script a code point belongs to for shaping ("Arab", "Thai", "Deva", "Hani", "Latn"), or
// empty for characters of no script of their own (spaces, digits, punctuation) that go with
// their neighbours.
std::string_view ScriptOf(char32_t codePoint);

// A stretch of logical text of one embedding level and one script.
struct BidiRun {
    size_t begin = 0, end = 0;  // byte offsets into the text
    int level = 0;              // odd: right to left
    std::string script;
    // Which face sets it when laid out: 0 the text's own, else a fallback for missing letters.
    int face = 0;
    bool rightToLeft() const { return (level & 1) != 0; }
};
// Splits a paragraph into runs in logical order. A right-to-left base puts the paragraph's
// level at 1; otherwise the first strong character decides.
std::vector<BidiRun> SplitBidiRuns(std::string_view utf8, bool rightToLeftBase = false);
// Puts runs of one line in visual order (left to right on screen).
std::vector<BidiRun> VisualOrder(std::vector<BidiRun> runs);

struct ShapedRun {
    std::string text;  // in logical order, as the shaper gets it
    size_t begin = 0, end = 0;
    int level = 0;
    std::string script;
    FontFace face;
    float x = 0.f;  // from the line's left edge
    float width = 0.f;
    bool rightToLeft() const { return (level & 1) != 0; }
};

struct ShapedLine {
    std::vector<ShapedRun> runs;  // visual order, left to right
    size_t begin = 0, end = 0;    // the logical bytes of the line (without the break)
    float width = 0.f;
};

struct TextLayout {
    std::vector<ShapedLine> lines;
    int pixelSize = 0;
    float lineHeight = 0.f;  // distance between baselines
    float ascent = 0.f;
    float width = 0.f;   // of the widest line
    float height = 0.f;  // of all lines
};

struct TextSettings {
    int pixelSize = 32;
    // Lines break to fit this width; 0 never breaks (only at '\n').
    float maxWidth = 0.f;
    float lineSpacing = 1.f;
};

// Lays text out with `face` (and the library's fallbacks for other scripts). An empty layout
// (no lines) when no font can be opened.
TextLayout ShapeText(const FontFace& face, int pixelSize, std::string_view utf8, float maxWidth = 0.f,
                     float lineSpacing = 1.f, FontLibrary* fonts = nullptr);
TextLayout ShapeText(FontLibrary& fonts, const FontFace& face, std::string_view utf8, const TextSettings& settings);
// The size a text takes without breaking.
Vec2 MeasureText(const FontFace& face, int pixelSize, std::string_view utf8, FontLibrary* fonts = nullptr);

// One run's picture in a laid-out text: the run drawn white (its coverage in the alpha) with
// `font`, its top-left corner at (x, y) pixels from the top-left of the layout's picture (the
// outline's margin included). `outline` > 0 is the run's rim: the same run drawn with an
// outline of that many pixels, which goes under the text.
struct RunImage {
    const ShapedRun* run = nullptr;
    TTF_Font* font = nullptr;
    int outline = 0;
    int x = 0, y = 0;
};
// Every run picture of a layout, the rims (when outline > 0) before the texts; lines aligned
// inside the widest one by `align` (0 left, 0.5 centre, 1 right).
void PlaceRuns(FontLibrary& fonts, const TextLayout& layout, float align, int outline, std::vector<RunImage>& out);
// Rasterises one run picture (white, ARGB8888 or SDL_ttf's own format) for the caller to free;
// nullptr when SDL_ttf draws nothing.
SDL_Surface* RenderRun(const RunImage& image);

// Draws a layout into a new surface (ARGB8888) of the layout's size (plus the outline), for
// the caller to free: the text in `color` over a `outline`-pixel outline in `outlineColor`.
// Lines are aligned inside the widest one by `align` (0 left, 0.5 centre, 1 right). nullptr
// for an empty layout.
SDL_Surface* RenderTextLayout(FontLibrary& fonts, const TextLayout& layout, Color color, float align = 0.f,
                              int outline = 0, Color outlineColor = {0, 0, 0, 1});

}  // namespace engine
