#include "SubModule/UserDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// ---------------------------------------------------------------------------------------------
// One field list per stored record, shared by the writer and the reader so a key can never be
// written under one name and read under another. `io(key, field)` is called in stored order.

template <class Io>
void ProfileFields(Io& io, ItemBalance& r) {
    io("item", r.item);
    io("balance", r.balance);
}

template <class Io>
void ProfileFields(Io& io, GamePlayData& r) {
    io("maxTankAtSameTime", r.maxTankAtSameTime);
    io("point", r.point);
    io("difficult", r.difficult);
}

template <class Io>
void ProfileFields(Io& io, TankInfo& r) {
    io("tankId", r.tankId);
}

template <class Io>
void ProfileFields(Io& io, DurationDetail& r) {
    io("timeType", r.timeType);
    io("value", r.value);
}

template <class Io>
void ProfileFields(Io& io, GiftData& r) {
    io("id", r.id);
    io("needPremium", r.needPremium);
    io("unlockDuration", r.unlockDuration);
    io("rewards", r.rewards);
}

template <class Io>
void ProfileFields(Io& io, GiftConfigs& r) {
    io("titleKey", r.titleKey);
    io("giftName", r.giftName);
    io("resetGiftType", r.resetGiftType);
    io("resetDuration", r.resetDuration);
    io("normalRewards", r.normalRewards);
    io("premiumRewards", r.premiumRewards);
}

template <class Io>
void ProfileFields(Io& io, GiftClaimData& r) {
    io("giftName", r.giftName);
    io("claimed", r.claimed);
}

template <class Io>
void ProfileFields(Io& io, ScienceData& r) {
    io("scienceID", r.scienceID);
    io("level", r.level);
}

template <class Io>
void ProfileFields(Io& io, UserDataByGameType& r) {
    io("GameType", r.GameType);
    io("level", r.level);
}

template <class Io>
void ProfileFields(Io& io, PlayerBulletData& r) {
    io("bulletLevel", r.bulletLevel);
    io("cachedBulletLevel", r.cachedBulletLevel);
    io("bulletMaxCount", r.bulletMaxCount);
    io("cachedBulletMaxCount", r.cachedBulletMaxCount);
    io("bulletMaxCountDefault", r.bulletMaxCountDefault);
}

template <class Io>
void ProfileFields(Io& io, TowerData& r) {
    io("eTowerId", r.eTowerId);
    io("level", r.level);
    io("activeCost", r.activeCost);
    io("upgradeCost", r.upgradeCost);
    io("reward", r.reward);
    io("claimDuration", r.claimDuration);
    io("towerPositionIndex", r.towerPositionIndex);
}

template <class Io>
void ProfileFields(Io& io, EquipmentProperty& r) {
    io("property", r.property);
    io("baseStats", r.baseStats);
    io("addStatsPerLevel", r.addStatsPerLevel);
    io("level", r.level);
}

template <class Io>
void ProfileFields(Io& io, EquipmentDetail& r) {
    io("id", r.id);
    io("holeIndex", r.holeIndex);
    io("_level", r._level);
    io("properties", r.properties);
}

template <class Io>
void ProfileFields(Io& io, UserData& r) {
    io("_debug", r._debug);
    io("currencyData", r.currencyData);
    io("level", r.level);
    io("levelCalculateEnemyStar", r.levelCalculateEnemyStar);
    io("session", r.session);
    io("bossIndex", r.bossIndex);
    io("virbrate", r.virbrate);
    io("useDPadController", r.useDPadController);
    io("language", r.language);
    io("tankSelecting", r.tankSelecting);
    io("tankPreviewing", r.tankPreviewing);
    io("gamePlayData", r.gamePlayData);
    io("tankInfos", r.tankInfos);
    io("offerAndGift", r.offerAndGift);
    io("showedUI", r.showedUI);
    io("showedContent", r.showedContent);
    io("showedTutorial", r.showedTutorial);
    io("giftConfigs", r.giftConfigs);
    io("giftClaimData", r.giftClaimData);
    io("scienceData", r.scienceData);
    io("userDataByGameTypes", r.userDataByGameTypes);
    io("bulletData", r.bulletData);
    io("towerData", r.towerData);
    io("cityUnlocked", r.cityUnlocked);
    io("equipmentId", r.equipmentId);
    io("bag", r.bag);
}

