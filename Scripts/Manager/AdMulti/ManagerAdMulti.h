#pragma once
#include "Manager/IService.h"
#include "engine/Scene/GameObject.h"

// The advert service. Only its place in the boot order exists so far; loading and showing
// adverts plug in here.
class ManagerAdMulti : public engine::Component, public IService {
public:
    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    void Destroy() override {}
};
