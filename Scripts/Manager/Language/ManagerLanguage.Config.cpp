// Reading the authored language list, translation table and font table, and the checks that
// keep the table complete.
#include <algorithm>
#include "engine/Content/JsonLimits.h"
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Manager/Language/ManagerLanguage.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {

// `out` is left alone when the file cannot be opened. An empty file counts as read and gives an
// empty text, which Parse then reports.
bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Parsed with the key order kept: the language list is shown in file order.
bool Parse(std::string_view json, const std::string& source, nlohmann::ordered_json& out) {
    // The limits are checked on the raw text first, so a text that breaks them never reaches the
    // parser.
    if (const std::string why = engine::CheckJsonLimits(json); !why.empty()) {
        engine::Log::Error("{}: not a JSON text this game reads: {}.", source, why);
        return false;
    }
    // The last argument turns parser exceptions off; a syntax error then shows up as a discarded
    // value, tested next.
    out = nlohmann::ordered_json::parse(json, nullptr, false);
    if (out.is_discarded()) {
        engine::Log::Error("{}: not a JSON text.", source);
        return false;
    }
    // The loaders walk the root by key. A JSON array would otherwise hand them its indexes "0",
    // "1" as if they were language codes or text keys.
    if (!out.is_object()) {
        engine::Log::Error("{}: expected a JSON object.", source);
        return false;
    }
    return true;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

// An absolute path is used as it stands. A relative one goes under the running engine's assets
// folder when that is set, otherwise under the folder fixed at build time.
std::filesystem::path ManagerLanguage::ResolveAssetPath(const std::string& relative) {
    std::filesystem::path path(relative);
    if (path.is_absolute()) return path;
    if (engine::Engine::Exists() && !engine::Engine::Get().Config().assetsDir.empty())
        return engine::Engine::Get().Config().assetsDir / path;
    return std::filesystem::path(IRONBRICK_ASSETS_DIR) / path;
}

// The order counts: LoadData empties the table before the texts folder adds to it, and the font
// map is built from the list LoadFonts has filled. A step that fails logs its error and the later
// ones still run.
void ManagerLanguage::LoadAll() {
    // Taking the loader as a member pointer lets the three files share the same handling: an empty
    // name is skipped quietly, an unreadable file is logged and its loader is not called.
    auto load = [this](const std::string& name, bool (ManagerLanguage::*loader)(std::string_view, const std::string&)) {
        if (name.empty()) return;
        const std::filesystem::path file = ResolveAssetPath(name);
        std::string text;
        if (!ReadFile(file, text)) {
            engine::Log::Error("{}: cannot read the file.", file.string());
            return;
        }
        (this->*loader)(text, file.string());
    };
    load(fileLanguageList, &ManagerLanguage::LoadLanguageList);
    load(fileData, &ManagerLanguage::LoadData);
    // Each screen family keeps its texts in a file of its own under texts/, so that adding a
    // screen never edits the same lines as another; a key may live in one file only.
    if (!fileData.empty()) {
        const std::filesystem::path folder = ResolveAssetPath(fileData).parent_path() / "texts";
        // With an error code given, a missing folder yields an iterator already at its end instead
        // of an exception, so having no texts folder is allowed.
        std::error_code ec;
        std::vector<std::filesystem::path> extra;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") extra.push_back(entry.path());
        // Directory order is unspecified. Since the first definition of a key wins, sorting makes
        // the same file win on every run: a key in both a.json and b.json comes from a.json.
        std::sort(extra.begin(), extra.end());
        for (const auto& file : extra) {
            std::string text;
            if (!ReadFile(file, text)) {
                engine::Log::Error("{}: cannot read the file.", file.string());
                continue;
            }
            // This has to be AddData; LoadData would throw away what the earlier files brought in.
            AddData(text, file.string());
        }
    }
    load(fileFonts, &ManagerLanguage::LoadFonts);
    BuildFontMap();
}

// The old list is cleared before parsing, so an unusable text leaves no languages at all. A single
// bad entry is only skipped: the others are kept and the result is false.
bool ManagerLanguage::LoadLanguageList(std::string_view json, const std::string& source) {
    _languages.clear();
    nlohmann::ordered_json root;
    if (!Parse(json, source, root)) return false;
    bool ok = true;
    for (const auto& [code, name] : root.items()) {
        if (!name.is_string()) {
            engine::Log::Error("{}: {}: expected the language's display name as a text.", source, code);
            ok = false;
            continue;
        }
        _languages.emplace_back(code, name.get<std::string>());
        engine::Log::Info(code + " " + name.get<std::string>());
    }
    return ok;
}

bool ManagerLanguage::LoadData(std::string_view json, const std::string& source) {
    _data.clear();
    // Get warns once per missing key and remembers it here. Forgetting those keys lets it warn
    // again if the new table lacks them too.
    _missingKeys.clear();
    return AddData(json, source);
}

bool ManagerLanguage::AddData(std::string_view json, const std::string& source) {
    nlohmann::ordered_json root;
    if (!Parse(json, source, root)) return false;
    bool ok = true;
    for (const auto& [key, texts] : root.items()) {
        if (!texts.is_object()) {
            engine::Log::Error("{}: {}: expected an object of language code -> text.", source, key);
            ok = false;
            continue;
        }
        // Tested before the row is created below, since _data[key] would itself make the key
        // exist. A repeated key is dropped whole, not merged: if the first file has only "en" and
        // the second only "fr", the French text is not taken.
        if (_data.count(key)) {
            engine::Log::Error("{}: {}: the key is defined in another texts file too; the first is kept.", source, key);
            ok = false;
            continue;
        }
        // The row stays even if none of its texts is usable. Get then finds the key but no text,
        // warns about the language, and returns the key itself.
        auto& row = _data[key];
        for (const auto& [code, text] : texts.items()) {
            if (!text.is_string()) {
                engine::Log::Error("{}: {}.{}: expected a text.", source, key, code);
                ok = false;
                continue;
            }
            row[code] = text.get<std::string>();
        }
    }
    return ok;
}

// The name outranks the folder: `path` is tried in all folders before the first alternative is
// tried in any. With folders A and B, `path` in B beats an alternative in A. An empty result means
// nothing was found.
std::string ManagerLanguage::FindFontFile(const std::string& path, const std::vector<std::string>& alternatives,
                                          const std::vector<std::string>& folders) {
    auto find = [&folders](const std::string& candidate) -> std::string {
        std::error_code ec;
        std::filesystem::path p(candidate);
        // The folders play no part for an absolute path. The error code makes a path that cannot
        // be examined count as not found instead of throwing.
        if (p.is_absolute()) return std::filesystem::is_regular_file(p, ec) ? candidate : std::string();
        for (const auto& folder : folders) {
            std::filesystem::path full = std::filesystem::path(folder) / p;
            if (std::filesystem::is_regular_file(full, ec)) return full.string();
        }
        return {};
    };
    if (std::string found = find(path); !found.empty()) return found;
    for (const auto& alternative : alternatives)
        if (std::string found = find(alternative); !found.empty()) return found;
    return {};
}

// Sections absent from the file leave the present defaultFont and fonts as they are. A false
// result can still come with usable rows, since most errors skip or patch one entry and carry on.
bool ManagerLanguage::LoadFonts(std::string_view json, const std::string& source) {
    nlohmann::ordered_json root;
    if (!Parse(json, source, root)) return false;
    bool ok = true;

    // Read before any font, because readFace captures this list by reference and searches it.
    std::vector<std::string> folders;
    if (root.contains("searchFolders")) {
        const auto& list = root["searchFolders"];
        if (list.is_array()) {
            for (const auto& f : list)
                if (f.is_string()) folders.push_back(f.get<std::string>());
        } else {
            engine::Log::Error("{}: searchFolders: expected a list of folders.", source);
            ok = false;
        }
    }

    // A face whose file is missing keeps its authored path: the renderer then reports it too,
    // but the error here says which package to install.
    auto readFace = [&](const nlohmann::ordered_json& j, const std::string& where, const std::string& usedBy,
                        engine::FontFace& face) {
        // Only a font without a usable "path" makes readFace return false. A font file that cannot
        // be found sets `ok` to false but still returns true, so its row is kept.
        if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
            engine::Log::Error("{}: {}: expected a font with a \"path\".", source, where);
            ok = false;
            return false;
        }
        const std::string path = j["path"].get<std::string>();
        std::vector<std::string> alternatives;
        if (j.contains("alternatives") && j["alternatives"].is_array())
            for (const auto& a : j["alternatives"])
                if (a.is_string()) alternatives.push_back(a.get<std::string>());
        face = engine::FontFace{};
        face.faceIndex = j.value("faceIndex", 0);
        face.script = j.value("script", std::string("Latn"));
        face.rightToLeft = j.value("rightToLeft", false);
        face.path = FindFontFile(path, alternatives, folders);
        if (face.path.empty()) {
            std::vector<std::string> tried{path};
            tried.insert(tried.end(), alternatives.begin(), alternatives.end());
            engine::Log::Error(
                "{}: {}: no font file for {} on this machine (looked for {} in {}); install the packages "
                "fonts-dejavu-core fonts-noto-core fonts-noto-cjk (tools/bootstrap.sh).",
                source, where, usedBy, Join(tried), folders.empty() ? std::string("no folder") : Join(folders));
            ok = false;
            // An absolute path, or one with no folders to search, is kept unchanged; otherwise the
            // first folder is put in front. Folders /a and /b with x.ttf give /a/x.ttf.
            face.path = std::filesystem::path(path).is_absolute() || folders.empty()
                            ? path
                            : (std::filesystem::path(folders.front()) / path).string();
        }
        return true;
    };

    if (root.contains("defaultFont")) {
        // Read into a local first, so a malformed entry leaves the previous default font in place.
        engine::FontFace face;
        if (readFace(root["defaultFont"], "defaultFont", "the default font", face)) defaultFont = face;
    }

    if (root.contains("fonts")) {
        const auto& list = root["fonts"];
        if (!list.is_array()) {
            engine::Log::Error("{}: fonts: expected a list.", source);
            return false;
        }
        // Cleared only once the new value is known to be a list; the early return above keeps the
        // old rows.
        fonts.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = fmt::format("fonts[{}]", i);
            const auto& entry = list[i];
            FontLanguage row;
            // The codes are read before the font because they name the row in readFace's error
            // message.
            if (entry.is_object() && entry.contains("languagesCode") && entry["languagesCode"].is_array()) {
                for (const auto& code : entry["languagesCode"])
                    if (code.is_string()) row.languagesCode.push_back(code.get<std::string>());
            } else {
                engine::Log::Error("{}: {}: expected \"languagesCode\", a list of language codes.", source, where);
                ok = false;
                continue;
            }
            if (!entry.contains("font") ||
                !readFace(entry["font"], where + ".font", "\"" + Join(row.languagesCode) + "\"", row.font))
                continue;
            fonts.push_back(std::move(row));
        }
    }
    return ok;
}

