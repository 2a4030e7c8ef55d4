/*
 * Reads orthogonal maps saved as JSON by the Tiled editor and turns them into a tree of game
 * objects with tilemaps. Loading and building are two separate steps: a Parser fills a
 * TiledLoadResult with map data and error messages, and Instantiate later creates objects from a
 * result that is ok. Inside the parser the order matters: tile sizes are checked before anything
 * is converted from pixels, tilesets are read and sorted before layers, and the optional centring
 * runs last. Pixels with y down become cells with y up, so Tiled row 0 is cell row -1. Most
 * problems are collected rather than stopping at the first, so one load can report many of them.
 */
#include "engine/Tilemap/TiledLoader.h"
#include "engine/Content/JsonLimits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/World.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// ---------------------------------------------------------------- TiledProperties

const TiledProperties::Entry* TiledProperties::Find(std::string_view name) const {
    // A linear search; Set keeps names unique, so the first match is the one entry of that name.
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// Properties of Tiled type "file" and "color" are stored as text too, so they are read here as
// well. A value of another type gives the fallback, as a missing name does.
std::string TiledProperties::GetString(std::string_view name, std::string fallback) const {
    const Entry* e = Find(name);
    if (e)
        if (auto* v = std::get_if<std::string>(&e->value)) return *v;
    return fallback;
}

// No conversion from float or bool: a property holding 2.0 as a float gives the fallback. Tiled's
// "object" properties, which hold an object id, are stored as int32_t and can be read here.
int32_t TiledProperties::GetInt(std::string_view name, int32_t fallback) const {
    const Entry* e = Find(name);
    if (e)
        if (auto* v = std::get_if<int32_t>(&e->value)) return *v;
    return fallback;
}

float TiledProperties::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name);
    if (!e) return fallback;
    if (auto* v = std::get_if<float>(&e->value)) return *v;
    // A whole number is accepted as a float because the older property layout guesses types from
    // the JSON: a value written as 2 is stored as an int, yet GetFloat has to return 2.0 for it.
    if (auto* v = std::get_if<int32_t>(&e->value)) return static_cast<float>(*v);
    return fallback;
}

bool TiledProperties::GetBool(std::string_view name, bool fallback) const {
    const Entry* e = Find(name);
    if (e)
        if (auto* v = std::get_if<bool>(&e->value)) return *v;
    return fallback;
}

// Replaces value and type in place when the name exists, so the entry keeps its position and a
// name repeated in the JSON ends with its last value. New names go to the end, which keeps the
// file's order.
void TiledProperties::Set(std::string name, Value value, std::string type) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.value = std::move(value);
            e.type = std::move(type);
            return;
        }
    entries_.push_back({std::move(name), std::move(type), std::move(value)});
}

std::string TiledLoadResult::ErrorText() const {
    std::string out;
    for (const auto& e : errors) {
        if (!out.empty()) out += '\n';
        out += e;
    }
    return out;
}

// ---------------------------------------------------------------- TiledMapData

