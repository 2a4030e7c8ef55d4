/*
 * Plays the equipment wheel: the service decides the result first, and the turn is only the
 * picture of it. A press asks ManagerLuckyWheel2 for a spin, TurnOrRefuse either turns the wheel
 * to the segment it returned or offers ways to get tickets, and the claim popup opens when the
 * wheel stops. The current mode selects the cost, the texts and the segment pictures, so Refresh
 * has to follow each change of it. Input is locked from the start of a turn until its stop
 * callback.
 */
#include "UI/Popup/LuckyWheel/PopupLuckyWheel.h"

#include <fmt/format.h>

#include "Configs/ConfigRef.h"
#include "Configs/LuckyWheelConfigs.h"
#include "Configs/ResourceConfigs.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/BagElements/BagItem.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupLockUI.h"
#include "UI/Popup/Start/PopupStart.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {
// The equipment wheel's picture of a property: its piece in the pieces mode, its icon otherwise.
std::string SegmentSprite(ESpinMode mode, EEquipmentProperty property) {
    const Items piece = ServiceUtils::EquipmentPropertyToItem(property);
    // The pieces mode returns here, so the resource configuration is only consulted for the other
    // mode.
    if (mode == ESpinMode::RandomPiece) return smallpopups::ItemIcon(piece);
    const ConfigRef<ResourceConfigs> resources;
    return BagItem::SpriteName(resources->GetSprite(property, false));
}
}  // namespace

void LockInput(bool locked) {
    if (!smallpopups::CanShowPopups()) return;
    if (locked)
        PopupLockUI::GetInstance()->Show("");
    else if (PopupLockUI::IsShowing())
        PopupLockUI::GetInstance()->Hide("");
}

// Each of the three buttons runs idleOn, so the wheel goes back to its idle state whichever way
// the player leaves. The two that lead to another popup run it before opening that popup.
void ShowOutOfTickets(std::function<void()> idleOn) {
    smallpopups::PlayAudio(AudioClipId::ButtonFailed);
    if (!smallpopups::CanShowPopups()) return;
    using B = PopupConfirm::ButtonIndex;
    PopupConfirm::GetInstance()
        ->SetTitle(smallpopups::Localize("lucky_wheel"))
        ->SetDescription(smallpopups::Localize("not_enough_ticket"))
        ->SetButtonText(B::BtnYellow, smallpopups::Localize("play"),
                        [idleOn] {
                            idleOn();
                            PopupStart::GetInstance()->Show("Show");
                        })
        ->SetButtonText(B::BtnGreen, smallpopups::Localize("ok"), idleOn)
        ->SetButtonText(B::BtnPurple, smallpopups::Localize("daily_quests"),
                        [idleOn] {
                            idleOn();
                            PopupDailyQuest::GetInstance()->Show("Show");
                        })
        ->Show("Show");
}

// The shared end of a spin request: an empty spin stops the idle state and shows the ticket
// message, a filled one starts the turn. The turn has to belong to the owner, because the
// callbacks use the owner's reference to tell whether the turn still exists.
void TurnOrRefuse(engine::Component* owner, WheelTurn& turn, const std::optional<WheelSpin>& spin, int32_t segments,
                  std::function<void(const WheelSpin&)> stopped) {
    // The callbacks may run long after this call returns, when the popup could be gone; they check
    // this reference before touching the wheel or calling stopped.
    engine::Ref<engine::Component> alive(owner);
    WheelTurn* wheel = &turn;
    if (!spin) {
        turn.SetIdle(false);
        ShowOutOfTickets([alive, wheel] {
            if (alive.Get()) wheel->SetIdle(true);
        });
        return;
    }
    const int32_t longTurns = engine::Engine::Get().random().Range(4, 6);
    // The spin is copied into the callback because the caller's optional does not outlive the
    // turn. The segment count is raised to at least 1, so a wheel without icons never passes 0.
    const float seconds =
        turn.Spin(spin->segment, std::max(segments, 1), longTurns, [alive, won = *spin, stopped = std::move(stopped)] {
            // Input is released before the owner is checked, so the unlock does not depend on the
            // owner still being there.
            LockInput(false);
            if (alive.Get()) stopped(won);
        });
    // The sound is picked by the duration that Spin returned, so it can only be chosen after the
    // turn has started.
    smallpopups::PlayAudio(seconds > WheelTurn::kQuickSpinSeconds ? AudioClipId::SpinningWheel
                                                                  : AudioClipId::SpinningWheelQuick);
    LockInput(true);
}

void PopupLuckyWheel::Describe(engine::TypeBuilder<PopupLuckyWheel>& t) {
    DescribePopupBase(t);
    t.Field("mode", &PopupLuckyWheel::mode)
        .Field("wheel", &PopupLuckyWheel::wheel)
        .Field("segmentIcons", &PopupLuckyWheel::segmentIcons)
        .Field("description", &PopupLuckyWheel::description)
        .Field("costIcon", &PopupLuckyWheel::costIcon)
        .Field("costBalance", &PopupLuckyWheel::costBalance)
        .Field("buttonSpin", &PopupLuckyWheel::buttonSpin)
        .Field("buttonModeEquipment", &PopupLuckyWheel::buttonModeEquipment)
        .Field("buttonModePiece", &PopupLuckyWheel::buttonModePiece)
        .Field("buttonClose", &PopupLuckyWheel::buttonClose);
}

