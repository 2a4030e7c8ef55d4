#pragma once
// Physics layers: up to 16 named layers and which pairs of them collide. GameObject::layer()
// is the layer's number (its place in the table); colliders read it from their object when
// they enter the simulation.
//
// The table is authored as data (assets/physics/layers.json):
//
//   { "version": 1,
//     "layers": ["Default", "Bricks", "Water", ...],          // number = place in the list
//     "collisions": { "Bricks": ["Ally", "Enemy", "Bullet"],   // pairs that collide
//                     "Cover": [] } }
//
// A pair collides when either of its two rows names the other, so every pair needs to be
// written once only. A layer without a row collides with nothing but what names it.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A set of layers, one bit per layer number.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
    // From layer names, through the running engine's table; unknown names are logged and left out.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    constexpr bool IsEmpty() const { return bits == 0; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

class PhysicsLayers {
public:
    // Box2D filters with 16 category bits.
    static constexpr int kMaxLayers = 16;

    // One layer, "Default", and every pair of layer numbers colliding: a world with no
    // authored table behaves like one without layers.
    PhysicsLayers();

    // Replaces the table with an authored one. On any error the table is left as it was, every
    // problem is logged with the file and place, and false is returned.
    bool Load(const std::filesystem::path& file);
    bool LoadFromJson(const nlohmann::json& json, const std::string& fileName);

    int Count() const { return static_cast<int>(names_.size()); }
    // The number of a named layer; -1 when there is none.
    int IndexOf(std::string_view name) const;
    // The name of a layer number; empty when it has none.
    const std::string& NameOf(int layer) const;

    // The named layers; unknown names are logged and left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    LayerMask GetMask(const std::vector<std::string>& names) const;

    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    // Every layer that `layer` collides with.
    LayerMask CollisionMask(int layer) const;

private:
    LayerMask NameMask(std::string_view name) const;

    std::vector<std::string> names_;
    uint16_t matrix_[kMaxLayers]{};
};

}  // namespace engine
