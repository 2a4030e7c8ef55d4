"""The headquarters (a blue-grey bunker with a flag: intact, damaged, destroyed) and the
ambulance (a white medical truck with a green cross, three views)."""
from svgkit import *

HQ, HQ_TOP, HQ_OUT, HQ_LINE, HQ_HI = "#4a5d73", "#5f7590", "#243040", "#3a4a5c", "#a9bbd0"
SLIT = "#1f2833"
FLAG, FLAG_OUT = "#f2c230", "#6b5210"
OLIVE = "#4f7330"
SAND, SAND_OUT = "#b9a77a", "#6e6040"
POLE = "#2c3846"


def pad():
    """The concrete pad the bunker stands on, with a bollard at each corner."""
    els = [rrect(2.5, 11, 61.5, 61.5, "#9a937d", "#5b5746", 1.5, rx=6)]
    for (x, y) in ((6.5, 15), (57.5, 15), (6.5, 57.5), (57.5, 57.5)):
        els.append(circle(x, y, 2.2, "#f2c230", "#5b5746", 1))
    return els


def bunker(damaged=False):
    els = pad() + [rrect(7, 16, 57, 57, HQ, HQ_OUT, 2, rx=10), rrect(11, 21, 53, 48, HQ_TOP, HQ_LINE, 1.5, rx=8),
           rrect(20, 43, 44, 49, SLIT, rx=2.5)]
    for (x, y) in ((12, 52), (52, 52), (16, 25), (48, 25)):
        els.append(circle(x, y, 1.4, HQ_LINE))
    if damaged:
        # A bitten corner, cracks, soot.
        els += [path("M 42 16 L 50 16 Q 58 16 58 24 L 58 30 L 53 27 L 50 22 L 45 23 Z", "#3a4656", HQ_OUT, 1.5),
                ellipse(22, 34, 9, 6, "#1b1f24", extra='opacity="0.35"'), ellipse(45, 41, 6, 4, "#1b1f24", extra='opacity="0.3"'),
                polyline([(14, 30), (19, 33), (17, 38), (23, 42)], "#1b2430", 1.6),
                polyline([(47, 23), (43, 29), (46, 33), (41, 38)], "#1b2430", 1.6),
                polyline([(30, 21), (32, 26), (29, 29)], "#1b2430", 1.4),
                poly([(8, 44), (13, 46), (10, 50)], "#3a4656", HQ_OUT, 1.2)]
    return els


def flag(k, torn=False):
    """The flag waves in three poses; torn, it is shorter and ragged."""
    els = [line(34, 35, 34, 3.5, POLE, 2.6), circle(34, 3.5, 1.8, POLE)]
    if not torn:
        d = ["M 35 5 Q 45 2 55 7 Q 50 11 55 16 Q 45 13 35 17 Z",
             "M 35 5 Q 44 8 55 6 Q 52 11 56 15 Q 45 18 35 17 Z",
             "M 35 5 Q 46 4 54 9 Q 51 12 54 17 Q 44 15 35 17 Z"][k]
        els += [path(d, FLAG, FLAG_OUT, 1.5), poly(star(43, 11, 3.6, 1.5), OLIVE, None)]
    else:
        d = ["M 35 6 Q 41 4 47 8 L 44 10 L 48 13 L 43 14 L 45 17 Q 40 15 35 17 Z",
             "M 35 6 Q 41 8 48 7 L 45 10 L 49 13 L 43 15 L 44 18 Q 40 18 35 17 Z",
             "M 35 6 Q 42 5 47 9 L 44 11 L 47 14 L 42 14 L 44 17 Q 40 16 35 17 Z"][k]
        els += [path(d, "#c9a23a", FLAG_OUT, 1.5), poly(star(40, 11.5, 2.8, 1.2), "#44612b", None)]
    return els


def smoke(k):
    puffs = [[(24, 22, 5), (20, 14, 6.5), (24, 6, 5)], [(22, 20, 5.5), (25, 12, 6), (21, 4, 4.5)]][k]
    els = []
    for i, (x, y, r) in enumerate(puffs):
        els.append(circle(x, y, r, "#5e5a57" if i == 0 else "#807a76", extra=f'opacity="{0.75 - i * 0.18:.2f}"'))
    return els