// Must run again whenever `fonts` changes, since GetFont looks only in this map. Clearing it also
// ends the life of the faces that GetFont has handed out by reference.
bool ManagerLanguage::BuildFontMap() {
    _hashFontLanguage.clear();
    bool ok = true;
    for (const auto& fontLanguage : fonts) {
        for (const auto& code : fontLanguage.languagesCode) {
            // emplace does not overwrite, so the earlier row wins: "vi" in fonts[0] and fonts[2]
            // keeps the face of fonts[0]. A code listed twice in one row is reported as well.
            if (!_hashFontLanguage.emplace(code, fontLanguage.font).second) {
                engine::Log::Error(
                    "Đa ngôn ngữ: the language code \"{}\" is listed for two fonts; the first one ({}) is kept.", code,
                    _hashFontLanguage[code].path);
                ok = false;
            }
        }
    }
    return ok;
}

// ---------------------------------------------------------------- checks

std::vector<std::string> ManagerLanguage::Placeholders(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        size_t close = text.find('}', i);
        // An opening brace that is never closed ends the scan; what was found before it is still
        // returned.
        if (close == std::string_view::npos) break;
        out.emplace_back(text.substr(i, close - i + 1));
        // Continues after the closing brace, so a second opening brace inside the pair starts
        // nothing new: "{a{b}" gives the single entry "{a{b}".
        i = close;
    }
    // Sorted so that translations may reorder them: "{1} of {0}" and "{0} / {1}" both give {0},
    // {1}. Repeats are kept, so using one twice differs from using it once.
    std::sort(out.begin(), out.end());
    return out;
}

