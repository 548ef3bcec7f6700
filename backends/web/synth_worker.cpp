// The synthesiser's own worker: renders one recipe per call, off the page's main thread, so
// that a music track (a second or more of work) never stalls a frame. The recipes are
// embedded in the worker at /recipes.json.
#include <emscripten.h>

#include <string>

#include "backends/synth/recipe_book.h"
#include "backends/web/synth_reply.h"

extern "C" EMSCRIPTEN_KEEPALIVE void tr_synth_render(char* data, int size) {
  const std::string recipe(data, size > 0 ? static_cast<size_t>(size) : 0);
  std::string error;
  // Read afresh for each clip: a few milliseconds against the rendering, and no state kept.
  std::optional<tr::RecipeBook> book = tr::RecipeBook::load("/recipes.json", error);
  std::optional<tr::Pcm> pcm;
  if (book) pcm = book->render(recipe, tr::web::kSynthSampleRate, error);
  std::vector<char> reply;
  if (pcm) {
    tr::web::SynthReplyHeader header{1, pcm->sampleRate, pcm->loops ? 1 : 0,
                                     tr::synth::kindInfo(pcm->kind).ducksMusic ? 1 : 0};
    reply = tr::web::synthReply(header, pcm->samples.data(), pcm->samples.size() * 2);
  } else {
    reply = tr::web::synthReply(tr::web::SynthReplyHeader{}, error.data(), error.size());
  }
  emscripten_worker_respond(reply.data(), static_cast<int>(reply.size()));
}
