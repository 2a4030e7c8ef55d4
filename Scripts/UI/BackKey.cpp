/*
 * Turns a back press from keyboard, phone or gamepad into one action for the current screen.
 * Update polls the input each frame and calls Press at most once. Press then tries its targets in
 * order, popup, game, menu, any other screen, and stops at the first that applies.
 */
#include "UI/BackKey.h"

#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/Scene/GameScene/SceneGame.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "UI/SceneTransition.h"
#include "UI/UiBase.h"
#include "engine/Engine.h"
#include "engine/Input/Input.h"
#include "engine/Scene/World.h"

void BackKey::Update(float) {
    const engine::Input& input = engine::Engine::Get().input();
    bool pressed = input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::AppBack);
    // Sources are merged into one flag, so two buttons going down in the same frame count as a
    // single press.
    for (const engine::Gamepad& pad : input.Gamepads()) pressed = pressed || pad.ButtonDown(engine::GamepadButton::B);
    if (pressed) Press();
}

void BackKey::Press() {
    if (ServiceLocator::ServiceAvailable<ManagerUi>())
        if (auto* top = dynamic_cast<UiBase*>(ServiceLocator::GetService<ManagerUi>()->Peek(UiCategory::Popup))) {
            // Returns even if the popup ignores the press, so the screen underneath never reacts
            // while a popup is on top.
            top->OnBackPressed();
            return;
        }
    engine::World& world = engine::Engine::Get().world();
    if (SceneGame* game = world.FindObjectOfType<SceneGame>()) {
        game->OnBtnPausePressed();
        return;
    }
    if (world.FindObjectOfType<SceneMenu>()) {
        smallpopups::PlayAudio(AudioClipId::Button);
        // Only the leave button carries a callback here, and quitting waits for it.
        PopupConfirm::GetInstance()
            ->SetTitle(smallpopups::Localize("quit_title"))
            ->SetDescription(smallpopups::Localize("quit_description"))
            ->SetButtonText(PopupConfirm::ButtonIndex::BtnGreen, smallpopups::Localize("quit_stay"))
            ->SetButtonText(PopupConfirm::ButtonIndex::BtnYellow, smallpopups::Localize("quit_leave"),
                            [] { engine::Engine::Get().RequestQuit(); })
            ->Show("Show");
        return;
    }
    // The world map and any other screen lead back to the menu.
    smallpopups::PlayAudio(AudioClipId::Button);
    SceneTransition::LoadScene("SceneMenu");
}
