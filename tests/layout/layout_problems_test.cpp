// Every kind of mistake a layout can hold, each with the exact message it must give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_problems.h"
#include "tests/layout/layout_test_support.h"
#include "tests/layout/test_types.h"

namespace tr::test {
namespace {

// A case passes only if the load gives exactly these messages in this order, so the tables fix the
// wording, the number and the sequence of problems together.
struct Case {
  const char* what;
  std::string text;
  // "{file}" stands for the layout's path, "{assets}" for the assets folder.
  std::vector<std::string> messages;
};

// A layout with two sprites and a clip around the given objects.
std::string objects(std::string_view list) {
  // Both sprites and the clip are good, so the messages come from the given list alone. Their ids
  // also serve as the near names for hints: "boxx" leads to "box" and "dong" to "ding".
  return R"({"sprites": {"box": "pictures/box.svg", "key": "emoji:🔑"}, "clips": {"ding": "unlock"},
"objects": [)" +
         std::string(list) + "]}";
}

// Object "A" with a Controller that passes its own checks, plus the given fields.
std::string controller(std::string_view fields) {
  // Two frames satisfy Controller's minimum, which would otherwise add a message to each case. The
  // fields follow a comma, so they must not be empty. Since the object is called "A", its bindings
  // and references can point back to itself.
  return objects(
      R"({"name": "A", "components": [{"type": "Controller", "frames": ["box", "box"], )" +
      std::string(fields) + "}]}");
}

// Object "A" with one component as written.
std::string component(std::string_view body) {
  // The body may also hold several components separated by commas, as the case with an unknown
  // second type does.
  return objects(R"({"name": "A", "components": [)" + std::string(body) + "]}");
}

std::string nested(std::size_t depth) {
  // nested(3) gives "[[[]]]", which is valid JSON, so depth is the only thing that can be wrong
  // with it. Round brackets are needed: braces would make a string of two characters.
  return std::string(depth, '[') + std::string(depth, ']');
}

// Mistakes in the text itself are reported as file:line:column, both counted from 1, and the first
// one ends the load because there is nothing reliable to go on with. Once the text parses,
// problems are collected: two unknown keys give two messages. A key given twice gives only its own
// message; the 3 in the second "objects" list is not reported as well.
std::vector<Case> fileCases() {
  // Columns count characters: x stands at column 19 after the two Japanese characters, though it
  // would be 23 in bytes. A file that breaks off is reported one column past its last character,
  // 26 for a text of 25. Broken UTF-8 is reported at the byte that starts the bad sequence. With
  // 101 brackets the last opening one is refused at column 101, while 100 pass and fail only for
  // being an array. A canvas side of 0 is within the range but still refused, because it must be
  // above 0.
  return {
      {"empty file", "", {"{file}: the file is empty"}},
      {"blank file", " \n\t\n", {"{file}: the file is empty"}},
      {"bad JSON",
       "{\n  \"objects\": [}\n}",
       {"{file}:2:15: not valid JSON: unexpected '}'; expected '[', '{', or a literal"}},
      {"truncated file",
       "{\"objects\": [{\"name\": \"A\"",
       {"{file}:1:26: not valid JSON: unexpected end of input; expected '}'"}},
      {"truncated in a string",
       "{\"objects\": [{\"name\": \"Ab",
       {"{file}:1:26: not valid JSON: invalid string: missing closing quote; last read: '\"Ab'"}},
      {"text after the layout",
       "{\"objects\": []} {",
       {"{file}:1:17: not valid JSON: unexpected '{'; expected end of input"}},
      {"column counts characters, not bytes",
       "{\"objects\": [\"日本\" x]}",
       {"{file}:1:19: not valid JSON: invalid literal; last read: '\"日本\" x'; expected ']'"}},
      {"non-UTF-8 byte",
       "{\n  \"objects\": [{\"name\": \"Caf\xe9\"}]\n}",
       {"{file}:2:28: not valid UTF-8 (byte 0xE9)"}},
      {"overlong UTF-8",
       "{\"objects\": [{\"name\": \"\xc0\xaf\"}]}",
       {"{file}:1:24: not valid UTF-8 (byte 0xC0)"}},
      {"UTF-8 cut short at the end",
       "{\"objects\": []}\xe2\x82",
       {"{file}:1:16: not valid UTF-8 (byte 0xE2)"}},
      {"too deep", nested(101), {"{file}:1:101: nested more than 100 levels deep"}},
      {"deep but not too deep",
       nested(100),
       {"{file}: expected an object {\"objects\": [...]} at the top, found an array of 1 value"}},
      {"top level is an array",
       "[1, 2]",
       {"{file}: expected an object {\"objects\": [...]} at the top, found an array of 2 values"}},
      {"top level is a string",
       "\"objects\"",
       {"{file}: expected an object {\"objects\": [...]} at the top, found a string"}},
      {"no objects", "{}", {"{file}: no \"objects\": a layout lists its screen's objects"}},
      {"objects is not an array",
       "{\"objects\": {}}",
       {"{file}: objects: expected an array of objects, found an object"}},
      {"unknown key at the top",
       "{\"objects\": [], \"sprite\": {}, \"extra\": 1}",
       {"{file}: unknown key \"sprite\" (did you mean \"sprites\"?)",
        "{file}: unknown key \"extra\""}},
      {"key given twice at the top",
       "{\"objects\": [], \"objects\": [3]}",
       {"{file}: \"objects\" is given more than once"}},
      {"canvas too short",
       "{\"canvas\": [720], \"objects\": []}",
       {"{file}: canvas: expected 2 numbers, found an array of 1 value"}},
      {"canvas beyond any screen",
       "{\"canvas\": [720, 1e9], \"objects\": []}",
       {"{file}: canvas[1]: 1000000000.0 is outside the range 0 to 100000"}},
      {"canvas not above 0",
       "{\"canvas\": [720, 0], \"objects\": []}",
       {"{file}: canvas[1]: 0 is not above 0"}},
  };
}

// Problems of the tables are placed by table and id, as in sprites "win", and a bad entry does not
// hide the next one: both bad paths and both bad sources are reported.
std::vector<Case> assetCases() {
  // A path that climbs with ".." and an absolute one get the same answer, since both leave the
  // assets folder by their form alone. Messages print a wrong number as its value but describe
  // other values by kind, so 3 appears as "found 3" and "" as "an empty string". A repeated id is
  // a problem even when both of its pictures would be acceptable, because only one sprite can
  // belong to an id.
  return {
      {"sprites not a table",
       "{\"sprites\": [\"a\"], \"objects\": []}",
       {"{file}: sprites: expected an object of id: source, found an array of 1 value"}},
      {"missing picture file",
       "{\"sprites\": {\"win\": \"pictures/window.svg\"}, \"objects\": []}",
       {"{file}: sprites \"win\": no picture file \"pictures/window.svg\" in {assets}"}},
      {"picture outside the assets folder",
       "{\"sprites\": {\"up\": \"../fixtures/assets/pictures/box.svg\", \"root\": \"/etc/a.png\"},"
       " \"objects\": []}",
       {"{file}: sprites \"up\": \"../fixtures/assets/pictures/box.svg\" must be a file inside the "
        "assets folder",
        "{file}: sprites \"root\": \"/etc/a.png\" must be a file inside the assets folder"}},
      {"picture of another format",
       "{\"sprites\": {\"b\": \"pictures/box.gif\"}, \"objects\": []}",
       {"{file}: sprites \"b\": \"pictures/box.gif\" is not an SVG or PNG picture"}},
      {"emoji without glyphs",
       "{\"sprites\": {\"e\": \"emoji:\"}, \"objects\": []}",
       {"{file}: sprites \"e\": \"emoji:\" needs the glyphs to draw after it"}},
      {"sprite source not a string",
       "{\"sprites\": {\"n\": 3, \"s\": \"\"}, \"objects\": []}",
       {"{file}: sprites \"n\": expected a picture file or \"emoji:<glyphs>\", found 3",
        "{file}: sprites \"s\": expected a picture file or \"emoji:<glyphs>\", found an empty "
        "string"}},
      {"sprite id given twice",
       "{\"sprites\": {\"b\": \"pictures/box.svg\", \"b\": \"pictures/door.svg\"}, \"objects\": "
       "[]}",
       {"{file}: sprites: \"b\" is given more than once"}},
      {"clip not a recipe name",
       "{\"clips\": {\"ding\": 3}, \"objects\": []}",
       {"{file}: clips \"ding\": expected the name of a sound recipe, found 3"}},
  };
}

// How a message says where it is depends on whether the object has a usable name. Without one the
// index is used, objects[0] or A/children[1]; with one it is the path, such as A. A missing name
// does not end the checks on that object: the unnamed child still has its size reported.
std::vector<Case> objectCases() {
  return {
      {"object not an object", objects("3"), {"{file}: objects[0]: expected an object, found 3"}},
      {"missing name", objects("{}"), {"{file}: objects[0]: no \"name\""}},
      {"name not a string",
       objects(R"({"name": 5})"),
       {"{file}: objects[0]: name: expected a string, found 5"}},
      {"empty name", objects(R"({"name": ""})"), {"{file}: objects[0]: name: must not be empty"}},
      {"name with a slash",
       objects(R"({"name": "A/B"})"),
       {"{file}: objects[0]: name \"A/B\": must not hold \"/\" or control characters"}},
      {"name with a line break",
       objects(R"({"name": "A\nB"})"),
       {"{file}: objects[0]: name \"A\\u000AB\": must not hold \"/\" or control characters"}},
      {"unnamed child",
       objects(R"({"name": "A", "children": [{"name": "B"}, {"size": 1}]})"),
       {"{file}: A/children[1]: no \"name\"",
        "{file}: A/children[1]: size: expected 2 numbers, found 1"}},
      {"duplicate name",
       objects(R"({"name": "A", "children": [{"name": "B"}]}, {"name": "B"})"),
       {"{file}: B: the name \"B\" is taken already by A/B"}},
      {"misspelt key",
       objects(R"({"name": "A", "postion": [1, 2], "Children": []})"),
       {"{file}: A: unknown key \"postion\" (did you mean \"position\"?)",
        "{file}: A: unknown key \"Children\" (did you mean \"children\"?)"}},
      {"unknown key",
       objects(R"({"name": "A", "colour": [1, 1, 1]})"),
       {"{file}: A: unknown key \"colour\""}},
      {"key given twice",
       objects(R"({"name": "A", "size": [1, 1], "size": [2, 2]})"),
       {"{file}: A: \"size\" is given more than once"}},
      {"active not true or false",
       objects(R"({"name": "A", "active": "yes", "survive": 1})"),
       {"{file}: A: active: expected true or false, found a string",
        "{file}: A: survive: expected true or false, found 1"}},
      {"position of four numbers",
       objects(R"({"name": "A", "position": [1, 2, 3, 4]})"),
       {"{file}: A: position: expected 2 or 3 numbers, found an array of 4 values"}},
      {"position with a string",
       objects(R"({"name": "A", "position": [1, "2"]})"),
       {"{file}: A: position[1]: expected a number, found a string"}},
      {"negative size",
       objects(R"({"name": "A", "size": [-5, 2]})"),
       {"{file}: A: size[0]: -5 is below 0"}},
      {"scale not a number",
       objects(R"({"name": "A", "scale": "2"})"),
       {"{file}: A: scale: expected a number, found a string"}},
      {"scale beyond a float",
       objects(R"({"name": "A", "scale": 1e39})"),
       {"{file}: A: scale: 1e+39 is too large for a number"}},
      // Finite but far past any screen: multiplied down the tree, such values would overflow
      // the backend's pixel arithmetic.
      {"values beyond any screen",
       objects(R"({"name": "A", "scale": 1e30, "position": [1e20, -100001, 3],
                   "size": [200000, 5]}, {"name": "B", "scale": -101})"),
       {"{file}: A: scale: 1e+30 is outside the range -100 to 100",
        "{file}: A: position[0]: 1e+20 is outside the range -100000 to 100000",
        "{file}: A: position[1]: -100001 is outside the range -100000 to 100000",
        "{file}: A: size[0]: 200000 is outside the range 0 to 100000",
        "{file}: B: scale: -101 is outside the range -100 to 100"}},
      {"components not an array",
       objects(R"({"name": "A", "components": {}})"),
       {"{file}: A: components: expected an array of components, found an object"}},
      {"children not an array",
       objects(R"({"name": "A", "children": "B"})"),
       {"{file}: A: children: expected an array of objects, found a string"}},
      {"component not an object",
       component(R"("Image")"),
       {"{file}: A: components[0]: expected an object with a \"type\", found a string"}},
      {"component without a type",
       component(R"({"sprite": "box"})"),
       {"{file}: A: components[0]: no \"type\""}},
      {"type not a string",
       component(R"({"type": 3})"),
       {"{file}: A: components[0]: type: expected a string, found 3"}},
      {"unknown component type",
       component(R"({"type": "Image"}, {"type": "Buton"})"),
       {"{file}: A: components[1]: unknown component type \"Buton\""}},
  };
}

// Field messages give the object's path, the component type and the field, with an index for list
// elements. Each bad element or colour channel gets a message of its own, so one load shows them
// together. A private field is told apart from an unknown one: it exists, but a layout may not set
// it.
std::vector<Case> fieldCases() {
  // The integer cases sit just past the limits: 2147483648 is one above the highest 32-bit value
  // and -2147483649 one below the lowest. 18446744073709551616 is 2 to the power 64, beyond any
  // 64-bit integer, so it is read as a floating-point number and printed as
  // 1.8446744073709552e+19. 4294967296 would become 0 if it were merely cut to 32 bits. 1.5 is
  // refused where the good layout's 4.0 is accepted. The sprite "k" is two letters short of "key"
  // yet gets no hint, because the word is too short for that.
  return {
      {"unknown field",
       controller(R"("cont": 1, "zzz": 2)"),
       {"{file}: A: Controller: unknown field \"cont\" (did you mean \"count\"?)",
        "{file}: A: Controller: unknown field \"zzz\""}},
      {"private field",
       controller(R"("secret": 1)"),
       {"{file}: A: Controller: secret: a private field, which a layout cannot set"}},
      {"field given twice",
       controller(R"("count": 1, "count": 2)"),
       {"{file}: A: Controller: \"count\" is given more than once"}},
      {"integer given a string",
       controller(R"("count": "3")"),
       {"{file}: A: Controller: count: expected an integer, found a string"}},
      {"integer given a fraction",
       controller(R"("count": 1.5)"),
       {"{file}: A: Controller: count: expected an integer, found 1.5"}},
      {"integer above 32 bits",
       controller(R"("count": 2147483648)"),
       {"{file}: A: Controller: count: 2147483648 is outside the 32-bit integer range"}},
      {"integer below 32 bits",
       controller(R"("count": -2147483649)"),
       {"{file}: A: Controller: count: -2147483649 is outside the 32-bit integer range"}},
      {"integer beyond 64 bits",
       controller(R"("count": 18446744073709551616)"),
       {"{file}: A: Controller: count: 1.8446744073709552e+19 is outside the 32-bit integer "
        "range"}},
      {"number given a string",
       controller(R"("speed": "fast")"),
       {"{file}: A: Controller: speed: expected a number, found a string"}},
      {"number beyond a float",
       controller(R"("speed": -1e300)"),
       {"{file}: A: Controller: speed: -1e+300 is too large for a number"}},
      {"true or false given a number",
       controller(R"("enabled": 1)"),
       {"{file}: A: Controller: enabled: expected true or false, found 1"}},
      {"string given a number",
       controller(R"("label": 3, "enabled": null)"),
       {"{file}: A: Controller: label: expected a string, found 3",
        "{file}: A: Controller: enabled: expected true or false, found null"}},
      {"colour given a string",
       controller(R"("tint": "red")"),
       {"{file}: A: Controller: tint: expected [r, g, b] or [r, g, b, a], found a string"}},
      {"colour of two numbers",
       controller(R"("tint": [1, 1])"),
       {"{file}: A: Controller: tint: expected [r, g, b] or [r, g, b, a], found an array of 2 "
        "values"}},
      {"colour channels out of range",
       controller(R"("tint": [1, "x", 2, -1])"),
       {"{file}: A: Controller: tint[1]: expected a number, found a string",
        "{file}: A: Controller: tint[2]: 2 is outside 0..1",
        "{file}: A: Controller: tint[3]: -1 is outside 0..1"}},
      {"integer array given a number",
       controller(R"("steps": 3)"),
       {"{file}: A: Controller: steps: expected an array of integers, found 3"}},
      {"integer array with bad elements",
       controller(R"("steps": [1, "two", 3.5, 4294967296])"),
       {"{file}: A: Controller: steps[1]: expected an integer, found a string",
        "{file}: A: Controller: steps[2]: expected an integer, found 3.5",
        "{file}: A: Controller: steps[3]: 4294967296 is outside the 32-bit integer range"}},
      {"object given a number",
       controller(R"("target": 3)"),
       {"{file}: A: Controller: target: expected an object name, found 3"}},
      {"missing object",
       controller(R"("target": "a")"),
       {"{file}: A: Controller: target: no object named \"a\" (did you mean \"A\"?)"}},
      {"object array with bad elements",
       controller(R"("targets": ["A", "Nobody", 4])"),
       {"{file}: A: Controller: targets[1]: no object named \"Nobody\"",
        "{file}: A: Controller: targets[2]: expected an object name, found 4"}},
      {"object array given a name",
       controller(R"("targets": "A")"),
       {"{file}: A: Controller: targets: expected an array of object names, found a string"}},
      {"missing sprite",
       controller(R"("icon": "boxx")"),
       {"{file}: A: Controller: icon: no sprite \"boxx\" (did you mean \"box\"?)"}},
      {"sprite given an array",
       controller(R"("icon": ["box"])"),
       {"{file}: A: Controller: icon: expected a sprite id, found an array of 1 value"}},
      {"sprite array with a missing sprite",
       component(R"({"type": "Controller", "frames": ["box", "nope", "key"]})"),
       {"{file}: A: Controller: frames[1]: no sprite \"nope\""}},
      {"missing clip",
       controller(R"("sound": "dong")"),
       {"{file}: A: Controller: sound: no clip \"dong\" (did you mean \"ding\"?)"}},
      {"clip array with a number",
       controller(R"("sounds": ["ding", 1])"),
       {"{file}: A: Controller: sounds[1]: expected a clip id, found 1"}},
      {"image's sprite and colour",
       component(R"({"type": "Image", "sprite": "k", "color": 1})"),
       {"{file}: A: Image: sprite: no sprite \"k\"",
        "{file}: A: Image: color: expected [r, g, b] or [r, g, b, a], found 1"}},
  };
}

// A binding is split into object and handler, and both parts must be present: "A", ".Open" and
// "A." all fail in the same way. Once it is split, the message quotes the binding and then says
// which half could not be found. The object may stand before or after the one that binds to it, as
// Safe and C do.
std::vector<Case> bindingCases() {
  // The search stops at the first component that has the handler, even if that handler is private.
  // Safe has Latch before Helper, so "Safe.Shut" fails on Latch's private handler and does not
  // pass on to Helper's public one. With Helper first, as on Box in the loader's tests, the same
  // kind of binding is good. An object without components answers like one whose components lack
  // the handler.
  return {
      {"bindings not an array",
       controller(R"("onDone": "A.Open")"),
       {"{file}: A: Controller: onDone: expected an array of \"Object.Handler\" bindings, found a "
        "string"}},
      {"binding not Object.Handler",
       controller(R"("onDone": ["A", ".Open", "A.", 3])"),
       {"{file}: A: Controller: onDone[0] \"A\": expected \"Object.Handler\"",
        "{file}: A: Controller: onDone[1] \".Open\": expected \"Object.Handler\"",
        "{file}: A: Controller: onDone[2] \"A.\": expected \"Object.Handler\"",
        "{file}: A: Controller: onDone[3]: expected \"Object.Handler\", found 3"}},
      {"binding to a missing object",
       controller(R"("onDone": ["Nobody.Open"])"),
       {"{file}: A: Controller: onDone[0] \"Nobody.Open\": no object named \"Nobody\""}},
      {"binding to an unknown handler",
       controller(R"("onDone": ["A.Opne", "A.Fly"])"),
       {"{file}: A: Controller: onDone[0] \"A.Opne\": A has no handler \"Opne\" (did you mean "
        "\"Open\"?)",
        "{file}: A: Controller: onDone[1] \"A.Fly\": A has no handler \"Fly\""}},
      {"binding to a private handler",
       controller(R"("onDone": ["A.Close"])"),
       {"{file}: A: Controller: onDone[0] \"A.Close\": Controller's handler \"Close\" is private: "
        "only a delayed call may run it"}},
      {"private handler on the first component that has it",
       objects(R"({"name": "Safe", "components": [{"type": "Latch"}, {"type": "Helper"}]},
                  {"name": "B", "components": [{"type": "Button", "onTap": ["Safe.Shut"]}]})"),
       {"{file}: B: Button: onTap[0] \"Safe.Shut\": Latch's handler \"Shut\" is private: only a "
        "delayed call may run it"}},
      {"binding to an object without components",
       objects(R"({"name": "B", "components": [{"type": "Button", "onTap": ["C.Open"]}]},
                  {"name": "C"})"),
       {"{file}: B: Button: onTap[0] \"C.Open\": C has no handler \"Open\""}},
  };
}

// Object "Door" on a screen with the given landscape arrangement.
std::string landscape(std::string_view arrangement) {
  // The arrangement is pasted in as a bare JSON value, so a case can also put something other than
  // an object there, such as a list.
  return R"({"objects": [{"name": "Door", "size": [10, 10]}], "landscape": )" +
         std::string(arrangement) + "}";
}

// An arrangement is keyed by object name, not written as a list, and may set only position, size,
// scale and active. Any other key is refused, including "components", which is valid on the object
// itself. The key "objects" is required, while the canvas may be left out.
std::vector<Case> landscapeCases() {
  // Names must already exist in the portrait tree, since an arrangement moves objects and does not
  // create them; "Dor" gets the hint "Door". An entry that sets nothing is a problem too. The
  // values pass the same limits as on the object, so a scale of 1000 is outside -100 to 100 here
  // as well. Problems are placed by the quoted name after "landscape", not by the object's path.
  return {
      {"not an object",
       landscape("[]"),
       {"{file}: landscape: expected an object {\"canvas\": [...], \"objects\": {...}}, found an "
        "empty array"}},
      {"no objects",
       landscape("{}"),
       {"{file}: landscape: no \"objects\": an arrangement says where the objects it moves lie"}},
      {"objects as a list",
       landscape(R"({"objects": [{"name": "Door"}]})"),
       {"{file}: landscape: objects: expected an object of object names, found an array of 1 "
        "value"}},
      {"unknown key",
       landscape(R"({"canvass": [1280, 720], "objects": {}})"),
       {"{file}: landscape: unknown key \"canvass\" (did you mean \"canvas\"?)"}},
      {"bad canvas",
       landscape(R"({"canvas": [1280, 0], "objects": {}})"),
       {"{file}: landscape: canvas[1]: 0 is not above 0"}},
      {"an object that is not there",
       landscape(R"({"objects": {"Dor": {"position": [1, 2]}}})"),
       {"{file}: landscape: \"Dor\": no object of that name on the screen (did you mean "
        "\"Door\"?)"}},
      {"what an object is, not where it lies",
       landscape(R"({"objects": {"Door": {"components": [], "sise": [1, 1]}}})"),
       {"{file}: landscape: \"Door\": unknown key \"components\": an arrangement sets only where "
        "an object lies and whether it is shown",
        "{file}: landscape: \"Door\": unknown key \"sise\" (did you mean \"size\"?): an "
        "arrangement sets only where an object lies and whether it is shown"}},
      {"nothing set",
       landscape(R"({"objects": {"Door": {}}})"),
       {"{file}: landscape: \"Door\": expected an object of what it sets (\"position\", "
        "\"size\", \"scale\", \"active\"), found an object"}},
      {"values checked as the object's own",
       landscape(R"({"objects": {"Door": {"size": [-1, 2], "scale": 1000, "active": 1}}})"),
       {"{file}: landscape: \"Door\": size[0]: -1 is below 0",
        "{file}: landscape: \"Door\": scale: 1000 is outside the range -100 to 100",
        "{file}: landscape: \"Door\": active: expected true or false, found 1"}},
  };
}

// Covers what a component checks about itself once its fields are filled. These checks run even
// when fields of the same component were wrong, so a bad count does not hide a speed of 0.
std::vector<Case> checkCases() {
  // The last case fixes the order for a whole file: sprites first, then object by object, with a
  // child after its parent's components. Within A the unknown component type comes before the
  // field problems of the Controller written ahead of it, and that Controller's own checks come
  // after its fields. "B.Open" is answered with "no handler" and not "no object", so B is known by
  // then although it is written later. The missing sprite "nope" still counts as a frame: no
  // message about too few frames is expected.
  return {
      {"component's own checks",
       component(R"({"type": "Controller"})"),
       {"{file}: A: Controller: frames needs at least 2 sprites, has 0"}},
      {"every check of every component",
       objects(R"({"name": "A", "components": [{"type": "Controller", "speed": 0,
                  "frames": ["box"]}]}, {"name": "B", "components": [{"type": "Controller",
                  "frames": ["box", "key"], "speed": -1}]})"),
       {"{file}: A: Controller: frames needs at least 2 sprites, has 1",
        "{file}: A: Controller: speed must be above 0",
        "{file}: B: Controller: speed must be above 0"}},
      {"every problem of the file in one pass, in file order",
       R"({"sprites": {"box": "pictures/box.svg", "gone": "pictures/gone.svg"},
  "objects": [
    {"name": "A", "postion": [1, 2],
     "components": [
       {"type": "Controller", "count": "x", "speed": 0, "frames": ["box", "nope"],
        "onDone": ["A.Nope", "B.Open", "A"]},
       {"type": "Buton"}],
     "children": [{"name": "A"}]},
    {"name": "B", "size": [1, -1]}]})",
       {"{file}: sprites \"gone\": no picture file \"pictures/gone.svg\" in {assets}",
        "{file}: A: unknown key \"postion\" (did you mean \"position\"?)",
        "{file}: A: components[1]: unknown component type \"Buton\"",
        "{file}: A: Controller: count: expected an integer, found a string",
        "{file}: A: Controller: frames[1]: no sprite \"nope\"",
        "{file}: A: Controller: onDone[0] \"A.Nope\": A has no handler \"Nope\"",
        "{file}: A: Controller: onDone[1] \"B.Open\": B has no handler \"Open\"",
        "{file}: A: Controller: onDone[2] \"A\": expected \"Object.Handler\"",
        "{file}: A: Controller: speed must be above 0",
        "{file}: A/A: the name \"A\" is taken already by A", "{file}: B: size[1]: -1 is below 0"}},
  };
}

