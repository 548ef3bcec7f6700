#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/recording_devices.h"
#include "platform/app_config.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/registry.h"

namespace tr::testing {

// A store that writes every change into a shared journal before passing it on, so tests can
// see the order of store writes against the sounds played.
class JournalStore final : public PersistentStore {
 public:
  explicit JournalStore(std::vector<std::string>& journal) : journal_(journal) {}
  int32_t getInt(std::string_view key, int32_t fallback) const override {
    return store_.getInt(key, fallback);
  }
  void setInt(std::string_view key, int32_t value) override {
    journal_.push_back("set " + std::string(key) + " " + std::to_string(value));
    store_.setInt(key, value);
  }
  void deleteAll() override {
    journal_.push_back("deleteAll");
    store_.deleteAll();
  }
  void commit() override { store_.commit(); }
  bool hasPendingChanges() const override { return store_.hasPendingChanges(); }
  CommitStats stats() const override { return store_.stats(); }
  std::vector<std::string> keys() const override { return store_.keys(); }

  // Writes that the test sets up, left out of the journal.
  MemoryStore& quiet() { return store_; }

 private:
  std::vector<std::string>& journal_;
  MemoryStore store_;
};

// Audio that notes every clip played in the same journal.
class JournalAudio final : public Audio {
 public:
  explicit JournalAudio(std::vector<std::string>& journal) : journal_(journal) {}
  void playClip(const Clip& clip) override { journal_.push_back("play " + clip.id); }
  void setMusic(const std::vector<const Clip*>&) override {}

 private:
  std::vector<std::string>& journal_;
};

// The engine on recording devices, with the game's title types registered and screens
// that the tests build in code.
class TitleWorld {
 public:
  TitleWorld();
  virtual ~TitleWorld() = default;

  // Screens are built by these when the engine asks for them by name.
  std::map<std::string, std::function<std::unique_ptr<Screen>()>> screens;

  // Adds a component of a registered type by its layout name.
  template <class T>
  T& addComponent(SceneObject& object, const std::string& type) {
    return static_cast<T&>(object.addComponent(registry.create(type)));
  }
  // Runs a registered handler of `component` as a button binding would.
  void call(Component& component, const std::string& handler);
  // Runs frames of `frameTime` until `seconds` more of game time have passed.
  void wait(double seconds, float frameTime);
  std::string screenName() const;

  std::vector<std::string> journal;
  Registry registry;
  JournalStore store{journal};
  JournalAudio audio{journal};
  RecordingLog log;
  RecordingBrowser browser{log};
  RecordingAdverts adverts;
  SeededRandom random{1};
  AppConfig config;
  Engine engine;
};

}  // namespace tr::testing
