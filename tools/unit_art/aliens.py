"""The ten alien creatures. Each is drawn facing up and turned for its three views, named as
the alien sprite module expects: Back (up), Side (right, mirrored for left), Front (down).
Parts: Shadow, Legs (three walk poses), Body (and its attack pose), Eyes (glowing; a flare
pose for the attack), Fx (the attack's strike)."""
import math
from svgkit import *

V, VD, VO, VH = "#7b4bb3", "#5a3388", "#2e1747", "#b48be0"
T, TD, TO, TH = "#2fb3a3", "#1f8276", "#0f4a43", "#8fe8dc"
EYE = "#e8ff5a"
MOUTH = "#2a0f3d"
VIEWS = {"Back": "a", "Side": "b", "Front": "c"}
FORWARD = {"Back": (0, 1), "Side": (1, 0), "Front": (0, -1)}
FX_SHIFT = 16


def sw_leg(pts_, color=TO, w=3.2, inner=T, iw=1.6):
    """A thin limb: a dark stroke with a lighter core, so it keeps an outline."""
    return [polyline(pts_, color, w), polyline(pts_, inner, iw)]


class Alien:
    def __init__(self, kind, title):
        self.kind, self.title = kind, title
        self.low = kind.lower()
        self.body_box = (16, 16, 48, 48)
        self.shadow = (1.0, 0.0)  # scale, drop (how far it floats: the shadow sits lower)
        self.eye_list = []        # (x, y, r)
        self.legs = lambda k: []
        self.body = []
        self.body_attack = None
        self.fx = []
        self.lunge = 0.07
        self.walk_bob = 0.015

    def sprite(self, view, what):
        return f"{self.low}_{view.lower()}_{what}"

    def eyes_svg(self, view, flare):
        els = []
        for (x, y, r) in self.eye_list:
            els.append(circle(x, y, r * (2.3 if flare else 1.8), EYE, extra=f'opacity="{0.5 if flare else 0.3}"'))
            els.append(circle(x, y, r * (1.15 if flare else 1.0), EYE, "#5d6a12", 1 if r < 3 else 1.3))
        body = [group(els, view_transform(VIEWS[view], 64))]
        # The glint stays up-left in every view.
        for (x, y, r) in self.eye_list:
            X, Y = turn_point(x, y, VIEWS[view], 64)
            body.append(circle(X - r * 0.35, Y - r * 0.35, max(0.7, r * 0.38), "#ffffff", extra='opacity="0.9"'))
        return svg(64, 64, body)

    def part_svg(self, view, els, hl=False):
        body = [group(els, view_transform(VIEWS[view], 64))]
        if hl:
            body.append(highlight(self.body_box, VIEWS[view], 64, "#ffffff", "pill", 0.3))
        return svg(64, 64, body)

    def write(self):
        folder = f"sprites/aliens/{self.low}"
        for view in VIEWS:
            for k in range(3):
                write(f"{folder}/{self.sprite(view, f'legs_{k}')}.svg", self.part_svg(view, self.legs(k)))
            write(f"{folder}/{self.sprite(view, 'body')}.svg", self.part_svg(view, self.body, True))
            write(f"{folder}/{self.sprite(view, 'body_attack')}.svg", self.part_svg(view, self.body_attack or self.body, True))
            write(f"{folder}/{self.sprite(view, 'eyes')}.svg", self.eyes_svg(view, False))
            write(f"{folder}/{self.sprite(view, 'eyes_glow')}.svg", self.eyes_svg(view, True))
            # The strike is drawn a quarter unit behind where it shows and the rig moves it
            # forward, so nothing in front of the creature is cut off by the picture's edge.
            write(f"{folder}/{self.sprite(view, 'fx')}.svg", self.part_svg(view, [group(self.fx, f"translate(0 {FX_SHIFT})")]))
        write_json(f"animations/{self.low}.json", self.rig_json())

    def whole_svg(self, view, attack=False):
        parts = [shadow_svg(self.shadow[1], VIEWS[view], self.shadow[0]), self.part_svg(view, self.legs(1)),
                 self.part_svg(view, (self.body_attack or self.body) if attack else self.body, True),
                 self.eyes_svg(view, attack)]
        if attack:
            parts.append(self.part_svg(view, self.fx))
        return svg(64, 64, [p.split("\n", 1)[1].rsplit("</svg>", 1)[0].strip() for p in parts])

    def rig_json(self):
        sc, drop = self.shadow
        parts = [
            {"name": "Shadow", "sprite": "alien_shadow", "order": 0, "position": [0, rnd(-drop / 64)], "scale": rnd(sc, 2)},
            {"name": "Legs", "sprite": self.sprite("Front", "legs_1"), "order": 1},
            {"name": "Body", "sprite": self.sprite("Front", "body"), "order": 2},
            {"name": "Eyes", "sprite": self.sprite("Front", "eyes"), "order": 3},
            {"name": "Fx", "sprite": "", "order": 4},
        ]
        anims = {}
        for view in VIEWS:
            fx, fy = FORWARD[view]
            s = lambda what: self.sprite(view, what)
            off = lambda d: [rnd(fx * d), rnd(fy * d)]

            def pose(legs=1, body="body", eyes="eyes", body_at=0.0, body_scale=None, fx_sprite=None, fx_scale=None, fx_color=None):
                p = {"Legs": {"sprite": s(f"legs_{legs}")}, "Body": {"sprite": s(body)},
                     "Eyes": {"sprite": s(eyes) if eyes else ""}}
                if body_at:
                    p["Body"]["position"] = off(body_at)
                    if eyes:
                        p["Eyes"]["position"] = off(body_at)
                if body_scale:
                    p["Body"]["scale"] = body_scale
                if fx_sprite:
                    p["Fx"] = {"sprite": s("fx"), "position": off(FX_SHIFT / 64 + body_at)}
                    if fx_scale:
                        p["Fx"]["scale"] = fx_scale
                    if fx_color:
                        p["Fx"]["color"] = fx_color
                return p

            anims[f"{view}_Idle"] = {"frames": [
                {"duration": 0.9, "parts": pose()},
                {"duration": 0.12, "parts": pose(eyes=None)},
                {"duration": 0.6, "parts": pose(body_scale=1.03)},
            ]}
            b = self.walk_bob
            anims[f"{view}_Walk"] = {"frames": [
                {"duration": 0.1, "parts": pose(0, body_at=b)},
                {"duration": 0.1, "parts": pose(1)},
                {"duration": 0.1, "parts": pose(2, body_at=b)},
                {"duration": 0.1, "parts": pose(1)},
            ]}
            L = self.lunge
            anims[f"{view}_Attack"] = {"frames": [
                {"duration": 0.1, "parts": pose(1, body_at=-L * 0.4, eyes="eyes_glow")},
                {"duration": 0.15, "parts": pose(0, body="body_attack", eyes="eyes_glow", body_at=L, fx_sprite=True), "events": ["attack"]},
                {"duration": 0.15, "parts": pose(2, body="body_attack", eyes="eyes_glow", body_at=L * 0.6, fx_sprite=True,
                                                 fx_scale=1.15, fx_color="#ffffff99")},
                {"duration": 0.3, "parts": pose(1)},
            ]}
        skins = {}
        for view in VIEWS:
            others = [o for o in VIEWS if o != view]
            skins[f"{self.kind}_{view}"] = {"replace": {f"_{o.lower()}_": f"_{view.lower()}_" for o in others}}
        note = (f"{self.title}. Animations per view (Back up, Side facing right and mirrored for left, Front down): "
                f"<View>_Idle, <View>_Walk, <View>_Attack. Skins {self.kind}_Back, {self.kind}_Side and {self.kind}_Front "
                f"show that view's pictures whatever the animation; no skin shows what the animation names. "
                f"The attack lasts 0.7 s: at time scale 2 its strike is over before the 0.3 s redraw.")
        return {"version": 1, "note": note, "parts": parts, "skins": skins, "animations": anims}


