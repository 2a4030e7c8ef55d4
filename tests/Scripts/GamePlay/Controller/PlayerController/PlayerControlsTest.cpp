// The on-screen controls on their own: a canvas with a pad, a joystick and a fire button,
// driven by injected touches and keys through the engine's UI event routing.
#include <gtest/gtest.h>

#include <memory>

#include "Game/GameComponents.h"
#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/DpadControllerUpdateSprite.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Controller/PlayerController/PlayerKeyboardInput.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiImage.h"

using engine::Vec2;

namespace {

// One row of the snap tables. `local` is in whatever unit the function under test takes: canvas
// units from the centre for the pad, a stick value up to 1 for the joystick's Snap.
struct SnapCase {
    Vec2 local;
    Vec2 expected;
};

// Uses EXPECT rather than ASSERT, so both components are checked and a caller's loop goes on to
// its next row. A failure is reported at these two lines and not at the caller, which is why
// `what` has to name the case.
void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

}  // namespace

// The axis with the larger offset wins and its sign gives the direction: (-30, 29) goes left
// because 30 beats 29. A tie goes to the vertical axis, so (30, 30) gives up and (-30, -30) gives
// down.
TEST(DpadSnap, FollowsTheLargerOffsetOutsideTheDeadZone) {
    // A 200 x 200 pad: the dead zone is |(10, 10)|, about 14.14.
    const SnapCase cases[] = {
        {{10, 0}, {0, 0}},    {{20, 0}, {1, 0}},     {{0, -14}, {0, 0}}, {{0, -15}, {0, -1}}, {{30, 30}, {0, 1}},
        {{-30, 29}, {-1, 0}}, {{-30, -30}, {0, -1}}, {{5, 90}, {0, 1}},  {{-90, 5}, {-1, 0}}, {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        ExpectVec(DpadController::SnapDirection(c.local, {200, 200}), c.expected,
                  "local (" + std::to_string(c.local.x) + ", " + std::to_string(c.local.y) + ")");
}

TEST(DpadSnap, DeadZoneScalesWithEachSide) {
    // 400 x 100: |(20, 5)| is about 20.6.
    ExpectVec(DpadController::SnapDirection({20, 0}, {400, 100}), {0, 0}, "inside");
    // Each side gives a twentieth of its length, 400 to 20 and 100 to 5, and the offset is held
    // against the length of that pair. 20 falls short of 20.6 and 21 passes it, so one unit
    // decides between rest and right.
    ExpectVec(DpadController::SnapDirection({21, 0}, {400, 100}), {1, 0}, "outside");
}

// These inputs are stick values, not canvas offsets. Ties go to the vertical axis as on the pad:
// (0.5, 0.5) gives up. A tiny value counts as rest, but the limit lies between 1e-6 and 1e-4, far
// below the dead zone that the widget itself applies.
TEST(JoystickSnap, GivesOnlyTheFourAxes) {
    const SnapCase cases[] = {
        {{0.2f, -0.9f}, {0, -1}}, {{0.5f, 0.5f}, {0, 1}}, {{-0.5f, -0.5f}, {0, -1}}, {{0.9f, 0.1f}, {1, 0}},
        {{-0.6f, 0.3f}, {-1, 0}}, {{0, 0}, {0, 0}},       {{1e-6f, 0}, {0, 0}},      {{0, 1e-4f}, {0, 1}},
    };
    for (const auto& c : cases)
        ExpectVec(JoystickController::Snap(c.local), c.expected,
                  "stick (" + std::to_string(c.local.x) + ", " + std::to_string(c.local.y) + ")");
}

TEST(JoystickWidget, InputIsTheOffsetOverTheRadiusClampedToOne) {
    const SnapCase cases[] = {
        {{50, 0}, {0.5f, 0}}, {{0, -100}, {0, -1}}, {{300, 0}, {1, 0}}, {{5, 5}, {0, 0}}, {{-60, 80}, {-0.6f, 0.8f}},
    };
    for (const auto& c : cases) {
        // The radius is 100 and the dead zone 0.1 is measured after dividing by it: (5, 5) has
        // length 7.07, so 0.07, and gives zero. Outside the dead zone the value isn't rescaled, 50
        // stays 0.5, and (-60, 80), exactly 100 long, passes unclamped. The tolerance allows for
        // rounding in the division and the clamp.
        Vec2 v = Joystick::InputFor(c.local, 100.f, 0.1f);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

// Builds a new engine for each test, with three controls under one canvas. Tests inject input, let
// a frame pass and then read the controls, since input is handled while the engine steps.
class PlayerControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionState::BeginNew();
        engine::EngineConfig config;
        config.assetsDir = DefaultAssetsDir();
        eng = std::make_unique<engine::Engine>(config);
        RegisterGameComponents(eng->components());
        // ScreenAt turns canvas units into points of this portrait view, so the view needs its
        // size before a touch is placed.
        eng->renderer().Resize(1080, 1920);

        auto& world = eng->world();
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // The same 200 x 200 size as in the DpadSnap table, so the 14.14 dead zone holds for the
        // touches too. The pad is made before the stick, and this order matters: the control
        // enabled last holds the IMoveController registration.
        pad = MakeControl<DpadController>("Pad", {-300, -600}, {200, 200});
        // Half of 200 gives a radius of 100, so a press 90 units below the centre reads as -0.9.
        stick = MakeControl<JoystickController>("Stick", {300, -600}, {200, 200});
        fire = MakeControl<FireUIController>("Fire", {300, 0}, {160, 160});
        stick->deadZone = 0.1f;
        Frame();
    }
    void TearDown() override {
        // The engine goes first, taking the controls with it, so the new session begins with none
        // of them left.
        eng.reset();
        SessionState::BeginNew();
    }

    // Puts a control of type C on a new child of the canvas. The rectangle and the image are added
    // first, so both are already on the object when C arrives. The world owns the object; the
    // returned pointer is only borrowed.
    template <typename C>
    C* MakeControl(const std::string& name, Vec2 position, Vec2 size) {
        engine::GameObject* o = eng->world().CreateObject(name, canvasObject);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        o->AddComponent<engine::UiImage>();
        return o->AddComponent<C>();
    }

    // The screen point `local` canvas units from the pivot of `o`'s rectangle.
    Vec2 ScreenAt(engine::Component* c, Vec2 local) {
        auto* rt = c->gameObject()->GetComponent<engine::RectTransform>();
        engine::Rect r = rt->GetRect();
        // The pivot is a fraction of the rectangle: 0.5 in a 200 wide one lies 100 from its left
        // edge. The offset is added in canvas units and only the sum is converted, so any canvas
        // scaling applies to the offset as well.
        Vec2 pivot{r.x + rt->pivot.x * r.width, r.y + rt->pivot.y * r.height};
        return rt->ScreenMapping().ToScreen(pivot + local);
    }
    // A fixed step of a sixtieth of a second, so 30 frames stand for half a second whatever the
    // speed of the machine.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) eng->Step(1.f / 60.f);
    }
    // Includes the frame that handles the event, so a caller can check the result at once. The
    // default id keeps Down, Move and Up on the same finger; a drag needs that.
    void Touch(engine::PointerPhase phase, Vec2 at, engine::PointerId id = 1) {
        eng->input().InjectPointer(id, phase, at);
        Frame();
    }

    std::unique_ptr<engine::Engine> eng;
    // These point into the world owned by `eng` and are dead once TearDown resets it.
    engine::GameObject* canvasObject = nullptr;
    DpadController* pad = nullptr;
    JoystickController* stick = nullptr;
    FireUIController* fire = nullptr;
};

TEST_F(PlayerControlsTest, PadTouchSetsTheDirectionAndLiftingClearsIt) {
    Touch(engine::PointerPhase::Down, ScreenAt(pad, {10, 0}));
    ExpectVec(pad->MovementDirection(), {0, 0}, "inside the dead zone");
    // Ends the first press, so that the next Down with the same pointer id starts a new one.
    Touch(engine::PointerPhase::Up, ScreenAt(pad, {10, 0}));

    Touch(engine::PointerPhase::Down, ScreenAt(pad, {20, 0}));
    ExpectVec(pad->MovementDirection(), {1, 0}, "20 right");
    // The finger slides up and left without lifting: the pad follows the drag.
    Touch(engine::PointerPhase::Move, ScreenAt(pad, {-30, 29}));
    ExpectVec(pad->MovementDirection(), {-1, 0}, "dragged to (-30, 29)");
    Touch(engine::PointerPhase::Move, ScreenAt(pad, {30, 30}));
    ExpectVec(pad->MovementDirection(), {0, 1}, "dragged to (30, 30)");
    // Lifting far outside the pad still clears it.
    Touch(engine::PointerPhase::Up, {1000, 100});
    ExpectVec(pad->MovementDirection(), {0, 0}, "lifted");
}

TEST_F(PlayerControlsTest, PadArrowsLightTheGivenDirection) {
    auto* sprites = pad->gameObject()->AddComponent<DpadControllerUpdateSprite>();
    engine::UiImage* arrows[4];
    const char* names[4] = {"Up", "Down", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        auto* o = eng->world().CreateObject(names[i], pad->gameObject());
        o->AddComponent<engine::RectTransform>()->sizeDelta = {1, 1};
        arrows[i] = o->AddComponent<engine::UiImage>();
        // Keeps the child arrows from being targets for touches meant for the pad beneath them.
        arrows[i]->raycastTarget = false;
    }
    // The order of `arrows` is fixed here as up, down, left, right, and `lit` in the table below
    // counts in that order.
    sprites->imageUp = arrows[0];
    sprites->imageDown = arrows[1];
    sprites->imageLeft = arrows[2];
    sprites->imageRight = arrows[3];
    sprites->sriteNormal = "normal";
    sprites->spritePressed = "pressed";
    const struct {
        Vec2 input;
        int lit;  // index into arrows, -1 none
    } cases[] = {{{0, 1}, 0}, {{0, -1}, 1}, {{-1, 0}, 2}, {{1, 0}, 3}, {{0, 0}, -1}};
    for (const auto& c : cases) {
        // Written directly, without a touch; the frame then carries it to the sprites. All four
        // arrows are checked in each row, so the one lit by the row before must have gone back to
        // normal.
        pad->input = c.input;
        Frame();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(arrows[i]->sprite, i == c.lit ? "pressed" : "normal") << names[i] << " for lit " << c.lit;
    }
}

TEST_F(PlayerControlsTest, JoystickPressSteersAtOnceAndSnaps) {
    Touch(engine::PointerPhase::Down, ScreenAt(stick, {20, -90}));
    Vec2 v = stick->Direction();
    // Direction keeps the analogue value: (20, -90) over the radius 100 is (0.2, -0.9), about 0.92
    // long and so not clamped. MovementDirection snaps the same press to straight down. The
    // tolerance covers rounding on the way through screen points.
    EXPECT_NEAR(v.x, 0.2f, 1e-3f);
    EXPECT_NEAR(v.y, -0.9f, 1e-3f);
    ExpectVec(stick->MovementDirection(), {0, -1}, "snapped");
    Touch(engine::PointerPhase::Up, ScreenAt(stick, {20, -90}));
    ExpectVec(stick->MovementDirection(), {0, 0}, "released");
}

TEST_F(PlayerControlsTest, FireHeldShrinksTheButtonUntilReleased) {
    Touch(engine::PointerPhase::Down, ScreenAt(fire, {0, 0}));
    EXPECT_TRUE(fire->Fire());
    EXPECT_FLOAT_EQ(fire->gameObject()->localScale().x, 0.9f);
    // Half a second without a new pointer event: Fire reports a held state, not a single press
    // that is used up by reading.
    Frame(30);
    EXPECT_TRUE(fire->Fire()) << "holding keeps firing";
    Touch(engine::PointerPhase::Up, ScreenAt(fire, {0, 0}));
    EXPECT_FALSE(fire->Fire());
    EXPECT_FLOAT_EQ(fire->gameObject()->localScale().x, 1.f);
}

TEST_F(PlayerControlsTest, FireButtonIsRegisteredForItsLife) {
    EXPECT_EQ(ServiceLocator::GetService<IFireController>(), fire);
    eng->world().Destroy(fire->gameObject());
    // The registration is only required to be gone after a full step, not straight after Destroy.
    // It must not outlive the button, or the locator would hand out a dead pointer.
    Frame();
    EXPECT_FALSE(ServiceLocator::ServiceAvailable<IFireController>());
}

TEST_F(PlayerControlsTest, HidingAControlRemovesOnlyItsOwnRegistration) {
    // Stick was enabled last, so it holds the registration.
    ASSERT_EQ(ServiceLocator::GetService<IMoveController>(), static_cast<IMoveController*>(stick));
    const struct {
        engine::GameObject* hide;
        bool stillRegistered;
        const char* line;
    } cases[] = {
        {pad->gameObject(), true, "Remove input controller dpad"},
        {stick->gameObject(), false, "Remove input controller joystick"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, so a line logged by the previous row can't satisfy this one.
        engine::LogCapture log;
        c.hide->SetActive(false);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(ServiceLocator::ServiceAvailable<IMoveController>(), c.stillRegistered) << c.line;
    }
    engine::LogCapture log;
    pad->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains("Add input controller dpad"));
    EXPECT_EQ(ServiceLocator::GetService<IMoveController>(), static_cast<IMoveController*>(pad));
    // The pad is still shown here, yet the stick takes over: the control shown last wins.
    stick->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains("Add input controller joystick"));
    EXPECT_EQ(ServiceLocator::GetService<IMoveController>(), static_cast<IMoveController*>(stick));
}

