/*
 * Drives pointer input through a whole engine and checks which UI element takes a press, when
 * buttons and toggles react to it, and whether the press is hidden from the world below. Tests
 * place boxes with an image and a button on a canvas, then send canvas points through ScreenOf as
 * presses, moves and releases. Results come back through click counters, the consumed state of the
 * frame's pointer events, and the tint, sprite and scale of the widgets. Engines are local to a
 * test or case, so counts start fresh, but the click sound hook is set on the button class and
 * must be cleared by the test that sets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/UiButton.h"
#include "engine/UI/UiToggle.h"
#include "engine/UI/UiTestSupport.h"

namespace {

using engine::Vec2;
using namespace uitest;

// A button filling a box of a canvas, counting its clicks.
struct CountedButton {
    engine::UiButton* button = nullptr;
    engine::UiImage* image = nullptr;
    int clicks = 0;
};

// The click listener holds a reference to out, so the counter must stay at the same address for as
// long as the button can still be clicked.
void AddButton(engine::Engine& eng, engine::GameObject* canvas, const std::string& name, Vec2 lowerLeft, Vec2 size,
               CountedButton& out) {
    auto* rt = MakeBox(eng, canvas, name, lowerLeft, size);
    out.image = rt->gameObject()->AddComponent<engine::UiImage>();
    out.button = rt->gameObject()->AddComponent<engine::UiButton>();
    out.button->OnClick().AddListener([&out] { ++out.clicks; });
}

// Whether this frame's first pointer event was taken by the UI.
bool LastPressCaptured(engine::Engine& eng) {
    // Looks at the front event only, so it suits frames with a single finger. A frame without
    // pointer events counts as not captured.
    auto events = eng.input().PointerEvents();
    return !events.empty() && eng.input().IsConsumed(events.front());
}

TEST(UiEvents, OnlyTheTopmostCanvasGetsAPressWhereCanvasesOverlap) {
    struct Case {
        int orderA, orderB;
        const char* winner;
    } cases[] = {{0, 5, "B"}, {5, 0, "A"}, {3, 3, "B"} /* equal order: the later one in the hierarchy */};
    for (const Case& c : cases) {
        // A new engine for each case keeps the click counts and canvases of the previous order out
        // of this one.
        engine::Engine eng;
        auto* a = MakeCanvas(eng, "A", c.orderA);
        auto* b = MakeCanvas(eng, "B", c.orderB);
        CountedButton ba, bb;
        // A covers 100 to 500 and B covers 300 to 700 on both axes, so (400, 400) lies in both and
        // (150, 150) lies in A alone.
        AddButton(eng, a, "ButtonA", {100, 100}, {400, 400}, ba);
        AddButton(eng, b, "ButtonB", {300, 300}, {400, 400}, bb);
        Tap(eng, ScreenOf(eng, {400, 400}));  // inside both
        EXPECT_EQ(ba.clicks, std::string(c.winner) == "A" ? 1 : 0) << c.orderA << " vs " << c.orderB;
        EXPECT_EQ(bb.clicks, std::string(c.winner) == "B" ? 1 : 0) << c.orderA << " vs " << c.orderB;
        // Where only the lower one is, it still gets the press.
        Tap(eng, ScreenOf(eng, {150, 150}));
        // A gains one click from the second tap whichever canvas won the first: 1 becomes 2 where
        // A won, 0 becomes 1 where B won.
        EXPECT_EQ(ba.clicks, std::string(c.winner) == "A" ? 2 : 1);
    }
}

