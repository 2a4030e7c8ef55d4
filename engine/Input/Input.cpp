/*
 * Turns queued platform events into per-frame state that game code polls. The Inject calls only
 * append to pending lists; BeginFrame drops last frame's edges and events, then applies the queues
 * in order, so what is pressed or held stays the same until the next BeginFrame. Each press gets
 * its own number, and captures hang on that and not on the pointer id, which later presses use
 * again. Controller handles given to this class are closed by it.
 */
#include "engine/Input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Core/Errors.h"

namespace engine {

// The enums borrow the platform's numbers so the shell converts with a cast; keep them honest.
static_assert(kKeyCount == SDL_NUM_SCANCODES);
// These checks run while compiling, so a mismatch with SDL's numbers stops the build instead of
// mixing up the controls.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
static_assert(static_cast<int>(Key::Num1) == SDL_SCANCODE_1 && static_cast<int>(Key::Num0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::Return) == SDL_SCANCODE_RETURN &&
              static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::Escape) == SDL_SCANCODE_ESCAPE && static_cast<int>(Key::Tab) == SDL_SCANCODE_TAB);
static_assert(static_cast<int>(Key::Backspace) == SDL_SCANCODE_BACKSPACE);
static_assert(static_cast<int>(Key::F1) == SDL_SCANCODE_F1 && static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Right) == SDL_SCANCODE_RIGHT && static_cast<int>(Key::Left) == SDL_SCANCODE_LEFT);
static_assert(static_cast<int>(Key::Down) == SDL_SCANCODE_DOWN && static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::LeftCtrl) == SDL_SCANCODE_LCTRL &&
              static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(static_cast<int>(Key::LeftShift) == SDL_SCANCODE_LSHIFT &&
              static_cast<int>(Key::RightShift) == SDL_SCANCODE_RSHIFT);
