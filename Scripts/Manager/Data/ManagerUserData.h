#pragma once
// The profile service: owns the player's profile (`data`) and the per-process values beside it
// (`tmpData`). It is the first core service: boot creates it on the "Service" object, registers it
// and awaits Initialize before any other service starts, so everything else may read the profile
// from its first moment.
//
// Everything runs on the main thread. Nothing here raises events: whoever changes balances or
// progress raises UpdateCurrency / UpdateUI itself.
//
// Persistence. The profile is read once (Initialize) and written whole, as the JSON of
// UserDataJson.h under the key "data", by Save. Saves happen when the application loses focus,
// when it quits, and in the frame after someone called RequestSave (at most one save per frame,
// however many requests). None of them happens before the profile is loaded and repaired
// (tmpData.ready), so a half-started process can never overwrite a good profile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Manager/IService.h"
#include "SubModule/DefineClasses.h"
#include "SubModule/UserData.h"
#include "engine/Platform/Device.h"
#include "engine/Scene/GameObject.h"

class ManagerUserData : public engine::Component, public IService {
public:
    // The key-value store key of the profile.
    static constexpr const char* kProfileKey = "data";
    // The profile text saved before the current one: the fallback when the current one cannot
    // be read. Both change together, in one transaction of the store.
    static constexpr const char* kPreviousProfileKey = "data_previous";
    // Where an unreadable stored profile is kept (the latest one) before a new profile replaces
    // it, so that it can still be looked at or recovered by hand.
    static constexpr const char* kCorruptProfileKey = "data_corrupt";
    // The notice shown once when progress cannot be written (a full disk, a read-only folder).
    static constexpr const char* kSaveFailedNoticeKey = "save_failed";

    UserData data;
    TemporaryUserData tmpData;

    // --- lifecycle (ManagerUserData.cpp)
    // Loads and repairs the profile; completes at once with true.
    engine::Task<bool> Initialize() override;
    void Destroy() override {}

    // --- persistence (ManagerUserData.SaveLoad.cpp)
    // Replaces `data` with the stored profile. No stored profile is a first start: the JSON of a
    // fresh UserData is read instead, so the constructor defaults apply. A stored text that cannot
    // be read is kept under kCorruptProfileKey and the previous save (kPreviousProfileKey) is read
    // instead; only when that fails too does the player start over as on a first start. Each
    // fallback is reported as a warning.
    void LoadUserData();
    // Writes `data` under kProfileKey (the text saved before it moving to kPreviousProfileKey) and
    // commits the store. Clears any pending request. False when the store could not write: the
    // player is then told once (a notice), play goes on from memory and the next Save tries again.
    bool Save();
    // True when everything of the profile is on disk: no request waiting, no failed save.
    bool SavedToDisk() const;
    // Asks for a save at the end of this frame. For changes worth keeping even if the process dies
    // before the next loss of focus: a level's end, a purchase, a claim.
    void RequestSave() { _saveRequested = true; }
    bool SaveRequested() const { return _saveRequested; }

    // --- once-only flags and lookups (ManagerUserData.GetSetData.cpp)
    bool IsShowedUI(UiName uiName) const;
    void ShowUI(UiName uiName);
    // Exact, case-sensitive.
    bool IsShowedContent(const std::string& content) const;
    void ShowContent(const std::string& content);
    bool IsOfferGiftClaimed(OfferAndGift id) const;
    void ClaimOfferGift(OfferAndGift id);
    // A copy of the first entry of tankInfos with that id.
    std::optional<TankInfo> GetTankAllyInfo(GameEntityId tankId) const;

    // --- region levels (ManagerUserData.GetSetData.cpp)
    // Levels won in the region being played.
    int32_t level() { return levelByGameType(tmpData.gameType); }
    // Creates the region's entry when missing (see UserData::GetUserDataByGameType).
    int32_t levelByGameType(EGameType gameType);
    // Sum over the regions that have an entry.
    int32_t levelTotal() const;
    void SetLevel(int32_t delta) { SetLevel(delta, tmpData.gameType); }
    // Never below 0.
    void SetLevel(int32_t delta, EGameType gameType);
    void SetGameType(EGameType gameType);

    // --- balances (ManagerUserData.Currency.cpp)
    // Balances are 32-bit and saturate: adding never wraps past INT32_MAX, nor a forced
    // decrease past INT32_MIN. None of these raises an event, logs or saves.
    // 0 for an item never held.
    int32_t GetBalance(Items item) const;
    bool Enough(Items items, int32_t balance) const;
    // A decrease the balance cannot pay fails and changes nothing; anything else applies.
    bool SetBalance(Items items, int32_t delta);
    // Each entry in order; one that cannot be paid is skipped, the others still apply.
    void SetBalance(const std::vector<ItemBalance>& items);
    // Adds without any test, creating the entry (at the end of currencyData) when missing.
    void OnSetBalance(Items items, int32_t delta);

    // The language code chosen for a device language on the first start ("en" for any other).
    static const char* LanguageCode(engine::SystemLanguage language);

protected:
    void LateUpdate(float deltaTime) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // The start sequence after LoadUserData (ManagerUserData.Config.cpp), in order. The first
    // brings every stored value into range (ProfileSanitizer) and logs each change once.
    void SanitizeUserData();
    void WorkOnFirstSession();
    void CheckAndAddTank();
    void CheckAndAddGiftConfig();
    void FixLevelCalculatorEnemyStar();
    void FixBulletData();
    void Language();

    // Shows the save-failure notice once, as soon as a screen can show it.
    void TellPlayerIfSavesFail();

    bool _saveRequested = false;
    // The profile text the store holds on disk (empty before the first load or save).
    std::string _savedText;
    // Why the last save, or the opening of the store, failed; empty when saves work.
    std::string _saveProblem;
    bool _saveNoticeShown = false;
};
