// A broken recipe file is refused with one message naming the file, the recipe, the voice and
// the field, or the line and column of a JSON mistake; no input makes the reader fail in any
// other way.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/synth/recipe_book.h"

namespace tr {
namespace {

// Gives back the text that RecipeBook::fromText leaves in error, or the literal "(accepted)" when
// a book was made. A fault that slips through then shows up in a comparison as readable text. The
// name passed in is fixed, so a message about the file itself starts with "recipes.json", which
// the tests below rely on.
std::string refusal(std::string_view text) {
  std::string error;
  auto book = RecipeBook::fromText(text, "recipes.json", error);
  if (book) return "(accepted)";
  return error;
}

// Opened in binary so no newline is translated and the tests cut and damage the bytes as they are
// stored. A file that does not open gives an empty string and no error, which is why the cut test
// asserts on the size first.
std::string gameRecipesText() {
  std::ifstream in(std::string(TR_ASSETS_DIR) + "/sounds/recipes.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares whole messages, so a change of wording, of position or of the field named shows here.
// Lines and columns count from 1 and columns count bytes: in the truncated case the text is 49
// characters long and the message points at column 50, one past the last. Voices, words of a note
// string and entries of an array count from 1 too, so 'harmonics[2]' is the 2 in [1, 2].
TEST(RecipeErrors, EachFaultGivesItsMessage) {
  // what only labels a failure and never reaches the parser. message may stay a plain pointer
  // because refusal returns a std::string, so EXPECT_EQ compares the characters and not the
  // addresses.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Some expected numbers are worked out from the recipe. The fifth note of "A4 B4 C5 D5 E5" falls
  // on beat 4, and a loop of 4 beats ends there, so a start exactly at the end is already refused.
  // The last of 1000 copies placed 1 apart starts at 999. The endless echo rings for 675 s, which
  // is 135 echoes 5 s apart, and 0.95 to the power 135 is the first power of the feedback under
  // 0.001. Where two voices lack a pitch, the message names the first alone.
  const Case cases[] = {
      {"bad JSON", "{\n  \"a\": {\"voices\": [}\n}",
       "recipes.json:2:20: not valid JSON: unexpected '}'; expected '[', '{', or a literal"},
      {"truncated", R"({"a": {"voices": [{"source": "sine", "pitch": 440)",
       "recipes.json:1:50: not valid JSON: unexpected end of input; expected '}'"},
      {"empty file", "", "recipes.json: the file is empty"},
      {"not UTF-8", "{\"a\": {\"voices\": [\n  {\"source\": \"sine\", \"pitch\": \"A\xff\"}]}}",
       "recipes.json:2:33: not valid UTF-8 (byte 0xFF)"},
      {"overlong UTF-8", "{\"\xc0\xaf\": 1}", "recipes.json:1:3: not valid UTF-8 (byte 0xC0)"},
      {"number too large", "{\"a\": {\"voices\": [\n  {\"source\": \"sine\", \"pitch\": 1e999}]}}",
       "recipes.json:2:31: not valid JSON: number overflow parsing '1e999'"},
      {"unknown source", R"({"a": {"voices": [{"source": "sin", "pitch": 440}]}})",
       "recipes.json: recipe 'a', voice 1, field 'source': unknown source type \"sin\" (known: "
       "sine, triangle, square, saw, noise, pink, fm, pluck)"},
      {"unknown kind", R"({"a": {"kind": "jingle", "voices": [{"source": "sine", "pitch": 440}]}})",
       "recipes.json: recipe 'a', field 'kind': must be one of click, feedback, fanfare, music, "
       "got the text \"jingle\""},
      {"missing source", R"({"a": {"voices": [{"pitch": 440}]}})",
       "recipes.json: recipe 'a', voice 1, field 'source': missing"},
      {"missing pitch", R"({"a": {"voices": [{"source": "sine"}, {"source": "saw"}]}})",
       "recipes.json: recipe 'a', voice 1, field 'pitch': missing"},
      {"missing voices", R"({"a": {"tempo": 90}})",
       "recipes.json: recipe 'a', field 'voices': missing"},
      {"missing length", R"({"a": {"voices": [{"source": "sine", "pitch": 440,
                                               "envelope": {"sustain": 0.5}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'length': missing (the envelope sustains, so "
       "the note needs a length)"},
      {"wrong type", R"({"a": {"voices": [{"source": "sine", "pitch": 440, "gain": "loud"}]}})",
       "recipes.json: recipe 'a', voice 1, field 'gain': must be a number from 0 to 4, got the "
       "text \"loud\""},
      {"wrong type nested",
       R"({"b": {"voices": [{"source": "noise"},
                            {"source": "sine", "pitch": 440, "envelope": {"decay": [1]}}]}})",
       "recipes.json: recipe 'b', voice 2, field 'envelope.decay': must be a number from 0 to 30, "
       "got an array"},
      {"out of range", R"({"a": {"voices": [{"source": "sine", "pitch": 440, "gain": 5}]}})",
       "recipes.json: recipe 'a', voice 1, field 'gain': must be a number from 0 to 4, got 5"},
      {"bad pitch", R"({"a": {"voices": [{"source": "sine", "pitch": "H4"}]}})",
       "recipes.json: recipe 'a', voice 1, field 'pitch': must be a frequency in Hz from 20 to "
       "20000 or a note name like \"A4\", got the text \"H4\""},
      {"bad note", R"({"a": {"voices": [{"source": "sine", "notes": "A4 H4"}]}})",
       "recipes.json: recipe 'a', voice 1, field 'notes': word 2 'H4': not a note name like A4, "
       "C#5 or Eb3, nor a rest '.'"},
      {"only rests", R"({"a": {"voices": [{"source": "sine", "notes": ". ."}]}})",
       "recipes.json: recipe 'a', voice 1, field 'notes': holds only rests; a voice needs a "
       "note to play"},
      {"one rest", R"({"a": {"voices": [{"source": "noise", "notes": ".:4"}]}})",
       "recipes.json: recipe 'a', voice 1, field 'notes': holds only rests; a voice needs a "
       "note to play"},
      {"misspelt field", R"({"a": {"voices": [{"source": "sine", "pitch": 440, "piitch": 2}]}})",
       "recipes.json: recipe 'a', voice 1, field 'piitch': unknown field"},
      {"key given twice", R"({"a": {"voices": [{"source": "sine", "pitch": 440, "pitch": 220}]}})",
       "recipes.json: recipe 'a', voice 1, field 'pitch': given twice"},
      {"recipe given twice",
       R"({"a": {"voices": [{"source": "sine", "pitch": 440}]}, "a": {"voices": []}})",
       "recipes.json: recipe 'a': given twice"},
      {"field for another source",
       R"({"a": {"voices": [{"source": "sine", "pitch": 440, "width": 0.2}]}})",
       "recipes.json: recipe 'a', voice 1, field 'width': only square voices take it"},
      {"harmonic out of range",
       R"({"a": {"voices": [{"source": "sine", "pitch": 440, "harmonics": [1, 2]}]}})",
       "recipes.json: recipe 'a', voice 1, field 'harmonics[2]': must be a number from 0 to 1, "
       "got 2"},
      {"band-pass with nothing to follow",
       R"({"a": {"voices": [{"source": "noise", "bandpass": {"q": 3}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'bandpass.freq': missing (the voice has no "
       "pitch for the band-pass to follow)"},
      {"glide on a string", R"({"a": {"voices": [{"source": "pluck", "pitch": 440,
                                                  "glide": {"by": 2}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'glide': a plucked string keeps the pitch it is "
       "struck at"},
      {"glide both ways", R"({"a": {"voices": [{"source": "sine", "pitch": 440,
                                                "glide": {"to": "A5", "by": 3}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'glide': give either 'to' or 'by'"},
      {"pitch and notes", R"({"a": {"voices": [{"source": "sine", "pitch": 440, "notes": "A4"}]}})",
       "recipes.json: recipe 'a', voice 1, field 'notes': a voice gives either 'pitch' or 'notes'"},
      {"fractional count", R"({"a": {"voices": [{"source": "sine", "pitch": 440,
                                                 "repeat": {"count": 2.5, "every": 1}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'repeat.count': must be a whole number, got 2.5"},
      {"bad shape", R"({"a": {"voices": [{"source": "sine", "pitch": 440,
                                          "vibrato": {"rate": 5, "depth": 1, "shape": "saw"}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'vibrato.shape': must be \"sine\" or \"random\", "
       "got the text \"saw\""},
      {"negative seed", R"({"a": {"seed": -1, "voices": [{"source": "sine", "pitch": 440}]}})",
       "recipes.json: recipe 'a', field 'seed': must be a whole number from 0 up, got -1"},
      {"note past the loop", R"({"a": {"loop": 4, "voices": [{"source": "sine", "pitch": 440},
                                    {"source": "sine", "notes": "A4 B4 C5 D5 E5"}]}})",
       "recipes.json: recipe 'a', voice 2: plays a note at beat 4, past the end of the loop (4 "
       "beats)"},
      {"too long", R"({"a": {"voices": [{"source": "sine", "pitch": 440,
                                         "repeat": {"count": 1000, "every": 1}}]}})",
       "recipes.json: recipe 'a': lasts 999 s, longer than the 120 s a clip may last"},
      {"endless echo", R"({"a": {"voices": [{"source": "sine", "pitch": 440,
                                             "echo": {"delay": 5, "feedback": 0.95}}]}})",
       "recipes.json: recipe 'a', voice 1, field 'echo': rings for 675 s; keep it under 20 s"},
      {"no voices", R"({"a": {"voices": []}})",
       "recipes.json: recipe 'a', field 'voices': must be an array of 1 to 256 voices, got an "
       "array"},
      {"voice not an object", R"({"a": {"voices": ["sine"]}})",
       "recipes.json: recipe 'a', voice 1: must be an object of voice fields, got the text "
       "\"sine\""},
      {"recipe not an object", R"({"a": 3})",
       "recipes.json: recipe 'a': must be an object of recipe fields, got 3"},
      {"unnamed recipe", R"({"": {"voices": [{"source": "sine", "pitch": 440}]}})",
       "recipes.json: recipe '': needs a name"},
      {"not an object", "[1, 2]",
       "recipes.json: must hold one object that maps recipe names to recipes, got an array"},
      {"no recipes", "{}", "recipes.json: holds no recipes"},
  };
  // EXPECT rather than ASSERT, so one wrong message does not hide the rows after it.
  for (const Case& c : cases) {
    EXPECT_EQ(refusal(c.text), c.message) << c.what;
  }
}

