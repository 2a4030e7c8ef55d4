#pragma once
// The aliens' bullet: an ordinary bullet whose picture spins, one turn a second, for as long as
// the bullet exists.
#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "engine/Time/Tween.h"

class BulletAlien : public BulletBase {
public:
    // Seconds per turn.
    static constexpr float kTurnDuration = 1.f;

    static void Describe(engine::TypeBuilder<BulletAlien>& t) { DescribeBullet(t); }

    bool IsSpinning() const { return _spin.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override;
    // The spin turns the picture; a heading would fight it.
    bool TurnsToHeading() const override { return false; }

private:
    engine::TweenHandle _spin;
};
