// Input fed by injection, read by frame: pointer sequences and their state, claiming presses,
// keys across frames, gamepads and their sticks, and the engine publishing it all per frame.
#include "engine/Input/Input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/Errors.h"
#include "engine/Engine.h"

namespace engine {
namespace {

// ---- A tiny script for pointer feeds: "D1@10,20" is finger 1 down at (10, 20); the letters are
// D(own) M(ove) U(p) C(ancel); "m" names the mouse; "F" is focus lost.

void Feed(Input& input, const std::string& script) {
    // Tokens are split on whitespace and injected in order, all into the frame that the next
    // BeginFrame opens. Feed does not call BeginFrame itself, so a test can add more input by
    // other means before the frame starts.
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
        // Focus loss has no '@' or ',' in its token, so it has to be handled before the parsing
        // below, which relies on both being there.
        if (token == "F") {
            input.InjectFocusLost();
            continue;
        }
        const char phaseLetter = token[0];
        const auto at = token.find('@');
        const auto comma = token.find(',');
        // For "D1@10,20", at is 2 and comma is 5: the id is the 1 character from index 1, x is the
        // 2 characters from index 3, and y is the rest from index 6. The id can have several
        // digits, since its length comes from the position of '@'.
        const std::string id = token.substr(1, at - 1);
        const PointerId pointer = id == "m" ? kMousePointer : std::stoll(id);
        const Vec2 position{std::stof(token.substr(at + 1, comma - at - 1)), std::stof(token.substr(comma + 1))};
        // Any letter other than D, M or U ends up as Cancel, so a mistyped script feeds a cancel
        // instead of failing.
        const PointerPhase phase = phaseLetter == 'D'   ? PointerPhase::Down
                                   : phaseLetter == 'M' ? PointerPhase::Move
                                   : phaseLetter == 'U' ? PointerPhase::Up
                                                        : PointerPhase::Cancel;
        input.InjectPointer(pointer, phase, position);
    }
}

// The mouse gets the same "m" that Feed accepts, so scripts and expected strings use one notation,
// and its id value stays out of the test tables.
std::string Name(PointerId id) { return id == kMousePointer ? "m" : std::to_string(id); }

// "D1#1 M1#1": phase, pointer, press serial.
std::string Events(const Input& input) {
    std::string out;
    for (const auto& e : input.PointerEvents()) {
        if (!out.empty()) out += ' ';
        // The phase letter is the first character of ToString's text, so the expected strings
        // depend on those names starting with D, M, U and C. The press serial is what tells two
        // touches of the same finger apart.
        out += ToString(e.phase)[0] + Name(e.pointer) + "#" + std::to_string(e.press);
    }
    return out;
}

// "1#1:dp": pointer, press, then d(own) p(ressed this frame) r(eleased this frame) c(ancelled).
std::string State(const Input& input) {
    // Flags are written in the fixed order d, p, r, c, and the expected strings must follow it. A
    // tap inside one frame reads "pr" without the d: it was pressed and released in this frame but
    // is not down at its end.
    std::string out;
    for (const auto& p : input.Pointers()) {
        if (!out.empty()) out += ' ';
        out += Name(p.id) + "#" + std::to_string(p.press) + ":";
        if (p.isDown) out += 'd';
        if (p.pressedThisFrame) out += 'p';
        if (p.releasedThisFrame) out += 'r';
        if (p.cancelled) out += 'c';
    }
    return out;
}

// One frame of a case: feed is injected before BeginFrame, then events and state are compared with
// what the frame shows. An empty feed still runs a frame, which is how the cases check that flags
// last one frame and ended presses go away.
struct FrameCase {
    std::string feed, events, state;
};
struct PointerCase {
    const char* name;
    std::vector<FrameCase> frames;
};

TEST(InputPointerTest, SequencesGiveTheFramesEventsAndState) {
    // Press serials count up across all pointers, so finger 2 going down after finger 1 gets #2,
    // and a hovering mouse uses none up. The state holds one entry per press, not per finger:
    // lifting and touching again in one frame lists finger 1 twice, as "1#1:pr 1#2:dp". An ended
    // press is still listed in the frame where it ends and is gone in the next; a cancelled one
    // reads "rc", so a cancel also counts as a release.
    const std::vector<PointerCase> cases = {
        {"tap inside one frame, gone the frame after",
         {{"D1@10,10 M1@14,13 U1@14,13", "D1#1 M1#1 U1#1", "1#1:pr"}, {"", "", ""}}},
        {"press held over frames",
         {{"D1@0,0", "D1#1", "1#1:dp"},
          {"M1@5,0", "M1#1", "1#1:d"},
          {"", "", "1#1:d"},
          {"U1@5,0", "U1#1", "1#1:r"},
          {"", "", ""}}},
        {"two fingers at once, each with its own press",
         {{"D1@0,0 D2@100,100", "D1#1 D2#2", "1#1:dp 2#2:dp"},
          {"M2@110,100 U1@0,0", "M2#2 U1#1", "1#1:r 2#2:d"},
          {"U2@110,100", "U2#2", "2#2:r"}}},
        {"a finger that is not down cannot move, lift or cancel", {{"U3@0,0 M3@1,1 C3@0,0", "", ""}}},
        {"a second down of a finger already down cancels the press whose up was lost",
         {{"D1@0,0", "D1#1", "1#1:dp"}, {"D1@50,50", "C1#1 D1#2", "1#1:rc 1#2:dp"}, {"", "", "1#2:d"}}},
        {"cancel", {{"D1@0,0", "D1#1", "1#1:dp"}, {"C1@3,3", "C1#1", "1#1:rc"}, {"", "", ""}}},
        {"lift and touch again inside one frame",
         {{"D1@0,0 U1@0,0 D1@9,9", "D1#1 U1#1 D1#2", "1#1:pr 1#2:dp"}, {"", "", "1#2:d"}}},
        {"focus lost cancels every press",
         {{"D1@0,0 Dm@5,5", "D1#1 Dm#2", "1#1:dp m#2:dp"}, {"F", "C1#1 Cm#2", "1#1:rc m#2:rc"}, {"F", "", ""}}},
        {"the mouse hovering makes no events",
         {{"Mm@5,5", "", ""}, {"Dm@5,5 Mm@6,6", "Dm#1 Mm#1", "m#1:dp"}, {"Um@6,6 Mm@9,9", "Um#1", "m#1:r"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh Input, so serials start again at #1, but all frames of a case
        // share it, because presses and held state have to carry over from frame to frame.
        Input input;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            Feed(input, c.frames[f].feed);
            input.BeginFrame();
            EXPECT_EQ(Events(input), c.frames[f].events);
            EXPECT_EQ(State(input), c.frames[f].state);
        }
    }
}

TEST(InputPointerTest, NothingFedShowsBeforeTheNextFrame) {
    Input input;
    input.InjectPointer(1, PointerPhase::Down, {1, 1});
    // Injection only queues: neither the events nor the pointer lookup may change until BeginFrame
    // takes the queue over.
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_EQ(input.FindPointer(1), nullptr);
    input.BeginFrame();
    input.InjectPointer(1, PointerPhase::Up, {1, 1});  // fed mid-frame: belongs to the next one
    EXPECT_EQ(Events(input), "D1#1");
    // The Up is already queued at this point, yet the finger still reads as down. Code running
    // within a frame therefore sees the same state from its start to its end.
    EXPECT_TRUE(input.AnyPointerDown());
    input.BeginFrame();
    EXPECT_EQ(Events(input), "U1#1");
    EXPECT_FALSE(input.AnyPointerDown());
}

TEST(InputPointerTest, PositionsAndDeltas) {
    Input input;
    // An event's delta is measured from the same pointer's previous event, while a Pointer's delta
    // covers the whole frame. Finger 1 goes (10, 10), (14, 13), (20, 13): the events give (0, 0),
    // (4, 3), (6, 0), and the pointer gives their sum, (10, 3). Finger 2 goes down last and must
    // not disturb these figures.
    Feed(input, "D1@10,10 M1@14,13 M1@20,13 D2@500,600");
    input.BeginFrame();
    auto events = input.PointerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].delta, Vec2(0, 0));
    EXPECT_EQ(events[1].delta, Vec2(4, 3));
    EXPECT_EQ(events[2].position, Vec2(20, 13));
    EXPECT_EQ(events[2].delta, Vec2(6, 0));
    const Pointer* one = input.FindPointer(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->pressPosition, Vec2(10, 10));
    EXPECT_EQ(one->position, Vec2(20, 13));
    EXPECT_EQ(one->delta, Vec2(10, 3));
    EXPECT_EQ(input.FindPointer(2)->position, Vec2(500, 600));

    // A frame's delta is that frame's movement only; the other finger stayed put.
    Feed(input, "M1@25,13 U1@30,10");
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(1)->delta, Vec2(10, -3));
    EXPECT_EQ(input.FindPointer(1)->position, Vec2(30, 10));
    EXPECT_EQ(input.PointerEvents().back().delta, Vec2(5, -3));
    EXPECT_EQ(input.FindPointer(2)->delta, Vec2(0, 0));
    EXPECT_EQ(input.FindPointer(3), nullptr);
}

