/*
 * Synthesizes mono sound effects from nothing but a name. recipeFor picks a recipe by keyword, or
 * by a hash of the name when no word matches; lengthOf then draws a duration, renderInto fills a
 * buffer of doubles and finish turns it into a PcmBuffer. One seeded random generator is passed
 * through these steps, so the order and number of draws are part of the result: an extra draw
 * changes the values of the later ones. Loops either cross-fade a longer texture over its own
 * start or lay repeated strikes round a circular buffer.
 */
#include "tools/lib/sound/EffectSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

#include "tools/lib/sound/SoundRandom.h"
#include "tools/lib/sound/SynthKit.h"

namespace tools {

namespace {

using namespace synth;

// A double, so that the divisions by the rate and the products with seconds stay in floating
// point.
constexpr double kRate = 44100.0;
constexpr float kPeak = 0.7f;

// recipeFor takes the first entry of the table below that matches, whatever its place in the name:
// "button_drop" is a Splash because "drop" is listed before "button". A longer word must come
// before its own beginning, as "spiew" does before "spi"; the other way round, singing would get
// the Snore recipe.
struct KeywordRecipe {
  const char* word;
  EffectRecipe recipe;
};

// Polish and English words that may appear in the book's sound names, most specific first.
constexpr KeywordRecipe kKeywords[] = {
    {"smiech", EffectRecipe::Giggle},   {"smieje", EffectRecipe::Giggle},
    {"chichot", EffectRecipe::Giggle},  {"gada", EffectRecipe::Giggle},
    {"mowi", EffectRecipe::Giggle},     {"silnik", EffectRecipe::Growl},
    {"pszczol", EffectRecipe::Growl},   {"mucha", EffectRecipe::Growl},
    {"ryba", EffectRecipe::Splash},     {"foka", EffectRecipe::Splash},
    {"moneta", EffectRecipe::Chime},    {"zloto", EffectRecipe::Sparkle},
    {"upada", EffectRecipe::Fall},      {"opada", EffectRecipe::Fall},
    {"_off_", EffectRecipe::Fall},      {"_on_", EffectRecipe::Rise},
    {"prad", EffectRecipe::Rise},       {"ufo", EffectRecipe::Rise},
    {"skacze", EffectRecipe::Boing},    {"podrzuca", EffectRecipe::Boing},
    {"pilka", EffectRecipe::Boing},     {"otwiera", EffectRecipe::Squeak},
    {"zamyka", EffectRecipe::Clack},    {"kosc", EffectRecipe::Clack},
    {"orzech", EffectRecipe::Clack},    {"paszcz", EffectRecipe::Clack},
    {"szczek", EffectRecipe::Clack},    {"gryz", EffectRecipe::Clack},
    {"robot", EffectRecipe::Ratchet},   {"wajcha", EffectRecipe::Ratchet},
    {"strzela", EffectRecipe::Pop},     {"wzdech", EffectRecipe::Whoosh},
    {"zoom", EffectRecipe::Whoosh},     {"macha", EffectRecipe::Whoosh},
    {"skrzydl", EffectRecipe::Whoosh},  {"wysuwa", EffectRecipe::Whoosh},
    {"rozklada", EffectRecipe::Whoosh}, {"szuflad", EffectRecipe::Whoosh},
    {"przelew", EffectRecipe::Water},   {"plynie", EffectRecipe::Water},
    {"kran", EffectRecipe::Water},      {"strumien", EffectRecipe::Water},
    {"splash", EffectRecipe::Splash},   {"plusk", EffectRecipe::Splash},
    {"plum", EffectRecipe::Splash},     {"woda", EffectRecipe::Splash},
    {"water", EffectRecipe::Splash},    {"kropl", EffectRecipe::Splash},
    {"drop", EffectRecipe::Splash},     {"zaluzj", EffectRecipe::Ratchet},
    {"dzwon", EffectRecipe::Bells},     {"bell", EffectRecipe::Bells},
    {"star_", EffectRecipe::Sparkle},   {"gwiazd", EffectRecipe::Sparkle},
    {"magic", EffectRecipe::Sparkle},   {"czar", EffectRecipe::Sparkle},
    {"blysk", EffectRecipe::Sparkle},   {"zapala", EffectRecipe::Rise},
    {"do_gor", EffectRecipe::Rise},     {"rosnie", EffectRecipe::Rise},
    {"gasnie", EffectRecipe::Fall},     {"na_dol", EffectRecipe::Fall},
    {"spada", EffectRecipe::Fall},      {"gitar", EffectRecipe::Melody},
    {"radio", EffectRecipe::Melody},    {"pianin", EffectRecipe::Melody},
    {"flet", EffectRecipe::Melody},     {"trab", EffectRecipe::Melody},
    {"melod", EffectRecipe::Melody},    {"music", EffectRecipe::Melody},
    {"muzyk", EffectRecipe::Melody},    {"spiew", EffectRecipe::Melody},
    {"gra_", EffectRecipe::Melody},     {"intro", EffectRecipe::Melody},
    {"ptak", EffectRecipe::Chirp},      {"ptasz", EffectRecipe::Chirp},
    {"bird", EffectRecipe::Chirp},      {"cwier", EffectRecipe::Chirp},
    {"spi", EffectRecipe::Snore},       {"chrap", EffectRecipe::Snore},
    {"sleep", EffectRecipe::Snore},     {"snore", EffectRecipe::Snore},
    {"potw", EffectRecipe::Growl},      {"growl", EffectRecipe::Growl},
    {"ryk", EffectRecipe::Growl},       {"kolowrot", EffectRecipe::Ratchet},
    {"sheet", EffectRecipe::Whoosh},    {"korb", EffectRecipe::Ratchet},
    {"zegar", EffectRecipe::Ratchet},   {"claw", EffectRecipe::Clack},
    {"zacisk", EffectRecipe::Clack},    {"puk", EffectRecipe::Clack},
    {"stuk", EffectRecipe::Clack},      {"drum", EffectRecipe::Drum},
    {"beben", EffectRecipe::Drum},      {"bum", EffectRecipe::Drum},
    {"bach", EffectRecipe::Drum},       {"pisk", EffectRecipe::Squeak},
    {"squeak", EffectRecipe::Squeak},   {"skrzyp", EffectRecipe::Squeak},
    {"mysz", EffectRecipe::Squeak},     {"klik", EffectRecipe::Click},
    {"click", EffectRecipe::Click},     {"przycisk", EffectRecipe::Click},
    {"button", EffectRecipe::Click},    {"pop", EffectRecipe::Pop},
    {"bank", EffectRecipe::Pop},        {"boing", EffectRecipe::Boing},
    {"skok", EffectRecipe::Boing},      {"sprezyn", EffectRecipe::Boing},
    {"jump", EffectRecipe::Boing},
};

// Words that only steer towards a whoosh; checked after the list above.
constexpr std::array<const char*, 10> kWhooshWords{
    {"whoosh", "swish", "wiatr", "wind", "lec", "zaluzj", "chowa", "pokaz", "slide", "jedzie"}};

// What a seed may pick for a name without a telling word: the lively, short ones.
constexpr std::array<EffectRecipe, 12> kPool{{
    EffectRecipe::Boing,
    EffectRecipe::Pop,
    EffectRecipe::Chime,
    EffectRecipe::Whoosh,
    EffectRecipe::Click,
    EffectRecipe::Squeak,
    EffectRecipe::Drum,
    EffectRecipe::Bells,
    EffectRecipe::Sparkle,
    EffectRecipe::Rise,
    EffectRecipe::Clack,
    EffectRecipe::Melody,
}};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Words are matched at the start of a name part ("m02_kon_dzwonek" has the part "dzwonek"),
// so that "kon" does not fire inside "okno". A word ending in "_" is a whole part and is
// matched anywhere ("star_" in "star_sound" but not in "stary"); one also starting with "_"
// must be a whole part ("_on_" in "swiatlo_on" but not in "kon_dzwonek").
bool hasWord(const std::string& name, std::string_view word) {
  if (!word.empty() && word.front() == '_') {
    // The added underscores let the first and last parts of the name match as whole parts too.
    return ("_" + name + "_").find(word) != std::string::npos;
  }
  if (!word.empty() && word.back() == '_') return (name + "_").find(word) != std::string::npos;
  std::size_t pos = 0;
  while ((pos = name.find(word, pos)) != std::string::npos) {
    const bool atStart = pos == 0 || !std::isalpha(static_cast<unsigned char>(name[pos - 1]));
    if (atStart) return true;
    // A hit inside a part does not end the search: in "dzikon_kon" the word "kon" fails at index
    // 3, after a letter, and passes at index 7, after the underscore.
    ++pos;
  }
  return false;
}

using Samples = std::vector<double>;

// The floor of 0.01 s gives at least 441 samples, so the buffer is never empty and divisions by
// its length are sound.
Samples make(double seconds) { return Samples(std::size_t(std::max(0.01, seconds) * kRate), 0.0); }

double timeOf(std::size_t i) { return double(i) / kRate; }

// Adds a bell-like tone (a few inharmonic partials) starting at `start`.
void addBell(Samples& out, double start, double hz, double gain, double tau) {
  static const double kPartials[4][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.15}, {8.93, 0.06}};
  const std::size_t from = std::size_t(start * kRate);
  for (std::size_t i = from; i < out.size(); ++i) {
    const double t = timeOf(i - from);
    double s = 0.0;
    for (const auto& p : kPartials) {
      // Partials above about 20045 Hz are left out, since those beyond half the sample rate would
      // fold back as false tones. For the 8.93 partial this happens once hz passes about 2245.
      if (hz * p[0] > kRate / 2.2) continue;
      // The decay rate grows with the partial's ratio, so the high partials die first and the tone
      // mellows as it rings.
      s += p[1] * std::sin(kTwoPi * hz * p[0] * t) * std::exp(-t * p[0] / (tau * 1.5));
    }
    out[i] += gain * s * pluck(t, 0.004, tau);
  }
}

// A short pitched blip: sine with a quick decay.
void addBlip(Samples& out, double start, double hz, double gain, double tau) {
  const std::size_t from = std::size_t(start * kRate);
  for (std::size_t i = from; i < out.size(); ++i) {
    const double t = timeOf(i - from);
    // Stops eight tau after the start, which is 0.096 s for a tau of 0.012, instead of running
    // through the rest of the buffer.
    if (t > tau * 8) break;
    out[i] += gain * std::sin(kTwoPi * hz * t) * pluck(t, 0.002, tau);
  }
}

// A plucked string (Karplus-Strong), deterministic through the seeded noise.
void addPluck(Samples& out, double start, double hz, double gain, double seconds,
              SoundRandom& rng) {
  // The delay line holds one cycle of the note, rounded down to whole samples: 440 Hz gives 100.
  // At least two cells are needed for the averaging below to have a separate neighbour.
  const std::size_t period = std::max<std::size_t>(2, std::size_t(kRate / hz));
  std::vector<double> line(period);
  for (double& v : line) v = rng.noise();
  const std::size_t from = std::size_t(start * kRate);
  const std::size_t count = std::size_t(seconds * kRate);
  double prev = 0.0;
  for (std::size_t n = 0; n < count && from + n < out.size(); ++n) {
    const std::size_t k = n % period;
    const double v = line[k];
    // Averaging neighbours on each pass wears down the high frequencies first, and the factor
    // 0.996 makes the whole string die away. The noise in the line thus settles into a pitched
    // tone.
    const double next = 0.996 * 0.5 * (v + line[(k + 1) % period]);
    line[k] = next;
    const double smooth = 0.5 * (v + prev);
    prev = v;
    out[from + n] += gain * smooth * fades(timeOf(n), seconds, 0.002, 0.05);
  }
}

void renderBoing(Samples& out, SoundRandom& rng) {
  const double f0 = rng.range(220, 420), wobble = rng.range(10, 17);
  Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The pitch starts near f0 and sinks towards 55 percent of it, so 400 Hz falls to about 220.
    // On top of that lies an 18 percent wobble that fades out faster than the glide is long.
    const double hz = f0 * (0.55 + 0.45 * std::exp(-t * 5.0)) *
                      (1.0 + 0.18 * std::sin(kTwoPi * wobble * t) * std::exp(-t * 2.5));
    const double s = osc.step(hz, kRate);
    out[i] = (s + 0.2 * s * s * s) * pluck(t, 0.006, 0.22);
  }
}