// Paths differ from one machine to the next, so the tables hold tokens and the real paths are put
// in just before comparing.
std::string expand(std::string text, const std::string& file) {
  // The first pair spells out its type because the type of a braced list is deduced from its
  // elements; the second could not be deduced from bare braces.
  for (const auto& [token, value] : {std::pair<std::string, std::string>{"{file}", file},
                                     {"{assets}", fixtureAssets().string()}}) {
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
      text.replace(at, token.size(), value);
      // Goes on behind the inserted path, so a path that happened to contain the token would not
      // be expanded again and again.
      at += value.size();
    }
  }
  return text;
}

void expectProblems(const std::vector<Case>& cases) {
  // One registry and one loader serve the whole table, so each case also shows that the failed
  // loads before it left nothing behind in them.
  Registry registry;
  registerTestTypes(registry);
  const LayoutLoader loader(registry, fixtureAssets());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = writeLayout("Broken", c.text);
    std::vector<std::string> expected;
    // The file has to be written first, because its path is part of the expected messages.
    for (const auto& m : c.messages) expected.push_back(expand(m, file.string()));
    std::vector<std::string> problems;
    // A single problem is enough for null: a caller gets no half-built screen.
    EXPECT_EQ(loader.load(file, problems), nullptr);
    // The lists are compared whole, so a message that is extra, missing or out of order fails the
    // case.
    EXPECT_EQ(problems, expected);
  }
}

