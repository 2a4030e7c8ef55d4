#pragma once
// Pointers, keys and gamepads, read by frame.
//
// Events are fed in at any time: by the shell from the platform's queue, or by tests and bots
// through the Inject calls. Nothing fed in is visible until BeginFrame, which the engine calls at
// the top of every frame: it publishes everything fed since the previous frame, in the order it
// arrived, so every component of one frame sees the same events and the same state. Spans and
// pointers handed out (events, pointers, gamepads) stay valid until the next BeginFrame.
//
// Screen positions are pixels of the render output: origin at the top-left, y going down (the
// camera's screen points). The mouse is one more pointer, kMousePointer, whose press is the left
// button; touches keep the platform's finger ids.
//
// Layers that take pointers (the UI over the battlefield) claim a press with Capture; lower
// layers skip events whose press is captured. Whoever must win has to look first in the frame.
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

using PointerId = int64_t;
// Not a finger id any platform hands out.
inline constexpr PointerId kMousePointer = -1;

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };
const char* ToString(PointerPhase phase);

struct PointerEvent {
    PointerId pointer = 0;
    // Serial of the press (one Down to its Up or Cancel) this event belongs to; never reused.
    uint64_t press = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    // From the previous event of the same press (zero on Down).
    Vec2 delta;
};

// One press, from its Down until the frame after it ended.
struct Pointer {
    PointerId id = 0;
    uint64_t press = 0;
    Vec2 position;
    Vec2 pressPosition;
    // Movement during this frame.
    Vec2 delta;
    bool isDown = false;
    bool pressedThisFrame = false;
    // Up or Cancel this frame; `cancelled` tells which.
    bool releasedThisFrame = false;
    bool cancelled = false;
    // Who took this press (see Input::Capture); only ever compared, never dereferenced.
    const void* capturedBy = nullptr;
};

// Keys are named by their position on the keyboard (USB usage codes, the same numbers as SDL's
// scancodes), so any scancode converts: static_cast<Key>(SDL_SCANCODE_KP_ENTER).
enum class Key : uint16_t {
    Unknown = 0,
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num1 = 30,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    F1 = 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    LeftCtrl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    RightCtrl = 228,
    RightShift = 229,
    RightAlt = 230,
    AppBack = 270,  // the back button of a phone
};
inline constexpr int kKeyCount = 512;

// The key's name as a keyboard prints it ("Space", "Left", "W"); "" for a code without one.
std::string KeyName(Key key);

using GamepadId = int32_t;

// In the platform's order (SDL_GameControllerButton).
enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    Count
};
// In the platform's order (SDL_GameControllerAxis). Sticks run -1..1 with y going down, as the
// hardware reports them; triggers run 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr float kStickDeadZone = 0.2f;

// A stick's vector with a round dead zone: zero inside `deadZone`, then rescaled so the edge of
// the dead zone maps to 0 and full deflection to 1 (never longer than 1).
Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone);

class Gamepad {
public:
    GamepadId id = 0;
    std::string name;
    bool canRumble = false;

    bool Button(GamepadButton b) const { return held_[Index(b)]; }
    bool ButtonDown(GamepadButton b) const { return pressed_[Index(b)]; }
    bool ButtonUp(GamepadButton b) const { return released_[Index(b)]; }
    float Axis(GamepadAxis a) const { return axes_[static_cast<size_t>(a)]; }
    // Stick vectors with y going up, like the world.
    Vec2 LeftStick(float deadZone = kStickDeadZone) const;
    Vec2 RightStick(float deadZone = kStickDeadZone) const;
    // The d-pad as a vector with y going up: each component -1, 0 or 1.
    Vec2 Dpad() const;

private:
    friend class Input;
    static size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
    static constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
    std::bitset<kButtons> held_, pressed_, released_;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes_{};
    void* controller_ = nullptr;  // the platform's open controller, owned
};

enum class GamepadChange : uint8_t { Added, Removed };
struct GamepadEvent {
    GamepadId id = 0;
    GamepadChange change = GamepadChange::Added;
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Called by the engine at the start of every frame, before any hook runs.
    void BeginFrame();

