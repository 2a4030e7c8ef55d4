#!/usr/bin/env python3
"""Builds the battle maps (assets/maps/<Name>.tmj) and their tileset from tools/maps/layouts.txt.

    python3 tools/maps/build_maps.py           # check every layout, write the maps and the tileset
    python3 tools/maps/build_maps.py --check   # check, and fail when a written file is out of date
    python3 tools/maps/build_maps.py --list    # one line per map: name, title, character

The text layouts are the source (see the legend at the top of layouts.txt); the .tmj files
are Tiled JSON maps that open in the Tiled editor and load with engine::TiledLoader. Nothing
here is random: the same layouts always give the same files.

Each map has two tile layers, both 13 x 13:
  Terrain  bricks, metal, water and trees. It is the first layer, so it is the map's grid for
           every query: a cell it leaves empty is free floor (boosters are dropped there).
  Spawns   the spawn and headquarters markers, hidden in play.
"""
import json
import sys
from collections import deque
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LAYOUTS = Path(__file__).resolve().parent / "layouts.txt"
MAPS = ROOT / "assets" / "maps"
TILESET = MAPS / "tilesets" / "battle.tsj"
TILESET_REF = "tilesets/battle.tsj"
SIZE = 13

# Tileset order is fixed: a tile's gid is its place here plus one. Append, never reorder.
TILES = [
    # name, picture relative to the tileset, layout character
    ("brick", "../../sprites/tiles/brick.svg", "#"),
    ("brick_b", "../../sprites/tiles/brick_b.svg", "b"),
    ("brick_c", "../../sprites/tiles/brick_c.svg", "c"),
    ("brick_hp3", "../../sprites/tiles/brick_hp3.svg", "3"),
    ("brick_hp2", "../../sprites/tiles/brick_hp2.svg", "2"),
    ("brick_hp1", "../../sprites/tiles/brick_hp1.svg", "1"),
    ("metal", "../../sprites/tiles/metal.svg", "M"),
    ("metal_hp1", "../../sprites/tiles/metal_hp1.svg", "m"),
    # The game animates water through the frames of water.svg; the editor gets one still frame.
    ("water", "editor/water_still.svg", "~"),
    ("cover", "../../sprites/tiles/cover.svg", "%"),
    ("ally_position", "../../sprites/tiles/ally_position.svg", "A"),
    ("enemy_position", "../../sprites/tiles/enemy_position.svg", "E"),
    ("boss_position", "../../sprites/tiles/boss_position.svg", "B"),
    ("polium_main", "../../sprites/tiles/polium_main.svg", "H"),
]
GID = {ch: i + 1 for i, (_, _, ch) in enumerate(TILES)}
MARKERS = set("AEBH")
BRICKS = set("#bc321")
METAL = set("Mm")
WATER = set("~")
SOLID = BRICKS | METAL | WATER


class LayoutError(Exception):
    pass


def read_layouts(text):
    maps, current = [], None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if line.startswith("== "):
            parts = [p.strip() for p in line[3:].split("|")]
            if len(parts) != 3 or not all(parts):
                raise LayoutError(f"layouts.txt:{number}: a header is '== Name | title | character'")
            current = {"name": parts[0], "title": parts[1], "character": parts[2], "rows": [], "line": number}
            maps.append(current)
        elif current is not None and len(current["rows"]) < SIZE and line:
            # Inside a block every line is a row ("#" is a brick there, not a comment).
            current["rows"].append(line)
        elif current is not None and line and not line.startswith("#"):
            raise LayoutError(f"layouts.txt:{number}: {current['name']} has more than {SIZE} rows")
    return maps


def neighbours(x, y):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < SIZE and 0 <= ny < SIZE:
            yield nx, ny


def reach(rows, start, passable):
    seen, todo = {start}, deque([start])
    while todo:
        x, y = todo.popleft()
        for n in neighbours(x, y):
            if n not in seen and passable(rows[n[1]][n[0]]):
                seen.add(n)
                todo.append(n)
    return seen


