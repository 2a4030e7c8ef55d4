// Every picture and every text that the shipped tables, templates and scenes name is in the
// game: a path or sprite that points nowhere shows an empty frame, a key without a text shows
// the key to the player. Texts are checked in every offered language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/GameComponents.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The parser throws on malformed text and on the empty stream of a file that could not be opened,
// so a broken file fails the test instead of passing as empty.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Every text of every file: key -> language -> text.
std::map<std::string, std::map<std::string, std::string>> Texts(const fs::path& assets) {
    // The languages of one key may be spread over several files, since each text is stored under
    // key and language separately. When two files give the same key and language, the one read
    // last wins.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::vector<fs::path> files{assets / "language" / "texts.json"};
    // The folder is optional, and the check is needed because a directory iterator throws on a
    // path that is not there.
    if (fs::exists(assets / "language" / "texts"))
        for (const auto& e : fs::directory_iterator(assets / "language" / "texts"))
            if (e.path().extension() == ".json") files.push_back(e.path());
    for (const fs::path& f : files) {
        // The parsed file needs a name of its own: items() only refers to it, and a temporary
        // could be gone before the loop runs.
        const json file = Read(f);
        for (const auto& [key, byLanguage] : file.items())
            for (const auto& [code, text] : byLanguage.items()) texts[key][code] = text.get<std::string>();
    }
    return texts;
}

// The sprite names the renderer knows: file stems, and the frames cut by companion files.
std::set<std::string> SpriteNames(const fs::path& sprites) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(sprites)) {
        const fs::path& p = e.path();
        // Only the stem is kept, so the folder and extension of a picture play no part in the
        // lookup.
        if (p.extension() == ".svg" || p.extension() == ".png") names.insert(p.stem().string());
        if (p.extension() != ".json") continue;
        const json companion = Read(p);
        // A companion that cuts no frames adds nothing; its picture is already known by its stem.
        if (!companion.contains("frames")) continue;
        const json& frames = companion["frames"];
        if (frames.contains("names")) {
            for (const auto& n : frames["names"]) names.insert(n.get<std::string>());
        } else {
            // Without explicit names the frames are numbered from zero, and a missing column or
            // row count means 1. A tank.json with 4 columns and 2 rows gives tank_0 to tank_7.
            const int count = frames.value("columns", 1) * frames.value("rows", 1);
            for (int i = 0; i < count; ++i) names.insert(p.stem().string() + "_" + std::to_string(i));
        }
    }
    return names;
}

// Both lists keep the file in front of the name so that a failure says where to look. The last
// test splits the entries again at the last ": ", so a name must not contain that pair itself.
struct Found {
    std::vector<std::string> sprites;  // "file: name"
    std::vector<std::string> keys;
};

// Walks a template or scene: the sprite fields of every component, the keys of every label.
void Walk(const json& j, const std::string& file, Found& found) {
    if (j.is_object()) {
        // An object counts as a component only when it has a type and an object of fields.
        // Anything else is just passed through on the way down.
        if (j.contains("type") && j.contains("fields") && j["fields"].is_object()) {
            const json& fields = j["fields"];
            // An empty or non-string value counts as no picture chosen and is not reported.
            for (const char* name :
                 {"sprite", "spriteOn", "spriteOff", "spritePressed", "sriteNormal", "disabledSprite"})
                if (fields.contains(name) && fields[name].is_string() && !fields[name].get<std::string>().empty())
                    found.sprites.push_back(file + ": " + fields[name].get<std::string>());
            if (j["type"] == "MultiLanguage" && fields.contains("key") && fields["key"].is_string() &&
                !fields["key"].get<std::string>().empty())
                found.keys.push_back(file + ": " + fields["key"].get<std::string>());
        }
        // The walk goes on into every value, the fields of a component included, so nested objects
        // are reached at any depth.
        for (const auto& [k, v] : j.items()) Walk(v, file, found);
    } else if (j.is_array()) {
        for (const auto& v : j) Walk(v, file, found);
    }
}

class ShippedReferencesTest : public ::testing::Test {
protected:
    // Must stay declared before the texts, which are loaded from this path when the members are
    // initialised in order.
    const fs::path assets = DefaultAssetsDir();
    const std::map<std::string, std::map<std::string, std::string>> texts = Texts(assets);

