/*
 * Turns UTF-8 text into measured lines of runs, and those into pictures. ShapeText cuts the text
 * at '\n', has each paragraph analysed for levels and scripts, gives missing letters a fallback
 * face, and then tries line breaks by shaping and measuring candidate ranges. PlaceRuns turns the
 * finished layout into pixel positions, RenderRun draws one run in white, and RenderTextLayout
 * merges the runs into a coloured surface. They share the fonts that FontLibrary caches, and
 * script and direction are state of such a font, so they are set again before each measurement or
 * drawing. Font pointers taken from the library last until its Clear or its destruction.
 */
#include "engine/UI/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi/fribidi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace engine {
namespace {

// Nothing is opened here: a path that does not exist shows up as a logged error the first time Get
// asks for it.
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kNotoThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf";
constexpr const char* kNotoDevanagari = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Face 2 of the CJK collection is Simplified Chinese (0 is Japanese).
constexpr int kNotoCjkSimplified = 2;

struct CodePoint {
    char32_t cp;
    // Half-open byte range in the decoded string. In ShapeText that string is one paragraph, so
    // offsets must be shifted by the paragraph's start before they refer to the whole text.
    size_t begin, end;  // bytes
};

// Decodes without ever failing: a malformed byte becomes one U+FFFD of length 1. The ranges
// therefore cover the input without gaps, and substrings cut at them join up again.
std::vector<CodePoint> Decode(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one. For example 0xE0 >> 4 is 14, so three bytes.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = 0xFFFD;
        // A stray continuation byte, or a sequence cut off by the end of the string. Testing the
        // length here keeps the loop below from reading past the end.
        if (n == 0 || i + n > s.size()) {
            n = 1;
        } else if (n == 1) {
            cp = c;
        } else {
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E0
            // B8 81 gives 0, then 0x38, then 0xE01.
            cp = c & (0x7F >> n);
            bool ok = true;
            for (size_t k = 1; k < n; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (cc & 0x3F);
            }
            if (!ok) {
                cp = 0xFFFD;
                // Step over the lead byte alone, so a valid character that starts inside the
                // broken sequence is still found.
                n = 1;
            }
        }
        out.push_back({cp, i, i + n});
        i += n;
    }
    return out;
}

// Characters that belong to the one before them: never a line break before one.
bool IsMark(char32_t c) {
    // Ranges of combining marks, by script block, plus the zero width joiner U+200D. Besides line
    // breaking, AssignFaces uses this to keep a mark in its letter's face, and ScriptOf to leave
    // Arabic and Thai marks without a script of their own.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05BD) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) ||
           (c >= 0x0951 && c <= 0x0957) || (c >= 0x0962 && c <= 0x0963) || c == 0x0E31 ||
           (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200D;
}
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0; }

// A line may break before code point i (i > 0) inside a word that is too wide.
bool ClusterBoundary(const std::vector<CodePoint>& cps, size_t i) {
    // Both cps[i - 1] and cps[i] are read, so i must also be less than the size; callers deal with
    // the end of the text first.
    if (IsMark(cps[i].cp)) return false;
    // A Devanagari virama joins the consonants around it into one conjunct.
    if (cps[i - 1].cp == 0x094D) return false;
    return true;
}

FontLibrary& DefaultLibrary(FontLibrary* fonts) {
    // A caller that passes its own library can shape text without a running engine; null needs
    // one.
    if (fonts) return *fonts;
    return Engine::Get().fonts();
}

}  // namespace

// ---------------------------------------------------------------- FontLibrary

FontLibrary::FontLibrary() {
    // SDL_ttf counts its initialisations, so a successful start here is matched by one TTF_Quit in
    // the destructor.
    available_ = TTF_Init() == 0;
    if (!available_) Log::Error("Fonts: SDL_ttf cannot start: {}", TTF_GetError());
    for (const char* s : {"Latn", "Arab", "Cyrl", "Grek", "Thai", "Deva", "Hani"}) fallbacks_[s] = DefaultFace(s);
}

FontLibrary::~FontLibrary() {
    // Open fonts have to be closed before TTF_Quit shuts down the font engine they depend on.
    Clear();
    if (available_) TTF_Quit();
}