def boss_reach(rows, bx, by):
    """Places of a boss two cells across (a 2 x 2 block of cells, top-left corner given) that
    it can reach from its spawn once bricks are shot; metal and water never open."""
    def fits(x, y):
        return 0 <= x < SIZE - 1 and 0 <= y < SIZE - 1 and all(
            rows[y + j][x + i] not in METAL | WATER for i in (0, 1) for j in (0, 1))
    starts = [(x, y) for x in (bx - 1, bx) for y in (by - 1, by) if fits(x, y)]
    seen, todo = set(starts), deque(starts)
    while todo:
        x, y = todo.popleft()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (x + dx, y + dy)
            if n not in seen and fits(*n):
                seen.add(n)
                todo.append(n)
    return seen


def check(m):
    """Every rule of the header of layouts.txt; returns a list of problems."""
    name, rows = m["name"], m["rows"]
    problems = []
    if len(rows) != SIZE:
        return [f"{name}: {len(rows)} rows, want {SIZE}"]
    for r, row in enumerate(rows):
        if len(row) != SIZE:
            problems.append(f"{name}: row {r + 1} has {len(row)} cells, want {SIZE}")
        for ch in row:
            if ch != "." and ch not in GID:
                problems.append(f"{name}: row {r + 1}: unknown cell '{ch}'")
    if problems:
        return problems
    cells = {ch: [(x, y) for y in range(SIZE) for x in range(SIZE) if rows[y][x] == ch] for ch in MARKERS}
    if len(cells["H"]) != 1:
        problems.append(f"{name}: {len(cells['H'])} headquarters, want exactly 1")
    for ch, what in (("A", "player spawn"), ("E", "enemy spawn"), ("B", "boss spawn")):
        if not cells[ch]:
            problems.append(f"{name}: no {what} ({ch})")
    for x, y in cells["E"] + cells["B"]:
        if y > SIZE // 2 - 1:
            problems.append(f"{name}: enemy or boss spawn at row {y + 1} is not in the top part of the map")
    for x, y in cells["A"]:
        if y < SIZE - 3:
            problems.append(f"{name}: player spawn at row {y + 1} is not at the bottom of the map")
    for bx, by in cells["B"]:
        for y in range(by - 1, by + 2):
            for x in range(bx - 1, bx + 2):
                inside = 0 <= x < SIZE and 0 <= y < SIZE
                if not inside or (rows[y][x] in SOLID | MARKERS and (x, y) != (bx, by)):
                    problems.append(f"{name}: the boss at row {by + 1}, column {bx + 1} needs the 3 x 3 cells "
                                    f"around it free (row {y + 1}, column {x + 1})")
    if problems:
        return problems

    hq = cells["H"][0]
    # Once every brick is shot away: metal and water stay.
    open_ground = reach(rows, hq, lambda ch: ch not in METAL | WATER)
    for ch, what in (("A", "player spawn"), ("E", "enemy spawn"), ("B", "boss spawn")):
        for p in cells[ch]:
            if p not in open_ground:
                problems.append(f"{name}: the {what} at row {p[1] + 1}, column {p[0] + 1} can never reach the "
                                f"headquarters (metal or water in the way)")
    # Every spawn needs a way out without shooting first.
    for ch in "AEB":
        for x, y in cells[ch]:
            if not any(rows[ny][nx] not in SOLID for nx, ny in neighbours(x, y)):
                problems.append(f"{name}: the spawn at row {y + 1}, column {x + 1} is boxed in")
    # A boss must be able to come down the map, even if it has to shoot its way.
    for bx, by in cells["B"]:
        places = boss_reach(rows, bx, by)
        if not any(y + 1 >= SIZE // 2 + 2 for _, y in places):
            problems.append(f"{name}: the boss at row {by + 1}, column {bx + 1} cannot get past the middle "
                            f"of the map (it needs two free cells side by side)")
    return problems


def layer(lid, name, rows, keep):
    data = []
    for row in rows:
        data += [GID[ch] if ch in keep else 0 for ch in row]
    return {"data": data, "height": SIZE, "id": lid, "name": name, "opacity": 1, "type": "tilelayer",
            "visible": True, "width": SIZE, "x": 0, "y": 0}


def map_json(m):
    terrain = set(GID) - MARKERS
    doc = {
        # The floor's khaki, so the editor shows the map as the game does.
        "backgroundcolor": "#c9b78a",
        "compressionlevel": -1,
        "height": SIZE,
        "infinite": False,
        "layers": [layer(1, "Terrain", m["rows"], terrain), layer(2, "Spawns", m["rows"], MARKERS)],
        "nextlayerid": 3,
        "nextobjectid": 1,
        "orientation": "orthogonal",
        "properties": [
            {"name": "character", "type": "string", "value": m["character"]},
            {"name": "title", "type": "string", "value": m["title"]},
        ],
        "renderorder": "right-down",
        "tiledversion": "1.8.2",
        "tileheight": 64,
        "tilesets": [{"firstgid": 1, "source": TILESET_REF}],
        "tilewidth": 64,
        "type": "map",
        "version": "1.8",
        "width": SIZE,
    }
    return dump(doc)


def dump(doc):
    """JSON the way Tiled writes it (one-space indent), with every layer's data one map row
    per line so that a diff shows which cells changed."""
    pretty = {}
    for i, lay in enumerate(doc.get("layers", [])):
        token = f"@@data{i}@@"
        rows = [",".join(str(v) for v in lay["data"][k:k + SIZE]) for k in range(0, len(lay["data"]), SIZE)]
        pretty[f'"{token}"'] = "[\n  " + ",\n  ".join(rows) + "]"
        lay["data"] = token
    text = json.dumps(doc, indent=1)
    for token, rows in pretty.items():
        text = text.replace(token, rows)
    return text + "\n"


def tileset_json():
    tiles = []
    for i, (name, image, _) in enumerate(TILES):
        tiles.append({"id": i, "image": image, "imageheight": 64, "imagewidth": 64,
                      "properties": [{"name": "name", "type": "string", "value": name}]})
    doc = {"columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1}, "margin": 0,
           "name": "battle", "spacing": 0, "tilecount": len(TILES), "tiledversion": "1.8.2", "tileheight": 64,
           "tilewidth": 64, "tiles": tiles, "type": "tileset", "version": "1.8"}
    return json.dumps(doc, indent=1) + "\n"


def main():
    args = sys.argv[1:]
    try:
        maps = read_layouts(LAYOUTS.read_text())
    except LayoutError as e:
        print(e)
        return 1
    names = [m["name"] for m in maps]
    dupes = {n for n in names if names.count(n) > 1}
    problems = [f"{n}: two layouts with this name" for n in sorted(dupes)]
    for m in maps:
        problems += check(m)
    if problems:
        for p in problems:
            print(p)
        print(f"{len(problems)} problem(s); nothing written")
        return 1
    if "--list" in args:
        for m in maps:
            print(f"{m['name']}  {m['title']}: {m['character']}")
        return 0
    files = {MAPS / f"{m['name']}.tmj": map_json(m) for m in maps}
    files[TILESET] = tileset_json()
    if "--check" in args:
        stale = [f for f, text in files.items() if not f.exists() or f.read_text() != text]
        for f in stale:
            print(f"out of date: {f.relative_to(ROOT)} (run tools/maps/build_maps.py)")
        return 1 if stale else 0
    for f, text in files.items():
        f.parent.mkdir(parents=True, exist_ok=True)
        f.write_text(text)
    print(f"{len(maps)} maps and the tileset written to {MAPS.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