// load starts its message with the path it was given, where fromText uses the name in its second
// argument. The error text is compared as well as the empty result, so a refusal for some other
// reason does not pass.
TEST(RecipeErrors, AFileThatCannotBeReadIsNamed) {
  std::string error;
  EXPECT_FALSE(RecipeBook::load("/nonexistent/recipes.json", error));
  EXPECT_EQ(error, "/nonexistent/recipes.json: no such file");
}

// Cut anywhere, the real file is refused with a message, never accepted half-read.
TEST(RecipeErrors, TheGameFileCutShortIsRefusedWherever) {
  // The size check keeps the loop below from passing without a single cut when the file is missing
  // or nearly empty.
  const std::string text = gameRecipesText();
  ASSERT_GT(text.size(), 1000u);
  // Cuts fall at 0, 53, 106 and so on, and the condition leaves at least two bytes off. A file
  // that ends in a newline is still complete JSON without that last byte, so a cut of one byte
  // could rightly be accepted. The cut at 0 covers the empty file.
  for (size_t length = 0; length + 1 < text.size(); length += 53) {
    std::string message = refusal(std::string_view(text).substr(0, length));
    // rfind with position 0 looks for the prefix at the very start and nowhere else, so this reads
    // as "starts with". An accepted cut fails here too, because "(accepted)" does not have that
    // prefix.
    EXPECT_EQ(message.rfind("recipes.json", 0), 0u) << "cut at " << length << ": " << message;
  }
  // The whole text must pass, or the refusals above would say nothing about the cutting.
  EXPECT_EQ(refusal(text), "(accepted)");
}

