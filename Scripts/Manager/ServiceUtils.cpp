/*
 * Turns game values into display text and adds helpers for the device, tweens and images. FormatN
 * and FormatF share one path: FromInteger or FromReal spells the value as decimal digits, then
 * Render rounds those digits and lays out sign, groups and fraction. The balance, stat and time
 * texts are built on the Format functions. Localized text depends on the look-up held by the
 * current session, and the tween helpers keep Refs to their objects because their callbacks run
 * after the call has returned.
 */
#include "Manager/ServiceUtils.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "Manager/SessionState.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Platform/Device.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

std::string ServiceUtils::Localize(const std::string& key) {
    const auto& localize = SessionState::Current().localize;
    return localize ? localize(key) : key;
}

// The look-up lives in the session state, so SessionState::BeginNew drops it and it has to be
// installed again for the next session.
void ServiceUtils::SetLocalizer(std::function<std::string(const std::string& key)> localize) {
    SessionState::Current().localize = std::move(localize);
}

namespace {

template <NamedEnum E>
engine::ArgumentOutOfRangeError OutOfRange(const char* paramName, E value) {
    return engine::ArgumentOutOfRangeError(paramName, ToName(value));
}

// A number as decimal digits: value = 0.<digits> x 10^pointPos, i.e. the first `pointPos`
// digits are the integer part (missing ones are zeros).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};

DecimalDigits FromInteger(int64_t value) {
    DecimalDigits d;
    d.negative = value < 0;
    // Negated in unsigned arithmetic, because the lowest int64_t has no positive counterpart and
    // negating it as signed would overflow.
    const uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.pointPos = static_cast<int>(d.digits.size());
    return d;
}

// The value read to `significant` digits first, the way the platform's own formatting did it
// before rounding to the requested decimals.
DecimalDigits FromReal(double value, int significant) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        d.digits = "0";
        d.pointPos = 1;
        return d;
    }
    // One digit stands before the point in this notation, so `significant - 1` decimals give the
    // wanted number of digits in total.
    const std::string text = fmt::format("{:.{}e}", magnitude, significant - 1);  // "1.234560e+03"
    const size_t e = text.find('e');
    d.digits.push_back(text[0]);
    // Skips the point at index 1. With a single significant digit there is no point and `e` is 1,
    // so nothing is appended.
    if (e > 2) d.digits.append(text, 2, e - 2);
    // Scientific notation has one integer digit and DecimalDigits has none, hence the added one:
    // 1.23456e+03 is 0.123456 x 10^4, so pointPos is 4.
    d.pointPos = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// Keeps `decimals` digits after the point, a dropped half rounding the magnitude up.
void RoundAwayFromZero(DecimalDigits& d, int decimals) {
    // Index of the first digit to drop. For 1.05 at one decimal the digits start "105" with
    // pointPos 1, so keep is 2 and the '5' there rounds "10" up to "11", shown as 1.1.
    const int keep = d.pointPos + decimals;
    // Nothing is dropped; Render fills the missing places with zeros.
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value is below a tenth of the last place shown, too small to round up: 0.001 at one
    // decimal has pointPos -2 and keep -1, and ends as 0.0.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
    } else {
        // The carry ran past the first digit, so the number grows by one place: 9.96 at one
        // decimal goes from "99" to "00" to "100" with pointPos 2, which reads 10.0. With keep 0
        // the digits are empty and the same step turns 0.06 into 0.1.
        d.digits.insert(d.digits.begin(), '1');
        ++d.pointPos;
    }
}