def shadow_svg(drop, view, scale=1.0):
    r = 20 * scale
    return svg(64, 64, [ellipse(32, 32 + drop, r, r * 0.8, "#000000", extra='opacity="0.22"')])


def shadow_file():
    write("sprites/aliens/common/alien_shadow.svg",
          svg(64, 64, [ellipse(32, 32, 21, 17, "#1a1208", extra='opacity="0.22"')],
              comment="A soft ground shadow under every alien (the rig scales it per creature)."))


# ------------------------------------------------------------------ the creatures

def alien1():
    a = Alien("Alien1", "Alien 1: a teal slime blob with a violet core; it spits")
    blob = "M 32 12 C 44 12 50 22 50 34 C 50 46 43 53 32 53 C 21 53 14 46 14 34 C 14 22 20 12 32 12 Z"
    a.body = [path(blob, T, TO), circle(32, 38, 7.5, V, VO, 1.5), circle(30, 36, 2.5, VH, extra='opacity="0.7"'),
              circle(24, 45, 2.2, TH, extra='opacity="0.6"'), circle(41, 26, 1.6, TH, extra='opacity="0.6"')]
    stretch = "M 32 7 C 45 9 50 22 50 34 C 50 46 43 53 32 53 C 21 53 14 46 14 34 C 14 22 19 9 32 7 Z"
    a.body_attack = [path(stretch, T, TO), ellipse(32, 17, 7, 4.5, MOUTH, TO, 1.5), circle(32, 38, 7.5, V, VO, 1.5),
                     circle(30, 36, 2.5, VH, extra='opacity="0.7"')]
    a.eye_list = [(26, 22, 3.2), (38, 22, 3.2)]
    a.body_box = (14, 12, 50, 53)

    def legs(k):
        lumps = {0: [(15, 42), (49, 30), (22, 52), (42, 50)], 1: [(14, 36), (50, 36), (24, 53), (40, 53)],
                 2: [(15, 30), (49, 42), (26, 51), (38, 52)]}[k]
        return [circle(x, y, 5, TD, TO, 1.5) for x, y in lumps]
    a.legs = legs
    a.fx = [circle(32, 4, 5, V, VO, 1.5), circle(32, 4, 2.2, EYE), circle(25, 8, 2.2, T, TO, 1), circle(39, 7, 1.8, T, TO, 1)]
    a.shadow = (0.95, 2)
    return a


