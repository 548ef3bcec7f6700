// The settings store's cost per frame: the game screen writes its 28 room flags every frame and
// the engine commits at the end of it. A frame where nothing changed must write nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/sqlite/sqlite_store.h"
#include "platform/log.h"

namespace {

std::vector<std::string> roomKeys() {
  std::vector<std::string> keys;
  for (int n = 1; n <= 25; ++n) keys.push_back("KEY_T" + std::to_string(n) + "OPEN");
  for (const char* key : {"KEY_KAKURE", "KEY_KAMA1", "KEY_KAMA2"}) keys.emplace_back(key);
  return keys;
}

// A store in a directory of its own, removed afterwards.
class ScratchStore {
 public:
  ScratchStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/bench-store-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = std::make_unique<tr::SqliteStore>(dir_ / "settings.sqlite3", log_);
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  tr::SqliteStore& store() { return *store_; }
  bool ok() const { return !dir_.empty() && log_.messages.empty(); }

 private:
  std::filesystem::path dir_;
  tr::RecordingLog log_;
  std::unique_ptr<tr::SqliteStore> store_;
};

// `changed` of the 28 keys get a new value every frame; the rest are written unchanged.
void runFrames(benchmark::State& state, size_t changed) {
  ScratchStore scratch;
  tr::SqliteStore& store = scratch.store();
  const std::vector<std::string> keys = roomKeys();
  for (const std::string& key : keys) store.setInt(key, 0);
  store.commit();
  const uint64_t before = store.stats().commits;
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], i < changed ? value : 0);
    store.commit();
  }
  if (!scratch.ok() || store.stats().failedCommits != 0) state.SkipWithError("the store failed");
  state.counters["commits_per_frame"] = benchmark::Counter(
      static_cast<double>(store.stats().commits - before), benchmark::Counter::kAvgIterations);
}

void BM_UnchangedFrame(benchmark::State& state) {
  runFrames(state, 0);
}
void BM_OneKeyChangedFrame(benchmark::State& state) {
  runFrames(state, 1);
}
void BM_AllKeysChangedFrame(benchmark::State& state) {
  runFrames(state, 28);
}

BENCHMARK(BM_UnchangedFrame);
BENCHMARK(BM_OneKeyChangedFrame);
BENCHMARK(BM_AllKeysChangedFrame);

}  // namespace

BENCHMARK_MAIN();