// Invalidates every pointer Get has handed out, including those held in RunImage. The record of
// failed faces stays, so a face that could not be opened is not tried again after a Clear.
void FontLibrary::Clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontLibrary::Get(const FontFace& face, int pixelSize, int outline) {
    if (!available_ || face.path.empty() || pixelSize <= 0) return nullptr;
    // The outline is a setting of the opened font, so a rim and its text need two separate fonts.
    // Sharing one would make each change the other's glyphs.
    auto key = std::make_tuple(face.path, face.faceIndex, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Failures are remembered per file and face, without the size, so a missing file is not
    // reopened and logged again for each size asked for.
    std::string id = face.path + "#" + std::to_string(face.faceIndex);
    if (failed_.count(id)) return nullptr;
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.faceIndex);
    if (!f) {
        Log::Error("Fonts: cannot open '{}' (face {}): {}", face.path, face.faceIndex, TTF_GetError());
        failed_[id] = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

// Affects text shaped from now on; layouts made earlier keep their own copy of the face in each
// run.
void FontLibrary::SetFallback(const std::string& script, FontFace face) { fallbacks_[script] = std::move(face); }

const FontFace* FontLibrary::Fallback(const std::string& script) const {
    // The result points into the map. A later SetFallback for the same script overwrites the face
    // behind it.
    auto it = fallbacks_.find(script);
    return it == fallbacks_.end() ? nullptr : &it->second;
}

FontFace FontLibrary::DefaultFace(std::string_view script) {
    if (script == "Thai") return {kNotoThai, 0, "Thai", false};
    if (script == "Deva") return {kNotoDevanagari, 0, "Deva", false};
    // Both names lead to the same face, whose script is "Hani", the name ScriptOf gives for these
    // characters.
    if (script == "Hani" || script == "Hans") return {kNotoCjk, kNotoCjkSimplified, "Hani", false};
    if (script == "Arab") return {kDejaVuBold, 0, "Arab", true};
    // A script without an entry above gets DejaVu but keeps its own name, so "Cyrl" text is still
    // shaped as Cyrillic.
    return {kDejaVuBold, 0, script.empty() ? "Latn" : std::string(script), false};
}

// ---------------------------------------------------------------- scripts and bidi

std::string_view ScriptOf(char32_t c) {
    // U+00D7 and U+00F7, the multiplication and division signs, lie among the accented letters but
    // count as neutral.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || (c >= 0x1E00 && c <= 0x1EFF))
        return "Latn";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        // Arabic-Indic digits and the marks go with their neighbours like other digits.
        if ((c >= 0x0660 && c <= 0x0669) || IsMark(c)) return {};
        return "Arab";
    }
    if (c >= 0x0E00 && c <= 0x0E7F) return IsMark(c) ? std::string_view{} : "Thai";
    // Digits and the dandas U+0964 and U+0965 are neutral. Unlike Arabic and Thai marks,
    // Devanagari marks return their script here.
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) {
        if ((c >= 0x0966 && c <= 0x096F) || c == 0x0964 || c == 0x0965) return {};
        return "Deva";
    }
    // Kana, bopomofo, CJK punctuation and full-width forms count as "Hani" too. This also decides
    // line breaking, since ShapeText allows a break beside characters of this script.
    if ((c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x312F) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
        return "Hani";
    if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
    return {};
}

namespace {

// Levels and scripts of every code point of one paragraph.
struct Paragraph {
    // The four vectors run in parallel, one entry per code point, and are indexed together
    // everywhere.
    std::vector<CodePoint> cps;
    std::vector<int> levels;
    std::vector<std::string> scripts;  // resolved: neutrals take their neighbour's script
    std::vector<int> faces;            // into the shaper's faces; 0 is the text's own
    int baseLevel = 0;
};

Paragraph Analyse(std::string_view utf8, bool rtlBase, const std::string& defaultScript) {
    Paragraph p;
    p.cps = Decode(utf8);
    const size_t n = p.cps.size();
    // These levels remain if fribidi fails below: the whole paragraph then runs in the base
    // direction.
    p.levels.assign(n, rtlBase ? 1 : 0);
    p.baseLevel = rtlBase ? 1 : 0;
    if (n > 0) {
        std::vector<FriBidiChar> chars(n);
        for (size_t i = 0; i < n; ++i) chars[i] = static_cast<FriBidiChar>(p.cps[i].cp);
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        std::vector<FriBidiLevel> levels(n);
        fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
        fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
        // FRIBIDI_PAR_ON lets the first strong character choose the direction, left to right if
        // there is none. The call writes the direction it settled on back into base.
        FriBidiParType base = rtlBase ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                                levels.data()) != 0) {
            for (size_t i = 0; i < n; ++i) p.levels[i] = levels[i];
            p.baseLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;
        }
    }
    p.scripts.assign(n, {});
    for (size_t i = 0; i < n; ++i) p.scripts[i] = std::string(ScriptOf(p.cps[i].cp));
    // Neutrals take the script before them at the same level, else the one after.
    for (size_t i = 1; i < n; ++i)
        if (p.scripts[i].empty() && !p.scripts[i - 1].empty() && p.levels[i] == p.levels[i - 1])
            p.scripts[i] = p.scripts[i - 1];
    // Runs after the forward pass, so it reaches only neutrals with no script before them at their
    // level, such as an opening quote. The condition stops at i = 1, which keeps i - 1 in range.
    for (size_t i = n; i-- > 1;)
        if (p.scripts[i - 1].empty() && !p.scripts[i].empty() && p.levels[i] == p.levels[i - 1])
            p.scripts[i - 1] = p.scripts[i];
    // Digits inside Arabic text end up here: they sit at level 2 between letters of level 1, so
    // neither pass gave them a script.
    for (auto& s : p.scripts)
        if (s.empty()) s = defaultScript;
    p.faces.assign(n, 0);
    return p;
}

