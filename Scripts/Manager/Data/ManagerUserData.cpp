#include "Manager/Data/ManagerUserData.h"

engine::Task<bool> ManagerUserData::Initialize() {
    LoadUserData();
    SanitizeUserData();
    WorkOnFirstSession();
    CheckAndAddTank();
    CheckAndAddGiftConfig();
    FixLevelCalculatorEnemyStar();
    FixBulletData();
    Language();
    tmpData.ready = true;
    return engine::Task<bool>::FromResult(true);
}

void ManagerUserData::LateUpdate(float /*deltaTime*/) {
    if (_saveRequested && tmpData.ready) Save();
    TellPlayerIfSavesFail();
}

void ManagerUserData::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && tmpData.ready) Save();
}

// Phones rarely quit without losing focus first, desktops do: without this a quit would drop
// everything since the last loss of focus.
void ManagerUserData::OnApplicationQuit() {
    if (tmpData.ready) Save();
}
