#pragma once
// One hole of the tank centre: open (its frame, and the cell of the piece fitted there) once
// the player's levelTotal reaches its unlock level, else locked. An open hole opens the
// equipment popup for itself; a locked one says at which level it opens.
#include "UI/Popup/BagElements/BagItem.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiText.h"

class EquipmentHole : public engine::Component {
public:
    static constexpr float kNoticeSeconds = 5.f;

    int32_t index = 0;
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::UiText> textLock;
    engine::Ref<BagItem> cell;
    engine::Ref<engine::UiButton> button;

    static void Describe(engine::TypeBuilder<EquipmentHole>& t);

    void Refresh();
    void OnPressed();
    int32_t levelUnlock() const { return _levelUnlock; }
    bool unlocked() const { return _unlocked; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int32_t _levelUnlock = 0;
    bool _unlocked = false;
    uint64_t _clickListener = 0;
};
