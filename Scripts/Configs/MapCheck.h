#pragma once
// The content check of the battle maps: every map a level can play (the "maps" list of
// configs/PrefabConfigs.json, each through the TiledMapSource of its template) must load with
// the game's Tiled loader and hold what a level needs, e.g.
//
//   error: maps/Map07.tmj: layer "Spawns", cell (0, -6) (Tiled column 6, row 12): metal or water
//          cut the headquarters off from every enemy spawn (enemy_position at cell (-6, 6)); ...
//   warning: maps/Map34.tmj: (file): not used by any level (...)
//
// A place names the layer and the cell twice: as the game numbers it (the map centred, cells
// -6..6 both ways, y up) and as the Tiled editor shows it (column and row from the top-left
// corner, counted from 0), so the author can find it in the editor.
//
// What a map must hold, and why:
//   - the loader reads it without errors (a broken map builds no battlefield);
//   - it is finite, 13 x 13, and every tile layer covers the whole map without an offset
//     (the first tile layer is the grid of every query);
//   - every painted tile has a kind in configs/MapConfig.json (others are left out);
//   - at least one ally_position and one enemy_position marker, at most one polium_main
//     (none is a warning: missions that need a headquarters cannot use the map);
//   - from the headquarters, a way through every cell that is not metal and not water reaches
//     at least one ally and one enemy spawn: bricks can be shot away and cover stops nothing,
//     so only those two ever wall the base in. A single spawn cut off while others of its side
//     get through is a warning (tanks from it never reach the base); so is a cut-off boss spawn.
//
// The kinds come from configs/MapConfig.json; without a readable table the tile and wall
// checks are skipped (the MapConfig check reports the table) and the markers are still counted.
#include <filesystem>
#include <string>

class ConfigReport;
class ConfigValidator;
class MapConfig;

// Checks one battle map file. `shown` names the file in every message (e.g. "maps/Map00.tmj");
// `config` gives the tile kinds (nullptr: tile and wall checks skipped). Never throws: a
// problem the check itself runs into is reported as an error on the file.
void CheckBattleMap(const std::filesystem::path& file, const std::string& shown, const MapConfig* config,
                    ConfigReport& report);

// The "Maps" check of the validator: every listed map through its template (a template that
// does not exist is left to the PrefabConfigs check), each file once; a maps/Map*.tmj that no
// listed template loads is a warning. Without a readable PrefabConfigs table every
// maps/Map*.tmj is checked instead.
void CheckMaps(ConfigValidator& v);