def alien2():
    a = Alien("Alien2", "Alien 2: a violet spider with eight teal legs and six eyes; it bites")
    a.body = [circle(32, 40, 12.5, V, VO), circle(32, 24, 8.5, VD, VO),
              path("M 26 36 Q 32 31 38 36", None, VH, 1.5, 'stroke-linecap="round" opacity="0.7"'),
              path("M 27 44 L 32 40 L 37 44", None, T, 2.2, 'stroke-linecap="round"')]
    a.body_attack = [circle(32, 40, 12.5, V, VO), circle(32, 23, 8.5, VD, VO),
                     polyline([(28, 16), (26, 10), (29, 9)], TO, 3), polyline([(36, 16), (38, 10), (35, 9)], TO, 3),
                     path("M 27 44 L 32 40 L 37 44", None, T, 2.2, 'stroke-linecap="round"')]
    a.eye_list = [(29, 20, 2), (35, 20, 2), (26.5, 24, 1.5), (37.5, 24, 1.5), (30, 26.5, 1.2), (34, 26.5, 1.2)]
    a.body_box = (19.5, 15, 44.5, 52.5)

    def legs(k):
        els = []
        sw_ = [(-6, 6), (0, 0), (6, -6)][k]
        for side in (-1, 1):
            for i, (y, reach, bend) in enumerate(((20, 17, -7), (25, 19, -2), (30, 19, 3), (35, 17, 8))):
                d = sw_[0] if (i % 2 == 0) == (side > 0) else sw_[1]
                x0 = 32 + side * 6
                kx, ky = 32 + side * (reach - 4), y + bend - 6 + d * 0.5
                fx_, fy_ = 32 + side * (reach + 6), y + bend * 1.4 + d
                els += sw_leg([(x0, y), (kx, ky), (fx_, fy_)])
        return els
    a.legs = legs
    a.fx = [path("M 20 10 Q 32 -2 44 10", None, EYE, 3, 'stroke-linecap="round"'),
            path("M 24 14 Q 32 6 40 14", None, "#ffffff", 2, 'stroke-linecap="round" opacity="0.8"')]
    return a


