// The controls screen: reached from the settings' controls entry; each choice is stored in the
// profile at once and tells the HUD; the steppers stop at their ends; a key button takes the
// next key pressed; a drag on the preview moves the control; reset brings the shipped controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/UI/Popup/SmallPopupsTestSupport.h"
#include "UI/Popup/PopupControls/ControlsPreviewHandle.h"
#include "UI/Popup/PopupControls/PopupControls.h"
#include "SubModule/UserDataJson.h"
#include "engine/Input/Input.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiText.h"

namespace {

// Drives the controls screen with clicks, injected keys and injected pointer input, then compares
// the live profile, the stored profile and what the screen shows. A test calls Open before it
// clicks or reads a label, because Open goes through the settings popup and sets the root that the
// paths start from. The listeners registered there count into two fields, which a test zeroes
// itself when it wants a fresh count. Stored lets a frame pass before reading, since the save is
// written at the frame's end.
class PopupControlsTest : public SmallPopupsTest {
protected:
    // Call it once per test: a second call would add another listener object that raises the same
    // two counters.
    PopupControls* Open() {
        PopupSetting* settings = PopupSetting::GetInstance();
        settings->Show("Show");
        Seconds(0.5f);
        Click(settings->gameObject(), "Panel/Controls");
        Seconds(0.5f);
        EXPECT_TRUE(PopupControls::IsShowing()) << "the settings' controls entry opens the screen";
        PopupControls* popup = PopupControls::GetInstance();
        root = popup->gameObject();
        // Counts what the HUD would hear.
        listener = eng->world().CreateObject("ControlsListener");
        events->AddListener(listener, EventId::ChangeControls, EventAction::Make([this] { ++controlsEvents; }));
        events->AddListener(listener, EventId::ChangeController, EventAction::Make([this] { ++controllerEvents; }));
        return popup;
    }
    // The path must lead to an object that carries a UiText; nothing here checks for null.
    std::string Text(const std::string& path) { return root->Find(path)->GetComponent<engine::UiText>()->text(); }
    // The stored profile, as the next start would read it.
    ControlSettings Stored() {
        // The save the change asked for happens at the end of the frame.
        Frames(1);
        // A save still pending would mean that the store holds the older profile, and the read
        // below would prove nothing about the latest choice.
        EXPECT_FALSE(userData->SaveRequested());
        const auto stored = UserDataFromJson(eng->store().GetString(ManagerUserData::kProfileKey));
        EXPECT_TRUE(stored.has_value());
        // An unreadable profile has already failed the expectation above; the defaults only let
        // the caller finish its comparison without reading an empty optional.
        return stored ? stored->controls : ControlSettings{};
    }

    // Null until Open has run.
    engine::GameObject* root = nullptr;
    int controlsEvents = 0;
    // Kept apart from the other count because switching between pad and joystick raises its own
    // event, which a test expects exactly once.
    int controllerEvents = 0;
};

// Prefix for the rows inside the scroll list. The preview and the reset button hang directly under
// Panel and are addressed without it.
const std::string kContent = "Panel/Scroll/Content/";

}  // namespace

TEST_F(PopupControlsTest, EachChoiceIsStoredAndToldAtOnce) {
    struct Case {
        const char* what;
        std::string button;
        int presses;
        // A predicate rather than a value, since each row looks at a different field; the same one
        // is asked of the live profile and of the stored one.
        std::function<bool(const ControlSettings&)> holds;
        std::string valueText;  // the stepper's label afterwards, if any
        // Empty for a row without a label, which skips the text check.
        std::string valuePath;
    };
    // Two presses giving 120 and three giving 70 fit ten per press from 100. The nine, twelve and
    // twenty presses therefore run past their ends and must stop at 150, 70 and 20.
    const Case cases[] = {
        {"swap sides", "Mirror", 1, [](const ControlSettings& c) { return c.mirrored; }, "", ""},
        {"larger steering", "SteerSize/Plus", 2, [](const ControlSettings& c) { return c.steerSize == 120; }, "120 %",
         "SteerSize/Value"},
        {"the largest fire button and no further", "FireSize/Plus", 9,
         [](const ControlSettings& c) { return c.fireSize == ControlSettings::kMaxSize; }, "150 %", "FireSize/Value"},
        {"the smallest steering and no further", "SteerSize/Minus", 12,
         [](const ControlSettings& c) { return c.steerSize == ControlSettings::kMinSize; }, "70 %", "SteerSize/Value"},
        {"fainter steering", "SteerOpacity/Minus", 3, [](const ControlSettings& c) { return c.steerOpacity == 70; },
         "70 %", "SteerOpacity/Value"},
        {"the faintest fire button", "FireOpacity/Minus", 20,
         [](const ControlSettings& c) { return c.fireOpacity == ControlSettings::kMinOpacity; }, "20 %",
         "FireOpacity/Value"},
    };
    PopupControls* popup = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written past the popup, so Refresh has to bring the screen in line. Without the reset a
        // case would start from the previous one's value, such as a steering size of 120.
        userData->data.controls = {};
        popup->Refresh();
        controlsEvents = 0;
        for (int i = 0; i < c.presses; ++i) Click(root, kContent + c.button);
        EXPECT_TRUE(c.holds(userData->data.controls));
        // At least one, not one per press: the test leaves open whether a press at an end stop
        // raises the event too.
        EXPECT_GE(controlsEvents, 1) << "the HUD hears of it";
        EXPECT_TRUE(c.holds(Stored())) << "kept in the stored profile";
        if (!c.valuePath.empty()) {
            EXPECT_EQ(Text(kContent + c.valuePath), c.valueText);
        }
    }
}

