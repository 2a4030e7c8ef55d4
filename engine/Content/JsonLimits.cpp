/*
 * Screens JSON text for size and nesting before the library parser builds anything from it. Both
 * public parse functions share one template, which runs CheckJsonLimits first and turns parser
 * exceptions into an error string. ReadTextFileLimited applies the size limit on disk, so an
 * oversized file is not loaded just to be refused.
 */
#include "engine/Content/JsonLimits.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

namespace engine {

std::string CheckJsonLimits(std::string_view text, int maxDepth, size_t maxBytes) {
    if (text.size() > maxBytes) {
        return fmt::format("{:.1f} MiB, more than the {} MiB allowed", static_cast<double>(text.size()) / (1 << 20),
                           maxBytes >> 20);
    }
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and brackets
            // after it are still treated as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Increments before comparing: with a limit of 64, the 65th open bracket fails and i
            // is its offset.
            if (++depth > maxDepth) return fmt::format("nested deeper than {} levels at byte {}", maxDepth, i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

namespace {
// One body serves both document types; ordered_json keeps object keys in the order they were
// written.
template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& error) {
    error = CheckJsonLimits(text);
    if (!error.empty()) return std::nullopt;
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<nlohmann::json> ParseJsonLimited(std::string_view text, std::string& error) {
    return Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJsonLimited(std::string_view text, std::string& error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

std::optional<std::string> ReadTextFileLimited(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // If the size cannot be determined, the check is passed over and opening the file decides the
    // outcome.
    if (!ec && size > kMaxJsonBytes) {
        error = fmt::format("{:.1f} MiB, more than the {} MiB allowed", static_cast<double>(size) / (1 << 20),
                            kMaxJsonBytes >> 20);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}

}  // namespace engine