// The mouse position is kept apart from the presses: hovering sets it although it makes no event,
// and an Up at a new place moves it as well.
TEST(InputPointerTest, TheMousePositionFollowsHoverAndPresses) {
    Input input;
    Feed(input, "Mm@7,8");
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(7, 8));
    Feed(input, "Dm@9,9 Um@12,3");
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(12, 3));
    Feed(input, "D1@100,100");  // a finger is not the mouse
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), Vec2(12, 3));
}

// ---- Claiming presses

class InputCaptureTest : public ::testing::Test {
protected:
    Input input;
    // Both hold the same value on purpose: if ownership were decided by comparing contents, the
    // game's claim would wrongly pass as the ui's.
    const int ui = 0, game = 0;  // two owners, told apart by address
};

TEST_F(InputCaptureTest, TheFirstClaimOwnsEveryEventOfThePress) {
    Feed(input, "D1@0,0 D2@50,50");
    input.BeginFrame();
    // The events are copied out so they can be used as handles for the press. A claim made through
    // the Down is looked up by press, which is why other events of the same press report the same
    // owner in later frames.
    const PointerEvent down1 = input.PointerEvents()[0];
    const PointerEvent down2 = input.PointerEvents()[1];
    EXPECT_FALSE(input.IsConsumed(down1));
    EXPECT_TRUE(input.Capture(down1, &ui));
    EXPECT_TRUE(input.Capture(down1, &ui));     // asking again is fine
    EXPECT_FALSE(input.Capture(down1, &game));  // the lower layer is too late
    // The refused claim must leave the first owner in place, and the event and the pointer have to
    // agree on who that is.
    EXPECT_EQ(input.CapturedBy(down1), &ui);
    EXPECT_EQ(input.FindPointer(1)->capturedBy, &ui);
    EXPECT_FALSE(input.IsConsumed(down2));  // the other finger is free

    // Later events of the press still belong to the owner, through to its Up.
    Feed(input, "M1@5,5 M2@55,55");
    input.BeginFrame();
    EXPECT_EQ(input.CapturedBy(input.PointerEvents()[0]), &ui);
    EXPECT_EQ(input.CapturedBy(input.PointerEvents()[1]), nullptr);
    Feed(input, "U1@5,5");
    input.BeginFrame();
    EXPECT_EQ(input.CapturedBy(input.PointerEvents()[0]), &ui);

    // The next press of the same finger starts free.
    Feed(input, "D1@0,0");
    input.BeginFrame();
    EXPECT_FALSE(input.IsConsumed(input.PointerEvents()[0]));
}

