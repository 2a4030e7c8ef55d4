// The item icon, the inverted mask and the two UI helpers of ServiceUtils, on the shipped
// resource table and sprites.
#include <gtest/gtest.h>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "Manager/ServiceUtils.h"
#include "UI/CommonElements/InvertedMaskImage.h"
#include "UI/CommonElements/SmartIconCurrency.h"
#include "UI/Popup/PopupWin/UIItemCollectDetail.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/RectTransform.h"

namespace {

// Row() and NativeSize() report a failure with EXPECT_NE and still return, since the fatal ASSERT
// macros can't be used in functions that return a value. A missing row comes back as null, so each
// test that calls Row() asserts the result before using it.
class CommonElementsTest : public SmallPopupsTest {
protected:
    // A result row from its shipped template, under the popup canvas.
    UIItemCollectDetail* Row() {
        engine::GameObject* o = eng->templates().Instantiate("PopupRowReward", canvas, {});
        EXPECT_NE(o, nullptr);
        Frames(1);
        return o ? o->GetComponent<UIItemCollectDetail>() : nullptr;
    }
    // Turns the sprite's world size back into pixels by multiplying with pixelsPerUnit. An unknown
    // name fails the expectation and gives a zero size.
    engine::Vec2 NativeSize(const std::string& sprite) {
        const engine::Sprite* s = eng->renderer().FindSprite(sprite);
        EXPECT_NE(s, nullptr) << sprite;
        return s ? engine::Vec2{s->worldSize.x * s->pixelsPerUnit, s->worldSize.y * s->pixelsPerUnit} : engine::Vec2{};
    }
};

// Choose is called directly on the config table, so the choice of pictures is tested without
// building a row. Gold shows the steps: 1 gives item_gold, 150 gives gold_2 and 5000 gives gold_3.
TEST_F(CommonElementsTest, TheIconFollowsTheAmountAndPiecesAndSpinsGetTheirSmallPicture) {
    ConfigRef<ResourceConfigs> table;
    struct Case {
        ItemBalance balance;
        // When set, the amount no longer picks the picture: 5000 gold stays at item_gold instead
        // of gold_3.
        bool simple;
        // An empty sub means the main picture stands alone.
        std::string main, sub;
    } cases[] = {
        {{Items::Gold, 1}, false, "item_gold", ""},
        {{Items::Gold, 150}, false, "gold_2", ""},
        {{Items::Gold, 5000}, false, "gold_3", ""},
        {{Items::Gold, 5000}, true, "item_gold", ""},
        {{Items::BlueGem, 1000}, false, "diamond_3", ""},
        {{Items::ItemIce, 3}, false, "item_ice", ""},
        {{Items::Enemy3, 2}, false, "icon_tank_enemy3", ""},
        {{Items::PieceEquipmentHPIncrease, 4}, false, "piece_frame_1", "hp_glow"},
        {{Items::SpinEquipment, 1}, false, "frame_1", "item_spin"},
        {{Items::SpinPieceOfEquipment, 1}, false, "piece_frame_1", "item_spin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToName(c.balance.item)) + " x" + std::to_string(c.balance.balance));
        const SmartIconCurrency::Pictures p = SmartIconCurrency::Choose(*table, c.balance, c.simple);
        EXPECT_EQ(p.main, c.main);
        EXPECT_EQ(p.sub, c.sub);
        // The chosen name must also exist among the loaded sprites, so a table entry that points
        // at no picture fails here even when the text matches.
        EXPECT_NE(eng->renderer().FindSprite(p.main), nullptr);
        if (!p.sub.empty()) {
            EXPECT_NE(eng->renderer().FindSprite(p.sub), nullptr);
        }
    }
    // This overload takes an equipment property and a number instead of an item balance. With 3
    // the frame is frame_3, and the property supplies the glow on top.
    const SmartIconCurrency::Pictures wheel =
        SmartIconCurrency::Choose(*table, EEquipmentProperty::AvoidDamageByPercent, 3);
    EXPECT_EQ(wheel.main, "frame_3");
    EXPECT_EQ(wheel.sub, "avoid_glow");
}

TEST_F(CommonElementsTest, ARowKeepsItsIconHeightAndShowsTheSubIconOnlyWhenThereIsOne) {
    UIItemCollectDetail* row = Row();
    ASSERT_NE(row, nullptr);
    engine::UiImage* icon = row->icon();
    ASSERT_NE(icon, nullptr);
    // Taken before the first Initialize, so both later height checks compare with the template's
    // own height and not with one an earlier picture left behind.
    const float height = icon->rectTransform()->rectSize().y;
    engine::UiImage* sub = row->smartIconCurrency->subIcon.Get();
    ASSERT_NE(sub, nullptr);

    row->Initialize(Items::PieceEquipmentDamageIncrease, 2, 0.f);
    EXPECT_EQ(icon->sprite, "piece_frame_1");
    EXPECT_TRUE(sub->gameObject()->activeSelf());
    EXPECT_EQ(sub->sprite, "damage_glow");
    EXPECT_FLOAT_EQ(icon->rectTransform()->rectSize().y, height);

    // The same row is used again on purpose: the sub icon that the piece switched on has to be
    // switched off for an item without one.
    row->Initialize(Items::Gold, 20, 0.f);
    EXPECT_EQ(icon->sprite, "item_gold");
    EXPECT_FALSE(sub->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(icon->rectTransform()->rectSize().y, height);
    // Counting on past a hundred shows the bigger pile.
    row->AddBalance(500, 0.f);
    // 20 + 500 makes 520, which falls in the gold_2 step. No frame runs between the call and this
    // check, so the picture has to change inside AddBalance itself.
    EXPECT_EQ(icon->sprite, "gold_2");
}

TEST_F(CommonElementsTest, ChangeSpriteTakesThePicturesProportionsAtTheOldHeight) {
    UIItemCollectDetail* row = Row();
    ASSERT_NE(row, nullptr);
    engine::UiImage* icon = row->icon();
    // The width of 300 is arbitrary and should be replaced; the height of 90 is what must survive.
    // Each pass starts from the rectangle the previous one left, so a drifting height would show
    // up.
    icon->rectTransform()->SetSize({300.f, 90.f});
    for (const char* sprite : {"item_gold", "small_offer_card", "widget_button_green"}) {
        SCOPED_TRACE(sprite);
        ServiceUtils::ChangeSprite(icon, sprite);
        const engine::Vec2 native = NativeSize(sprite);
        EXPECT_EQ(icon->sprite, sprite);
        EXPECT_FLOAT_EQ(icon->rectTransform()->rectSize().y, 90.f);
        // The width follows from the kept height: a picture twice as wide as it is tall would
        // become 180 by 90.
        EXPECT_NEAR(icon->rectTransform()->rectSize().x, 90.f * native.x / native.y, 0.01f);
    }
    // A name the renderer does not know leaves the rectangle alone.
    const engine::Vec2 before = icon->rectTransform()->rectSize();
    ServiceUtils::ChangeSprite(icon, "no_such_picture");
    EXPECT_EQ(icon->rectTransform()->rectSize().x, before.x);
    // A null image throws, unlike an unknown sprite name, which is tolerated.
    EXPECT_THROW(ServiceUtils::ChangeSprite(nullptr, "item_gold"), engine::NullReferenceError);
}

TEST_F(CommonElementsTest, RiseBalanceWaitsThenCountsWithItsPrefixAndEndsOnTheExactValue) {
    struct Case {
        float t;
        std::string text;
    } cases[] = {{0.f, "+10"}, {0.25f, "+32"}, {0.5f, "+55"}, {0.99f, "+99"}, {1.f, "+100"}, {7.f, "+100"}};
    // The fraction is cut off, not rounded: at 0.25 the value is 10 + 90 * 0.25 = 32.5 and shows
    // as 32. Times past the duration stay at the end value, so 7 seconds still gives 100.
    for (const Case& c : cases) EXPECT_EQ(ServiceUtils::RiseBalanceText("+", 10, 100, c.t, 1.f), c.text) << c.t;
    // Counting down works the same way: a quarter of the way from 100 to 0 is 75.
    EXPECT_EQ(ServiceUtils::RiseBalanceText("", 100, 0, 0.5f, 2.f), "75");
    // A zero duration goes straight to the end value, even at time 0.
    EXPECT_EQ(ServiceUtils::RiseBalanceText("x", 3, 9, 0.f, 0.f), "x9");

    UIItemCollectDetail* row = Row();
    ASSERT_NE(row, nullptr);
    engine::UiText* text = row->text.Get();
    // Counting runs on unscaled time: a held game does not stop it.
    engine::TimeHold hold = eng->time().Hold("test");
    // Counts from 0 to 60 over 1 second after a wait of 0.5 seconds, so it finishes at about 1.5
    // seconds.
    ServiceUtils::RiseBalance(text, "Score ", 0, 60, 1.f, 0.5f);
    Seconds(0.4f);
    // Still inside the wait at 0.4 seconds; the final value must not appear early.
    EXPECT_NE(text->text(), "Score 60");
    Seconds(0.6f);  // half way through the count
    EXPECT_TRUE(text->text().rfind("Score ", 0) == 0) << text->text();
    // Skips the six characters of "Score " to read the number alone.
    const int shown = std::stoi(text->text().substr(6));
    // The exact midpoint is 30. The wide band allows for frame steps while still telling a running
    // count from one that has not begun or has already ended.
    EXPECT_GT(shown, 15);
    EXPECT_LT(shown, 45);
    Seconds(0.7f);
    EXPECT_EQ(text->text(), "Score 60");
}

TEST_F(CommonElementsTest, TheInvertedMaskLeavesOutItsChildrensRectangles) {
    using engine::Rect;
    // Rectangles are x, y, width, height. area is what must remain of the 100 by 50 whole: the
    // hole over the edge removes just its inner 10 by 20 part, and the overlapping pair removes
    // 400 + 400 - 100 = 700, the shared square counted once. atMost caps the number of pieces, and
    // fewer are fine.
    struct Case {
        const char* name;
        std::vector<Rect> holes;
        float area;
        size_t atMost;
    } cases[] = {
        {"no hole", {}, 100.f * 50.f, 1},
        {"a hole in the middle", {{40, 20, 20, 10}}, 100.f * 50.f - 200.f, 4},
        {"a hole over the edge", {{90, -10, 30, 30}}, 100.f * 50.f - 10.f * 20.f, 3},
        {"two overlapping holes", {{10, 10, 20, 20}, {20, 20, 20, 20}}, 100.f * 50.f - 700.f, 9},
        {"a hole over all", {{-5, -5, 200, 200}}, 0.f, 0},
    };
    const Rect whole{0, 0, 100, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rect> cells = InvertedMaskImage::Cut(whole, c.holes);
        // The summed area catches parts that were left undrawn, while the check against each hole
        // catches parts drawn where nothing should be.
        float area = 0.f;
        for (const Rect& r : cells) {
            area += r.width * r.height;
            EXPECT_GE(r.x, whole.x);
            EXPECT_LE(r.x + r.width, whole.x + whole.width);
            for (const Rect& h : c.holes) {
                // Two rectangles are apart when one lies wholly to the left, right, above or below
                // the other. Touching edges count as apart, because pieces border directly on the
                // holes they were cut around.
                const bool apart =
                    r.x + r.width <= h.x || h.x + h.width <= r.x || r.y + r.height <= h.y || h.y + h.height <= r.y;
                EXPECT_TRUE(apart) << "a drawn piece covers a hole";
            }
        }
        EXPECT_FLOAT_EQ(area, c.area);
        EXPECT_LE(cells.size(), c.atMost);
    }
}

}  // namespace
