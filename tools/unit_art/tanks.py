"""Every tank kind: three views of tracks (three tread positions), hull and turret, and its
rig with idle_, run_ and shoot_ for the views a, b and c."""
import math
from svgkit import *

ALLY = dict(hull="#5b7a2e", turret="#4f7330", out="#2c3b16", acc="#f2c230", hi="#a9c46f", dark="#3f5a22",
            track="#3b3f33", track_out="#1c1f18", tread="#23261e")
ENEMY = dict(hull="#8e2b2b", turret="#a04a3c", out="#4a1414", dark="#6e2424", hi="#d98a7a",
             track="#3b3f33", track_out="#1c1f18", tread="#2a1d1d")
BOSS = dict(hull="#3b4047", turret="#484e57", out="#15181c", dark="#2a2e34", hi="#8d97a3", light="#d23a2a",
            core="#ffb3a6", track="#2a2d32", track_out="#0f1113", tread="#17191c", plate="#535a64")
SUPPORT = dict(hull="#e07a1f", turret="#c9681a", out="#5a2a06", dark="#a4520f", hi="#ffcf94", acc="#8e2b2b",
               track="#3b3f33", track_out="#1c1f18", tread="#2a1d1d")
BONE = "#ead8b8"
STEEL = "#8a96a3"
STEEL_LIGHT = "#c3ccd6"
RIVET = "#5d6873"