TEST(UiEvents, APressOnTheUiIsCapturedFromInputAndOneBesideItIsNot) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    CountedButton b;
    AddButton(eng, canvas, "Button", {100, 100}, {200, 200}, b);
    // A panel without any handler still stops the press: the world below must not see it.
    MakeBox(eng, canvas, "Panel", {600, 600}, {200, 200})->gameObject()->AddComponent<engine::UiImage>();

    Down(eng, ScreenOf(eng, {150, 150}));
    EXPECT_TRUE(LastPressCaptured(eng));
    // The press was made without naming a finger, and it is pointer 1 that is then over the UI.
    // After the release the same question must answer no, even though the finger lifted on the
    // button.
    EXPECT_TRUE(eng.ui().IsPointerOverUi(1));
    MoveTo(eng, ScreenOf(eng, {160, 160}));
    EXPECT_TRUE(LastPressCaptured(eng)) << "every event of a captured press stays captured";
    Up(eng, ScreenOf(eng, {160, 160}));
    EXPECT_FALSE(eng.ui().IsPointerOverUi(1));

    // This point is inside the panel, which spans 600 to 800 and has an image but no button. The
    // image alone is enough to capture the press.
    Down(eng, ScreenOf(eng, {700, 700}));
    EXPECT_TRUE(LastPressCaptured(eng));
    Up(eng, ScreenOf(eng, {700, 700}));

    // Neither box reaches this point, so the press must remain available to the rest of the game.
    Down(eng, ScreenOf(eng, {900, 1500}));
    EXPECT_FALSE(LastPressCaptured(eng));
    Up(eng, ScreenOf(eng, {900, 1500}));
    // Of the three presses only the first was on the button. Its move from 150 to 160 stayed
    // inside the box, so it still counts as a click.
    EXPECT_EQ(b.clicks, 1);
}

TEST(UiEvents, TwoFingersPressTwoButtonsAtOnce) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    CountedButton fire, pause;
    AddButton(eng, canvas, "Fire", {100, 100}, {200, 200}, fire);
    AddButton(eng, canvas, "Pause", {600, 100}, {200, 200}, pause);
    // The last argument is the pointer id. Each finger has its own press, so the second one going
    // down must not cancel or take over the first.
    Down(eng, ScreenOf(eng, {150, 150}), 1);
    Down(eng, ScreenOf(eng, {650, 150}), 2);
    EXPECT_TRUE(fire.button->isPressed());
    EXPECT_TRUE(pause.button->isPressed());
    Up(eng, ScreenOf(eng, {650, 150}), 2);
    EXPECT_EQ(pause.clicks, 1);
    EXPECT_TRUE(fire.button->isPressed()) << "the other finger still holds its button";
    Up(eng, ScreenOf(eng, {150, 150}), 1);
    EXPECT_EQ(fire.clicks, 1);
}

TEST(UiEvents, AnImageThatIsNoRaycastTargetLetsThePressThrough) {
    engine::Engine eng;
    auto* low = MakeCanvas(eng, "Low", 0);
    auto* high = MakeCanvas(eng, "High", 10);
    CountedButton below;
    AddButton(eng, low, "Below", {0, 0}, {500, 500}, below);
    auto* cover = MakeBox(eng, high, "Cover", {0, 0}, {500, 500})->gameObject()->AddComponent<engine::UiImage>();

    // The same cover is tried in three states: not a raycast target, a target, and inactive. The
    // count therefore goes 1, stays at 1, then reaches 2.
    cover->raycastTarget = false;
    Tap(eng, ScreenOf(eng, {250, 250}));
    EXPECT_EQ(below.clicks, 1);

    cover->raycastTarget = true;
    Tap(eng, ScreenOf(eng, {250, 250}));
    EXPECT_EQ(below.clicks, 1) << "a covering image takes the press";

    // An inactive cover is no cover either.
    cover->gameObject()->SetActive(false);
    Tap(eng, ScreenOf(eng, {250, 250}));
    EXPECT_EQ(below.clicks, 2);
}

TEST(UiEvents, LabelsOnAButtonRouteThePressUpToTheButton) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    CountedButton b;
    AddButton(eng, canvas, "Button", {100, 100}, {300, 120}, b);
    // Anchors from (0, 0) to (1, 1) with no offset and no extra size make the label fill the whole
    // button, so any point on the button hits the label first.
    auto* label = MakeRect(eng, b.button->gameObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    label->gameObject()->AddComponent<engine::UiImage>();  // hit first: it is drawn last
    // Proves that the label really is the object hit. Without this check the click below could
    // come from a direct hit on the button and say nothing about routing to the parent.
    EXPECT_EQ(eng.ui().Raycast(eng.world(), ScreenOf(eng, {200, 150}))->gameObject(), label->gameObject());
    Tap(eng, ScreenOf(eng, {200, 150}));
    EXPECT_EQ(b.clicks, 1);
}

TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOverIt) {
    // The button spans 100 to 300 on both axes, and the outside point has no UI under it at all.
    const Vec2 inside{150, 150}, outside{600, 600};
    struct Case {
        const char* name;
        // A click needs the press to begin on the button and the release to happen over it.
        // Leaving in between does no harm, so sliding off and back still gives one click, while a
        // press begun elsewhere gives none.
        std::vector<std::pair<char, Vec2>> steps;  // 'd' down, 'm' move, 'u' up, 'c' cancel
        int clicks;
    } cases[] = {
        {"down and up inside", {{'d', inside}, {'u', inside}}, 1},
        {"slides off and lifts outside", {{'d', inside}, {'m', outside}, {'u', outside}}, 0},
        {"slides off and back", {{'d', inside}, {'m', outside}, {'m', inside}, {'u', inside}}, 1},
        {"down outside, up inside", {{'d', outside}, {'u', inside}}, 0},
        {"cancelled", {{'d', inside}, {'c', inside}}, 0},
    };
    for (const Case& c : cases) {
        engine::Engine eng;
        auto* canvas = MakeCanvas(eng, "Canvas");
        CountedButton b;
        AddButton(eng, canvas, "Button", {100, 100}, {200, 200}, b);
        for (auto [kind, p] : c.steps) {
            // Letters other than 'd', 'm' and 'u' fall through to Cancel, so a mistyped step would
            // quietly become a cancel.
            engine::PointerPhase phase = kind == 'd'   ? engine::PointerPhase::Down
                                         : kind == 'm' ? engine::PointerPhase::Move
                                         : kind == 'u' ? engine::PointerPhase::Up
                                                       : engine::PointerPhase::Cancel;
            // Each step gets a frame of its own, so the button handles the phases one after
            // another and not as a batch.
            eng.input().InjectPointer(1, phase, ScreenOf(eng, p));
            eng.Step(kFrame);
        }
        EXPECT_EQ(b.clicks, c.clicks) << c.name;
        // Whatever way the gesture ends, including a cancel or a release far away, the button must
        // not be left in its pressed state.
        EXPECT_FALSE(b.button->isPressed()) << c.name;
    }
}

TEST(UiButton, PressedLookShowsOnlyWhileThePressIsOverIt) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    CountedButton b;
    AddButton(eng, canvas, "Button", {100, 100}, {200, 200}, b);
    b.button->pressedColor = {0.5f, 0.5f, 0.5f, 1.f};
    b.button->pressScale = 0.9f;
    Down(eng, ScreenOf(eng, {150, 150}));
    EXPECT_TRUE(b.button->isPressed());
    // The state colour goes into the image's stateTint, and the press scale goes to the object's
    // local scale.
    EXPECT_EQ(b.image->stateTint, b.button->pressedColor);
    EXPECT_EQ(b.button->gameObject()->localScale(), Vec2(0.9f, 0.9f));
    // The finger is still down here. Sliding off must bring back the normal tint and full scale at
    // once, without waiting for the release.
    MoveTo(eng, ScreenOf(eng, {700, 700}));
    EXPECT_FALSE(b.button->isPressed());
    EXPECT_EQ(b.image->stateTint, b.button->normalColor);
    EXPECT_EQ(b.button->gameObject()->localScale(), Vec2(1, 1));
    Up(eng, ScreenOf(eng, {700, 700}));
}

