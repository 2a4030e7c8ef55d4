/*
 * Carries a scene change through the doors. LoadScene shuts them, asks for the load and leaves a
 * mark in the session state; the next popup canvas to be created uses up that mark and covers the
 * new scene, which later opens the doors.
 */
#include "UI/SceneTransition.h"

#include "UI/Popup/PopupTransitionDoorClose.h"
#include "UI/Popup/PopupTransitionDoorOpen.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"
#include "Manager/SessionState.h"

PopupTransitionDoorOpen* SceneTransition::LoadScene(const std::string& sceneName) {
    // This popup plays the closing, despite its name; PopupTransitionDoorClose is the one shown
    // already shut, and it opens as it hides.
    PopupTransitionDoorOpen* doors = PopupTransitionDoorOpen::GetInstance();
    doors->Show("CloseDoor", [sceneName] {
        auto& eng = engine::Engine::Get();
        if (!eng.world().LoadScene(sceneName)) {
            engine::Log::Error("Scene {0} is not in the build list.", sceneName);
            return;
        }
        // The load happens at the end of this frame; a scene without a popup canvas must not
        // leave the flag behind for a later one.
        SessionState::Current().arrivingDoors = &eng.tweens();
        // The timer has no owner, so it is not bound to an object of the scene being left.
        eng.scheduler().Delay(
            0.f, [] { SessionState::Current().arrivingDoors.Reset(); }, nullptr, true);
    });
    return doors;
}

PopupTransitionDoorClose* SceneTransition::CoverScene() {
    PopupTransitionDoorClose* doors = PopupTransitionDoorClose::GetInstance();
    doors->Show("", {}, {});
    return doors;
}

void SceneTransition::OpenDoors() { PopupTransitionDoorClose::GetInstance()->Hide("OpenDoor", {}); }

bool SceneTransition::Arriving() {
    return engine::Engine::Exists() && SessionState::Current().arrivingDoors.Get() == &engine::Engine::Get().tweens();
}

void SceneTransition::OnPopupCanvasCreated() {
    if (!Arriving()) return;
    // The mark is cleared before covering, so one load covers one canvas.
    SessionState::Current().arrivingDoors.Reset();
    CoverScene();
}

PopupTransitionDoorClose* SceneTransition::CoverSceneAndOpenAfter(float seconds) {
    PopupTransitionDoorClose* doors = CoverScene();
    engine::Engine::Get().scheduler().Delay(
        seconds, [] { OpenDoors(); }, doors->gameObject());
    return doors;
}