class Tank:
    def __init__(self, rig, folder, title, pal, size=64):
        self.rig, self.folder, self.title, self.pal, self.size = rig, folder, title, pal, size
        self.tracks = []          # boxes (x0, y0, x1, y1) of the up-facing drawing
        self.spacing = 6.0
        self.hull = []
        self.hull_box = None
        self.turret = []
        self.turret_box = None
        self.turret_hl = "circle"
        self.tips = []            # (x, y, angle, on_turret, flash_scale)
        self.sw = 2.0 if size == 64 else 2.5

    # --- pictures
    def tracks_svg(self, view, phase):
        p, s = self.pal, self.size
        els = []
        lw = 2.0 if s == 64 else 3.0
        for (x0, y0, x1, y1) in self.tracks:
            els.append(rrect(x0, y0, x1, y1, p["track"], p["track_out"], self.sw, rx=min(4.5, (x1 - x0) * 0.3) * (s / 64)))
            # Tread bars move a third of their spacing per frame: three pictures make the loop.
            off = (self.spacing - phase * self.spacing / 3.0) % self.spacing
            y = y0 + 3 + off * 1.0
            inset = 2.5 if s == 64 else 4
            while y <= y1 - 3:
                els.append(line(x0 + inset, y, x1 - inset, y, p["tread"], lw))
                y += self.spacing
        return svg(s, s, [group(els, view_transform(view, s))])

    def hull_svg(self, view):
        s = self.size
        body = [group(self.hull, view_transform(view, s))]
        body.append(highlight(self.hull_box, view, s, self.pal["hi"], "pill", 0.55, s / 64))
        return svg(s, s, body)

    def turret_svg(self, view):
        s = self.size
        body = [group(self.turret, view_transform(view, s))]
        body.append(highlight(self.turret_box, view, s, self.pal["hi"], self.turret_hl, 0.5))
        return svg(s, s, body)

    def whole_svg(self, view):
        """The tank in one picture (menus, target lists)."""
        s = self.size
        els = []
        for part in (self.tracks_svg(view, 0), self.hull_svg(view), self.turret_svg(view)):
            inner = part.split("\n", 1)[1].rsplit("</svg>", 1)[0]
            els.append(inner.strip())
        return svg(s, s, els)

    def name(self, part, view, phase=None):
        return f"{self.rig}_{part}_{view}" + ("" if phase is None else f"_{phase}")

    def write(self):
        for v in "abc":
            for ph in range(3):
                write(f"sprites/{self.folder}/{self.name('tracks', v, ph)}.svg", self.tracks_svg(v, ph))
            write(f"sprites/{self.folder}/{self.name('hull', v)}.svg", self.hull_svg(v))
            write(f"sprites/{self.folder}/{self.name('turret', v)}.svg", self.turret_svg(v))
        write_json(f"animations/{self.rig}.json", self.rig_json())

    # --- rig
    def world(self, x, y):
        c = self.size / 2
        return [rnd((x - c) / 64.0), rnd((c - y) / 64.0)]

    def flash_pose(self, tip, view, scale_mul=1.0):
        x, y, ang, _, fs = tip
        # The flash starts just inside the muzzle.
        a = math.radians(ang)
        x -= math.sin(a) * 1.0
        y += math.cos(a) * 1.0
        X, Y = turn_point(x, y, view, self.size)
        rot = {"a": 0, "b": -90, "c": 180}[view] - ang
        if rot <= -180:
            rot += 360
        pose = {"sprite": "muzzle_flash", "position": self.world(X, Y), "rotation": rnd(rot, 1)}
        sc = fs * scale_mul
        if abs(sc - 1) > 1e-6:
            pose["scale"] = rnd(sc, 2)
        return pose

    def rig_json(self):
        flashes = ["Flash"] + [f"Flash{i + 1}" for i in range(1, len(self.tips))]
        parts = [
            {"name": "Tracks", "sprite": self.name("tracks", "a", 0), "order": 0},
            {"name": "Hull", "sprite": self.name("hull", "a"), "order": 1},
            {"name": "Turret", "sprite": self.name("turret", "a"), "order": 2},
        ]
        for i, fl in enumerate(flashes):
            parts.append({"name": fl, "sprite": "", "order": 3 + i, "pivot": [0, 0]})
            parts[-1]["pivot"] = [0.5, 0]
        d = 0.06 if self.size == 64 else 0.09
        anims = {}
        run_step = 0.08 if self.size == 64 else 0.1
        for v in "abc":
            back = {"a": (0, -1), "b": (-1, 0), "c": (0, 1)}[v]

            def base(phase=0, recoil=0.0):
                fr = {"Tracks": {"sprite": self.name("tracks", v, phase)}, "Hull": {"sprite": self.name("hull", v)},
                      "Turret": {"sprite": self.name("turret", v)}}
                if recoil:
                    fr["Turret"]["position"] = [rnd(back[0] * recoil), rnd(back[1] * recoil)]
                return fr

            anims[f"idle_{v}"] = {"frames": [{"duration": 1.0, "parts": base()}]}
            anims[f"run_{v}"] = {"frames": [{"duration": run_step, "parts": base(ph)} for ph in range(3)]}
            f0, f1 = base(0, d), base(0, d * 2 / 3)
            for fl, tip in zip(flashes, self.tips):
                f0[fl] = self.flash_pose(tip, v)
                f1[fl] = self.flash_pose(tip, v, 0.7)
            anims[f"shoot_{v}"] = {"frames": [
                {"duration": 0.05, "parts": f0, "events": ["muzzle"]},
                {"duration": 0.05, "parts": f1},
                {"duration": 0.1, "parts": base(0, d / 3)},
                {"duration": 0.4, "parts": base(0)},
            ]}
        note = (f"{self.title}. Views: a up, b facing right (mirrored for left), c down. Shoot lasts 0.6 s so "
                f"that at time scale 2 its 0.25 s never shows a second flash.")
        return {"version": 1, "note": note, "parts": parts, "animations": anims}


def muzzle(x0, y0, x1, y1, p, rx=1.5):
    return rrect(x0, y0, x1, y1, p["dark"], p["out"], 2 if (x1 - x0) < 20 else 2.5, rx=rx)


def light(cx, cy, r, p):
    """A red warning light of the bosses: a soft halo, the lamp, a hot core."""
    return [circle(cx, cy, r * 1.9, p["light"], extra='opacity="0.3"'),
            circle(cx, cy, r, p["light"], p["out"], 1.5),
            circle(cx - r * 0.25, cy - r * 0.25, r * 0.42, p["core"])]


def light_bar(x0, y0, x1, y1, p):
    return [rrect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, p["light"], extra='opacity="0.3"', rx=(y1 - y0) / 2 + 2),
            rrect(x0, y0, x1, y1, p["light"], p["out"], 1.5, rx=(y1 - y0) / 2),
            rrect(x0 + 2, y0 + (y1 - y0) * 0.25, x1 - (x1 - x0) * 0.4, y0 + (y1 - y0) * 0.55, p["core"], rx=1)]


# ------------------------------------------------------------------ the player's side

