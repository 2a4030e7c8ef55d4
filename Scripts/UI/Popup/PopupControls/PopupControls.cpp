/*
 * Edits the player's control settings with toggles, steppers, key rows and a draggable preview.
 * The button handlers write straight into the settings inside the user data, then Changed asks for
 * a save, sends an event and redraws through Refresh. A drag takes another path: PreviewToSafe
 * turns the finger's position into safe-area units with the scale RefreshPreview stored last, the
 * event goes out on each move, and the save waits for the release. While a key is being captured,
 * Update polls for the next key press.
 */
#include "UI/Popup/PopupControls/PopupControls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "GamePlay/Controller/PlayerController/KeyMap.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Scene/GameScene/GameSceneElements/HudControlsLayout.h"
#include "engine/Engine.h"
#include "engine/UI/Canvas.h"

namespace {

// Touches the object only when its state differs, so the frequent refreshes do not switch it on or
// off again.
void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get())
        if (o->activeSelf() != on) o->SetActive(on);
}

// Centred at `at` of the preview, drawn at `scale` of its authored size.
void PlaceCentre(engine::RectTransform* rt, engine::Vec2 at, float scale) {
    if (!rt) return;
    HudControlsLayout::PinCentre(rt, at);
    rt->gameObject()->SetLocalScale({scale, scale});
}

// Only the position is multiplied by `scale`; the size stays as authored and shrinks through the
// local scale, since scaling both would shrink it twice. At 0.25, a rect at x 100 lands at 25, and
// a 400 wide object keeps its 400 but is drawn 100 wide.
void PlaceScaled(engine::RectTransform* rt, const engine::Rect& r, float scale) {
    if (!rt) return;
    HudControlsLayout::PinRect(rt, {r.x * scale, r.y * scale, rt->sizeDelta.x, rt->sizeDelta.y});
    rt->gameObject()->SetLocalScale({scale, scale});
}

// The least and the most a stepper goes to.
std::pair<int32_t, int32_t> Range(PopupControls::Stepper which) {
    // Both sizes share one range and both opacities the other; a new size stepper has to be added
    // here, or it would get the opacity range.
    const bool size = which == PopupControls::Stepper::SteerSize || which == PopupControls::Stepper::FireSize;
    return size ? std::pair{ControlSettings::kMinSize, ControlSettings::kMaxSize}
                : std::pair{ControlSettings::kMinOpacity, ControlSettings::kMaxOpacity};
}

}  // namespace

void PopupControls::Describe(engine::TypeBuilder<PopupControls>& t) {
    DescribePopupBase(t);
    t.Field("buttonClose", &PopupControls::buttonClose)
        .Field("buttonReset", &PopupControls::buttonReset)
        .Field("buttonMirror", &PopupControls::buttonMirror)
        .Field("buttonDpad", &PopupControls::buttonDpad)
        .Field("buttonJoystick", &PopupControls::buttonJoystick)
        .Field("buttonFloating", &PopupControls::buttonFloating)
        .Field("checkMirror", &PopupControls::checkMirror)
        .Field("checkFloating", &PopupControls::checkFloating)
        .Field("markDpad", &PopupControls::markDpad)
        .Field("markJoystick", &PopupControls::markJoystick)
        .Field("floatingRow", &PopupControls::floatingRow)
        .Field("minusButtons", &PopupControls::minusButtons)
        .Field("plusButtons", &PopupControls::plusButtons)
        .Field("stepperValues", &PopupControls::stepperValues)
        .Field("keyButtons", &PopupControls::keyButtons)
        .Field("keyNames", &PopupControls::keyNames)
        .Field("preview", &PopupControls::preview)
        .Field("previewSteer", &PopupControls::previewSteer)
        .Field("previewFire", &PopupControls::previewFire)
        .Field("previewBoosters", &PopupControls::previewBoosters)
        .Field("previewChooser", &PopupControls::previewChooser)
        .Field("previewField", &PopupControls::previewField)
        .Field("previewTopBar", &PopupControls::previewTopBar)
        .Field("previewSteerImage", &PopupControls::previewSteerImage)
        .Field("dpadSprite", &PopupControls::dpadSprite)
        .Field("joystickSprite", &PopupControls::joystickSprite)
        .Field("previewMax", &PopupControls::previewMax);
}

