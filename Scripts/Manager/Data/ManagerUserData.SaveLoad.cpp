#include "Manager/Data/ManagerUserData.h"

#include "Manager/AdMulti/INoticePresenter.h"
#include "Manager/ServiceLocator.h"
#include "SubModule/UserDataJson.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Storage/KeyValueStore.h"

namespace {
constexpr size_t kMaxCorruptKeptBytes = size_t{1} << 20;

// Reads one stored generation; logs what the reader could not take, once per field.
std::optional<UserData> ReadGeneration(const std::string& text, const char* key, std::string& error) {
    std::vector<std::string> notes;
    auto loaded = UserDataFromJson(text, &error, &notes);
    if (loaded)
        for (const std::string& note : notes) engine::Log::Warning("Stored profile \"{}\": {}", key, note);
    return loaded;
}
}  // namespace

void ManagerUserData::LoadUserData() {
    auto& store = engine::Engine::Get().store();
    // What is on disk is learnt again: a profile that cannot be read leaves nothing known saved.
    _savedText.clear();
    _saveProblem = store.WriteProblem();

    const bool hasCurrent = store.HasKey(kProfileKey);
    const bool hasPrevious = store.HasKey(kPreviousProfileKey);
    if (!hasCurrent && !hasPrevious) {
        data = *UserDataFromJson(UserDataToJson(UserData{}));
        return;
    }

    std::string currentError = "there is none";
    if (hasCurrent) {
        const std::string text = store.GetString(kProfileKey);
        if (auto loaded = ReadGeneration(text, kProfileKey, currentError)) {
            data = std::move(*loaded);
            _savedText = text;
            return;
        }
        // Kept for a look by hand; written with the next save, in the same commit as the new
        // profile. Its first MiB is plenty to look at, and keeps a huge bad text from filling the disk.
        store.SetString(kCorruptProfileKey, text.substr(0, kMaxCorruptKeptBytes));
    }
    std::string previousError = "there is none";
    if (hasPrevious) {
        const std::string text = store.GetString(kPreviousProfileKey);
        if (auto loaded = ReadGeneration(text, kPreviousProfileKey, previousError)) {
            engine::Log::Warning(
                "Stored profile \"{}\" cannot be read ({}); kept it as \"{}\" and went on from the "
                "previous save \"{}\".",
                kProfileKey, currentError, kCorruptProfileKey, kPreviousProfileKey);
            data = std::move(*loaded);
            _savedText = text;
            return;
        }
    }
    // Starting over beats refusing to start.
    engine::Log::Warning(
        "Stored profile \"{}\" cannot be read ({}), nor the previous save \"{}\" ({}); kept it as "
        "\"{}\" and started a new profile.",
        kProfileKey, currentError, kPreviousProfileKey, previousError, kCorruptProfileKey);
    data = *UserDataFromJson(UserDataToJson(UserData{}));
}

bool ManagerUserData::Save() {
    auto& store = engine::Engine::Get().store();
    const std::string text = UserDataToJson(data);
    _saveRequested = false;
    if (text != _savedText) {
        // Two generations, switched in the one transaction of store.Save(): the text on disk so
        // far becomes the previous one, so a current text found unreadable later has a fallback.
        if (!_savedText.empty()) store.SetString(kPreviousProfileKey, _savedText);
        store.SetString(kProfileKey, text);
    }
    if (!store.Save()) {
        _saveProblem = store.WriteProblem().empty() ? "the store could not write" : store.WriteProblem();
        return false;
    }
    _savedText = text;
    _saveProblem.clear();
    return true;
}

bool ManagerUserData::SavedToDisk() const {
    return _saveProblem.empty() && !_saveRequested && !engine::Engine::Get().store().HasUnsavedChanges();
}

void ManagerUserData::TellPlayerIfSavesFail() {
    if (_saveProblem.empty() || _saveNoticeShown) return;
    if (!ServiceLocator::ServiceAvailable<INoticePresenter>()) return;
    INoticePresenter* presenter = ServiceLocator::GetService<INoticePresenter>();
    if (!presenter || !presenter->CanShow()) return;
    _saveNoticeShown = true;
    engine::Log::Warning("Told the player that progress cannot be saved ({})", _saveProblem);
    presenter->ShowConfirm(kSaveFailedNoticeKey, "ok");
}