def ally1():
    t = Tank("tank_ally1", "units/ally1", "Player tank 1: the light tank, narrow, small round turret, thin gun", ALLY)
    p = t.pal
    t.tracks = [(9, 12, 20, 56), (44, 12, 55, 56)]
    t.hull = [rrect(15, 15, 49, 53, p["hull"], p["out"], rx=8),
              line(21, 44, 43, 44, p["dark"], 1.5), rrect(23, 47, 41, 50.5, p["acc"], p["out"], 1, rx=1.75)]
    t.hull_box = (15, 15, 49, 53)
    t.turret = [rrect(29.5, 5, 34.5, 29, p["turret"], p["out"], rx=2),
                rrect(28.5, 4.5, 35.5, 8.5, p["turret"], p["out"], rx=1.5),
                circle(32, 35, 9.5, p["turret"], p["out"]),
                circle(32, 35, 7.2, "none", p["acc"], 1.8),
                poly(star(32, 35.3, 5, 2), p["acc"], p["out"], 1)]
    t.turret_box = (22.5, 25.5, 41.5, 44.5)
    t.tips = [(32, 4.5, 0, True, 0.8)]
    return t


def ally2():
    t = Tank("tank_ally2", "units/ally2", "Player tank 2: the medium tank, round turret with a hatch, gun with a muzzle brake", ALLY)
    p = t.pal
    t.tracks = [(5, 7, 19, 59), (45, 7, 59, 59)]
    t.hull = [rrect(14, 11, 50, 55, p["hull"], p["out"], rx=7),
              line(20, 44, 44, 44, p["dark"], 1.5), line(20, 41, 44, 41, p["dark"], 1.5),
              rrect(21, 48, 43, 52, p["acc"], p["out"], 1, rx=2)]
    t.hull_box = (14, 11, 50, 55)
    t.turret = [rrect(29, 1.5, 35, 27.5, p["turret"], p["out"], rx=2),
                rrect(27.5, 1, 36.5, 6, p["turret"], p["out"], rx=2),
                circle(32, 34, 11.5, p["turret"], p["out"]),
                circle(32, 34, 8.8, "none", p["acc"], 2),
                circle(40.5, 41.5, 2.6, p["dark"], p["out"], 1),
                poly(star(32, 34.3, 5.8, 2.3), p["acc"], p["out"], 1)]
    t.turret_box = (20.5, 22.5, 43.5, 45.5)
    t.tips = [(32, 1, 0, True, 1.0)]
    return t


def ally3():
    t = Tank("tank_ally3", "units/ally3", "Player tank 3: the heavy tank, wide with armour skirts, big rounded turret, thick gun", ALLY)
    p = t.pal
    t.tracks = [(3, 5, 18, 61), (46, 5, 61, 61)]
    skirt = lambda x0, x1: rrect(x0, 14, x1, 52, p["dark"], p["out"], rx=4)
    t.hull = [rrect(11, 9, 53, 57, p["hull"], p["out"], rx=8), skirt(2, 18.5), skirt(45.5, 62)]
    for y in (20, 33, 46):
        t.hull += [circle(10.25, y, 1.4, p["hi"], extra='opacity="0.7"'), circle(53.75, y, 1.4, p["hi"], extra='opacity="0.7"')]
    t.hull += [rrect(5, 25.5, 15.5, 28.5, p["acc"], p["out"], 1, rx=1.5), rrect(48.5, 25.5, 59, 28.5, p["acc"], p["out"], 1, rx=1.5),
               line(21, 47, 43, 47, p["dark"], 1.5), rrect(21, 50.5, 43, 54.5, p["acc"], p["out"], 1, rx=2)]
    t.hull_box = (11, 9, 53, 57)
    t.turret = [rrect(28, 1, 36, 24, p["turret"], p["out"], rx=2.5),
                rrect(27, 12, 37, 15.5, p["dark"], p["out"], 1.5, rx=1.5),
                rrect(26, 0.5, 38, 7, p["turret"], p["out"], rx=2),
                rrect(18.5, 21, 45.5, 49, p["turret"], p["out"], rx=10),
                rrect(21.5, 24, 42.5, 46, "none", p["acc"], 2, rx=7.5),
                circle(38.5, 41, 2.4, p["dark"], p["out"], 1),
                poly(star(31.5, 34.5, 6.5, 2.6), p["acc"], p["out"], 1)]
    t.turret_box = (18.5, 21, 45.5, 49)
    t.turret_hl = "pill"
    t.tips = [(32, 0.5, 0, True, 1.15)]
    return t


