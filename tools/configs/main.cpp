// ironbrick-configs: authoring commands for the tables under assets/configs.
//
//   ironbrick-configs validate [assets-dir]            check every table; exit 1 on errors
//   ironbrick-configs add-missing-towers [assets-dir]  give every tower without a row its defaults
//   ironbrick-configs equipment-auto-add [assets-dir]  one equipment description row per available property
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/ConfigValidator.h"
#include "Configs/EquipmentConfigs.h"
#include "Configs/TowerConfigs.h"
#include "Game/GameComponents.h"

namespace {

const char* kUsage =
    "Usage: ironbrick-configs <command> [assets-dir]\n"
    "  validate             check every configuration table; warnings are listed, errors fail (exit 1)\n"
    "  add-missing-towers   append a default row for every tower TowerConfigs.json lacks\n"
    "  equipment-auto-add   rebuild the description rows of EquipmentConfigs.json, one per available\n"
    "                       property in their order (texts already written are kept)\n"
    "  assets-dir           the content folder (default: the one this build was made from)\n";

int Validate(const std::filesystem::path& assetsDir) {
    const ConfigReport report = ValidateConfigs(assetsDir);
    // Warnings first, so the errors end up next to the summary.
    for (const auto& line : report.Warnings()) std::printf("warning: %s\n", line.c_str());
    for (const auto& line : report.Errors()) std::printf("error: %s\n", line.c_str());
    std::printf("%zu error(s), %zu warning(s) in %s\n", report.Errors().size(), report.Warnings().size(),
                (assetsDir / "configs").string().c_str());
    return report.Ok() ? 0 : 1;
}

// Reads a table for an authoring action, lets `change` edit it and writes it back when it did.
// A table that was only partly read is left alone: writing it back would lose the rows left out.
template <class T, class Change>
int RewriteTable(const std::filesystem::path& assetsDir, bool mustExist, Change&& change) {
    const auto file = assetsDir / T::kDefaultFile;
    T configs;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::vector<std::string> errors;
        configs = T::LoadFile(file, errors);
        if (!errors.empty()) {
            for (const auto& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
            std::fprintf(stderr, "%s was not changed; fix it first.\n", file.string().c_str());
            return 1;
        }
    } else if (mustExist) {
        std::fprintf(stderr, "error: there is no %s\n", file.string().c_str());
        return 1;
    }
    const std::string what = change(configs);
    if (what.empty()) {
        std::printf("Nothing to do; %s is unchanged.\n", file.string().c_str());
        return 0;
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << configs.ToJson();
    if (!out) {
        std::fprintf(stderr, "error: cannot write %s\n", file.string().c_str());
        return 1;
    }
    std::printf("%s in %s.\n", what.c_str(), file.string().c_str());
    return 0;
}

int AddMissingTowers(const std::filesystem::path& assetsDir) {
    return RewriteTable<TowerConfigs>(assetsDir, false, [](TowerConfigs& configs) {
        const int added = configs.AddMissingTower();
        return added == 0 ? std::string() : "Added " + std::to_string(added) + " tower row(s)";
    });
}

int EquipmentAutoAdd(const std::filesystem::path& assetsDir) {
    return RewriteTable<EquipmentConfigs>(assetsDir, true, [](EquipmentConfigs& configs) {
        return configs.AutoAdd() ? "Rebuilt " + std::to_string(configs.descriotions.size()) + " description row(s)"
                                 : std::string();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs(kUsage, argc < 2 ? stdout : stderr);
        return argc < 2 ? 0 : 2;
    }
    const std::string_view command = argv[1];
    const std::filesystem::path assetsDir = argc == 3 ? std::filesystem::path(argv[2]) : DefaultAssetsDir();
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "validate") return Validate(assetsDir);
    if (command == "add-missing-towers") return AddMissingTowers(assetsDir);
    if (command == "equipment-auto-add") return EquipmentAutoAdd(assetsDir);
    std::fprintf(stderr, "ironbrick-configs: unknown command '%.*s'\n%s", static_cast<int>(command.size()),
                 command.data(), kUsage);
    return 2;
}