void renderPop(Samples& out, SoundRandom& rng) {
  const double hi = rng.range(700, 1100), lo = rng.range(160, 260);
  Osc osc;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The pitch drops from hi almost to lo within 50 ms, when only about 5 percent of the distance
    // is left. That fast fall makes the pop; the filtered noise below adds a brief snap at its
    // start.
    const double hz = lo + (hi - lo) * std::exp(-t * 60.0);
    double s = osc.step(hz, kRate) * pluck(t, 0.001, 0.035);
    s += 0.3 * lp.step(rng.noise(), 3000, kRate) * pluck(t, 0.0005, 0.004);
    out[i] = s;
  }
}

void renderChime(Samples& out, SoundRandom& rng) {
  const double base = midiToHz(72 + rng.below(10));
  addBell(out, 0.0, base, 0.6, 0.5);
  // The second bell sounds a fifth (1.5) or a major third (1.25) above the first, while the first
  // is still ringing.
  addBell(out, rng.range(0.09, 0.16), base * (rng.below(2) ? 1.5 : 1.25), 0.45, 0.5);
}

void renderWhoosh(Samples& out, SoundRandom& rng) {
  const double lo = rng.range(250, 450), hi = rng.range(1600, 3200);
  const double len = timeOf(out.size());
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double x = t / len;
    // The filter centre rises from lo to hi and returns to lo. The power 0.8 moves the peak ahead
    // of the middle, to about 42 percent of the length, so the sweep rises faster than it falls.
    const double centre = lo + (hi - lo) * std::sin(std::numbers::pi * std::pow(x, 0.8));
    out[i] = f.bandpass(rng.noise(), centre, 2.5, kRate) * std::pow(swell(t, len), 1.5);
  }
}