def alien3():
    a = Alien("Alien3", "Alien 3: a teal shelled beetle with a violet head and mandibles; it snaps")
    shell = [path("M 31.5 24 L 31.5 55 C 22 55 17 48 17 38 C 17 29 22 24 31.5 24 Z", T, TO),
             path("M 32.5 24 L 32.5 55 C 42 55 47 48 47 38 C 47 29 42 24 32.5 24 Z", T, TO),
             circle(24, 40, 2.2, TD), circle(40, 40, 2.2, TD), circle(25, 48, 1.6, TD), circle(39, 48, 1.6, TD)]
    head = [path("M 22 26 Q 22 14 32 14 Q 42 14 42 26 Z", V, VO)]
    a.body = [polyline([(28, 15), (25, 9), (29, 7)], VO, 3.2), polyline([(36, 15), (39, 9), (35, 7)], VO, 3.2)] + head + shell
    opened = [path("M 30 26 L 27 55 C 19 54 15 47 15 38 C 15 29 20 24 30 26 Z", T, TO),
              path("M 34 26 L 37 55 C 45 54 49 47 49 38 C 49 29 44 24 34 26 Z", T, TO),
              path("M 30 28 L 34 28 L 35.5 52 L 28.5 52 Z", V, VO, 1.2)]
    a.body_attack = [polyline([(28, 15), (21, 8), (25, 4)], VO, 3.6), polyline([(36, 15), (43, 8), (39, 4)], VO, 3.6)] + head + opened
    a.eye_list = [(27, 19, 2.4), (37, 19, 2.4)]
    a.body_box = (17, 14, 47, 55)

    def legs(k):
        d = [-3, 0, 3][k]
        els = []
        for side in (-1, 1):
            for i, y in enumerate((28, 37, 46)):
                dd = d if (i % 2 == 0) == (side > 0) else -d
                els += sw_leg([(32 + side * 12, y), (32 + side * 19, y - 3 + dd), (32 + side * 22, y + 3 + dd)], VO, 3.2, VD, 1.6)
        return els
    a.legs = legs
    a.fx = [poly(star(32, 3.5, 6, 2.2, 4, -45), EYE, "#5d6a12", 1), line(22, 6, 19, 3, "#ffffff", 2), line(42, 6, 45, 3, "#ffffff", 2)]
    return a


def alien4():
    a = Alien("Alien4", "Alien 4: a violet octopus walker on teal tentacles; it lashes out")
    a.body = [ellipse(32, 27, 14, 13, V, VO), path("M 22 22 Q 32 14 42 22", None, VH, 1.6, 'stroke-linecap="round" opacity="0.6"'),
              circle(28, 33, 1.6, VD), circle(36, 33, 1.6, VD), circle(32, 36, 1.4, VD)]
    a.body_attack = [path("M 27 20 Q 22 10 25 3", None, TO, 5, 'stroke-linecap="round"'), path("M 27 20 Q 22 10 25 3", None, T, 2.6, 'stroke-linecap="round"'),
                     path("M 37 20 Q 42 10 39 3", None, TO, 5, 'stroke-linecap="round"'), path("M 37 20 Q 42 10 39 3", None, T, 2.6, 'stroke-linecap="round"')] + a.body
    a.eye_list = [(26.5, 24, 3), (37.5, 24, 3)]
    a.body_box = (18, 14, 46, 40)

    def legs(k):
        els = []
        w = [-4, 0, 4][k]
        for i, x in enumerate((19, 25, 31, 33, 39, 45)):
            side = -1 if x < 32 else 1
            sway = w if i % 2 == 0 else -w
            x2 = x + side * 4 + sway
            d = f"M {x} 32 Q {x - side * 2 + sway * 0.5} 44 {x2} 54"
            els += [path(d, None, TO, 5, 'stroke-linecap="round"'), path(d, None, T, 2.6, 'stroke-linecap="round"')]
        return els
    a.legs = legs
    a.fx = [path("M 18 6 Q 32 -4 46 6", None, T, 3, 'stroke-linecap="round"'), path("M 22 9 Q 32 2 42 9", None, EYE, 2, 'stroke-linecap="round"')]
    a.shadow = (0.95, 3)
    return a