    std::vector<std::string> Languages() const {
        std::vector<std::string> codes;
        const json languages = Read(assets / "language" / "languages.json");
        // The offered languages are the keys of this object; the display names beside them are not
        // used.
        for (const auto& [code, name] : languages.items()) codes.push_back(code);
        return codes;
    }
    // "where: key (languages without a text)" for every key that misses a language.
    std::vector<std::string> Untranslated(const std::vector<std::pair<std::string, std::string>>& uses) const {
        std::vector<std::string> missing;
        const std::vector<std::string> codes = Languages();
        for (const auto& [where, key] : uses) {
            std::string lacking;
            // An unknown key lacks every language, and an empty text counts as lacking too. With
            // en and fr offered, a key that has only an en text is reported as "where: 'key' lacks
            // fr".
            auto it = texts.find(key);
            for (const std::string& code : codes)
                if (it == texts.end() || !it->second.count(code) || it->second.at(code).empty()) lacking += " " + code;
            if (!lacking.empty()) missing.push_back(where + ": '" + key + "' lacks" + lacking);
        }
        return missing;
    }
};

TEST_F(ShippedReferencesTest, TheResourceTablesPicturesAreFilesAndItsNamesAreTranslated) {
    const json table = Read(assets / "configs" / "ResourceConfigs.json");
    std::vector<std::string> missingFiles;
    std::vector<std::pair<std::string, std::string>> names;
    // The paths in this table are relative to the assets folder and are checked as files, unlike
    // the bare sprite names that templates and scenes use.
    auto file = [&](const std::string& where, const json& path) {
        if (!fs::exists(assets / path.get<std::string>()))
            missingFiles.push_back(where + ": " + path.get<std::string>());
    };
    for (const json& row : table["listImageData"]) {
        file(row["item"].get<std::string>(), row["sprite"]);
        names.emplace_back("ResourceConfigs " + row["item"].get<std::string>(), row["name"].get<std::string>());
    }
    for (const json& row : table["listImageEquipmentData"]) {
        file(row["key"].get<std::string>(), row["sprite"]);
        file(row["key"].get<std::string>(), row["spriteWithGlow"]);
    }
    for (const json& row : table["listImageEquipmentHole"]) {
        // The quality is dumped as JSON, which works for a number as well as for a string.
        file("hole " + row["quality"].dump(), row["sprite"]);
        file("hole " + row["quality"].dump(), row["pieceSprite"]);
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print every
    // missing entry at once.
    EXPECT_EQ(missingFiles, std::vector<std::string>{});
    EXPECT_EQ(Untranslated(names), std::vector<std::string>{});
}

TEST_F(ShippedReferencesTest, EveryMissionsTitleAndDescriptionIsTranslated) {
    const json table = Read(assets / "configs" / "GamePlayConfigs.json");
    std::vector<std::pair<std::string, std::string>> keys;
    for (const json& d : table["descriptions"]) {
        const std::string mode = d["gameMode"].get<std::string>();
        keys.emplace_back(mode + " title", d["title"].get<std::string>());
        keys.emplace_back(mode + " description", d["description"].get<std::string>());
    }
    // Six descriptions with two keys each. The exact count fails if a mode is added or lost, so an
    // empty table cannot pass.
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(Untranslated(keys), std::vector<std::string>{});
}

TEST_F(ShippedReferencesTest, EverySpriteAndLabelOfTheTemplatesAndScenesExists) {
    const std::set<std::string> sprites = SpriteNames(assets / "sprites");
    Found found;
    for (const char* folder : {"templates", "scenes"})
        for (const auto& e : fs::recursive_directory_iterator(assets / folder))
            if (e.path().extension() == ".json") Walk(Read(e.path()), fs::relative(e.path(), assets).string(), found);
    // These floors guard the walk itself: if it found nothing, the comparisons below would pass
    // without checking anything.
    ASSERT_GT(found.sprites.size(), 100u);
    ASSERT_GT(found.keys.size(), 20u);
    std::vector<std::string> missing;
    for (const std::string& use : found.sprites) {
        // The last ": " is the one Walk put in, even if the file path holds another.
        const std::string name = use.substr(use.rfind(": ") + 2);
        if (!sprites.count(name)) missing.push_back(use);
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    std::vector<std::pair<std::string, std::string>> keys;
    for (const std::string& use : found.keys)
        keys.emplace_back(use.substr(0, use.rfind(": ")), use.substr(use.rfind(": ") + 2));
    EXPECT_EQ(Untranslated(keys), std::vector<std::string>{});
}

}  // namespace