void renderClick(Samples& out, SoundRandom& rng) {
  // A soft interface "tock": a short wooden knock and a pleasant blip above it.
  const double hz = rng.range(900, 1400);
  addBlip(out, 0.0, hz, 0.6, 0.012);
  addBlip(out, 0.0, hz * 0.5, 0.5, 0.02);
  addBlip(out, 0.012, hz * 1.5, 0.25, 0.03);
}

void renderSqueak(Samples& out, SoundRandom& rng) {
  const double base = rng.range(1400, 2200), depth = rng.range(300, 700);
  const double len = timeOf(out.size());
  Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // One full sine cycle over the sound: the pitch is at base + depth after a quarter, back at
    // base halfway and at base - depth after three quarters.
    const double hz = base + depth * std::sin(std::numbers::pi * 2.0 * t / len);
    const double s = osc.step(hz, kRate);
    out[i] = (s + 0.15 * std::sin(2.0 * osc.phase)) * swell(t, len);
  }
}

void renderDrum(Samples& out, SoundRandom& rng) {
  const double hits = 1 + rng.below(2);
  for (int h = 0; h < hits; ++h) {
    // The draw is made for the first hit too, although multiplying by zero puts that hit at the
    // very start. A second hit follows 0.14 to 0.2 s in and is mixed at 0.7 of the level.
    const double start = h * rng.range(0.14, 0.2);
    const double top = rng.range(150, 220), bottom = rng.range(55, 80);
    Osc osc;
    OnePole lp;
    const std::size_t from = std::size_t(start * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      const double hz = bottom + (top - bottom) * std::exp(-t * 30.0);
      out[i] += (0.8 * osc.step(hz, kRate) * pluck(t, 0.002, 0.14) +
                 0.25 * lp.step(rng.noise(), 2500, kRate) * pluck(t, 0.001, 0.02)) *
                (h == 0 ? 1.0 : 0.7);
    }
  }
}

