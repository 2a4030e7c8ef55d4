#pragma once
// The bosses' bullet: an ordinary bullet with a template (and so a look and a power) of its own.
#include "GamePlay/Elements/Bullet/BulletBase.h"

class BulletBoss : public BulletBase {
public:
    static void Describe(engine::TypeBuilder<BulletBoss>& t) { DescribeBullet(t); }
};
