/*
 * Holds game time while the popup is active and switches between the pages under content.
 * SetTutorial finds a child by name, activates it alone and gives its ITutorial components a
 * callback that hides the popup; OnDisable releases the hold.
 */
#include "UI/Popup/Tutorial/PopupTutorial.h"

#include "UI/Popup/Tutorial/ITutorial.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"

void PopupTutorial::OnEnable() {
    PopupBase::OnEnable();
    // An existing hold is kept, so enabling again does not take a second one.
    if (!_hold.held()) _hold = engine::Engine::Get().time().Hold(kTimeHoldReason);
}

void PopupTutorial::OnDisable() {
    _hold.Release();
    PopupBase::OnDisable();
}

PopupTutorial* PopupTutorial::SetTutorial(const std::string& tutorialName) {
    engine::GameObject* pages = content.Get();
    engine::GameObject* page = nullptr;
    // The search does not stop at a match: of two children with the same name, the last wins.
    if (pages)
        for (engine::GameObject* child : pages->children())
            if (child->name() == tutorialName) page = child;
    if (!page) {
        engine::Log::Error("Tutorial page {0} does not exist; nothing shown", tutorialName);
        // Created active by the fetch: leave at once, taking the time stop with it.
        if (_page.empty()) Hide("");
        return nullptr;
    }
    _page = tutorialName;
    for (engine::GameObject* child : pages->children()) child->SetActive(child == page);
    engine::Ref<PopupTutorial> self(this);
    for (ITutorial* tutorial : page->GetComponents<ITutorial>())
        tutorial->SetHideCallback([self] {
            if (PopupTutorial* popup = self.Get()) popup->Hide("");
        });
    return this;
}