void renderSplash(Samples& out, SoundRandom& rng) {
  // The plop of something going in, the wash of the splash and a few droplets.
  Osc osc;
  const double hi = rng.range(500, 800), lo = rng.range(140, 220);
  OnePole lp;
  const double len = timeOf(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double hz = lo + (hi - lo) * std::exp(-t * 25.0);
    const double plop = osc.step(hz, kRate) * pluck(t, 0.003, 0.05);
    // The cutoff falls from 5600 Hz towards 600 Hz, so the wash begins bright and grows dull.
    const double cutoff = 600 + 5000 * std::exp(-t * 6.0);
    const double wash = lp.step(rng.noise(), cutoff, kRate) * pluck(t - 0.02, 0.01, 0.18);
    out[i] = 0.8 * plop + 0.9 * wash * fades(t, len, 0.0, 0.1);
  }
  // The droplets must come after the loop above, because it assigns to out while addBlip adds to
  // it.
  const int drops = 3 + rng.below(4);
  for (int d = 0; d < drops; ++d) {
    addBlip(out, rng.range(0.12, len * 0.7), rng.range(1400, 2600), 0.25, 0.015);
  }
}

void renderBells(Samples& out, SoundRandom& rng) {
  static const int kPentatonic[5] = {0, 2, 4, 7, 9};
  const int root = 74 + rng.below(6);
  const int notes = 3 + rng.below(2);
  const double gap = rng.range(0.1, 0.16);
  const bool falling = rng.below(3) != 0;
  for (int n = 0; n < notes; ++n) {
    // The falling form is the rising one read backwards, and is chosen for two of the three values
    // drawn.
    const int degree = falling ? notes - 1 - n : n;
    // Takes every second step of the scale and moves up an octave past its end. Degrees 0 to 3
    // give offsets 0, 4, 9 and 14: for degree 3, step 6 wraps to index 1, which is 2, plus 12.
    const int note = root + kPentatonic[(degree * 2) % 5] + 12 * ((degree * 2) / 5);
    addBell(out, n * gap, midiToHz(note), 0.45, 0.45);
  }
}

void renderChirp(Samples& out, SoundRandom& rng) {
  const int chirps = 2 + rng.below(3);
  const double gap = rng.range(0.1, 0.16);
  const double lo = rng.range(2200, 2800), hi = lo + rng.range(800, 1500);
  for (int c = 0; c < chirps; ++c) {
    Osc osc;
    const double len = rng.range(0.05, 0.08);
    const std::size_t from = std::size_t(c * gap * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > len) break;
      // Even chirps glide from lo to hi and odd ones back down. The gap is at least 0.1 s and a
      // chirp lasts at most 0.08 s, so they do not overlap.
      const double hz = lo + (hi - lo) * (c % 2 ? 1.0 - t / len : t / len);
      out[i] += osc.step(hz, kRate) * swell(t, len);
    }
  }
}

