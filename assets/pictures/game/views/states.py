"""The things that change when a lock opens (a box, a door, a panel, a cabinet) and the clock's
hands, and every view that draws them.

A changed thing is drawn by its wall's own drawing in the changed state, the same sum that
draws the lock's OPEN view, cut to the thing's rectangle: for each view that draws the thing,
the view itself is drawn again in its own states and the thing's, and the part over the
thing's rectangle is laid over the view. So a wall, its close-ups and the OPEN view show one
and the same opened box. A StateSwitch in the view's State_<VIEW> group shows it while the
lock's saved flag is 1.

`views` are the views that show the thing once it has changed; `closed_only` the views that
draw it too but are left behind once the lock is open (its code's close-up, the closed view
the opened one stands in for). build.py refuses a view of the wall that draws the thing and is
in neither list, so a new close-up cannot forget it.

The clock's hands are a picture per position, the same in every view of the clock outside its
own close-up (which has its own dial pictures), switched by the positions the game keeps."""

import math

from svg import circle, line

UP = {"upper_open": True}
LOW = {"lower_open": True}
CUP = {"cupboard_open": True}
HATCH = {"hatch_open": True}


def thing(name, key, room, wall, state, box, views, closed_only=(), by_object=(), unseen=(),
          emptied=False, within=None):
    """state: the wall's states the changed thing is drawn in (what it lies in, opened too);
    box: x, y, w, h in the wall's units, all that the change touches; by_object: views that
    show the change by a room object of objects.py instead; unseen: views where the thing's
    rectangle shows something in front of it (the dresser's lower doors, shut on the wall);
    emptied: the lock opens onto nothing to take, so that once open the glint on its way in
    goes, not to send a player back to it; within: a thing it lies inside, in whose views it
    shows only while that one has changed too."""
    return {"name": name, "key": key, "room": room, "wall": wall, "state": state, "box": box,
            "views": list(views), "closed_only": list(closed_only), "by_object": list(by_object),
            "unseen": list(unseen), "emptied": emptied, "within": within}