TEST(UiButton, ADisabledButtonTakesThePressButDoesNotClick) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    CountedButton b;
    AddButton(eng, canvas, "Button", {100, 100}, {200, 200}, b);
    b.button->disabledSprite = "button_grey";
    b.image->sprite = "button_green";
    // Both sprites are set before this call because disabling swaps the image to disabledSprite,
    // and enabling must later bring back the sprite that was there, "button_green".
    b.button->SetInteractable(false);
    Down(eng, ScreenOf(eng, {150, 150}));
    // A disabled button still captures the press, so a tap on it does not reach the world behind.
    EXPECT_TRUE(LastPressCaptured(eng));
    Up(eng, ScreenOf(eng, {150, 150}));
    EXPECT_EQ(b.clicks, 0);
    EXPECT_EQ(b.image->sprite, "button_grey");
    EXPECT_EQ(b.image->stateTint, b.button->disabledColor);
    // Calling Click from code obeys the same rule as a finger: no listener runs while the button
    // is not interactable.
    b.button->Click();
    EXPECT_EQ(b.clicks, 0);

    b.button->SetInteractable(true);
    EXPECT_EQ(b.image->sprite, "button_green");
    Tap(eng, ScreenOf(eng, {150, 150}));
    EXPECT_EQ(b.clicks, 1);
}

TEST(UiButton, ClickSoundHookRunsBeforeTheListenersOnEveryClick) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    CountedButton b;
    AddButton(eng, canvas, "Button", {100, 100}, {200, 200}, b);
    std::vector<std::string> order;
    // The hook is set on the class and not on this button. It refers to the local vector order, so
    // it has to be cleared before the test returns or a later click would write to a dead object.
    engine::UiButton::SetClickSoundHook([&] { order.push_back("sound"); });
    auto id = b.button->OnClick().AddListener([&] { order.push_back("listener"); });
    Tap(eng, ScreenOf(eng, {150, 150}));
    EXPECT_EQ(order, (std::vector<std::string>{"sound", "listener"}));

    EXPECT_TRUE(b.button->OnClick().RemoveListener(id));
    // Removing an id a second time finds nothing and reports false.
    EXPECT_FALSE(b.button->OnClick().RemoveListener(id));
    Tap(eng, ScreenOf(eng, {150, 150}));
    // The sound still plays once the listener is gone. The click count of 2 shows that the
    // counting listener added by AddButton was left alone.
    EXPECT_EQ(order, (std::vector<std::string>{"sound", "listener", "sound"}));
    EXPECT_EQ(b.clicks, 2);
    engine::UiButton::SetClickSoundHook(nullptr);
}

TEST(UiAction, AListenerMayRemoveItselfWhileRunning) {
    engine::UiAction<int> action;
    std::vector<int> seen;
    // Declared ahead of the lambda so it can be captured by reference; the real id is stored only
    // after AddListener returns, which is before the first Invoke.
    engine::UiAction<int>::ListenerId self = 0;
    self = action.AddListener([&](int v) {
        seen.push_back(v);
        action.RemoveListener(self);
    });
    action.AddListener([&](int v) { seen.push_back(v * 10); });
    action.Invoke(1);
    action.Invoke(2);
    // The first Invoke records 1, drops that listener and must still reach the second one, which
    // records 10. The second Invoke finds only the second listener and records 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(UiToggle, AClickFlipsItShowsTheCheckmarkAndReportsTheNewValue) {
    engine::Engine eng;
    auto* canvas = MakeCanvas(eng, "Canvas");
    auto* rt = MakeBox(eng, canvas, "Toggle", {100, 100}, {100, 100});
    rt->gameObject()->AddComponent<engine::UiImage>();
    auto* check = eng.world().CreateObject("Check", rt->gameObject());
    auto* toggle = rt->gameObject()->AddComponent<engine::UiToggle>();
    toggle->checkmark = check;
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool v) { values.push_back(v); });
    // The checkmark was assigned after the toggle was added, so a frame is run before checking
    // that it follows isOn.
    eng.Step(kFrame);
    EXPECT_FALSE(check->activeSelf()) << "off at the start: the checkmark hides";

    Tap(eng, ScreenOf(eng, {150, 150}));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->activeSelf());
    Tap(eng, ScreenOf(eng, {150, 150}));
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    toggle->SetIsOn(false);  // no change, no event
    // The second argument suppresses the event: the state and the checkmark change, but values
    // keeps its two entries.
    toggle->SetIsOn(true, false);
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(values.size(), 2u);

    toggle->SetInteractable(false);
    Tap(eng, ScreenOf(eng, {150, 150}));
    // The toggle was on before this tap, so staying on means the disabled toggle ignored it.
    EXPECT_TRUE(toggle->isOn);
}

}  // namespace