void PopupControls::Awake() {
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    _buttons.Wire(buttonReset, [this] { OnResetPressed(); });
    _buttons.Wire(buttonMirror, [this] { OnMirrorPressed(); });
    _buttons.Wire(buttonDpad, [this] { OnChooseDpad(true); });
    _buttons.Wire(buttonJoystick, [this] { OnChooseDpad(false); });
    _buttons.Wire(buttonFloating, [this] { OnFloatingPressed(); });
    // The index doubles as the Stepper value, so the button lists must follow the enum's order.
    // Buttons beyond kStepperCount are not wired.
    for (size_t i = 0; i < minusButtons.size() && i < kStepperCount; ++i)
        _buttons.Wire(minusButtons[i], [this, i] { OnStep(static_cast<Stepper>(i), -1); });
    for (size_t i = 0; i < plusButtons.size() && i < kStepperCount; ++i)
        _buttons.Wire(plusButtons[i], [this, i] { OnStep(static_cast<Stepper>(i), 1); });
    const auto actions = AllControlActions();
    // Key rows are matched by position with AllControlActions, and Refresh fills `keyNames` in the
    // same order.
    for (size_t i = 0; i < keyButtons.size() && i < actions.size(); ++i) {
        const ControlAction action = actions[i];
        _buttons.Wire(keyButtons[i], [this, action] { OnKeyPressed(action); });
    }
    const auto wireHandle = [this](const engine::Ref<engine::RectTransform>& rt, bool steer) {
        engine::RectTransform* r = rt.Get();
        if (!r) return;
        auto* handle = r->gameObject()->GetComponent<ControlsPreviewHandle>();
        if (!handle) return;
        // Taking the grab offset off the finger's position gives the handle's new centre. A
        // position that cannot be converted leaves the settings as they are.
        handle->onMove = [this, steer](engine::Vec2 screen, engine::Vec2 grab) {
            if (auto at = PreviewToSafe(screen - grab)) steer ? DragSteerTo(*at) : DragFireTo(*at);
        };
        // Saving waits for the end of the drag, so a drag of many moves asks for one save.
        handle->onRelease = [this] { _managerUserData->RequestSave(); };
    };
    // The top is kept because RefreshPreview overwrites the position; working from the current one
    // would push the preview further down at each refresh.
    if (engine::RectTransform* p = preview.Get()) _previewTop = p->anchoredPosition.y;
    wireHandle(previewSteer, true);
    wireHandle(previewFire, false);
}

void PopupControls::Start() {
    _managerUserData->ShowUI(UiName::PopupControls);
    Refresh();
}

void PopupControls::OnEnable() {
    PopupBase::OnEnable();
    // Refresh does nothing without the user data, so it is fetched here too if it is still
    // missing.
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    // A capture left open when the screen was last closed must not take the first key pressed now.
    _capturing.reset();
    Refresh();
}

void PopupControls::OnDestroy() {
    // The handlers capture `this`, so they are removed while the popup still exists.
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

ControlSettings& PopupControls::Settings() { return _managerUserData->data.controls; }

// The common end of the button changes. The setting must be written before the call, as listeners
// to the event and Refresh work from the new value.
void PopupControls::Changed(EventId event) {
    _managerUserData->RequestSave();
    smallpopups::DispatchEvent(event);
    Refresh();
}

// Gives the value in use as a whole percent, read through the settings' own scale and alpha
// methods. Rounding matters: a scale a hair under 1.15 reads as 115, where cutting off would give
// 114.
int32_t PopupControls::StepperValue(const ControlSettings& s, Stepper which) {
    switch (which) {
        case Stepper::SteerSize:
            return std::lround(s.SteerScale() * 100.f);
        case Stepper::FireSize:
            return std::lround(s.FireScale() * 100.f);
        case Stepper::SteerOpacity:
            return std::lround(s.SteerAlpha() * 100.f);
        case Stepper::FireOpacity:
            return std::lround(s.FireAlpha() * 100.f);
    }
    return 100;
}

void PopupControls::SetStepperValue(ControlSettings& s, Stepper which, int32_t value) {
    const auto [least, most] = Range(which);
    // Clamped before it is stored, so a step past either end stays at that end.
    value = std::clamp(value, least, most);
    switch (which) {
        case Stepper::SteerSize:
            s.steerSize = value;
            break;
        case Stepper::FireSize:
            s.fireSize = value;
            break;
        case Stepper::SteerOpacity:
            s.steerOpacity = value;
            break;
        case Stepper::FireOpacity:
            s.fireOpacity = value;
            break;
    }
}

void PopupControls::OnMirrorPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    Settings().mirrored = !Settings().mirrored;
    Changed();
}

void PopupControls::OnChooseDpad(bool dpad) {
    smallpopups::PlayAudio(AudioClipId::Button);
    // Choosing the control already in use stops here, with no save and no event.
    if (_managerUserData->data.useDPadController == dpad) return;
    _managerUserData->data.useDPadController = dpad;
    Changed(EventId::ChangeController);
}

void PopupControls::OnFloatingPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    // The pad stays where it is: floating is the joystick's alone.
    if (_managerUserData->data.useDPadController) return;
    Settings().floatingJoystick = !Settings().floatingJoystick;
    Changed();
}

