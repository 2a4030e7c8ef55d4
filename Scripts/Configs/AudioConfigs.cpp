/*
 * Reads, writes and checks the table that maps audio ids to clip files, plus the list of battle
 * noise clips. Load turns JSON into rows and collects problems instead of stopping. At run time
 * FindRow is the base of the lookups: GetClipName builds on it, and GetAudioClip passes the name
 * on to the running engine's audio. CheckClips is separate authoring work that reads the WAV files
 * itself and needs no engine.
 */
#include "Configs/AudioConfigs.h"

#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/Audio/Audio.h"
#include "engine/Audio/WavFile.h"
#include "engine/Content/JsonReader.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {

// A key outside this set is an error of its row, so a misspelling such as "audioclip" is reported
// by name.
const std::set<std::string> kRowKeys = {"audioClipId", "name", "AudioClip"};

// Below this the loudest 50 ms of an effect is too quiet beside the others; above it, too loud.
constexpr float kQuietestWindowRms = 0.06f;  // about -24 dBFS
constexpr float kLoudestWindowRms = 0.5f;    // about -6 dBFS
constexpr float kClipLevel = 0.999f;

std::string Describe(AudioClipId id) { return fmt::format("{} ({})", ToName(id), ToInt(id)); }

}  // namespace

// Rows are judged one by one with a local `ok` flag. A problem clears the flag but reading mostly
// goes on, so one pass can report several problems of the same row.
AudioConfigs AudioConfigs::Load(const std::filesystem::path& file, std::vector<std::string>* errors) {
    AudioConfigs table;
    engine::JsonReader r = engine::JsonReader::FromFile(file);
    if (r.Ok() && !r.IsObject()) r.Fail("expected an object with \"audioData\" and \"war_noise\"");
    if (r.Ok()) {
        // Both the start value and the fallback are 1, so a file without a version is read as
        // version 1. Another version records an error, but there is no return here and control
        // goes on to the lists.
        int32_t version = 1;
        r.Int("version", version, 1);
        if (version != 1) r.Fail("version", fmt::format("this build reads version 1, not {}", version));
        r.Each("audioData", [&](engine::JsonReader& row, size_t) {
            if (!row.IsObject()) {
                row.Fail("expected an object with \"audioClipId\" and \"AudioClip\"");
                return;
            }
            bool ok = true;
            for (const auto& [key, value] : row.Value().items())
                if (!kRowKeys.count(key)) {
                    row.Fail(key, "unknown key (a row has \"audioClipId\", \"name\" and \"AudioClip\")");
                    ok = false;
                }
            AudioData data;
            int32_t number = 0;
            bool idOk = row.Int("audioClipId", number);
            if (idOk) {
                data.audioClipId = static_cast<AudioClipId>(number);
                if (!IsDefined(data.audioClipId)) {
                    row.Fail("audioClipId", fmt::format("{} is not an AudioClipId", number));
                    idOk = false;
                }
            }
            ok = idOk && ok;
            if (row.Has("name")) {
                std::string name;
                if (!row.String("name", name)) {
                    ok = false;
                } else if (idOk && name != ToName(data.audioClipId)) {
                    // With the ids of the sample table, 127 with "Button" passes and 127 with
                    // "Removed_1" is refused.
                    row.Fail("name", fmt::format("\"{}\" does not match audioClipId {} ({})", name, number,
                                                 ToName(data.audioClipId)));
                    ok = false;
                }
            }
            if (!row.Has("AudioClip")) {
                row.Fail("AudioClip", "missing (null for a row without a sound)");
                ok = false;
            } else if (!row.Value()["AudioClip"].is_null()) {
                // The read comes before `&& ok`, so a wrong type is still reported when the row
                // has already failed. A null skips this and leaves the clip name empty.
                ok = row.String("AudioClip", data.AudioClip) && ok;
            }
            // A second row with the same id is kept here; lookups use the first and CheckClips
            // reports the repeat.
            if (ok) table.audioData.push_back(std::move(data));
        });
        r.Each(
            "war_noise",
            [&](engine::JsonReader& element, size_t) {
                if (!element.Value().is_string() || element.Value().get<std::string>().empty())
                    element.Fail("expected the file of a sound");
                else
                    table.war_noise.push_back(element.Value().get<std::string>());
            },
            true);
    }
    if (errors) errors->insert(errors->end(), r.Errors().begin(), r.Errors().end());
    return table;
}