std::vector<BidiRun> RunsOf(const Paragraph& p, size_t from, size_t to) {
    std::vector<BidiRun> runs;
    for (size_t i = from; i < to; ++i) {
        // A run can carry just one level, script and face, because the font is set once for the
        // whole run. A change in one of them starts a new run.
        if (!runs.empty() && runs.back().level == p.levels[i] && runs.back().script == p.scripts[i] &&
            runs.back().face == p.faces[i]) {
            runs.back().end = p.cps[i].end;
            continue;
        }
        runs.push_back({p.cps[i].begin, p.cps[i].end, p.levels[i], p.scripts[i], p.faces[i]});
    }
    return runs;
}

}  // namespace

std::vector<BidiRun> SplitBidiRuns(std::string_view utf8, bool rightToLeftBase) {
    // The text is treated as one paragraph, '\n' included, and no fallback is looked up, so each
    // run's face is 0.
    Paragraph p = Analyse(utf8, rightToLeftBase, "Latn");
    return RunsOf(p, 0, p.cps.size());
}

std::vector<BidiRun> VisualOrder(std::vector<BidiRun> runs) {
    if (runs.empty()) return runs;
    // 1000 stands for "no odd level": the loop below then does not run, and a purely left-to-right
    // line keeps its order.
    int highest = 0, lowestOdd = 1000;
    for (auto& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // From the highest level down to the lowest odd one, every maximal sequence of runs at that
    // level or above is reversed.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return runs;
}

// ---------------------------------------------------------------- shaping

namespace {

struct Shaper {
    // Both references are borrowed, so a Shaper must not outlive the library or the face it was
    // made with.
    FontLibrary& fonts;
    const FontFace& face;
    int size;

    // Faces in use: the text's own first, then fallbacks as letters need them.
    std::vector<FontFace> faces{face};

    int FaceIndex(const FontFace& f) {
        for (size_t i = 0; i < faces.size(); ++i)
            if (faces[i] == f) return static_cast<int>(i);
        // Faces are only appended, so indexes already stored in a paragraph stay valid as more
        // fallbacks join.
        faces.push_back(f);
        return static_cast<int>(faces.size() - 1);
    }

    // Letters the text's face lacks (Thai faces have no Latin digits, Latin faces no Thai) go
    // to the fallback face of their script; marks stay with the letter they sit on.
    void AssignFaces(Paragraph& p) {
        TTF_Font* own = fonts.Get(face, size);
        if (!own) return;
        for (size_t i = 0; i < p.cps.size(); ++i) {
            char32_t c = p.cps[i].cp;
            // A mark in another face than its letter would land in another run and could not be
            // positioned on it. U+200C, the zero width non-joiner, follows its letter for the same
            // reason. A mark at the very start has no letter and is looked up like other
            // characters.
            if (i > 0 && (IsMark(c) || c == 0x200C)) {
                p.faces[i] = p.faces[i - 1];
                continue;
            }
            if (c < 0x20 || TTF_GlyphIsProvided32(own, c)) continue;
            std::string_view script = ScriptOf(c);
            // Characters of no script, such as digits and punctuation, try the "Latn" fallback.
            const FontFace* f = fonts.Fallback(script.empty() ? "Latn" : std::string(script));
            if (!f || *f == face) continue;
            TTF_Font* other = fonts.Get(*f, size);
            // The fallback is taken only if it really has the glyph; otherwise the character stays
            // with the text's own face.
            if (other && TTF_GlyphIsProvided32(other, c)) p.faces[i] = FaceIndex(*f);
        }
    }

    TTF_Font* Prepare(const FontFace& f, const std::string& script, bool rtl, int outline = 0) {
        // The cached font may still carry the settings of the last run that used it, so script and
        // direction are set on every call.
        TTF_Font* font = fonts.Get(f, size, outline);
        if (!font) return nullptr;
        TTF_SetFontScriptName(font, script.c_str());
        TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        return font;
    }

    float Width(const FontFace& f, const std::string& script, bool rtl, const std::string& text) {
        if (text.empty()) return 0.f;
        TTF_Font* font = Prepare(f, script, rtl);
        int w = 0, h = 0;
        // A run that cannot be measured counts as 0 wide, and PlaceRuns later leaves out runs of
        // no width.
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.f;
        return static_cast<float>(w);
    }

    // The runs of code points [from, to) in visual order, placed from x = 0.
    ShapedLine Line(std::string_view utf8, const Paragraph& p, size_t from, size_t to) {
        ShapedLine line;
        if (from >= to) {
            // An empty line still records where it lies, unless from is at the paragraph's end,
            // where both offsets stay 0.
            if (from < p.cps.size()) line.begin = line.end = p.cps[from].begin;
            return line;
        }
        line.begin = p.cps[from].begin;
        line.end = p.cps[to - 1].end;
        float x = 0.f;
        // Reordering is done per line, after the break is chosen, because the visual order depends
        // on which runs share the line.
        for (const BidiRun& r : VisualOrder(RunsOf(p, from, to))) {
            ShapedRun s;
            s.text = std::string(utf8.substr(r.begin, r.end - r.begin));
            s.begin = r.begin;
            s.end = r.end;
            s.level = r.level;
            s.script = r.script;
            s.face = faces[static_cast<size_t>(r.face)];
            s.x = x;
            s.width = Width(s.face, s.script, r.rightToLeft(), s.text);
            x += s.width;
            line.runs.push_back(std::move(s));
        }
        line.width = x;
        return line;
    }
};

}  // namespace

TextLayout ShapeText(FontLibrary& fonts, const FontFace& face, std::string_view utf8, const TextSettings& settings) {
    TextLayout layout;
    layout.pixelSize = settings.pixelSize;
    TTF_Font* primary = fonts.Get(face, settings.pixelSize);
    // Without the text's own font there are no line metrics, so the layout stays empty even if a
    // fallback could be opened.
    if (!primary) return layout;
    Shaper shaper{fonts, face, settings.pixelSize};
    layout.ascent = static_cast<float>(TTF_FontAscent(primary));
    layout.lineHeight = static_cast<float>(TTF_FontLineSkip(primary)) * settings.lineSpacing;

    size_t paraStart = 0;
    // The <= lets a text that ends in '\n' produce a last empty line. An empty text gives one
    // empty line as well.
    while (paraStart <= utf8.size()) {
        size_t nl = utf8.find('\n', paraStart);
        size_t paraEnd = nl == std::string_view::npos ? utf8.size() : nl;
        std::string_view para = utf8.substr(paraStart, paraEnd - paraStart);
        Paragraph p = Analyse(para, face.rightToLeft, face.script);
        shaper.AssignFaces(p);
        const size_t n = p.cps.size();
        auto emit = [&](size_t from, size_t to) {
            // Spaces at the end of a line take no room.
            while (to > from && IsSpace(p.cps[to - 1].cp)) --to;
            ShapedLine line = shaper.Line(para, p, from, to);
            // Line works with offsets inside the paragraph; here they become offsets into the
            // whole text.
            line.begin += paraStart;
            line.end += paraStart;
            for (auto& r : line.runs) {
                r.begin += paraStart;
                r.end += paraStart;
            }
            layout.lines.push_back(std::move(line));
        };
        // Trims trailing spaces just as emit does, so a word is not pushed to the next line by the
        // space after it. Each call shapes the whole range again, since a width depends on the
        // joined text.
        auto width = [&](size_t from, size_t to) {
            while (to > from && IsSpace(p.cps[to - 1].cp)) --to;
            return shaper.Line(para, p, from, to).width;
        };
        // An empty paragraph must be emitted here, because the loop below would produce no line
        // for it.
        if (settings.maxWidth <= 0.f || n == 0) {
            emit(0, n);
        } else {
            size_t start = 0;
            while (start < n) {
                // Break opportunities: after a run of spaces, and around CJK characters.
                size_t lastFit = start;
                size_t firstOpportunity = n;
                // At 10 pixels a character and a limit of 75, "aaa bbb cc" offers b = 4 (30 wide),
                // 8 (70 without the space) and 10 (100). lastFit stops at 8, so the lines are "aaa
                // bbb" and "cc".
                for (size_t b = start + 1; b <= n; ++b) {
                    // b is the exclusive end of the candidate line. b == n has to be tested first,
                    // since cps[b] does not exist there.
                    bool opportunity = b == n || (IsSpace(p.cps[b - 1].cp) && !IsSpace(p.cps[b].cp)) ||
                                       ((p.scripts[b - 1] == "Hani" || p.scripts[b] == "Hani") &&
                                        !IsSpace(p.cps[b].cp) && ClusterBoundary(p.cps, b));
                    if (!opportunity) continue;
                    if (firstOpportunity == n) firstOpportunity = b;
                    if (width(start, b) <= settings.maxWidth)
                        lastFit = b;
                    else
                        break;
                }
                // Not even the first opportunity fitted.
                if (lastFit == start) {
                    // One word wider than the line: break it between clusters, at least one.
                    size_t end = std::min(firstOpportunity, n);
                    lastFit = start + 1;
                    while (lastFit < end && !ClusterBoundary(p.cps, lastFit)) ++lastFit;
                    // One cluster is taken already, even if it is too wide, so start moves forward
                    // and the outer loop ends. This loop adds further clusters while they fit.
                    for (size_t b = lastFit + 1; b <= end; ++b) {
                        if (b < n && !ClusterBoundary(p.cps, b)) continue;
                        if (width(start, b) <= settings.maxWidth)
                            lastFit = b;
                        else
                            break;
                    }
                }
                emit(start, lastFit);
                start = lastFit;
                while (start < n && IsSpace(p.cps[start].cp)) ++start;
            }
        }
        if (nl == std::string_view::npos) break;
        paraStart = nl + 1;
    }
    for (auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
    float fontHeight = static_cast<float>(TTF_FontHeight(primary));
    layout.height =
        layout.lines.empty() ? 0.f : layout.lineHeight * static_cast<float>(layout.lines.size() - 1) + fontHeight;
    return layout;
}

TextLayout ShapeText(const FontFace& face, int pixelSize, std::string_view utf8, float maxWidth, float lineSpacing,
                     FontLibrary* fonts) {
    return ShapeText(DefaultLibrary(fonts), face, utf8, TextSettings{pixelSize, maxWidth, lineSpacing});
}

Vec2 MeasureText(const FontFace& face, int pixelSize, std::string_view utf8, FontLibrary* fonts) {
    // With a maximum width of 0 lines still end at '\n', so the height covers all of them.
    TextLayout l = ShapeText(DefaultLibrary(fonts), face, utf8, TextSettings{pixelSize, 0.f, 1.f});
    return {l.width, l.height};
}

// ---------------------------------------------------------------- rendering

namespace {

// Lays a run's coverage (the alpha of a white rendering) into a mask, keeping the larger.
void Stamp(std::vector<uint8_t>& mask, int w, int h, SDL_Surface* s, int x0, int y0) {
    if (!s) return;
    // Pixels are read as 32-bit ARGB below, so other formats are converted first. The converted
    // copy is freed at the end, while s stays with the caller.
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        int ty = y0 + y;
        // Glyphs can reach beyond the layout's box; whatever falls outside the mask is dropped.
        if (ty < 0 || ty >= h) continue;
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= w) continue;
            uint8_t a = static_cast<uint8_t>(row[x] >> 24);
            uint8_t& m = mask[static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)];
            // Pictures of neighbouring runs may overlap, and plain assignment would let the empty
            // border of one erase the other's glyphs.
            m = std::max(m, a);
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
}

}  // namespace