def booster():
    t = Tank("tank_booster", "units/booster", "The friendly delivery tank: a cab with a small gun and a bed of supply crates", ALLY)
    p = t.pal
    crate, crate_out = "#8f9a4e", "#3a4219"
    t.tracks = [(6, 8, 18, 58), (46, 8, 58, 58)]
    t.hull = [rrect(13, 9, 51, 57, p["hull"], p["out"], rx=7),
              rrect(16, 11, 48, 27, p["dark"], p["out"], 1.5, rx=5),
              rrect(19.5, 13, 26, 17, "#24301a", rx=1.5), rrect(38, 13, 44.5, 17, "#24301a", rx=1.5),
              rrect(17, 30, 31, 43, crate, crate_out, 1.5, rx=2), rrect(33, 30, 47, 43, crate, crate_out, 1.5, rx=2),
              rrect(17, 44.5, 47, 55, crate, crate_out, 1.5, rx=2),
              line(24, 30.5, 24, 42.5, p["acc"], 2, 'stroke-linecap="butt"'), line(40, 30.5, 40, 42.5, p["acc"], 2, 'stroke-linecap="butt"'),
              line(17.5, 36.5, 30.5, 36.5, p["acc"], 2, 'stroke-linecap="butt"'), line(33.5, 36.5, 46.5, 36.5, p["acc"], 2, 'stroke-linecap="butt"'),
              poly(star(32, 50, 4.6, 1.9), p["acc"], crate_out, 1)]
    t.hull_box = (13, 9, 51, 57)
    t.turret = [rrect(30.5, 4, 33.5, 18, p["turret"], p["out"], 1.5, rx=1),
                circle(32, 20, 5.5, p["turret"], p["out"]), circle(32, 20, 2, p["acc"], p["out"], 1)]
    t.turret_box = (26.5, 14.5, 37.5, 25.5)
    t.tips = [(32, 4, 0, True, 0.6)]
    return t


# ------------------------------------------------------------------ the enemy tanks

def enemy1():
    t = Tank("tank_enemy1", "units/enemy1", "Enemy type 1: small scout, cut-corner hull, square turret, one thin gun; accent a bone chevron", ENEMY)
    p = t.pal
    t.tracks = [(9, 12, 19, 55), (45, 12, 55, 55)]
    t.spacing = 5.0
    t.hull = [poly(chamfer(15, 14, 49, 53, 7, 3), p["hull"], p["out"]),
              polyline([(23, 49), (32, 43), (41, 49)], BONE, 3.2)]
    t.hull_box = (15, 14, 49, 53)
    t.turret = [rrect(29.5, 6, 34.5, 28, p["turret"], p["out"], rx=1),
                rrect(28, 4.5, 36, 9, p["dark"], p["out"], rx=1),
                poly(chamfer(23, 26, 41, 44, 3), p["turret"], p["out"]),
                rrect(29.5, 32.5, 34.5, 37.5, p["dark"], p["out"], 1, rx=0.5)]
    t.turret_box = (23, 26, 41, 44)
    t.turret_hl = "pill"
    t.tips = [(32, 4.5, 0, True, 0.8)]
    return t


def enemy2():
    t = Tank("tank_enemy2", "units/enemy2", "Enemy type 2: fast raider, arrow-nosed hull, low arrow turret, short gun; accent steel speed stripes", ENEMY)
    p = t.pal
    t.tracks = [(7, 16, 17, 59), (47, 16, 57, 59)]
    t.spacing = 5.0
    t.hull = [poly([(32, 5), (50, 21), (50, 53), (46, 58), (18, 58), (14, 53), (14, 21)], p["hull"], p["out"]),
              line(20.5, 27, 20.5, 51, STEEL_LIGHT, 2.6), line(24.5, 31, 24.5, 51, STEEL_LIGHT, 2.6),
              line(43.5, 27, 43.5, 51, STEEL_LIGHT, 2.6), line(39.5, 31, 39.5, 51, STEEL_LIGHT, 2.6)]
    t.hull_box = (14, 12, 50, 58)
    t.turret = [rrect(30, 4, 34, 30, p["turret"], p["out"], rx=1),
                rrect(29, 3.5, 35, 7, p["dark"], p["out"], 1.5, rx=1),
                poly([(32, 24), (41, 35), (41, 46), (23, 46), (23, 35)], p["turret"], p["out"]),
                poly([(32, 31), (35.5, 37), (28.5, 37)], p["dark"], p["out"], 1)]
    t.turret_box = (23, 26, 41, 46)
    t.turret_hl = "pill"
    t.tips = [(32, 3.5, 0, True, 0.75)]
    return t