def alien5():
    a = Alien("Alien5", "Alien 5: a teal scorpion with violet claws and a tail curled over its back; it stings")
    seg = [ellipse(32, 34, 9, 13, T, TO), line(24, 32, 40, 32, TO, 1.3), line(24.5, 38, 39.5, 38, TO, 1.3)]
    head = [ellipse(32, 21, 8, 6, TD, TO)]
    claws = [polyline([(26, 20), (20, 14), (19, 9)], VO, 3.4), polyline([(38, 20), (44, 14), (45, 9)], VO, 3.4),
             path("M 15 10 Q 19 2 24 8 L 20 9 Z", V, VO, 1.5), path("M 49 10 Q 45 2 40 8 L 44 9 Z", V, VO, 1.5)]
    tail = [path("M 32 46 Q 32 58 40 54 Q 46 48 40 40", None, TO, 6, 'stroke-linecap="round"'),
            path("M 32 46 Q 32 58 40 54 Q 46 48 40 40", None, V, 3.4, 'stroke-linecap="round"'),
            poly([(40, 37), (43, 41), (38, 42)], EYE, "#5d6a12", 1)]
    a.body = claws + seg + head + tail
    strike_tail = [path("M 32 46 Q 22 40 24 26 Q 26 14 32 8", None, TO, 6, 'stroke-linecap="round"'),
                   path("M 32 46 Q 22 40 24 26 Q 26 14 32 8", None, V, 3.4, 'stroke-linecap="round"'),
                   poly([(32, 3), (35, 8), (29, 8)], EYE, "#5d6a12", 1)]
    a.body_attack = claws + seg + head + strike_tail
    a.eye_list = [(29, 19.5, 1.8), (35, 19.5, 1.8)]
    a.body_box = (23, 15, 41, 47)

    def legs(k):
        d = [-3, 0, 3][k]
        els = []
        for side in (-1, 1):
            for i, y in enumerate((27, 32, 37, 42)):
                dd = d if (i % 2 == 0) == (side > 0) else -d
                els += sw_leg([(32 + side * 8, y), (32 + side * 15, y - 2 + dd), (32 + side * 18, y + 4 + dd)], TO, 3, TD, 1.4)
        return els
    a.legs = legs
    a.fx = [poly(star(32, 2.5, 5.5, 2, 6), EYE, "#5d6a12", 1)]
    a.lunge = 0.05
    return a


def alien6():
    a = Alien("Alien6", "Alien 6: a wide violet crab with two big teal claws and eyes on stalks; it pinches")
    shell = [ellipse(32, 36, 20, 13, V, VO), path("M 18 33 Q 32 26 46 33", None, VH, 1.6, 'stroke-linecap="round" opacity="0.6"'),
             circle(26, 40, 1.8, VD), circle(38, 40, 1.8, VD), circle(32, 43, 1.8, VD)]
    stalks = [line(28, 26, 27, 20, VO, 2.4), line(36, 26, 37, 20, VO, 2.4)]

    def claw(side, open_):
        x = 32 + side * 15
        arm = polyline([(32 + side * 12, 28), (x, 22)], TO, 4)
        if not open_:
            pinch = path(f"M {x - 6} 22 Q {x - 7} 10 {x} 9 Q {x + 7} 10 {x + 6} 22 Z", T, TO)
            cut = line(x, 10, x, 18, TO, 1.5)
            return [arm, pinch, cut]
        return [arm, path(f"M {x - 6} 22 Q {x - 9} 10 {x - 4} 4 L {x - 1} 16 Z", T, TO),
                path(f"M {x + 6} 22 Q {x + 9} 10 {x + 4} 4 L {x + 1} 16 Z", T, TO)]
    a.body = stalks + claw(-1, False) + claw(1, False) + shell
    a.body_attack = stalks + claw(-1, True) + claw(1, True) + shell
    a.eye_list = [(27, 19, 2.6), (37, 19, 2.6)]
    a.body_box = (12, 23, 52, 49)

    def legs(k):
        d = [-3, 0, 3][k]
        els = []
        for side in (-1, 1):
            for i, y in enumerate((34, 40, 46)):
                dd = d if (i % 2 == 0) == (side > 0) else -d
                els += sw_leg([(32 + side * 17, y), (32 + side * 25, y - 3 + dd), (32 + side * 28, y + 4 + dd)], TO, 3.2, TD, 1.6)
        return els
    a.legs = legs
    a.fx = [poly(star(17, 5, 5, 1.8, 4), EYE, "#5d6a12", 1), poly(star(47, 5, 5, 1.8, 4), EYE, "#5d6a12", 1)]
    a.lunge = 0.05
    return a