// The order matters: Floating is first clicked while the pad is chosen, where it must change
// nothing, and again once the joystick is chosen.
TEST_F(PopupControlsTest, TheJoystickAloneFloatsAndTheChoiceIsTheProfiles) {
    Open();
    ASSERT_TRUE(userData->data.useDPadController);
    Click(root, kContent + "Floating");
    EXPECT_FALSE(userData->data.controls.floatingJoystick) << "the pad stays fixed";
    Click(root, kContent + "Joystick");
    EXPECT_FALSE(userData->data.useDPadController);
    // Counted since Open, so the refused click on Floating must not have raised this event either.
    EXPECT_EQ(controllerEvents, 1);
    EXPECT_TRUE(root->Find(kContent + "Joystick/Mark")->activeSelf());
    Click(root, kContent + "Floating");
    EXPECT_TRUE(userData->data.controls.floatingJoystick);
    EXPECT_TRUE(root->Find(kContent + "Floating/Box/Check")->activeSelf());
    EXPECT_TRUE(Stored().floatingJoystick);
}

TEST_F(PopupControlsTest, AKeyButtonTakesTheNextKeyButNeverTheBackKey) {
    PopupControls* popup = Open();
    const std::string fireKey = kContent + "KeyFire/Key";
    EXPECT_EQ(Text(fireKey + "/Name"), "Space");
    Click(root, fireKey);
    // Holds the action that waits for a key and is empty when none does.
    EXPECT_EQ(popup->capturing(), ControlAction::Fire);
    EXPECT_EQ(Text(fireKey + "/Name"), smallpopups::Localize("controls_press_key"));
    // Press and release each get a frame, so the popup sees the key go down and it is no longer
    // held when the next capture begins.
    eng->input().InjectKey(engine::Key::F, true);
    Frames(1);
    eng->input().InjectKey(engine::Key::F, false);
    Frames(1);
    EXPECT_FALSE(popup->capturing().has_value());
    EXPECT_EQ(userData->data.controls.keys.fire, static_cast<int32_t>(engine::Key::F));
    EXPECT_EQ(Text(fireKey + "/Name"), "F");
    EXPECT_EQ(Stored().keys.fire, static_cast<int32_t>(engine::Key::F));

    // Taking the pause key swaps: pause gets F.
    Click(root, fireKey);
    eng->input().InjectKey(engine::Key::P, true);
    Frames(1);
    eng->input().InjectKey(engine::Key::P, false);
    // Without the swap fire and pause would both answer to P.
    EXPECT_EQ(Text(fireKey + "/Name"), "P");
    EXPECT_EQ(Text(kContent + "KeyPause/Key/Name"), "F");

    // Escape leaves the choice as it was.
    Click(root, kContent + "KeySteerUp/Key");
    eng->input().InjectKey(engine::Key::Escape, true);
    Frames(1);
    eng->input().InjectKey(engine::Key::Escape, false);
    Frames(1);
    EXPECT_FALSE(popup->capturing().has_value());
    // Zero is what steerUp held before the click; a captured Escape would have left its key code
    // here.
    EXPECT_EQ(userData->data.controls.keys.steerUp, 0);
}

TEST_F(PopupControlsTest, DraggingOnThePreviewMovesTheControlAndResetBringsItBack) {
    PopupControls* popup = Open();
    auto* steer = root->Find("Panel/Preview/Steer");
    auto* handle = steer->GetComponent<ControlsPreviewHandle>();
    ASSERT_NE(handle, nullptr);
    const engine::Rect before = steer->GetComponent<engine::RectTransform>()->GetScreenRect();
    // The drag starts at the control's centre, so the finger surely lands on it.
    const engine::Vec2 grabbed{before.x + before.width * 0.5f, before.y + before.height * 0.5f};
    // 300 reference units of the game screen right and 200 up, by the finger on the preview.
    const float pixelsPerUnit = before.width / (ControlsLayout::kSteerSize * popup->previewScale());
    // The first factor shrinks game units to preview units, the second turns those into pixels.
    // With a scale of 0.25 and two pixels per unit, 300 right becomes 150 pixels and 200 up
    // becomes -100, because screen y grows downward while steerOffsetY grows upward.
    const engine::Vec2 moved = grabbed + engine::Vec2{300.f, -200.f} * (popup->previewScale() * pixelsPerUnit);
    // The three phases share pointer id 3 and get a frame each, so the handle sees one finger go
    // down, move and lift.
    eng->input().InjectPointer(3, engine::PointerPhase::Down, grabbed);
    Frames(1);
    eng->input().InjectPointer(3, engine::PointerPhase::Move, moved);
    Frames(1);
    eng->input().InjectPointer(3, engine::PointerPhase::Up, moved);
    Frames(1);
    // Three units of slack cover what is lost on the way through preview pixels.
    EXPECT_NEAR(userData->data.controls.steerOffsetX, 300, 3);
    EXPECT_NEAR(userData->data.controls.steerOffsetY, 200, 3);
    EXPECT_GE(controlsEvents, 1);
    EXPECT_NEAR(Stored().steerOffsetX, 300, 3);

    // Set directly so that reset has more to undo than the dragged offsets.
    userData->data.controls.mirrored = true;
    userData->data.controls.fireSize = 140;
    Click(root, "Panel/Reset");
    // Compares the whole struct, so a changed field that reset left alone would fail here.
    EXPECT_EQ(userData->data.controls, ControlSettings{});
    EXPECT_EQ(Stored(), ControlSettings{});
}
