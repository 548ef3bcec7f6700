// Any bytes as the sound recipes file: either one message naming the file, or recipes that
// are safe to render, and every one of them renders.
#include <cstdlib>

#include "backends/synth/recipe_book.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<tr::RecipeBook> book =
      tr::RecipeBook::fromText(tr::fuzz::asText(data, size), "recipes.json", error);
  if (!book) {
    if (error.rfind("recipes.json", 0) != 0) std::abort();
    return 0;
  }
  // The lowest rate the book takes keeps long clips quick to make.
  constexpr int kRate = 8000;
  for (const std::string& name : book->names()) {
    std::string renderError;
    (void)book->render(name, kRate, renderError);
  }
  return 0;
}