def enemy3():
    t = Tank("tank_enemy3", "units/enemy3", "Enemy type 3: twin gun, hexagon turret with two dark barrels; accent charcoal", ENEMY)
    p = t.pal
    char = "#231a1a"
    t.tracks = [(5, 8, 18, 58), (46, 8, 59, 58)]
    t.hull = [poly(chamfer(13, 11, 51, 56, 6, 4), p["hull"], p["out"]),
              rrect(19, 47, 45, 50.5, char, rx=1), rrect(19, 52, 45, 53.5, char, rx=0.5)]
    t.hull_box = (13, 11, 51, 56)
    t.turret = [rrect(25.5, 3.5, 30, 30, char, p["out"], rx=1), rrect(34, 3.5, 38.5, 30, char, p["out"], rx=1),
                rrect(24.5, 3, 31, 7, p["dark"], p["out"], 1.5, rx=1), rrect(33, 3, 39.5, 7, p["dark"], p["out"], 1.5, rx=1),
                poly(ngon(32, 37, 13, 6, 0), p["turret"], p["out"]),
                poly(ngon(32, 37, 5.5, 6, 0), char, p["out"], 1)]
    t.turret_box = (19, 26, 45, 48)
    t.turret_hl = "pill"
    t.tips = [(27.75, 3, 0, True, 0.7), (36.25, 3, 0, True, 0.7)]
    return t


def enemy4():
    t = Tank("tank_enemy4", "units/enemy4", "Enemy type 4: armoured heavy, steel side skirts, diamond turret, one thick gun; accent steel plates", ENEMY)
    p = t.pal
    t.tracks = [(3, 6, 17, 60), (47, 6, 61, 60)]
    t.hull = [poly(chamfer(14, 9, 50, 58, 8, 4), p["hull"], p["out"]),
              poly(chamfer(1.5, 14, 18.5, 53, 3), STEEL, "#3d454f"), poly(chamfer(45.5, 14, 62.5, 53, 3), STEEL, "#3d454f"),
              line(21, 50, 43, 50, p["dark"], 1.5), line(21, 53.5, 43, 53.5, p["dark"], 1.5)]
    for y in (19, 27.5, 36, 44.5):
        t.hull += [circle(10, y, 1.6, RIVET), circle(54, y, 1.6, RIVET)]
    t.hull_box = (14, 9, 50, 58)
    t.turret = [rrect(28, 1.5, 36, 25, p["turret"], p["out"], rx=1),
                rrect(26, 0.5, 38, 6.5, p["dark"], p["out"], rx=1),
                poly([(32, 18), (48, 34), (32, 50), (16, 34)], p["turret"], p["out"]),
                rrect(28.5, 30.5, 35.5, 37.5, p["dark"], p["out"], 1, rx=1)]
    t.turret_box = (16, 18, 48, 50)
    t.tips = [(32, 0.5, 0, True, 1.1)]
    return t


def enemy5():
    t = Tank("tank_enemy5", "units/enemy5", "Enemy type 5: long-gun sniper, octagon turret set back, very long barrel; accent white rings", ENEMY)
    p = t.pal
    white = "#f4efe6"
    t.tracks = [(8, 17, 19, 60), (45, 17, 56, 60)]
    t.hull = [poly(chamfer(14, 19, 50, 58, 5, 3), p["hull"], p["out"]),
              line(20, 24, 44, 24, p["dark"], 1.5)]
    t.hull_box = (14, 19, 50, 58)
    t.turret = [rrect(30, 1, 34, 38, p["turret"], p["out"], 1.8, rx=1),
                rrect(29, 0.5, 35, 4.5, p["dark"], p["out"], 1.5, rx=1),
                rrect(28.5, 10, 35.5, 13, white, p["out"], 1, rx=1), rrect(28.5, 20, 35.5, 23, white, p["out"], 1, rx=1),
                poly(ngon(32, 43, 11, 8, 22.5), p["turret"], p["out"]),
                circle(36.5, 46.5, 2.4, white, p["out"], 1)]
    t.turret_box = (21, 32, 43, 54)
    t.tips = [(32, 0.5, 0, True, 0.75)]
    return t


