#pragma once
// Maps saved by the Tiled editor in its JSON format (.tmj, tilesets .tsj).
//
//   engine::TiledLoadResult r = engine::TiledLoader::Load(assets / "maps/demo.tmj");
//   if (!r.ok()) ... r.ErrorText() ...            // every problem, each naming the file
//   engine::GameObject* map = engine::TiledLoader::Instantiate(r, parent);
//
// What a map becomes: one root object (named after the file, with a TiledMapData component
// holding the map's properties, named tiles and the objects of every object layer) and one
// child per layer, in the file's order (bottom layer first), named after the layer. A tile
// layer's child carries a Tilemap; a group layer's child holds its layers' children; an
// object layer's child is empty (its objects are in TiledMapData). Every layer child has a
// TiledLayerInfo with the layer's id, class and custom properties. Image layers are skipped.
//
// Units and axes: one cell per Tiled tile, one world unit per cell (the tile's pixel size is
// the picture's scale only). Tiled counts rows down from the top; cells count y up, so with
// the default origin Tiled's tile (column c, row r) is cell (c, -1 - r) and Tiled's pixel
// point (px, py) is the local point (px / tileWidth, -py / tileHeight): the map's top-left
// corner sits at the root object's origin and the map extends to the right and downwards.
// TiledOrigin::Centre instead numbers the cells so the map's middle is at cell (0, 0) (a
// 13 x 13 map spans cells -6..6) and moves the root object by the half cell that odd sizes
// leave over, so the map is centred on the root's parent origin. Layer pixel offsets become
// the local positions of the layer children. Object positions are given in the root object's
// local space, layer offsets included, with the same flip.
//
// Cell tiles are named by the string custom property "name" of their tileset tile. The flip
// bits of a gid are kept per cell (TileFlip); Tiled's hexagonal-turn bit is dropped.
//
// Supported: orthogonal maps, finite and infinite (chunked) tile layers with array or CSV
// data, group layers, object layers, embedded tilesets and external JSON tilesets (.tsj,
// path relative to the map). Rejected with a message naming the file and the place: text
// that is not JSON, missing or mistyped keys, any orientation but orthogonal, base64 or
// compressed layer data, gids outside every tileset, painted tiles without a "name", XML
// files (.tmx/.tsx) and external tilesets that cannot be read. A result with errors builds
// nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tilemap/Tilemap.h"

namespace engine {

class World;

// ---------------------------------------------------------------- custom properties

// Tiled's custom properties, in the file's order. "string", "file", "color" (as "#AARRGGBB")
// and "class" (as its JSON text) values are texts; "int" and "object" are whole numbers.
class TiledProperties {
public:
    using Value = std::variant<std::string, int32_t, float, bool>;
    struct Entry {
        std::string name;
        std::string type;  // Tiled's type name ("string", "int", "float", "bool", ...)
        Value value;
    };

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Entry* Find(std::string_view name) const;
    // The value when the property exists with that kind of value, else `fallback`.
    // GetFloat also reads whole numbers.
    std::string GetString(std::string_view name, std::string fallback = {}) const;
    int32_t GetInt(std::string_view name, int32_t fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0.f) const;
    bool GetBool(std::string_view name, bool fallback = false) const;

