#pragma once
// Every scene change goes through the doors:
//
//   leaving:  SceneTransition::LoadScene("SceneGame");     // doors close, then the load
//   entering: SceneTransition::CoverScene();                // closed doors at once (start-up)
//             ...set the scene up...
//             SceneTransition::OpenDoors();                 // when the scene is ready
//
// The scene that LoadScene brings in is covered as soon as its popup canvas is created, in the
// frame of the load, so not one frame of it is drawn before its start-up has run; CoverScene
// then finds the doors already shut. While either door popup is active it sits on the popup
// stack, so whatever waits for an empty popup stack waits for the doors too.
#include <string>

#include "engine/Core/Ref.h"
#include "engine/Time/Tween.h"

class PopupTransitionDoorClose;
class PopupTransitionDoorOpen;

class SceneTransition {
public:
    SceneTransition() = delete;

    // Closes the doors over the current scene; the named scene loads when they have shut.
    static PopupTransitionDoorOpen* LoadScene(const std::string& sceneName);
    // Shows the closed doors without animation.
    static PopupTransitionDoorClose* CoverScene();
    // Opens the doors of CoverScene; they deactivate themselves once open.
    static void OpenDoors();
    // CoverScene now and OpenDoors after `seconds` of game time (the menu and the city wait
    // half a second). The timer belongs to the doors, so it dies with the scene.
    static PopupTransitionDoorClose* CoverSceneAndOpenAfter(float seconds);

    // The popup canvas calls this when it is created: covers a scene that LoadScene brought in.
    static void OnPopupCanvasCreated();
    // Between the doors' shutting and the first frame of the next scene.
    static bool Arriving();

private:
    // Set for the engine whose scene is changing; empty again when that engine is gone (its
    // tween runner stands for it), so a new engine never inherits a half-done change.
};
