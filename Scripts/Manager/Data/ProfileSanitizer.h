#pragma once
// The step between a parsed profile and the game: every stored value is brought into the range the
// rules can use, so that no stored number, text or list can crash, overflow or stall the game,
// whatever wrote it (an older build, a newer one, a bad disk or a curious player).
//
// What it does, field by field (paths as in the stored JSON):
//   - numbers: into the range of kIntRanges (levels 0..kMaxLevel, balances at least 0, the
//     bullet power 0..999, a science level 1..kMaxScienceLevel, ...); any number not listed there
//     into 0..kMaxCount. Reals into -kMaxStat..kMaxStat.
//   - enumerations: a number that names nothing becomes the first-start default of its field; a
//     list element holding one is dropped (a balance of an unknown item, a region that does not
//     exist). The selected and previewed tank must be a playable tank.
//   - texts: at most kMaxTextBytes bytes (cut at a character boundary); the language must be one
//     the game has, else it is chosen again from the device.
//   - lists: at most kMaxListEntries entries; a second entry for the same item, region, science or
//     tank is dropped (the first is the one the game reads).
//   - equipment: a piece without properties is dropped; its properties follow its level.
//   - the controls: sizes 70..150 %, opacities 20..100 % (0 stays: it means "as shipped"),
//     offsets within kMaxOffset, keys scancodes below kMaxKey; a key bound twice keeps its
//     first action, and the back key (Escape, a phone's back) is never bound.
//   - the city's towers are always empty.
//   - a session count of 0 in a profile with balances or regions becomes 1, so a lost count never
//     turns the next start into a first start (which empties the balances).
// Each change is described once, with the field's path, for the caller to log.
//
// The limits leave the arithmetic on stored values (a level + 1, a balance + a reward, a sum of
// region levels) far from 32-bit overflow.
#include <cstdint>
#include <string>
#include <vector>

#include "SubModule/UserData.h"

class ProfileSanitizer {
public:
    static constexpr int32_t kMaxLevel = 100'000;        // levels won in one region
    static constexpr int32_t kMaxCount = 1'000'000'000;  // balances, sessions, ids, durations
    static constexpr int32_t kMaxScienceLevel = 200;
    static constexpr int32_t kMaxBulletValue = 999;
    static constexpr int32_t kMaxEquipmentLevel = 1'000;
    static constexpr int32_t kMaxEquipmentHole = 15;
    static constexpr float kMaxStat = 1'000'000.f;
    static constexpr size_t kMaxTextBytes = 256;
    static constexpr size_t kMaxListEntries = 1'024;
    static constexpr int32_t kMaxKey = 511;  // the keyboard's scancodes
    // Scancodes of Escape and a phone's back button: the back key of every screen.
    static constexpr int32_t kEscapeKey = 41;
    static constexpr int32_t kAppBackKey = 270;

    static bool IsReservedKey(int32_t key);

    // Brings `data` into range; one line per change ("userDataByGameTypes[0].level: -3 -> 0").
    static std::vector<std::string> Sanitize(UserData& data);
};
