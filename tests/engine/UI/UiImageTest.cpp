/*
 * Checks how an image turns its rectangle into drawn pieces, and how UI widgets are filled in from
 * JSON templates. The layout tests call Layout with a sprite size and compare the returned screen
 * rectangles and texture coordinates, without drawing. Canvas y grows upwards while screen y and
 * texture v grow downwards, so a box low on the canvas has a large screen y. The template tests
 * register text, instantiate or load it, and read the component fields back, including references
 * given as object paths and the error logged for a bad value.
 */
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Scene/Template.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiLayoutGroup.h"
#include "engine/UI/UiScrollView.h"
#include "engine/UI/UiText.h"
#include "engine/UI/UiToggle.h"
#include "engine/UI/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::UiFillMethod;
using engine::UiImage;
using engine::UiImageType;
using engine::Vec2;
using namespace uitest;

// Screen edges may differ by a hundredth of a pixel, while texture coordinates run from 0 to 1 and
// get a much tighter limit.
void ExpectPiece(const UiImage::Piece& p, Rect screen, float u0, float v0, float u1, float v1,
                 const std::string& what) {
    EXPECT_NEAR(p.screen.x, screen.x, 0.01f) << what;
    EXPECT_NEAR(p.screen.y, screen.y, 0.01f) << what;
    EXPECT_NEAR(p.screen.width, screen.width, 0.01f) << what;
    EXPECT_NEAR(p.screen.height, screen.height, 0.01f) << what;
    EXPECT_NEAR(p.u0, u0, 1e-5f) << what;
    EXPECT_NEAR(p.v0, v0, 1e-5f) << what;
    EXPECT_NEAR(p.u1, u1, 1e-5f) << what;
    EXPECT_NEAR(p.v1, v1, 1e-5f) << what;
}

struct ImageFixture : ::testing::Test {
    // Must stay the first member: the canvas and the image below are built from it in declaration
    // order.
    engine::Engine eng;
    engine::GameObject* canvas = MakeCanvas(eng, "Canvas");
    // 200 x 50 at (100, 100): on screen from (100, 1770).
    UiImage* image = MakeBox(eng, canvas, "Bar", {100, 100}, {200, 50})->gameObject()->AddComponent<UiImage>();
};

TEST_F(ImageFixture, FilledShowsTheFillAmountFromItsOrigin) {
    struct Case {
        const char* name;
        UiFillMethod method;
        // Origin 0 starts at the left or the bottom, and 1 starts at the right or the top.
        int origin;
        float amount;
        Rect screen;
        // The texture is cut by the same share as the rectangle, so the picture is revealed and
        // not squeezed. For "bottom up" at 0.4, 0.4 of 50 is 20 pixels, which start at 1770 + 30 =
        // 1800 and show v from 0.6 to 1.
        float u0, v0, u1, v1;
    } cases[] = {
        {"left to right", UiFillMethod::Horizontal, 0, 0.25f, {100, 1770, 50, 50}, 0, 0, 0.25f, 1},
        {"right to left", UiFillMethod::Horizontal, 1, 0.25f, {250, 1770, 50, 50}, 0.75f, 0, 1, 1},
        {"bottom up", UiFillMethod::Vertical, 0, 0.4f, {100, 1800, 200, 20}, 0, 0.6f, 1, 1},
        {"top down", UiFillMethod::Vertical, 1, 0.4f, {100, 1770, 200, 20}, 0, 0, 1, 0.4f},
        {"full", UiFillMethod::Horizontal, 0, 1.f, {100, 1770, 200, 50}, 0, 0, 1, 1},
    };
    // Set once for all the cases; only the method, the origin and the amount change between them.
    image->type = UiImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        // The 64 x 32 sprite size does not enter the expected values, because a filled image
        // spreads over its whole rectangle before it is cut.
        auto pieces = image->Layout({64, 32});
        // An assert and not an expect, since the next line reads pieces[0].
        ASSERT_EQ(pieces.size(), 1u) << c.name;
        ExpectPiece(pieces[0], c.screen, c.u0, c.v0, c.u1, c.v1, c.name);
    }
    image->SetFillAmount(0.f);
    EXPECT_TRUE(image->Layout({64, 32}).empty()) << "an empty bar draws nothing";
    // SetFillAmount clamps to the range 0 to 1, so 1.5 is stored as 1 and -2 as 0.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount, 1.f);
    image->SetFillAmount(-2.f);
    EXPECT_EQ(image->fillAmount, 0.f);
}

