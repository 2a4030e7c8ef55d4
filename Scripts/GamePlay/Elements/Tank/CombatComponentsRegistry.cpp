/*
 * Makes the combat components known to the scene's registry, so that templates can ask for them.
 */
#include "GamePlay/Elements/Tank/CombatComponentsRegistry.h"

#include "GamePlay/Elements/Bullet/BulletAlien.h"
#include "GamePlay/Elements/Bullet/BulletBase.h"
#include "GamePlay/Elements/Bullet/BulletBoss.h"
#include "GamePlay/Elements/Side/SideMarking.h"
#include "GamePlay/Elements/Tank/Module/HeadQuarterHealth.h"
#include "GamePlay/Elements/Tank/Module/SkillActiveShieldWhenHit.h"
#include "GamePlay/Elements/Tank/Module/SkillAvoidDamage.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "GamePlay/Elements/Tank/Module/TankArmorGenerate.h"
#include "GamePlay/Elements/Tank/Module/TankFireBase.h"
#include "GamePlay/Elements/Tank/Module/TankHealthBase.h"
#include "engine/Scene/ComponentRegistry.h"

// The string is the name a template uses, so changing one breaks the templates that still carry
// the old name. Each class needs its own line, even when it is a variant of another: a template
// that asks for BulletBoss must get that class and not BulletBase. A new combat component needs a
// line here as well.
void RegisterCombatComponents(engine::ComponentRegistry& registry) {
    registry.Register<TankFireBase>("TankFireBase");
    registry.Register<TankHealthBase>("TankHealthBase");
    registry.Register<HeadQuarterHealth>("HeadQuarterHealth");
    registry.Register<TankArmor>("TankArmor");
    registry.Register<TankArmorGenerate>("TankArmorGenerate");
    registry.Register<SkillActiveShieldWhenHit>("SkillActiveShieldWhenHit");
    registry.Register<SkillAvoidDamage>("SkillAvoidDamage");
    registry.Register<BulletBase>("BulletBase");
    registry.Register<BulletBoss>("BulletBoss");
    registry.Register<BulletAlien>("BulletAlien");
    registry.Register<SideMarking>("SideMarking");
}
