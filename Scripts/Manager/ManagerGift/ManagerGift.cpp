/*
 * Runs gift calendars whose rows and claims live in the user profile and whose cycle starts live
 * in the date-time service. Once both are available, StartService converts old rewards, renews
 * finished cycles and builds _places, the index from gift id to position. Lookups go from the id
 * through _places to the row in the profile, so the index has to be rebuilt after Generate redraws
 * a calendar. Claim pays only after CanClaim has weighed the clock, the claim record and the
 * premium status. Profile() is the common way to the data and starts the service on first use.
 */
#include "Manager/ManagerGift/ManagerGift.h"

#include <algorithm>

#include <fmt/format.h>

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerDateTime.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void ManagerGift::Awake() {
    if (!ServiceLocator::ServiceAvailable<ManagerGift>()) ServiceLocator::AddService<ManagerGift>(this);
}

void ManagerGift::Start() {
    if (ProfileReady()) StartService();
}

void ManagerGift::Update(float) {
    // The boot may still be loading the profile when this component starts.
    if (!_started && ProfileReady()) StartService();
}

void ManagerGift::OnApplicationFocus(bool hasFocus) {
    // Before the start there is nothing to do here, since StartService checks the cycles itself.
    if (hasFocus && _started) CheckAndResetGift();
}

void ManagerGift::OnDestroy() { ServiceLocator::RemoveService<ManagerGift>(this); }

// Polled each frame until the start, so a service that is not there yet gives false, where
// Profile() would go on to fetch it and throw on null. The date-time service counts too, because
// the cycle check reads its stored starts.
bool ManagerGift::ProfileReady() {
    if (!_managerUserData) {
        if (!ServiceLocator::ServiceAvailable<ManagerUserData>()) return false;
        _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    }
    return _managerUserData && _managerUserData->tmpData.ready && ServiceLocator::ServiceAvailable<ManagerDateTime>();
}

ManagerUserData& ManagerGift::Profile() {
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (!_managerUserData) throw engine::NullReferenceError("ManagerGift: the profile service is empty");
    // An operation called before Start or Update got to it still finds the cycles checked and the
    // ids indexed.
    if (!_started && _managerUserData->tmpData.ready) StartService();
    return *_managerUserData;
}

ManagerDateTime& ManagerGift::DateTime() {
    if (!_managerDateTime) _managerDateTime = ServiceLocator::GetService<ManagerDateTime>();
    if (!_managerDateTime) throw engine::NullReferenceError("ManagerGift: the date-time service is empty");
    return *_managerDateTime;
}

engine::DateTime ManagerGift::Now() const { return engine::Engine::Get().clock().Now(); }

// Without a stored start the cycle counts as beginning now, so a gift shows its full wait. Nothing
// is written here; only CheckAndResetGift stores starts.
engine::DateTime ManagerGift::CycleStart(const std::string& giftName) {
    const engine::DateTime now = Now();
    return DateTime().Have(giftName) ? DateTime().Get(giftName, now) : now;
}

void ManagerGift::StartService() {
    if (_started) return;
    // Set before the steps below: each of them calls Profile(), which would enter StartService
    // again and recurse without end while this is false.
    _started = true;
    Profile();
    FixRewardVersion250();
    CheckAndResetGift();
    // CheckAndResetGift builds the index only when it changed a calendar. When all cycles are
    // still running, this call is what fills _places.
    Hash();
}

// Swaps the item in both rows and leaves the amounts alone. It asks for no save; rows already
// converted pass through a later run unchanged.
void ManagerGift::FixRewardVersion250() {
    for (GiftConfigs& config : Profile().data.giftConfigs)
        for (auto* row : {&config.normalRewards, &config.premiumRewards})
            for (GiftData& gift : *row)
                for (ItemBalance& reward : gift.rewards)
                    if (reward.item == Items::SpinPieceOfEquipment) reward.item = Items::SpinEquipment;
}