void PopupControls::OnStep(Stepper which, int direction) {
    smallpopups::PlayAudio(AudioClipId::Button);
    ControlSettings& s = Settings();
    // The step starts from the value shown, with `direction` -1 or 1 giving one kStep down or up.
    SetStepperValue(s, which, StepperValue(s, which) + direction * kStep);
    Changed();
}

void PopupControls::OnKeyPressed(ControlAction action) {
    smallpopups::PlayAudio(AudioClipId::Button);
    // Pressing the waiting row again cancels the capture, while pressing another row moves the
    // capture to that one.
    _capturing = _capturing == action ? std::nullopt : std::optional<ControlAction>(action);
    Refresh();
}

void PopupControls::OnResetPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    // The whole struct is replaced, so the key bindings go back to their defaults too. The pad or
    // joystick choice lives outside it and is kept.
    Settings() = ControlSettings{};
    _capturing.reset();
    Changed();
}

// Does not go through Changed, which would ask for a save at every move; the handle's release does
// that. Only the preview is redrawn, as a drag changes nothing else on the screen.
void PopupControls::DragSteerTo(engine::Vec2 centre) {
    ControlsLayout::DragSteerTo(Settings(), SafeAreaSize(), centre);
    smallpopups::DispatchEvent(EventId::ChangeControls);
    RefreshPreview();
}

void PopupControls::DragFireTo(engine::Vec2 centre) {
    ControlsLayout::DragFireTo(Settings(), SafeAreaSize(), centre);
    smallpopups::DispatchEvent(EventId::ChangeControls);
    RefreshPreview();
}

void PopupControls::Update(float) {
    if (!_capturing) return;
    const engine::Input& input = engine::Engine::Get().input();
    const engine::Key key = KeyMap::FirstKeyDown(input);
    if (key == engine::Key::Unknown) return;
    const ControlAction action = *_capturing;
    // The capture ends before the redraw below, so the row shows a key name again and not the
    // prompt.
    _capturing.reset();
    // The back key leaves the choice as it was (and goes on to close the screen).
    if (KeyMap::Bind(Settings().keys, action, key)) {
        smallpopups::PlayAudio(AudioClipId::ButtonBoosterOn);
        Changed();
    } else {
        // Nothing was bound, so nothing is saved, but the prompt still has to be replaced by the
        // old key's name.
        Refresh();
    }
}

engine::Vec2 PopupControls::SafeAreaSize() const {
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    auto* root = gameObject()->GetComponent<engine::RectTransform>();
    // This fallback also guards the division by the screen's width below.
    if (!root || screen.x <= 0.f || screen.y <= 0.f) return {1080.f, 1920.f};
    const engine::Vec2 canvas = root->rectSize();
    // One factor, taken from the width, serves both axes: a 1080 unit canvas on a 1440 pixel
    // screen gives 0.75, so a safe area of 1440 x 2960 pixels becomes 1080 x 2220 units.
    const float unitsPerPixel = canvas.x / screen.x;
    engine::Rect safe = engine::Engine::Get().device().safeArea;
    // An empty safe area counts as the whole screen.
    if (safe.width <= 0.f || safe.height <= 0.f) safe = {0.f, 0.f, screen.x, screen.y};
    return {safe.width * unitsPerPixel, safe.height * unitsPerPixel};
}

// The reverse of how RefreshPreview places the controls. Returns nothing without a preview, before
// a scale is known, or when the point cannot be projected onto it.
std::optional<engine::Vec2> PopupControls::PreviewToSafe(engine::Vec2 screen) const {
    engine::RectTransform* p = preview.Get();
    engine::Vec2 local;
    if (!p || _scale <= 0.f || !engine::RectTransform::ScreenPointToLocalPointInRectangle(*p, screen, local))
        return std::nullopt;
    const engine::Vec2 size = p->rectSize();
    // Moves the origin from the pivot to the lower left corner, where the layout counts from. With
    // a 270 x 480 preview, a centred pivot and a scale of 0.25, local (0, 0) becomes (135, 240)
    // and then (540, 960).
    local = local + engine::Vec2{p->pivot.x * size.x, p->pivot.y * size.y};
    return local / _scale;
}