def rubble():
    return pad() + [poly([(8, 40), (18, 28), (30, 34), (40, 24), (54, 32), (58, 48), (46, 56), (20, 57), (7, 52)], "#3a4656", HQ_OUT, 2),
            poly([(14, 42), (24, 34), (30, 44), (20, 50)], HQ, HQ_OUT, 1.5), poly([(34, 36), (46, 30), (50, 42), (38, 46)], HQ_TOP, HQ_OUT, 1.5),
            poly([(26, 48), (36, 46), (40, 54), (28, 55)], HQ, HQ_OUT, 1.5), ellipse(32, 44, 20, 10, "#111418", extra='opacity="0.25"'),
            line(41, 30, 45, 14, POLE, 2.4), path("M 45 14 L 52 17 L 46 20 Z", "#8e7a3a", FLAG_OUT, 1)]


def build_hq():
    folder = "sprites/structures/headquarters"
    hl = rect(12, 20, 14, 4.5, HQ_HI, rx=2.25, extra='opacity="0.5"')
    write(f"{folder}/headquarters_bunker.svg", svg(64, 64, bunker() + [hl]))
    write(f"{folder}/headquarters_bunker_damaged.svg", svg(64, 64, bunker(True) + [hl]))
    write(f"{folder}/headquarters_rubble.svg", svg(64, 64, rubble()))
    for k in range(3):
        write(f"{folder}/headquarters_flag_{k}.svg", svg(64, 64, flag(k)))
        write(f"{folder}/headquarters_flag_torn_{k}.svg", svg(64, 64, flag(k, True)))
    for k in range(2):
        write(f"{folder}/headquarters_smoke_{k}.svg", svg(64, 64, smoke(k)))
    # Whole pictures for plain sprite renderers and icons.
    write(f"{folder}/headquarters.svg", svg(64, 64, bunker() + [hl] + flag(0)))
    write(f"{folder}/headquarters_damaged.svg", svg(64, 64, bunker(True) + [hl] + flag(0, True) + smoke(0)))
    write(f"{folder}/headquarters_destroyed.svg", svg(64, 64, rubble() + smoke(1)))

    parts = [{"name": "Bunker", "sprite": "headquarters_bunker", "order": 0},
             {"name": "Flag", "sprite": "headquarters_flag_0", "order": 1},
             {"name": "Smoke", "sprite": "", "order": 2}]
    wave = lambda torn, k: f"headquarters_flag_{'torn_' if torn else ''}{k}"
    anims = {
        "idle": {"frames": [{"duration": 0.18, "parts": {"Bunker": {"sprite": "headquarters_bunker"}, "Flag": {"sprite": wave(False, k)}}}
                            for k in (0, 1, 2, 1)]},
        "damaged": {"frames": [{"duration": 0.18, "parts": {"Bunker": {"sprite": "headquarters_bunker_damaged"}, "Flag": {"sprite": wave(True, k)},
                                                            "Smoke": {"sprite": f"headquarters_smoke_{i % 2}", "position": [0, rnd(0.02 * (i % 2))]}}}
                               for i, k in enumerate((0, 1, 2, 1))]},
        "destroyed": {"frames": [{"duration": 0.3, "parts": {"Bunker": {"sprite": "headquarters_rubble"}, "Flag": {"sprite": ""},
                                                             "Smoke": {"sprite": f"headquarters_smoke_{i}"}}} for i in (0, 1)]},
        "hit": {"frames": [{"duration": 0.06, "parts": {"Bunker": {"sprite": "headquarters_bunker", "color": "#ffb0a0"}, "Flag": {"sprite": "headquarters_flag_0"}}},
                           {"duration": 0.06, "parts": {"Bunker": {"sprite": "headquarters_bunker"}, "Flag": {"sprite": "headquarters_flag_0"}}},
                           {"duration": 0.06, "parts": {"Bunker": {"sprite": "headquarters_bunker", "color": "#ffb0a0"}, "Flag": {"sprite": "headquarters_flag_0"}}},
                           {"duration": 0.1, "parts": {"Bunker": {"sprite": "headquarters_bunker"}, "Flag": {"sprite": "headquarters_flag_0"}}}]},
    }
    note = ("The headquarters: a blue-grey bunker with a yellow flag, one cell. 'idle' waves the flag (loop), 'damaged' shows "
            "the cracked bunker, a torn flag and smoke (loop), 'destroyed' the rubble (loop), 'hit' a short red flash (once).")
    write_json("animations/headquarters.json", {"version": 1, "note": note, "parts": parts, "animations": anims})


# ------------------------------------------------------------------ the ambulance