void PlaceRuns(FontLibrary& fonts, const TextLayout& layout, float align, int outline, std::vector<RunImage>& out) {
    // Each entry points at a run inside layout, so layout must stay alive and unchanged while out
    // is in use.
    out.clear();
    if (layout.lines.empty() || layout.width <= 0.f) return;
    outline = std::max(0, outline);
    // Pass 0 places the rims and pass 1 the texts; without an outline it starts at pass 1.
    // Finishing all rims first keeps one run's rim from covering its neighbour's text.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        const int o = pass == 0 ? outline : 0;
        float lineTop = 0.f;
        for (const ShapedLine& line : layout.lines) {
            const float left = (layout.width - line.width) * std::clamp(align, 0.f, 1.f);
            for (const ShapedRun& run : line.runs) {
                if (run.text.empty() || run.width <= 0.f) continue;
                TTF_Font* font = fonts.Get(run.face, layout.pixelSize, o);
                if (!font) continue;
                // Runs of another face sit on the same baseline. SDL_ttf counts the outline
                // into an outlined face's ascent and draws its glyphs o lower again.
                const float ascent = static_cast<float>(TTF_FontAscent(font)) - 2.f * static_cast<float>(o);
                RunImage image;
                image.run = &run;
                image.font = font;
                image.outline = o;
                // The shift is 0 for a rim and the full outline for the text. With an outline of 3
                // the text picture starts 3 pixels further in, inside the margin its rim fills.
                image.x = static_cast<int>(std::lround(left + run.x)) + outline - o;
                // With a layout ascent of 30, a fallback font of ascent 26 starts 4 pixels lower,
                // which puts both on one baseline.
                image.y = static_cast<int>(std::lround(lineTop + layout.ascent - ascent)) + outline - o;
                out.push_back(image);
            }
            lineTop += layout.lineHeight;
        }
    }
}

