#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tr::web {

// What the synthesiser's worker answers for one recipe: a header, then the samples (16-bit
// mono) when it rendered, or the reason when it could not.
struct SynthReplyHeader {
  int32_t rendered = 0;  // 1: samples follow; 0: the reason follows
  int32_t sampleRate = 0;
  int32_t loops = 0;
  int32_t ducksMusic = 0;  // 1: a fanfare, under which the music steps back
};

inline std::vector<char> synthReply(const SynthReplyHeader& header, const void* payload,
                                    size_t bytes) {
  std::vector<char> out(sizeof header + bytes);
  std::memcpy(out.data(), &header, sizeof header);
  if (bytes) std::memcpy(out.data() + sizeof header, payload, bytes);
  return out;
}

// The sample rate every clip is rendered at; the browser converts for its device.
constexpr int kSynthSampleRate = 44100;

}  // namespace tr::web
