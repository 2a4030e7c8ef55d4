#pragma once
// The check the game runs on its content at every start, before anything is used: the tables and
// maps (every check of the content validator), every object template, every scene of the build
// list and the engine's own layer tables. One line per fault, naming the file and the place
// ("maps/Map07.tmj: layer \"Spawns\": ..."); warnings of the validator (art not made yet) are not
// faults. The game refuses to start with any fault rather than play a level built from broken
// content.
//
// Content that passed is not checked again while it stays the same: the store keeps the hash of
// the checked folders (kPassedKey), and a start whose content hashes the same only reads the
// files to hash them. The full check reads each file once; the templates it loads stay loaded
// for the game.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class ContentCheck {
public:
    static constexpr const char* kPassedKey = "content_checked";

    static std::vector<std::string> Run(engine::Engine& engine, const std::filesystem::path& assetsDir,
                                        const std::vector<std::string>& scenes);
};