const TiledObject* TiledMapData::FindObject(std::string_view name) const {
    for (const auto& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}

// Returns pointers into objects, in layer order. They hold only as long as that list is not
// changed and the component lives.
std::vector<const TiledObject*> TiledMapData::ObjectsOfType(std::string_view type) const {
    std::vector<const TiledObject*> out;
    for (const auto& o : objects)
        if (o.type == type) out.push_back(&o);
    return out;
}

// Object positions are relative to the map's root, including layer offsets, so the root's
// transform alone takes them to the world. Without a game object the point comes back unchanged.
Vec2 TiledMapData::ToWorld(Vec2 rootLocal) const {
    GameObject* o = gameObject();
    return o ? o->TransformPoint(rootLocal) : rootLocal;
}

const TiledTile* TiledMapData::FindTile(std::string_view name) const {
    for (const auto& t : tiles)
        if (t.name == name) return &t;
    return nullptr;
}

// ---------------------------------------------------------------- parsing

namespace {

// A raw gid carries the flips in its top bits and the tile number below. For example 0x80000005 is
// tile 5 mirrored horizontally: kGidMask leaves 5 and FlipOf gives TileFlipHorizontal.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;  // also drops the hexagonal-turn bit (0x10000000)
// A layer with many cells of one bad gid says so once, with a count.
constexpr size_t kMaxCellErrorsPerLayer = 8;

uint8_t FlipOf(uint32_t raw) {
    uint8_t f = 0;
    if (raw & kFlipHorizontal) f |= TileFlipHorizontal;
    if (raw & kFlipVertical) f |= TileFlipVertical;
    if (raw & kFlipDiagonal) f |= TileFlipDiagonal;
    return f;
}

bool ReadText(const fs::path& file, std::string& out) {
    // Binary mode keeps the bytes as they are on every platform. An empty file still returns true
    // with empty text, so it is the JSON check that reports it, not the missing file message.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One entry of a tileset's "tiles" list. A painted cell can use it only when hasName is true;
// otherwise nameProblem says why, or is empty when there is no "name" property at all.
struct TilesetTile {
    int32_t id = 0;
    bool hasName = false;
    std::string nameProblem;  // why a tile has no usable name, for the message
    TiledTile info;
};

struct TilesetData {
    uint32_t firstGid = 0;
    std::string name;
    std::string describe;  // for messages: "tileset \"terrain\" (tilesets/terrain.tsj)"
    // -1 means that the tileset gave no "tilecount"; Resolve then judges the range by the next
    // tileset instead.
    int32_t tileCount = -1;
    // Keyed by local id, and holding just the tiles listed in the file. A tile missing here can
    // still be valid, but it has no name.
    std::unordered_map<int32_t, TilesetTile> tiles;
};

// What a gid stands for, worked out once per distinct gid.
struct Resolved {
    // Unnamed still means that tileset and localId are filled in; with UnknownGid tileset may be
    // null.
    enum State { Ok, UnknownGid, Unnamed } state = Ok;
    TileId tile;
    // Points into Parser::tilesets_, so that vector must not grow or be sorted once Resolve has
    // been called.
    const TilesetData* tileset = nullptr;
    int32_t localId = 0;
};

// Problems seen in one tile layer, gathered so that a bad gid painted a thousand times is
// reported once.
struct CellProblem {
    // The gid is without flip bits, so one bad tile painted in several orientations counts as one
    // problem. Column and row are those of the first cell where it was met, in Tiled's numbering.
    uint32_t gid;
    int32_t column, row;
    size_t count;
};

class Parser {
public:
    // name_ is built from file_, not from the parameter, which has been moved from by then. This
    // relies on file_ being declared before name_. The result is held by reference and must
    // outlive the parser.
    Parser(TiledLoadResult& out, fs::path file, const TiledLoadOptions& options)
        : out_(out), file_(std::move(file)), name_(file_.string()), options_(options) {}

    void Run(std::string_view text);

private:
    // ---- messages
    void Fail(const std::string& where, const std::string& what) {
        out_.errors.push_back(where.empty() ? fmt::format("{}: {}", name_, what)
                                            : fmt::format("{}: {}: {}", name_, where, what));
    }
    // Used where the problem may lie in an external tileset: the message then starts with that
    // file's path instead of the map's.
    void FailIn(const std::string& file, const std::string& where, const std::string& what) {
        out_.errors.push_back(fmt::format("{}: {}: {}", file, where, what));
    }

    // ---- typed reads; `where` is the JSON place for messages
    const json* Field(const json& o, const char* key, const std::string& where, bool required,
                      const std::string& file = {}) {
        auto it = o.find(key);
        // An explicit null counts as missing. The returned pointer leads into o, so it is valid
        // only while that JSON tree lives.
        if (it == o.end() || it->is_null()) {
            if (required) FailIn(file.empty() ? name_ : file, where, fmt::format("missing \"{}\"", key));
            return nullptr;
        }
        return &*it;
    }
    bool Int(const json& o, const char* key, int32_t& v, const std::string& where, bool required,
             const std::string& file = {}) {
        const json* f = Field(o, key, where, required, file);
        // A missing optional field is a success that leaves v as it was, so callers set their
        // default in v first. The other typed reads follow the same rule. False means that an
        // error has been added.
        if (!f) return !required;
        // Only JSON integers pass: 2.5 is refused, and so is 3.0, which the parser stores as a
        // floating point number. 3000000000 is refused because it does not fit int32_t and would
        // come out as another number.
        if (!f->is_number_integer() || f->get<int64_t>() < INT32_MIN || f->get<int64_t>() > INT32_MAX) {
            FailIn(file.empty() ? name_ : file, where, fmt::format("\"{}\" must be a whole number", key));
            return false;
        }
        v = f->get<int32_t>();
        return true;
    }
    bool Float(const json& o, const char* key, float& v, const std::string& where, bool required,
               const std::string& file = {}) {
        const json* f = Field(o, key, where, required, file);
        if (!f) return !required;
        // Whole numbers are accepted here too, since a coordinate such as 32 is commonly written
        // without a fraction.
        if (!f->is_number()) {
            FailIn(file.empty() ? name_ : file, where, fmt::format("\"{}\" must be a number", key));
            return false;
        }
        v = f->get<float>();
        return true;
    }
    bool Bool(const json& o, const char* key, bool& v, const std::string& where, const std::string& file = {}) {
        const json* f = Field(o, key, where, false, file);
        if (!f) return true;
        if (!f->is_boolean()) {
            FailIn(file.empty() ? name_ : file, where, fmt::format("\"{}\" must be true or false", key));
            return false;
        }
        v = f->get<bool>();
        return true;
    }
    bool String(const json& o, const char* key, std::string& v, const std::string& where, bool required,
                const std::string& file = {}) {
        const json* f = Field(o, key, where, required, file);
        if (!f) return !required;
        if (!f->is_string()) {
            FailIn(file.empty() ? name_ : file, where, fmt::format("\"{}\" must be a text", key));
            return false;
        }
        v = f->get<std::string>();
        return true;
    }
    // Tiled 1.9 wrote "class" where earlier and later versions write "type".
    std::string ClassOf(const json& o) {
        // A value that is not a text is passed over without an error, and the result is empty when
        // neither key holds a text.
        for (const char* key : {"class", "type"}) {
            auto it = o.find(key);
            if (it != o.end() && it->is_string()) return it->get<std::string>();
        }
        return {};
    }

    void Properties(const json& o, TiledProperties& out, const std::string& where, const std::string& file = {});
    void Tilesets(const json& root);
    void ReadTileset(const json& ts, const std::string& where);
    bool TilesetBody(const json& ts, TilesetData& set, const std::string& where, const std::string& file,
                     const fs::path& relDir, const std::string& source);
    const Resolved& Resolve(uint32_t gid);
    void Layers(const json& list, const std::string& where, std::vector<TiledLayer>& out, Vec2 offsetAbove,
                const std::string& groupPath);
    void TileLayer(const json& l, const std::string& where, TiledLayer& layer);
    void TileData(const json& holder, const std::string& where, TiledLayer& layer, int32_t x0, int32_t y0, int32_t w,
                  int32_t h, std::vector<CellProblem>& problems);
    void ObjectLayer(const json& l, const std::string& where, TiledLayer& layer, Vec2 offset);
    Vec2 ToLocal(float px, float py, Vec2 offset) const {
        // Divides pixels by the tile size and turns y upwards. With 16 x 16 tiles and no offset,
        // pixel (24, 40) becomes (1.5, -2.5). The offset is already in cells with y up, so it is
        // added after the division. Both tile sizes must be nonzero, which Run checks before any
        // layer is read.
        return {px / float(out_.map.tileWidth) + offset.x, -py / float(out_.map.tileHeight) + offset.y};
    }
    void Place();

    TiledLoadResult& out_;
    fs::path file_;
    std::string name_;
    TiledLoadOptions options_;
    // Sorted by firstGid once Tilesets has finished; Resolve depends on that order.
    std::vector<TilesetData> tilesets_;
    // A cache by gid without flip bits, so a tile painted in thousands of cells is looked up and
    // interned once.
    std::unordered_map<uint32_t, Resolved> resolved_;
};

void Parser::Properties(const json& o, TiledProperties& out, const std::string& where, const std::string& file) {
    auto it = o.find("properties");
    if (it == o.end() || it->is_null()) return;
    const std::string& f = file.empty() ? name_ : file;
    if (it->is_object()) {
        // The layout written before Tiled 1.2: a plain object, types guessed from the values.
        for (auto& [k, v] : it->items()) {
            if (v.is_boolean())
                out.Set(k, v.get<bool>(), "bool");
            else if (v.is_number_integer())
                out.Set(k, v.get<int32_t>(), "int");
            else if (v.is_number())
                out.Set(k, v.get<float>(), "float");
            else if (v.is_string())
                out.Set(k, v.get<std::string>(), "string");
            else
                out.Set(k, v.dump(), "class");
        }
        return;
    }
    if (!it->is_array()) {
        FailIn(f, where, "\"properties\" must be a list");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& p = (*it)[i];
        std::string at = fmt::format("{}.properties[{}]", where, i);
        if (!p.is_object()) {
            FailIn(f, at, "expected an object");
            continue;
        }
        std::string name, type = "string";
        // A property without a usable name is reported and skipped, and the loop goes on so that
        // the remaining ones are checked too.
        if (!String(p, "name", name, at, true, f)) continue;
        // "type" may be left out, which means string. If it is present but not a text, the error
        // is recorded and the value is still checked as a string.
        String(p, "type", type, at, false, f);
        // Looked up directly rather than with Field, so a null value is not taken for a missing
        // one: it is judged by the property's type below, and a string property holding null gets
        // the "must hold a text" message.
        auto vit = p.find("value");
        if (vit == p.end()) {
            FailIn(f, at, fmt::format("property \"{}\" has no \"value\"", name));
            continue;
        }
        const json& v = *vit;
        auto wrong = [&](const char* expected) {
            FailIn(f, at, fmt::format("property \"{}\" of type {} must hold {}", name, type, expected));
        };
        if (type == "string" || type == "file" || type == "color") {
            if (v.is_string())
                out.Set(name, v.get<std::string>(), type);
            else
                wrong("a text");
        } else if (type == "int" || type == "object") {
            if (v.is_number_integer())
                out.Set(name, v.get<int32_t>(), type);
            else
                wrong("a whole number");
        } else if (type == "float") {
            if (v.is_number())
                out.Set(name, v.get<float>(), type);
            else
                wrong("a number");
        } else if (type == "bool") {
            if (v.is_boolean())
                out.Set(name, v.get<bool>(), type);
            else
                wrong("true or false");
        } else if (v.is_string()) {
            out.Set(name, v.get<std::string>(), type);  // custom enums stored as text
        } else if (v.is_number_integer()) {
            out.Set(name, v.get<int32_t>(), type);  // custom enums stored as numbers
        } else {
            out.Set(name, v.dump(), type);  // class values: their JSON text
        }
    }
}

// ---- tilesets

void Parser::Tilesets(const json& root) {
    // A map without tilesets is accepted; any painted cell in it then fails later as an unknown
    // gid.
    const json* list = Field(root, "tilesets", "map", false);
    if (!list) return;
    if (!list->is_array()) {
        Fail("map", "\"tilesets\" must be a list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) ReadTileset((*list)[i], fmt::format("tilesets[{}]", i));
    // Resolve takes the last tileset that starts at or below a gid, which is the right owner only
    // in ascending order. Sorting has to happen here, before the first Resolve stores a pointer
    // into the vector.
    std::sort(tilesets_.begin(), tilesets_.end(),
              [](const TilesetData& a, const TilesetData& b) { return a.firstGid < b.firstGid; });
    for (const auto& ts : tilesets_) {
        std::vector<int32_t> ids;
        for (const auto& [id, t] : ts.tiles)
            if (t.hasName) ids.push_back(id);
        // The tiles sit in an unordered_map, whose order can differ between runs and platforms.
        // Sorting the ids gives map.tiles a fixed order: by tileset, then by local id. Tiles
        // without a name are left out.
        std::sort(ids.begin(), ids.end());
        for (int32_t id : ids) out_.map.tiles.push_back(ts.tiles.at(id).info);
    }
}

void Parser::ReadTileset(const json& ts, const std::string& where) {
    if (!ts.is_object()) {
        Fail(where, "expected an object");
        return;
    }
    TilesetData set;
    int32_t firstGid = 0;
    if (!Int(ts, "firstgid", firstGid, where, true)) return;
    // Gid 0 stands for an empty cell, so no tileset may start there. The check also makes the
    // conversion to unsigned below keep the value.
    if (firstGid < 1) {
        Fail(where, fmt::format("\"firstgid\" must be 1 or more, not {}", firstGid));
        return;
    }
    // For an external tileset this comes from the map as well: the first gid belongs to the map's
    // use of the tileset, while everything else is read from the tileset's own file.
    set.firstGid = uint32_t(firstGid);
    std::string source;
    if (!String(ts, "source", source, where, false)) return;
    if (source.empty()) {
        // An embedded tileset lives in the map file, so messages carry the map's name and image
        // paths are already relative to the map's folder, hence the empty relDir.
        if (TilesetBody(ts, set, where, name_, fs::path(), "")) tilesets_.push_back(std::move(set));
        return;
    }
    // The source is relative to the map's folder, not to the working directory. An absolute source
    // replaces the folder, as path joining does.
    fs::path path = file_.parent_path() / source;
    std::string ext = Lower(fs::path(source).extension().string());
    if (ext == ".tsx" || ext == ".xml") {
        Fail(where, fmt::format("external tileset \"{}\" is in Tiled's XML format, which is not supported; "
                                "save the tileset as JSON (.tsj) and point the map at it",
                                source));
        return;
    }
    std::string text;
    if (!ReadText(path, text)) {
        Fail(where, fmt::format("external tileset \"{}\" not found (looked for {})", source, path.string()));
        return;
    }
    std::string why;
    json j = ParseJsonLimited(text, why).value_or(json());
    std::string tsFile = path.string();
    // The reason text decides whether the JSON was refused, because a refusal leaves j as null,
    // which alone could not be told from a file holding just null.
    if (!why.empty()) {
        FailIn(tsFile, "(root)", fmt::format("not valid JSON (external tileset \"{}\" of {}): {}", source, name_, why));
        return;
    }
    if (!j.is_object()) {
        FailIn(tsFile, "(root)", "expected an object (a Tiled tileset)");
        return;
    }
    // Images in an external tileset are relative to that tileset's file. Passing its folder as
    // relDir rewrites them relative to the map: source "tilesets/a.tsj" with image "../img/a.png"
    // gives "img/a.png".
    if (TilesetBody(j, set, "tileset", tsFile, fs::path(source).parent_path(), source))
        tilesets_.push_back(std::move(set));
}

bool Parser::TilesetBody(const json& ts, TilesetData& set, const std::string& where, const std::string& file,
                         const fs::path& relDir, const std::string& source) {
    // Results of the single reads below are ignored on purpose: each bad field adds its message
    // and reading goes on. Comparing the error count at the end tells whether this tileset had any
    // problem.
    size_t before = out_.errors.size();
    String(ts, "name", set.name, where, false, file);
    std::string shown = set.name.empty() ? "" : fmt::format("\"{}\" ", set.name);
    set.describe = source.empty() ? fmt::format("embedded tileset {}at {}", shown, where)
                                  : fmt::format("tileset {}({})", shown, source);
    int32_t tileCount = -1, columns = 0, margin = 0, spacing = 0, tileW = 0, tileH = 0;
    Int(ts, "tilecount", tileCount, where, false, file);
    Int(ts, "columns", columns, where, false, file);
    Int(ts, "margin", margin, where, false, file);
    Int(ts, "spacing", spacing, where, false, file);
    Int(ts, "tilewidth", tileW, where, false, file);
    Int(ts, "tileheight", tileH, where, false, file);
    std::string sheet;
    String(ts, "image", sheet, where, false, file);
    set.tileCount = tileCount;

    auto makeTile = [&](int32_t id) {
        TilesetTile t;
        t.id = id;
        t.info.tileset = set.name;
        t.info.localId = id;
        if (!sheet.empty()) {
            t.info.image = (relDir / sheet).lexically_normal().generic_string();
            // Finds the tile's place in the sheet, counting along rows. With 8 columns, margin 1,
            // spacing 2 and 16-pixel tiles, id 10 is column 2, row 1, so imageX is 1 + 2 * 18 = 37
            // and imageY is 1 + 18 = 19. Without a positive column count both are 0, which avoids
            // dividing by zero.
            int32_t col = columns > 0 ? id % columns : 0, row = columns > 0 ? id / columns : 0;
            t.info.imageX = margin + col * (tileW + spacing);
            t.info.imageY = margin + row * (tileH + spacing);
            t.info.imageWidth = tileW;
            t.info.imageHeight = tileH;
        }
        return t;
    };

    if (const json* tiles = Field(ts, "tiles", where, false, file)) {
        if (!tiles->is_array()) {
            FailIn(file, where, "\"tiles\" must be a list");
        } else {
            for (size_t i = 0; i < tiles->size(); ++i) {
                const json& tj = (*tiles)[i];
                std::string at = fmt::format("{}.tiles[{}]", where, i);
                if (!tj.is_object()) {
                    FailIn(file, at, "expected an object");
                    continue;
                }
                int32_t id = 0;
                if (!Int(tj, "id", id, at, true, file)) continue;
                TilesetTile t = makeTile(id);
                t.info.className = ClassOf(tj);
                std::string image;
                String(tj, "image", image, at, false, file);
                // A tile with an image of its own, as in a collection of images, replaces the
                // sheet's rectangle worked out by makeTile: it starts at 0, 0 in its own file.
                if (!image.empty()) {
                    t.info.image = (relDir / image).lexically_normal().generic_string();
                    t.info.imageX = t.info.imageY = 0;
                    Int(tj, "imagewidth", t.info.imageWidth, at, false, file);
                    Int(tj, "imageheight", t.info.imageHeight, at, false, file);
                }
                Properties(tj, t.info.properties, at, file);
                // The "name" property is what links a painted tile to a TileId. It must be a text
                // that is not empty. A failure here is only noted, not reported, because an
                // unnamed tile matters only if a tile layer paints it.
                if (const auto* e = t.info.properties.Find("name")) {
                    if (auto* s = std::get_if<std::string>(&e->value); s && !s->empty()) {
                        t.hasName = true;
                        t.info.name = *s;
                    } else if (std::holds_alternative<std::string>(e->value)) {
                        t.nameProblem = "its \"name\" property is empty";
                    } else {
                        t.nameProblem = fmt::format("its \"name\" property is of type {}, not string", e->type);
                    }
                }
                // If the list holds the same id twice, the later entry replaces the earlier one.
                set.tiles[id] = std::move(t);
            }
        }
    }
    return out_.errors.size() == before;
}

// Expects a gid without flip bits, after Tilesets has finished. The returned reference stays valid
// while more gids are resolved, because inserting into an unordered_map does not move its
// elements.
const Resolved& Parser::Resolve(uint32_t gid) {
    auto it = resolved_.find(gid);
    if (it != resolved_.end()) return it->second;
    Resolved r;
    const TilesetData* owner = nullptr;
    size_t index = 0;
    // With tilesets starting at 1 and 101, gid 105 matches both; the last match wins, giving the
    // second tileset and local id 4. Gid 0 matches none, since every first gid is at least 1.
    for (size_t i = 0; i < tilesets_.size(); ++i)
        if (tilesets_[i].firstGid <= gid) {
            owner = &tilesets_[i];
            index = i;
        }
    if (!owner) {
        r.state = Resolved::UnknownGid;
    } else {
        int32_t local = int32_t(gid - owner->firstGid);
        auto t = owner->tiles.find(local);
        bool known = t != owner->tiles.end();
        // A tile listed in the file is accepted whatever the count says. An unlisted one must lie
        // below "tilecount"; without a count the tileset is taken to reach up to the next one's
        // first gid, or without end if it is the last.
        if (!known) {
            if (owner->tileCount >= 0)
                known = local < owner->tileCount;
            else
                known = index + 1 >= tilesets_.size() || gid < tilesets_[index + 1].firstGid;
        }
        r.tileset = owner;
        r.localId = local;
        if (!known)
            r.state = Resolved::UnknownGid;
        else if (t == owner->tiles.end() || !t->second.hasName)
            r.state = Resolved::Unnamed;
        else
            r.tile = TileId::Intern(t->second.info.name);
    }
    return resolved_.emplace(gid, r).first->second;
}

// ---- layers

void Parser::Layers(const json& list, const std::string& where, std::vector<TiledLayer>& out, Vec2 offsetAbove,
                    const std::string& groupPath) {
    if (!list.is_array()) {
        Fail(where, "\"layers\" must be a list");
        return;
    }
    // Works through the list in file order and calls itself for groups. offsetAbove is the sum of
    // the offsets of the enclosing groups. A bad layer adds its message and the loop goes on to
    // the next one.
    for (size_t i = 0; i < list.size(); ++i) {
        const json& l = list[i];
        std::string at = fmt::format("{}[{}]", where, i);
        if (!l.is_object()) {
            Fail(at, "expected an object");
            continue;
        }
        TiledLayer layer;
        std::string type;
        if (!String(l, "type", type, at, true)) continue;
        String(l, "name", layer.name, at, false);
        Int(l, "id", layer.id, at, false);
        layer.className = ClassOf(l);
        Bool(l, "visible", layer.visible, at);
        Float(l, "opacity", layer.opacity, at, false);
        float ox = 0.f, oy = 0.f;
        Float(l, "offsetx", ox, at, false);
        Float(l, "offsety", oy, at, false);
        // Stored in cells with y up, relative to the enclosing group. With 16-pixel tiles, an
        // offset of (8, 8) pixels becomes (0.5, -0.5).
        layer.offset = {ox / float(out_.map.tileWidth), -oy / float(out_.map.tileHeight)};
        Properties(l, layer.properties, at);
        // The path through the groups, such as "ground/water", is used in messages only;
        // layer.name keeps the bare name.
        std::string label = groupPath.empty() ? layer.name : groupPath + "/" + layer.name;
        std::string place = fmt::format("layer \"{}\"", label);
        if (type == "tilelayer") {
            layer.kind = TiledLayerKind::Tiles;
            TileLayer(l, place, layer);
        } else if (type == "objectgroup") {
            layer.kind = TiledLayerKind::Objects;
            // Objects get the summed offset built into their positions because they end up in one
            // flat list on the root. Tile layers need no such sum: their game objects are nested
            // and each carries its own offset.
            ObjectLayer(l, place, layer, offsetAbove + layer.offset);
        } else if (type == "group") {
            layer.kind = TiledLayerKind::Group;
            if (const json* sub = Field(l, "layers", place, true))
                Layers(*sub, place + ".layers", layer.layers, offsetAbove + layer.offset, label);
        } else if (type == "imagelayer") {
            // Kept in the parsed data, but BuildLayers creates nothing for it.
            layer.kind = TiledLayerKind::Image;
        } else {
            Fail(place, fmt::format("unknown layer type \"{}\"", type));
            continue;
        }
        out.push_back(std::move(layer));
    }
}

void Parser::TileLayer(const json& l, const std::string& place, TiledLayer& layer) {
    std::string encoding, compression;
    String(l, "encoding", encoding, place, false);
    String(l, "compression", compression, place, false);
    // Only data written as plain lists of numbers can be read. "csv" names that same layout, so it
    // passes; any compression is refused even without an encoding.
    if ((!encoding.empty() && encoding != "csv") || !compression.empty()) {
        std::string what = encoding.empty() ? "" : fmt::format("encoding \"{}\"", encoding);
        if (!compression.empty()) what += fmt::format("{}compression \"{}\"", what.empty() ? "" : ", ", compression);
        Fail(place, fmt::format("tile data with {} is not supported; save the map with the tile layer format "
                                "set to CSV (Map > Map Properties > Tile Layer Format)",
                                what));
        return;
    }
    std::vector<CellProblem> problems;
    // An infinite map stores its cells in chunks, each with its own position and size. A finite
    // one has a single list on the layer itself.
    if (out_.map.infinite) {
        const json* chunks = Field(l, "chunks", place, true);
        if (!chunks) return;
        if (!chunks->is_array()) {
            Fail(place, "\"chunks\" must be a list");
            return;
        }
        for (size_t i = 0; i < chunks->size(); ++i) {
            const json& c = (*chunks)[i];
            std::string at = fmt::format("{} chunk {}", place, i);
            if (!c.is_object()) {
                Fail(at, "expected an object");
                continue;
            }
            int32_t x = 0, y = 0, w = 0, h = 0;
            // Every field is read, so that each missing one is reported.
            bool ok = Int(c, "x", x, at, true);
            ok = Int(c, "y", y, at, true) && ok;
            ok = Int(c, "width", w, at, true) && ok;
            ok = Int(c, "height", h, at, true) && ok;
            // All chunks share one problems list, so a bad gid painted across several chunks is
            // still reported once for the layer.
            if (ok) TileData(c, at, layer, x, y, w, h, problems);
        }
        if (!layer.cells.empty()) {
            // The bounds are taken from painted cells, not from the chunks, whose area may be
            // largely empty. A layer with nothing painted keeps its default bounds.
            Cell lo = layer.cells.front().cell, hi = lo;
            for (const auto& pc : layer.cells) {
                lo = {std::min(lo.x, pc.cell.x), std::min(lo.y, pc.cell.y), 0};
                hi = {std::max(hi.x, pc.cell.x), std::max(hi.y, pc.cell.y), 0};
            }
            layer.bounds = CellBounds::FromMinMax(lo, hi);
        }
    } else {
        int32_t x = 0, y = 0, w = 0, h = 0;
        Int(l, "x", x, place, false);
        Int(l, "y", y, place, false);
        bool ok = Int(l, "width", w, place, true);
        ok = Int(l, "height", h, place, true) && ok;
        if (!ok) return;
        TileData(l, place, layer, x, y, w, h, problems);
        // Tiled rows y to y + h - 1 become cell rows -1 - y down to -(y + h), so the lowest row is
        // the origin. A layer at y 0 with height 10 covers cell rows -10 to -1. Unlike in an
        // infinite map, empty cells count.
        if (w > 0 && h > 0) layer.bounds = {{x, -(y + h), 0}, {w, h, 1}};
    }
    // Messages are written after the whole layer has been read, when the counts are final. Resolve
    // only returns its stored answer here.
    for (const auto& p : problems) {
        const Resolved& r = Resolve(p.gid);
        std::string at = fmt::format("{} at Tiled tile (column {}, row {})", place, p.column, p.row);
        std::string more = p.count > 1 ? fmt::format(" (and {} more cells)", p.count - 1) : "";
        if (r.state == Resolved::UnknownGid) {
            Fail(at, fmt::format("unknown gid {}: it belongs to no tileset of the map{}", p.gid, more));
        } else {
            // Reached only for Unnamed, where Resolve has always set the tileset. The tile may be
            // missing from its list, which simply means that it has no "name" property.
            auto t = r.tileset->tiles.find(r.localId);
            std::string why = t != r.tileset->tiles.end() && !t->second.nameProblem.empty()
                                  ? t->second.nameProblem
                                  : "it has no \"name\" property";
            Fail(at, fmt::format("tile {} of {} (gid {}) cannot be named: {}; give it a string property "
                                 "\"name\"{}",
                                 r.localId, r.tileset->describe, p.gid, why, more));
        }
    }
    // Chunks are appended one after another and rows are turned upside down, so the list is sorted
    // to make its order independent of how the file was divided.
    std::sort(layer.cells.begin(), layer.cells.end(),
              [](const TiledPaintedCell& a, const TiledPaintedCell& b) { return a.cell < b.cell; });
}

void Parser::TileData(const json& holder, const std::string& place, TiledLayer& layer, int32_t x0, int32_t y0,
                      int32_t w, int32_t h, std::vector<CellProblem>& problems) {
    const json* data = Field(holder, "data", place, true);
    if (!data) return;
    if (data->is_string()) {
        Fail(place,
             "tile data is a text (base64) and that is not supported; save the map with the tile layer "
             "format set to CSV (Map > Map Properties > Tile Layer Format)");
        return;
    }
    if (!data->is_array()) {
        Fail(place, "\"data\" must be a list of gids");
        return;
    }
    // The signs are tested first because a negative size turned into size_t would become a huge
    // number. A matching count also guarantees that w is above 0 whenever the loop below runs, so
    // its division by w cannot be by zero.
    if (w < 0 || h < 0 || data->size() != size_t(w) * size_t(h)) {
        Fail(place, fmt::format("\"data\" holds {} gids, expected width {} x height {} = {}", data->size(), w, h,
                                int64_t(w) * h));
        return;
    }
    layer.cells.reserve(layer.cells.size() + data->size() / 2);
    for (size_t i = 0; i < data->size(); ++i) {
        const json& g = (*data)[i];
        if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<int64_t>() >= 0)) {
            Fail(place, fmt::format("\"data\"[{}] is not a gid (a whole number of 0 or more)", i));
            return;
        }
        // Read as 64 bits so that a number beyond 32 bits is reported; cutting it down first would
        // quietly turn it into some other gid.
        uint64_t raw64 = g.get<uint64_t>();
        if (raw64 > 0xFFFFFFFFull) {
            Fail(place, fmt::format("\"data\"[{}] = {} is too large for a gid", i, raw64));
            return;
        }
        uint32_t raw = uint32_t(raw64);
        uint32_t gid = raw & kGidMask;
        // 0 is an empty cell. Testing after the mask treats a cell with nothing but flip bits as
        // empty too.
        if (gid == 0) continue;
        // The list runs along rows from the top. With width 5 and x0 = y0 = 0, entry 13 is column
        // 3, row 2, which is stored below as cell (3, -3).
        int32_t column = x0 + int32_t(i % size_t(w)), row = y0 + int32_t(i / size_t(w));
        const Resolved& r = Resolve(gid);
        if (r.state != Resolved::Ok) {
            // The search is short because the list is capped. Once it is full, further distinct
            // bad gids are dropped without a message, while those already listed go on being
            // counted.
            auto p = std::find_if(problems.begin(), problems.end(), [&](const CellProblem& q) { return q.gid == gid; });
            if (p != problems.end())
                ++p->count;
            else if (problems.size() < kMaxCellErrorsPerLayer)
                problems.push_back({gid, column, row, 1});
            continue;
        }
        // The tile comes from the masked gid, the flip from the raw one, since Resolve is shared
        // by all orientations of a tile.
        layer.cells.push_back({Cell{column, -1 - row, 0}, r.tile, FlipOf(raw)});
    }
}

void Parser::ObjectLayer(const json& l, const std::string& place, TiledLayer& layer, Vec2 offset) {
    const json* list = Field(l, "objects", place, true);
    if (!list) return;
    if (!list->is_array()) {
        Fail(place, "\"objects\" must be a list");
        return;
    }
    const float tw = float(out_.map.tileWidth), th = float(out_.map.tileHeight);
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        std::string at = fmt::format("{} object {}", place, i);
        if (!o.is_object()) {
            Fail(at, "expected an object");
            continue;
        }
        TiledObject obj;
        // The bare layer name, without the groups above it.
        obj.layer = layer.name;
        Int(o, "id", obj.id, at, false);
        String(o, "name", obj.name, at, false);
        obj.type = ClassOf(o);
        // An instance of a template stores only what differs from the template's file, so reading
        // it as a plain object would lose the rest. It is refused rather than loaded in part.
        if (o.contains("template")) {
            Fail(at, fmt::format("object {} (\"{}\") is an instance of an object template, which is not supported; "
                                 "export the map with templates detached",
                                 obj.id, obj.name));
            continue;
        }
        float x = 0, y = 0, w = 0, h = 0, rot = 0;
        // Position is required; size and rotation default to 0, as for a point. An object without
        // a valid position is dropped after its other simple fields have been checked.
        bool ok = Float(o, "x", x, at, true);
        ok = Float(o, "y", y, at, true) && ok;
        Float(o, "width", w, at, false);
        Float(o, "height", h, at, false);
        Float(o, "rotation", rot, at, false);
        Bool(o, "visible", obj.visible, at);
        if (!ok) continue;
        Properties(o, obj.properties, at);

        // The box's middle relative to the anchor, in pixels with y down, before turning.
        float dx = w / 2, dy = h / 2;
        auto flag = [&](const char* key) {
            auto it = o.find(key);
            return it != o.end() && it->is_boolean() && it->get<bool>();
        };
        // The kinds are tested in this order and the first match wins; an object with none of them
        // keeps the default shape. A gid, tested further down, overrides the shape chosen here.
        if (flag("point")) {
            obj.shape = TiledShape::Point;
            dx = dy = 0;
        } else if (flag("ellipse")) {
            obj.shape = TiledShape::Ellipse;
        } else if (o.contains("text")) {
            obj.shape = TiledShape::Text;
        } else if (o.contains("polygon") || o.contains("polyline")) {
            bool polygon = o.contains("polygon");
            obj.shape = polygon ? TiledShape::Polygon : TiledShape::Polyline;
            // A polygon's points are relative to its anchor and it has no box to take a middle
            // from, so the centre coincides with the position.
            dx = dy = 0;
            const json& pts = o[polygon ? "polygon" : "polyline"];
            if (pts.is_array()) {
                // The points are turned around the anchor while still in pixels with y down, and
                // converted afterwards. Turning after the conversion would distort them when tiles
                // are not square.
                float c = std::cos(rot * 3.14159265358979f / 180.f), s = std::sin(rot * 3.14159265358979f / 180.f);
                for (const auto& p : pts) {
                    if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
                        !p["y"].is_number()) {
                        Fail(at, "polygon points must be objects with numbers \"x\" and \"y\"");
                        break;
                    }
                    float px = p["x"].get<float>(), py = p["y"].get<float>();
                    obj.points.push_back(ToLocal(x + px * c - py * s, y + px * s + py * c, offset));
                }
            }
        }
        if (const json* gidJson = Field(o, "gid", at, false)) {
            if (!gidJson->is_number_unsigned() && !(gidJson->is_number_integer() && gidJson->get<int64_t>() >= 0)) {
                Fail(at, "\"gid\" must be a whole number of 0 or more");
                continue;
            }
            uint32_t raw = uint32_t(gidJson->get<uint64_t>());
            uint32_t gid = raw & kGidMask;
            obj.shape = TiledShape::Tile;
            obj.flip = FlipOf(raw);
            dy = -h / 2;  // tile objects hang from their bottom-left corner
            const Resolved& r = Resolve(gid);
            if (r.state == Resolved::UnknownGid) {
                Fail(at, fmt::format("object {} (\"{}\"): unknown gid {}: it belongs to no tileset of the map", obj.id,
                                     obj.name, gid));
                continue;
            }
            obj.tile = r.tile;  // an unnamed picture is fine for an object: it stays without a name
        }
        // Tiled turns clockwise on screen, which with y down is the usual formula.
        float rad = rot * 3.14159265358979f / 180.f, c = std::cos(rad), s = std::sin(rad);
        obj.position = ToLocal(x, y, offset);
        // The offset to the middle is turned around the anchor. With 16-pixel tiles, a 32 x 16 box
        // at (32, 48) turned by 90 degrees has dx 16 and dy 8; its middle is pixel (32 - 8, 48 +
        // 16) = (24, 64), so centre is (1.5, -4) while position is (2, -3).
        obj.centre = ToLocal(x + dx * c - dy * s, y + dx * s + dy * c, offset);
        obj.size = {w / tw, h / th};
        // Still in degrees; the sign changes because y now points up. The test for 0 avoids
        // storing negative zero.
        obj.rotation = rot == 0.f ? 0.f : -rot;
        layer.objects.push_back(std::move(obj));
    }
}

// ---- placement

void ShiftLayers(std::vector<TiledLayer>& layers, Cell by) {
    Vec2 v{float(by.x), float(by.y)};
    for (auto& l : layers) {
        // Moves everything measured from the map's root or from a cell grid: bounds, cells,
        // objects and their points. Layer offsets stay, since they are relative to the parent.
        // Empty bounds have no place to move.
        if (!l.bounds.IsEmpty()) l.bounds.origin = l.bounds.origin + by;
        for (auto& c : l.cells) c.cell = c.cell + by;
        for (auto& o : l.objects) {
            o.position += v;
            o.centre += v;
            for (auto& p : o.points) p += v;
        }
        ShiftLayers(l.layers, by);
    }
}

void PaintedBox(const std::vector<TiledLayer>& layers, CellBounds& box) {
    for (const auto& l : layers) {
        // Layers with nothing painted are left out so that they cannot stretch the box. Layer
        // offsets are not counted; the box is in grid cells only.
        if (l.kind == TiledLayerKind::Tiles && !l.cells.empty()) box = CellBounds::Union(box, l.bounds);
        PaintedBox(l.layers, box);
    }
}

void Parser::Place() {
    // Any other origin keeps Tiled's numbering, where the map's top-left corner is at 0, 0 and the
    // rows go down from cell row -1.
    if (options_.origin != TiledOrigin::Centre) return;
    CellBounds box;
    if (!out_.map.infinite)
        box = {{0, -out_.map.height, 0}, {out_.map.width, out_.map.height, 1}};
    else
        PaintedBox(out_.map.layers, box);
    // Nothing painted or a size of zero: there is no middle to move to, so the map stays where it
    // is.
    if (box.IsEmpty()) return;
    // Whole cells move the numbering; the half cell an odd size leaves moves the root.
    Cell by{-box.origin.x - box.size.x / 2, -box.origin.y - box.size.y / 2, 0};
    ShiftLayers(out_.map.layers, by);
    // A 5 x 4 map has its origin at (0, -4), so by is (-2, 2) and the columns run from -2 to 2.
    // The root then moves by 2 - 2.5 = -0.5 in x and 0 in y, which puts the map's exact middle on
    // the root's parent origin.
    out_.map.rootPosition = {float(box.size.x / 2) - box.size.x / 2.f, float(box.size.y / 2) - box.size.y / 2.f};
}

void Parser::Run(std::string_view text) {
    out_.map.file = file_;
    // Checked before json::parse, so that text beyond the limits is refused before a tree is built
    // from it.
    if (std::string why = CheckJsonLimits(text); !why.empty()) {
        Fail("", "not a map this game reads: " + why);
        return;
    }
    // The last argument turns exceptions off: broken text gives a discarded value, which is tested
    // below to choose a helpful message.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        std::string ext = Lower(file_.extension().string());
        if (ext == ".tmx" || (!text.empty() && text.front() == '<'))
            Fail("",
                 "not valid JSON: this looks like a Tiled XML map (.tmx), which is not supported; save the map "
                 "as JSON (.tmj)");
        else
            Fail("", "not valid JSON (a Tiled map saved as JSON, .tmj, was expected)");
        return;
    }
    if (!root.is_object()) {
        Fail("", "expected a JSON object (a Tiled map)");
        return;
    }
    std::string type;
    String(root, "type", type, "map", false);
    // A missing "type" is accepted; only one that names something else, such as a tileset, is
    // refused.
    if (!type.empty() && type != "map") {
        Fail("map", fmt::format("\"type\" is \"{}\": this file is not a Tiled map", type));
        return;
    }
    std::string orientation;
    if (!String(root, "orientation", orientation, "map", true)) return;
    if (orientation != "orthogonal") {
        Fail("map",
             fmt::format("orientation \"{}\" is not supported: only orthogonal maps can be loaded", orientation));
        return;
    }
    TiledMap& m = out_.map;
    // Each read stands before "&& ok" so that it runs even after an earlier failure, and all
    // missing sizes are reported together.
    bool ok = Int(root, "tilewidth", m.tileWidth, "map", true);
    ok = Int(root, "tileheight", m.tileHeight, "map", true) && ok;
    Bool(root, "infinite", m.infinite, "map");
    // An infinite map need not give a size, which is why "infinite" has to be read first.
    ok = Int(root, "width", m.width, "map", !m.infinite) && ok;
    ok = Int(root, "height", m.height, "map", !m.infinite) && ok;
    if (!ok) return;
    // Pixel positions are divided by these sizes from here on, so zero must be ruled out before
    // any layer is read.
    if (m.tileWidth <= 0 || m.tileHeight <= 0) {
        Fail("map", fmt::format("tile size {} x {} must be positive", m.tileWidth, m.tileHeight));
        return;
    }
    if (m.width < 0 || m.height < 0) {
        Fail("map", fmt::format("map size {} x {} must not be negative", m.width, m.height));
        return;
    }
    m.className = ClassOf(root);
    Properties(root, m.properties, "map");
    // Counts only the tilesets' own errors: a bad map property found earlier does not keep the
    // layers from being checked.
    size_t before = out_.errors.size();
    Tilesets(root);
    // Names of painted cells depend on every tileset: a broken one would only bury its own
    // message under a flood of "unknown gid".
    if (out_.errors.size() != before) return;
    const json* layers = Field(root, "layers", "map", true);
    if (!layers) return;
    Layers(*layers, "layers", m.layers, Vec2{}, "");
    // A result with errors is not built, so there is no point in moving its cells.
    if (out_.ok()) Place();
}

