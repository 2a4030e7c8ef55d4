/*
 * Brings a parsed profile into usable range in two stages and returns one line of text per change.
 * First a Walker goes through the fields that ProfileFields hands it, building a path such as
 * bag[3].properties[0].level on the way down and choosing the rule by the field's type, and for
 * whole numbers by that path in kIntRanges. Then Sanitize applies the rules that need a second
 * look: repeated entries, playable tanks, language, session, least sizes, key bindings and
 * equipment levels. The second stage relies on the first having clamped numbers and removed
 * unnamed enumeration values. Both add to the same list of changes, so its order is the order of
 * the repairs.
 */
#include "Manager/Data/ProfileSanitizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "Manager/Language/ManagerLanguage.h"
#include "SubModule/ProfileFields.h"

namespace {

// One row of kIntRanges, with both bounds inclusive. The path must equal what Pattern makes of the
// walked path: a field whose key no longer matches its row falls back to 0..kMaxCount without any
// message, so a key renamed in ProfileFields has to be renamed here too.
struct IntRange {
    std::string_view path;  // list indices written as []
    int32_t min;
    int32_t max;
};

using S = ProfileSanitizer;

// Every stored whole number with a range other than 0..kMaxCount.
constexpr IntRange kIntRanges[] = {
    // Balance arithmetic saturates, so any balance that is not negative is usable.
    {"currencyData[].balance", 0, INT32_MAX},
    {"level", 0, S::kMaxLevel},
    // -1 until the first start has set it; then a levelTotal, at most one kMaxLevel per region.
    {"levelCalculateEnemyStar", -1, S::kMaxLevel * 16},
    {"gamePlayData.maxTankAtSameTime", 0, 100},
    {"gamePlayData.difficult", 0, 1'000},
    {"scienceData[].level", 1, S::kMaxScienceLevel},
    {"userDataByGameTypes[].level", 0, S::kMaxLevel},
    {"bulletData.bulletLevel", 0, S::kMaxBulletValue},
    {"bulletData.cachedBulletLevel", 0, S::kMaxBulletValue},
    {"bulletData.bulletMaxCount", 0, S::kMaxBulletValue},
    {"bulletData.cachedBulletMaxCount", 0, S::kMaxBulletValue},
    {"bulletData.bulletMaxCountDefault", 0, S::kMaxBulletValue},
    {"cityUnlocked[]", 0, 1'000},
    {"bag[].holeIndex", -1, S::kMaxEquipmentHole},
    {"bag[]._level", 0, S::kMaxEquipmentLevel},
    {"bag[].properties[].level", 0, S::kMaxEquipmentLevel},
    // 0 is "as shipped"; a stored value under the least is raised to it afterwards.
    {"controls.steerSize", 0, ControlSettings::kMaxSize},
    {"controls.fireSize", 0, ControlSettings::kMaxSize},
    {"controls.steerOpacity", 0, ControlSettings::kMaxOpacity},
    {"controls.fireOpacity", 0, ControlSettings::kMaxOpacity},
    {"controls.steerOffsetX", -ControlSettings::kMaxOffset, ControlSettings::kMaxOffset},
    {"controls.steerOffsetY", -ControlSettings::kMaxOffset, ControlSettings::kMaxOffset},
    {"controls.fireOffsetX", -ControlSettings::kMaxOffset, ControlSettings::kMaxOffset},
    {"controls.fireOffsetY", -ControlSettings::kMaxOffset, ControlSettings::kMaxOffset},
    {"controls.keys.steerUp", 0, S::kMaxKey},
    {"controls.keys.steerDown", 0, S::kMaxKey},
    {"controls.keys.steerLeft", 0, S::kMaxKey},
    {"controls.keys.steerRight", 0, S::kMaxKey},
    {"controls.keys.fire", 0, S::kMaxKey},
    {"controls.keys.pause", 0, S::kMaxKey},
    {"controls.keys.booster1", 0, S::kMaxKey},
    {"controls.keys.booster2", 0, S::kMaxKey},
    {"controls.keys.booster3", 0, S::kMaxKey},
    {"controls.keys.booster4", 0, S::kMaxKey},
};

// "a[3].b[12].c" -> "a[].b[].c"
std::string Pattern(const std::string& path) {
    // The brackets stay and only what stands between them is skipped, so all elements of a list
    // share one row: cityUnlocked[7] becomes cityUnlocked[].
    std::string out;
    out.reserve(path.size());
    bool inIndex = false;
    for (char c : path) {
        if (c == '[')
            inIndex = true, out += '[';
        else if (c == ']')
            inIndex = false, out += ']';
        else if (!inIndex)
            out += c;
    }
    return out;
}

// The longest prefix of `text` of at most `max` bytes that ends on a UTF-8 character boundary.
size_t Utf8Cut(const std::string& text, size_t max) {
    // text[cut] is the first byte to go. If it is a continuation byte (10xxxxxx), the cut would
    // split a character, so it moves back to that character's lead byte and the whole character
    // goes. With max 256 and a three-byte character at bytes 255 to 257, the result is 255. A text
    // that fits gives its own size and skips the loop.
    size_t cut = std::min(max, text.size());
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// Whether a record (not looking into its lists) holds an enumeration value that names nothing.
struct UnnamedFinder {
    // Stays true once set, also across nested records, because the same finder is passed down. A
    // list matches neither branch below: its bad elements are dropped one by one when the Walker
    // reaches it, without costing the record that holds it.
    bool found = false;
    template <class T>
    void operator()(const char*, T& field) {
        if constexpr (NamedEnum<T>)
            found = found || !IsDefined(field);
        else if constexpr (StoredRecord<T>)
            ProfileFields(*this, field);
    }
};

template <class T>
bool HasUnnamedEnum(T& value) {
    // An element can be an enumeration value itself or a record holding some. Numbers, texts and
    // inner lists have nothing to check here.
    if constexpr (NamedEnum<T>) {
        return !IsDefined(value);
    } else if constexpr (StoredRecord<T>) {
        UnnamedFinder finder;
        ProfileFields(finder, value);
        return finder.found;
    } else {
        return false;
    }
}

// The enumeration fields of a fresh record, by key: the first-start defaults.
struct EnumDefaults {
    // Keyed by the bare field key, not the path. Nested records are skipped, since Walker::Visit
    // collects a separate map for each record it enters.
    std::map<std::string, int32_t> values;
    template <class T>
    void operator()(const char* key, T& field) {
        if constexpr (NamedEnum<T>) values[key] = ToInt(field);
    }
};

// The visitor given to ProfileFields. The call operator names the field and Visit repairs it; for
// a record, Visit calls ProfileFields again with the same walker, which is how the walk descends.
// _path and _defaults describe the current place, so each descent has to put them back before it
// returns.
class Walker {
public:
    explicit Walker(std::vector<std::string>& changes) : _changes(changes) {}

    template <class T>
    void operator()(const char* key, T& field) {
        // The outer path is kept to be restored after the visit; otherwise the next sibling would
        // be named as a child of this field. Inside "controls", the key "keys" gives
        // "controls.keys".
        const std::string base = _path;
        _path = base.empty() ? key : base + "." + key;
        _key = key;
        Visit(field);
        _path = base;
    }

    template <StoredRecord R>
    void Visit(R& record) {
        // A default-constructed record supplies the fallback for each of its enumeration fields.
        // The map lives only as long as this call, so the outer pointer must be restored before
        // returning, or later fields of the outer record would read a map that is gone.
        R fresh{};
        EnumDefaults defaults;
        ProfileFields(defaults, fresh);
        const auto* outer = _defaults;
        _defaults = &defaults.values;
        ProfileFields(*this, record);
        _defaults = outer;
    }

    // Both values of a flag are usable, so there is nothing to repair.
    void Visit(bool&) {}

    void Visit(int32_t& value) {
        const std::string pattern = Pattern(_path);
        // The general range, replaced when a table row matches. A bag[3].holeIndex of -5 has the
        // pattern bag[].holeIndex, gets -1..kMaxEquipmentHole and becomes -1; without its row it
        // would become 0, which is a real hole.
        int32_t min = 0, max = S::kMaxCount;
        for (const auto& range : kIntRanges)
            if (range.path == pattern) min = range.min, max = range.max;
        const int32_t fixed = std::clamp(value, min, max);
        if (fixed != value) Change(fmt::format("{} -> {}", value, fixed));
        value = fixed;
    }

    void Visit(float& value) {
        // Infinities and NaN become 0 instead of a bound. NaN needs the test, because comparisons
        // with it are false and std::clamp would hand it back unchanged. It is still reported,
        // since NaN differs from every number.
        const float fixed = std::isfinite(value) ? std::clamp(value, -S::kMaxStat, S::kMaxStat) : 0.f;
        if (fixed != value) Change(fmt::format("{} -> {}", value, fixed));
        value = fixed;
    }

    void Visit(std::string& text) {
        if (text.size() <= S::kMaxTextBytes) return;
        // Taken before the resize, because the message gives both sizes. The new one can be
        // slightly under kMaxTextBytes when the limit falls inside a character.
        const size_t size = text.size();
        text.resize(Utf8Cut(text, S::kMaxTextBytes));
        Change(fmt::format("a text of {} bytes, cut to {}", size, text.size()));
    }

    template <NamedEnum E>
    void Visit(E& value) {
        if (IsDefined(value)) return;
        const int32_t before = ToInt(value);
        // The zero value serves only when no default was collected for this key. A bad value gets
        // here only from a record outside the lists, as list elements holding one are dropped
        // before they are visited.
        E fallback{};
        if (_defaults)
            if (auto it = _defaults->find(_key); it != _defaults->end()) fallback = static_cast<E>(it->second);
        value = fallback;
        Change(fmt::format("{} names nothing; the first-start default {} instead", before, value));
    }

    template <class T>
    void Visit(std::vector<T>& list) {
        // Cut before the loop, so the surplus entries cost no walking and produce one message
        // instead of one each.
        if (list.size() > S::kMaxListEntries) {
            Change(fmt::format("{} entries, the last {} dropped", list.size(), list.size() - S::kMaxListEntries));
            list.resize(S::kMaxListEntries);
        }
        const std::string base = _path;
        std::vector<T> kept;
        kept.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            // The index is the position in the list as it was read, even after earlier elements
            // were dropped, so a message points at the stored entry.
            _path = fmt::format("{}[{}]", base, i);
            // Must come before Visit, which would replace the unnamed value by a default and so
            // turn a balance of an unknown item into a balance of a real one.
            if (HasUnnamedEnum(list[i])) {
                Change("names something the game does not have; dropped");
                continue;
            }
            Visit(list[i]);
            kept.push_back(std::move(list[i]));
        }
        _path = base;
        // The old elements were moved from, so the list has to be replaced as a whole.
        list = std::move(kept);
    }

    // Uses the path of the moment, so _path must already name the repaired field when this is
    // called.
    void Change(const std::string& what) { _changes.push_back(fmt::format("{}: {}", _path, what)); }

private:
    std::vector<std::string>& _changes;
    std::string _path;
    // Key of the field being visited, read when an enumeration value looks up its default.
    const char* _key = "";
    // Defaults of the record being walked, owned by the running Visit; null until a record is
    // entered.
    const std::map<std::string, int32_t>* _defaults = nullptr;
};

// Drops every entry after the first with the same key: the game reads only the first.
template <class T, class Key>
void DropRepeated(std::vector<T>& list, const char* name, Key key, std::vector<std::string>& changes) {
    // Keys are compared as whole numbers, and insert reports false for one already present. The
    // order of the kept entries does not change.
    std::set<int32_t> seen;
    std::vector<T> kept;
    for (size_t i = 0; i < list.size(); ++i) {
        if (seen.insert(ToInt(key(list[i]))).second) {
            kept.push_back(std::move(list[i]));
        } else {
            // The index counts the entries that were left after the walk, so it can be lower than
            // the position in the stored file. This entry was not moved from, so its key can still
            // be read.
            changes.push_back(fmt::format("{}[{}]: a second entry for {}; dropped", name, i, key(list[i])));
        }
    }
    list = std::move(kept);
}

// A size or opacity stored under its least (but not the 0 of "as shipped") is raised to it.
void RaiseToLeast(int32_t& value, int32_t least, const char* path, std::vector<std::string>& changes) {
    // With a least of 70, a stored 40 becomes 70 while 0 stays 0. Negative values must have been
    // clamped before: -5 has then become 0 and counts as "as shipped" instead of being raised.
    if (value == 0 || value >= least) return;
    changes.push_back(fmt::format("{}: {} -> {}", path, value, least));
    value = least;
}

// A key only one action may have, and never the back key, which closes screens and pauses.
void SanitizeKeys(KeyBindings& keys, std::vector<std::string>& changes) {
    // When two actions share a key, the one earlier in AllControlActions keeps it. If both hold
    // 30, the later one is set to 0, which stands for its default key.
    std::set<int32_t> seen;
    for (ControlAction action : AllControlActions()) {
        int32_t& key = keys.At(action);
        // Any number of actions may be on their default, so 0 is never a repeat.
        if (key == 0) continue;
        const char* why = nullptr;
        if (ProfileSanitizer::IsReservedKey(key))
            why = "the back key cannot be bound";
        else if (!seen.insert(key).second)
            why = "a key another action already has";
        if (!why) continue;
        // The stored key is the action's name with a small first letter.
        std::string name = fmt::format("{}", action);
        // Plain ASCII arithmetic that turns SteerUp into steerUp; it holds only while the names of
        // the actions start with a capital letter from A to Z.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        changes.push_back(fmt::format("controls.keys.{}: {} is {}; the default key instead", name, key, why));
        key = 0;
    }
}

// Many values of GameEntityId are properly named and so pass the walk; the selected tank needs
// this narrower list. A new playable tank has to be added here, or selecting it is undone by the
// next Sanitize.
bool PlayableTank(GameEntityId id) {
    return id == GameEntityId::TankAlly1 || id == GameEntityId::TankAlly2 || id == GameEntityId::TankAlly3;
}

}  // namespace

bool ProfileSanitizer::IsReservedKey(int32_t key) { return key == kEscapeKey || key == kAppBackKey; }

std::vector<std::string> ProfileSanitizer::Sanitize(UserData& data) {
    std::vector<std::string> changes;
    Walker walker(changes);
    // Has to run first, as the steps below expect clamped numbers and named enumeration values.
    walker.Visit(data);

    // Repeats are looked for only after the walk: if the first of two entries was dropped there,
    // the second counts as the first and survives.
    DropRepeated(
        data.currencyData, "currencyData", [](const ItemBalance& b) { return b.item; }, changes);
    DropRepeated(
        data.userDataByGameTypes, "userDataByGameTypes", [](const UserDataByGameType& r) { return r.GameType; },
        changes);
    DropRepeated(
        data.scienceData, "scienceData", [](const ScienceData& s) { return s.scienceID; }, changes);
    DropRepeated(
        data.tankInfos, "tankInfos", [](const TankInfo& t) { return t.tankId; }, changes);

    // The pairs hold pointers, so the replacement is written into the profile itself.
    for (auto [field, name] :
         {std::pair{&data.tankSelecting, "tankSelecting"}, {&data.tankPreviewing, "tankPreviewing"}}) {
        if (PlayableTank(*field)) continue;
        changes.push_back(
            fmt::format("{}: {} is not a playable tank; {} instead", name, *field, GameEntityId::TankAlly1));
        *field = GameEntityId::TankAlly1;
    }

    const auto& codes = ManagerLanguage::LanguageCodes();
    // An empty language is no error but the state that asks for a choice from the device, so it is
    // left alone without a message.
    if (!data.language.empty() && std::find(codes.begin(), codes.end(), data.language) == codes.end()) {
        changes.push_back(
            fmt::format("language: \"{}\" is no language of the game; chosen again from the device", data.language));
        data.language.clear();
    }

    // A session count lost to a bad value would make the next start a first start, which
    // empties the balances: a profile that has been played has had at least one session.
    if (data.session == 0 && (!data.currencyData.empty() || !data.userDataByGameTypes.empty())) {
        // A negative count was already clamped to 0 by the walk, so -3 ends as 1 with two
        // messages. The lists are judged after their own repairs: entries that were dropped do not
        // count as play.
        changes.push_back("session: 0 in a profile that has been played; 1 instead");
        data.session = 1;
    }

    ControlSettings& controls = data.controls;
    RaiseToLeast(controls.steerSize, ControlSettings::kMinSize, "controls.steerSize", changes);
    RaiseToLeast(controls.fireSize, ControlSettings::kMinSize, "controls.fireSize", changes);
    RaiseToLeast(controls.steerOpacity, ControlSettings::kMinOpacity, "controls.steerOpacity", changes);
    RaiseToLeast(controls.fireOpacity, ControlSettings::kMinOpacity, "controls.fireOpacity", changes);
    SanitizeKeys(controls.keys, changes);

    if (!data.towerData.empty()) {
        changes.push_back(
            fmt::format("towerData: {} entries, but the city has no towers; dropped", data.towerData.size()));
        data.towerData.clear();
    }

    std::vector<EquipmentDetail> bag;
    for (size_t i = 0; i < data.bag.size(); ++i) {
        EquipmentDetail& piece = data.bag[i];
        // Dropped because the equipment code takes a piece's price and kind from its main
        // property; ManagerEquipment::Upgrade refuses such a piece as well.
        if (piece.properties.empty()) {
            changes.push_back(fmt::format("bag[{}]: a piece without properties; dropped", i));
            continue;
        }
        // One differing property is enough. For a piece at level 12 with properties at 12 and 7,
        // SetLevel(12) is called once and one message is written, not one per property.
        const bool levelsDiffer = std::any_of(piece.properties.begin(), piece.properties.end(),
                                              [&](const EquipmentProperty& p) { return p.level != piece.level(); });
        if (levelsDiffer) {
            changes.push_back(
                fmt::format("bag[{}].properties: levels brought to the piece's level {}", i, piece.level()));
            piece.SetLevel(piece.level());
        }
        bag.push_back(std::move(piece));
    }
    data.bag = std::move(bag);
    return changes;
}
