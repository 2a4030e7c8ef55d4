#pragma once
// Shared helpers of the game: the conversions between the item and entity identity spaces,
// culture-independent number and time text, clamping, shuffling and device queries.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "SubModule/Identities.h"
#include "engine/Core/Random.h"
#include "engine/Time/Tween.h"

namespace engine {
class Device;
class UiImage;
class UiText;
}  // namespace engine

class ServiceUtils {
public:
    ServiceUtils() = delete;

    // --- identities -------------------------------------------------------------------------

    // See SubModule/Identities.h: they live with the definitions so the tables can use them.
    static GameEntityId ItemToEntity(Items id) { return identities::ItemToEntity(id); }
    static Items EntityToItem(GameEntityId gameEntityId) { return identities::EntityToItem(gameEntityId); }
    static Team GetTeam(GameEntityId gameEntityId) { return identities::GetTeam(gameEntityId); }
    static bool IsBoss(GameEntityId gameEntityId) { return identities::IsBoss(gameEntityId); }
    static bool IsEnemy(GameEntityId gameEntityId) { return identities::IsEnemy(gameEntityId); }
    static Items EquipmentPropertyToItem(EEquipmentProperty id) { return identities::EquipmentPropertyToItem(id); }
    static EEquipmentProperty ItemToEquipmentProperty(Items id) { return identities::ItemToEquipmentProperty(id); }

    // Display text of a currency-like item; raises ArgumentOutOfRangeError naming "item" for
    // items that have none.
    static std::string ToString(Items item);
    // "tank_1".."tank_3" for the player's tanks; others raise naming "eTank".
    static std::string ToString(GameEntityId eTank);
    // "start", "lose", "win"; others raise naming "eState".
    static std::string ToString(ETrackPlayState eState);

    // Turns a text key into the player's language. Until the language service installs its
    // look-up, the key itself is shown.
    static std::string Localize(const std::string& key);
    // Installs the look-up for the rest of the game session (empty: show keys).
    static void SetLocalizer(std::function<std::string(const std::string& key)> localize);

    // --- numbers and time -------------------------------------------------------------------

    // Counter text: 1500 -> "1.5K", 2000 -> "2K" when shortened; otherwise grouped, "1,250".
    static std::string ToString(int32_t balance, bool shortened);
    // A stat value: above 1 a whole number ("2" for 1.5); up to 1 a percentage ("5%", "12.5%").
    static std::string ValueToString(float value);
    // "01h:02m:05s"; whole days are dropped.
    static std::string SecondToTime(int32_t second);

    // The grouped number format "N<decimals>" (1234.5 -> "1,234.5" with one decimal) and the
    // fixed format "F<decimals>" (no grouping). Always ',' groups and '.' decimals whatever the
    // device's language, and halves round away from zero. A float is read to 7 significant
    // digits and a double to 15 first, so 1.05f shows "1.1" rather than the "1.0" its binary
    // value would give.
    static std::string FormatN(double value, int decimals);
    static std::string FormatN(float value, int decimals);
    static std::string FormatN(int64_t value, int decimals);
    static std::string FormatN(int32_t value, int decimals) { return FormatN(int64_t{value}, decimals); }
    static std::string FormatF(double value, int decimals);
    static std::string FormatF(float value, int decimals);
    static std::string FormatF(int64_t value, int decimals);
    static std::string FormatF(int32_t value, int decimals) { return FormatF(int64_t{value}, decimals); }
    // The integer format "D<digits>": zero-padded to `digits`, sign before the padding ("-05").
    static std::string FormatD(int64_t value, int digits);

    // --- clamping and shuffling -------------------------------------------------------------

    // The upper bound is tested first, so with min > max the result is max.
    template <class T>
    static T Clamp(T value, T min, T max) {
        if (value > max) return max;
        if (value < min) return min;
        return value;
    }

    // In place, with the engine's generator so a seed replays the same order.
    template <class T>
    static void Shuffle(std::vector<T>& ts);

    template <class T>
    static void Shuffle(std::vector<T>& ts, engine::Random& random) {
        const int32_t count = static_cast<int32_t>(ts.size());
        for (int32_t i = 0; i < count - 1; ++i) {
            const int32_t j = random.Range(i, count);
            using std::swap;
            swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(j)]);
        }
    }

    // --- device -----------------------------------------------------------------------------

    // `str` + "_have_internet" with any network, else `str` + "_no_internet".
    static std::string StringWithInternetState(const std::string& str);
    static std::string StringWithInternetState(const std::string& str, const engine::Device& device);
    static int32_t GetVersionCode();
    // Tablet when the screen's long side over its short side is below 1.55.
    static ENUM_Device_Type GetDeviceType();
    static ENUM_Device_Type GetDeviceType(const engine::Device& device);

    // --- tweens -----------------------------------------------------------------------------

    // Moves `transform` to the point `targetLocalEndPosition` of `target`'s local space over
    // `duration` seconds, reading the target again on every step so it follows a moving target
    // (a target that goes away leaves the point where it was last). Bound to `transform`.
    static engine::TweenHandle DOMoveInTargetLocalSpace(engine::GameObject* transform, engine::GameObject* target,
                                                        engine::Vec2 targetLocalEndPosition, float duration);

    // Counts `textTarget` up: after `delay` seconds, every frame for `duration` seconds it shows
    // `firstChar` followed by the whole part of the value between `oldValue` and `newValue`,
    // then the exact `newValue`. Runs on unscaled time (result popups count while the game
    // stands still) unless `unscaled` is false; bound to the text's object. Two counts on one
    // text both run: whichever ends last leaves its value.
    static engine::TweenHandle RiseBalance(engine::UiText* textTarget, const std::string& firstChar, int32_t oldValue,
                                           int32_t newValue, float duration, float delay, bool unscaled = true);
    // The text RiseBalance shows at `t` seconds into a count of `duration` seconds.
    static std::string RiseBalanceText(const std::string& firstChar, int32_t oldValue, int32_t newValue, float t,
                                       float duration);

    // Gives `icon` the picture `newSprite` at the picture's own proportions, scaled so the
    // image keeps the height it had (a wide pile of gold stays as tall as a single coin). A
    // picture the renderer does not know keeps the rectangle as it is.
    static void ChangeSprite(engine::UiImage* icon, const std::string& newSprite);

private:
    static engine::Random& EngineRandom();
};

template <class T>
void ServiceUtils::Shuffle(std::vector<T>& ts) {
    Shuffle(ts, EngineRandom());
}