// ---------------------------------------------------------------- keys and gamepads

class PlayerKeysTest : public PlayerControlsTest {
protected:
    void SetUp() override {
        // Must come first, since the lines below use the engine and the controls it makes.
        PlayerControlsTest::SetUp();
        keys = eng->world().CreateObject("Keys")->AddComponent<PlayerKeyboardInput>();
        // The pad steers: shown last, as the HUD does when it switches.
        stick->gameObject()->SetActive(false);
        // Registration happens on being shown, and the pad already is. Hiding the stick leaves no
        // move controller registered, so the pad is hidden and shown again to take the place.
        pad->gameObject()->SetActive(false);
        pad->gameObject()->SetActive(true);
        Frame();
    }
    // The key stays down until a second call lets it go, which lets tests overlap several keys.
    void Key(engine::Key k, bool down) {
        eng->input().InjectKey(k, down);
        Frame();
    }
    PlayerKeyboardInput* keys = nullptr;
};

TEST_F(PlayerKeysTest, ArrowsAndWasdWriteIntoThePad) {
    const struct {
        engine::Key key;
        Vec2 expected;
    } cases[] = {
        {engine::Key::Up, {0, 1}},    {engine::Key::W, {0, 1}},     {engine::Key::Down, {0, -1}},
        {engine::Key::S, {0, -1}},    {engine::Key::Left, {-1, 0}}, {engine::Key::A, {-1, 0}},
        {engine::Key::Right, {1, 0}}, {engine::Key::D, {1, 0}},
    };
    for (const auto& c : cases) {
        Key(c.key, true);
        ExpectVec(pad->input, c.expected, "held " + std::to_string(static_cast<int>(c.key)));
        // Let go before the next row, so each key is tested with no other held.
        Key(c.key, false);
        ExpectVec(pad->input, {0, 0}, "let go " + std::to_string(static_cast<int>(c.key)));
    }
    EXPECT_EQ(ServiceLocator::GetService<IMoveController>(), static_cast<IMoveController*>(pad))
        << "the keys add no controller of their own";
}

