#include "UI/Popup/PopupWaiting.h"

#include "engine/Engine.h"

void PopupWaiting::OnEnable() {
    PopupBase::OnEnable();
    if (_started) return;
    _started = true;
    engine::GameObject* target = image.Get();
    if (!target) return;
    // One whole turn a second, for ever: the angle runs 0..360 (not the short way to 360,
    // which is no way at all), and a loop starting again at 0 looks the same as 360.
    rotate = engine::Engine::Get().tweens().Rotate(target, 360.f, 1.f);
    rotate.SetEase(engine::EaseType::Linear).SetLoops(-1, engine::LoopType::Restart).SetUnscaled();
}

void PopupWaiting::OnDestroy() {
    PopupBase::OnDestroy();
    rotate.Kill();
}
