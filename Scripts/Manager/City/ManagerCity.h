#pragma once
// The city service of the city scene. The city holds no gameplay yet, so all it answers is
// whether a city is unlocked, which is false everywhere since nothing unlocks one.
//
// A component on the "ManagerCity" object of SceneCity. When created it registers itself
// unless a ManagerCity is registered already, and the registered one takes its entry out when
// destroyed, so leaving the city scene leaves no pointer to a deleted component behind. It
// takes the profile service when it starts (or on first use, whichever comes first).
// Main thread only.
#include <cstdint>

#include "Configs/ConfigRef.h"
#include "Configs/PrefabConfigs.h"
#include "Manager/City/CityInfo.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;

class ManagerCity : public engine::Component {
public:
    // The object template table the city's buildings will come from; not read yet.
    ConfigRef<PrefabConfigs> prefabConfigs;
    // Authored with the scene; not read yet.
    int32_t level = 0;

    static void Describe(engine::TypeBuilder<ManagerCity>& t) {
        t.Field("prefabConfigs", &ManagerCity::prefabConfigs);
        t.Field("level", &ManagerCity::level);
    }

    // Whether the profile's cityUnlocked holds that index.
    bool CityUnLocked(int32_t cityIndex);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerUserData& Profile();

    ManagerUserData* _managerUserData = nullptr;
};