// ---- building

void BuildLayers(const std::vector<TiledLayer>& layers, GameObject* parent, World& world, TiledMapData& data,
                 bool visibleAbove, float opacityAbove, int32_t& order) {
    for (const auto& l : layers) {
        // Skipped before the object is created, so an image layer leaves no empty object behind.
        // Its place in the order is not counted either.
        if (l.kind == TiledLayerKind::Image) continue;
        GameObject* o = world.CreateObject(l.name, parent);
        o->SetLocalPosition(l.offset);
        auto* info = o->AddComponent<TiledLayerInfo>();
        info->kind = l.kind;
        info->id = l.id;
        info->className = l.className;
        // The component keeps the layer's own settings as written in the map. The values combined
        // with the groups above go to the Tilemap instead.
        info->visible = l.visible;
        info->opacity = l.opacity;
        info->properties = l.properties;
        bool visible = visibleAbove && l.visible;
        // Opacity multiplies down the tree: a layer at 0.5 in a group at 0.5 is drawn at 0.25.
        // Likewise a hidden group hides all tile layers inside it.
        float opacity = opacityAbove * l.opacity;
        switch (l.kind) {
            case TiledLayerKind::Tiles: {
                auto* map = o->AddComponent<Tilemap>();
                map->visible = visible;
                map->opacity = opacity;
                // The counter is passed by reference through all groups, so tile layers are
                // numbered 0, 1, 2 and so on in file order, however deeply they are nested.
                map->sortingOrder = order++;
                map->SetBounds(l.bounds);
                for (const auto& c : l.cells) map->SetTile(c.cell, c.tile, c.flip);
                break;
            }
            case TiledLayerKind::Objects:
                // Objects are not turned into game objects; they are copied into the flat list on
                // the root, from which FindObject and ObjectsOfType answer. Each keeps its own
                // visible flag, without that of its layer or groups.
                for (const auto& obj : l.objects) data.objects.push_back(obj);
                break;
            case TiledLayerKind::Group:
                BuildLayers(l.layers, o, world, data, visible, opacity, order);
                break;
            case TiledLayerKind::Image:
                break;
        }
    }
}

