#include "GamePlay/Elements/Tank/Ally/AllyController.h"

#include <algorithm>

#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Elements/Tank/Module/TankArmor.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"

void AllyController::Begin() {
    TankController::Begin();
    // The player appears shielded. The shield is driven only once the tank is ready, so its
    // seconds count from Ready, not from now.
    AddModule<TankArmor>()->SetDuration(kAppearShieldDuration);
    ScheduleReady(kReadyDelay);
    _managerEvents->AddListener(gameObject(), EventId::ChangeController,
                                EventAction::Bind(this, &AllyController::InitControl));
}

void AllyController::End() {
    TankController::End();
    _managerEvents->RemoveListener(gameObject());
}

void AllyController::InitControl() {
    engine::Log::Info("set controller");
    // The control that registered itself last wins: pad and joystick each register on enable.
    _moveController = ServiceLocator::GetService<IMoveController>();
    _fireController = ServiceLocator::GetService<IFireController>();
}

void AllyController::ConfigData() {
    ManagerScience* science = ServiceLocator::GetService<ManagerScience>();
    const PlayerBulletData& bullet = _managerUserData->data.bulletData;

    data.moveSpeed = kMoveSpeed;
    data.damage = static_cast<int32_t>(science->GetStats(EScienceID::Damage));
    data.originHP = static_cast<int32_t>(science->GetStats(EScienceID::Armor));
    data.bulletLevel = std::max(1, bullet.bulletLevel);
    data.bulletMaxCount = std::max(1, bullet.bulletMaxCount);
    if (data.bulletLevel >= 2) data.bulletSpeed = 10.f;

    engine::Log::Info("ally hp {0} damage {1} double {2}", data.originHP, data.damage, data.doubleDamagePercent);
}
