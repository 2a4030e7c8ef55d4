#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its texts use, for the browser build.

    subset_fonts.py ASSETS_DIR OUT_DIR

Reads the font table (language/fonts.json) and every text table (language/texts.json and
language/texts/*.json), and writes each font the table names to OUT_DIR under the same
relative path it has in the system's font folder, so the game opens it by the same name. A
collection keeps its face numbers: the faces before the one the table uses stay as empty
stand-ins. Shaping tables are kept whole for the characters that remain, so Arabic joining,
Devanagari conjuncts and Thai marks still shape.
"""
import json
import logging
import pathlib
import sys

from fontTools import subset, ttLib

# Always kept: what the code itself prints (numbers, times, signs) whatever the texts say.
ALWAYS = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100)) | set(
    "\u2013\u2014\u2018\u2019\u201c\u201d\u2022\u2026\u00d7\u2212\u2190\u2191\u2192\u2193\u25b6\u2605\u2713\u00a0")


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for key, value in node.items():
            yield key
            yield from strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings(value)


def text_characters(language_dir):
    chars = set(ALWAYS)
    tables = [language_dir / "texts.json"] + sorted((language_dir / "texts").glob("*.json"))
    for table in tables:
        if table.exists():
            for s in strings(json.loads(table.read_text(encoding="utf-8"))):
                chars.update(s)
    # Shaping inserts these around Indic and Arabic text even when no text has them.
    chars.update("\u200c\u200d\u25cc")
    return {ord(c) for c in chars}


def cut(font, codepoints):
    options = subset.Options()
    options.layout_features = ["*"]
    options.layout_scripts = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    return font


def main():
    # Tables the subsetter cannot cut are dropped; that is expected, not worth a line each.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    table = json.loads((assets / "language" / "fonts.json").read_text(encoding="utf-8"))
    folders = [pathlib.Path(f) for f in table["searchFolders"]]
    faces = {}
    for entry in [table["defaultFont"]] + [f["font"] for f in table["fonts"]]:
        faces.setdefault(entry["path"], set()).add(int(entry.get("faceIndex", 0)))
    codepoints = text_characters(assets / "language")
    total = 0
    for rel, indices in sorted(faces.items()):
        source = next((f / rel for f in folders if (f / rel).exists()), None)
        if source is None:
            sys.exit(f"subset_fonts: {rel} is in none of {', '.join(map(str, folders))} (install the font packages)")
        target = out / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.suffix.lower() == ".ttc":
            collection = ttLib.TTCollection()
            for i in range(max(indices) + 1):
                font = ttLib.TTFont(source, fontNumber=i, lazy=False)
                collection.fonts.append(cut(font, codepoints if i in indices else {0x20}))
            collection.save(target)
        else:
            cut(ttLib.TTFont(source), codepoints).save(target)
        size = target.stat().st_size
        total += size
        print(f"subset_fonts: {rel}: {source.stat().st_size // 1024} KB -> {size // 1024} KB")
    print(f"subset_fonts: {len(codepoints)} characters, {total // 1024} KB of fonts")


if __name__ == "__main__":
    main()
