#pragma once
// The gift service: the daily and the online calendar, what is unlocked, claimed and claimable,
// and the claims themselves.
//
// A calendar is in a cycle from its start (a named timestamp of the date-time service under the
// calendar's name) until start + its resetDuration. When a cycle is over, or none has begun, the
// calendar's claims are cleared, its rows are drawn anew from the generation table
// (GiftCalendarConfigs, through the one seeded generator) and now becomes the new start. The
// rows and claims live in the profile, so a cycle keeps its gifts across restarts.
//
// The service checks the cycles when it starts and again whenever the game comes back to the
// front, so a phone that keeps the game in the background for days still gets its new cycle.
// Every time is the clock service's. The clock may be moved by the player either way: a start
// that lies in the future is brought back to now (the claims of the cycle stay, so nothing is
// paid twice), and no duration it reports is ever negative.
//
// A component that registers itself when created unless a ManagerGift is registered already;
// it belongs on the persistent "Service" object. Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/GiftCalendarConfigs.h"
#include "SubModule/ProfileRecords.h"
#include "SubModule/UserData.h"
#include "engine/Platform/Clock.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData;
class ManagerDateTime;
class ManagerEvents;

class ManagerGift : public engine::Component {
public:
    static constexpr const char* kDailyGift = "gift_daily";
    static constexpr const char* kOnlineGift = "gift_online";

    ConfigRef<GiftCalendarConfigs> generator;

    static void Describe(engine::TypeBuilder<ManagerGift>& t) { t.Field("generator", &ManagerGift::generator); }

    // Where a gift id lives: its calendar, its row and its position there.
    struct GiftPlace {
        std::string giftName;
        bool premium = false;
        size_t index = 0;
    };
    // Every gift id of both rows of every calendar; rebuilt whenever a calendar is refilled.
    const std::map<std::string, GiftPlace>& hashGiftIdAndName() const { return _places; }

    // The gift of that id in the profile, or nullptr for an id no calendar holds.
    const GiftData* GetGift(const std::string& id);
    // The calendar's start + the gift's unlock time has come. False for an unknown id.
    bool Unlocked(const std::string& id);
    // Whether the calendar's claim record holds the id (an empty record is added when the
    // calendar has none yet).
    bool IsClaimed(const std::string& id);
    // Unlocked, not claimed, and for a premium gift the premium status.
    bool CanClaim(const std::string& id);
    // When CanClaim: records the claim, credits the rewards, raises UpdateCurrency, asks for a
    // save at once and returns true. Otherwise false and nothing changes.
    bool Claim(const std::string& id);
    // The unbroken run of unlocked normal gifts from the first, over the number of normal gifts.
    float GetProgress(const std::string& giftName);
    // The first calendar with that name; nullptr (and "No gift found.") when none.
    GiftConfigs* GetGiftConfigs(const std::string& giftName);
    // Any gift of the normal row, or else of the premium row, can be claimed.
    bool HasGift(const std::string& giftName);
    // Seconds until the gift unlocks (0 once unlocked); for the countdown on a locked gift.
    int64_t SecondsUntilUnlocked(const std::string& id);
    // Seconds until the calendar's next cycle may start (0 when it is due).
    int64_t SecondsUntilNextCycle(const std::string& giftName);
    // `from` + the duration.
    static engine::DateTime GetTimeOut(engine::DateTime from, const DurationDetail& durationDetail);
    static int64_t ToSeconds(const DurationDetail& durationDetail);

    // The start sequence: old spin rewards converted, cycles checked, ids hashed. Runs once,
    // as soon as the profile is ready; the operations above run it first if needed.
    void StartService();
    bool started() const { return _started; }
    // Renews every calendar whose cycle is over (and refills one whose rows are empty); true
    // when any calendar changed.
    bool CheckAndResetGift();
    // Counts the refills, so a screen showing a calendar sees when to rebuild.
    uint64_t generation() const { return _generation; }

    // The generators, open for tests and tools: fill `config` for a new cycle.
    void Reset(GiftConfigs& config);

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    bool ProfileReady();
    ManagerUserData& Profile();
    ManagerDateTime& DateTime();
    engine::DateTime Now() const;
    engine::DateTime CycleStart(const std::string& giftName);
    GiftClaimData& ClaimRecord(const std::string& giftName);
    void FixRewardVersion250();
    void Hash();
    void ResetGift(const std::string& giftName);
    void Generate(GiftConfigs& config, const GiftCalendarRow& row);
    static void AutoFixID(GiftConfigs& config);

    ManagerUserData* _managerUserData = nullptr;
    ManagerDateTime* _managerDateTime = nullptr;
    std::map<std::string, GiftPlace> _places;
    bool _started = false;
    uint64_t _generation = 0;
};
