#pragma once
// The health of the headquarters (and of any unit built like it): every hit that gets through
// the filters costs exactly one hit point, whatever the bullet's damage, and each such hit is
// announced on the event bus (HomeTakeDamage) so the protected units can react.
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"

class HeadQuarterHealth : public TankHealthBase {
public:
    static void Describe(engine::TypeBuilder<HeadQuarterHealth>& t) { DescribeHealth(t); }

    // The base damage with 1 instead of `originDamage`.
    void TakeDamage(int32_t originDamage) override;
    // The base listeners, then HomeTakeDamage on the bus.
    void AfterTakeDamage() override;
};
