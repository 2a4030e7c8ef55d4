/*
 * Spins the sprite's object with an endless linear tween, begun once in Start and kept in a handle
 * so that OnDestroy can stop it.
 */
#include "GamePlay/Elements/Bullet/BulletAlien.h"

#include "engine/Engine.h"

void BulletAlien::Start() {
    engine::SpriteRenderer* sprite = bulletSprite.Get();
    if (!sprite) return;
    _spin = engine::Engine::Get()
                .tweens()
                .Rotate(sprite->gameObject(), 360.f, kTurnDuration)
                .SetEase(engine::EaseType::Linear)
                .SetLoops(-1, engine::LoopType::Restart);
}

void BulletAlien::OnDestroy() { _spin.Kill(); }
