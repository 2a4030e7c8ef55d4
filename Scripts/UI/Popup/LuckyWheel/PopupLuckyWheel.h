#pragma once
// The equipment wheel: two modes (a new piece for a SpinEquipment, a handful of pieces for a
// SpinPieceOfEquipment), one segment per equipment property. A spin pays at once (see
// ManagerLuckyWheel2), the wheel eases onto the won segment under the input lock, and the claim
// popup then shows the prize (the pieces with the doubling offer, a new piece without).
// Without a spin the out-of-tickets dialog offers a level, the daily quests or nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Manager/Language/MultiLanguage.h"
#include "SubModule/DefineClasses.h"
#include "UI/Popup/LuckyWheel/WheelTurn.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"

class PopupLuckyWheel : public PopupBase<PopupLuckyWheel> {
public:
    ESpinMode mode = ESpinMode::RandomEquipment;

    engine::Ref<engine::GameObject> wheel;
    // One per equipment property, in wheel order.
    std::vector<engine::Ref<engine::UiImage>> segmentIcons;
    engine::Ref<MultiLanguage> description;
    engine::Ref<engine::UiImage> costIcon;
    engine::Ref<engine::UiText> costBalance;
    engine::Ref<engine::UiButton> buttonSpin, buttonModeEquipment, buttonModePiece, buttonClose;

    static void Describe(engine::TypeBuilder<PopupLuckyWheel>& t);

    void Show(const std::string& animTriggerName = "Show", std::function<void()> showCallback = {},
              std::function<void()> hideCallback = {}) override;
    void Refresh();
    void OnButtonModePressed(ESpinMode newMode);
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
    // The last refresh matched the wheel's segments to the properties.
    bool _segmentsMatch = false;
};

// The dialog both wheels open when the player has no spin: play a level, close, or the daily
// quests; every way restarts the wheel's idle rotation through `idleOn`.
void ShowOutOfTickets(std::function<void()> idleOn);
// The input lock the wheels spin under.
void LockInput(bool locked);
// What both wheels do with a spin the wheel service made: without one, the out-of-tickets
// dialog (the idle rotation stops until it is answered); with one, the turn onto its segment
// under the input lock, its sound, and `stopped` once the wheel stands (lock lifted first).
// `owner` is the popup that holds `turn`; nothing is called once it is gone.
void TurnOrRefuse(engine::Component* owner, WheelTurn& turn, const std::optional<WheelSpin>& spin, int32_t segments,
                  std::function<void(const WheelSpin&)> stopped);
