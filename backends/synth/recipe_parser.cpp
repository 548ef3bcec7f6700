/*
 * Turns the JSON text of a recipes file into checked Recipe values, or into one message about the
 * first fault found. parseRecipes hands each entry to readRecipe, which reads the recipe's own
 * fields, sends each voice through readVoice and the small readers under it, and ends with
 * checkTiming on the whole. Every reader carries the JsonPath of its value and reports a fault by
 * throwing a FieldError with that path. parseRecipes catches it and has describePath put the path
 * into words, so a single bad field rejects the whole file.
 */
#include "backends/synth/recipe_parser.h"

#include <array>
#include <cmath>
#include <utility>

#include "backends/synth/json_fields.h"
#include "backends/synth/json_text.h"
#include "backends/synth/note_names.h"

namespace tr::synth {

namespace {

constexpr Range kSeconds{0, 30};
// The low end above 0 matters: a frequency of 0 in Glide and Filter stands for "not given", and no
// number accepted by this range can be mistaken for it.
constexpr Range kHertz{20, 20000};
constexpr Range kBeats{0, 10000};
constexpr Range kGain{0, 4};
constexpr Range kUnit{0, 1};
constexpr Range kSemitones{-48, 48};
constexpr size_t kMaxVoices = 256;
// Held as doubles because checkTiming compares them with totals it adds up in doubles, where a
// product of large counts cannot wrap round.
constexpr double kMaxNotes = 20000;
constexpr double kMaxSoundingSeconds = 3600;
constexpr double kMaxEchoSeconds = 20;

// `pitched` marks the sources that cannot sound without a pitch. The others may still be given
// one, for a band-pass to follow.
struct SourceName {
  const char* name;
  Source source;
  bool pitched;
};
constexpr std::array<SourceName, 8> kSources{{
    {"sine", Source::Sine, true},
    {"triangle", Source::Triangle, true},
    {"square", Source::Square, true},
    {"saw", Source::Saw, true},
    {"noise", Source::Noise, false},
    {"pink", Source::Pink, false},
    {"fm", Source::Fm, true},
    {"pluck", Source::Pluck, true},
}};

// "recipe 'GAME', voice 2, field 'envelope.decay'": the path in the words of the file.
std::string describePath(const JsonPath& path) {
  // `i` counts the path parts already put into words. For GAME, voices, 1, envelope, decay the
  // name takes the first part, the voice the next two, and the loop joins the rest with a dot.
  if (path.empty()) return "the file";
  std::string text;
  size_t i = 0;
  if (const auto* name = std::get_if<std::string>(&path[0])) {
    text = "recipe '" + *name + "'";
    i = 1;
  }
  // All three parts are needed to speak of a voice. A fault in the list itself has the path GAME,
  // voices and comes out as field 'voices'.
  if (i == 1 && path.size() >= 3 && std::get_if<std::string>(&path[1]) &&
      std::get<std::string>(path[1]) == "voices" && std::get_if<size_t>(&path[2])) {
    text += ", voice " + std::to_string(std::get<size_t>(path[2]) + 1);
    i = 3;
  }
  if (i < path.size()) {
    std::string field;
    for (; i < path.size(); ++i) {
      if (const auto* key = std::get_if<std::string>(&path[i])) {
        if (!field.empty()) field += '.';
        field += *key;
      } else {
        field += '[';
        // Indexes count from 0 in the path and from 1 in messages, so harmonics followed by index
        // 2 reads 'harmonics[3]'.
        field += std::to_string(std::get<size_t>(path[i]) + 1);
        field += ']';
      }
    }
    text += (text.empty() ? "field '" : ", field '") + field + "'";
  }
  return text;
}

double readPitch(const json& value, const JsonPath& path) {
  if (value.is_number()) {
    double v = value.get<double>();
    // A number outside the range falls through to the same message as a value of the wrong type. A
    // note name skips this range test.
    if (v >= kHertz.low && v <= kHertz.high) return v;
  } else if (value.is_string()) {
    if (auto hz = noteFrequency(value.get<std::string>())) return *hz;
  }
  throw FieldError{path, "must be a frequency in Hz from " + rangeText(kHertz) +
                             " or a note name like \"A4\", got " + describeValue(value)};
}

// Throws unless the voice reads a field that only some sources take.
void onlyFor(Fields& fields, const std::string& key, bool allowed, const char* sources) {
  // Being present is enough to be refused, even with the value the field would have by default.
  if (fields.has(key) && !allowed) {
    throw FieldError{fields.at(key), std::string("only ") + sources + " voices take it"};
  }
}

Source readSource(const json& value, const JsonPath& path, bool& pitched) {
  std::string known;
  for (const SourceName& s : kSources) {
    if (value.is_string() && value.get<std::string>() == s.name) {
      pitched = s.pitched;
      return s.source;
    }
    // The list of names grows while the search goes on; it is complete by the time a message needs
    // it, because a match returns early. `pitched` is set only on a match.
    known += known.empty() ? "" : ", ";
    known += s.name;
  }
  if (!value.is_string()) {
    throw FieldError{path, "must be a source name, got " + describeValue(value)};
  }
  throw FieldError{
      path, "unknown source type \"" + value.get<std::string>() + "\" (known: " + known + ")"};
}

Kind readKind(const json& value, const JsonPath& path) {
  if (value.is_string()) {
    if (auto kind = kindNamed(value.get<std::string>())) return *kind;
  }
  std::string known;
  for (const KindInfo& k : soundKinds()) {
    known += known.empty() ? "" : ", ";
    known += k.name;
  }
  throw FieldError{path, "must be one of " + known + ", got " + describeValue(value)};
}

Envelope readEnvelope(const json& value, const JsonPath& path) {
  Fields f(value, path, "an object with attack, decay, sustain and release");
  Envelope e;
  e.attack = f.number("attack", e.attack, kSeconds);
  e.decay = f.number("decay", e.decay, kSeconds);
  e.sustain = f.number("sustain", e.sustain, kUnit);
  e.release = f.number("release", e.release, kSeconds);
  f.rejectUnknown();
  // Such a note would last attack + decay = 0 seconds. Since the defaults are 0.005 and 0.3, only
  // a recipe that sets both to 0 gets here; a decay of 0 alone still leaves the 5 ms attack.
  if (e.struck() && e.attack + e.decay <= 0) {
    throw FieldError{path, "a struck envelope (sustain 0) needs an attack or a decay"};
  }
  return e;
}

Glide readGlide(const json& value, const JsonPath& path) {
  Fields f(value, path, "an object with to or by, and time");
  Glide g;
  if (const json* to = f.find("to")) g.toHz = readPitch(*to, f.at("to"));
  g.bySemitones = f.number("by", 0, kSemitones);
  g.time = f.number("time", 0, kSeconds);
  f.rejectUnknown();
  // Equal answers mean both fields are there or neither is, and one test catches the two cases. It
  // asks for presence, so a `by` of 0 is accepted and leaves the glide inactive.
  if (f.has("to") == f.has("by")) throw FieldError{path, "give either 'to' or 'by'"};
  return g;
}

Vibrato readVibrato(const json& value, const JsonPath& path) {
  Fields f(value, path, "an object with rate, depth and shape");
  Vibrato v;
  // Rate and depth are required because a vibrato with either at 0 does nothing. A depth of 0 may
  // still be written, and switches it off.
  v.rate = readNumber(f.require("rate"), f.at("rate"), Range{0.01, 40});
  v.depth = readNumber(f.require("depth"), f.at("depth"), Range{0, 24});
  if (const json* shape = f.find("shape")) {
    if (*shape == "random") {
      v.random = true;
    } else if (*shape != "sine") {
      throw FieldError{f.at("shape"),
                       "must be \"sine\" or \"random\", got " + describeValue(*shape)};
    }
  }
  f.rejectUnknown();
  return v;
}

// `band` chooses between two forms: a low-pass or high-pass may be a bare number and must have a
// frequency, while a band-pass is always an object and may leave `freq` at 0 to follow the pitch.
Filter readFilter(const json& value, const JsonPath& path, bool band) {
  Filter filter;
  filter.active = true;
  if (!band && value.is_number()) {
    filter.freq = readNumber(value, path, kHertz);
    return filter;
  }
  Fields f(value, path,
           band ? "an object with freq, q, to and time"
                : "a frequency in Hz or an object with freq, to and time");
  if (band) {
    if (const json* freq = f.find("freq")) filter.freq = readNumber(*freq, f.at("freq"), kHertz);
    // A band-pass written without `q` gets 2 from here, not the 1 that Filter starts with.
    filter.q = f.number("q", 2, Range{0.5, 50});
  } else {
    filter.freq = readNumber(f.require("freq"), f.at("freq"), kHertz);
  }
  if (const json* to = f.find("to")) filter.to = readNumber(*to, f.at("to"), kHertz);
  filter.time = f.number("time", 0, kSeconds);
  f.rejectUnknown();
  // Only a band-pass can arrive with freq 0. A sweep multiplies its starting frequency by a power
  // of to / freq, so it needs a start above 0.
  if (filter.freq == 0 && filter.to > 0) {
    throw FieldError{child(path, "to"), "a band-pass that follows the pitch cannot sweep"};
  }
  return filter;
}

Fm readFm(const json& value, const JsonPath& path) {
  Fields f(value, path, "an object with ratio, index and decay");
  Fm fm;
  fm.ratio = f.number("ratio", fm.ratio, Range{0.01, 32});
  fm.index = f.number("index", fm.index, Range{0, 50});
  fm.decay = f.number("decay", fm.decay, kSeconds);
  f.rejectUnknown();
  return fm;
}

// `naturalEvery` is the voice's own length in beats, used as the spacing when `every` is absent: a
// line of 4 beats with count 3 starts at 0, 4 and 8. It is 0 when the voice has no such length.
Repeat readRepeat(const json& value, const JsonPath& path, double naturalEvery) {
  Fields f(value, path, "an object with count, every and the jitters");
  Repeat r;
  r.count = static_cast<int>(readNumber(f.require("count"), f.at("count"), Range{1, 1000}));
  // The cast drops any fraction, so 2.5 becomes 2 and no longer equals what was written. The range
  // check comes first and keeps the cast within an int.
  if (f.find("count")->get<double>() != r.count) {
    throw FieldError{f.at("count"),
                     "must be a whole number, got " + describeValue(*f.find("count"))};
  }
  if (const json* every = f.find("every")) {
    r.every = readNumber(*every, f.at("every"), Range{0.001, kBeats.high});
  } else if (naturalEvery > 0) {
    r.every = naturalEvery;
  } else if (r.count > 1) {
    // A count of 1 never uses the spacing and passes with `every` at 0. With more, all the repeats
    // would pile up on one beat.
    throw FieldError{f.at("every"), "missing (the voice has no length to repeat by)"};
  }
  r.jitter = f.number("jitter", 0, kBeats);
  r.pitchJitter = f.number("pitchJitter", 0, Range{0, 24});
  r.gainJitter = f.number("gainJitter", 0, kUnit);
  r.rise = f.number("rise", 0, Range{-24, 24});
  r.fade = f.number("fade", 1, Range{0, 2});
  f.rejectUnknown();
  return r;
}

Echo readEcho(const json& value, const JsonPath& path) {
  Fields f(value, path, "an object with delay and feedback");
  Echo e;
  e.delay = readNumber(f.require("delay"), f.at("delay"), Range{0.01, 5});
  e.feedback = readNumber(f.require("feedback"), f.at("feedback"), Range{0, 0.95});
  f.rejectUnknown();
  // Delay and feedback can each be in range and still ring too long together: at a delay of 5 s,
  // five repeats already make 25 s against the limit of 20.
  if (echoSeconds(e) > kMaxEchoSeconds) {
    throw FieldError{path, "rings for " + formatNumber(std::round(echoSeconds(e))) +
                               " s; keep it under " + formatNumber(kMaxEchoSeconds) + " s"};
  }
  return e;
}

std::vector<double> readHarmonics(const json& value, const JsonPath& path) {
  // An empty list is refused because an empty `harmonics` in Voice already means a plain sine.
  if (!value.is_array() || value.empty() || value.size() > 32) {
    throw FieldError{path, "must be an array of 1 to 32 levels, got " + describeValue(value)};
  }
  std::vector<double> levels;
  for (size_t i = 0; i < value.size(); ++i) {
    levels.push_back(readNumber(value[i], child(path, i), kUnit));
  }
  return levels;
}

// The order of reading matters: the source decides whether a pitch is needed, the envelope whether
// a length is, and the notes give the spacing that `repeat` falls back on.
Voice readVoice(const json& value, const JsonPath& path) {
  Fields f(value, path, "an object of voice fields");
  Voice v;
  bool pitched = false;
  v.source = readSource(f.require("source"), f.at("source"), pitched);
  v.start = f.number("start", 0, kBeats);
  v.gain = f.number("gain", 1, kGain);
  v.transpose = f.number("transpose", 0, kSemitones);
  if (const json* e = f.find("envelope")) v.envelope = readEnvelope(*e, f.at("envelope"));

  const json* pitch = f.find("pitch");
  const json* notes = f.find("notes");
  if (pitch && notes) throw FieldError{f.at("notes"), "a voice gives either 'pitch' or 'notes'"};
  double naturalEvery = 0;
  if (notes) {
    if (f.has("length")) {
      throw FieldError{f.at("length"), "a voice with notes takes its lengths from them"};
    }
    double step = f.number("step", 1, Range{0.001, 1000});
    if (!notes->is_string()) {
      throw FieldError{f.at("notes"), "must be a line of notes, got " + describeValue(*notes)};
    }
    std::string why;
    auto line = parseNoteLine(notes->get<std::string>(), step, why);
    if (!line) throw FieldError{f.at("notes"), why};
    v.notes = std::move(line->notes);
    naturalEvery = line->beats;
  } else {
    if (f.has("step")) throw FieldError{f.at("step"), "only a voice with notes takes it"};
    if (!pitch && pitched) throw FieldError{f.at("pitch"), "missing"};
    // Only an unpitched source gets here without a pitch; its hz of 0 marks a plain noise hit.
    double hz = pitch ? readPitch(*pitch, f.at("pitch")) : 0;
    double length = f.number("length", 0, kBeats);
    // A struck envelope ends by itself, so its length may be left out and stays 0. A repeat of
    // such a voice then has to give `every`.
    if (!f.has("length") && !v.envelope.struck()) {
      throw FieldError{f.at("length"),
                       "missing (the envelope sustains, so the note needs a length)"};
    }
    v.notes.push_back(Note{0, length, hz, 1});
    naturalEvery = length;
  }

  onlyFor(f, "width", v.source == Source::Square, "square");
  onlyFor(f, "harmonics", v.source == Source::Sine, "sine");
  onlyFor(f, "fm", v.source == Source::Fm, "fm");
  onlyFor(f, "damping", v.source == Source::Pluck, "pluck");
  v.width = f.number("width", v.width, Range{0.05, 0.95});
  if (const json* h = f.find("harmonics")) v.harmonics = readHarmonics(*h, f.at("harmonics"));
  if (const json* fm = f.find("fm")) v.fm = readFm(*fm, f.at("fm"));
  v.damping = f.number("damping", v.damping, kUnit);

  // The first note answers for the whole voice, and front() needs the list to hold at least one. A
  // noise voice that was given a pitch counts as pitched here, so a glide can move the band-pass
  // that follows it.
  bool hasPitch = v.notes.front().hz > 0;
  for (const char* key : {"glide", "vibrato"}) {
    if (!f.has(key)) continue;
    // The renderer builds the string once from the note's starting frequency, so a later change of
    // pitch would not be heard.
    if (v.source == Source::Pluck) {
      throw FieldError{f.at(key), "a plucked string keeps the pitch it is struck at"};
    }
    if (!hasPitch) throw FieldError{f.at(key), "the voice has no pitch to bend"};
  }
  if (const json* g = f.find("glide")) v.glide = readGlide(*g, f.at("glide"));
  if (const json* vib = f.find("vibrato")) v.vibrato = readVibrato(*vib, f.at("vibrato"));
  if (const json* lp = f.find("lowpass")) v.lowpass = readFilter(*lp, f.at("lowpass"), false);
  if (const json* hp = f.find("highpass")) v.highpass = readFilter(*hp, f.at("highpass"), false);
  if (const json* bp = f.find("bandpass")) {
    v.bandpass = readFilter(*bp, f.at("bandpass"), true);
    // Checked here and not in readFilter, which does not see the notes.
    if (v.bandpass.freq == 0 && !hasPitch) {
      throw FieldError{child(f.at("bandpass"), "freq"),
                       "missing (the voice has no pitch for the band-pass to follow)"};
    }
  }
  if (const json* r = f.find("repeat")) v.repeat = readRepeat(*r, f.at("repeat"), naturalEvery);
  if (const json* e = f.find("echo")) v.echo = readEcho(*e, f.at("echo"));
  // Stands after the last lookup; keep the reading of a new field above it.
  f.rejectUnknown();
  return v;
}

// The latest beat any of the voice's notes may start at, jitter included.
double lastStartBeat(const Voice& v) {
  double last = 0;
  for (const Note& n : v.notes) last = std::max(last, n.beat);
  // Start 2, count 3, every 4, jitter 0.5 and a last note at beat 3 give 2 + 8 + 0.5 + 3 = 13.5.
  // The renderer draws each delay as a share of `jitter`, so the full amount is the latest case.
  return v.start + (v.repeat.count - 1) * v.repeat.every + v.repeat.jitter + last;
}

// Limits that keep a hostile or mistaken file from asking for hours of sound, and notes that
// would fall outside a loop.
void checkTiming(const Recipe& r, const JsonPath& path) {
  const double spb = r.secondsPerBeat();
  double notes = 0;
  double sounding = 0;
  double end = 0;
  for (size_t i = 0; i < r.voices.size(); ++i) {
    const Voice& v = r.voices[i];
    const JsonPath voicePath = child(child(path, "voices"), i);
    double last = lastStartBeat(v);
    // A note exactly at loopBeats is refused too, as that beat is already the loop's first beat
    // again. Only starts are tested, so a note's tail may run past the end.
    if (r.loops() && last >= r.loopBeats) {
      throw FieldError{voicePath, "plays a note at beat " + formatNumber(last) +
                                      ", past the end of the loop (" + formatNumber(r.loopBeats) +
                                      " beats)"};
    }
    double longest = 0;
    for (const Note& n : v.notes)
      longest = std::max(longest, soundSeconds(v.envelope, n.beats * spb));
    // The longest note, the filters' ringing and the echoes are added up and charged to every note
    // of the voice. That can overstate the total but keeps the check to a few sums, made before
    // anything is rendered.
    double tail = longest + ringSeconds(v) + echoSeconds(v.echo);
    notes += static_cast<double>(v.notes.size()) * v.repeat.count;
    sounding += static_cast<double>(v.notes.size()) * v.repeat.count * tail;
    end = std::max(end, last * spb + tail);
  }
  // A loop lasts exactly its beats whatever rings over, so 240 beats at tempo 120 make 120 s and
  // just pass. Otherwise the latest end among the voices counts.
  double length = r.loops() ? r.loopBeats * spb : end;
  if (length > kMaxClipSeconds) {
    throw FieldError{path, "lasts " + formatNumber(std::round(length)) + " s, longer than the " +
                               formatNumber(kMaxClipSeconds) + " s a clip may last"};
  }
  // Either limit can be the first to bite: with the default envelope of 0.305 s and no filter or
  // echo, 3600 s are used up at about 11,800 notes, well before 20,000.
  if (notes > kMaxNotes || sounding > kMaxSoundingSeconds) {
    throw FieldError{path, "asks for more notes than a clip may hold (at most " +
                               formatNumber(kMaxNotes) + " notes, " +
                               formatNumber(kMaxSoundingSeconds) + " s of sound in all)"};
  }
}

// FNV-1a: a recipe without a seed still gets its own noise, the same on every run.
uint64_t nameSeed(const std::string& name) {
  uint64_t h = 14695981039346656037ull;
  for (char c : name) {
    // The cast keeps a byte above 127 from being sign-extended over the upper bits, which would
    // make the seed depend on whether char is signed. The multiplication is meant to wrap.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

Recipe readRecipe(const std::string& name, const json& value, const JsonPath& path) {
  Fields f(value, path, "an object of recipe fields");
  Recipe r;
  r.name = name;
  r.tempo = f.number("tempo", r.tempo, Range{20, 400});
  r.loopBeats = f.number("loop", 0, Range{0.01, kBeats.high});
  r.level = f.number("level", r.level, Range{0.05, 1});
  // `loop` has to be read before this, since it picks the default kind; a written `kind` then
  // overrides it.
  r.kind = r.loops() ? Kind::Music : Kind::Feedback;
  if (const json* kind = f.find("kind")) r.kind = readKind(*kind, f.at("kind"));
  // Renaming a recipe without a seed therefore changes its noise and jitters. Writing a seed keeps
  // them through a rename.
  r.seed = nameSeed(name);
  if (const json* seed = f.find("seed")) {
    // A negative or fractional number is refused here, before it could be converted into some
    // other seed.
    if (!seed->is_number_unsigned()) {
      throw FieldError{f.at("seed"),
                       "must be a whole number from 0 up, got " + describeValue(*seed)};
    }
    r.seed = seed->get<uint64_t>();
  }
  const json& voices = f.require("voices");
  if (!voices.is_array() || voices.empty() || voices.size() > kMaxVoices) {
    throw FieldError{f.at("voices"), "must be an array of 1 to " + std::to_string(kMaxVoices) +
                                         " voices, got " + describeValue(voices)};
  }
  for (size_t i = 0; i < voices.size(); ++i) {
    r.voices.push_back(readVoice(voices[i], child(f.at("voices"), i)));
  }
  f.rejectUnknown();
  // Needs the tempo, the loop and all voices in place, so it runs last.
  checkTiming(r, path);
  return r;
}

}  // namespace

std::optional<std::vector<Recipe>> parseRecipes(std::string_view text, std::string_view fileName,
                                                std::string& error) {
  auto document = parseJsonText(text, fileName, describePath, error);
  if (!document) return std::nullopt;
  if (!document->is_object()) {
    error = std::string(fileName) +
            ": must hold one object that maps recipe names to recipes, got " +
            describeValue(*document);
    return std::nullopt;
  }
  std::vector<Recipe> recipes;
  try {
    for (const auto& item : document->items()) {
      // The path holds one empty name, so the message reads "recipe '': needs a name".
      if (item.key().empty()) throw FieldError{JsonPath{std::string()}, "needs a name"};
      recipes.push_back(readRecipe(item.key(), item.value(), JsonPath{item.key()}));
    }
  } catch (const FieldError& failure) {
    error = std::string(fileName) + ": " + describePath(failure.path) + ": " + failure.problem;
    return std::nullopt;
  }
  // An empty object passes the checks above without entering the loop, and is refused here.
  if (recipes.empty()) {
    error = std::string(fileName) + ": holds no recipes";
    return std::nullopt;
  }
  return recipes;
}

}  // namespace tr::synth