    // Replaces a property of the same name or appends.
    void Set(std::string name, Value value, std::string type = {});
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

// ---------------------------------------------------------------- what a file holds

// A named tile of a tileset used by the map.
struct TiledTile {
    std::string name;       // its "name" property
    std::string className;  // Tiled's tile type / class
    std::string tileset;    // the tileset's name
    int32_t localId = 0;    // id inside the tileset
    // The picture: the tile's own image, or the tileset's image with the tile's rectangle in
    // pixels. Paths are relative to the map's folder, as written. Nothing here loads them.
    std::string image;
    int32_t imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
    TiledProperties properties;
};

enum class TiledShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct TiledObject {
    int32_t id = 0;
    std::string name;
    std::string type;   // Tiled's object type / class
    std::string layer;  // name of the object layer holding it
    TiledShape shape = TiledShape::Rectangle;
    // Tiled's own anchor (top-left for rectangles and ellipses, bottom-left for tile
    // objects, the point itself for points and polygons), in root-local units.
    Vec2 position;
    Vec2 size;  // width, height in units (cells)
    // The middle of the object's box (the point itself for points and polygons), turned
    // with the object: the usual place to put what the object marks.
    Vec2 centre;
    float rotation = 0.f;  // degrees counter-clockwise (Tiled stores clockwise)
    bool visible = true;
    TileId tile;  // tile objects: the tile's name, flip in `flip`
    uint8_t flip = 0;
    std::vector<Vec2> points;  // polygons and polylines, root-local units
    TiledProperties properties;
};

struct TiledPaintedCell {
    Cell cell;
    TileId tile;
    uint8_t flip = 0;
};

enum class TiledLayerKind { Tiles, Objects, Group, Image };

struct TiledLayer {
    TiledLayerKind kind = TiledLayerKind::Tiles;
    std::string name;
    int32_t id = 0;
    std::string className;
    bool visible = true;  // the layer's own flag
    float opacity = 1.f;  // the layer's own value
    Vec2 offset;          // pixel offset in units, relative to the parent layer (y up)
    TiledProperties properties;
    // Tile layers: the allocated region (the whole map for finite maps, the painted cells
    // for infinite ones) and the painted cells in iteration order.
    CellBounds bounds;
    std::vector<TiledPaintedCell> cells;
    // Object layers.
    std::vector<TiledObject> objects;
    // Group layers, in the file's order.
    std::vector<TiledLayer> layers;
};

struct TiledMap {
    std::filesystem::path file;
    std::string className;
    int32_t width = 0, height = 0;          // in tiles (for infinite maps, as Tiled wrote it)
    int32_t tileWidth = 0, tileHeight = 0;  // pixels per tile
    bool infinite = false;
    // Where Instantiate puts the root object (local to its parent): zero unless centred.
    Vec2 rootPosition;
    TiledProperties properties;
    std::vector<TiledLayer> layers;  // file order, bottom first
    std::vector<TiledTile> tiles;    // every named tile of the map's tilesets, by tileset then id
};

struct TiledLoadResult {
    TiledMap map;
    std::vector<std::string> errors;  // each one "<file>: <where>: <what>"

    bool ok() const { return errors.empty(); }
    // Every error, one per line.
    std::string ErrorText() const;
};

enum class TiledOrigin {
    TopLeft,  // the map's top-left corner at the root's origin, cells (0, -1) and on
    Centre,   // the map's middle at the root's parent origin, cells around (0, 0)
};

struct TiledLoadOptions {
    TiledOrigin origin = TiledOrigin::TopLeft;
};

// ---------------------------------------------------------------- components it builds

// On the root object of an instantiated map.
class TiledMapData : public Component {
public:
    std::filesystem::path file;
    std::string className;
    int32_t width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    bool infinite = false;
    TiledProperties properties;
    std::vector<TiledTile> tiles;
    // Every object of every object layer, layers in file order, objects in each layer's order.
    std::vector<TiledObject> objects;

    // The first object with this name, or nullptr.
    const TiledObject* FindObject(std::string_view name) const;
    std::vector<const TiledObject*> ObjectsOfType(std::string_view type) const;
    // An object's point (root-local) in the world.
    Vec2 ToWorld(Vec2 rootLocal) const;
    // The named tile's data, or nullptr.
    const TiledTile* FindTile(std::string_view name) const;
};

// On every layer object (tile, object and group layers).
class TiledLayerInfo : public Component {
public:
    TiledLayerKind kind = TiledLayerKind::Tiles;
    int32_t id = 0;
    std::string className;
    bool visible = true;
    float opacity = 1.f;
    TiledProperties properties;
};

// ---------------------------------------------------------------- the loader

class TiledLoader {
public:
    // Never throws: problems are in the result's errors.
    static TiledLoadResult Load(const std::filesystem::path& file, const TiledLoadOptions& options = {});
    // The same from text; `file` names it in messages and is where relative tileset paths
    // start from.
    static TiledLoadResult LoadFromText(std::string_view json, const std::filesystem::path& file,
                                        const TiledLoadOptions& options = {});

    // Builds the map's objects in `world` under `parent` (a root of the active scene when
    // null); hooks run as each object is created. A failed result logs its errors and builds
    // nothing: nullptr. The first form uses the parent's world, else the engine's.
    static GameObject* Instantiate(const TiledLoadResult& result, GameObject* parent = nullptr);
    static GameObject* Instantiate(const TiledLoadResult& result, World& world, GameObject* parent = nullptr);
};

}  // namespace engine