TEST(LayoutProblems, OfTheLandscapeArrangement) {
  expectProblems(landscapeCases());
}
TEST(LayoutProblems, OfTheFileAsAWhole) {
  expectProblems(fileCases());
}
TEST(LayoutProblems, OfSpritesAndClips) {
  expectProblems(assetCases());
}
TEST(LayoutProblems, OfObjects) {
  expectProblems(objectCases());
}
TEST(LayoutProblems, OfFieldValues) {
  expectProblems(fieldCases());
}
TEST(LayoutProblems, OfBindings) {
  expectProblems(bindingCases());
}
// Besides the components' checks, this table holds the case that fixes the order of messages
// across a whole file.
TEST(LayoutProblems, FromTheComponentsOwnChecks) {
  expectProblems(checkCases());
}

// Tests the hint by itself, with candidates chosen so that distance, ties and length limits can be
// told apart. The result is a piece of text to append to a message, empty when nothing is near
// enough.
TEST(LayoutProblems, HintsOfferTheNearestNameWithinTwoSlips) {
  struct HintCase {
    std::string word;
    std::vector<std::string> candidates;
    // Null means that the expected text is built with quoteValue from the first candidate, for a
    // name long enough that its quoted form is better left to that function.
    const char* hint;
  };
  const std::string longName(48, 'n');
  const std::string huge(100000, 'a');
  // Two neighbouring letters swapped count as one slip, so "abcdefhg" beats "abXdeYgh", which has
  // two letters replaced and is offered first. Three slips are too many: "abXdeYgZ" and
  // "abcdefghijk" give no hint. For "ab", "xy" is two slips away but replaces the whole word, so
  // "abc" is offered instead. Length matters as well: a word of 49 characters gets no hint though
  // it is one letter too long, while one of 48 with the same slip does.
  const HintCase cases[] = {
      {"postion", {"name", "position", "scale"}, " (did you mean \"position\"?)"},
      {"Scael", {"scale"}, " (did you mean \"scale\"?)"},
      {"abcdefgh", {"abXdeYgh", "abcdefhg"}, " (did you mean \"abcdefhg\"?)"},
      {"abcdefgh", {"abXdeYgZ", "abcdefghijk"}, ""},
      {"ab", {"xy", "abc"}, " (did you mean \"abc\"?)"},
      {"ab", {"xyz"}, ""},
      {longName + "x", {longName}, ""},
      {longName.substr(1) + "x", {longName.substr(1)}, nullptr},
      // A name this long is no slip of the pen: no hint, and no time spent looking.
      {huge + "b", {huge, huge + "c", huge.substr(1)}, ""},
  };
  for (const HintCase& c : cases) {
    // The views point into the case's own strings, which outlive the call.
    const std::vector<std::string_view> offered(c.candidates.begin(), c.candidates.end());
    const std::string hint = layout::didYouMean(c.word, offered);
    if (c.hint == nullptr) {
      EXPECT_EQ(hint, " (did you mean " + layout::quoteValue(c.candidates[0]) + "?)");
    } else {
      // Only the start of the word is shown on failure, since one of them has more than 100000
      // characters.
      EXPECT_EQ(hint, c.hint) << c.word.substr(0, 20);
    }
  }
}

