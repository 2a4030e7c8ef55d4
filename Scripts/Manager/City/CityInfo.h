#pragma once
// One city of the city scene and its towers. The city has no gameplay yet: nothing creates a
// CityInfo and nothing stores one; it is the shape the city screens will fill once towers can
// be bought.
#include <cstdint>
#include <vector>

#include "SubModule/UserData.h"

struct CityInfo {
    int32_t cityIndex = 0;
    std::vector<TowerData> towers;

    bool operator==(const CityInfo&) const = default;
};
