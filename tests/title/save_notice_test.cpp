// Saving in trouble, on the real title and game screens over the real SQLite store: the notice
// that progress is not being saved, shown with the cause while saving fails, out of the way of
// every tap, and gone at the first save that succeeds; and a saved game that a full disk at
// start leaves in view, to be resumed and saved again once there is room.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "backends/headless/recording_devices.h"
#include "backends/sqlite/sqlite_store.h"
#include "game/inventory/item_manager.h"
#include "game/navigation/move_manager.h"
#include "game/register_game.h"
#include "game/title/save_notice.h"
#include "game/title/title_manager.h"
#include "platform/elements.h"
#include "platform/engine.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene_walk.h"
#include "tests/support/full_disk.h"
#include "tests/support/scratch_dir.h"

namespace tr::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Something that keeps the store from writing, and the words the notice must use for it.
struct Obstacle {
  const char* name;
  void (*block)(class SavingInTrouble& test);
  void (*unblock)(class SavingInTrouble& test);
  const char* words;
};

void PrintTo(const Obstacle& o, std::ostream* out) {
  *out << o.name;
}

class SavingInTrouble : public ::testing::Test {
 public:
  // Writing anything fails as on a full disk.
  void fillDisk() { disk_.fill(); }
  void freeDisk() { disk_.free(); }
  // Another program in the middle of writing the saved game.
  void lock() {
    ASSERT_EQ(sqlite3_open(file_.c_str(), &locker_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void unlock() {
    if (locker_ == nullptr) return;
    sqlite3_exec(locker_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker_);
    locker_ = nullptr;
  }

 protected:
  SavingInTrouble() {
    registerEngineTypes(registry_);
    registerGameTypes(registry_);
  }
  void TearDown() override {
    freeDisk();
    unlock();
  }

  void open(const std::string& screen) {
    store_ = std::make_unique<SqliteStore>(file_, log_, [this] { return now_; });
    store_->setInt("KEY_DATE2", 1);
    store_->commit();
    show(screen);
  }
  // The engine on the store as it is, showing `screen`.
  void show(const std::string& screen) {
    loader_ = std::make_unique<LayoutLoader>(registry_, TR_ASSETS_DIR);
    engine_ = std::make_unique<Engine>(
        registry_, EngineServices{*store_, audio_, browser_, adverts_, random_, log_, config_},
        loader_->source());
    ASSERT_TRUE(engine_->showScreen(screen));
    frame();
  }
  // A frame in which the game changed something, long after the last: its commit is a
  // fresh attempt whatever the spacing of retries.
  void frameWithAChange() {
    store_->setInt("KEY_NOTICE_PROBE", ++changes_);
    frame();
  }
  void frame() {
    now_ += std::chrono::minutes(1);
    engine_->runFrame(1.0f / 60);
  }
  SceneObject& strip() const { return *engine_->findAny("SaveNotice_Strip"); }
  std::string message() const {
    return engine_->findAny("SaveNotice_Message")->getComponent<TextElement>()->text;
  }

  test::ScratchDir dir_;
  const fs::path file_ = dir_.path() / "settings.sqlite3";
  Registry registry_;
  RecordingLog log_;
  RecordingAudio audio_;
  RecordingBrowser browser_{log_};
  RecordingAdverts adverts_;
  SeededRandom random_{1};
  AppConfig config_;
  std::chrono::steady_clock::time_point now_{};
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<LayoutLoader> loader_;
  std::unique_ptr<Engine> engine_;

 private:
  int32_t changes_ = 0;
  tr::test::FullDisk disk_;
  sqlite3* locker_ = nullptr;
};

class SaveNoticeTest : public SavingInTrouble, public ::testing::WithParamInterface<Obstacle> {};

const Obstacle kObstacles[] = {
    {"DiskFull", [](SavingInTrouble& t) { t.fillDisk(); }, [](SavingInTrouble& t) { t.freeDisk(); },
     "the disk is full"},
    {"HeldByAnotherProgram", [](SavingInTrouble& t) { t.lock(); },
     [](SavingInTrouble& t) { t.unlock(); }, "another program\nhas the saved game open"},
};

TEST_P(SaveNoticeTest, ShownWithTheCauseWhileSavingFailsAndGoneOnceItWorks) {
  const Obstacle& obstacle = GetParam();
  for (const char* screen : {"TitleScene", "GameScene"}) {
    SCOPED_TRACE(screen);
    open(screen);
    if (HasFatalFailure()) return;
    frameWithAChange();
    EXPECT_FALSE(strip().activeSelf());

    obstacle.block(*this);
    if (HasFatalFailure()) return;
    frameWithAChange();
    // The commit at the end of that frame failed; the next frame shows it.
    frame();
    EXPECT_TRUE(strip().activeSelf());
    EXPECT_THAT(message(), HasSubstr("Progress is not being saved"));
    EXPECT_THAT(message(), HasSubstr(obstacle.words));
    // Play goes on beneath it: a tap on the notice reaches what lies under it.
    const Rect where = canvasRectOf(strip());
    EXPECT_NE(engine_->hitTest(Vec2{where.x, where.y}).object, &strip());
    EXPECT_NE(engine_->hitTest(Vec2{where.x, where.y}).object,
              engine_->findAny("SaveNotice_Message"));

    obstacle.unblock(*this);
    frameWithAChange();
    frame();
    EXPECT_FALSE(strip().activeSelf());
    engine_.reset();
    store_.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SaveNoticeTest, ::testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disk when the game starts: the saved game is there all the same. New Game asks
// before it replaces it, Load Game resumes it, and once there is room again it is saved on
// its own, with everything played meanwhile.
TEST_F(SavingInTrouble, AFullDiskAtStartKeepsTheSavedGameInView) {
  {
    SqliteStore saved(file_, log_);
    for (const char* key : {"KEY_DATE2", "KEY_T1OPEN", "KEY_HAVEITEM5"}) saved.setInt(key, 1);
  }
  fillDisk();
  if (HasFatalFailure()) return;
  store_ = std::make_unique<SqliteStore>(file_, log_, [this] { return now_; });
  show("TitleScene");
  if (HasFatalFailure()) return;
  auto& title = *engine_->findAny("TitleManager")->getComponent<TitleManager>();
  EXPECT_EQ(title.Date2, 1);
  EXPECT_TRUE(strip().activeSelf());
  EXPECT_THAT(message(), HasSubstr("the disk is full"));

  title.PushNewGame();
  EXPECT_TRUE(engine_->findAny("NewGameCheck")->activeSelf());
  title.NewGameCheck_No();
  title.PushLoadGame();
  for (int i = 0; i < 6 * 60 && engine_->currentScreen()->name() != "GameScene"; ++i) frame();
  ASSERT_EQ(engine_->currentScreen()->name(), "GameScene");
  frame();
  EXPECT_EQ(engine_->findAny("MoveManager")->getComponent<MoveManager>()->lockOpen[1], 1);
  EXPECT_EQ(engine_->findAny("ItemManager")->getComponent<ItemManager>()->haveItem[5], 1);
  frameWithAChange();
  EXPECT_TRUE(strip().activeSelf());

  freeDisk();
  frameWithAChange();
  frame();
  EXPECT_FALSE(strip().activeSelf());
  EXPECT_FALSE(store_->hasPendingChanges());
  engine_.reset();
  store_.reset();
  RecordingLog log;
  SqliteStore reopened(file_, log);
  for (const char* key : {"KEY_DATE2", "KEY_T1OPEN", "KEY_HAVEITEM5"}) {
    EXPECT_EQ(reopened.getInt(key, -1), 1) << key;
  }
  EXPECT_EQ(reopened.getInt("KEY_T2OPEN", -1), 0);  // written by the game screen's frames
}

// Every cause the store can give has words of its own; saving that works has none.
TEST(SaveNoticeWords, EveryCauseIsToldApart) {
  const SaveProblem causes[] = {SaveProblem::DiskFull,       SaveProblem::ReadOnly,
                                SaveProblem::OpenElsewhere,  SaveProblem::OpenInAnotherTab,
                                SaveProblem::StorageRefused, SaveProblem::Unknown};
  std::set<std::string_view> seen;
  for (SaveProblem cause : causes) {
    EXPECT_FALSE(SaveNotice::textFor(cause).empty());
    seen.insert(SaveNotice::textFor(cause));
  }
  EXPECT_EQ(seen.size(), std::size(causes));
  EXPECT_TRUE(SaveNotice::textFor(SaveProblem::None).empty());
}

}  // namespace
}  // namespace tr::testing