// A large hostile layout (references to long near-miss names, thousands of candidates) is
// checked in about the time it takes to read.
TEST(LayoutProblems, HintsForManyLongNamesStayCheap) {
  std::string list;
  constexpr int kObjects = 500;
  // Forty characters plus a number and an "x" stay within the length for which hints are still
  // looked up, so these names cannot take the short way out.
  const std::string stem(40, 'q');
  // Each object refers to a name that differs from its own by one added "x", as in "…x7" for "…7".
  // None of these targets exists, so each of the 500 is looked up among the names on the screen
  // and compared for a hint.
  for (int i = 0; i < kObjects; ++i) {
    list += R"({"name": ")" + stem + std::to_string(i) +
            R"(", "components": [{"type": )"
            R"("Controller", "frames": ["box", "box"], "target": ")" +
            stem + "x" + std::to_string(i) + R"("}]},)";
  }
  // The name itself is allowed, however long, and adds no problem. It is there as the near match
  // for the reference that follows.
  list += R"({"name": ")" + std::string(20000, 'z') + R"("},)";
  // This target is the long name with a "y" added: a single slip, but in a word far too long for a
  // hint. It is the last item of the list and so ends without the comma the others have.
  list += R"({"name": "B", "components": [{"type": "Controller", "frames": ["box", "box"], )"
          R"("target": ")" +
          std::string(20000, 'z') + "y\"}]}";
  Registry registry;
  registerTestTypes(registry);
  const LayoutLoader loader(registry, fixtureAssets());
  std::vector<std::string> problems;
  EXPECT_EQ(loader.load(writeLayout("Hostile", objects(list)), problems), nullptr);
  // One message for each of the 500 missing targets and one for B's. This has to stop the test on
  // failure, since back() on an empty list is undefined.
  ASSERT_EQ(problems.size(), kObjects + 1u);
  // Only the first letters are looked for, so the check does not depend on how a name of this
  // length is written in the message.
  EXPECT_THAT(problems.back(), ::testing::HasSubstr("no object named \"zzzz"));
  // The long name exists and is one letter away, so a missing hint shows that length alone ruled
  // it out.
  EXPECT_THAT(problems.back(), ::testing::Not(::testing::HasSubstr("did you mean")));
}

}  // namespace
}  // namespace tr::test
