/*
 * Plays one-shot clips and looping music through the page, having a worker render each recipe
 * once. ask() enters a recipe in sounds_ and queues it, sendNext() keeps a single request in
 * flight, and received() records the outcome and sends the next. What is wanted before it is
 * rendered waits in oneShots_ or wantedMusic_ until update() finds it ready, so update() has to be
 * called regularly. Without Web Audio no worker is made, and the calls that would ask for or play
 * sounds return at once.
 */
#include "backends/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "backends/web/page_calls.h"
#include "backends/web/synth_reply.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/screen.h"

namespace tr::web {

namespace {

// A click heard later than this no longer belongs to what the player did.
constexpr double kLatestOneShotMs = 500;

// Goes through the whole tree below `o`. The set only borrows the clips, so it must not outlive
// the scene.
void collectTracks(const SceneObject& o, std::set<const Clip*>& tracks) {
  for (const auto& c : o.components()) {
    if (auto* music = dynamic_cast<const Music*>(c.get()); music && music->clip) {
      tracks.insert(music->clip.get());
    }
  }
  for (const auto& child : o.children()) collectTracks(*child, tracks);
}

}  // namespace

WebAudio::WebAudio(const std::string& workerScript, Log& log) : log_(log) {
  available_ = tr_audio_available() != 0;
  if (!available_) {
    log_.message("no sound: this browser has no Web Audio; playing silently");
    return;
  }
  worker_ = emscripten_create_worker(workerScript.c_str());
  setVolumes(1, 1);
}

WebAudio::~WebAudio() {
  if (worker_) emscripten_destroy_worker(worker_);
}

void WebAudio::ask(const std::string& recipe, bool urgent) {
  // The entry is made before rendering and stays after a failure, so a recipe is sent to the
  // worker at most once. One already queued also keeps its place, even when asked for again as
  // urgent.
  if (sounds_.count(recipe)) return;
  sounds_.emplace(recipe, Sound{nextId_++, false, false});
  if (urgent) {
    // Of two urgent recipes still waiting, the one asked for last is rendered first.
    queue_.push_front(recipe);
  } else {
    queue_.push_back(recipe);
  }
  sendNext();
}

void WebAudio::sendNext() {
  if (busy_ || queue_.empty()) return;
  // Kept in a member because the reply does not say which recipe it answers; with one request at a
  // time, it can only be this one.
  inFlight_ = queue_.front();
  queue_.pop_front();
  busy_ = true;
  emscripten_call_worker(worker_, "tr_synth_render", inFlight_.data(),
                         static_cast<int>(inFlight_.size()), &WebAudio::onReply, this);
}

void WebAudio::onReply(char* data, int size, void* self) {
  static_cast<WebAudio*>(self)->received(data, size);
}

void WebAudio::received(const char* data, int size) {
  // Cleared before anything else, so that the sendNext() at the end goes ahead after a failure as
  // well.
  busy_ = false;
  Sound& sound = sounds_[inFlight_];
  SynthReplyHeader header;
  const size_t bytes = size > 0 ? static_cast<size_t>(size) : 0;
  // A reply too short for a header leaves the default one, whose `rendered` is 0, and so counts as
  // a failure with an empty reason.
  if (bytes >= sizeof header) std::memcpy(&header, data, sizeof header);
  const char* payload = data + sizeof header;
  const size_t payloadBytes = bytes >= sizeof header ? bytes - sizeof header : 0;
  if (header.rendered != 1) {
    sound.failed = true;
    const std::string why(payload, payloadBytes);
    // When many clips fail for one reason, it is logged once, with the first clip's name.
    if (said_.insert(why).second) {
      log_.message("cannot play the clip \"" + inFlight_ +
                   "\": " + (why.empty() ? std::string("the synthesiser did not answer") : why));
    }
  } else {
    // The samples are copied where they are aligned, then into the browser's buffer.
    std::vector<int16_t> samples(payloadBytes / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), payload, samples.size() * sizeof(int16_t));
    if (samples.empty() || !tr_audio_keep(sound.id, samples.data(),
                                          static_cast<int>(samples.size()), header.sampleRate)) {
      sound.failed = true;
      log_.message("cannot play the clip \"" + inFlight_ + "\": it is silent");
    } else {
      sound.ready = true;
      sound.ducksMusic = header.ducksMusic == 1;
      // 88200 samples at 44100 a second make 2 seconds, the time play() has the music step back
      // for a fanfare. The max keeps a rate of 0 from dividing.
      sound.seconds = static_cast<double>(samples.size()) / std::max(header.sampleRate, 1);
    }
  }
  sendNext();
}