// The first two events belong to press #1 and the third to press #2, both of finger 1. Consuming
// by pointer id picks #2, while consuming through an event picks the press that event came from,
// here #1.
TEST_F(InputCaptureTest, ConsumeByPointerTakesItsLatestPress) {
    Feed(input, "D1@0,0 U1@0,0 D1@9,9");
    input.BeginFrame();
    auto events = input.PointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(input.Consume(1));
    EXPECT_FALSE(input.IsConsumed(events[0]));  // the tap that already ended stays free
    EXPECT_FALSE(input.IsConsumed(events[1]));
    EXPECT_TRUE(input.IsConsumed(events[2]));
    // Consuming counts as a claim by nobody in particular, so a named owner that comes later is
    // turned away just as it would be by another owner.
    EXPECT_FALSE(input.Capture(events[2], &ui));
    EXPECT_TRUE(input.Consume(events[0]));  // a press that ended this frame can still be taken
    EXPECT_TRUE(input.IsConsumed(events[0]));
    EXPECT_FALSE(input.Consume(7));  // no such pointer
}

TEST_F(InputCaptureTest, AnEventKeptFromAnEndedPressCannotBeClaimed) {
    Feed(input, "D1@0,0 U1@0,0");
    input.BeginFrame();
    const PointerEvent kept = input.PointerEvents()[0];
    // The second BeginFrame drops the press that ended in the frame before. The copy outlives it,
    // so a claim through it finds no press and returns false, and the owner lookup gives null.
    input.BeginFrame();
    EXPECT_FALSE(input.Capture(kept, &ui));
    EXPECT_EQ(input.CapturedBy(kept), nullptr);
    // A default-made event was never fed and belongs to no press, so it is refused in the same
    // way.
    EXPECT_FALSE(input.Capture(PointerEvent{}, &ui));
}