// A breath in (rising, buzzy) and a breath out (soft whistle). `loopable` leaves the ends
// at full level for the cross-fade of a loop.
void renderSnore(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double buzz = rng.range(70, 110), whistle = rng.range(500, 800);
  const double cycle = rng.range(1.8, 2.4);
  OnePole lp;
  Osc w;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The position within the breath as a fraction from 0 to 1. The first 55 percent is the breath
    // in, so a cycle of 2.0 s has 1.1 s in and 0.9 s out; swell gets these fractions in place of
    // seconds.
    const double phase = std::fmod(t, cycle) / cycle;
    double s = 0.0;
    if (phase < 0.55) {
      const double env = swell(phase, 0.55);
      // The sixth power narrows the sine into separate pulses: its midpoint of 0.5 shrinks to
      // about 0.016 while the crest stays at 1. This makes the buzz.
      const double pulse = std::pow(0.5 + 0.5 * std::sin(kTwoPi * buzz * t), 6.0);
      s = env * (0.6 * pulse + 0.4 * lp.step(rng.noise(), 500, kRate));
    } else {
      const double env = swell(phase - 0.55, 0.45);
      // The whistle sinks by up to 9 percent, as phase - 0.55 reaches 0.45 at the end of the
      // breath.
      s = 0.35 * env * w.step(whistle * (1.0 - 0.2 * (phase - 0.55)), kRate);
    }
    out[i] = s * fades(t, len, 0.02, 0.05);
  }
}

void renderMelody(Samples& out, SoundRandom& rng) {
  static const int kPentatonic[5] = {0, 2, 4, 7, 9};
  const int root = 55 + rng.below(8);
  const int notes = 4 + rng.below(3);
  const double beat = rng.range(0.14, 0.2);
  int degree = rng.below(3);
  for (int n = 0; n < notes; ++n) {
    const bool last = n == notes - 1;
    if (last) degree = 5;  // land on the octave of the root
    const int note = root + kPentatonic[degree % 5] + 12 * (degree / 5);
    // Each string rings for three beats, so neighbouring notes overlap; the last gets 0.9 s to die
    // away. addPluck stops at the end of the buffer if a note would run past it.
    addPluck(out, n * beat, midiToHz(note), 0.6, last ? 0.9 : beat * 3.0, rng);
    // The step runs from -1 to 3, so the tune tends to climb. The clamp keeps degree within 0 to
    // 7, which keeps the scale index valid and limits the offset to 16 semitones.
    degree = std::clamp(degree + rng.below(5) - 1, 0, 7);
  }
}

void renderClack(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(600, 950);
  addBlip(out, 0.0, hz, 0.7, 0.018);
  addBlip(out, 0.0, hz * 2.3, 0.3, 0.01);
  // A second, softer knock 60 to 100 ms later, slightly higher than the first.
  addBlip(out, rng.range(0.06, 0.1), hz * 1.12, 0.5, 0.02);
}

void renderSparkle(Samples& out, SoundRandom& rng) {
  static const int kMajor[3] = {0, 4, 7};
  const int root = 79 + rng.below(5);
  const int notes = 6 + rng.below(3);
  const double gap = rng.range(0.045, 0.07);
  for (int n = 0; n < notes; ++n) {
    const int note = root + kMajor[n % 3] + 12 * (n / 3);
    // Climbs a major triad octave by octave, capped at note 100. From root 83 the eighth note
    // would be 83 + 4 + 24 = 111, so the last notes of a run may repeat the cap.
    addBell(out, n * gap, midiToHz(std::min(note, 100)), 0.3, 0.35);
  }
}

void renderSweep(Samples& out, SoundRandom& rng, bool up) {
  const double a = rng.range(280, 400), b = a * rng.range(2.2, 3.0);
  const double len = timeOf(out.size());
  Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double x = t / len;
    // Interpolates by ratio, not by difference, so the glide covers equal musical intervals in
    // equal times. Between 300 and 750 Hz the halfway pitch is about 474 Hz.
    const double hz = up ? a * std::pow(b / a, x) : b * std::pow(a / b, x);
    const double vib = 1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t);
    const double s = osc.step(hz * vib, kRate);
    // The last factor raises the level from 0.7 to 1.0 over the sound, in the falling sweep as
    // well as in the rising one.
    out[i] = (s + 0.2 * std::sin(2.0 * osc.phase)) * fades(t, len, 0.02, 0.12) * (0.7 + 0.3 * x);
  }
}

