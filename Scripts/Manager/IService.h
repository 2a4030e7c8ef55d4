#pragma once
#include "engine/Time/Task.h"

// The contract of the seven core services created at boot.
class IService {
public:
    virtual ~IService() = default;
    virtual engine::Task<bool> Initialize() = 0;
    // No caller invokes it; every core service does nothing here.
    virtual void Destroy() = 0;
};