// Each call reads the file again and makes a new table. The result is not null even when the file
// is unusable; the table is then empty.
std::shared_ptr<const AudioConfigs> AudioConfigs::LoadShared(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    auto table = std::make_shared<const AudioConfigs>(Load(file, &errors));
    for (const auto& e : errors) engine::Log::Error("{}", e);
    return table;
}

std::filesystem::path AudioConfigs::ResolveAssetPath(const std::filesystem::path& relative) {
    if (relative.is_absolute()) return relative;
    if (engine::Engine::Exists() && !engine::Engine::Get().Config().assetsDir.empty())
        return engine::Engine::Get().Config().assetsDir / relative;
    return std::filesystem::path(IRONBRICK_ASSETS_DIR) / relative;
}

std::string AudioConfigs::ToText() const {
    // One row per line: the table is long and read by people more than by diff tools.
    std::string out = "{\n  \"version\": 1,\n  \"audioData\": [\n";
    for (size_t i = 0; i < audioData.size(); ++i) {
        const AudioData& d = audioData[i];
        // The doubled braces are fmt's escape for literal ones. Names go through nlohmann's dump
        // so that quotes and backslashes are escaped. With two rows the first gets a comma (1 < 2)
        // and the last none (2 < 2), since JSON allows no trailing comma.
        out += fmt::format("    {{ \"audioClipId\": {}, \"name\": {}, \"AudioClip\": {} }}{}\n", ToInt(d.audioClipId),
                           nlohmann::json(ToName(d.audioClipId)).dump(),
                           d.AudioClip.empty() ? std::string("null") : nlohmann::json(d.AudioClip).dump(),
                           i + 1 < audioData.size() ? "," : "");
    }
    out += "  ],\n  \"war_noise\": [\n";
    for (size_t i = 0; i < war_noise.size(); ++i)
        out += fmt::format("    {}{}\n", nlohmann::json(war_noise[i]).dump(), i + 1 < war_noise.size() ? "," : "");
    out += "  ]\n}\n";
    return out;
}