SDL_Surface* RenderRun(const RunImage& image) {
    if (!image.run || !image.font) return nullptr;
    // The font is shared by every run of its face and size: its script and direction are set
    // for each run right before it is drawn.
    TTF_SetFontScriptName(image.font, image.run->script.c_str());
    TTF_SetFontDirection(image.font, image.run->rightToLeft() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // Drawn in white so that the alpha alone carries the shape, and one picture can be tinted with
    // different colours. The caller must accept nullptr.
    return TTF_RenderUTF8_Blended(image.font, image.run->text.c_str(), SDL_Color{255, 255, 255, 255});
}

SDL_Surface* RenderTextLayout(FontLibrary& fonts, const TextLayout& layout, Color color, float align, int outline,
                              Color outlineColor) {
    if (layout.lines.empty() || layout.width <= 0.f) return nullptr;
    outline = std::max(0, outline);
    // The outline needs its margin on both sides, hence twice.
    const int w = static_cast<int>(std::ceil(layout.width)) + 2 * outline;
    const int h = static_cast<int>(std::ceil(layout.height)) + 2 * outline;
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<uint8_t> text(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Stays empty without an outline; the loops below touch it only when there is one.
    std::vector<uint8_t> rim(outline > 0 ? text.size() : 0, 0);
    std::vector<RunImage> images;
    PlaceRuns(fonts, layout, align, outline, images);
    for (const RunImage& image : images) {
        SDL_Surface* s = RenderRun(image);
        Stamp(image.outline > 0 ? rim : text, w, h, s, image.x, image.y);
        if (s) SDL_FreeSurface(s);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    auto byte = [](float v) { return std::clamp(v, 0.f, 1.f) * 255.f; };
    const float tr = byte(color.r), tg = byte(color.g), tb = byte(color.b);
    const float orr = byte(outlineColor.r), og = byte(outlineColor.g), ob = byte(outlineColor.b);
    const float oa = std::clamp(outlineColor.a, 0.f, 1.f);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            float at = text[i] / 255.f;
            // The outline colour's own alpha is applied here, so a half-transparent outline
            // weakens the rim but not the text over it.
            float ao = outline > 0 ? rim[i] / 255.f * oa : 0.f;
            // The text over its outline.
            float a = at + ao * (1.f - at);
            uint32_t px = 0;
            // Skips fully transparent pixels, where the division by a would be 0 / 0.
            if (a > 0.f) {
                // Dividing by a stores straight rather than premultiplied colour. With at 0.5 and
                // ao 1, a is 1 and the pixel is half text colour, half outline colour.
                float r = (tr * at + orr * ao * (1.f - at)) / a;
                float g = (tg * at + og * ao * (1.f - at)) / a;
                float b = (tb * at + ob * ao * (1.f - at)) / a;
                // Adding 0.5 makes the casts round to nearest instead of cutting off.
                px = (static_cast<uint32_t>(a * 255.f + 0.5f) << 24) | (static_cast<uint32_t>(r + 0.5f) << 16) |
                     (static_cast<uint32_t>(g + 0.5f) << 8) | static_cast<uint32_t>(b + 0.5f);
            }
            row[x] = px;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

}  // namespace engine