TEST_F(ImageFixture, SlicedKeepsTheCornersAndStretchesTheMiddle) {
    image->type = UiImageType::Sliced;
    // In a 40 x 32 sprite, 10 of 40 and 8 of 32 are both a quarter, which is why the texture cuts
    // fall at 0.25 and 0.75.
    image->border = {10, 8, 10, 8};  // left, bottom, right, top in the sprite's pixels
    auto pieces = image->Layout({40, 32});
    ASSERT_EQ(pieces.size(), 9u);
    // Pieces come row by row from the top left, so index 4 is the middle and 8 the bottom right.
    // Corners keep their 10 x 8 size, and the middle takes what is left: 200 - 20 = 180 wide and
    // 50 - 16 = 34 high.
    ExpectPiece(pieces[0], {100, 1770, 10, 8}, 0, 0, 0.25f, 0.25f, "top-left corner");
    ExpectPiece(pieces[4], {110, 1778, 180, 34}, 0.25f, 0.25f, 0.75f, 0.75f, "middle");
    ExpectPiece(pieces[8], {290, 1812, 10, 8}, 0.75f, 0.75f, 1, 1, "bottom-right corner");

    // Borders wider than the rectangle shrink together and meet in the middle.
    image->rectTransform()->sizeDelta = {10, 50};
    pieces = image->Layout({40, 32});
    float width = 0;
    // Adds up the top row only, picked by its y. Overlapping borders would sum to more than the
    // rectangle's width.
    for (auto& p : pieces)
        if (p.screen.y == 1770.f) width += p.screen.width;
    EXPECT_NEAR(width, 10.f, 0.01f);
    // Pieces of zero width are left out, so the three rows keep two columns each.
    EXPECT_EQ(pieces.size(), 6u) << "the middle column has no width left";
}

TEST_F(ImageFixture, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    image->preserveAspect = true;
    auto pieces = image->Layout({32, 32});
    ASSERT_EQ(pieces.size(), 1u);
    // The height is the tighter side, so the square becomes 50 x 50 and is centred: 100 + (200 -
    // 50) / 2 = 175. The texture is shown whole.
    ExpectPiece(pieces[0], {175, 1770, 50, 50}, 0, 0, 1, 1, "square sprite in a wide box");
}

