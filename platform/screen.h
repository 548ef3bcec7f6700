#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/arrangement.h"
#include "platform/assets.h"
#include "platform/scene_object.h"
#include "platform/types.h"

namespace tr {

// One screen's objects and assets. Built by the layout loader (or by a test), then handed
// to the engine, which owns it until another screen replaces it.
class Screen {
 public:
  explicit Screen(std::string name) : name_(std::move(name)), serial_(nextSerial()) {}

  const std::string& name() const { return name_; }
  // Unique to this screen among all built in this process: a later screen may take the
  // memory of one gone, never its serial.
  uint64_t serial() const { return serial_; }

  // The canvas the layout is drawn on, in layout units: the layout's own (portrait), or
  // its landscape arrangement's while the screen is laid out in that.
  Vec2 canvasSize{720, 1280};

  std::vector<std::shared_ptr<SceneObject>> roots;
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, ClipRef, std::less<>> clips;

  SceneObject& addRoot(std::string name) {
    roots.push_back(SceneObject::make(std::move(name)));
    return *roots.back();
  }

  // Any object of this screen by name, shown or not; nullptr when there is none.
  SceneObject* findAny(std::string_view name) const;

  // Gives the screen its landscape arrangement, once its objects are built: what they are
  // now, in the fields it sets, becomes the portrait arrangement to go back to.
  void setLandscape(ScreenArrangement landscape);
  bool hasLandscape() const { return landscape_.has_value(); }
  const ScreenArrangement* landscape() const { return landscape_ ? &*landscape_ : nullptr; }
  // Lays the screen out in that arrangement (a screen without a landscape arrangement stays
  // portrait). An arrangement places what the game itself does not move: a switch puts each
  // object it names where the arrangement says, whatever a controller did to it meanwhile.
  // True when the arrangement changed.
  bool arrange(Arrangement arrangement);
  Arrangement arrangement() const { return arrangement_; }

 private:
  static uint64_t nextSerial();

  std::string name_;
  uint64_t serial_;
  std::optional<ScreenArrangement> landscape_;
  ScreenArrangement portrait_;
  Arrangement arrangement_ = Arrangement::Portrait;
};

}  // namespace tr
