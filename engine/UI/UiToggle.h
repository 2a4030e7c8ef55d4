#pragma once
// An on/off switch: a click flips isOn; the checkmark object is shown while on.
#include "engine/Core/Ref.h"
#include "engine/UI/UiSelectable.h"

namespace engine {

class UiToggle : public UiSelectable {
public:
    bool isOn = false;
    // Shown while on, hidden while off.
    Ref<GameObject> checkmark;

    static void Describe(TypeBuilder<UiToggle>& t);

    // Raised with the new value when it changes (not when set to the value it has).
    UiAction<bool> onValueChanged;
    void SetIsOn(bool value, bool notify = true);
    void Toggle() { SetIsOn(!isOn); }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Start() override;

private:
    void ShowCheckmark();
};

}  // namespace engine