def alien7():
    a = Alien("Alien7", "Alien 7: a segmented centipede, teal and violet rings with many small legs; it lunges with its jaws")
    a.body = [polyline([(28, 14), (25, 9), (28, 6)], VO, 3), polyline([(36, 14), (39, 9), (36, 6)], VO, 3),
              ellipse(32, 18, 8.5, 7, V, VO)]
    a.body_attack = [polyline([(28, 13), (21, 7), (24, 2)], VO, 3.4), polyline([(36, 13), (43, 7), (40, 2)], VO, 3.4),
                     ellipse(32, 18, 8.5, 7, V, VO), ellipse(32, 14, 4, 2.2, MOUTH)]
    a.eye_list = [(28.5, 16.5, 2.1), (35.5, 16.5, 2.1)]
    a.body_box = (23.5, 11, 40.5, 25)

    def legs(k):
        els = []
        phase = k * 2 * math.pi / 3
        centres = []
        for i in range(5):
            y = 27 + i * 7
            x = 32 + 3.5 * math.sin(phase + i * 1.2) * (i / 4)
            centres.append((x, y))
        for i, (x, y) in enumerate(centres):
            lift = 2.5 * math.sin(phase + i * 1.7)
            els += sw_leg([(x - 5, y), (x - 11, y - 2 + lift)], TO, 2.6, TD, 1.2)
            els += sw_leg([(x + 5, y), (x + 11, y - 2 - lift)], TO, 2.6, TD, 1.2)
        for i, (x, y) in reversed(list(enumerate(centres))):
            r = 7 - i * 0.6
            els.append(ellipse(x, y, r, 4.6, T if i % 2 == 0 else V, TO if i % 2 == 0 else VO, 1.6))
        return els
    a.legs = legs
    a.fx = [path("M 22 4 Q 32 10 42 4", None, EYE, 2.6, 'stroke-linecap="round"'), line(32, 0.5, 32, 4, "#ffffff", 2)]
    a.walk_bob = 0.02
    return a


def alien8():
    a = Alien("Alien8", "Alien 8: a floating violet jelly with one huge eye and trailing teal tendrils; it fires a glare")
    dome = [circle(32, 28, 16, V, VO, 2, 'fill-opacity="0.92"'), circle(32, 28, 11, VD, extra='opacity="0.8"'),
            path("M 20 22 Q 26 14 34 13", None, VH, 2, 'stroke-linecap="round" opacity="0.7"'),
            circle(32, 28, 7.5, "#1b0d2b")]
    a.body = dome
    a.body_attack = [circle(32, 28, 17.5, V, VO, 2, 'fill-opacity="0.92"'), circle(32, 28, 12, TD, extra='opacity="0.8"'),
                     circle(32, 28, 7.5, "#1b0d2b")]
    a.eye_list = [(32, 28, 5.5)]
    a.body_box = (16, 12, 48, 44)

    def legs(k):
        els = []
        for i, x in enumerate((22, 28, 36, 42)):
            sway = [-3, 0, 3][(k + i) % 3]
            d = f"M {x} 40 Q {x + sway} 48 {x - sway} 58"
            els += [path(d, None, TO, 4.4, 'stroke-linecap="round"'), path(d, None, T, 2.2, 'stroke-linecap="round"'),
                    circle(x - sway, 58, 1.6, TH)]
        return els
    a.legs = legs
    a.fx = [rrect(29, -6, 35, 12, EYE, extra='opacity="0.85"', rx=3), rrect(30.8, -6, 33.2, 12, "#ffffff", rx=1.2),
            circle(32, 11, 5, EYE, extra='opacity="0.4"')]
    a.shadow = (0.7, 14)
    a.lunge = 0.03
    a.walk_bob = 0.025
    return a