TEST_F(PlayerKeysTest, TheLastPressedKeyWinsAndReleasingItFallsBack) {
    Key(engine::Key::Up, true);
    Key(engine::Key::Right, true);
    ExpectVec(pad->input, {1, 0}, "right pressed last");
    Key(engine::Key::Right, false);
    // Up was never released, so it steers again without a new press.
    ExpectVec(pad->input, {0, 1}, "up still held");
    Key(engine::Key::Up, false);
    ExpectVec(pad->input, {0, 0}, "none held");
}

TEST_F(PlayerKeysTest, KeysLetGoLeaveAFingerOnThePadAlone) {
    Touch(engine::PointerPhase::Down, ScreenAt(pad, {0, -60}));
    ExpectVec(pad->input, {0, -1}, "finger");
    // With no key held the keyboard component runs these frames too. It may clear the pad when its
    // own steering ends, but writing zero every frame would wipe out the finger's direction.
    Frame(3);
    ExpectVec(pad->input, {0, -1}, "no key touched it");
}

TEST_F(PlayerKeysTest, KeysSteerTheJoystickWhenItIsShown) {
    pad->gameObject()->SetActive(false);
    stick->gameObject()->SetActive(true);
    Key(engine::Key::A, true);
    ExpectVec(stick->MovementDirection(), {-1, 0}, "held");
    // Switching to the pad with the key still held moves the steering over and stops the stick.
    stick->gameObject()->SetActive(false);
    pad->gameObject()->SetActive(true);
    // The held key sends no new event here, so this frame must find the pad as the new target and
    // steer it.
    Frame();
    ExpectVec(pad->input, {-1, 0}, "pad took over");
    // Looks at the raw value, which has to be cleared too, or the stick would still be steering
    // left when shown again.
    ExpectVec(stick->Direction(), {0, 0}, "stick left at rest");
    Key(engine::Key::A, false);
    ExpectVec(pad->input, {0, 0}, "released");
}