bool ManagerGift::CheckAndResetGift() {
    bool changed = false;
    // One reading of the clock serves all calendars, so those renewed together get the same start.
    const engine::DateTime now = Now();
    for (GiftConfigs& config : Profile().data.giftConfigs) {
        const std::string& name = config.giftName;
        if (DateTime().Have(name)) {
            const engine::DateTime start = DateTime().Get(name, now);
            if (start > now) {
                // The clock was put back: the cycle restarts its count from now, with its claims,
                // so a gift claimed in it cannot be claimed again.
                engine::Log::Warning("Gift {0}: cycle start {1} lies ahead of now {2}; counting from now.", name,
                                     start.ToString(), now.ToString());
                // With a stored start of 12:00 and the clock put back to 10:00, the start becomes
                // 10:00 and the full cycle length runs from there.
                DateTime().Set(name, now);
            }
            // `start` still holds the old future time after the correction above, so the first
            // test keeps that cycle running. The end itself is no longer inside the cycle: at
            // exactly start + resetDuration the calendar is renewed.
            const bool running = start > now || GetTimeOut(start, config.resetDuration) > now;
            // Premium gifts are made one for each normal gift, so rows of different length count
            // as damaged too.
            const bool empty =
                config.normalRewards.empty() || config.premiumRewards.size() != config.normalRewards.size();
            // DoNotReset calendars are left out of the repair because Reset never fills them; they
            // would otherwise report a change at every check.
            if (running && !(empty && config.resetGiftType != EResetGiftType::DoNotReset)) continue;
            if (running) {
                // Rows lost while the cycle runs would leave the calendar empty until it ends.
                engine::Log::Warning("Gift {0}: its rows are empty within its cycle; drawing them again.", name);
                // Start and claims stay. Ids depend only on calendar name, position and row, so a
                // gift claimed before the redraw remains claimed at its position.
                Reset(config);
                changed = true;
                continue;
            }
        }
        // The claims have to go with the old cycle: the new rows carry the same ids, and an old
        // claim would block the new gift. A DoNotReset calendar also gets here, and then loses its
        // claims and gets a new start but keeps its rows.
        ResetGift(name);
        Reset(config);
        DateTime().Set(name, now);
        changed = true;
    }
    if (changed) {
        // Goes up once per check, however many calendars changed.
        ++_generation;
        Hash();
        Profile().RequestSave();
    }
    return changed;
}

void ManagerGift::ResetGift(const std::string& giftName) {
    auto& claims = Profile().data.giftClaimData;
    claims.erase(std::remove_if(claims.begin(), claims.end(),
                                [&](const GiftClaimData& record) { return record.giftName == giftName; }),
                 claims.end());
}

// Stores positions instead of pointers, since a refill replaces the row contents. If an id occurs
// twice, emplace keeps the first place found.
void ManagerGift::Hash() {
    _places.clear();
    for (const GiftConfigs& config : Profile().data.giftConfigs) {
        for (size_t i = 0; i < config.normalRewards.size(); ++i)
            _places.emplace(config.normalRewards[i].id, GiftPlace{config.giftName, false, i});
        for (size_t i = 0; i < config.premiumRewards.size(); ++i)
            _places.emplace(config.premiumRewards[i].id, GiftPlace{config.giftName, true, i});
    }
}

void ManagerGift::Reset(GiftConfigs& config) {
    switch (config.resetGiftType) {
        case EResetGiftType::DoNotReset:
            return;
        case EResetGiftType::DailyGift:
        case EResetGiftType::OnlineGift: {
            // Generate takes the position modulo the length of typeSequence, so an empty sequence
            // must be stopped here. Returning before Generate also keeps the old rows, which it
            // clears first.
            const GiftCalendarRow* row = generator->Find(config.resetGiftType);
            if (!row || row->unlocks.empty() || row->typeSequence.empty()) {
                engine::Log::Error("Gift {0}: the table '{1}' has no usable row for {2}; the calendar stays as it is.",
                                   config.giftName, generator.name(), config.resetGiftType);
                return;
            }
            Generate(config, *row);
            return;
        }
    }
    // Each case above returns, so only a value outside the listed reset types gets here.
    engine::Log::Error("Gift {0}: unknown reset type {1}; the calendar stays as it is.", config.giftName,
                       config.resetGiftType);
}