void PopupControls::Refresh() {
    if (!_managerUserData) return;
    const ControlSettings& s = Settings();
    const bool dpad = _managerUserData->data.useDPadController;
    SetShown(checkMirror, s.mirrored);
    // The mark is hidden while the pad is in use, but the setting is kept and shows again with the
    // joystick.
    SetShown(checkFloating, s.floatingJoystick && !dpad);
    SetShown(markDpad, dpad);
    SetShown(markJoystick, !dpad);
    if (engine::UiButton* floating = buttonFloating.Get()) floating->interactable = !dpad;
    HudControlsLayout::Fade(floatingRow.Get(), dpad ? 0.45f : 1.f);

    for (int i = 0; i < kStepperCount && i < static_cast<int>(stepperValues.size()); ++i)
        if (engine::UiText* value = stepperValues[i].Get())
            value->SetText(fmt::format("{0} %", StepperValue(s, static_cast<Stepper>(i))));
    // A stepper at its limit has the button in that direction disabled. Each list's length is
    // checked on its own, so a screen with fewer buttons than steppers still works.
    for (int i = 0; i < kStepperCount; ++i) {
        const int32_t v = StepperValue(s, static_cast<Stepper>(i));
        const auto [least, most] = Range(static_cast<Stepper>(i));
        if (i < static_cast<int>(minusButtons.size()))
            if (engine::UiButton* b = minusButtons[i].Get()) b->interactable = v > least;
        if (i < static_cast<int>(plusButtons.size()))
            if (engine::UiButton* b = plusButtons[i].Get()) b->interactable = v < most;
    }

    const auto actions = AllControlActions();
    for (size_t i = 0; i < keyNames.size() && i < actions.size(); ++i)
        if (engine::UiText* name = keyNames[i].Get()) {
            // An empty `_capturing` equals no action, so outside a capture each row shows its key.
            if (_capturing == actions[i])
                smallpopups::SetLocalizedText(name, smallpopups::Localize("controls_press_key"));
            else
                name->SetText(KeyMap::Name(KeyMap::KeyOf(s.keys, actions[i])));
        }
    RefreshPreview();
}

void PopupControls::RefreshPreview() {
    engine::RectTransform* p = preview.Get();
    if (!p || !_managerUserData) return;
    const ControlSettings& s = Settings();
    const engine::Vec2 area = SafeAreaSize();
    // The smaller ratio makes the whole area fit: a room of 400 x 600 and an area of 1080 x 1920
    // give 0.370 and 0.3125, so 0.3125 is used and the preview is 337.5 x 600. The lower bound of
    // 1 avoids dividing by zero.
    _scale = std::min(previewMax.x / std::max(1.f, area.x), previewMax.y / std::max(1.f, area.y));
    p->sizeDelta = area * _scale;
    // A wide screen's preview is lower than its room: it sits in the middle of it.
    p->anchoredPosition.y = _previewTop - (previewMax.y - p->sizeDelta.y) * 0.5f;
    const ControlsLayout::Result layout = ControlsLayout::Compute(s, area);

    if (engine::UiImage* image = previewSteerImage.Get())
        image->SetSprite(_managerUserData->data.useDPadController ? dpadSprite : joystickSprite);
    // The player's size relative to the standard one. It is multiplied by the preview's scale
    // below: 1.2 at a scale of 0.25 draws the control at 0.3.
    const float steerScale = layout.steer.size / ControlsLayout::kSteerSize;
    const float fireScale = layout.fire.size / ControlsLayout::kFireSize;
    // The preview's controls are drawn where the HUD puts them, each at its share of the size.
    if (engine::RectTransform* rt = previewSteer.Get()) {
        PlaceCentre(rt, layout.steer.centre * _scale, _scale * steerScale);
        HudControlsLayout::Fade(rt->gameObject(), layout.steerAlpha);
    }
    if (engine::RectTransform* rt = previewFire.Get()) {
        PlaceCentre(rt, layout.fire.centre * _scale, _scale * fireScale);
        HudControlsLayout::Fade(rt->gameObject(), layout.fireAlpha);
    }
    PlaceScaled(previewBoosters.Get(), layout.boosterRow, _scale);
    PlaceScaled(previewChooser.Get(), layout.chooser, _scale);
    // The square battlefield, as large as the band between the top bar and the controls allows.
    constexpr float kTopBar = 228.f;
    // With an area of 1080 x 1920 and controls 600 high, the band is 1920 - 228 - 600 = 1092 and
    // the side min(1080, 1092) = 1080; the 12 left over are split, so the field starts 6 above the
    // controls. The bound of 0 keeps tall controls from giving a negative side.
    const float band = std::max(0.f, area.y - kTopBar - layout.bandHeight);
    const float side = std::min(area.x, band);
    HudControlsLayout::PinRect(previewField.Get(),
                               {(area.x - side) * 0.5f * _scale, (layout.bandHeight + (band - side) * 0.5f) * _scale,
                                side * _scale, side * _scale});
    // Heights count from the bottom, so the bar starts at the area's height less its own: 1920 -
    // 228 = 1692 before scaling.
    HudControlsLayout::PinRect(previewTopBar.Get(),
                               {0.f, (area.y - kTopBar) * _scale, area.x * _scale, kTopBar * _scale});
}
