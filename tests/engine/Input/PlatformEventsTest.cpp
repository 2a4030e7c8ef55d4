// Platform events into the engine: fingers and the mouse to pixels (without doubling a touch),
// keys, gamepads, quit and focus, and the window size driving the safe area.
#include "engine/Platform/PlatformEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
namespace {

// Finger coordinates follow SDL's convention of 0 to 1 across the window, unlike the mouse helpers
// below, which take window units.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A windowId of 0 names no window, so routing such an event falls back to the device's screen
// size.
SDL_Event MouseMotion(Uint32 which, int x, int y, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A repeat value other than 0 marks a key-down made by the system's auto-repeat rather than by a
// new press.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// Only the kind of window event and the id are set. The new size is not part of the event, so a
// size test needs a real window to read it from.
SDL_Event Window(Uint8 event, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = windowId;
    return e;
}

TEST(TranslatePointerEventTest, FingersAndMouseBecomePixelSamples) {
    // A 540 x 960 window on a screen that draws two pixels per window unit.
    const Vec2 window{540, 960}, pixels{1080, 1920};
    struct Case {
        const char* name;
        SDL_Event event;
        std::optional<PointerSample> expected;
    };
    // Fingers are scaled by the pixel size alone: 0.5 * 1080 = 540 and 0.25 * 1920 = 480. The
    // mouse is scaled by pixels over window units, here 2, so (100, 200) becomes (200, 400).
    // Events that SDL copies from mouse to touch or from touch to mouse give nullopt; otherwise
    // one action would arrive as two pointers.
    const std::vector<Case> cases = {
        {"finger down", Finger(SDL_FINGERDOWN, 1, 3, 0.5f, 0.25f), PointerSample{3, PointerPhase::Down, {540, 480}}},
        {"finger moves to a corner", Finger(SDL_FINGERMOTION, 1, 3, 0.f, 1.f),
         PointerSample{3, PointerPhase::Move, {0, 1920}}},
        {"finger up", Finger(SDL_FINGERUP, 1, 3, 1.f, 0.f), PointerSample{3, PointerPhase::Up, {1080, 0}}},
        {"finger id zero is a finger, not the mouse", Finger(SDL_FINGERDOWN, 1, 0, 0.1f, 0.1f),
         PointerSample{0, PointerPhase::Down, {108, 192}}},
        {"a touch SDL made from the mouse", Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), std::nullopt},
        {"mouse motion", MouseMotion(0, 100, 200), PointerSample{kMousePointer, PointerPhase::Move, {200, 400}}},
        {"left button down", MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 10, 20),
         PointerSample{kMousePointer, PointerPhase::Down, {20, 40}}},
        {"left button up", MouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 540, 960),
         PointerSample{kMousePointer, PointerPhase::Up, {1080, 1920}}},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 10, 20), std::nullopt},
        {"a click SDL made from a touch", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 10, 20),
         std::nullopt},
        {"a mouse move SDL made from a touch", MouseMotion(SDL_TOUCH_MOUSEID, 10, 20), std::nullopt},
        {"a key", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = TranslatePointerEvent(c.event, window, pixels);
        // This has to be an ASSERT: the lines below read through both optionals, so they must
        // agree on holding a value first. When both are empty the case is done.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_EQ(got->id, c.expected->id);
        EXPECT_EQ(got->phase, c.expected->phase);
        EXPECT_FLOAT_EQ(got->position.x, c.expected->position.x);
        EXPECT_FLOAT_EQ(got->position.y, c.expected->position.y);
    }
}

// Keeps the focus calls in order, so a test can check how many arrived and not just the last one.
class FocusProbe : public Component {
public:
    std::vector<bool> heard;

protected:
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
};

// Routing without a window: positions are measured against the device's screen.
class RouteEventTest : public ::testing::Test {
protected:
    Engine eng;
    // A reference into eng, so eng has to stay declared above it: members are built in the order
    // of declaration.
    Input& input = eng.input();
};

TEST_F(RouteEventTest, AFingerLandsInScreenPixels) {
    RouteEvent(eng, Finger(SDL_FINGERDOWN, 1, 7, 0.25f, 0.5f));
    input.BeginFrame();
    const Pointer* p = input.FindPointer(7);
    ASSERT_NE(p, nullptr);
    // The default screen is 1080 x 1920, so 0.25 * 1080 = 270 and 0.5 * 1920 = 960.
    EXPECT_FLOAT_EQ(p->position.x, 270.f);
    EXPECT_FLOAT_EQ(p->position.y, 960.f);
}