void ManagerGift::Generate(GiftConfigs& config, const GiftCalendarRow& row) {
    const GiftCalendarConfigs& table = *generator;
    auto& random = engine::Engine::Get().random();
    const auto& pool = table.boosterPool;
    const auto drawBooster = [&]() -> Items {
        if (pool.empty()) return Items::ItemShieldTank;
        return pool[static_cast<size_t>(random.Range(0, static_cast<int32_t>(pool.size())))];
    };

    config.normalRewards.clear();
    config.premiumRewards.clear();
    // The length is copied into the calendar, which is where the cycle check and the countdown
    // read it.
    config.resetDuration = row.cycle;
    for (size_t i = 0; i < row.unlocks.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // Both boosters are drawn for every gift, whatever its type needs.
        const Items o = drawBooster();
        Items r = drawBooster();
        // Tries for two different boosters, with kBoosterDraws draws for r at most, the first
        // included. The limit ends the loop when the pool holds a single booster; r then equals o.
        for (int draws = 1; r == o && draws < GiftCalendarConfigs::kBoosterDraws; ++draws) r = drawBooster();

        GiftData gift;
        gift.unlockDuration = DurationDetail{row.unlockType, row.unlocks[i]};
        // The types repeat when there are more gifts than types: with a sequence of 3 and 7
        // unlocks, the gifts take entries 0, 1, 2, 0, 1, 2, 0.
        const int32_t type = row.typeSequence[i % row.typeSequence.size()];
        if (const GiftTypeRow* rewards = table.FindType(type)) {
            for (const GiftRewardSlot& slot : rewards->rewards) {
                switch (slot.kind) {
                    case EGiftRewardKind::Item:
                        gift.rewards.push_back({slot.item, slot.amount});
                        break;
                    case EGiftRewardKind::Gold:
                        gift.rewards.push_back({Items::Gold, row.gold.At(index)});
                        break;
                    case EGiftRewardKind::Gem:
                        gift.rewards.push_back({Items::BlueGem, row.gem.At(index)});
                        break;
                    case EGiftRewardKind::BoosterO:
                        gift.rewards.push_back({o, 1});
                        break;
                    case EGiftRewardKind::BoosterR:
                        gift.rewards.push_back({r, 1});
                        break;
                }
            }
        } else {
            engine::Log::Error("Gift {0}: no gift type {1} in '{2}'; gift {3} pays nothing.", config.giftName, type,
                               generator.name(), i + 1);
        }
        // A gift of unknown type is added as well, without rewards, so later gifts keep their
        // position, unlock time and id.
        config.normalRewards.push_back(std::move(gift));
    }
    // Premium gifts copy the finished normal ones, so both unlock together and hold the same
    // boosters. The multiplier applies to each reward, boosters included: with a multiplier of 2,
    // 100 gold becomes 200 and 1 booster becomes 2.
    for (const GiftData& normal : config.normalRewards) {
        GiftData premium = normal;
        for (ItemBalance& reward : premium.rewards) reward.balance *= table.premiumMultiplier;
        config.premiumRewards.push_back(std::move(premium));
    }
    AutoFixID(config);
}

// Numbers count from 1, so the first daily gift is "gift_daily_1_normal" and its counterpart
// "gift_daily_1_premium". Claims are stored under these ids, so changing the format would orphan
// the claims of a running cycle.
void ManagerGift::AutoFixID(GiftConfigs& config) {
    for (size_t i = 0; i < config.normalRewards.size(); ++i) {
        config.normalRewards[i].id = fmt::format("{0}_{1}_normal", config.giftName, i + 1);
        config.normalRewards[i].needPremium = false;
    }
    for (size_t i = 0; i < config.premiumRewards.size(); ++i) {
        config.premiumRewards[i].id = fmt::format("{0}_{1}_premium", config.giftName, i + 1);
        config.premiumRewards[i].needPremium = true;
    }
}

const GiftData* ManagerGift::GetGift(const std::string& id) {
    // Called for its side effect: it may start the service, which fills _places before the lookup
    // below.
    Profile();
    auto it = _places.find(id);
    if (it == _places.end()) return nullptr;
    for (const GiftConfigs& config : Profile().data.giftConfigs) {
        if (config.giftName != it->second.giftName) continue;
        const auto& row = it->second.premium ? config.premiumRewards : config.normalRewards;
        // Bounds and id are both checked, so an outdated place gives nullptr and not a
        // neighbouring gift. The pointer leads into the profile's row and does not survive a
        // refill.
        if (it->second.index < row.size() && row[it->second.index].id == id) return &row[it->second.index];
    }
    return nullptr;
}

int64_t ManagerGift::ToSeconds(const DurationDetail& d) { return DurationSeconds(d.timeType, d.value); }

engine::DateTime ManagerGift::GetTimeOut(engine::DateTime from, const DurationDetail& durationDetail) {
    return from.AddSeconds(ToSeconds(durationDetail));
}

