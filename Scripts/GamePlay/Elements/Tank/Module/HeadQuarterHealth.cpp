/*
 * Replaces the damage with one point before the base class handles the hit, and adds a bus event
 * afterwards.
 */
#include "GamePlay/Elements/Tank/Module/HeadQuarterHealth.h"

#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"

void HeadQuarterHealth::TakeDamage(int32_t /*originDamage*/) { TankHealthBase::TakeDamage(1); }

void HeadQuarterHealth::AfterTakeDamage() {
    TankHealthBase::AfterTakeDamage();
    ServiceLocator::GetService<ManagerEvents>()->DispatcherListener(EventId::HomeTakeDamage);
}
