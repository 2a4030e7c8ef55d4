/*
 * Carries a computed ControlsLayout over to the HUD's transforms. Start, the two control events
 * and a changed safe area all lead to Apply, which takes the profile's settings and hands them to
 * the overload that does the work. That one computes the layout from the safe area's size, then
 * places the band, the controls, the joystick zone and finally the battlefield's framing. The
 * static helpers pin a transform to its parent's lower-left corner, the origin ControlsLayout
 * measures from.
 */
#include "UI/Scene/GameScene/GameSceneElements/HudControlsLayout.h"

#include <algorithm>

#include "GamePlay/Controller/PlayerController/FloatingJoystickZone.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/GameScene/GameSceneElements/BattlefieldFraming.h"
#include "engine/Engine.h"
#include "engine/Scene/World.h"
#include "engine/UI/UiGraphic.h"

namespace {

// The authored size stays, so the pad's keys and the stick's handle grow with it.
void PlaceControl(engine::RectTransform* rt, const ControlsLayout::Place& p, float authored, float alpha) {
    if (!rt) return;
    HudControlsLayout::PinCentre(rt, p.centre);
    rt->sizeDelta = {authored, authored};
    // Size comes from scale alone: a steering control of 475 authored at 380 gets a scale of 1.25.
    const float scale = p.size / authored;
    rt->gameObject()->SetLocalScale({scale, scale});
    HudControlsLayout::Fade(rt->gameObject(), alpha);
}

}  // namespace

void HudControlsLayout::PinCentre(engine::RectTransform* rt, engine::Vec2 centre) {
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = centre;
}

void HudControlsLayout::PinRect(engine::RectTransform* rt, const engine::Rect& r) {
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.f, 0.f};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.width, r.height};
}

void HudControlsLayout::Fade(engine::GameObject* object, float alpha) {
    if (!object) return;
    for (auto* graphic : object->GetComponentsInChildren<engine::UiGraphic>(true)) graphic->color.a = alpha;
}

void HudControlsLayout::Awake() {
    _events = ServiceLocator::TryGetService<ManagerEvents>();
    // Without the event service the layout still runs from Start and on size changes.
    if (!_events) return;
    _events->AddListener(gameObject(), EventId::ChangeControls, EventAction::Bind(this, &HudControlsLayout::Apply));
    _events->AddListener(gameObject(), EventId::ChangeController, EventAction::Bind(this, &HudControlsLayout::Apply));
}

void HudControlsLayout::OnDestroy() {
    if (_events) _events->RemoveListener(gameObject());
}

void HudControlsLayout::LateUpdate(float) {
    if (engine::RectTransform* s = safe.Get())
        if (s->rectSize() != _laidOutFor) Apply();
}

void HudControlsLayout::Apply() {
    // Default-constructed settings, used while no profile service is registered.
    static const ControlSettings kShipped{};
    auto* profile = ServiceLocator::TryGetService<ManagerUserData>();
    Apply(profile ? profile->data.controls : kShipped);
}

// Settings passed in directly are not stored: the next event or size change lays out from the
// profile again.
void HudControlsLayout::Apply(const ControlSettings& settings) {
    engine::RectTransform* s = safe.Get();
    if (!s) return;
    const engine::Vec2 area = s->rectSize();
    // Recorded so that LateUpdate does not lay out again until the size differs.
    _laidOutFor = area;
    _layout = ControlsLayout::Compute(settings, area);

    // The band itself grows with the row, so whatever hangs from its top follows.
    if (auto* band = gameObject()->GetComponent<engine::RectTransform>()) {
        // Anchored across the parent's full width, so sizeDelta adds nothing sideways and only
        // sets the height.
        band->anchorMin = {0.f, 0.f};
        band->anchorMax = {1.f, 0.f};
        band->pivot = {0.5f, 0.f};
        band->anchoredPosition = {0.f, 0.f};
        band->sizeDelta = {0.f, _layout.bandHeight};
    }
    // Pad and joystick share one place, so switching between them does not move the control.
    PlaceControl(dpadSlot.Get(), _layout.steer, ControlsLayout::kSteerSize, _layout.steerAlpha);
    PlaceControl(joystickSlot.Get(), _layout.steer, ControlsLayout::kSteerSize, _layout.steerAlpha);
    PlaceControl(fireSlot.Get(), _layout.fire, ControlsLayout::kFireSize, _layout.fireAlpha);
    PinRect(boosterRow.Get(), _layout.boosterRow);
    PinRect(chooser.Get(), _layout.chooser);

    if (FloatingJoystickZone* zone = floatingZone.Get()) {
        auto* profile = ServiceLocator::TryGetService<ManagerUserData>();
        // The pad choice is read from the profile and not from `settings`; with no profile the
        // zone is off.
        const bool joystick = profile && !profile->data.useDPadController;
        zone->gameObject()->SetActive(settings.floatingJoystick && joystick);
        PinRect(zone->gameObject()->GetComponent<engine::RectTransform>(), _layout.steeringHalf);
        // The centre may go wherever the whole stick stays inside the half.
        const float half = _layout.steer.size * 0.5f;
        const engine::Rect& h = _layout.steeringHalf;
        // A 380 stick in a half 540 wide and 960 high, starting at 0, may centre from 190 to 350
        // across and 190 to 770 up. A stick larger than the half gets a zero extent, not a
        // negative one.
        zone->allowed = {h.x + half, h.y + half, std::max(0.f, h.width - 2.f * half),
                         std::max(0.f, h.height - 2.f * half)};
    }

    // The battlefield gives up the height the row stepped up by.
    if (engine::Engine::Exists())
        if (auto* framing = engine::Engine::Get().world().FindObjectOfType<BattlefieldFraming>()) {
            // BattlefieldFraming::Apply rewrites the camera's position and size, so it is called
            // only when the band's height really changed.
            if (framing->bottomReserved != _layout.bandHeight) {
                framing->bottomReserved = _layout.bandHeight;
                framing->Apply();
            }
        }
}
