#pragma once
// The tile names a map template paints to mark where things start. The map parser turns them
// into spawn positions; the content check looks for them before a map is ever played.
namespace mapmarkers {

inline constexpr const char* kAllyPosition = "ally_position";
inline constexpr const char* kEnemyPosition = "enemy_position";
inline constexpr const char* kBossPosition = "boss_position";
inline constexpr const char* kHeadquarters = "polium_main";

}  // namespace mapmarkers
