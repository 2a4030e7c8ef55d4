#pragma once
// The named sorting layers, back to front. Their order is authored as data
// (assets/render/sorting_layers.json):
//
//   { "version": 1, "layers": ["Background", "Ground", ..., "UI"] }
//
// The first layer is drawn first (furthest back). "Default" is the layer of every renderer
// that names none; when a file does not list it, it goes first.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    SortingLayers() { Set({kDefault}); }

    // Replaces the layers with the file's; on any error (logged, naming the file) the layers
    // stay as they were and false is returned.
    bool Load(const std::filesystem::path& file);
    // Replaces the layers; duplicates are dropped (logged), "Default" is added when absent.
    void Set(std::vector<std::string> names);

    // Index in the draw order, or -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    int DefaultIndex() const { return defaultIndex_; }
    const std::vector<std::string>& Names() const { return names_; }
    size_t Count() const { return names_.size(); }
    // Bumped on every change, so renderers know to look their layer up again.
    unsigned Generation() const { return generation_; }

private:
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
