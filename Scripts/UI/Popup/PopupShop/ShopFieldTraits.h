/*
 * Lets component templates hold ItemBalance fields by specializing the engine's FieldTraits, with
 * ReadItem handling the item part.
 */
#pragma once
// Shop goods in templates: {"item": "ItemStar", "balance": 3}, the item by name or number.
#include <string>

#include "SubModule/DefineClasses.h"
#include "engine/Scene/ComponentRegistry.h"

namespace shopfields {
bool ReadItem(const nlohmann::json& j, Items& out, engine::BindContext& ctx, const std::string& path);
}  // namespace shopfields

template <>
struct engine::FieldTraits<ItemBalance> {
    static bool Read(const nlohmann::json& j, ItemBalance& out, engine::BindContext& ctx, const std::string& path) {
        if (!j.is_object() || !j.contains("item")) {
            ctx.Fail(path, "expected {\"item\": name, \"balance\": amount}");
            return false;
        }
        // The item is written before the balance is checked, so after a false return out may be
        // half filled.
        if (!shopfields::ReadItem(j["item"], out.item, ctx, path + ".item")) return false;
        // A missing balance gives 0, whatever out held before: {"item": "ItemStar"} reads as 0 of
        // ItemStar.
        out.balance = 0;
        if (j.contains("balance")) {
            if (!j["balance"].is_number_integer()) {
                ctx.Fail(path + ".balance", "expected a whole number");
                return false;
            }
            out.balance = j["balance"].get<int32_t>();
        }
        return true;
    }
};
