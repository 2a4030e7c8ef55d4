#pragma once
// The second lucky wheel: one SpinEquipment a turn, a prize drawn by the segments' weights
// (LuckyWheel2Configs). The prize is credited when the spin starts; the wheel eases onto its
// segment under the input lock, and when it stops the balances refresh and the claim popup
// shows what was credited, with the doubling offer.
#include <cstdint>
#include <vector>

#include "UI/Popup/LuckyWheel/WheelTurn.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

struct WheelSpin;

class PopupLuckyWheel2 : public PopupBase<PopupLuckyWheel2> {
public:
    engine::Ref<engine::GameObject> wheel;
    // One per segment of the table, in wheel order.
    std::vector<engine::Ref<engine::UiImage>> segmentIcons;
    engine::Ref<engine::UiImage> costIcon;
    engine::Ref<engine::UiText> costBalance;
    engine::Ref<engine::UiButton> buttonSpin, buttonClose;

    static void Describe(engine::TypeBuilder<PopupLuckyWheel2>& t);

    void Show(const std::string& animTriggerName = "Show", std::function<void()> showCallback = {},
              std::function<void()> hideCallback = {}) override;
    void Refresh();
    void OnButtonSpinPressed();

    const WheelTurn& turn() const { return _turn; }
    int32_t spinCount() const { return _turn.spinCount(); }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void OnWheelStopped(const WheelSpin& spin);

    WheelTurn _turn;
    smallpopups::ButtonWiring _buttons;
};
