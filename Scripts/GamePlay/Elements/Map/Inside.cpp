/*
 * Wraps an object around a box on a repeating timer instead of every frame, so it can travel past
 * an edge before a check brings it back. Start caches the sound service and starts the timer, and
 * destruction cancels it.
 */
#include "GamePlay/Elements/Map/Inside.h"

#include <cmath>

#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

void Inside::Describe(engine::TypeBuilder<Inside>& t) {
    t.Field("size", &Inside::size).Field("audioClipId", &Inside::audioClipId);
}

void Inside::Start() {
    _managerSound = ServiceLocator::GetService<ManagerSound>();
    _timer = engine::Engine::Get().scheduler().Repeat(
        kFirstCheck, kCheckInterval, [this] { CheckPosition(); }, gameObject());
}

void Inside::OnDestroy() {
    if (_timer && engine::Engine::Exists()) engine::Engine::Get().scheduler().Cancel(_timer);
    _timer = 0;
}

void Inside::CheckPosition() {
    engine::Vec2 position = gameObject()->position();
    bool moved = false;
    if (std::fabs(position.x) >= size.x) {
        // With size.x 7, an object at 7.5 reappears at -6.3. Landing inside the edge keeps the
        // next check from wrapping it straight back.
        position.x = position.x > 0.f ? -size.x * 0.9f : size.x * 0.9f;
        moved = true;
    }
    if (std::fabs(position.y) >= size.y) {
        position.y = position.y > 0.f ? -size.y * 0.9f : size.y * 0.9f;
        moved = true;
    }
    if (!moved) return;
    gameObject()->SetPosition(position);
    if (audioClipId != AudioClipId::NotSet)
        if (ManagerSound* sound = _managerSound.Get()) sound->PlayAudio(audioClipId, false);
}