std::string Render(DecimalDigits d, int decimals, bool grouped) {
    if (decimals < 0) decimals = 0;
    RoundAwayFromZero(d, decimals);
    // Reads zeros on both sides of the stored digits. For 0.05 pointPos is -1, so the first
    // fraction digit has index -1 and gives '0', and the next gives '5'.
    auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
    };

    std::string integer;
    for (int i = 0; i < d.pointPos; ++i) integer.push_back(digitAt(i));
    // A pointPos of zero or less leaves `integer` empty, which also finds no digit and becomes
    // "0".
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);

    std::string fraction;
    for (int k = 0; k < decimals; ++k) fraction.push_back(digitAt(d.pointPos + k));

    // A value that rounds to zero shows no sign.
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;

    std::string out;
    if (d.negative && !zero) out.push_back('-');
    if (grouped) {
        const size_t n = integer.size();
        for (size_t i = 0; i < n; ++i) {
            // A comma goes in wherever the digits still to come form whole groups of three: in
            // "1234" that is at i = 1, giving "1,234".
            if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
            out.push_back(integer[i]);
        }
    } else {
        out += integer;
    }
    if (decimals > 0) {
        out.push_back('.');
        out += fraction;
    }
    return out;
}

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

std::string NonFinite(double value) {
    // Tested first, because every ordered comparison with NaN is false and the line below would
    // call it "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

// Only the gold and the two gems go through Localize; the other texts are fixed, and all the piece
// items listed share one.
std::string ServiceUtils::ToString(Items item) {
    auto localized = [](const std::string& key) { return Localize(key); };
    switch (item) {
        case Items::Gold:
            return localized("gold");
        case Items::RedGem:
            return localized("ruby");
        case Items::BlueGem:
            return localized("diamond");
        case Items::SkipAd:
            return "ad skip";
        case Items::PieceTankCommon:
        case Items::PieceEquipmentCommon:
        case Items::PieceEquipmentDamageIncrease:
        case Items::PieceEquipmentDamageIncreaseByPercent:
        case Items::PieceEquipmentDamageCriticalByPercent:
        case Items::PieceEquipmentHPIncrease:
        case Items::PieceEquipmentHPIncreaseByPercent:
        case Items::PieceEquipmentGenerateShieldWhenHitByPercent:
        case Items::PieceEquipmentAvoidDamageByPercent:
        case Items::PieceEquipmentReducedDamageByPercent:
            return "pieces of equipment";
        default:
            throw OutOfRange("item", item);
    }
}

std::string ServiceUtils::ToString(GameEntityId eTank) {
    switch (eTank) {
        case GameEntityId::TankAlly1:
            return "tank_1";
        case GameEntityId::TankAlly2:
            return "tank_2";
        case GameEntityId::TankAlly3:
            return "tank_3";
        default:
            throw OutOfRange("eTank", eTank);
    }
}

std::string ServiceUtils::ToString(ETrackPlayState eState) {
    switch (eState) {
        case ETrackPlayState::Start:
            return "start";
        case ETrackPlayState::Lose:
            return "lose";
        case ETrackPlayState::Win:
            return "win";
    }
    // Reached only by a value outside the three cases. Without a default label the compiler can
    // warn when an enumerator is added.
    throw OutOfRange("eState", eState);
}

// --- numbers and time ----------------------------------------------------------------------

std::string ServiceUtils::FormatN(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Render(FromReal(value, kDoubleDigits), decimals, true);
}

std::string ServiceUtils::FormatN(float value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Widening to double keeps the float's binary tail, so 1.05f arrives as about 1.04999995.
    // Reading it to 7 digits restores 1.050000, which then rounds to 1.1 at one decimal.
    return Render(FromReal(value, kFloatDigits), decimals, true);
}

std::string ServiceUtils::FormatN(int64_t value, int decimals) { return Render(FromInteger(value), decimals, true); }

std::string ServiceUtils::FormatF(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Render(FromReal(value, kDoubleDigits), decimals, false);
}

std::string ServiceUtils::FormatF(float value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Render(FromReal(value, kFloatDigits), decimals, false);
}

std::string ServiceUtils::FormatF(int64_t value, int decimals) { return Render(FromInteger(value), decimals, false); }

std::string ServiceUtils::FormatD(int64_t value, int digits) {
    DecimalDigits d = FromInteger(value);
    std::string out = d.negative ? "-" : "";
    // The width counts digits without the sign, and a longer number is never cut: 123 with two
    // digits stays "123".
    if (static_cast<int>(d.digits.size()) < digits) out.append(static_cast<size_t>(digits) - d.digits.size(), '0');
    return out + d.digits;
}

std::string ServiceUtils::ToString(int32_t balance, bool shortened) {
    if (balance >= 1000 && shortened) {
        // Exact thousands take the integer path to avoid a trailing ".0". Others are rounded, so
        // 1999 shows "2.0K", and large ones are still grouped: 1234500 shows "1,234.5K".
        if (balance % 1000 == 0) return FormatN(int64_t{balance / 1000}, 0) + "K";
        return FormatN(balance / 1000.0, 1) + "K";
    }
    return FormatN(int64_t{balance}, 0);
}

std::string ServiceUtils::ValueToString(float value) {
    // Exactly 1 stays on the percentage side and shows "100%".
    if (value > 1.0f) return FormatN(value, 0);
    const float percent = value * 100.0f;
    // The multiplication can leave a small float error, so an excess under 0.01 over the whole
    // number counts as none; 0.125 gives 12.5 and keeps its decimal.
    if (std::fabs(percent - std::trunc(percent)) < 0.01f) return FormatF(percent, 0) + "%";
    return FormatF(percent, 1) + "%";
}

// Each part is divided down to its unit and then stripped of the larger ones: 90061 seconds are 25
// hours, 1 minute and 1 second, shown as "01h:01m:01s".
std::string ServiceUtils::SecondToTime(int32_t second) {
    // Signs follow the duration, like the platform's time-span parts.
    const int32_t hours = (second / 3600) % 24;
    const int32_t minutes = (second / 60) % 60;
    const int32_t seconds = second % 60;
    return fmt::format("{0}h:{1}m:{2}s", FormatD(hours, 2), FormatD(minutes, 2), FormatD(seconds, 2));
}

// --- device --------------------------------------------------------------------------------

engine::Random& ServiceUtils::EngineRandom() { return engine::Engine::Get().random(); }

std::string ServiceUtils::StringWithInternetState(const std::string& str) {
    return StringWithInternetState(str, engine::Engine::Get().device());
}

std::string ServiceUtils::StringWithInternetState(const std::string& str, const engine::Device& device) {
    return str + (device.reachability != engine::NetworkReachability::NotReachable ? "_have_internet" : "_no_internet");
}

int32_t ServiceUtils::GetVersionCode() { return engine::Engine::Get().device().versionCode; }

ENUM_Device_Type ServiceUtils::GetDeviceType() { return GetDeviceType(engine::Engine::Get().device()); }

ENUM_Device_Type ServiceUtils::GetDeviceType(const engine::Device& device) {
    // Comparing the long side with the short one makes the result independent of orientation:
    // 2048x1536 gives 1.33, a tablet, and 1080x1920 gives 1.78, a phone.
    const float longSide = static_cast<float>(std::max(device.screenWidth, device.screenHeight));
    const float shortSide = static_cast<float>(std::min(device.screenWidth, device.screenHeight));
    // Avoids dividing by zero when the screen has no size.
    if (shortSide <= 0.0f) return ENUM_Device_Type::Phone;
    return longSide / shortSide < 1.55f ? ENUM_Device_Type::Tablet : ENUM_Device_Type::Phone;
}

// --- tweens --------------------------------------------------------------------------------

engine::TweenHandle ServiceUtils::DOMoveInTargetLocalSpace(engine::GameObject* transform, engine::GameObject* target,
                                                           engine::Vec2 targetLocalEndPosition, float duration) {
    if (!target) throw engine::NullReferenceError("DOMoveInTargetLocalSpace: the target is null");
    engine::Ref<engine::GameObject> goal(target);
    // Computed up front so the callback has a point to return even if the target is gone by the
    // first step.
    engine::Vec2 last = target->TransformPoint(targetLocalEndPosition);
    return engine::Engine::Get().tweens().Follow(
        transform,
        [goal, targetLocalEndPosition, last]() mutable {
            if (engine::GameObject* g = goal.Get()) last = g->TransformPoint(targetLocalEndPosition);
            return last;
        },
        duration);
}

std::string ServiceUtils::RiseBalanceText(const std::string& firstChar, int32_t oldValue, int32_t newValue, float t,
                                          float duration) {
    // Returns the exact end value and keeps a zero duration out of the division below.
    if (duration <= 0.f || t >= duration) return fmt::format("{0}{1}", firstChar, newValue);
    const double k = Clamp(static_cast<double>(t) / static_cast<double>(duration), 0.0, 1.0);
    // Doubles hold every int32_t exactly, and the difference of two of them cannot overflow here
    // as it could in int32_t. The cast below drops the fraction: 0 to 10 at a quarter of the time
    // is 2.5 and shows "2".
    const double value =
        static_cast<double>(oldValue) + k * (static_cast<double>(newValue) - static_cast<double>(oldValue));
    return fmt::format("{0}{1}", firstChar, static_cast<int64_t>(value));
}

engine::TweenHandle ServiceUtils::RiseBalance(engine::UiText* textTarget, const std::string& firstChar,
                                              int32_t oldValue, int32_t newValue, float duration, float delay,
                                              bool unscaled) {
    if (!textTarget) throw engine::NullReferenceError("RiseBalance: the text is null");
    engine::Tweens& tweens = engine::Engine::Get().tweens();
    engine::GameObject* owner = textTarget->gameObject();
    engine::Ref<engine::UiText> text(textTarget);
    // Without a delay the starting text is set at once instead of waiting for the tween's first
    // step; with one, this call leaves the present text alone.
    if (delay <= 0.f) textTarget->SetText(RiseBalanceText(firstChar, oldValue, newValue, 0.f, duration));
    // Serves as both the end value and the running time of the tween, so with linear easing `t` is
    // the elapsed seconds RiseBalanceText expects. Another ease would bend the count.
    const float length = std::max(duration, 0.f);
    engine::TweenHandle handle = tweens.Value(
        0.f, length, length,
        [text, firstChar, oldValue, newValue, length](float t) {
            if (engine::UiText* target = text.Get())
                target->SetText(RiseBalanceText(firstChar, oldValue, newValue, t, length));
        },
        owner);
    handle.SetEase(engine::EaseType::Linear).SetUnscaled(unscaled);
    if (delay > 0.f) handle.SetDelay(delay);
    handle.OnComplete([text, firstChar, newValue] {
        if (engine::UiText* target = text.Get()) target->SetText(fmt::format("{0}{1}", firstChar, newValue));
    });
    return handle;
}

void ServiceUtils::ChangeSprite(engine::UiImage* icon, const std::string& newSprite) {
    if (!icon) throw engine::NullReferenceError("ChangeSprite: the image is null");
    icon->SetSprite(newSprite);
    // The sprite name is already set at this point; an empty name or a missing engine only skips
    // the resizing.
    if (newSprite.empty() || !engine::Engine::Exists()) return;
    const engine::Sprite* sprite = engine::Engine::Get().renderer().FindSprite(newSprite);
    engine::RectTransform* rect = icon->rectTransform();
    if (!sprite || !rect) return;
    // World size times pixels per unit gives the picture's size in pixels.
    const engine::Vec2 native{sprite->worldSize.x * sprite->pixelsPerUnit, sprite->worldSize.y * sprite->pixelsPerUnit};
    if (native.x <= 0.f || native.y <= 0.f) return;
    const float height = rect->rectSize().y;
    // There is no height to keep yet, so the picture takes its own size.
    if (height <= 0.f) {
        rect->SetSize(native);
        return;
    }
    // The width follows the height by the picture's proportions: a 300x100 picture in a rectangle
    // 50 high becomes 150x50.
    rect->SetSize({native.x * height / native.y, height});
}