    // ---- Feeding (the shell, tests, bots) ----
    // A Move of a pointer that is not down only moves the mouse's hover position; an Up, Move
    // or Cancel of a finger that is not down is dropped; a Down of a pointer already down
    // cancels the earlier press first (its Up was lost).
    void InjectPointer(PointerId id, PointerPhase phase, Vec2 position);
    // Throws ArgumentOutOfRangeError for a key outside 0..kKeyCount-1.
    void InjectKey(Key key, bool down);
    // `controller` is an open SDL_GameController the input then owns and closes; tests pass none.
    // A second Added for a connected id is dropped (and its controller closed).
    void InjectGamepadAdded(GamepadId id, std::string name = {}, void* controller = nullptr, bool canRumble = false);
    void InjectGamepadRemoved(GamepadId id);
    void InjectGamepadButton(GamepadId id, GamepadButton button, bool down);
    // Clamped to the axis's range.
    void InjectGamepadAxis(GamepadId id, GamepadAxis axis, float value);
    // The app lost focus: every press is cancelled and every key let go, at that point of the feed.
    void InjectFocusLost();

    // ---- Pointers ----
    // This frame's events in the order they happened.
    std::span<const PointerEvent> PointerEvents() const { return events_; }
    // Presses that are down, or ended this frame; oldest first.
    std::span<const Pointer> Pointers() const { return pointers_; }
    // The latest press of a pointer this frame (down or just ended), or nullptr.
    const Pointer* FindPointer(PointerId id) const;
    const Pointer* FindPress(uint64_t press) const;
    bool AnyPointerDown() const;
    // Where the mouse is, pressed or not (the last position the platform gave).
    Vec2 MousePosition() const { return mousePosition_; }

    // Claims the press `event` belongs to for `owner`: all of its events, this frame and later,
    // report the owner. The first claim wins; returns whether `owner` holds the press. A press
    // that is no longer tracked (an event kept from an earlier frame) cannot be claimed.
    bool Capture(const PointerEvent& event, const void* owner);
    // Claims the latest press of `id` for nobody in particular.
    bool Consume(PointerId id);
    bool Consume(const PointerEvent& event);
    const void* CapturedBy(const PointerEvent& event) const;
    bool IsConsumed(const PointerEvent& event) const { return CapturedBy(event) != nullptr; }

    // ---- Keys ----
    bool GetKey(Key key) const;      // held after this frame's events
    bool GetKeyDown(Key key) const;  // went down this frame
    bool GetKeyUp(Key key) const;    // went up this frame

    // ---- Gamepads ----
    // Connected pads in the order they were connected.
    const std::vector<Gamepad>& Gamepads() const { return gamepads_; }
    const Gamepad* FindGamepad(GamepadId id) const;
    // The pad connected first, or nullptr.
    const Gamepad* PrimaryGamepad() const { return gamepads_.empty() ? nullptr : &gamepads_.front(); }
    std::span<const GamepadEvent> GamepadEvents() const { return gamepadEvents_; }
    // Strengths 0..1. False when the pad is not connected or cannot rumble.
    bool Rumble(GamepadId id, float lowFrequency, float highFrequency, uint32_t durationMs);
    // Every pad that can; true when at least one did.
    bool RumbleAll(float lowFrequency, float highFrequency, uint32_t durationMs);

private:
    struct PendingPointer {
        PointerId id;
        PointerPhase phase;
        Vec2 position;
        bool allCancelled;  // focus lost: cancel every press
    };
    struct PendingKey {
        uint16_t key;
        bool down;
        bool allReleased;
    };
    enum class PadFeed : uint8_t { Added, Removed, Button, Axis };
    struct PendingPad {
        PadFeed kind;
        GamepadId id;
        uint8_t index;
        float value;
        std::string name;
        void* controller;
        bool canRumble;
    };

    void ApplyPointer(const PendingPointer& p);
    void EndPress(Pointer& pointer, PointerPhase phase, Vec2 position);
    void ApplyPad(PendingPad& p);
    Pointer* LivePointer(PointerId id);
    Gamepad* PadById(GamepadId id);
    static void CloseController(void* controller);

    std::vector<PendingPointer> pendingPointers_;
    std::vector<PendingKey> pendingKeys_;
    std::vector<PendingPad> pendingPads_;

    std::vector<PointerEvent> events_;
    std::vector<Pointer> pointers_;
    uint64_t lastPress_ = 0;
    Vec2 mousePosition_;
    char consumed_ = 0;  // its address is the owner of Consume

    std::bitset<kKeyCount> keysHeld_, keysPressed_, keysReleased_;

    std::vector<Gamepad> gamepads_;
    std::vector<GamepadEvent> gamepadEvents_;
};

}  // namespace engine
