#pragma once
// The --popup command-line aid: brings one popup up by its class name, in the scene where it
// belongs and the way the game does, for tests, screenshots and a look in a window:
//
//   ironbrick --headless --popup PopupTankCenter --screenshot tank.png
//
// Every popup the aid knows is one line of the list in DebugPopups.cpp: its class name, the
// old short name of the level popups ("Win"), the scene it belongs to and what opens it. A new
// popup family adds its lines there. The opener takes the game to that scene once the profile
// is up, waits until the scene is ready (the level plays, or the menu's doors are open) and
// then opens the popup; some popups come through a longer way (the win after a few enemies
// are down, the lose popup after the revive offer is declined), which the line's follow-up
// plays out frame by frame.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}  // namespace engine

namespace debugpopups {

// Called every frame after the popup was opened, until it returns true.
using FollowUp = std::function<bool()>;

struct DebugPopup {
    std::string className;
    std::string shortName;  // empty when the popup has none
    std::string scene;      // "SceneGame" (over a playing level), "SceneMenu" or "SceneCity"
    // Opens it (or starts the way to it); returns the follow-up, or an empty one.
    std::function<FollowUp()> open;
};

const std::vector<DebugPopup>& All();
// By class name or short name; nullptr when the aid does not know it.
const DebugPopup* Find(const std::string& name);
// "PopupStart (Start), PopupPause (Pause), ...", for the command line's error message.
std::string KnownNames();

class Opener {
public:
    explicit Opener(const DebugPopup* popup) : _popup(popup) {}
    // Called once per frame after the engine's step.
    void Step(engine::Engine& engine);
    bool opened() const { return _opened; }

private:
    bool SceneReady(engine::Engine& engine);

    const DebugPopup* _popup = nullptr;
    bool _sceneRequested = false;
    int _readyFrames = 0;
    bool _opened = false;
    FollowUp _followUp;
};

}  // namespace debugpopups
