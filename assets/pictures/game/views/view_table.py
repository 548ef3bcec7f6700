"""What every view shows: its room and wall, the part of the wall it brings near (centre x, y
and width in the wall's units; the height follows from the 7:6 view), the states it draws
things in, and the things a player taps in it (name, the view or use it leads to, and the
rectangle x, y, w, h in the wall's units)."""


def view(room, wall, about, crop=None, state=None, taps=()):
    spec = {"room": room, "wall": wall, "about": about, "taps": list(taps)}
    if crop:
        spec["crop"] = crop
    if state:
        spec["state"] = state
    return spec


def r1(wall, about, crop=None, state=None, taps=()):
    return view("room1", wall, about, crop, state, taps)


UP = {"upper_open": True}
LOW = {"lower_open": True}
CUP = {"cupboard_open": True}

VIEWS = {
    # ---------------------------------------------------------------- the study, front wall
    "WALL_FRONT": r1("front", "the study's front wall: garden door, switch plate, clock, high shelves",
                     taps=[("door", "garden door (second key, then the garden)", (41, 171, 178, 299)),
                           ("switch plate", "DENKI", (226, 296, 34, 50)),
                           ("clock", "TOKEI", (306, 48, 88, 330)),
                           ("high shelf", "UETANA", (470, 76, 205, 86)),
                           ("shelf over the door", "UETANA2", (28, 70, 204, 82))]),
    "DENKI": r1("front", "the brass switch plate, standing a little off the wall",
                crop=(243, 321, 100), taps=[("plate's loose edge", "DENKIOPEN", (228, 298, 30, 46))]),
    "DENKIOPEN": r1("front", "the switch plate swung open: a red button behind it",
                    crop=(243, 321, 100), state={"switch": "open"},
                    taps=[("red button", "DENKIOPENPUSH", (234, 310, 18, 24))]),
    "DENKIOPENPUSH": r1("front", "the red button pressed, the study going dark",
                        crop=(243, 321, 100), state={"switch": "pushed", "dark": True}),
    "TOKEI": r1("front", "the stopped pendulum clock", crop=(350, 215, 330),
                taps=[("clock face", "TOKEIUP", (306, 86, 88, 88))]),
    "TOKEIUP": r1("front", "the clock face, its hands to be set", crop=(350, 130, 118),
                  state={"nohands": True}),
    "UETANA": r1("front", "the high shelf: tool box, books and an iron plate held by one screw",
                 crop=(572, 118, 230),
                 taps=[("the plate's screw", "third screw (screwdriver)", (574, 139, 20, 20))]),
    "UETANA2": r1("front", "the shelf above the door, bats hung beneath it", crop=(130, 120, 260),
                  taps=[("the hanging bats", "UETANA2UP", (34, 124, 192, 24))]),
    "UETANA2UP": r1("front", "the bats under the shelf, in six groups on six hooks",
                    crop=(130, 138, 200)),
    # ---------------------------------------------------------------- the study, right wall
    "WALL_RIGHT": r1("right", "the study's right wall: painting, dresser, glass sweet box",
                     taps=[("painting", "E", (60, 75, 210, 170)),
                           ("painting's hinge", "EOPENUP", (262, 79, 16, 162)),
                           ("dresser, glass doors", "SYOKIUE", (330, 45, 240, 205)),
                           ("dresser, wooden doors", "SYOKISITA", (330, 262, 240, 208)),
                           ("sweet box", "AMEPASS", (590, 300, 86, 80))]),
    "E": r1("right", "the painting of the night garden", crop=(165, 160, 250),
            taps=[("the garden", "EUP", (70, 85, 190, 150)),
                  ("the hinged edge", "EOPENUP", (258, 79, 20, 162))]),
    "EUP": r1("right", "the painting close: a pumpkin, a cat on the wall, the moon",
              crop=(165, 160, 196)),
    "EOPENUP": r1("right", "the painting swung aside: a niche with four little ghosts",
                  crop=(165, 160, 250), state={"painting_open": True}),
    "SYOKIUE": r1("right", "the dresser's glass doors, locked", crop=(450, 150, 290),
                  taps=[("keyhole", "key (item 3)", (436, 178, 28, 40))]),
    "SYOKIUEOPEN": r1("right", "the glass doors open: hat, curtain box, bat box",
                      crop=(450, 150, 290), state=UP,
                      taps=[("hat", "BOUSI", (370, 70, 70, 50)),
                            ("curtain box", "KATENPASS", (350, 140, 76, 42)),
                            ("bat box", "KOUMORIPASS", (466, 140, 80, 42))]),
    "BOUSI": r1("right", "the hat: dots and dashes on its band", crop=(405, 88, 110), state=UP),
    "KATENPASS": r1("right", "the curtain box and its three-dial lock", crop=(388, 160, 110),
                    state=UP, taps=[("dials", "KATENPASSUP", (362, 162, 52, 15))]),
    "KATENPASSUP": r1("right", "the curtain box's dials", crop=(388, 169, 60), state=UP),
    "KATENPASSOPEN": r1("right", "the curtain box open", crop=(388, 160, 110),
                        state={**UP, "curtainbox_open": True}),
    "KOUMORIPASS": r1("right", "the bat box: a screw in its lid, four buttons", crop=(506, 160, 110),
                      state=UP, taps=[("screw", "first screw (screwdriver)", (532, 139, 14, 14)),
                                      ("buttons", "KOUMORIPASSUP", (476, 163, 60, 15))]),
    "KOUMORIPASSUP": r1("right", "the bat box's four buttons", crop=(506, 171, 64), state=UP),
    "KOUMORIPASSOPEN": r1("right", "the bat box open", crop=(506, 160, 110),
                          state={**UP, "batbox_open": True}),
    "SYOKISITA": r1("right", "the dresser's lower doors open: six sweet jars, hat box, compass stand",
                    crop=(450, 366, 290), state=LOW,
                    taps=[("hat box", "BOUSIPASS", (348, 396, 96, 60)),
                          ("compass stand", "RASINBAN", (478, 378, 66, 66))]),
    "BOUSIPASS": r1("right", "the red hat box and its two buttons", crop=(396, 428, 120),
                    state=LOW, taps=[("buttons", "BOUSIPASSUP", (364, 428, 64, 20))]),
    "BOUSIPASSUP": r1("right", "the hat box's two buttons", crop=(396, 438, 70), state=LOW),
    "BOUSIPASSOPEN": r1("right", "the hat box open", crop=(396, 428, 120),
                        state={**LOW, "hatbox_open": True}),
    "RASINBAN": r1("right", "the compass stand, its seat empty", crop=(511, 412, 90), state=LOW),
    "AMEPASS": r1("right", "the glass sweet box and its six-dial lock", crop=(633, 360, 150),
                  taps=[("dials", "AMEPASSUP", (597, 358, 72, 16))]),
    "AMEPASSUP": r1("right", "the sweet box's six dials", crop=(633, 366, 80)),
    "AMEPASSOPEN": r1("right", "the sweet box open", crop=(633, 360, 150), state={"candy_open": True}),
    # ---------------------------------------------------------------- the study, back wall
    "WALL_BACK": r1("back", "the study's back wall: three curtained windows, the desk's end",
                    taps=[("first window", "KATEN1", (46, 44, 182, 340)),
                          ("second window", "KATEN2", (259, 44, 182, 340)),
                          ("third window", "KATEN3", (472, 44, 182, 340)),
                          ("writing desk", "DESK", (650, 292, 50, 178))]),
    "KATEN1": r1("back", "the first window and its stained glass", crop=(137, 200, 300)),
    "KATEN2": r1("back", "the second window and its stained glass", crop=(350, 200, 300)),
    "KATEN3": r1("back", "the third window and its stained glass", crop=(563, 200, 300)),
    # ---------------------------------------------------------------- the study, left wall
    "WALL_LEFT": r1("left", "the study's left wall: writing desk, wall cupboard, bookcase",
                    taps=[("writing desk", "DESK", (30, 200, 300, 270)),
                          ("wall cupboard", "KABETANA", (352, 78, 166, 192)),
                          ("bookcase", "KABETANA2", (538, 48, 146, 422))]),
    "DESK": r1("left", "the writing desk: cake stand, lamp chest, desk lamp", crop=(180, 285, 330),
               taps=[("cake stand", "CAKEDESK", (70, 210, 80, 86)),
                     ("lamp chest", "OTYAPASS", (162, 236, 132, 62))]),
    "CAKEDESK": r1("left", "the cake stand: donuts above, a pocket watch below",
                   crop=(110, 255, 110),
                   taps=[("upper plate", "CAKEDESK1", (80, 224, 60, 22)),
                         ("lower plate", "CAKEDESK2", (72, 252, 76, 22))]),
    "CAKEDESK1": r1("left", "the upper plate: three iced donuts", crop=(110, 236, 66)),
    "CAKEDESK2": r1("left", "the lower plate: a stopped pocket watch", crop=(106, 262, 44)),
    "OTYAPASS": r1("left", "the chest with four oil lamps on its lid", crop=(228, 268, 150)),
    "OTYAPASSOPEN": r1("left", "the lamp chest open", crop=(228, 268, 150), state={"chest_open": True}),
    "KABETANA": r1("left", "the wall cupboard and its three-dial lock", crop=(435, 175, 240),
                   taps=[("dials", "KABETANAUP", (411, 190, 48, 18))]),
    "KABETANAUP": r1("left", "the wall cupboard's dials", crop=(435, 199, 70)),
    "KABETANAOPEN": r1("left", "the wall cupboard open: donut box, tea tin, books",
                       crop=(450, 175, 250), state=CUP,
                       taps=[("donut box", "DONATUPASS", (374, 116, 66, 46)),
                             ("tea tin", "OTYA", (450, 104, 44, 58))]),
    "DONATUPASS": r1("left", "the pink donut box and its three dials", crop=(407, 142, 90),
                     state=CUP, taps=[("dials", "DONATUPASSUP", (383, 143, 48, 15))]),
    "DONATUPASSUP": r1("left", "the donut box's dials", crop=(407, 150, 56), state=CUP),
    "DONATUPASSOPEN": r1("left", "the donut box open", crop=(407, 142, 90),
                         state={**CUP, "donut_open": True}),
    "OTYA": r1("left", "the tea tin: four cups, and sugar by each", crop=(472, 134, 66), state=CUP),
    "KABETANA2": r1("left", "the bookcase: a pumpkin, the ghost box", crop=(611, 255, 220),
                    taps=[("pumpkin", "KABOTYA", (580, 190, 62, 50)),
                          ("ghost box", "OBAKEPASS", (560, 292, 102, 53))]),
    "KABOTYA": r1("left", "the pumpkin on the bookcase, its lid cut", crop=(611, 215, 100),
                  taps=[("the cut lid", "KABOTYAOPEN (once the clock is set)", (590, 196, 42, 20))]),
    "KABOTYAOPEN": r1("left", "the pumpkin's lid off, light inside", crop=(611, 215, 100),
                      state={"pumpkin_open": True}),
    "OBAKEPASS": r1("left", "the ghost box: a screw in its lid, four dials", crop=(611, 320, 130),
                    taps=[("screw", "second screw (screwdriver)", (621, 294, 14, 14)),
                          ("dials", "OBAKEPASSUP", (573, 322, 76, 17))]),
    "OBAKEPASSUP": r1("left", "the ghost box's four dials", crop=(611, 331, 80)),
    "OBAKEPASSOPEN": r1("left", "the ghost box open", crop=(611, 320, 130), state={"ghost_open": True}),
}