static_assert(static_cast<int>(Key::AppBack) == SDL_SCANCODE_AC_BACK);
static_assert(static_cast<int>(GamepadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(GamepadButton::DpadUp) == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(GamepadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
static_assert(static_cast<int>(GamepadButton::Count) == SDL_CONTROLLER_BUTTON_MAX);
static_assert(static_cast<int>(GamepadAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY);
static_assert(static_cast<int>(GamepadAxis::LeftTrigger) == SDL_CONTROLLER_AXIS_TRIGGERLEFT);
static_assert(static_cast<int>(GamepadAxis::Count) == SDL_CONTROLLER_AXIS_MAX);

std::string KeyName(Key key) {
    const int code = static_cast<int>(key);
    // Zero is SDL's unknown scancode; it gives an empty name, as do codes out of range.
    if (code <= 0 || code >= kKeyCount) return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
}

const char* ToString(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "Down";
        case PointerPhase::Move:
            return "Move";
        case PointerPhase::Up:
            return "Up";
        case PointerPhase::Cancel:
            return "Cancel";
    }
    return "Unknown";
}

// The dead zone is a circle on the stick's length, so the direction is kept. The rest of the range
// is stretched to start at 0: with a zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5,
// and a length of 1 or more gives 1.
Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone) {
    deadZone = std::max(deadZone, 0.f);
    float length = stick.Length();
    // A zone of 1 would make the division below 0 / 0, and the tiny-length test covers a resting
    // stick.
    if (length <= deadZone || length < 1e-6f || deadZone >= 1.f) return {};
    float scaled = (std::min(length, 1.f) - deadZone) / (1.f - deadZone);
    return stick * (scaled / length);
}

// SDL's stick y grows downwards; negating it makes a push upwards positive, as in Vec2::Up().
Vec2 Gamepad::LeftStick(float deadZone) const {
    return ApplyRadialDeadZone({Axis(GamepadAxis::LeftX), -Axis(GamepadAxis::LeftY)}, deadZone);
}

Vec2 Gamepad::RightStick(float deadZone) const {
    return ApplyRadialDeadZone({Axis(GamepadAxis::RightX), -Axis(GamepadAxis::RightY)}, deadZone);
}

Vec2 Gamepad::Dpad() const {
    auto on = [this](GamepadButton b) { return Button(b) ? 1.f : 0.f; };
    return {on(GamepadButton::DpadRight) - on(GamepadButton::DpadLeft),
            on(GamepadButton::DpadUp) - on(GamepadButton::DpadDown)};
}

Input::Input() = default;

Input::~Input() {
    for (auto& pad : gamepads_) CloseController(pad.controller_);
    // Pads still queued have no gamepad entry yet, but their handles belong to this object too.
    for (auto& p : pendingPads_)
        if (p.kind == PadFeed::Added) CloseController(p.controller);
}

void Input::CloseController(void* controller) {
    // After SDL_Quit the controller is gone already.
    if (controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
}

void Input::BeginFrame() {
    // Presses that ended last frame have been seen; forget them.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.isDown; });
    // A press that is still down keeps its position, number and capture; only last frame's flags
    // and movement are cleared.
    for (auto& p : pointers_) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
        p.delta = {};
    }
    events_.clear();
    // A tap whose Down and Up arrive in one batch stays listed for this frame with both flags set,
    // so it isn't lost.
    for (const auto& p : pendingPointers_) ApplyPointer(p);
    pendingPointers_.clear();

    keysPressed_.reset();
    keysReleased_.reset();
    // Only real changes count: a repeated down for a held key is ignored, so key repeat doesn't
    // show as a new press. A down and an up in one batch mark the key both pressed and released,
    // but not held.
    for (const auto& k : pendingKeys_) {
        if (k.allReleased) {
            // Added to the set, not assigned, because keys released earlier in this batch must
            // stay marked.
            keysReleased_ |= keysHeld_;
            keysHeld_.reset();
        } else if (k.down && !keysHeld_[k.key]) {
            keysHeld_.set(k.key);
            keysPressed_.set(k.key);
        } else if (!k.down && keysHeld_[k.key]) {
            keysHeld_.reset(k.key);
            keysReleased_.set(k.key);
        }
    }
    pendingKeys_.clear();

    for (auto& pad : gamepads_) {
        pad.pressed_.reset();
        pad.released_.reset();
    }
    gamepadEvents_.clear();
    for (auto& p : pendingPads_) ApplyPad(p);
    pendingPads_.clear();
}

// ---- Pointers ----

void Input::InjectPointer(PointerId id, PointerPhase phase, Vec2 position) {
    pendingPointers_.push_back({id, phase, position, false});
}

// Ends the presses and keys that are down when the queue reaches these entries; events queued
// earlier still count, and gamepads are untouched.
void Input::InjectFocusLost() {
    pendingPointers_.push_back({0, PointerPhase::Cancel, {}, true});
    pendingKeys_.push_back({0, false, true});
}

// Ended presses stay listed until the next BeginFrame, so an id may occur more than once, but at
// most one of them is down.
Pointer* Input::LivePointer(PointerId id) {
    for (auto& p : pointers_)
        if (p.id == id && p.isDown) return &p;
    return nullptr;
}

// The step to the final position goes into both the pointer's total and the event, so no distance
// is lost. The entry stays listed so that polling code can see releasedThisFrame.
void Input::EndPress(Pointer& pointer, PointerPhase phase, Vec2 position) {
    Vec2 delta = position - pointer.position;
    pointer.delta += delta;
    pointer.position = position;
    pointer.isDown = false;
    pointer.releasedThisFrame = true;
    pointer.cancelled = phase == PointerPhase::Cancel;
    events_.push_back({pointer.id, pointer.press, phase, position, delta});
}

void Input::ApplyPointer(const PendingPointer& p) {
    if (p.allCancelled) {
        for (auto& pointer : pointers_)
            if (pointer.isDown) EndPress(pointer, PointerPhase::Cancel, pointer.position);
        return;
    }
    // Done before looking for a live press, so the mouse position also follows moves with no
    // button down, which make no event.
    if (p.id == kMousePointer) mousePosition_ = p.position;
    Pointer* live = LivePointer(p.id);
    switch (p.phase) {
        case PointerPhase::Down: {
            // A second Down without an Up cancels the old press where it was, which keeps one live
            // press per id.
            if (live) EndPress(*live, PointerPhase::Cancel, live->position);
            Pointer n;
            n.id = p.id;
            n.press = ++lastPress_;
            n.position = n.pressPosition = p.position;
            n.isDown = true;
            n.pressedThisFrame = true;
            pointers_.push_back(n);
            events_.push_back({n.id, n.press, PointerPhase::Down, p.position, {}});
            break;
        }
        case PointerPhase::Move: {
            if (!live) return;
            Vec2 delta = p.position - live->position;
            live->delta += delta;
            live->position = p.position;
            events_.push_back({live->id, live->press, PointerPhase::Move, p.position, delta});
            break;
        }
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (live) EndPress(*live, p.phase, p.position);
            break;
    }
}

// Searches from the newest, so if an id was released and pressed again within a frame, the later
// press is found. Don't keep the result past the next BeginFrame, which changes the list.
const Pointer* Input::FindPointer(PointerId id) const {
    for (auto it = pointers_.rbegin(); it != pointers_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

const Pointer* Input::FindPress(uint64_t press) const {
    for (const auto& p : pointers_)
        if (p.press == press) return &p;
    return nullptr;
}

bool Input::AnyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.isDown; });
}

// The first owner keeps the press for as long as it is listed. Asking again with the same owner
// succeeds; another owner gets false.
bool Input::Capture(const PointerEvent& event, const void* owner) {
    // Null already means uncaptured, so the address of consumed_ serves as the owner when none is
    // given.
    if (!owner) owner = &consumed_;
    auto* pointer = const_cast<Pointer*>(FindPress(event.press));
    if (!pointer) return false;
    if (!pointer->capturedBy) pointer->capturedBy = owner;
    return pointer->capturedBy == owner;
}

bool Input::Consume(const PointerEvent& event) { return Capture(event, &consumed_); }

// Takes the newest press of this id, even one that ended this frame. Capture reads only the press
// number, so the event's other fields can keep their defaults.
bool Input::Consume(PointerId id) {
    const Pointer* pointer = FindPointer(id);
    if (!pointer) return false;
    PointerEvent e;
    e.press = pointer->press;
    return Capture(e, &consumed_);
}

const void* Input::CapturedBy(const PointerEvent& event) const {
    const Pointer* pointer = FindPress(event.press);
    return pointer ? pointer->capturedBy : nullptr;
}

// ---- Keys ----

void Input::InjectKey(Key key, bool down) {
    auto code = static_cast<int>(key);
    // Throws in the caller, so the queue holds only codes that BeginFrame can use as bit indexes
    // unchecked.
    if (code < 0 || code >= kKeyCount) throw ArgumentOutOfRangeError("key", code);
    pendingKeys_.push_back({static_cast<uint16_t>(code), down, false});
}

// A negative value would become a huge size_t and fail the range test, so polling a bad key gives
// false where InjectKey throws.
bool Input::GetKey(Key key) const {
    auto code = static_cast<size_t>(key);
    return code < kKeyCount && keysHeld_[code];
}

bool Input::GetKeyDown(Key key) const {
    auto code = static_cast<size_t>(key);
    return code < kKeyCount && keysPressed_[code];
}

bool Input::GetKeyUp(Key key) const {
    auto code = static_cast<size_t>(key);
    return code < kKeyCount && keysReleased_[code];
}

// ---- Gamepads ----

void Input::InjectGamepadAdded(GamepadId id, std::string name, void* controller, bool canRumble) {
    // The handle belongs to this object from here on, even before the next BeginFrame creates the
    // pad.
    pendingPads_.push_back({PadFeed::Added, id, 0, 0.f, std::move(name), controller, canRumble});
}

void Input::InjectGamepadRemoved(GamepadId id) {
    pendingPads_.push_back({PadFeed::Removed, id, 0, 0.f, {}, nullptr, false});
}

void Input::InjectGamepadButton(GamepadId id, GamepadButton button, bool down) {
    if (button >= GamepadButton::Count) throw ArgumentOutOfRangeError("button", static_cast<int>(button));
    pendingPads_.push_back({PadFeed::Button, id, static_cast<uint8_t>(button), down ? 1.f : 0.f, {}, nullptr, false});
}

void Input::InjectGamepadAxis(GamepadId id, GamepadAxis axis, float value) {
    if (axis >= GamepadAxis::Count) throw ArgumentOutOfRangeError("axis", static_cast<int>(axis));
    pendingPads_.push_back({PadFeed::Axis, id, static_cast<uint8_t>(axis), value, {}, nullptr, false});
}

Gamepad* Input::PadById(GamepadId id) {
    for (auto& pad : gamepads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

const Gamepad* Input::FindGamepad(GamepadId id) const { return const_cast<Input*>(this)->PadById(id); }

void Input::ApplyPad(PendingPad& p) {
    Gamepad* pad = PadById(p.id);
    switch (p.kind) {
        case PadFeed::Added:
            // A known id keeps its pad and button state. SDL counts opens of the same device, so
            // closing the extra one leaves the first usable.
            if (pad) {
                CloseController(p.controller);
                return;
            }
            gamepads_.emplace_back();
            gamepads_.back().id = p.id;
            gamepads_.back().name = std::move(p.name);
            gamepads_.back().canRumble = p.canRumble;
            gamepads_.back().controller_ = p.controller;
            gamepadEvents_.push_back({p.id, GamepadChange::Added});
            break;
        case PadFeed::Removed:
            if (!pad) return;
            CloseController(pad->controller_);
            // pad points into gamepads_, so the subtraction gives its index; it must not be used
            // after the erase. Buttons held at that moment get no release, just the Removed event.
            gamepads_.erase(gamepads_.begin() + (pad - gamepads_.data()));
            gamepadEvents_.push_back({p.id, GamepadChange::Removed});
            break;
        case PadFeed::Button: {
            if (!pad) return;
            bool down = p.value > 0.5f;
            if (down && !pad->held_[p.index]) {
                pad->held_.set(p.index);
                pad->pressed_.set(p.index);
            } else if (!down && pad->held_[p.index]) {
                pad->held_.reset(p.index);
                pad->released_.set(p.index);
            }
            break;
        }
        case PadFeed::Axis: {
            if (!pad) return;
            // Triggers follow the sticks in SDL's axis order and run from 0 to 1, so -0.1 becomes
            // 0 for a trigger but stays -0.1 for a stick.
            bool trigger = p.index >= static_cast<uint8_t>(GamepadAxis::LeftTrigger);
            pad->axes_[p.index] = std::clamp(p.value, trigger ? 0.f : -1.f, 1.f);
            break;
        }
    }
}

bool Input::Rumble(GamepadId id, float lowFrequency, float highFrequency, uint32_t durationMs) {
    Gamepad* pad = PadById(id);
    // A pad added without a handle gives false here, before SDL is called.
    if (!pad || !pad->canRumble || !pad->controller_) return false;
    // Clamped first because converting a float too large for Uint16 is undefined; 0.5 becomes
    // 32767.
    auto strength = [](float s) { return static_cast<Uint16>(std::clamp(s, 0.f, 1.f) * 65535.f); };
    return SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad->controller_), strength(lowFrequency),
                                    strength(highFrequency), durationMs) == 0;
}

bool Input::RumbleAll(float lowFrequency, float highFrequency, uint32_t durationMs) {
    bool any = false;
    // Rumble stands left of the || so that it runs for each pad; the other way round, the first
    // success would skip the rest.
    for (const auto& pad : gamepads_) any = Rumble(pad.id, lowFrequency, highFrequency, durationMs) || any;
    return any;
}

}  // namespace engine