void renderRatchet(Samples& out, SoundRandom& rng) {
  const int clicks = 8 + rng.below(6);
  const double gap = rng.range(0.03, 0.045);
  const double hz = rng.range(1800, 2600);
  for (int c = 0; c < clicks; ++c) {
    // Every second click is 3 percent higher, which gives the to and fro of a mechanism. The blip
    // below adds a lower body to the same click. Clicks that would start past the end of the
    // buffer add nothing.
    addBlip(out, c * gap, hz * (1.0 + 0.03 * (c % 2)), 0.5, 0.004);
    addBlip(out, c * gap, hz * 0.35, 0.3, 0.006);
  }
}

// A friendly monster's rumble: a low buzzy voice with a wobble, never harsh.
void renderGrowl(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double base = rng.range(75, 110);
  Osc osc, wobble;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double hz = base * (1.0 + 0.08 * wobble.step(5.0, kRate));
    // Called only to advance osc.phase; the voice itself is built from that phase below.
    osc.step(hz, kRate);
    double saw = 0.0;
    // Six harmonics, each weaker in proportion to its number, approximate a sawtooth. Taking them
    // from one phase keeps them locked together while the pitch wobbles.
    for (int h = 1; h <= 6; ++h) saw += std::sin(h * osc.phase) / h;
    const double am = 0.75 + 0.25 * std::sin(kTwoPi * 22.0 * t);
    out[i] = lp.step(saw * am, 900, kRate) * fades(t, len, 0.08, 0.25);
  }
}

// "Ha-ha-ha": voiced syllables through two vowel formants, each a little lower than the last.
void renderGiggle(Samples& out, SoundRandom& rng) {
  const int syllables = 3 + rng.below(3);
  const double gap = rng.range(0.13, 0.17);
  const double f0 = rng.range(260, 380);
  const double f1 = rng.range(650, 850), f2 = rng.range(1100, 1400);
  for (int n = 0; n < syllables; ++n) {
    // New filters for each syllable, so no ringing is carried over from the one before.
    Svf a, b;
    double phase = 0.0;
    // The voice fills 70 percent of the gap and the rest is silence, which separates the
    // syllables. Five syllables at the widest gap end at 0.799 s, just inside the shortest length
    // that lengthOf gives this recipe.
    const double len = gap * 0.7;
    // Each syllable is 7 percent lower than the last: from 300 Hz the next two are 279 and about
    // 259 Hz.
    const double pitch = f0 * std::pow(0.93, n);
    const std::size_t from = std::size_t(n * gap * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > len) break;
      // This phase counts whole cycles and is wrapped to the range from 0 to 1, which the sawtooth
      // formula below relies on to run from 1 down to -1.
      phase += pitch / kRate;
      phase -= std::floor(phase);
      const double pulse = 1.0 - 2.0 * phase;  // a sawtooth: the voice's buzz
      const double breath = 0.15 * rng.noise();
      const double v =
          a.bandpass(pulse + breath, f1, 5, kRate) + 0.6 * b.bandpass(pulse + breath, f2, 6, kRate);
      out[i] += v * swell(t, len);
    }
  }
}

// Running water: a low wash of noise with bubbles on top.
void renderWater(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  OnePole lp;
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double wash = lp.step(rng.noise(), 1200, kRate);
    // The band's centre swings slowly between 200 and 800 Hz, about once every 1.4 s.
    const double gurgle = f.bandpass(rng.noise(), 500 + 300 * std::sin(kTwoPi * 0.7 * t), 4, kRate);
    out[i] = (0.5 * wash + 0.35 * gurgle) * fades(t, len, 0.05, 0.05);
  }
  // About nine bubbles a second, so 1.5 s of water gets 13. They are added after the wash because
  // the loop above overwrites out.
  const int bubbles = int(len * 9);
  for (int b = 0; b < bubbles; ++b) {
    // Starting no later than 0.05 s before the end leaves room for a whole bubble.
    const double start = rng.range(0.0, len - 0.05);
    Osc osc;
    const double hz = rng.range(600, 1400);
    const std::size_t from = std::size_t(start * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double bt = timeOf(i - from);
      if (bt > 0.05) break;
      // The pitch climbs by 20 percent over the bubble's 50 ms.
      out[i] += 0.15 * osc.step(hz * (1.0 + 4.0 * bt), kRate) * pluck(bt, 0.003, 0.012);
    }
  }
}

