/*
 * Collects the faults of the game's content as lines of text, and skips the costly part when
 * nothing has changed since the last run that found none. Run asks the engine for its own problems
 * first, then compares ContentHash with the value in the store. Only on a difference does it
 * validate the configs, load the templates and walk the scene files. Faults from those three steps
 * pile up in one list, and the new hash is stored only if that list stays empty, so a failed start
 * gets the full check again.
 */
#include "Configs/ContentCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Configs/ConfigValidator.h"
#include "engine/Content/JsonLimits.h"
#include "engine/Core/Errors.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Storage/KeyValueStore.h"

namespace {

// What the check reads: a change anywhere in these folders checks everything again.
constexpr const char* kCheckedFolders[] = {"configs", "maps", "templates", "scenes", "physics", "render"};

// FNV-1a over every checked file's path and bytes, in path order.
std::string ContentHash(const std::filesystem::path& assetsDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const char* folder : kCheckedFolders) {
        for (auto it = std::filesystem::recursive_directory_iterator(assetsDir / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // The order in which a directory is walked is unspecified, so without the sort the same
    // content could hash differently from one start to the next.
    std::sort(files.begin(), files.end());
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        // Relative and with forward slashes, so the hash does not depend on where the assets
        // folder lies.
        const std::string name = file.lexically_relative(assetsDir).generic_string();
        // The + 1 mixes in the string's closing zero, which keeps path and content apart: file "a"
        // holding "bc" and file "ab" holding "c" would otherwise feed in the same bytes.
        mix(name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        // The last block usually comes up short, which makes read() fail although bytes arrived,
        // so gcount() is tested too. A file of 70000 bytes goes in as 65536 and then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            mix(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    return fmt::format("{:016x}", hash);
}

}  // namespace

std::vector<std::string> ContentCheck::Run(engine::Engine& engine, const std::filesystem::path& assetsDir,
                                           const std::vector<std::string>& scenes) {
    std::vector<std::string> faults = engine.ContentProblems();
    // Checked before the hash, so the engine's problems are reported even when the files are
    // unchanged.
    if (!faults.empty()) return faults;

    // Content that passed once passes again: only a change (an update, a modder) checks anew.
    const std::string hash = ContentHash(assetsDir);
    auto& store = engine.store();
    if (store.GetString(kPassedKey) == hash) return faults;

    for (const std::string& line : ValidateConfigs(assetsDir).Errors()) faults.push_back(line);

    auto& templates = engine.templates();
    for (const std::string& name : templates.Names()) {
        // Caught per template, so one that fails to load does not hide the faults of those after
        // it.
        try {
            templates.Load(name);
        } catch (const std::exception& e) {
            faults.push_back(e.what());
        }
    }

    for (const std::string& scene : scenes) {
        const auto file = assetsDir / "scenes" / (scene + ".json");
        std::string why;
        const auto text = engine::ReadTextFileLimited(file, why);
        const auto json = text ? engine::ParseJsonLimited(*text, why) : std::nullopt;
        if (!json) {
            faults.push_back(file.string() + ": " + why);
            continue;
        }
        // The order matters: the const operator[] may not be used on a missing key, so contains()
        // has to come first.
        if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
            faults.push_back(file.string() + ": expected a JSON object with a list \"objects\"");
            continue;
        }
        const auto& objects = (*json)["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto& object = objects[i];
            if (!object.is_object()) {
                faults.push_back(file.string() + ": objects[" + std::to_string(i) + "]: expected an object");
                continue;
            }
            // An object made from a template needs the template.
            if (auto it = object.find("template");
                it != object.end() && it->is_string() && !templates.Has(it->get<std::string>())) {
                faults.push_back(file.string() + ": objects[" + std::to_string(i) + "]: no template named '" +
                                 it->get<std::string>() + "'");
            }
        }
    }
    if (faults.empty()) store.SetString(kPassedKey, hash);
    return faults;
}