void PopupLuckyWheel::Awake() {
    PopupBase::Awake();
    // The turn gets its wheel once here; later calls only work through _turn.
    _turn.SetWheel(wheel.Get());
    _buttons.Wire(buttonSpin, [this] { OnButtonSpinPressed(); });
    _buttons.Wire(buttonModeEquipment, [this] { OnButtonModePressed(ESpinMode::RandomEquipment); });
    _buttons.Wire(buttonModePiece, [this] { OnButtonModePressed(ESpinMode::RandomPiece); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupLuckyWheel::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupLuckyWheel::Show(const std::string& animTriggerName, std::function<void()> showCallback,
                           std::function<void()> hideCallback) {
    // Refresh runs on each opening because the ticket balance may have changed since the last one;
    // the spin count starts afresh as well.
    PopupBase::Show(animTriggerName, std::move(showCallback), std::move(hideCallback));
    Refresh();
    _turn.ResetSpinCount();
    _turn.SetIdle(true);
}

// Unscaled time keeps the wheel turning at its normal speed when the game's time is slowed or
// stopped.
void PopupLuckyWheel::Update(float) { _turn.Step(engine::Engine::Get().time().unscaledDeltaTime); }

void PopupLuckyWheel::Refresh() {
    // The button of the current mode is disabled, so only the other mode can be chosen.
    if (auto* b = buttonModeEquipment.Get()) b->SetInteractable(mode != ESpinMode::RandomEquipment);
    if (auto* b = buttonModePiece.Get()) b->SetInteractable(mode != ESpinMode::RandomPiece);
    ManagerLuckyWheel2* wheels = ServiceLocator::GetService<ManagerLuckyWheel2>();
    if (MultiLanguage* text = description.Get())
        if (auto row = wheels->wheelConfigs->GetConfig(mode)) text->SetKey(row->description);
    const Items cost = LuckyWheelConfigs::CostItem(mode);
    if (auto* icon = costIcon.Get()) icon->SetSprite(smallpopups::ItemIcon(cost));
    if (auto* text = costBalance.Get())
        text->SetText(fmt::format("x{0}", ServiceLocator::GetService<ManagerUserData>()->GetBalance(cost)));
    const std::vector<EEquipmentProperty> properties = wheels->EquipmentSegments();
    // Properties and icons are paired by index, so their counts have to agree. If they differ, the
    // pictures stay as they were and OnButtonSpinPressed asks for no spin, since a segment number
    // could not be matched to a picture.
    _segmentsMatch = properties.size() == segmentIcons.size();
    if (!_segmentsMatch) {
        engine::Log::Warning("Cau hinh lucky wheel sai.");
        return;
    }
    for (size_t i = 0; i < properties.size(); ++i)
        if (engine::UiImage* icon = segmentIcons[i].Get()) icon->SetSprite(SegmentSprite(mode, properties[i]));
}

void PopupLuckyWheel::OnButtonModePressed(ESpinMode newMode) {
    // A change of mode during a turn would swap the pictures under a result that is already
    // decided.
    if (_turn.turning()) return;
    smallpopups::PlayAudio(AudioClipId::Transform);
    if (engine::Animator* animator = baseAnimator.Get())
        if (animator->HasParameter("Transform")) animator->SetTrigger("Transform");
    // The sound and the animation play even for the mode already shown; only the refresh is
    // skipped.
    if (newMode == mode) return;
    mode = newMode;
    Refresh();
    _turn.SetIdle(true);
}

void PopupLuckyWheel::OnButtonSpinPressed() {
    if (_turn.turning()) return;
    ManagerLuckyWheel2* wheels = ServiceLocator::GetService<ManagerLuckyWheel2>();
    // With mismatched segments the service is not called at all, and the empty result takes the
    // refusal path.
    std::optional<WheelSpin> spin = _segmentsMatch ? wheels->SpinEquipmentWheel(mode) : std::nullopt;
    // Shows the balance as it stands after the spin while the wheel is still turning, not only
    // once it has stopped.
    if (spin) Refresh();
    // The callback may capture this directly, because TurnOrRefuse calls it only while the popup
    // still exists.
    TurnOrRefuse(this, _turn, spin, static_cast<int32_t>(segmentIcons.size()),
                 [this](const WheelSpin& won) { OnWheelStopped(won); });
}

void PopupLuckyWheel::OnWheelStopped(const WheelSpin& spin) {
    if (!smallpopups::CanShowPopups()) return;
    // A spin that carries equipment shows that one piece; otherwise the item balance in paid is
    // shown.
    if (spin.equipment)
        PopupClaimItems::GetInstance()->Show(std::vector<EquipmentDetail>{*spin.equipment}, {}, false);
    else
        PopupClaimItems::GetInstance()->Show(std::vector<ItemBalance>{spin.paid}, true);
}