TEST_F(RouteEventTest, OneTouchCountsOnceEvenWithTheMouseCopySDLMakes) {
    // The finger comes first, then the move and the click that SDL derives from it. Just one Down
    // may remain, owned by finger 2, and the mouse must not appear as a pointer at all.
    RouteEvent(eng, Finger(SDL_FINGERDOWN, 1, 2, 0.5f, 0.5f));
    RouteEvent(eng, MouseMotion(SDL_TOUCH_MOUSEID, 540, 960));
    RouteEvent(eng, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 540, 960));
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].pointer, 2);
    EXPECT_EQ(input.FindPointer(kMousePointer), nullptr);
}

TEST_F(RouteEventTest, KeysIgnoreAutoRepeat) {
    RouteEvent(eng, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    RouteEvent(eng, KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    // If this repeat got through, it would follow the release in the queue and leave Space held
    // with no further key-up to free it.
    RouteEvent(eng, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));  // a repeat after the release is stale
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
}

TEST_F(RouteEventTest, GamepadButtonsAndAxesReachTheirPad) {
    // The pad is injected directly because no real controller is opened here; the routed events
    // then find it by the id in their which field.
    input.InjectGamepadAdded(5, "pad");
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 5;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    RouteEvent(eng, button);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 5;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // Dividing by 32767 would give about -1.00003, so the value has to be held at -1. The largest
    // positive value, 32767, maps to exactly 1.
    axis.caxis.value = -32768;  // one step past -1
    RouteEvent(eng, axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    axis.caxis.value = 32767;
    RouteEvent(eng, axis);
    // The same button event is sent again with another id. It must neither create pad 6 nor reach
    // pad 5.
    button.cbutton.which = 6;  // a pad nobody connected
    RouteEvent(eng, button);
    input.BeginFrame();
    const Gamepad* pad = input.FindGamepad(5);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Dpad(), Vec2(-1, 0));
    EXPECT_FLOAT_EQ(pad->Axis(GamepadAxis::LeftY), -1.f);
    EXPECT_FLOAT_EQ(pad->Axis(GamepadAxis::RightTrigger), 1.f);
    EXPECT_EQ(input.FindGamepad(6), nullptr);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    RouteEvent(eng, removed);
    input.BeginFrame();
    EXPECT_EQ(input.FindGamepad(5), nullptr);
}

TEST_F(RouteEventTest, FocusLossCancelsPressesAndTellsComponents) {
    auto* probe = eng.world().CreateObject("probe")->AddComponent<FocusProbe>();
    RouteEvent(eng, Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f));
    RouteEvent(eng, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP));
    input.BeginFrame();
    // Losing focus does two things: it cancels the presses and keys held in Input, which show
    // after the next BeginFrame, and it calls OnApplicationFocus on components.
    RouteEvent(eng, Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Cancel);
    EXPECT_FALSE(input.GetKey(Key::Up));
    RouteEvent(eng, Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event background{};
    // Going to the background is reported to components as a focus loss too, which is why the
    // probe hears false, true, false.
    background.type = SDL_APP_WILLENTERBACKGROUND;
    RouteEvent(eng, background);
    EXPECT_EQ(probe->heard, (std::vector<bool>{false, true, false}));
}

TEST_F(RouteEventTest, QuitIsRequested) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Routing a quit only marks the request on the engine; the caller has to look at QuitRequested
    // and stop.
    RouteEvent(eng, quit);
    EXPECT_TRUE(eng.QuitRequested());
}

// A real (dummy-driver) window: its size becomes the screen, and the safe area follows.
TEST(RouteEventWindowTest, TheScreenAndSafeAreaFollowTheWindow) {
    // The last argument 0 keeps a driver already set in the environment, so a run can choose a
    // different one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 300, 500, 0);
    if (!window) {
        // The skip leaves the test at once, so the video subsystem started above has to be shut
        // down here as well as at the end.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    {
        Engine eng;
        eng.device().SetSafeAreaInsets({0, 44, 0, 34});
        const Uint32 id = SDL_GetWindowID(window);
        RouteEvent(eng, Window(SDL_WINDOWEVENT_SIZE_CHANGED, id));
        EXPECT_EQ(eng.device().screenWidth, 300);
        EXPECT_EQ(eng.device().screenHeight, 500);
        // Insets set before the window was known are applied to its size once it arrives: 500 - 44
        // - 34 = 422.
        EXPECT_EQ(eng.device().safeArea, (Rect{0, 44, 300, 422}));

        // The mouse is measured in this window now, not in the default screen.
        RouteEvent(eng, MouseMotion(0, 150, 250, id));
        eng.input().BeginFrame();
        EXPECT_EQ(eng.input().MousePosition(), Vec2(150, 250));
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
