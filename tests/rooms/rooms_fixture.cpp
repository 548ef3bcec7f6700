/*
 * Builds the game screen in code on the headless devices and drives its handlers as the engine
 * would. show() creates the controllers, then fills MoveManager's object, picture and clip fields
 * from three tables through member pointers, and hands the screen to the engine. The pointers
 * move, items and puzzles are set there, so show() must come before any helper that uses them.
 * call() and setView() then act on the controller through the registry, and frames() lets delayed
 * steps fall due.
 */
#include "rooms_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/navigation/view_catalogue.h"
#include "game/register_game.h"
#include "game/shared/picture_cycle.h"
#include "platform/elements.h"
#include "platform/screen.h"

namespace tr::testing {

namespace {

// One row per ObjectRef field of MoveManager that show() fills. `image` adds an ImageElement,
// which an object needs before it can show a picture; `shown` is whether it starts active.
struct ObjectField {
  const char* name;
  ObjectRef MoveManager::*field;
  bool image;
  bool shown;
};
// The name is both the scene object's name and the key that object() looks up, so the names must
// stay unique on the screen.
constexpr ObjectField kObjects[] = {
    {"LeftRightBack", &MoveManager::LeftRightBack, false, true},
    {"BGM", &MoveManager::BGM, false, true},
    {"BGM2", &MoveManager::BGM2, false, false},
    {"No_Back", &MoveManager::No_Back, false, false},
    {"PObake_Go", &MoveManager::PObake_Go, false, true},
    {"DoorMove_Go", &MoveManager::DoorMove_Go, true, true},
    {"Fade_Go", &MoveManager::Fade_Go, true, true},
    {"Fade2_Go", &MoveManager::Fade2_Go, true, true},
    {"Book1_Go", &MoveManager::Book1_Go, true, true},
    {"Rasinban_Go", &MoveManager::Rasinban_Go, true, true},
    {"Tokei1_Go", &MoveManager::Tokei1_Go, true, true},
    {"Tokei2_Go", &MoveManager::Tokei2_Go, true, true},
    {"Tokei1ok_Go", &MoveManager::Tokei1ok_Go, false, false},
    {"Tokei2ok_Go", &MoveManager::Tokei2ok_Go, false, false},
    {"Clear_fadeout", &MoveManager::Clear_fadeout, false, false},
    {"Clear_fadein", &MoveManager::Clear_fadein, false, false},
    {"Title_Clear", &MoveManager::Title_Clear, false, true},
    {"Congratulation", &MoveManager::Congratulation, false, false},
    {"OPENURL_Gamen", &MoveManager::OPENURL_Gamen, false, false},
};

// One row per picture array. show() gives every slot the array already has a new sprite and never
// resizes it, so the array's length comes from MoveManager itself.
struct PictureField {
  const char* name;
  std::vector<SpriteRef> MoveManager::*field;
  const char* shownBy;  // the object that starts on picture 0, if any
};
// Each shownBy here names a row of kObjects with `image` set; a name missing there would leave
// show() with a null object to dereference.
constexpr PictureField kPictures[] = {
    {"DoorMove_Sp", &MoveManager::DoorMove_Sp, "DoorMove_Go"},
    {"Fade_Sp", &MoveManager::Fade_Sp, "Fade_Go"},
    {"Fade2_Sp", &MoveManager::Fade2_Sp, "Fade2_Go"},
    {"Book1_Sp", &MoveManager::Book1_Sp, "Book1_Go"},
    {"Rasinban_Sp", &MoveManager::Rasinban_Sp, "Rasinban_Go"},
    {"Tokei1_Sp", &MoveManager::Tokei1_Sp, "Tokei1_Go"},
    {"Tokei2_Sp", &MoveManager::Tokei2_Sp, "Tokei2_Go"},
};

struct ClipField {
  const char* name;
  ClipRef MoveManager::*field;
};
constexpr ClipField kClips[] = {
    {"unlock", &MoveManager::unlock},
    {"open", &MoveManager::open},
    {"push1", &MoveManager::push1},
    {"lastunlock", &MoveManager::lastunlock},
    {"book_Oto", &MoveManager::book_Oto},
    {"Gi_Oto", &MoveManager::Gi_Oto},
    {"Kabotya_Oto", &MoveManager::Kabotya_Oto},
};

}  // namespace

// The header declares registry before engine, so it exists when the engine is constructed with it.
// The types are registered in the body, before show() adds components of them.
RoomsFixture::RoomsFixture() : engine(registry, services(), ScreenSource()) {
  registerEngineTypes(registry);
  registerGameTypes(registry);
  config.set("storePageUrl", "https://three-rooms-game.example/store");
}

void RoomsFixture::show() {
  auto screen = std::make_unique<Screen>("GameScene");
  SceneObject& controller = screen->addRoot("MoveManager");
  move = &controller.add<MoveManager>();
  controller.add<SoundPlayer>();
  items = &screen->addRoot("ItemManager").add<ItemManager>();
  puzzles = &screen->addRoot("ButtonPassManager").add<ButtonPassManager>();
  // The object named "move" is the panel; its position tells which view is on display, and panel()
  // reads it back.
  move->move = screen->addRoot("move").ref();
  for (const auto& o : kObjects) {
    SceneObject& object = screen->addRoot(o.name);
    if (o.image) object.add<ImageElement>();
    object.setActive(o.shown);
    move->*o.field = object.ref();
  }
  for (const auto& p : kPictures) {
    auto& pictures = move->*p.field;
    for (size_t i = 0; i < pictures.size(); ++i) {
      // Every sprite names the same file, so a picture can be told apart only by its own object or
      // its name, such as "Fade_Sp3".
      pictures[i] = std::make_shared<Sprite>(Sprite{p.name + std::to_string(i), "same.svg"});
    }
    // This needs the objects of the loop above, since it looks them up by name on the finished
    // screen.
    showPicture(screen->findAny(p.shownBy)->ref(), pictures, 0);
  }
  // The clip's name is its field name, which is what played() counts in the audio record.
  for (const auto& c : kClips) move->*c.field = std::make_shared<Clip>(Clip{c.name, c.name});
  engine.showScreen(std::move(screen));
  frames(1, 0.01f);
}

// ASSERT_NE returns only from this helper when the name is unknown; the failure is recorded and
// the calling test goes on.
void RoomsFixture::call(std::string_view handler) {
  const HandlerInfo* info = registry.typeOf<MoveManager>()->handler(handler);
  ASSERT_NE(info, nullptr) << handler;
  engine.call(*move, *info);
}

void RoomsFixture::frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) engine.runFrame(seconds);
}

SceneObject& RoomsFixture::object(std::string_view name) const {
  SceneObject* o = engine.findAny(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

Vec3 RoomsFixture::panel() const {
  return object("move").position();
}

// An unknown view is reported and then gives the zero position, so the caller's comparison still
// runs.
Vec3 RoomsFixture::panelOf(std::string_view view) {
  const auto position = panelPositionOf(view);
  EXPECT_TRUE(position.has_value()) << view;
  return position.value_or(Vec3{});
}

// Writes the stored view through the registry's field entry and then calls Display(), so the panel
// follows without any handler having run.
void RoomsFixture::setView(std::string_view view) {
  const FieldInfo* field = registry.typeOf<MoveManager>()->field("wallNo");
  *field->get<std::string>(*move) = std::string(view);
  move->Display();
}

int RoomsFixture::played(std::string_view clip) const {
  return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), clip));
}

int RoomsFixture::pictureOf(std::string_view name, const std::vector<SpriteRef>& pictures) const {
  return pictureIndex(object(name).ref(), pictures);
}

}  // namespace tr::testing
