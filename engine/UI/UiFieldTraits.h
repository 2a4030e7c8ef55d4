/*
 * Turns JSON values into the UI's field types through FieldTraits specialisations, one for each
 * type. Each Read() either fills `out` and returns true, or reports the accepted forms through
 * ctx.Fail() at `path`, returns false and leaves `out` as it was. The enumerations share
 * ReadEnumByName() through a macro that supplies their names.
 */
#pragma once
// How templates write the UI's own field types: enumerations by name ("Sliced") or number,
// borders and paddings as one number or [left, bottom, right, top], fonts by script ("Thai":
// the game's face for it) or as {"path", "faceIndex", "script", "rightToLeft"}.
#include <array>
#include <string_view>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Fonts.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiLayoutGroup.h"
#include "engine/UI/UiText.h"

namespace engine {
namespace detail {
// A name's position in the array is the value it stands for, so the names must follow the
// enumerators' order, starting at 0 without gaps. Matching is exact: "sliced" does not find
// "Sliced".
template <typename E, size_t N>
bool ReadEnumByName(const nlohmann::json& j, E& out, BindContext& ctx, const std::string& path,
                    const std::array<const char*, N>& names) {
    // With three names, 0 to 2 are accepted, while 3 and -1 fall through to the error. So does
    // 2.0, which JSON parsing keeps as a floating-point number.
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v < static_cast<int>(N)) {
            out = static_cast<E>(v);
            return true;
        }
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return true;
            }
    }
    std::string list;
    for (const char* n : names) list += list.empty() ? n : std::string(", ") + n;
    ctx.Fail(path, "expected one of " + list);
    return false;
}
}  // namespace detail

// The array's length is deduced from the names given, and it also bounds the numbers accepted. A
// new enumerator therefore needs its name here, in the same position, before templates can use it
// in either form.
#define IRONBRICK_UI_ENUM_TRAITS(E, ...)                                                               \
    template <>                                                                                        \
    struct FieldTraits<E> {                                                                            \
        static bool Read(const nlohmann::json& j, E& out, BindContext& ctx, const std::string& path) { \
            static constexpr std::array kNames{__VA_ARGS__};                                           \
            return detail::ReadEnumByName(j, out, ctx, path, kNames);                                  \
        }                                                                                              \
    };

IRONBRICK_UI_ENUM_TRAITS(UiImageType, "Simple", "Sliced", "Filled")
IRONBRICK_UI_ENUM_TRAITS(UiFillMethod, "Horizontal", "Vertical")
IRONBRICK_UI_ENUM_TRAITS(UiHorizontalAlign, "Left", "Center", "Right")
IRONBRICK_UI_ENUM_TRAITS(UiVerticalAlign, "Top", "Middle", "Bottom")
IRONBRICK_UI_ENUM_TRAITS(UiLayoutKind, "Horizontal", "Vertical", "Grid")
#undef IRONBRICK_UI_ENUM_TRAITS

template <>
struct FieldTraits<SliceBorder> {
    static bool Read(const nlohmann::json& j, SliceBorder& out, BindContext& ctx, const std::string& path) {
        if (j.is_number()) {
            float v = j.get<float>();
            out = {v, v, v, v};
            return true;
        }
        // The size is tested before any element is read, because indexing a const array past its
        // end is undefined.
        if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
            j[3].is_number()) {
            // [4, 2, 4, 6] becomes left 4, bottom 2, right 4, top 6.
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
            return true;
        }
        ctx.Fail(path, "expected a number or [left, bottom, right, top]");
        return false;
    }
};

template <>
struct FieldTraits<FontFace> {
    static bool Read(const nlohmann::json& j, FontFace& out, BindContext& ctx, const std::string& path) {
        if (j.is_string()) {
            out = FontLibrary::DefaultFace(j.get<std::string>());
            return true;
        }
        // Only "path" is required. contains() has to come before each lookup, since operator[] on
        // a const object must not be given a missing key.
        if (j.is_object() && j.contains("path") && j["path"].is_string()) {
            // Starts from a fresh face, so keys left out get FontFace's defaults and not what
            // `out` held before.
            FontFace f;
            f.path = j["path"].get<std::string>();
            // An optional key of the wrong type is skipped without an error: "faceIndex": "1"
            // leaves the default index.
            if (j.contains("faceIndex") && j["faceIndex"].is_number_integer()) f.faceIndex = j["faceIndex"].get<int>();
            if (j.contains("script") && j["script"].is_string()) f.script = j["script"].get<std::string>();
            if (j.contains("rightToLeft") && j["rightToLeft"].is_boolean())
                f.rightToLeft = j["rightToLeft"].get<bool>();
            out = f;
            return true;
        }
        ctx.Fail(path,
                 "expected a script name (\"Arab\") or {\"path\": ..., \"faceIndex\", \"script\", \"rightToLeft\"}");
        return false;
    }
};

}  // namespace engine