// Whatever slips past the checks above must still come back as a message, not a crash.
void Parse(TiledLoadResult& out, const fs::path& file, const TiledLoadOptions& options, std::string_view text) {
    try {
        Parser(out, file, options).Run(text);
    } catch (const std::exception& e) {
        // What was parsed before the exception stays in the result, but the added error marks it
        // as failed.
        out.errors.push_back(fmt::format("{}: could not be read: {}", file.string(), e.what()));
    }
}

}  // namespace

// ---------------------------------------------------------------- TiledLoader

TiledLoadResult TiledLoader::Load(const fs::path& file, const TiledLoadOptions& options) {
    TiledLoadResult out;
    std::string text;
    if (!ReadText(file, text)) {
        // Normally Run fills this in; it is set here because parsing never starts, and Instantiate
        // names the file in its log.
        out.map.file = file;
        out.errors.push_back(fmt::format("{}: cannot be read (missing file?)", file.string()));
        return out;
    }
    Parser(out, file, options).Run(text);
    return out;
}

// The file is not read here. Its path is used in messages, as the base folder for external
// tilesets and later for the root object's name.
TiledLoadResult TiledLoader::LoadFromText(std::string_view json, const fs::path& file,
                                          const TiledLoadOptions& options) {
    TiledLoadResult out;
    Parse(out, file, options, json);
    return out;
}