bool AudioConfigs::Save(const std::filesystem::path& file, std::string* error) const {
    std::string text = ToText();
    return engine::WriteFileBytes(
        file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

// The pointer refers into audioData, so adding or removing rows can leave it dangling.
const AudioData* AudioConfigs::FindRow(AudioClipId audioClipId) const {
    for (const auto& row : audioData)
        if (row.audioClipId == audioClipId) return &row;
    return nullptr;
}

const std::string& AudioConfigs::GetClipName(AudioClipId audioClipId) const {
    // Static because a reference is returned: it must outlive the call when there is no row.
    static const std::string kNone;
    const AudioData* row = FindRow(audioClipId);
    return row ? row->AudioClip : kNone;
}

const engine::AudioClip* AudioConfigs::GetAudioClip(AudioClipId audioClipId) const {
    const std::string& name = GetClipName(audioClipId);
    if (name.empty() || !engine::Engine::Exists()) return nullptr;
    return engine::Engine::Get().audio().LoadClip(name);
}

std::vector<const engine::AudioClip*> AudioConfigs::GetWarNoise() const {
    std::vector<const engine::AudioClip*> clips;
    if (!engine::Engine::Exists()) return clips;
    // Clips that fail to load are skipped, so the result can be shorter than war_noise and its
    // indexes need not match.
    for (const auto& name : war_noise)
        if (const auto* clip = engine::Engine::Get().audio().LoadClip(name)) clips.push_back(clip);
    return clips;
}

// New rows go to the end, so existing rows keep their place. A second call adds nothing and
// returns 0.
int AudioConfigs::AddMissingAudioClipId() {
    int added = 0;
    for (AudioClipId id : AllValues<AudioClipId>()) {
        if (FindRow(id)) continue;
        audioData.push_back(AudioData{id, ""});
        ++added;
    }
    return added;
}

ClipLengthRule LengthRuleFor(AudioClipId audioClipId) {
    switch (audioClipId) {
        case AudioClipId::HomeMusic:
        case AudioClipId::BattleMusic:
            return {20.0, 40.0, "music loop"};
        case AudioClipId::TankExplosion:
        case AudioClipId::HeadQuartersExplosion:
            return {0.6, 1.6, "explosion"};
        case AudioClipId::DoorClose:
        case AudioClipId::DoorOpen:
            return {0.3, 2.0, "door transition"};
        default:
            return {0.02, 1.0, "effect"};
    }
}

ClipLengthRule WarNoiseLengthRule() { return {0.3, 1.6, "battle noise"}; }

namespace {

// Reports the problems of one file under `label`. An unreadable or undecodable file ends the
// check, as there are no samples to measure; after that length, clipping and loudness are tested
// independently, so one clip can add up to three lines.
void CheckFile(const std::filesystem::path& folder, const std::string& name, const std::string& label,
               const ClipLengthRule& rule, bool isMusic, std::vector<std::string>& problems) {
    std::filesystem::path file = folder / name;
    std::string error;
    auto bytes = engine::ReadFileBytes(file, &error);
    if (!bytes) {
        problems.push_back(fmt::format("{}: {} ({}) {}", label, name, file.string(), error));
        return;
    }
    auto wav = engine::DecodeWav(*bytes, &error);
    if (!wav) {
        problems.push_back(fmt::format("{}: {} is not a WAV file we can check: {}", label, name, error));
        return;
    }
    engine::ClipStats stats = engine::AnalyseClip(*wav);
    // The 1e-9 slack keeps a clip exactly on a limit from failing through floating-point rounding.
    if (stats.length < rule.min - 1e-9 || stats.length > rule.max + 1e-9)
        problems.push_back(fmt::format("{}: {} lasts {:.3f} s; {}: {:.2f} to {:.2f} s", label, name, stats.length,
                                       rule.kind, rule.min, rule.max));
    if (stats.peak >= kClipLevel || stats.clippedSamples > 0)
        problems.push_back(fmt::format("{}: {} clips (peak {:.4f}, {} samples at full scale)", label, name, stats.peak,
                                       stats.clippedSamples));
    // Silence is floored at 1e-6 before the logarithm, which prints as -120 dBFS instead of minus
    // infinity. Music is held to the quiet limit but excused from the loud one.
    if (stats.loudestWindowRms < kQuietestWindowRms)
        problems.push_back(fmt::format("{}: {} is {} (loudest 50 ms at {:.1f} dBFS)", label, name,
                                       stats.peak < 1e-4f ? "silent" : "too quiet beside the others",
                                       20.0 * std::log10(std::max(stats.loudestWindowRms, 1e-6f))));
    else if (!isMusic && stats.loudestWindowRms > kLoudestWindowRms)
        problems.push_back(fmt::format("{}: {} is too loud beside the others (loudest 50 ms at {:.1f} dBFS)", label,
                                       name, 20.0 * std::log10(stats.loudestWindowRms)));
}

}  // namespace

std::vector<std::string> AudioConfigs::CheckClips(const std::filesystem::path& audioFolder) const {
    std::vector<std::string> problems;
    std::map<AudioClipId, int> rows;
    for (const auto& row : audioData) ++rows[row.audioClipId];
    for (AudioClipId id : AllValues<AudioClipId>()) {
        // The count is tested before the two soundless ids are skipped, so a doubled NotSet row is
        // reported as well.
        if (rows[id] > 1)
            problems.push_back(fmt::format("{}: {} rows; only the first one plays", Describe(id), rows[id]));
        if (id == AudioClipId::NotSet || id == AudioClipId::Removed_1) continue;
        const AudioData* row = FindRow(id);
        if (!row)
            problems.push_back(fmt::format("{}: no row", Describe(id)));
        else if (row->AudioClip.empty())
            problems.push_back(fmt::format("{}: no sound", Describe(id)));
    }
    // The second pass opens files. Ids that share a file are each checked, as their length rules
    // may differ.
    for (AudioClipId id : AllValues<AudioClipId>()) {
        const AudioData* row = FindRow(id);
        if (!row || row->AudioClip.empty()) continue;
        bool isMusic = id == AudioClipId::HomeMusic || id == AudioClipId::BattleMusic;
        CheckFile(audioFolder, row->AudioClip, Describe(id), LengthRuleFor(id), isMusic, problems);
    }
    if (war_noise.empty()) problems.push_back("war_noise: empty; the battle noise has nothing to play");
    for (size_t i = 0; i < war_noise.size(); ++i)
        CheckFile(audioFolder, war_noise[i], fmt::format("war_noise[{}]", i), WarNoiseLengthRule(), false, problems);
    return problems;
}
