#pragma once
// The city's building popup. The city has no buildings yet, so its tower list shows nothing
// and its two operations do nothing; no screen opens it.
#include <cstdint>

#include "UI/Popup/Building/UITowerInfo.h"
#include "UI/PopupBase.h"

class PopupBuilding : public PopupBase<PopupBuilding> {
public:
    std::string towerInfo;

    static void Describe(engine::TypeBuilder<PopupBuilding>& t) {
        DescribePopupBase(t);
        t.Field("towerInfo", &PopupBuilding::towerInfo);
    }

    void ShowTower() {}
    void ChangeTower(int32_t) {}
};