GameObject* TiledLoader::Instantiate(const TiledLoadResult& result, GameObject* parent) {
    // The new objects must belong to the same world as their parent. With no parent, or one
    // outside any scene, the engine's world is used.
    if (parent && parent->scene()) return Instantiate(result, parent->scene()->world(), parent);
    return Instantiate(result, Engine::Get().world(), parent);
}

GameObject* TiledLoader::Instantiate(const TiledLoadResult& result, World& world, GameObject* parent) {
    // A failed result creates no object at all: every collected error is logged, followed by one
    // summary line, and the caller gets null.
    if (!result.ok()) {
        for (const auto& e : result.errors) Log::Error("{}", e);
        Log::Error("{}: the map was not built ({} problem{})", result.map.file.string(), result.errors.size(),
                   result.errors.size() == 1 ? "" : "s");
        return nullptr;
    }
    const TiledMap& m = result.map;
    // "maps/town.tmj" gives a root named "town"; a result loaded from text with an empty path
    // gives "Map".
    std::string name = m.file.stem().string();
    GameObject* root = world.CreateObject(name.empty() ? "Map" : name, parent);
    // Nonzero only when centring left half a cell over. Since it is set on the root, cells and
    // objects move together.
    root->SetLocalPosition(m.rootPosition);
    auto* data = root->AddComponent<TiledMapData>();
    // The map's data is copied, so the component does not depend on the result, and the same
    // result can be built more than once.
    data->file = m.file;
    data->className = m.className;
    data->width = m.width;
    data->height = m.height;
    data->tileWidth = m.tileWidth;
    data->tileHeight = m.tileHeight;
    data->infinite = m.infinite;
    data->properties = m.properties;
    data->tiles = m.tiles;
    int32_t order = 0;
    // Starts with the neutral values, visible and fully opaque, so top-level layers keep their own
    // settings. The objects list in data is filled during this call.
    BuildLayers(m.layers, root, world, *data, true, 1.f, order);
    return root;
}

}  // namespace engine
