#include "GamePlay/Elements/Map/TankDropBooster.h"

#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

void TankDropBooster::Describe(engine::TypeBuilder<TankDropBooster>& t) {
    t.Field("speed", &TankDropBooster::speed).Field("destroyDuration", &TankDropBooster::destroyDuration);
}

void TankDropBooster::OnEnable() {
    if (ManagerSound* sound = ServiceLocator::GetService<ManagerSound>())
        sound->PlayAudio(AudioClipId::AirPlane, false);
}

void TankDropBooster::Update(float deltaTime) {
    destroyDuration -= deltaTime;
    if (destroyDuration <= 0.f) engine::Engine::Get().world().Destroy(gameObject());
    // The last frame's move still happens: the craft is removed at the end of the frame.
    gameObject()->SetPosition(gameObject()->position() + engine::Vec2{-speed * deltaTime, 0.f});
}