// Must run on the generator before renderInto does, as render has it, because most recipes take a
// draw here. Click and Clack have fixed lengths and take none.
double lengthOf(EffectRecipe recipe, SoundRandom& rng) {
  switch (recipe) {
    case EffectRecipe::Boing:
      return rng.range(0.6, 0.9);
    case EffectRecipe::Pop:
      return rng.range(0.12, 0.18);
    case EffectRecipe::Chime:
      return rng.range(1.2, 1.6);
    case EffectRecipe::Whoosh:
      return rng.range(0.5, 0.9);
    case EffectRecipe::Click:
      return 0.12;
    case EffectRecipe::Squeak:
      return rng.range(0.2, 0.35);
    case EffectRecipe::Drum:
      return rng.range(0.6, 0.8);
    case EffectRecipe::Splash:
      return rng.range(0.8, 1.1);
    case EffectRecipe::Bells:
      return rng.range(1.4, 1.8);
    case EffectRecipe::Chirp:
      return rng.range(0.55, 0.75);
    case EffectRecipe::Snore:
      return rng.range(2.0, 2.6);
    case EffectRecipe::Melody:
      return rng.range(1.8, 2.4);
    case EffectRecipe::Clack:
      return 0.25;
    case EffectRecipe::Sparkle:
      return rng.range(1.0, 1.3);
    case EffectRecipe::Rise:
      return rng.range(0.45, 0.7);
    case EffectRecipe::Fall:
      return rng.range(0.45, 0.7);
    case EffectRecipe::Ratchet:
      return rng.range(0.5, 0.7);
    case EffectRecipe::Growl:
      return rng.range(0.9, 1.3);
    case EffectRecipe::Water:
      return rng.range(1.5, 2.0);
    case EffectRecipe::Giggle:
      return rng.range(0.8, 1.0);
  }
  return 0.5;
}

// A new recipe needs a case both here and in lengthOf: without one here the buffer stays silent,
// and without one there it lasts 0.5 s. Rise and Fall share one sweep and differ only in
// direction.
void renderInto(EffectRecipe recipe, Samples& out, SoundRandom& rng) {
  switch (recipe) {
    case EffectRecipe::Boing:
      renderBoing(out, rng);
      break;
    case EffectRecipe::Pop:
      renderPop(out, rng);
      break;
    case EffectRecipe::Chime:
      renderChime(out, rng);
      break;
    case EffectRecipe::Whoosh:
      renderWhoosh(out, rng);
      break;
    case EffectRecipe::Click:
      renderClick(out, rng);
      break;
    case EffectRecipe::Squeak:
      renderSqueak(out, rng);
      break;
    case EffectRecipe::Drum:
      renderDrum(out, rng);
      break;
    case EffectRecipe::Splash:
      renderSplash(out, rng);
      break;
    case EffectRecipe::Bells:
      renderBells(out, rng);
      break;
    case EffectRecipe::Chirp:
      renderChirp(out, rng);
      break;
    case EffectRecipe::Snore:
      renderSnore(out, rng);
      break;
    case EffectRecipe::Melody:
      renderMelody(out, rng);
      break;
    case EffectRecipe::Clack:
      renderClack(out, rng);
      break;
    case EffectRecipe::Sparkle:
      renderSparkle(out, rng);
      break;
    case EffectRecipe::Rise:
      renderSweep(out, rng, true);
      break;
    case EffectRecipe::Fall:
      renderSweep(out, rng, false);
      break;
    case EffectRecipe::Ratchet:
      renderRatchet(out, rng);
      break;
    case EffectRecipe::Growl:
      renderGrowl(out, rng);
      break;
    case EffectRecipe::Water:
      renderWater(out, rng);
      break;
    case EffectRecipe::Giggle:
      renderGiggle(out, rng);
      break;
  }
}

// Works on s in place when edges is set. Loops pass false, since a fade at both ends would be
// heard as a dip each time the sound repeats.
PcmBuffer finish(Samples& s, bool edges) {
  PcmBuffer pcm;
  pcm.sampleRate = int(kRate);
  pcm.channels = 1;
  pcm.samples.resize(s.size());
  if (edges) {
    // A few milliseconds of fade at both ends: no click where the sound starts or stops.
    const double len = timeOf(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= fades(timeOf(i), len, 0.002, 0.01);
  }
  std::transform(s.begin(), s.end(), pcm.samples.begin(), [](double v) { return float(v); });
  pcm.normalize(kPeak);
  return pcm;
}

// Selects the way renderLoop builds its loop: textures that can be cross-faded give true, sounds
// made of distinct strikes give false.
bool isContinuous(EffectRecipe r) {
  return r == EffectRecipe::Water || r == EffectRecipe::Whoosh || r == EffectRecipe::Snore ||
         r == EffectRecipe::Growl;
}

}  // namespace

