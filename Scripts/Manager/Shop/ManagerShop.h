#pragma once
#include <functional>
#include <vector>

#include "Manager/IService.h"
#include "SubModule/DefineClasses.h"

// Pays for goods in a soft currency.
class ManagerShop : public IService {
public:
    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    void Destroy() override {}

    // Pays `currency` and, only if that succeeds, grants every commodity. Callers raise
    // UpdateCurrency themselves.
    void Buy(const ItemBalance& currency, const std::vector<ItemBalance>& commodity,
             const std::function<void()>& callbackSuccessful = {}, const std::function<void()>& callbackFailed = {});
};