TEST_F(PlayerKeysTest, FireKeysAndGamepadButtonsHoldTheFireButton) {
    const engine::Key fireKeys[] = {engine::Key::Space, engine::Key::Return};
    for (engine::Key k : fireKeys) {
        Key(k, true);
        EXPECT_TRUE(fire->Fire());
        EXPECT_FLOAT_EQ(fire->gameObject()->localScale().x, 0.9f);
        Key(k, false);
        EXPECT_FALSE(fire->Fire());
        EXPECT_FLOAT_EQ(fire->gameObject()->localScale().x, 1.f);
    }
    // The pad is announced before its first button, and both use id 7 so that they belong
    // together.
    eng->input().InjectGamepadAdded(7, "pad");
    eng->input().InjectGamepadButton(7, engine::GamepadButton::A, true);
    Frame();
    EXPECT_TRUE(fire->Fire());
    eng->input().InjectGamepadButton(7, engine::GamepadButton::A, false);
    Frame();
    EXPECT_FALSE(fire->Fire());
}

TEST_F(PlayerKeysTest, GamepadDpadAndStickSteer) {
    eng->input().InjectGamepadAdded(3, "pad");
    eng->input().InjectGamepadButton(3, engine::GamepadButton::DpadLeft, true);
    Frame();
    ExpectVec(pad->input, {-1, 0}, "d-pad left");
    eng->input().InjectGamepadButton(3, engine::GamepadButton::DpadLeft, false);
    Frame();
    ExpectVec(pad->input, {0, 0}, "d-pad released");
    // Sticks report y going down: pushing up is negative.
    eng->input().InjectGamepadAxis(3, engine::GamepadAxis::LeftX, 0.3f);
    // The y axis is flipped and the larger offset wins: -0.9 outweighs 0.3 and becomes up, (0, 1).
    eng->input().InjectGamepadAxis(3, engine::GamepadAxis::LeftY, -0.9f);
    Frame();
    ExpectVec(pad->input, {0, 1}, "stick mostly up");
    // An axis keeps its last reported value, so LeftX is brought back as well; otherwise its 0.3
    // would still be part of the offset.
    eng->input().InjectGamepadAxis(3, engine::GamepadAxis::LeftX, 0.f);
    eng->input().InjectGamepadAxis(3, engine::GamepadAxis::LeftY, 0.1f);
    Frame();
    ExpectVec(pad->input, {0, 0}, "stick inside its dead zone");
}