// Changes nothing and returns one message per problem; an empty list means every key has a
// non-empty text in each of `codes`, with matching placeholders.
std::vector<std::string> ManagerLanguage::CheckTable(const TextTable& table, const std::vector<std::string>& codes) {
    std::vector<std::string> problems;
    for (const auto& [key, texts] : table) {
        auto english = texts.find(kFallbackLanguage);
        // Without an English text the expected list is empty, so any translation that does have
        // placeholders is reported too.
        const std::vector<std::string> expected =
            english == texts.end() ? std::vector<std::string>{} : Placeholders(english->second);
        for (const auto& code : codes) {
            auto it = texts.find(code);
            if (it == texts.end()) {
                problems.push_back(fmt::format("\"{}\": no text in \"{}\"", key, code));
                continue;
            }
            // An empty text is reported like a missing one because Get treats it the same way and
            // falls back to English.
            if (it->second.empty()) {
                problems.push_back(fmt::format("\"{}\": empty text in \"{}\"", key, code));
                continue;
            }
            const auto found = Placeholders(it->second);
            // Compares the sorted lists: English "{0}/{1}" against a translation with only "{0}"
            // is reported, a mere change of order is not.
            if (found != expected)
                problems.push_back(fmt::format("\"{}\": \"{}\" has the placeholders [{}], English has [{}]", key, code,
                                               Join(found), Join(expected)));
        }
        // The opposite direction: the loop above looks up known codes only, so a mistyped one such
        // as "zh-ch" would go unnoticed without this pass.
        for (const auto& [code, text] : texts)
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                problems.push_back(fmt::format("\"{}\": text in the unknown language \"{}\"", key, code));
    }
    return problems;
}