# In drawing order within a view: a cabinet before what is inside it.
THINGS = [
    # the study
    thing("Keyopen", "KEY_KEY", "room1", "right", UP, (292, 41, 316, 213),
          ["WALL_RIGHT", "SYOKIUE", "SYOKISITA"]),
    thing("T1open", "KEY_T1OPEN", "room1", "left", CUP, (364, 84, 178, 180),
          ["WALL_LEFT", "KABETANA", "KABETANA2"], ["KABETANAUP"]),
    thing("T2open", "KEY_T2OPEN", "room1", "left", {**CUP, "donut_open": True}, (372, 97, 70, 63),
          ["WALL_LEFT", "KABETANA", "KABETANAOPEN", "OTYA"], ["DONATUPASS", "DONATUPASSUP"]),
    # the painting opens no lock either: once the envelope in the niche behind it is taken it
    # has been swung open, and hangs open on the wall from then on; its own close-ups show
    # its face, as a player holds it shut to look at the picture or pin its corner
    thing("Painting", "KEY_HAVEITEM14", "room1", "right", {"painting_open": True}, (56, 75, 222, 170),
          ["WALL_RIGHT"], ["E", "EUP"]),
    # the dresser's lower doors open no lock: once the little key behind them is taken they
    # have been opened, and stand open on the wall from then on
    thing("Lowerdoors", "KEY_HAVEITEM3", "room1", "right", LOW, (314, 262, 272, 208),
          ["WALL_RIGHT", "SYOKIUE", "SYOKIUEOPEN", "AMEPASS", "AMEPASSOPEN"]),
    # the compass set in its stand shows wherever the stand does: inside the open lower doors,
    # on the wall only while they stand open there
    thing("Compass", "KEY_RASINBAN", "room1", "right", {**LOW, "compass_set": True}, (484, 380, 54, 58),
          ["WALL_RIGHT", "SYOKISITA"], by_object=["RASINBAN"], within="Lowerdoors"),
    thing("T3open", "KEY_T3OPEN", "room1", "right", {"candy_open": True}, (587, 279, 92, 46),
          ["WALL_RIGHT", "SYOKISITA"], ["AMEPASS"]),
    thing("T4open", "KEY_T4OPEN", "room1", "left", {"pumpkin_open": True}, (594, 182, 61, 59),
          ["WALL_LEFT", "KABETANA2", "KABOTYA"]),
    thing("T5open", "KEY_T5OPEN", "room1", "right", {**LOW, "hatbox_open": True}, (346, 363, 100, 87),
          ["WALL_RIGHT", "SYOKISITA"], ["BOUSIPASS", "BOUSIPASSUP"]),
    thing("T6open", "KEY_T6OPEN", "room1", "right", {**UP, "curtainbox_open": True}, (348, 117, 80, 62),
          ["WALL_RIGHT", "SYOKIUE", "SYOKIUEOPEN", "BOUSI"], ["KATENPASS", "KATENPASSUP"], emptied=True),
    thing("T7open", "KEY_T7OPEN", "room1", "right", {**UP, "batbox_open": True}, (464, 117, 84, 63),
          ["WALL_RIGHT", "SYOKIUE", "SYOKIUEOPEN", "BOUSI"], ["KOUMORIPASS", "KOUMORIPASSUP"]),
    thing("T8open", "KEY_T8OPEN", "room1", "left", {"ghost_open": True}, (558, 263, 106, 78),
          ["WALL_LEFT", "KABETANA2", "KABETANAOPEN"], ["OBAKEPASS", "OBAKEPASSUP"]),
    # the desk's own view shows the open chest by its room object (obj_lamp_chest_open)
    thing("T9open", "KEY_T9OPEN", "room1", "left", {"chest_open": True}, (172, 265, 112, 42),
          ["WALL_LEFT"], ["OTYAPASS"], by_object=["DESK"]),
    # the kitchen and the garden
    thing("T10open", "KEY_T10OPEN", "room2", "back", {"cakebox_open": True}, (528, 234, 104, 38),
          ["NWALL_BACK", "HEKOMI", "SOTODESK2", "CARD"], ["CAKEPASS"]),
    thing("T11open", "KEY_T11OPEN", "room2", "right", HATCH, (468, 104, 188, 184),
          ["NWALL_RIGHT", "KAMA", "CARDPASS"], ["CARDPASSUP"]),
    thing("T12open", "KEY_T12OPEN", "room2", "back", {"pumpkinbox_open": True}, (386, 144, 76, 60),
          ["NWALL_BACK", "HEKOMI"], ["KABOTYAPASS", "KABOTYAPASSUP"]),
    # the emeralds: the alcove and the back wall show them by their room objects; the pumpkin
    # box's close-up, under the plaque, by these
    thing("Panel1", "KEY_PANEL1", "room2", "back", {"emerald_round": True}, (388, 128, 28, 28),
          ["KABOTYAPASS", "KABOTYAPASSOPEN"], by_object=["HEKOMI", "NWALL_BACK"]),
    thing("Panel2", "KEY_PANEL2", "room2", "back", {"emerald_step": True}, (432, 128, 28, 28),
          ["KABOTYAPASS", "KABOTYAPASSOPEN"], by_object=["HEKOMI", "NWALL_BACK"]),
    thing("T13open", "KEY_T13OPEN", "room2", "garden", {"cookiebox_open": True}, (142, 416, 76, 34),
          ["MUKOU", "HAKA"], ["COOKYPASS", "COOKYPASSUP"]),
    thing("T14open", "KEY_T14OPEN", "room2", "right", {"gravebox_open": True}, (150, 274, 40, 20),
          ["NWALL_RIGHT", "SOTODESK", "KAMA"], ["HAKAPASS"]),
    thing("T15open", "KEY_T15OPEN", "room2", "right", {**HATCH, "bottlebox_open": True}, (542, 220, 80, 62),
          ["NWALL_RIGHT", "CARDPASS", "CARDPASSOPEN", "SOTOKABOTYA"], ["BINPASS", "BINPASSUP", "CARDPASSUP"]),
    thing("T16open", "KEY_T16OPEN", "room2", "front", {"table_open": True}, (56, 256, 156, 128),
          ["NWALL_FRONT"], ["CANDLEPASS", "CANDLEPASSUP"]),
    # the garden pumpkin's brew, seen from the kitchen through the grate; the garden's own
    # views show it by its room object (obj_pumpkin2_brew)
    thing("Brew2", "KEY_KAMA2", "room2", "left", {"brew2": True}, (378, 200, 108, 104),
          ["NWALL_LEFT", "TETUGOUSI"]),
    thing("T17open", "KEY_T17OPEN", "room2", "front", {"panel_open": True}, (470, 234, 106, 108),
          ["NWALL_FRONT"], ["LASTPASS", "LASTPASSUP"]),
    # the sweets set on the opened panel's plates, top to bottom; the plates' own close-up
    # shows them by its items' pictures
    *[thing(f"Kasi{n}", f"KEY_KASI{n}", "room2", "front", {"panel_open": True, f"sweet{n}": True},
            (494, 238 + py - 14, 32, 16), ["NWALL_FRONT", "LASTPASSOPEN"],
            ["LASTPASS", "LASTPASSUP"], by_object=["SARAUP"])
      for n, py in ((1, 30), (2, 58), (3, 86))],
]

# The ghost over the opened panel holding the last key: its picture and the key's, sized and
# placed as the panel's close-up shows them (180 by 140 with the key of 48 at 62, 8, in a view
# 170 wall units wide), and the views of the wall that show it too, at its place there and
# their scale against the close-up's.
WAITING_GHOST = {"panel_open": "KEY_T17OPEN", "key_held": "KEY_HAVEITEM23",
                 "size": (180, 140), "key_at": (62, 8), "key_size": 48,
                 "views": [("NWALL_FRONT", (160, 53.8), 170 / 700), ("SARAUP", (0, 182), 170 / 130)]}

# The clock's face in the front wall's units, the views that show it with the hands laid over
# (their own drawing leaves the hands out) and the keys the hands' positions are kept under.
CLOCK = {"room": "room1", "wall": "front", "box": (308, 88, 84, 84), "centre": (350, 130),
         "views": ["WALL_FRONT", "TOKEI"],
         "hands": [("Hour", "KEY_CLOCK_HOUR", 22, 3.0), ("Minute", "KEY_CLOCK_MINUTE", 30, 1.8)]}
POSITIONS = 12


def clock_hand(length, width, at, cap):
    """A hand of the study's clock, drawn as the wall draws it, turned to position `at`
    (0 on twelve, one twelfth of a turn each); the minute hand carries the pin over both."""
    cx, cy = CLOCK["centre"]
    a = math.radians(at * 360 / POSITIONS)
    out = line(cx, cy, cx + length * math.sin(a), cy - length * math.cos(a), "#1e1208", width)
    if cap:
        out += circle(cx, cy, 2.6, "#3a2410")
    return out