// ---- Keys

TEST(InputKeyTest, HeldPressedAndReleasedByFrame) {
    struct KeyFrame {
        std::vector<std::pair<Key, bool>> feed;
        bool held, down, up;
    };
    struct KeyCase {
        const char* name;
        std::vector<KeyFrame> frames;
    };
    // The three expected flags are held, down and up after BeginFrame. Held is the state at the
    // end of the feed, while down and up record that a change happened within it, so a quick press
    // and release gives false, true, true and is not lost.
    const std::vector<KeyCase> cases = {
        {"held across frames",
         {{{{Key::Space, true}}, true, true, false},
          {{}, true, false, false},
          {{}, true, false, false},
          {{{Key::Space, false}}, false, false, true},
          {{}, false, false, false}}},
        {"pressed and let go inside one frame",
         {{{{Key::Space, true}, {Key::Space, false}}, false, true, true}, {{}, false, false, false}}},
        {"auto-repeat downs change nothing",
         {{{{Key::Space, true}}, true, true, false}, {{{Key::Space, true}, {Key::Space, true}}, true, false, false}}},
        {"an up without a down is nothing", {{{{Key::Space, false}}, false, false, false}}},
        {"another key does not touch it", {{{{Key::A, true}, {Key::Up, true}}, false, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            for (auto [key, down] : c.frames[f].feed) input.InjectKey(key, down);
            input.BeginFrame();
            EXPECT_EQ(input.GetKey(Key::Space), c.frames[f].held);
            EXPECT_EQ(input.GetKeyDown(Key::Space), c.frames[f].down);
            EXPECT_EQ(input.GetKeyUp(Key::Space), c.frames[f].up);
        }
    }
}

TEST(InputKeyTest, FocusLostLetsGoOfEveryKey) {
    Input input;
    input.InjectKey(Key::Left, true);
    input.InjectKey(Key::Escape, true);
    input.BeginFrame();
    // The order of the queue matters: the focus loss releases Left and Escape, and A is pressed
    // after it. If the loss were applied at the end of the frame instead of in its place, A would
    // be let go too.
    input.InjectFocusLost();
    input.InjectKey(Key::A, true);  // fed after the loss: stays down
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::A));
}

TEST(InputKeyTest, AKeyOutsideTheRangeIsRefused) {
    Input input;
    // kKeyCount is the first value past the valid range and kKeyCount - 1 the last one inside it.
    // Injecting beyond the range throws, whereas asking about such a key just answers false.
    EXPECT_THROW(input.InjectKey(static_cast<Key>(kKeyCount), true), ArgumentOutOfRangeError);
    EXPECT_FALSE(input.GetKey(static_cast<Key>(kKeyCount + 3)));
    input.InjectKey(static_cast<Key>(kKeyCount - 1), true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(static_cast<Key>(kKeyCount - 1)));
}

// ---- Gamepads

TEST(InputGamepadTest, ConnectingAndDisconnecting) {
    Input input;
    input.InjectGamepadAdded(4, "Pad A");
    input.InjectGamepadAdded(9, "Pad B");
    // The repeated id adds neither a second event nor a second pad, and the first name stays: two
    // events and two pads are expected, with pad 4 still called "Pad A".
    input.InjectGamepadAdded(4, "Pad A again");            // the platform repeats itself
    input.InjectGamepadButton(7, GamepadButton::A, true);  // no such pad
    input.BeginFrame();
    ASSERT_EQ(input.GamepadEvents().size(), 2u);
    EXPECT_EQ(input.GamepadEvents()[0].id, 4);
    EXPECT_EQ(input.GamepadEvents()[0].change, GamepadChange::Added);
    ASSERT_EQ(input.Gamepads().size(), 2u);
    EXPECT_EQ(input.FindGamepad(4)->name, "Pad A");
    EXPECT_EQ(input.PrimaryGamepad()->id, 4);
    EXPECT_EQ(input.FindGamepad(7), nullptr);

    // The press is fed before the pad leaves, so A is held when it goes. That sets up the check
    // further down that a reconnected pad with the same id does not inherit it.
    input.InjectGamepadButton(4, GamepadButton::A, true);
    input.InjectGamepadRemoved(4);
    input.InjectGamepadRemoved(4);                         // only once
    input.InjectGamepadButton(4, GamepadButton::B, true);  // after it left
    input.BeginFrame();
    ASSERT_EQ(input.GamepadEvents().size(), 1u);
    EXPECT_EQ(input.GamepadEvents()[0].change, GamepadChange::Removed);
    EXPECT_EQ(input.FindGamepad(4), nullptr);
    // With pad 4 gone, the primary role passes to pad 9. When pad 4 comes back it does not take
    // the role back, so the player's active pad is not switched by a reconnect.
    EXPECT_EQ(input.PrimaryGamepad()->id, 9);

    input.BeginFrame();
    EXPECT_TRUE(input.GamepadEvents().empty());

    // Plugged in again, it starts with nothing held.
    input.InjectGamepadAdded(4, "Pad A");
    input.BeginFrame();
    EXPECT_FALSE(input.FindGamepad(4)->Button(GamepadButton::A));
    EXPECT_EQ(input.PrimaryGamepad()->id, 9);
}

