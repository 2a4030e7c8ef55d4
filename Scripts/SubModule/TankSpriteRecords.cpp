/*
 * Binds one authored rig placement from JSON to a RigConfig. Read walks the object's keys and
 * hands each value to the helper for its shape. A rejected value is reported to the bind context
 * with its path, and the false result travels back to the caller.
 */
#include "SubModule/TankSpriteRecords.h"

namespace {

bool ReadDirection(const nlohmann::json& j, ObjectDirection& out, engine::BindContext& ctx, const std::string& path) {
    if (j.is_string()) {
        if (auto parsed = FromName<ObjectDirection>(j.get<std::string>())) {
            out = *parsed;
            return true;
        }
    } else if (j.is_number_integer()) {
        const auto value = j.get<int32_t>();
        // Checked before the cast so that 0, the "no facing yet" value, and 5 are refused.
        if (value >= ToInt(ObjectDirection::Up) && value <= ToInt(ObjectDirection::Right)) {
            out = static_cast<ObjectDirection>(value);
            return true;
        }
    }
    // Reached by an unknown name, a number out of range, and other types, including a fraction
    // such as 1.5.
    ctx.Fail(path, "expected a facing: Up, Down, Left or Right (1 to 4)");
    return false;
}

// [x, y] or [x, y, z]; the depth is dropped.
bool ReadPlanar(const nlohmann::json& j, engine::Vec2& out, bool allowDepth, engine::BindContext& ctx,
                const std::string& path) {
    const bool sizeOk = j.is_array() && (j.size() == 2 || (allowDepth && j.size() == 3));
    bool numbers = sizeOk;
    // Elements are inspected only once the size is right, which also guarantees that j[0] and j[1]
    // exist below.
    if (sizeOk)
        for (const auto& v : j) numbers = numbers && v.is_number();
    if (!numbers) {
        ctx.Fail(path, allowDepth ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
        return false;
    }
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

bool engine::FieldTraits<RigConfig>::Read(const nlohmann::json& j, RigConfig& out, engine::BindContext& ctx,
                                          const std::string& path) {
    if (!j.is_object()) {
        ctx.Fail(path, "expected {\"direction\", \"localPosition\", \"localScale\"}");
        return false;
    }
    // Each reader is called before `&& ok` is evaluated, so one bad key does not hide errors in
    // later ones. Fields read successfully stay written in `out` even when the result is false.
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        const std::string at = path + "." + key;
        if (key == "direction")
            ok = ReadDirection(value, out.direction, ctx, at) && ok;
        else if (key == "localPosition")
            ok = ReadPlanar(value, out.localPosition, true, ctx, at) && ok;
        else if (key == "localScale")
            ok = ReadPlanar(value, out.localScale, false, ctx, at) && ok;
        else {
            ctx.Fail(at, "unknown key; a rig placement has direction, localPosition and localScale");
            ok = false;
        }
    }
    return ok;
}
