#pragma once
// A button: a click is a press that went down and came up over it while interactable, and did
// not turn into the drag of a scroll view around it. Every click first runs the click-sound
// hook (the game plugs its button sound in), then the listeners.
#include <functional>

#include "engine/UI/UiSelectable.h"

namespace engine {

class UiButton : public UiSelectable {
public:
    static void Describe(TypeBuilder<UiButton>& t);

    UiAction<>& OnClick() { return onClick_; }
    // Clicks it as if pressed and released over it (nothing when not interactable).
    void Click();

    static void SetClickSoundHook(std::function<void()> hook);
    static const std::function<void()>& ClickSoundHook();

    void OnPointerClick(const PointerEventData& data) override;

private:
    UiAction<> onClick_;
};

}  // namespace engine