def enemy6():
    t = Tank("tank_enemy6", "units/enemy6", "Enemy type 6: rocket carrier, wide low turret with two rocket pods and no long gun; accent bone rocket noses", ENEMY)
    p = t.pal
    t.tracks = [(5, 10, 17, 58), (47, 10, 59, 58)]
    t.hull = [poly(chamfer(12, 13, 52, 56, 5), p["hull"], p["out"]),
              line(19, 50, 45, 50, p["dark"], 1.5)]
    t.hull_box = (12, 13, 52, 56)
    pods = []
    for x0 in (7, 41):
        x1 = x0 + 16
        pods.append(poly(chamfer(x0, 15, x1, 41, 2.5), p["dark"], p["out"]))
        for row in range(3):
            for col in range(2):
                cx, cy = x0 + 4.5 + col * 7, 20 + row * 7
                pods.append(circle(cx, cy, 2.6, BONE, p["out"], 1.1))
    t.turret = [rrect(20, 26, 44, 32, p["dark"], p["out"], 1.5)] + pods + [poly(chamfer(23, 24, 41, 47, 4), p["turret"], p["out"]),
                                                                        rrect(28, 31, 36, 39, p["dark"], p["out"], 1, rx=1)]
    t.turret_box = (23, 25, 41, 47)
    t.turret_hl = "pill"
    t.tips = [(15, 15, 0, True, 0.75), (49, 15, 0, True, 0.75)]
    return t


def support():
    t = Tank("tank_enemy_support", "units/support", "The enemy support unit: orange, a big radar dish, a small gun and a red beacon", SUPPORT)
    p = t.pal
    dish, dish_out = "#f3e1c4", p["out"]
    t.tracks = [(6, 10, 18, 58), (46, 10, 58, 58)]
    t.hull = [poly(chamfer(13, 10, 51, 56, 6, 4), p["hull"], p["out"]),
              path("M 17 22 L 23 14 L 27 14 L 21 22 Z", p["acc"]), path("M 47 22 L 41 14 L 37 14 L 43 22 Z", p["acc"]),
              circle(32, 44, 10.5, dish, dish_out), circle(32, 44, 6.5, "none" if False else "#e2c9a3", dish_out, 1),
              line(32, 44, 38.5, 37.5, dish_out, 1.6), circle(38.5, 37.5, 1.8, p["acc"], dish_out, 1),
              circle(46, 48, 3.2, "#d23a2a", p["out"], 1.2), circle(45.2, 47.2, 1.2, "#ffb3a6")]
    t.hull_box = (13, 10, 51, 56)
    t.turret = [rrect(30, 6, 34, 22, p["turret"], p["out"], 1.8, rx=1),
                rrect(29, 5.5, 35, 9, p["dark"], p["out"], 1.5, rx=1),
                poly(chamfer(25, 18, 39, 31, 3), p["turret"], p["out"])]
    t.turret_box = (25, 18, 39, 31)
    t.turret_hl = "pill"
    t.tips = [(32, 5.5, 0, True, 0.7)]
    return t


# ------------------------------------------------------------------ the bosses (twice a tank)