EffectRecipe EffectSynth::recipeFor(std::string_view name) {
  const std::string n = lower(name);
  for (const auto& k : kKeywords) {
    if (hasWord(n, k.word)) return k.recipe;
  }
  for (const char* w : kWhooshWords) {
    if (hasWord(n, w)) return EffectRecipe::Whoosh;
  }
  // The hash is taken from the lowercased name, so spellings that differ only in ASCII case pick
  // the same recipe. Changing the order or size of kPool gives many unmatched names another
  // recipe.
  SoundRandom rng(SoundRandom::hash(n) ^ 0x5eedull);
  return kPool[std::size_t(rng.below(int(kPool.size())))];
}

std::string EffectSynth::recipeName(EffectRecipe recipe) {
  static const char* const kNames[] = {"boing",  "pop",     "chime",  "whoosh",  "click",
                                       "squeak", "drum",    "splash", "bells",   "chirp",
                                       "snore",  "melody",  "clack",  "sparkle", "rise",
                                       "fall",   "ratchet", "growl",  "water",   "giggle"};
  // The names are indexed by the enum's value. This check catches a missing entry as long as
  // Giggle is the last enumerator, but not a wrong order, so both lists must be kept in step.
  static_assert(std::size(kNames) == std::size_t(EffectRecipe::Giggle) + 1);
  return kNames[int(recipe)];
}

PcmBuffer EffectSynth::render(std::string_view name) { return render(recipeFor(name), name); }

PcmBuffer EffectSynth::renderLoop(std::string_view name) {
  return renderLoop(recipeFor(name), name);
}

PcmBuffer EffectSynth::render(EffectRecipe recipe, std::string_view name) {
  SoundRandom rng(name);
  Samples s = make(lengthOf(recipe, rng));
  renderInto(recipe, s, rng);
  return finish(s, true);
}

PcmBuffer EffectSynth::renderLoop(EffectRecipe recipe, std::string_view name) {
  SoundRandom rng(SoundRandom::hash(name) ^ 0x100full);
  if (isContinuous(recipe)) {
    // A longer stretch of the texture whose tail is cross-faded over its head, so that the
    // end flows into the start.
    const double loopSeconds = recipe == EffectRecipe::Snore ? 4.4 : rng.range(3.0, 4.0);
    const double overlap = 0.5;
    // The code below reads up to 0.1 + loopSeconds + 0.5 seconds of the texture, so the extra 0.2
    // s covers the skipped head and leaves 0.1 s unread at the end.
    Samples s = make(loopSeconds + overlap + 0.2);
    renderInto(recipe, s, rng);
    const std::size_t loop = std::size_t(loopSeconds * kRate);
    const std::size_t skip = std::size_t(0.1 * kRate);  // past the texture's own fade-in
    const std::size_t cross = std::size_t(overlap * kRate);
    Samples out(s.begin() + skip, s.begin() + skip + loop);
    for (std::size_t i = 0; i < cross; ++i) {
      const double x = double(i) / cross;
      // At i = 0 the result is s[skip + loop], the very sample that follows the last one of out in
      // the texture, so the seam runs on without a jump. The sine and cosine weights have squares
      // that add up to 1, which keeps the loudness of noise even; halfway both are about 0.71.
      out[i] = out[i] * std::sin(x * std::numbers::pi / 2) +
               s[skip + loop + i] * std::cos(x * std::numbers::pi / 2);
    }
    return finish(out, false);
  }
  // Repeated strikes placed round a circle: a strike's tail past the end lands at the start.
  SoundRandom lenRng(name);
  // lenRng starts from the same seed as the generator in render, so this first draw gives the
  // length that the strike below will have.
  const double one = lengthOf(recipe, lenRng);
  const int repeats = std::max(2, int(std::ceil(3.0 / (one + 0.3))));
  // The loop lasts at least 3 s. A 0.12 s click gives 8 repeats 0.375 s apart; a 2.4 s melody
  // gives 2 repeats 1.92 s apart, so that its strikes overlap by 0.48 s.
  const double period = std::max(one * 0.8, 3.0 / repeats);
  const std::size_t loop = std::size_t(period * repeats * kRate);
  Samples out(loop, 0.0);
  const PcmBuffer strike = render(recipe, name);
  for (int r = 0; r < repeats; ++r) {
    const std::size_t at = std::size_t(r * period * kRate);
    const double gain = 0.8 + 0.2 * rng.uniform();
    for (std::size_t i = 0; i < strike.samples.size(); ++i) {
      // The modulo carries a tail round to the start: the second 2.4 s melody begins at 1.92 s in
      // a loop of 3.84 s, and its last 0.48 s is added to the opening.
      out[(at + i) % loop] += gain * strike.samples[i];
    }
  }
  return finish(out, false);
}

}  // namespace tools
