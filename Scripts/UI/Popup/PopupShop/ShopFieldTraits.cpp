/*
 * Reads an item from template JSON, by name or by number, for the ItemBalance field reader.
 */
#include "UI/Popup/PopupShop/ShopFieldTraits.h"

namespace shopfields {
// Writes out only on success; a failure is reported under path and leaves out unchanged.
bool ReadItem(const nlohmann::json& j, Items& out, engine::BindContext& ctx, const std::string& path) {
    if (j.is_string()) {
        if (auto item = FromName<Items>(j.get<std::string>())) {
            out = *item;
            return true;
        }
        ctx.Fail(path, "no item named '" + j.get<std::string>() + "'");
        return false;
    }
    if (j.is_number_integer()) {
        out = static_cast<Items>(j.get<int>());
        return true;
    }
    ctx.Fail(path, "expected an item name or number");
    return false;
}
}  // namespace shopfields