def boss1():
    t = Tank("tank_enemy1_big", "units/boss1", "Boss type 1: the fortress, octagon turret with two heavy guns, red lights at the corners", BOSS, 128)
    p = t.pal
    t.spacing = 10
    t.tracks = [(8, 12, 34, 118), (94, 12, 120, 118)]
    t.hull = [poly(chamfer(24, 16, 104, 114, 14, 8), p["hull"], p["out"], 2.5),
              poly(chamfer(32, 20, 96, 32, 6, 0), p["plate"], p["out"], 1.5)]
    for x in (40, 50, 60, 70, 80, 90):
        t.hull.append(line(x - 2, 102, x + 2, 108, p["dark"], 2))
    t.hull += light(36, 40, 3.6, p) + light(92, 40, 3.6, p) + light(34, 104, 3, p) + light(94, 104, 3, p)
    t.hull_box = (24, 16, 104, 114)
    t.turret = [rrect(49, 3, 61, 52, p["turret"], p["out"], 2.5, rx=2), rrect(67, 3, 79, 52, p["turret"], p["out"], 2.5, rx=2),
                rrect(47, 1.5, 63, 11, p["dark"], p["out"], 2.5, rx=2), rrect(65, 1.5, 81, 11, p["dark"], p["out"], 2.5, rx=2),
                rrect(48.5, 24, 61.5, 29, p["dark"], p["out"], 1.5, rx=1.5), rrect(66.5, 24, 79.5, 29, p["dark"], p["out"], 1.5, rx=1.5),
                poly(ngon(64, 72, 30, 8, 22.5), p["turret"], p["out"], 2.5),
                poly(ngon(64, 72, 18, 8, 22.5), p["plate"], p["out"], 1.5)]
    t.turret += light_bar(50, 88, 78, 93, p) + light(64, 72, 4.5, p)
    t.turret_box = (36, 44, 92, 100)
    t.tips = [(55, 1.5, 0, True, 1.5), (73, 1.5, 0, True, 1.5)]
    return t


def boss2():
    t = Tank("tank_enemy2_big", "units/boss2", "Boss type 2: the trident, arrow hull, hexagon turret with three guns fanned out, a red light bar on the nose", BOSS, 128)
    p = t.pal
    t.spacing = 10
    t.tracks = [(6, 26, 30, 120), (98, 26, 122, 120)]
    t.hull = [poly([(64, 6), (106, 38), (106, 108), (96, 118), (32, 118), (22, 108), (22, 38)], p["hull"], p["out"], 2.5),
              poly([(64, 16), (94, 39), (94, 46), (34, 46), (34, 39)], p["plate"], p["out"], 1.5)]
    t.hull += [polyline([(40, 34), (64, 16), (88, 34)], p["light"], 7, 'stroke-linecap="round" opacity="0.3"'),
               polyline([(40, 34), (64, 16), (88, 34)], p["light"], 3.5), polyline([(46, 30), (64, 17)], p["core"], 1.4)]
    for x in (42, 54, 66, 78):
        t.hull.append(rrect(x, 104, x + 8, 110, p["dark"], p["out"], 1.2, rx=1))
    t.hull += light(30, 112, 3, p) + light(98, 112, 3, p)
    t.hull_box = (22, 20, 106, 118)
    barrels = []
    pivot = (64, 66)
    tips = []
    for ang in (-16, 16, 0):
        gun = [rrect(58.5, 6, 69.5, 60, p["turret"], p["out"], 2.5, rx=2), rrect(56.5, 4.5, 71.5, 13, p["dark"], p["out"], 2.5, rx=2)]
        if ang:
            barrels.append(group(gun, f"rotate({ang} {pivot[0]} {pivot[1]})"))
        else:
            barrels += gun
        tx, ty = rotate_pts([(64, 4.5)], pivot[0], pivot[1], ang)[0]
        tips.append((tx, ty, ang, True, 1.35))
    t.turret = barrels + [poly(ngon(64, 74, 28, 6, 0), p["turret"], p["out"], 2.5),
                          poly(ngon(64, 74, 15, 6, 0), p["plate"], p["out"], 1.5)] + light(64, 74, 4.5, p) + \
        light(44, 74, 3.2, p) + light(84, 74, 3.2, p)
    t.turret_box = (36, 50, 92, 98)
    t.turret_hl = "pill"
    t.tips = tips
    return t


