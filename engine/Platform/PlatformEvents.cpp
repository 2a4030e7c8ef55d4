#include "engine/Platform/PlatformEvents.h"

#include <SDL.h>

#include "engine/Engine.h"

namespace engine {

void PumpPlatformEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine.RequestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND: engine.SetFocus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: engine.SetFocus(true); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetFocus(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
                break;
            default: break;
        }
    }
}

}  // namespace engine