TEST(InputGamepadTest, ButtonsByFrame) {
    Input input;
    input.InjectGamepadAdded(1);
    input.InjectGamepadButton(1, GamepadButton::A, true);
    input.BeginFrame();
    // The pointer is fetched once and read again after later BeginFrame calls. That works here
    // while no pad is added or removed; the buttons behind it change with each frame.
    const Gamepad* pad = input.FindGamepad(1);
    EXPECT_TRUE(pad->Button(GamepadButton::A));
    EXPECT_TRUE(pad->ButtonDown(GamepadButton::A));
    EXPECT_FALSE(pad->Button(GamepadButton::B));
    input.BeginFrame();
    EXPECT_TRUE(pad->Button(GamepadButton::A));
    EXPECT_FALSE(pad->ButtonDown(GamepadButton::A));
    input.InjectGamepadButton(1, GamepadButton::A, false);
    // Pressed and released before the frame begins: X must still report both ButtonDown and
    // ButtonUp, as keys do.
    input.InjectGamepadButton(1, GamepadButton::X, true);
    input.InjectGamepadButton(1, GamepadButton::X, false);
    input.BeginFrame();
    EXPECT_FALSE(pad->Button(GamepadButton::A));
    EXPECT_TRUE(pad->ButtonUp(GamepadButton::A));
    EXPECT_TRUE(pad->ButtonDown(GamepadButton::X));
    EXPECT_TRUE(pad->ButtonUp(GamepadButton::X));
    // Count marks the end of the button list and is not a button, so it is refused with an
    // exception even though the pad exists.
    EXPECT_THROW(input.InjectGamepadButton(1, GamepadButton::Count, true), ArgumentOutOfRangeError);
}