def boss3():
    t = Tank("tank_enemy3_big", "units/boss3", "Boss type 3: the bastion, four guns: a square turret with two and a gun on each side sponson", BOSS, 128)
    p = t.pal
    t.spacing = 10
    t.tracks = [(4, 10, 30, 120), (98, 10, 124, 120)]
    t.hull = [poly(chamfer(22, 14, 106, 116, 10, 8), p["hull"], p["out"], 2.5)]
    for x0 in (12, 96):
        x1 = x0 + 20
        c = (x0 + x1) / 2
        t.hull += [rrect(c - 3.5, 5, c + 3.5, 36, p["turret"], p["out"], 2, rx=1.5),
                   rrect(c - 5, 4, c + 5, 10, p["dark"], p["out"], 2, rx=1.5),
                   poly(chamfer(x0, 28, x1, 62, 4), p["plate"], p["out"], 2.5)]
        t.hull += light(c, 52, 3.6, p)
    for y in (100, 106):
        t.hull.append(line(44, y, 84, y, p["dark"], 2.5))
    t.hull += light_bar(30, 109, 98, 113, p)
    t.hull_box = (22, 14, 106, 116)
    t.turret = [rrect(51, 4, 61, 50, p["turret"], p["out"], 2.5, rx=2), rrect(67, 4, 77, 50, p["turret"], p["out"], 2.5, rx=2),
                rrect(49.5, 2.5, 62.5, 11, p["dark"], p["out"], 2.5, rx=2), rrect(65.5, 2.5, 78.5, 11, p["dark"], p["out"], 2.5, rx=2),
                poly(chamfer(38, 44, 90, 98, 8), p["turret"], p["out"], 2.5),
                rrect(52, 58, 76, 84, p["plate"], p["out"], 1.5, rx=3)]
    for (x, y) in ((45, 51), (83, 51), (45, 91), (83, 91)):
        t.turret += light(x, y, 4, p)
    t.turret += light_bar(56, 88, 72, 92, p)
    t.turret_box = (38, 44, 90, 98)
    t.turret_hl = "pill"
    t.tips = [(56, 2.5, 0, True, 1.35), (72, 2.5, 0, True, 1.35), (22, 4, 0, False, 1.0), (106, 4, 0, False, 1.0)]
    return t


def boss4():
    t = Tank("tank_enemy4_big", "units/boss4", "Boss type 4: the dreadnought, spiked prow, a dome turret with one huge gun and a red visor, two prow guns", BOSS, 128)
    p = t.pal
    t.spacing = 10
    t.tracks = [(6, 14, 32, 118), (96, 14, 122, 118)]
    t.hull = []
    for x in (36, 52, 76, 92):
        t.hull.append(poly([(x - 6, 22), (x, 8), (x + 6, 22)], p["plate"], p["out"], 2))
    t.hull += [rrect(31, 4, 39, 30, p["turret"], p["out"], 2, rx=1.5), rrect(89, 4, 97, 30, p["turret"], p["out"], 2, rx=1.5),
               poly(chamfer(22, 18, 106, 116, 16, 8), p["hull"], p["out"], 2.5),
               poly(chamfer(34, 24, 94, 40, 8, 0), p["plate"], p["out"], 1.5)]
    t.hull += light(30, 108, 3, p) + light(98, 108, 3, p)
    for y in (96, 102, 108):
        t.hull.append(line(46, y, 82, y, p["dark"], 2.5))
    t.hull_box = (22, 18, 106, 116)
    t.turret = [rrect(56, 2, 72, 44, p["turret"], p["out"], 2.5, rx=2.5),
                rrect(53, 1, 75, 12, p["dark"], p["out"], 2.5, rx=2.5),
                rrect(54.5, 22, 73.5, 27, p["dark"], p["out"], 1.5, rx=1.5),
                circle(64, 70, 32, p["turret"], p["out"], 2.5),
                circle(64, 70, 22, p["plate"], p["out"], 1.5)]
    t.turret += [path("M 44 62 Q 64 48 84 62", None, p["light"], 9, 'stroke-linecap="round" opacity="0.3"'),
                 path("M 44 62 Q 64 48 84 62", None, p["light"], 5, 'stroke-linecap="round"'),
                 path("M 50 58 Q 60 52 68 52", None, p["core"], 1.6, 'stroke-linecap="round"'),
                 circle(64, 80, 4, p["dark"], p["out"], 1.5)]
    t.turret_box = (32, 38, 96, 102)
    t.tips = [(64, 1, 0, True, 1.8), (35, 4, 0, False, 0.8), (93, 4, 0, False, 0.8)]
    return t


ALL = [ally1, ally2, ally3, booster, enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, support, boss1, boss2, boss3, boss4]

def build():
    tanks = [fn() for fn in ALL]
    for t in tanks:
        t.write()
    return tanks