namespace {

using OutJson = nlohmann::ordered_json;  // keeps insertion order: the stored key order
using InJson = nlohmann::json;

struct AnyField {
    template <class T>
    void operator()(const char*, T&) {}
};

template <class T>
concept StoredRecord = std::is_class_v<T> && requires(AnyField& io, T& record) { ProfileFields(io, record); };

struct JsonWriter {
    static OutJson Value(bool v) { return v; }
    static OutJson Value(int32_t v) { return v; }
    static OutJson Value(const std::string& v) { return v; }
    // Through the float's shortest text, so 0.1f is written "0.1" rather than the digits of the
    // nearest double (0.10000000149011612); reading it back gives the same float.
    static OutJson Value(float v) {
        if (!std::isfinite(v)) return 0.0;  // JSON has no NaN or infinity
        const std::string text = fmt::format("{}", v);
        double d = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), d);
        return d;
    }
    template <NamedEnum E>
    static OutJson Value(E v) {
        return ToInt(v);
    }
    template <class T>
    static OutJson Value(const std::vector<T>& list) {
        OutJson array = OutJson::array();
        for (const auto& element : list) array.push_back(Value(element));
        return array;
    }
    template <StoredRecord R>
    static OutJson Value(const R& record) {
        OutJson object = OutJson::object();
        FieldWriter writer{object};
        // The field lists take mutable records so the reader can share them; writing only reads.
        ProfileFields(writer, const_cast<R&>(record));
        return object;
    }

    struct FieldWriter {
        OutJson& object;
        template <class T>
        void operator()(const char* key, T& field) {
            object[key] = Value(std::as_const(field));
        }
    };
};

struct JsonReader {
    // Each Read returns false when the JSON value has the wrong type for the field.
    static bool Read(const InJson& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static bool Read(const InJson& j, int32_t& v) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            v = static_cast<int32_t>(u);
            return true;
        }
        if (j.is_number_integer()) {
            const auto i = j.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
            v = static_cast<int32_t>(i);
            return true;
        }
        return false;
    }
    static bool Read(const InJson& j, float& v) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
        v = static_cast<float>(d);
        return true;
    }
    static bool Read(const InJson& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get_ref<const std::string&>();
        return true;
    }
    template <NamedEnum E>
    static bool Read(const InJson& j, E& v) {
        int32_t number = 0;
        if (!Read(j, number)) return false;
        v = static_cast<E>(number);  // numbers without a name are kept: a newer build may use them
        return true;
    }
    template <class T>
    static bool Read(const InJson& j, std::vector<T>& list) {
        list.clear();
        if (!j.is_array()) return false;
        list.reserve(j.size());
        for (const auto& element : j) {
            T item{};
            if (Read(element, item)) list.push_back(std::move(item));
        }
        return true;
    }
    // Every field is assigned, so the record's constructor defaults never leak through.
    template <StoredRecord R>
    static bool Read(const InJson& j, R& record) {
        static const InJson empty = InJson::object();
        FieldReader reader{j.is_object() ? j : empty};
        ProfileFields(reader, record);
        return j.is_object();
    }

    template <class T>
    static void ReadOrZero(const InJson& j, T& field) {
        // A record that failed has already been zeroed field by field; T{} would bring back the
        // constructor defaults instead.
        if (!Read(j, field)) {
            if constexpr (!StoredRecord<T>) field = T{};
        }
    }

    struct FieldReader {
        const InJson& object;
        template <class T>
        void operator()(const char* key, T& field) {
            static const InJson missing;  // null: the wrong type for every field
            const auto it = object.find(key);
            ReadOrZero(it == object.end() ? missing : *it, field);
        }
    };
};

}  // namespace

std::string UserDataToJson(const UserData& data) {
    // Text fields hold UTF-8; a stray invalid byte is replaced rather than failing the save.
    return JsonWriter::Value(data).dump(-1, ' ', false, OutJson::error_handler_t::replace);
}

std::optional<UserData> UserDataFromJson(std::string_view text, std::string* error) {
    InJson j;
    try {
        j = InJson::parse(text.begin(), text.end());
    } catch (const InJson::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = fmt::format("expected a JSON object, found {}", j.type_name());
        return std::nullopt;
    }
    UserData data;
    JsonReader::Read(j, data);
    return data;
}