def alien9():
    a = Alien("Alien9", "Alien 9: a slim teal mantis with a violet head and folded scythe arms; it slashes")
    abdomen = [ellipse(32, 42, 6.5, 13, T, TO), line(27, 40, 37, 40, TO, 1.2), line(27.5, 46, 36.5, 46, TO, 1.2)]
    thorax = [rrect(29, 22, 35, 33, TD, TO, 1.8, rx=3)]
    head = [poly([(22, 16), (42, 16), (32, 27)], V, VO)]
    folded = [polyline([(29, 25), (22, 19), (26, 10)], VO, 4), polyline([(29, 25), (22, 19), (26, 10)], V, 2),
              polyline([(35, 25), (42, 19), (38, 10)], VO, 4), polyline([(35, 25), (42, 19), (38, 10)], V, 2)]
    strike = [polyline([(29, 24), (20, 14), (18, 2)], VO, 4.4), polyline([(29, 24), (20, 14), (18, 2)], V, 2.2),
              polyline([(35, 24), (44, 14), (46, 2)], VO, 4.4), polyline([(35, 24), (44, 14), (46, 2)], V, 2.2)]
    a.body = folded + abdomen + thorax + head
    a.body_attack = strike + abdomen + thorax + head
    a.eye_list = [(24.5, 17.5, 2.6), (39.5, 17.5, 2.6)]
    a.body_box = (22, 16, 42, 55)

    def legs(k):
        d = [-4, 0, 4][k]
        els = []
        for side in (-1, 1):
            for i, y in enumerate((29, 33)):
                dd = d if (i % 2 == 0) == (side > 0) else -d
                els += sw_leg([(32 + side * 3, y), (32 + side * 14, y + 2 + dd), (32 + side * 19, y + 12 + dd)], TO, 2.8, TD, 1.3)
        return els
    a.legs = legs
    a.fx = [path("M 12 10 Q 18 -2 30 2", None, "#ffffff", 2.6, 'stroke-linecap="round"'),
            path("M 52 10 Q 46 -2 34 2", None, "#ffffff", 2.6, 'stroke-linecap="round"'),
            path("M 14 12 Q 20 2 30 5", None, EYE, 1.6, 'stroke-linecap="round"'),
            path("M 50 12 Q 44 2 34 5", None, EYE, 1.6, 'stroke-linecap="round"')]
    return a


def alien10():
    a = Alien("Alien10", "Alien 10: a hulking violet brute with teal crystals on its back and heavy fists; it pounds the ground")
    back = [rrect(14, 18, 50, 56, V, VO, 2, rx=14), path("M 19 26 Q 32 18 45 26", None, VH, 2, 'stroke-linecap="round" opacity="0.6"')]
    crystals = [poly([(22, 44), (25, 34), (28, 44)], T, TO, 1.6), poly([(30, 48), (32, 36), (35, 48)], T, TO, 1.6),
                poly([(37, 44), (40, 35), (42, 44)], T, TO, 1.6), poly([(25, 52), (27, 46), (29, 52)], TH, TO, 1.2)]
    head = [rrect(24, 14, 40, 26, VD, VO, 2, rx=6)]

    def fists(fwd, inward):
        return [circle(14 + inward, 20 - fwd, 7.5, T, TO), circle(50 - inward, 20 - fwd, 7.5, T, TO),
                circle(12 + inward, 18 - fwd, 2.2, TH, extra='opacity="0.6"'), circle(48 - inward, 18 - fwd, 2.2, TH, extra='opacity="0.6"')]
    a.body = fists(0, 0) + back + crystals + head
    a.body_attack = fists(10, 9) + back + [poly(p_, EYE if i == 1 else T, TO, 1.6) for i, p_ in
                                           enumerate([[(22, 44), (25, 34), (28, 44)], [(30, 48), (32, 36), (35, 48)], [(37, 44), (40, 35), (42, 44)]])] + head
    a.eye_list = [(28, 19, 1.8), (32, 18, 1.8), (36, 19, 1.8)]
    a.body_box = (14, 14, 50, 56)

    def legs(k):
        d = [-4, 0, 4][k]
        return [rrect(16, 46 + d, 25, 60 + d, VD, VO, 2, rx=4), rrect(39, 46 - d, 48, 60 - d, VD, VO, 2, rx=4)]
    a.legs = legs
    a.fx = [ellipse(32, 8, 24, 7, "none", EYE, 2.6, 'opacity="0.9"'), ellipse(32, 8, 15, 4, "none", "#ffffff", 2, 'opacity="0.8"'),
            poly(star(32, 8, 5, 2, 4), EYE)]
    a.shadow = (1.1, 2)
    a.lunge = 0.04
    a.walk_bob = 0.01
    return a


ALL = [alien1, alien2, alien3, alien4, alien5, alien6, alien7, alien8, alien9, alien10]

def build():
    shadow_file()
    out = [fn() for fn in ALL]
    for a in out:
        a.write()
    return out