void WebAudio::playClip(const Clip& clip) {
  // A clip asked for while paused is dropped, not saved for later.
  if (!available_ || paused_) return;
  auto it = sounds_.find(clip.source);
  if (it != sounds_.end() && it->second.ready) {
    play(it->second);
    return;
  }
  if (it != sounds_.end() && it->second.failed) return;
  ask(clip.source, true);
  // Each call adds its own entry, so two taps during the rendering are both played once it is
  // ready.
  oneShots_.push_back(Waiting{clip.source, emscripten_get_now()});
}

void WebAudio::play(const Sound& sound) {
  tr_audio_play(sound.id);
  if (sound.ducksMusic) tr_audio_duck(sound.seconds);
}

void WebAudio::setMusic(const std::vector<const Clip*>& tracks) {
  if (!available_) return;
  // Tracks are known by their recipe: the same tune on the next screen plays on where it is.
  wantedMusic_.clear();
  for (const Clip* c : tracks) {
    if (c) wantedMusic_.insert(c->source);
  }
  for (auto it = playingMusic_.begin(); it != playingMusic_.end();) {
    if (wantedMusic_.count(*it)) {
      ++it;
      continue;
    }
    // Only a ready recipe gets into playingMusic_, so its entry in sounds_ is there to give the
    // id.
    tr_audio_loop(sounds_[*it].id, 0);
    it = playingMusic_.erase(it);
  }
  // Does nothing for recipes already known. Those that are ready start just below, the others from
  // update().
  for (const std::string& recipe : wantedMusic_) ask(recipe, true);
  startMusic();
}

void WebAudio::setVolumes(float music, float sound) {
  if (!available_) return;
  // The same headroom as the desktop's mix: the page's gains are the player's shares of it.
  tr_audio_volumes(static_cast<float>(kMusicVolume) * std::clamp(music, 0.0f, 1.0f),
                   static_cast<float>(kOneShotVolume) * std::clamp(sound, 0.0f, 1.0f));
}

// Safe to repeat every frame: a recipe that already plays is skipped, so its loop is not started
// over.
void WebAudio::startMusic() {
  for (const std::string& recipe : wantedMusic_) {
    if (playingMusic_.count(recipe)) continue;
    auto it = sounds_.find(recipe);
    if (it == sounds_.end() || !it->second.ready) continue;
    tr_audio_loop(it->second.id, 1);
    playingMusic_.insert(recipe);
  }
}

void WebAudio::prepare(const Screen& screen) {
  if (!available_) return;
  std::set<const Clip*> tracks;
  for (const auto& root : screen.roots) collectTracks(*root, tracks);
  for (const auto& [id, clip] : screen.clips) {
    // Music found in the scene is left to setMusic(), so that long tracks do not hold up the short
    // sounds queued here.
    if (clip && !tracks.count(clip.get())) ask(clip->source, false);
  }
}

void WebAudio::update() {
  if (!available_) return;
  const double now = emscripten_get_now();
  std::vector<Waiting> still;
  for (const Waiting& w : oneShots_) {
    const Sound& sound = sounds_[w.recipe];
    if (sound.ready) {
      // Asked for at 1000 ms, a clip found ready at 1400 is played, while at 1600 it is dropped
      // unheard. Either way it stops waiting.
      if (now - w.askedAt <= kLatestOneShotMs) play(sound);
    } else if (!sound.failed) {
      still.push_back(w);
    }
  }
  oneShots_.swap(still);
  startMusic();
}

size_t WebAudio::soundsReady() const {
  size_t ready = 0;
  for (const auto& [recipe, sound] : sounds_) ready += sound.ready ? 1 : 0;
  return ready;
}

void WebAudio::pause() {
  // Pauses do not nest: after two pause() calls, one resume() lets the sound go on.
  if (paused_) return;
  paused_ = true;
  tr_audio_hold(1);
}

void WebAudio::resume() {
  if (!paused_) return;
  paused_ = false;
  tr_audio_hold(0);
}

}  // namespace tr::web
