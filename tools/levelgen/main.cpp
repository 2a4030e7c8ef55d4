// ironbrick-levelgen: the authoring side of the level table (assets/configs/GamePlayConfigs.json).
//
//   ironbrick-levelgen generate --seed N [--file F] [--out F] [--region NAME]...
//       Runs the cycle generator with seed N and stores its 66 rosters as mode1Loop and as the
//       cycled part ("loop") of each named region (Classic when none is named). Everything
//       else in the file is kept. The same seed always writes the same file.
//   ironbrick-levelgen summary [--file F]
//       Per region: its level count and the mix of missions of its rosters.
//   ironbrick-levelgen check [--file F]
//       Reads the table and runs the content checks; exit code 1 on any problem.
//
// The shipped classic cycle was written with `ironbrick-levelgen generate --seed 1`.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Configs/GamePlayConfigs.h"
#include "Game/GameComponents.h"
#include "engine/Core/Random.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  ironbrick-levelgen generate --seed N [--file F] [--out F] [--region NAME]...\n"
    "  ironbrick-levelgen summary [--file F]\n"
    "  ironbrick-levelgen check [--file F]\n";

// Regions in the order the player meets them: the campaign, the world map's walk, the finale.
constexpr EGameType kRegionOrder[] = {EGameType::Classic,     EGameType::AlienBacMy,  EGameType::AlienNamMy,
                                      EGameType::AlienChauAu, EGameType::AlienChauA,  EGameType::AlienChauPhi,
                                      EGameType::AlienChauUc, EGameType::AlienNamCuc, EGameType::AlienTamGiacQuy};

struct Options {
    std::string command;
    std::filesystem::path file;
    std::filesystem::path out;
    std::optional<uint64_t> seed;
    std::vector<EGameType> regions;
};

std::optional<Options> Parse(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Options o;
    o.command = argv[1];
    o.file = DefaultAssetsDir() / GamePlayConfigs::kDefaultFile;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--file" && hasValue) {
            o.file = argv[++i];
        } else if (arg == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            const std::string text = argv[++i];
            const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || text[0] == '-') {
                std::cerr << "--seed takes a whole number, not '" << text << "'\n";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--region" && hasValue) {
            const std::string name = argv[++i];
            const auto region = FromName<EGameType>(name);
            if (!region) {
                std::cerr << "unknown region '" << name << "'\n";
                return std::nullopt;
            }
            o.regions.push_back(*region);
        } else {
            std::cerr << "unknown or incomplete option '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (o.out.empty()) o.out = o.file;
    return o;
}

// The table, or nothing (with every problem printed) when it cannot be read soundly.
std::optional<GamePlayConfigs> Load(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    GamePlayConfigs configs = GamePlayConfigs::LoadFile(file, errors);
    if (errors.empty()) return configs;
    for (const auto& e : errors) std::cerr << e << "\n";
    return std::nullopt;
}

int Generate(const Options& o) {
    if (!o.seed) {
        std::cerr << "generate needs --seed N, so the cycle can be written again\n";
        return 2;
    }
    auto configs = Load(o.file);
    // Writing back a table that did not read cleanly would drop whatever could not be read.
    if (!configs) return 1;
    engine::Random random(*o.seed);
    configs->AutoGenMode1(random);
    const std::vector<EGameType> regions = o.regions.empty() ? std::vector<EGameType>{EGameType::Classic} : o.regions;
    for (const EGameType type : regions) {
        auto it = std::find_if(configs->data.begin(), configs->data.end(),
                               [type](const GamePlayConfig& r) { return r.GameType == type; });
        if (it == configs->data.end()) {
            configs->data.push_back(GamePlayConfig{type, {}, {}});
            it = configs->data.end() - 1;
        }
        it->loop = configs->mode1Loop;
    }
    std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
    out << configs->ToJson();
    if (!out) {
        std::cerr << o.out.string() << ": cannot be written\n";
        return 1;
    }
    std::cout << fmt::format("wrote {} generated rosters (seed {}) to {}\n", configs->mode1Loop.size(), *o.seed,
                             o.out.string());
    return 0;
}

int Summary(const Options& o) {
    auto configs = Load(o.file);
    if (!configs) return 1;
    std::vector<EGameType> order(std::begin(kRegionOrder), std::end(kRegionOrder));
    for (const auto& region : configs->data)
        if (std::find(order.begin(), order.end(), region.GameType) == order.end()) order.push_back(region.GameType);
    for (const EGameType type : order) {
        const GamePlayConfig* region = configs->Find(type);
        if (!region) {
            std::cout << fmt::format("{}: no entry\n", type);
            continue;
        }
        std::map<EGameMode, int> modes;
        int32_t fewest = INT32_MAX, most = 0;
        int64_t total = 0;
        GameEntityId strongest = GameEntityId::NotSet;
        auto add = [&](const ListEntityBalance& roster) {
            ++modes[DeriveGameMode(roster.data)];
            int32_t count = 0;
            for (const auto& e : roster.data)
                if (IsRosterEnemy(e.gameEntity)) {
                    count += e.balance;
                    if (ToInt(e.gameEntity) > ToInt(strongest)) strongest = e.gameEntity;
                }
            fewest = std::min(fewest, count);
            most = std::max(most, count);
            total += count;
        };
        for (const auto& r : region->begin) add(r);
        for (const auto& r : region->loop) add(r);
        const size_t levels = region->begin.size() + region->loop.size();
        std::string mix;
        for (const EGameMode mode : AllValues<EGameMode>())
            mix += fmt::format("{}{} {}", mix.empty() ? "" : ", ", mode, modes[mode]);
        std::cout << fmt::format("{}: {} levels ({} first, {} cycled{}); {}\n", type, levels, region->begin.size(),
                                 region->loop.size(), region->loop.empty() ? ", ends" : ", endless", mix);
        if (levels)
            std::cout << fmt::format("    enemies per level {}-{} (mean {:.1f}), strongest {}\n", fewest, most,
                                     static_cast<double>(total) / static_cast<double>(levels), strongest);
    }
    return 0;
}

int Check(const Options& o) {
    std::vector<std::string> problems;
    const GamePlayConfigs configs = GamePlayConfigs::LoadFile(o.file, problems);
    for (const auto& p : ValidateGamePlayConfigs(configs, o.file.string())) problems.push_back(p);
    for (const auto& p : problems) std::cout << p << "\n";
    std::cout << fmt::format("{}: {} problem(s)\n", o.file.string(), problems.size());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (options->command == "generate") return Generate(*options);
    if (options->command == "summary") return Summary(*options);
    if (options->command == "check") return Check(*options);
    if (options->command == "--help" || options->command == "help") {
        std::cout << kUsage;
        return 0;
    }
    std::cerr << "unknown command '" << options->command << "'\n" << kUsage;
    return 2;
}