int64_t ManagerGift::SecondsUntilUnlocked(const std::string& id) {
    const GiftData* gift = GetGift(id);
    // An unknown id gives 0, the same as an unlocked gift, which is why Unlocked looks the gift up
    // first.
    if (!gift) return 0;
    const engine::DateTime now = Now();
    engine::DateTime start = CycleStart(_places.at(id).giftName);
    // Limits the wait to the gift's own duration if the clock was put back and the start not yet
    // corrected. Example: start 12:00, now 12:10 and a 30 minute unlock leave 1200 seconds.
    if (start > now) start = now;
    return std::max<int64_t>(0, GetTimeOut(start, gift->unlockDuration).seconds - now.seconds);
}

int64_t ManagerGift::SecondsUntilNextCycle(const std::string& giftName) {
    const GiftConfigs* config = GetGiftConfigs(giftName);
    if (!config) return 0;
    const engine::DateTime now = Now();
    engine::DateTime start = CycleStart(giftName);
    if (start > now) start = now;
    return std::max<int64_t>(0, GetTimeOut(start, config->resetDuration).seconds - now.seconds);
}

bool ManagerGift::Unlocked(const std::string& id) {
    const GiftData* gift = GetGift(id);
    if (!gift) {
        engine::Log::Warning("Gift {0} is not in any calendar.", id);
        return false;
    }
    return SecondsUntilUnlocked(id) == 0;
}

// The reference points into the claims vector, and adding another record can move it, so use it at
// once and do not keep it.
GiftClaimData& ManagerGift::ClaimRecord(const std::string& giftName) {
    auto& claims = Profile().data.giftClaimData;
    for (GiftClaimData& record : claims)
        if (record.giftName == giftName) return record;
    claims.push_back(GiftClaimData{giftName, {}});
    return claims.back();
}

bool ManagerGift::IsClaimed(const std::string& id) {
    Profile();
    auto it = _places.find(id);
    if (it == _places.end()) return false;
    const auto& claimed = ClaimRecord(it->second.giftName).claimed;
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

bool ManagerGift::CanClaim(const std::string& id) {
    const GiftData* gift = GetGift(id);
    if (!gift || !Unlocked(id) || IsClaimed(id)) return false;
    return !gift->needPremium || Profile().data.premium();
}

bool ManagerGift::Claim(const std::string& id) {
    if (!CanClaim(id)) return false;
    // A copy, so the rewards stay valid even if the rows are refilled while the claim is being
    // paid.
    const GiftData gift = *GetGift(id);
    // Recorded before the credit and the event. Listeners run inside DispatcherListener, and one
    // that asks CanClaim or HasGift must already find this gift claimed.
    ClaimRecord(_places.at(id).giftName).claimed.push_back(id);
    ManagerUserData& profile = Profile();
    profile.SetBalance(gift.rewards);
    profile.RequestSave();
    if (ServiceLocator::ServiceAvailable<ManagerEvents>())
        if (ManagerEvents* events = ServiceLocator::GetService<ManagerEvents>())
            events->DispatcherListener(EventId::UpdateCurrency);
    return true;
}

float ManagerGift::GetProgress(const std::string& giftName) {
    const GiftConfigs* config = GetGiftConfigs(giftName);
    if (!config || config->normalRewards.empty()) return 0.f;
    size_t unlocked = 0;
    for (const GiftData& gift : config->normalRewards) {
        // Stops at the first locked gift: with gifts 1, 2 and 4 of 7 unlocked the result is 2/7.
        // Claimed gifts still count, since only the unlock time matters.
        if (!Unlocked(gift.id)) break;
        ++unlocked;
    }
    return static_cast<float>(unlocked) / static_cast<float>(config->normalRewards.size());
}

GiftConfigs* ManagerGift::GetGiftConfigs(const std::string& giftName) {
    for (GiftConfigs& config : Profile().data.giftConfigs)
        if (config.giftName == giftName) return &config;
    engine::Log::Error("No gift found.");
    return nullptr;
}

bool ManagerGift::HasGift(const std::string& giftName) {
    const GiftConfigs* config = GetGiftConfigs(giftName);
    if (!config) return false;
    for (const auto* row : {&config->normalRewards, &config->premiumRewards})
        for (const GiftData& gift : *row)
            if (CanClaim(gift.id)) return true;
    return false;
}
