#pragma once

#include "backends/headless/recording_devices.h"
#include "platform/app_config.h"
#include "platform/devices.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/memory_store.h"

namespace tr {

// Everything an engine needs to run without a person and without a disk: a store in memory
// and devices that only remember what they were asked. Tests and benchmarks build on it.
struct HeadlessDevices {
  MemoryStore store;
  RecordingLog log;
  RecordingAudio audio;
  RecordingBrowser browser{log};
  RecordingAdverts adverts;
  SeededRandom random{1};
  AppConfig config;

  EngineServices services() {
    return EngineServices{store, audio, browser, adverts, random, log, config};
  }
};

}  // namespace tr