// Damaged bytes and hostile shapes give a message or a book, and nothing worse (run under
// the sanitisers, this is where a crash would show).
TEST(RecipeErrors, DamagedFilesNeverBreakTheReader) {
  const std::string text = gameRecipesText();
  // A fixed start makes the same damage on every run, so a failing round can be repeated. The
  // multiplication wraps at 64 bits, which is well defined for unsigned numbers. The shift keeps
  // the upper 31 bits, since the low bits of a generator of this kind repeat after short periods.
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
  };
  for (int round = 0; round < 300; ++round) {
    // Each round damages a new copy, so faults do not pile up and every round stays close to the
    // real file.
    std::string damaged = text;
    for (int k = 0; k < 3; ++k) {
      // The right side of an assignment is evaluated first since C++17, so the new byte is drawn
      // before its position. Splitting this line in the other order would change the damage of
      // every round. Two draws may hit the same position, or write the byte that was already
      // there.
      damaged[next() % damaged.size()] = static_cast<char>(next() & 0xFF);
    }
    std::string error;
    auto book = RecipeBook::fromText(damaged, "recipes.json", error);
    // Acceptance is no failure, as a changed byte can leave a valid recipe. Only a refusal has
    // something to prove: that its message names the file.
    if (!book) {
      EXPECT_EQ(error.rfind("recipes.json", 0), 0u) << error;
    }
  }
  // Matched brackets, so depth is the only thing wrong with the text. The first bracket too many
  // is the 101st, which sits at column 101.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(refusal(deep), "recipes.json:1:101: nested more than 100 levels deep");
  // The same limit inside a recipe. The text before the brackets is 46 characters long and has
  // four levels open, so the 97th bracket makes level 101, and 46 + 97 gives column 143.
  const std::string deepObject = R"({"a": {"voices": [{"source": "sine", "pitch": )" +
                                 std::string(50000, '[') + std::string(50000, ']') + "}]}}";
  EXPECT_EQ(refusal(deepObject), "recipes.json:1:143: nested more than 100 levels deep");
}

// A book that loaded can still refuse a render, and it reports this through the same kind of error
// string. An unknown name is reported with the file's name in front, while a rate out of range
// names the recipe and the rate.
TEST(RecipeErrors, RenderingRefusesUnknownNamesAndRates) {
  std::string error;
  auto book = RecipeBook::fromText(R"({"a": {"voices": [{"source": "sine", "pitch": 440}]}})",
                                   "recipes.json", error);
  ASSERT_TRUE(book) << error;
  EXPECT_FALSE(book->render("b", 44100, error));
  EXPECT_EQ(error, "recipes.json: no sound recipe named 'b'");
  EXPECT_FALSE(book->render("a", 100, error));
  EXPECT_EQ(error, "cannot render 'a' at 100 Hz: the sample rate must be from 8000 to 192000 Hz");
  // 8000 Hz is the lowest rate the message above allows, so this checks that the bound itself is
  // included.
  EXPECT_TRUE(book->render("a", 8000, error));
  EXPECT_TRUE(book->contains("a"));
  EXPECT_FALSE(book->contains("b"));
}

}  // namespace
}  // namespace tr