TEST(UiTemplates, WidgetsAreBuiltFromTemplateFieldsWithNamedValues) {
    engine::Engine eng;
    eng.templates().AddFromText("Hud", R"({
      "name": "Hud",
      "components": [ { "type": "Canvas", "fields": { "sortingOrder": 4 } },
                      { "type": "CanvasScaler", "fields": { "referenceResolution": [720, 1280], "matchWidthOrHeight": 1 } } ],
      "children": [
        { "name": "Bar", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                   "anchoredPosition": [0, -10], "sizeDelta": [-20, 40] } },
            { "type": "UiImage", "fields": { "sprite": "bar", "type": "Filled", "fillMethod": "Vertical",
                                             "fillAmount": 0.5, "border": [1, 2, 3, 4], "raycastTarget": false } } ] },
        { "name": "Label", "components": [
            { "type": "RectTransform" },
            { "type": "UiText", "fields": { "text": "ด่าน 5", "font": "Thai", "horizontalAlign": "Left",
                                            "verticalAlign": "Bottom", "bestFit": true, "outlineWidth": 2 } } ] },
        { "name": "List", "components": [
            { "type": "RectTransform" },
            { "type": "UiScrollView", "fields": { "content": "List/Content", "horizontal": true } } ],
          "children": [ { "name": "Content", "components": [
            { "type": "RectTransform" },
            { "type": "UiLayoutGroup", "fields": { "kind": "Grid", "padding": 6, "cellSize": [50, 50], "columns": 3 } } ] } ] },
        { "name": "Sound", "components": [
            { "type": "RectTransform" }, { "type": "UiImage" },
            { "type": "UiToggle", "fields": { "isOn": true, "checkmark": "Sound/Check", "pressScale": 0.9 } } ],
          "children": [ { "name": "Check" } ] }
      ] })");
    engine::GameObject* hud = eng.templates().Instantiate("Hud");
    // Everything below reads through hud, so the test stops here if the template could not be
    // built.
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetComponent<engine::Canvas>()->sortingOrder, 4);
    auto* bar = hud->Find("Bar")->GetComponent<UiImage>();
    EXPECT_EQ(bar->type, UiImageType::Filled);
    EXPECT_EQ(bar->fillMethod, UiFillMethod::Vertical);
    // The four numbers are taken in the order left, bottom, right, top.
    EXPECT_EQ(bar->border, (engine::SliceBorder{1, 2, 3, 4}));
    EXPECT_FALSE(bar->raycastTarget);
    // 720 x 1280 matched by height on a 1080 x 1920 screen: scale 1.5.
    EXPECT_EQ(hud->Find("Bar")->GetComponent<engine::RectTransform>()->GetScreenRect(), (Rect{15, 15, 1050, 60}));
    auto* label = hud->Find("Label")->GetComponent<engine::UiText>();
    EXPECT_EQ(label->text(), "ด่าน 5");
    // The template holds just a font name, which must resolve to the same face that the library
    // gives for that name.
    EXPECT_EQ(label->font(), engine::FontLibrary::DefaultFace("Thai"));
    EXPECT_EQ(label->horizontalAlign, engine::UiHorizontalAlign::Left);
    EXPECT_EQ(label->verticalAlign, engine::UiVerticalAlign::Bottom);
    auto* scroll = hud->Find("List")->GetComponent<engine::UiScrollView>();
    // The path in the template starts below the template's root, and the reference resolves to the
    // RectTransform on that object, even though the child is listed after the component that names
    // it.
    EXPECT_EQ(scroll->content.Get(), hud->Find("List/Content")->GetComponent<engine::RectTransform>());
    auto* grid = hud->Find("List/Content")->GetComponent<engine::UiLayoutGroup>();
    EXPECT_EQ(grid->kind, engine::UiLayoutKind::Grid);
    // A single number for padding applies to all four sides.
    EXPECT_EQ(grid->padding, (engine::SliceBorder{6, 6, 6, 6}));
    auto* toggle = hud->Find("Sound")->GetComponent<engine::UiToggle>();
    // Here the path resolves to the object itself and not to one of its components; "Check" has
    // none listed.
    EXPECT_EQ(toggle->checkmark.Get(), hud->Find("Sound/Check"));
    EXPECT_FLOAT_EQ(toggle->pressScale, 0.9f);
}

TEST(UiTemplates, AnUnknownNamedValueIsAContentErrorNamingTheField) {
    engine::Engine eng;
    // Capturing starts before the template is added, so an error is seen whether it is logged on
    // adding or on loading.
    engine::LogCapture log;
    eng.templates().AddFromText("Bad", R"({ "name": "Bad", "components": [
        { "type": "UiImage", "fields": { "type": "Diagonal" } } ] })",
                                "Bad.json");
    EXPECT_EQ(eng.templates().TryLoad("Bad"), nullptr);
    bool named = false;
    // The field path and the list of accepted names must be in the same message, so that whoever
    // edits the template sees both where the mistake is and what would be valid.
    for (auto& t : log.Texts())
        if (t.find("fields.type") != std::string::npos && t.find("Simple, Sliced, Filled") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
}

}  // namespace
