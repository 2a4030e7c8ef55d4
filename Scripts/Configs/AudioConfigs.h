#pragma once
// The audio table: which clip each AudioClipId plays, and the clips of the battle noise.
// Authored as assets/configs/AudioConfigs.json:
//
//   { "version": 1,
//     "audioData": [ { "audioClipId": 127, "name": "Button", "AudioClip": "sfx/button.wav" },
//                    { "audioClipId": 128, "name": "Removed_1", "AudioClip": null }, ... ],
//     "war_noise": [ "sfx/war_noise_1.wav", ... ] }
//
// Ids are written as numbers, as everywhere in our tables; "name" is optional and only there
// for the people editing the file (it must match the number when given). Clip names are
// relative to assets/audio. A row whose "AudioClip" is null or "" has no sound.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SubModule/DefineClasses.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {
class AudioClip;
}

struct AudioData {
    AudioClipId audioClipId = AudioClipId::NotSet;
    // The clip's file under assets/audio; empty for a row without a sound.
    std::string AudioClip;

    bool operator==(const AudioData&) const = default;
};

class AudioConfigs {
public:
    static constexpr const char* kDefaultFile = "configs/AudioConfigs.json";

    std::vector<AudioData> audioData;
    std::vector<std::string> war_noise;

    // Reads a table. Every problem goes to `errors` (file and JSON path in each line); the
    // rows that are sound are kept, so a table with one bad row still plays the others.
    static AudioConfigs Load(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);
    // As Load, logging every problem as an error.
    static std::shared_ptr<const AudioConfigs> LoadShared(const std::filesystem::path& file);
    // A path relative to the running engine's content folder (this build's when none is set).
    static std::filesystem::path ResolveAssetPath(const std::filesystem::path& relative);

    // The table as the file holds it, one row per line.
    std::string ToText() const;
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The first row with this id; nullptr when there is none.
    const AudioData* FindRow(AudioClipId audioClipId) const;
    // The clip file of the first row with this id; empty when there is no row or no sound.
    const std::string& GetClipName(AudioClipId audioClipId) const;
    // The sound of the first row with this id, loaded through the engine's audio (cached
    // there); nullptr when there is no row, no sound, or the file cannot be played.
    const engine::AudioClip* GetAudioClip(AudioClipId audioClipId) const;
    // The battle noise clips that can be played, in table order.
    std::vector<const engine::AudioClip*> GetWarNoise() const;

    // Authoring: appends a row with no sound for every AudioClipId, in numeric order, that
    // has no row yet. Returns how many rows were added.
    int AddMissingAudioClipId();

    // Authoring check of the shipped sounds: every id except NotSet and the retired slot
    // has a sound, and every sound of the table exists, decodes, is audible, does not clip
    // and keeps to its length rule. One line per problem; empty when all is well.
    std::vector<std::string> CheckClips(const std::filesystem::path& audioFolder) const;
};

// How long a sound of each kind may be, in seconds (the sound rules of the art direction).
struct ClipLengthRule {
    double min = 0;
    double max = 0;
    const char* kind = "";
};
ClipLengthRule LengthRuleFor(AudioClipId audioClipId);
ClipLengthRule WarNoiseLengthRule();

// Lets a template name the table it uses: "audioConfigs": "configs/AudioConfigs.json".
template <>
struct engine::FieldTraits<std::shared_ptr<const AudioConfigs>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const AudioConfigs>& out, BindContext& ctx,
                     const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Fail(path, "expected the file of an audio table, e.g. \"configs/AudioConfigs.json\"");
            return false;
        }
        out = AudioConfigs::LoadShared(AudioConfigs::ResolveAssetPath(j.get<std::string>()));
        return true;
    }
};