TEST(InputGamepadTest, RadialDeadZone) {
    struct Case {
        Vec2 stick;
        float deadZone;
        Vec2 expected;
    };
    // The length is capped at 1 and then mapped from the range deadZone..1 onto 0..1, with the
    // direction unchanged. For (0.6, 0) and 0.2 that is (0.6 - 0.2) / 0.8 = 0.5. For (0.15, 0.15)
    // the length 0.2121 gives 0.0152, or 0.0107 on each axis. A dead zone of 1 leaves a range of
    // zero width, so the answer there has to be zero, not the result of a division.
    const Case cases[] = {
        {{0.f, 0.f}, 0.2f, {0.f, 0.f}},
        {{0.1f, 0.1f}, 0.2f, {0.f, 0.f}},                  // inside
        {{0.2f, 0.f}, 0.2f, {0.f, 0.f}},                   // on the edge
        {{0.6f, 0.f}, 0.2f, {0.5f, 0.f}},                  // rescaled from the edge
        {{0.f, -1.f}, 0.2f, {0.f, -1.f}},                  // full deflection stays full
        {{0.6f, 0.8f}, 0.2f, {0.6f, 0.8f}},                // length 1 on a diagonal
        {{1.f, 1.f}, 0.2f, {0.70710678f, 0.70710678f}},    // a square gate's corner is clamped to 1
        {{0.15f, 0.15f}, 0.2f, {0.0107233f, 0.0107233f}},  // |v| = 0.212: just out, and its direction kept
        {{0.3f, 0.f}, 0.f, {0.3f, 0.f}},                   // no dead zone
        {{0.9f, 0.f}, 1.f, {0.f, 0.f}},                    // all dead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.stick.x << ", " << c.stick.y << ") dz " << c.deadZone);
        Vec2 v = ApplyRadialDeadZone(c.stick, c.deadZone);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

TEST(InputGamepadTest, SticksTriggersAndDpad) {
    Input input;
    input.InjectGamepadAdded(2);
    // Drift of 0.1 on both axes has a length of about 0.14. The dead zone applies to the stick as
    // a pair, so the combined length decides, not each axis alone.
    input.InjectGamepadAxis(2, GamepadAxis::LeftX, 0.1f);
    input.InjectGamepadAxis(2, GamepadAxis::LeftY, -0.1f);
    input.InjectGamepadAxis(2, GamepadAxis::LeftTrigger, -0.5f);  // a trigger never goes below 0
    // Values beyond the axis range are clamped on the way in: 3 reads back as 1.
    input.InjectGamepadAxis(2, GamepadAxis::RightX, 3.f);
    input.BeginFrame();
    const Gamepad* pad = input.FindGamepad(2);
    EXPECT_EQ(pad->LeftStick(), Vec2(0, 0));  // resting drift is inside the dead zone
    EXPECT_FLOAT_EQ(pad->Axis(GamepadAxis::LeftTrigger), 0.f);
    EXPECT_FLOAT_EQ(pad->Axis(GamepadAxis::RightX), 1.f);

    // Pushed up: the hardware says y = -1, the game wants up.
    input.InjectGamepadAxis(2, GamepadAxis::LeftX, 0.f);
    input.InjectGamepadAxis(2, GamepadAxis::LeftY, -1.f);
    input.BeginFrame();
    EXPECT_NEAR(pad->LeftStick().x, 0.f, 1e-6f);
    EXPECT_NEAR(pad->LeftStick().y, 1.f, 1e-6f);
    EXPECT_FLOAT_EQ(pad->Axis(GamepadAxis::LeftY), -1.f);  // the raw axis stays as reported

    input.InjectGamepadButton(2, GamepadButton::DpadUp, true);
    input.InjectGamepadButton(2, GamepadButton::DpadLeft, true);
    input.BeginFrame();
    // Dpad gives a direction with y pointing up, like LeftStick, so up and left together are (-1,
    // 1).
    EXPECT_EQ(pad->Dpad(), Vec2(-1, 1));
    input.InjectGamepadButton(2, GamepadButton::DpadRight, true);
    input.InjectGamepadButton(2, GamepadButton::DpadUp, false);
    input.BeginFrame();
    EXPECT_EQ(pad->Dpad(), Vec2(0, 0));  // left and right cancel out
}

TEST(InputGamepadTest, APadWithoutHardwareDoesNotRumble) {
    Input input;
    // The pad is connected with a null handle. Rumble reports false for it and for the unknown id
    // 8, and RumbleAll reports false when no pad could be driven.
    input.InjectGamepadAdded(3, "virtual", nullptr, true);
    input.BeginFrame();
    EXPECT_FALSE(input.Rumble(3, 1.f, 1.f, 100));
    EXPECT_FALSE(input.Rumble(8, 1.f, 1.f, 100));
    EXPECT_FALSE(input.RumbleAll(1.f, 1.f, 100));
}

// ---- Through the engine

class InputReader : public Component {
public:
    std::vector<std::string> seen;

protected:
    void Update(float) override {
        auto& input = Engine::Get().input();
        seen.push_back(Events(input) + "|" + (input.GetKey(Key::Space) ? "space" : "-"));
    }
};

TEST(InputEngineTest, EachFrameSeesWhatWasFedBeforeIt) {
    Engine eng;
    auto* reader = eng.world().CreateObject("reader")->AddComponent<InputReader>();
    eng.input().InjectPointer(5, PointerPhase::Down, {1, 2});
    eng.input().InjectKey(Key::Space, true);
    // The test does not call BeginFrame: Step must do so before components update. The second Step
    // has nothing new to read, so the Down event is gone while Space is still held, giving
    // "|space".
    eng.Step(0.02f);
    eng.Step(0.02f);
    eng.input().InjectPointer(5, PointerPhase::Up, {1, 2});
    eng.input().InjectKey(Key::Space, false);
    eng.Step(0.02f);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"D5#1|space", "|space", "U5#1|-"}));
}

}  // namespace
}  // namespace engine
