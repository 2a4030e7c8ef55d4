#pragma once
// Limits every reader of JSON text (content, maps, scenes, the profile, replays) applies before
// parsing. Nothing the game authors or stores comes near them; text that does is refused with a
// clear error rather than exhausting the stack of a recursive walk or the memory of the device.
//
//   kMaxJsonDepth  nesting of arrays and objects: 64 levels (the deepest shipped file has 8)
//   kMaxJsonBytes  size of one text: 64 MiB (the largest shipped file is well under 1 MiB)
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonBytes = size_t{64} << 20;

// Empty when `text` is within both limits, else why not ("nested deeper than 64 levels at byte
// 1234", "4.0 MiB, more than the 64 MiB allowed"). A linear scan that skips strings; it does not
// check the syntax, which the parser does.
std::string CheckJsonLimits(std::string_view text, int maxDepth = kMaxJsonDepth, size_t maxBytes = kMaxJsonBytes);

// CheckJsonLimits, then the parser. Nothing on failure, with `error` saying why.
std::optional<nlohmann::json> ParseJsonLimited(std::string_view text, std::string& error);
std::optional<nlohmann::ordered_json> ParseOrderedJsonLimited(std::string_view text, std::string& error);

// The whole file as text, refusing one larger than kMaxJsonBytes before reading it.
std::optional<std::string> ReadTextFileLimited(const std::filesystem::path& file, std::string& error);

}  // namespace engine