WHITE, WHITE_OUT, WHITE_SHADE = "#f2f2f2", "#5f6770", "#d6dbe0"
GREEN, GREEN_OUT = "#2e9e5b", "#17603a"
GLASS = "#3a4a5c"
TYRE, TYRE_OUT, TREAD = "#2f3236", "#15171a", "#1b1d20"
BLUE, BLUE_CORE = "#3a8de0", "#cfe6ff"


def amb_wheels(view, phase):
    els = []
    for (x0, y0) in ((10, 13), (46, 13), (10, 42), (46, 42)):
        els.append(rrect(x0, y0, x0 + 8, y0 + 12, TYRE, TYRE_OUT, 2, rx=2.5))
        off = (4 - phase * 4 / 3) % 4
        y = y0 + 2 + off
        while y <= y0 + 10:
            els.append(line(x0 + 2, y, x0 + 6, y, TREAD, 1.5))
            y += 4
    return svg(64, 64, [group(els, view_transform(view, 64))])


def amb_body_elems():
    return [rrect(15, 6, 49, 59, WHITE, WHITE_OUT, 2, rx=7),
            rrect(17, 8, 47, 22, WHITE_SHADE, WHITE_OUT, 1.2, rx=5),
            rrect(19.5, 9.5, 44.5, 15, GLASS, WHITE_OUT, 1, rx=2),
            rrect(18, 27, 46, 56, WHITE, WHITE_OUT, 1.2, rx=4),
            rrect(28.5, 31.5, 35.5, 51.5, GREEN, GREEN_OUT, 1.2, rx=1),
            rrect(22, 38, 42, 45, GREEN, GREEN_OUT, 1.2, rx=1),
            rrect(28.7, 38.5, 35.3, 44.5, GREEN),
            line(32, 56, 32, 59, WHITE_OUT, 1.2)]


def amb_body(view):
    return svg(64, 64, [group(amb_body_elems(), view_transform(view, 64)),
                        highlight((15, 6, 49, 59), view, 64, "#ffffff", "pill", 0.9)])


def amb_siren(view, k):
    """The light bar on the roof: 0 left lamp lit, 1 right lamp lit, 2 both (the horn)."""
    els = [rrect(21, 22.5, 43, 26.5, "#7d858e", WHITE_OUT, 1, rx=2)]
    for i, x in enumerate((25, 39)):
        lit = k == 2 or k == i
        if lit:
            els.append(circle(x, 24.5, 5.5, BLUE, extra='opacity="0.35"'))
        els.append(circle(x, 24.5, 2.6, BLUE if lit else "#2a4f78", WHITE_OUT, 1))
        if lit:
            els.append(circle(x, 24.5, 1.1, BLUE_CORE))
    return svg(64, 64, [group(els, view_transform(view, 64))])


def build_ambulance():
    folder = "sprites/structures/ambulance"
    for v in "abc":
        for ph in range(3):
            write(f"{folder}/ambulance_wheels_{v}_{ph}.svg", amb_wheels(v, ph))
        write(f"{folder}/ambulance_body_{v}.svg", amb_body(v))
        for k in range(3):
            write(f"{folder}/ambulance_siren_{v}_{k}.svg", amb_siren(v, k))
    parts = [{"name": "Wheels", "sprite": "ambulance_wheels_a_0", "order": 0},
             {"name": "Body", "sprite": "ambulance_body_a", "order": 1},
             {"name": "Siren", "sprite": "ambulance_siren_a_0", "order": 2}]
    anims = {}
    for v in "abc":
        def fr(d, ph, k):
            return {"duration": d, "parts": {"Wheels": {"sprite": f"ambulance_wheels_{v}_{ph}"}, "Body": {"sprite": f"ambulance_body_{v}"},
                                             "Siren": {"sprite": f"ambulance_siren_{v}_{k}"}}}
        anims[f"idle_{v}"] = {"frames": [fr(0.3, 0, 0), fr(0.3, 0, 1)]}
        anims[f"run_{v}"] = {"frames": [fr(0.08, ph, k) for k in (0, 1) for ph in (0, 1, 2)]}
        anims[f"shoot_{v}"] = {"frames": [fr(0.1, 0, 2), fr(0.1, 0, 0), fr(0.1, 0, 2), fr(0.3, 0, 1)]}
    note = ("The ambulance: a white medical truck with a green cross and a blue light bar, views a up, b facing right "
            "(mirrored for left), c down. idle_ blinks the lights, run_ turns the wheels, shoot_ (it has no gun) "
            "flashes both lights, so the tank sprite module can drive it like a tank.")
    write_json("animations/ambulance.json", {"version": 1, "note": note, "parts": parts, "animations": anims})


def build():
    build_hq()
    build_ambulance()
