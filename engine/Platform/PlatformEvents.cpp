/*
 * Feeds SDL's events into the engine. PumpPlatformEvents empties the queue and RouteEvent sorts
 * each event by type: quitting and focus go to the Engine, window sizes to its Device, and
 * pointers, keys and gamepads to its Input. Pointer events are first measured against their window
 * and converted by TranslatePointerEvent, which touches no engine state and can be called alone.
 * Nothing is kept here between events, so the order in which SDL delivers them is the order the
 * engine sees.
 */
#include "engine/Platform/PlatformEvents.h"

#include <SDL.h>

#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace engine {
namespace {

// The two sizes differ on high-density displays, where a window of 540x960 coordinates may have a
// drawable of 1080x1920 pixels.
struct WindowSize {
    Vec2 window;  // window coordinates, where mouse events are measured
    Vec2 pixels;  // the drawable, where the renderer and the camera measure
};

// Both an id of 0 and an id SDL does not know fall back to the window with keyboard focus. The
// result is still null when no window has it, so callers must check.
SDL_Window* FindWindow(Uint32 windowId) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // Some touch screens report no window; the game has only one.
    return window ? window : SDL_GetKeyboardFocus();
}

WindowSize MeasureWindow(Engine& engine, Uint32 windowId) {
    if (SDL_Window* window = FindWindow(windowId)) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // A zero in either size would make the scaling meaningless, so such a window is treated
        // like a missing one.
        if (w > 0 && h > 0 && pw > 0 && ph > 0)
            return {{static_cast<float>(w), static_cast<float>(h)}, {static_cast<float>(pw), static_cast<float>(ph)}};
    }
    const Device& device = engine.device();
    Vec2 screen{static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
    // With both sizes equal the mouse scale comes out as 1, so made-up events are read directly in
    // screen pixels.
    return {screen, screen};
}

// SDL_Event is a union, so the id must be read from the member that matches the type. The default
// serves the mouse button events; call this only for the pointer types RouteEvent lists.
Uint32 PointerWindow(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return e.tfinger.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        default:
            return e.button.windowID;
    }
}

// Reached both when the app goes to the background and when the window loses focus, so it may run
// twice for one departure.
void LoseFocus(Engine& engine) {
    // A finger or key held while the app goes away never reports its release.
    engine.input().InjectFocusLost();
    engine.SetFocus(false);
}

void AddGamepad(Engine& engine, int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Cannot open gamepad {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // SDL announces a new gamepad by device index, which shifts as devices come and go. Its later
    // events carry the instance id instead, so that is the id registered with Input.
    GamepadId id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    bool canRumble = SDL_GameControllerHasRumble(controller) == SDL_TRUE;
    Log::Info("Gamepad {} connected: {}{}", id, name ? name : "unnamed", canRumble ? " (rumble)" : "");
    // The open controller is handed to Input and not closed here. SDL may have no name for it,
    // hence the empty string in place of null.
    engine.input().InjectGamepadAdded(id, name ? name : "", controller, canRumble);
}

}  // namespace

std::optional<PointerSample> TranslatePointerEvent(const SDL_Event& e, Vec2 windowSize, Vec2 pixelSize) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The mouse event behind this touch arrives as well and is the one that counts.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            // Fingers scale straight from the drawable: (0.5, 0.25) on 1080x1920 pixels is (540,
            // 480).
            return PointerSample{static_cast<PointerId>(e.tfinger.fingerId),
                                 phase,
                                 {e.tfinger.x * pixelSize.x, e.tfinger.y * pixelSize.y}};
        }
        default:
            break;
    }
    // Brings mouse positions from window coordinates to pixels. A window 540 wide with a drawable
    // 1080 wide gives a scale of 2, so x = 100 becomes 200. An empty side gives 1 instead of a
    // division by zero.
    Vec2 scale{windowSize.x > 0 ? pixelSize.x / windowSize.x : 1.f,
               windowSize.y > 0 ? pixelSize.y / windowSize.y : 1.f};
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // Moves are passed on whether or not a button is held.
            return PointerSample{kMousePointer,
                                 PointerPhase::Move,
                                 {static_cast<float>(e.motion.x) * scale.x, static_cast<float>(e.motion.y) * scale.y}};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerSample{kMousePointer,
                                 e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                 {static_cast<float>(e.button.x) * scale.x, static_cast<float>(e.button.y) * scale.y}};
        default:
            return std::nullopt;
    }
}

// Types without a case are dropped without a trace. The event is only read, so tests can build one
// by hand and pass it in.
void RouteEvent(Engine& engine, const SDL_Event& e) {
    Input& input = engine.input();
    switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            LoseFocus(engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetFocus(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    LoseFocus(engine);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Moving to another display can change the pixel density while the window keeps
                // its size in coordinates, so the drawable is measured afresh.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    if (SDL_Window* window = FindWindow(e.window.windowID)) {
                        int w = 0, h = 0;
                        SDL_GetWindowSizeInPixels(window, &w, &h);
                        // A drawable reported as empty is ignored, and the device keeps its last
                        // real size and safe area.
                        if (w > 0 && h > 0) engine.device().SetScreenSize(w, h);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Measured for each event, so a pointer that follows a resize in the same queue uses
            // the new size.
            WindowSize size = MeasureWindow(engine, PointerWindow(e));
            if (auto sample = TranslatePointerEvent(e, size.window, size.pixels))
                input.InjectPointer(sample->id, sample->phase, sample->position);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes the system send repeated downs; Input gets just the first down and
            // the release.
            if (e.key.repeat) break;
            // The scancode is used as the Key value unchanged, so the check keeps unknown and
            // out-of-range codes from reaching Input.
            if (e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode < kKeyCount)
                input.InjectKey(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            AddGamepad(engine, e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Log::Info("Gamepad {} disconnected", e.cdevice.which);
            // Unlike in the added event, `which` is the instance id here, the same one AddGamepad
            // registered.
            input.InjectGamepadRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast relies on GamepadButton numbering its buttons as SDL does. Numbers from
            // Count upwards have no counterpart and are dropped.
            if (e.cbutton.button < static_cast<Uint8>(GamepadButton::Count))
                input.InjectGamepadButton(e.cbutton.which, static_cast<GamepadButton>(e.cbutton.button),
                                          e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Axes follow the same numbering rule. SDL's 16-bit reading is scaled so that 32767
            // becomes 1 and 16384 about 0.5; no dead zone is applied here.
            if (e.caxis.axis < static_cast<Uint8>(GamepadAxis::Count))
                input.InjectGamepadAxis(e.caxis.which, static_cast<GamepadAxis>(e.caxis.axis),
                                        static_cast<float>(e.caxis.value) / 32767.f);
            break;
        default:
            break;
    }
}

void PumpPlatformEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) RouteEvent(engine, e);
}

}  // namespace engine
