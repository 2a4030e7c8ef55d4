// ironbrick-audio: authoring commands for the audio table.
//
//   ironbrick-audio add-missing [--table FILE]   append a row without a sound for every
//                                                AudioClipId the table lacks, and save it
//   ironbrick-audio check [--table FILE] [--audio DIR]
//                                                the table reads cleanly, every sound is there,
//                                                audible, unclipped and of a fitting length
//
// FILE defaults to assets/configs/AudioConfigs.json, DIR to assets/audio. Both commands exit
// with 1 when something is wrong, so they can gate a build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Configs/AudioConfigs.h"

namespace {

constexpr const char* kUsage =
    "usage: ironbrick-audio add-missing [--table FILE]\n"
    "       ironbrick-audio check [--table FILE] [--audio DIR]\n";

}  // namespace

int main(int argc, char** argv) {
    std::string command;
    std::filesystem::path table = std::filesystem::path(IRONBRICK_ASSETS_DIR) / AudioConfigs::kDefaultFile;
    std::filesystem::path audio = std::filesystem::path(IRONBRICK_ASSETS_DIR) / "audio";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--table" || a == "--audio") && i + 1 < argc) {
            (a == "--table" ? table : audio) = argv[++i];
        } else if ((a == "add-missing" || a == "check") && command.empty()) {
            command = a;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "ironbrick-audio: unknown argument '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (command.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<std::string> errors;
    AudioConfigs configs = AudioConfigs::Load(table, &errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());

    if (command == "add-missing") {
        // Rows that could not be read would be lost by writing the table back: mend first.
        if (!errors.empty()) {
            std::fprintf(stderr, "ironbrick-audio: %s was not changed\n", table.c_str());
            return 1;
        }
        int added = configs.AddMissingAudioClipId();
        if (added > 0) {
            std::string error;
            if (!configs.Save(table, &error)) {
                std::fprintf(stderr, "ironbrick-audio: %s %s\n", table.c_str(), error.c_str());
                return 1;
            }
        }
        std::printf("%s: %d row%s added\n", table.c_str(), added, added == 1 ? "" : "s");
        return 0;
    }

    std::vector<std::string> problems = configs.CheckClips(audio);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    size_t total = errors.size() + problems.size();
    if (total == 0) {
        std::printf("%s: %zu rows, %zu battle noises, every sound checked\n", table.c_str(), configs.audioData.size(),
                    configs.war_noise.size());
        return 0;
    }
    std::fprintf(stderr, "ironbrick-audio: %zu problem%s\n", total, total == 1 ? "" : "s");
    return 1;
}
