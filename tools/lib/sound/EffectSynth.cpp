/*
 * Turns a sound's name into a synthesised mono effect, as a one-shot or a seamless loop. A name is
 * lower-cased and matched against the piano keys, then the keyword table, and failing both a hash
 * of it picks from a small pool. One random stream seeded from the name then sets the length, a
 * zeroed buffer of that length is made, and the recipe's renderer draws its pitches and noise from
 * that same stream, so adding or reordering a draw changes the sounds that follow it. A last pass
 * low-passes and normalises. Loops cross-fade a long texture or lay repeated strikes round a ring.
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

// Samples per second, used for every index and filter step here and written into the finished
// buffer. Some renderers also count in raw samples (441, 220 and 200 at a time), so changing this
// rate would change how fast those sounds flicker.
constexpr double kRate = 44100.0;
// Level handed to the normaliser at the end of finish(). The renderers may therefore sum layers
// past 1.0 freely: only the balance between layers matters in them, not their absolute gain.
constexpr float kPeak = 0.7f;

// One row of the keyword table. The word must be lower case, because names are lowered before the
// comparison, and it may carry underscores as marks for hasWord(). Table order decides, not the
// order in the name: "m02_kon_dzwonek" gives Bells, since "dzwon" stands above "kon" in the table.
struct KeywordRecipe {
  const char* word;
  EffectRecipe recipe;
};

// Polish and English words of the book's sound names, read as the prop tables use them:
// the first word of this list that a name holds picks its recipe. So a word that says how
// something sounds (a voice, a fall, a motor) comes before the thing's own name, and a part
// of a longer word ("wiatrak" before "wiatr", "kotwic" before "kot") before that word.
constexpr KeywordRecipe kKeywords[] = {
    // Voices, laughter and song.
    {"smiech", EffectRecipe::Giggle},
    {"smieje", EffectRecipe::Giggle},
    {"chichot", EffectRecipe::Giggle},
    {"_baby_", EffectRecipe::Giggle},
    {"bakteri", EffectRecipe::Giggle},
    {"spiew", EffectRecipe::Melody},
    {"tanczy", EffectRecipe::Melody},
    {"chrap", EffectRecipe::Snore},
    {"snore", EffectRecipe::Snore},
    {"sleep", EffectRecipe::Snore},
    {"spi", EffectRecipe::Snore},
    {"lew", EffectRecipe::Growl},
    {"gada", EffectRecipe::Voice},
    {"mowi", EffectRecipe::Voice},
    {"krzycz", EffectRecipe::Voice},
    {"krzyk", EffectRecipe::Voice},
    {"wrzeszcz", EffectRecipe::Voice},
    {"hmm", EffectRecipe::Voice},
    {"_ooo_", EffectRecipe::Voice},
    {"_uuu_", EffectRecipe::Voice},
    {"wohoo", EffectRecipe::Voice},
    {"ziewa", EffectRecipe::Voice},
    {"placze", EffectRecipe::Voice},
    {"czyta", EffectRecipe::Voice},
    {"jezyk", EffectRecipe::Voice},
    {"buzi", EffectRecipe::Voice},
    {"wzdech", EffectRecipe::Whoosh},
    {"wzdycha", EffectRecipe::Whoosh},
    // Instruments and music.
    {"igla", EffectRecipe::Scratch},
    {"krece", EffectRecipe::Ratchet},
    {"nutk", EffectRecipe::Bells},
    {"dzwon", EffectRecipe::Bells},
    {"bell", EffectRecipe::Bells},
    {"gitar", EffectRecipe::Melody},
    {"radio_pstryk", EffectRecipe::Click},
    {"radio", EffectRecipe::Melody},
    {"radia", EffectRecipe::Melody},
    {"rozek", EffectRecipe::Melody},
    {"zamek", EffectRecipe::Bells},
    {"pianin", EffectRecipe::Melody},
    {"flet", EffectRecipe::Melody},
    {"trab", EffectRecipe::Melody},
    {"melod", EffectRecipe::Melody},
    {"music", EffectRecipe::Melody},
    {"muzyk", EffectRecipe::Melody},
    {"gramfon", EffectRecipe::Melody},
    {"gramofon", EffectRecipe::Melody},
    {"gramafon", EffectRecipe::Melody},
    {"gra_", EffectRecipe::Melody},
    {"intro", EffectRecipe::Melody},
    {"beben", EffectRecipe::Drum},
    {"drum", EffectRecipe::Drum},
    {"serce", EffectRecipe::Drum},
    // What a sound is by its cause: eating, scratching, clapping, bursting, weather, fire,
    // motors, clocks, electricity, tools.
    {"owca", EffectRecipe::Bleat},  // a grazing sheep bleats rather than munches
    {"owce", EffectRecipe::Bleat},
    {"_je_", EffectRecipe::Munch},
    {"gryz", EffectRecipe::Munch},
    {"oblizuje", EffectRecipe::Munch},
    {"lize", EffectRecipe::Munch},
    {"chrup", EffectRecipe::Munch},
    {"drapie", EffectRecipe::Scratch},
    {"scratch", EffectRecipe::Scratch},
    {"kopie", EffectRecipe::Scratch},
    {"klaszcze", EffectRecipe::Clap},
    {"clap", EffectRecipe::Clap},
    {"wybuch", EffectRecipe::Bang},
    {"strzal", EffectRecipe::Bang},
    {"hit", EffectRecipe::Drum},
    {"podbici", EffectRecipe::Drum},
    {"strzela", EffectRecipe::Pop},
    {"pop", EffectRecipe::Pop},
    {"balon", EffectRecipe::Boing},
    {"uderza", EffectRecipe::Bang},
    {"pekanie", EffectRecipe::Pop},
    {"peka", EffectRecipe::Clack},
    {"deszcz", EffectRecipe::Rain},
    {"krople", EffectRecipe::Rain},
    {"prysznic", EffectRecipe::Rain},
    {"sika", EffectRecipe::Water},
    {"grzmot", EffectRecipe::Thunder},
    {"burz", EffectRecipe::Thunder},
    {"piorun", EffectRecipe::Thunder},
    {"prad", EffectRecipe::Zap},
    {"electric", EffectRecipe::Zap},
    {"porazon", EffectRecipe::Zap},
    {"chmur", EffectRecipe::Thunder},
    {"on_off", EffectRecipe::Click},
    {"wiatracz", EffectRecipe::Hum},
    {"wiatrak", EffectRecipe::Hum},
    {"wiatr", EffectRecipe::Wind},
    {"wind", EffectRecipe::Wind},
    {"silnik", EffectRecipe::Hum},
    {"mixer", EffectRecipe::Hum},
    {"mikser", EffectRecipe::Hum},
    {"wiertark", EffectRecipe::Hum},
    {"jetpack", EffectRecipe::Hum},
    {"kolka", EffectRecipe::Hum},
    {"rdzen", EffectRecipe::Hum},
    {"peryskop", EffectRecipe::Hum},
    {"przewij", EffectRecipe::Hum},
    {"motor", EffectRecipe::Hum},
    {"patrzasa", EffectRecipe::Ratchet},
    {"trzesie", EffectRecipe::Ratchet},
    {"przycisk", EffectRecipe::Click},
    {"guzik", EffectRecipe::Click},
    {"maszyn", EffectRecipe::Hum},
    {"latajac", EffectRecipe::Whoosh},
    {"blow", EffectRecipe::Whoosh},
    {"open_match", EffectRecipe::Clack},
    {"smazy", EffectRecipe::Sizzle},
    {"fire", EffectRecipe::Sizzle},
    {"ogien", EffectRecipe::Sizzle},
    {"para_", EffectRecipe::Sizzle},
    {"match", EffectRecipe::Sizzle},
    {"zapalek", EffectRecipe::Sizzle},
    {"zapalk", EffectRecipe::Sizzle},
    {"swiec", EffectRecipe::Sizzle},
    {"zegar", EffectRecipe::Tick},
    {"tyka", EffectRecipe::Tick},
    {"klawiatur", EffectRecipe::Tick},
    {"cyferk", EffectRecipe::Beep},
    {"bip", EffectRecipe::Beep},
    {"antena", EffectRecipe::Beep},
    {"hologram", EffectRecipe::Beep},
    {"wajcha", EffectRecipe::Ratchet},
    {"aparat", EffectRecipe::Shutter},
    {"blaszk", EffectRecipe::Clank},
    {"moneta", EffectRecipe::Chime},
    // Falls, jumps and rises.
    {"upada", EffectRecipe::Fall},
    {"opada", EffectRecipe::Fall},
    {"spada", EffectRecipe::Fall},
    {"odpada", EffectRecipe::Fall},
    {"zjezdza", EffectRecipe::Fall},
    {"laduje", EffectRecipe::Fall},
    {"zaluzj", EffectRecipe::Ratchet},
    {"na_dol", EffectRecipe::Fall},
    {"w_dol", EffectRecipe::Fall},
    {"gasnie", EffectRecipe::Fall},
    {"skacze", EffectRecipe::Boing},
    {"skacza", EffectRecipe::Boing},
    {"skok", EffectRecipe::Boing},
    {"podrzuca", EffectRecipe::Boing},
    {"odbija", EffectRecipe::Boing},
    {"wyskakuj", EffectRecipe::Boing},
    {"sprezyn", EffectRecipe::Boing},
    {"boing", EffectRecipe::Boing},
    {"jump", EffectRecipe::Boing},
    {"pilka", EffectRecipe::Boing},
    {"galaret", EffectRecipe::Boing},
    {"nozycz", EffectRecipe::Snip},
    {"nozyc", EffectRecipe::Snip},
    {"zapala", EffectRecipe::Rise},
    {"do_gor", EffectRecipe::Rise},
    {"rosnie", EffectRecipe::Rise},
    {"podnosi", EffectRecipe::Rise},
    {"startuje", EffectRecipe::Rise},
    {"powieksz", EffectRecipe::Rise},
    {"wybrzusza", EffectRecipe::Rise},
    {"wysysan", EffectRecipe::Whoosh},
    {"wyzsan", EffectRecipe::Whoosh},
    {"powstaje", EffectRecipe::Rise},
    {"ufok", EffectRecipe::Voice},
    {"ufo", EffectRecipe::Rise},
    // Rubbing, winding and creaking.
    {"ociera", EffectRecipe::Squeak},
    {"wycieraczk", EffectRecipe::Squeak},
    {"odcisk", EffectRecipe::Squeak},
    {"napina", EffectRecipe::Squeak},
    {"napini", EffectRecipe::Squeak},
    {"_sq", EffectRecipe::Squeak},
    {"naplenia", EffectRecipe::Squeak},
    {"nakreca", EffectRecipe::Ratchet},
    {"kreci", EffectRecipe::Ratchet},
    {"kreca", EffectRecipe::Ratchet},
    {"kolowrot", EffectRecipe::Ratchet},
    {"korb", EffectRecipe::Ratchet},
    {"wedk", EffectRecipe::Ratchet},
    {"ster", EffectRecipe::Ratchet},
    {"robot", EffectRecipe::Ratchet},
    {"paszcz", EffectRecipe::Clack},
    {"szczeki", EffectRecipe::Clack},
    {"zamach", EffectRecipe::Whoosh},
    {"odwraca", EffectRecipe::Creak},
    {"drzwi", EffectRecipe::Creak},
    {"skrzyp", EffectRecipe::Creak},
    {"brama", EffectRecipe::Creak},
    {"zawor", EffectRecipe::Creak},
    {"deska", EffectRecipe::Creak},
    {"galaz", EffectRecipe::Creak},
    {"galez", EffectRecipe::Creak},
    {"maszt", EffectRecipe::Creak},
    {"stuk", EffectRecipe::Clack},
    {"pomnik", EffectRecipe::Creak},
    {"drewn", EffectRecipe::Creak},
    {"drewien", EffectRecipe::Creak},
    {"lezak", EffectRecipe::Creak},
    {"hipnoz", EffectRecipe::Sparkle},
    {"meduza", EffectRecipe::Sparkle},
    {"swiatlo_okno", EffectRecipe::Click},
    {"okno", EffectRecipe::Creak},
    // Animals and their calls.
    {"konefk", EffectRecipe::Whoosh},
    {"kotwic", EffectRecipe::Clank},
    {"kot", EffectRecipe::Miaow},
    {"meow", EffectRecipe::Miaow},
    {"cat_", EffectRecipe::Miaow},
    {"fokopies", EffectRecipe::Seal},
    {"foka", EffectRecipe::Seal},
    {"pies", EffectRecipe::Bark},
    {"psu", EffectRecipe::Bark},
    {"szczeka", EffectRecipe::Bark},
    {"kon", EffectRecipe::Neigh},
    {"rumak", EffectRecipe::Neigh},
    {"byk", EffectRecipe::Moo},
    {"krow", EffectRecipe::Moo},
    {"zaba", EffectRecipe::Croak},
    {"jaszczurk", EffectRecipe::Croak},
    {"kurczak", EffectRecipe::Cluck},
    {"kura", EffectRecipe::Cluck},
    {"sowa", EffectRecipe::Hoot},
    {"kukulk", EffectRecipe::Cuckoo},
    {"kaczk", EffectRecipe::Quack},
    {"pszczol", EffectRecipe::Buzz},
    {"mucha", EffectRecipe::Buzz},
    {"muchy", EffectRecipe::Buzz},
    {"wazka", EffectRecipe::Buzz},
    {"skrzydl", EffectRecipe::Whoosh},
    {"nietoperz", EffectRecipe::Squeak},
    {"skrzecz", EffectRecipe::Squeak},
    {"mysz", EffectRecipe::Squeak},
    {"piskle", EffectRecipe::Chirp},
    {"pisk", EffectRecipe::Squeak},
    {"piszcz", EffectRecipe::Squeak},
    {"squeak", EffectRecipe::Squeak},
    {"ptak", EffectRecipe::Chirp},
    {"ptasz", EffectRecipe::Chirp},
    {"bird", EffectRecipe::Chirp},
    {"cwier", EffectRecipe::Chirp},
    {"zajac", EffectRecipe::Boing},
    {"krab", EffectRecipe::Clack},
    {"pajak", EffectRecipe::Scratch},
    {"motyl", EffectRecipe::Whoosh},
    {"ryk", EffectRecipe::Growl},
    {"potw", EffectRecipe::Growl},
    {"growl", EffectRecipe::Growl},
    {"warczy", EffectRecipe::Growl},
    {"_off_", EffectRecipe::Fall},
    {"_on_", EffectRecipe::Rise},
    // Water.
    {"przelew", EffectRecipe::Water},
    {"plynie", EffectRecipe::Water},
    {"kran", EffectRecipe::Water},
    {"strumien", EffectRecipe::Water},
    {"ciecz", EffectRecipe::Water},
    {"rura", EffectRecipe::Water},
    {"bable", EffectRecipe::Water},
    {"babble", EffectRecipe::Water},
    {"wzbier", EffectRecipe::Water},
    {"miesza", EffectRecipe::Water},
    {"wpada", EffectRecipe::Splash},
    {"splash", EffectRecipe::Splash},
    {"plusk", EffectRecipe::Splash},
    {"plum", EffectRecipe::Splash},
    {"kropl", EffectRecipe::Splash},
    {"drop", EffectRecipe::Splash},
    {"ryba", EffectRecipe::Splash},
    {"rekin", EffectRecipe::Splash},
    {"woda", EffectRecipe::Water},
    {"wod", EffectRecipe::Splash},
    {"water", EffectRecipe::Splash},
    // Things: metal, glass, paper, magic.
    {"mlot", EffectRecipe::Clank},
    {"metal", EffectRecipe::Clank},
    {"miecz", EffectRecipe::Clank},
    {"tarcz", EffectRecipe::Clank},
    {"helm", EffectRecipe::Clank},
    {"garnek", EffectRecipe::Clank},
    {"gar_", EffectRecipe::Clank},
    {"pokryw", EffectRecipe::Clank},
    {"patelni", EffectRecipe::Clank},
    {"narzedzi", EffectRecipe::Clank},
    {"dzida", EffectRecipe::Clank},
    {"filizank", EffectRecipe::Clink},
    {"sloik", EffectRecipe::Clink},
    {"szklan", EffectRecipe::Clink},
    {"kostka_lodu", EffectRecipe::Clink},
    {"drink", EffectRecipe::Clink},
    {"okular", EffectRecipe::Clink},
    {"miseczk", EffectRecipe::Clink},
    {"lornetk", EffectRecipe::Clink},
    {"map", EffectRecipe::Rustle},
    {"papier", EffectRecipe::Rustle},
    {"kartk", EffectRecipe::Rustle},
    {"gazet", EffectRecipe::Rustle},
    {"list", EffectRecipe::Rustle},
    {"ksiazk", EffectRecipe::Rustle},
    {"material", EffectRecipe::Rustle},
    {"flag", EffectRecipe::Rustle},
    {"skarpet", EffectRecipe::Rustle},
    {"gacie", EffectRecipe::Rustle},
    {"pranie", EffectRecipe::Rustle},
    {"sianko", EffectRecipe::Rustle},
    {"kapci", EffectRecipe::Rustle},
    {"siatk", EffectRecipe::Rustle},
    {"sieci", EffectRecipe::Rustle},
    {"miotl", EffectRecipe::Rustle},
    {"zloto", EffectRecipe::Sparkle},
    {"star_", EffectRecipe::Sparkle},
    {"gwiazd", EffectRecipe::Sparkle},
    {"magic", EffectRecipe::Sparkle},
    {"blysk", EffectRecipe::Sparkle},
    {"rozdzk", EffectRecipe::Sparkle},
    {"drzew", EffectRecipe::Rise},
    {"krysztal", EffectRecipe::Sparkle},
    {"kwiat", EffectRecipe::Sparkle},
    {"pojawia", EffectRecipe::Sparkle},
    {"lizaki", EffectRecipe::Sparkle},
    // Opening, closing, pressing and moving.
    {"otwiera", EffectRecipe::Squeak},
    {"otwieran", EffectRecipe::Squeak},
    {"zamyka", EffectRecipe::Clack},
    {"domyka", EffectRecipe::Clack},
    {"kosc", EffectRecipe::Clack},
    {"orzech", EffectRecipe::Clack},
    {"kostk", EffectRecipe::Clack},
    {"muszel", EffectRecipe::Clack},
    {"muszl", EffectRecipe::Clack},
    {"sheet", EffectRecipe::Whoosh},
    {"zacisk", EffectRecipe::Clack},
    {"claw", EffectRecipe::Clack},
    {"puk", EffectRecipe::Clack},
    {"bach", EffectRecipe::Drum},
    {"bum", EffectRecipe::Drum},
    {"klik", EffectRecipe::Click},
    {"click", EffectRecipe::Click},
    {"button", EffectRecipe::Click},
    {"wlacz", EffectRecipe::Click},
    {"pstryk", EffectRecipe::Click},
    {"swiatl", EffectRecipe::Click},
    {"lampk", EffectRecipe::Click},
    {"zarowk", EffectRecipe::Click},
    {"oko", EffectRecipe::Click},
    {"oczy", EffectRecipe::Click},
    {"latar", EffectRecipe::Click},
    {"zoom", EffectRecipe::Whoosh},
    {"macha", EffectRecipe::Whoosh},
    {"wysuwa", EffectRecipe::Whoosh},
    {"rozklada", EffectRecipe::Whoosh},
    {"szuflad", EffectRecipe::Whoosh},
    {"reka", EffectRecipe::Whoosh},
    {"lapa", EffectRecipe::Whoosh},
    {"obrot", EffectRecipe::Whoosh},
    {"obraca", EffectRecipe::Whoosh},
    {"przesuw", EffectRecipe::Whoosh},
    {"odsuwa", EffectRecipe::Whoosh},
    {"zasuwa", EffectRecipe::Whoosh},
    {"sciaga", EffectRecipe::Whoosh},
    {"ciagne", EffectRecipe::Whoosh},
    {"buja", EffectRecipe::Whoosh},
    {"powietrz", EffectRecipe::Whoosh},
    {"zaslon", EffectRecipe::Whoosh},
    {"ogon", EffectRecipe::Whoosh},
    {"obraz", EffectRecipe::Whoosh},
    {"grawitac", EffectRecipe::Whoosh},
    {"opuszcz", EffectRecipe::Ratchet},
    {"wachlarz", EffectRecipe::Whoosh},
    {"fajk", EffectRecipe::Whoosh},
    {"dymek", EffectRecipe::Whoosh},
    {"puff", EffectRecipe::Whoosh},
    {"poduszk", EffectRecipe::Whoosh},
    {"wyciag", EffectRecipe::Whoosh},
    {"wyrzuca", EffectRecipe::Whoosh},
    {"rzuca", EffectRecipe::Whoosh},
    {"leci", EffectRecipe::Whoosh},
    {"kometa", EffectRecipe::Whoosh},
    {"planet", EffectRecipe::Whoosh},
    {"laska", EffectRecipe::Whoosh},
    {"_kij_", EffectRecipe::Whoosh},
    {"walek", EffectRecipe::Whoosh},
    {"walec", EffectRecipe::Whoosh},
    {"chowa", EffectRecipe::Whoosh},
    {"pokaz", EffectRecipe::Whoosh},
    {"swish", EffectRecipe::Whoosh},
    {"whoosh", EffectRecipe::Whoosh},
    {"slide", EffectRecipe::Whoosh},
    {"jedzie", EffectRecipe::Whoosh},
    {"sprint", EffectRecipe::Whoosh},
    // Creatures without a call of their own talk; sweets squish.
    {"zorp", EffectRecipe::Voice},
    {"zarp", EffectRecipe::Voice},
    {"nibbet", EffectRecipe::Voice},
    {"tupp", EffectRecipe::Voice},
    {"stwor", EffectRecipe::Voice},
    {"ludzik", EffectRecipe::Voice},
    {"ludek", EffectRecipe::Voice},
    {"kosmit", EffectRecipe::Voice},
    {"imperator", EffectRecipe::Voice},
    {"ksiezniczk", EffectRecipe::Voice},
    {"ksiezyc", EffectRecipe::Voice},
    {"truskaw", EffectRecipe::Voice},
    {"maskotk", EffectRecipe::Squeak},
    {"_mis_", EffectRecipe::Squeak},
    {"ciast", EffectRecipe::Squish},
    {"babecz", EffectRecipe::Squish},
    {"mufin", EffectRecipe::Squish},
    {"jablk", EffectRecipe::Squish},
    {"czekolad", EffectRecipe::Squish},
    {"czeresni", EffectRecipe::Squish},
    {"zelk", EffectRecipe::Squish},
    {"oreo", EffectRecipe::Squish},
    {"paczek", EffectRecipe::Squish},
    {"rodzyn", EffectRecipe::Squish},
    {"rogal", EffectRecipe::Squish},
    {"lizak", EffectRecipe::Squish},
    {"landryn", EffectRecipe::Squish},
    {"cukier", EffectRecipe::Squish},
    {"draza", EffectRecipe::Squish},
    {"wafel", EffectRecipe::Squish},
    {"banan", EffectRecipe::Squish},
    {"kanapk", EffectRecipe::Squish},
    {"kanpak", EffectRecipe::Squish},
    {"pianka", EffectRecipe::Squish},
    {"grzyb", EffectRecipe::Boing},
};

// What a seed may pick for a name without a telling word: the lively, short ones, none of
// them a tune, a call or a voice.
constexpr std::array<EffectRecipe, 10> kPool{{
    EffectRecipe::Boing,
    EffectRecipe::Pop,
    EffectRecipe::Chime,
    EffectRecipe::Whoosh,
    EffectRecipe::Click,
    EffectRecipe::Squeak,
    EffectRecipe::Drum,
    EffectRecipe::Sparkle,
    EffectRecipe::Rise,
    EffectRecipe::Clack,
}};

// Lower-cases byte by byte. The cast to unsigned char is required, as tolower() is undefined for
// negative values, which a plain char can hold when a name has non-ASCII letters.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Words are matched at the start of a name part ("m02_kon_dzwonek" has the part "dzwonek"),
// so that "kon" does not fire inside "okno". A word ending in "_" is a whole part and is
// matched anywhere ("star_" in "star_sound" but not in "stary"); one also starting with "_"
// must be a whole part ("_on_" in "swiatlo_on" but not in "kon_dzwonek").
bool hasWord(const std::string& name, std::string_view word) {
  // Wrapping the name in underscores lets the first and last parts match too: "swiatlo_on" becomes
  // "_swiatlo_on_" and so holds "_on_". A word with only the leading mark, such as "_sq", also
  // comes this way and matches any part that begins with it after an underscore.
  if (!word.empty() && word.front() == '_') {
    return ("_" + name + "_").find(word) != std::string::npos;
  }
  // The underscore added to the name lets the word match at its very end: "para" is searched as
  // "para_". The letter before the match is not checked here, unlike in the loop below.
  if (!word.empty() && word.back() == '_') return (name + "_").find(word) != std::string::npos;
  std::size_t pos = 0;
  while ((pos = name.find(word, pos)) != std::string::npos) {
    // A digit or an underscore before the match counts as the start of a part, only a letter rules
    // it out. The unsigned char cast is needed for isalpha() just as for tolower().
    const bool atStart = pos == 0 || !std::isalpha(static_cast<unsigned char>(name[pos - 1]));
    if (atStart) return true;
    // A rejected hit must not end the search. In "balkon_kon" the word "kon" is first found at 3,
    // after the letter l, and refused; moving on one character finds it again at 7, after the
    // underscore, and accepts it.
    ++pos;
  }
  return false;
}

// A word as it stands in a name, without the underscores that mark a whole part.
std::string trimMarks(std::string_view word) {
  while (!word.empty() && word.front() == '_') word.remove_prefix(1);
  while (!word.empty() && word.back() == '_') word.remove_suffix(1);
  // The trimmed word goes into the EffectChoice as the reason for the pick, so "_baby_" is
  // reported as "baby".
  return std::string(word);
}

using Samples = std::vector<double>;

// Makes a silent buffer of at least 10 ms (441 samples). The zeros matter because many renderers
// add to the buffer rather than assign, and the minimum keeps the buffer from being empty, so
// divisions by its length are sound.
Samples make(double seconds) { return Samples(std::size_t(std::max(0.01, seconds) * kRate), 0.0); }

// Sample index to seconds. Given a buffer's size it yields the buffer's length, and given i - from
// it yields the time since an event began.
double timeOf(std::size_t i) { return double(i) / kRate; }

// Adds a bell-like tone (a few inharmonic partials) starting at `start`.
void addBell(Samples& out, double start, double hz, double gain, double tau) {
  // Each row is a frequency ratio and a level. The ratio also speeds up the decay below, so the
  // high partials give the strike its brightness and then leave the fundamental ringing.
  static const double kPartials[4][2] = {{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.15}, {8.93, 0.06}};
  const std::size_t from = std::size_t(start * kRate);
  // Tones are summed into what is already there, so bells may overlap. One that starts beyond the
  // end adds nothing, and one that is still ringing at the end is cut there and smoothed by the
  // fade in finish().
  for (std::size_t i = from; i < out.size(); ++i) {
    const double t = timeOf(i - from);
    double s = 0.0;
    for (const auto& p : kPartials) {
      // Partials above about 20 kHz are dropped, as anything past half the sample rate would fold
      // back as a false lower tone. For a bell at 2637 Hz the partial at 8.93 times (23.5 kHz) is
      // left out and the one at 5.4 times (14.2 kHz) stays.
      if (hz * p[0] > kRate / 2.2) continue;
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
    // After eight decay times the blip is treated as silent, which keeps the cost tied to the blip
    // and not to the buffer. With tau = 0.012 it stops after 96 ms, about 4,200 samples. Renderers
    // that scatter dozens of blips rely on this.
    if (t > tau * 8) break;
    out[i] += gain * std::sin(kTwoPi * hz * t) * pluck(t, 0.002, tau);
  }
}

// A plucked string (Karplus-Strong), deterministic through the seeded noise.
void addPluck(Samples& out, double start, double hz, double gain, double seconds,
              SoundRandom& rng) {
  // The delay line's length sets the pitch: 110 Hz gives 400 samples, which sounds at 110.25 Hz
  // because the length is cut to a whole number. The minimum of 2 keeps the neighbour lookup below
  // meaningful and avoids a modulo by zero for a very high pitch.
  const std::size_t period = std::max<std::size_t>(2, std::size_t(kRate / hz));
  std::vector<double> line(period);
  // The burst of noise is the pluck itself. It takes one draw for each sample of the period, so
  // the pitch of a note also decides where the shared random stream stands for whatever is drawn
  // next.
  for (double& v : line) v = rng.noise();
  const std::size_t from = std::size_t(start * kRate);
  const std::size_t count = std::size_t(seconds * kRate);
  double prev = 0.0;
  for (std::size_t n = 0; n < count && from + n < out.size(); ++n) {
    const std::size_t k = n % period;
    const double v = line[k];
    // Each pass replaces a sample by the mean of itself and its neighbour, slightly reduced. The
    // averaging wears the high harmonics away first and the factor 0.996 lets the whole string
    // die, which is what turns looped noise into a string.
    const double next = 0.996 * 0.5 * (v + line[(k + 1) % period]);
    line[k] = next;
    // The output is averaged with the previous raw sample to soften the attack. This smoothing
    // stays out of the delay line, since feeding it back would shorten the note.
    const double smooth = 0.5 * (v + prev);
    prev = v;
    out[from + n] += gain * smooth * fades(timeOf(n), seconds, 0.002, 0.05);
  }
}

// A spring: the pitch drops from f0 to 0.55 of it, so 400 Hz sinks towards 220 Hz, while a wobble
// of up to 18% rides on top and dies away. Assigns to the buffer instead of adding, so it suits
// only a buffer with nothing in it yet.
void renderBoing(Samples& out, SoundRandom& rng) {
  const double f0 = rng.range(220, 420), wobble = rng.range(10, 17);
  Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double hz = f0 * (0.55 + 0.45 * std::exp(-t * 5.0)) *
                      (1.0 + 0.18 * std::sin(kTwoPi * wobble * t) * std::exp(-t * 2.5));
    // The oscillator is stepped because the pitch changes on every sample. Computing the sine from
    // pitch times t would make the phase leap whenever the pitch moved.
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
    // The pitch falls from hi to lo with a time constant of about 17 ms, which the ear takes as a
    // pop rather than a glide. The few milliseconds of noise added below give it its edge.
    const double hz = lo + (hi - lo) * std::exp(-t * 60.0);
    double s = osc.step(hz, kRate) * pluck(t, 0.001, 0.035);
    s += 0.3 * lp.step(rng.noise(), 3000, kRate) * pluck(t, 0.0005, 0.004);
    out[i] = s;
  }
}

void renderChime(Samples& out, SoundRandom& rng) {
  // A base note of MIDI 72 to 81, answered by a second bell a fifth (1.5) or a major third (1.25)
  // above it, so the two agree whatever the seed.
  const double base = midiToHz(72 + rng.below(10));
  addBell(out, 0.0, base, 0.6, 0.5);
  addBell(out, rng.range(0.09, 0.16), base * (rng.below(2) ? 1.5 : 1.25), 0.45, 0.5);
}

void renderWhoosh(Samples& out, SoundRandom& rng) {
  const double lo = rng.range(250, 450), hi = rng.range(1600, 3200);
  const double len = timeOf(out.size());
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double x = t / len;
    // The filter's centre climbs from lo to hi and returns. The power 0.8 brings the peak forward
    // to about 42% of the length, so the sound rushes in faster than it leaves.
    const double centre = lo + (hi - lo) * std::sin(std::numbers::pi * std::pow(x, 0.8));
    out[i] = f.bandpass(rng.noise(), centre, 2.5, kRate) * std::pow(swell(t, len), 1.5);
  }
}

void renderClick(Samples& out, SoundRandom& rng) {
  // A soft interface "tock": a short wooden knock and a pleasant blip above it.
  const double hz = rng.range(900, 1400);
  // With hz = 1000 these are 1000 Hz and 500 Hz struck together, then a weaker 1500 Hz one 12 ms
  // later. The whole click is over long before its fixed length of 0.12 s would matter to the
  // longest-lived layer's level.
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
    // One full sine cycle over the sound, so the pitch rises, falls through the base and returns.
    // With base 1800 and depth 500 it touches 2300 Hz a quarter of the way in and 1300 Hz at three
    // quarters.
    const double hz = base + depth * std::sin(std::numbers::pi * 2.0 * t / len);
    const double s = osc.step(hz, kRate);
    out[i] = (s + 0.15 * std::sin(2.0 * osc.phase)) * swell(t, len);
  }
}

void renderDrum(Samples& out, SoundRandom& rng) {
  // One or two beats. The start is h times a random gap, so the first beat lands at zero whatever
  // is drawn, and the second follows 0.14 to 0.2 s later at 0.7 of the level. Beats are added,
  // letting the first ring on under the second.
  const double hits = 1 + rng.below(2);
  for (int h = 0; h < hits; ++h) {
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
    // The wash darkens as it settles: its cutoff runs from 5600 Hz down towards 600 Hz.
    const double cutoff = 600 + 5000 * std::exp(-t * 6.0);
    const double wash = lp.step(rng.noise(), cutoff, kRate) * pluck(t - 0.02, 0.01, 0.18);
    out[i] = 0.8 * plop + 0.9 * wash * fades(t, len, 0.0, 0.1);
  }
  // Three to six droplets, placed between 0.12 s and 70% of the length. They have to follow the
  // loop above, which assigns to the buffer and would wipe out anything added earlier. The same
  // order holds for the bubbles, raindrops and pops in the other renderers.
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
  // Two seeds in three play the notes from the top down, the rest from the bottom up.
  const bool falling = rng.below(3) != 0;
  for (int n = 0; n < notes; ++n) {
    const int degree = falling ? notes - 1 - n : n;
    // Takes every other step of the five-note scale, carrying into the next octave by the
    // division. For four notes the offsets are 0, 4, 9 and 14 semitones (the last is step 6: 2 +
    // 12), heard as 14, 9, 4, 0 when falling.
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
      // Even chirps sweep up and odd ones down. A chirp lasts 50 to 80 ms and the gap is at least
      // 100 ms, so there is silence between them.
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
    const double phase = std::fmod(t, cycle) / cycle;
    double s = 0.0;
    // The first 55% of a cycle is the breath in, the rest the breath out. A cycle of 2 s gives 1.1
    // s and 0.9 s. The envelopes are measured in phase, not in seconds, so they stretch with the
    // cycle.
    if (phase < 0.55) {
      const double env = swell(phase, 0.55);
      // Raising the 0-to-1 sine to the sixth power narrows it to brief pulses with quiet between
      // them, which makes a rattle out of what would be a plain low tone.
      const double pulse = std::pow(0.5 + 0.5 * std::sin(kTwoPi * buzz * t), 6.0);
      s = env * (0.6 * pulse + 0.4 * lp.step(rng.noise(), 500, kRate));
    } else {
      const double env = swell(phase - 0.55, 0.45);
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
    // Step 5 is the root again, 12 semitones up, so the random walk ends as a finished tune. This
    // last note also rings for a fixed 0.9 s instead of three beats.
    if (last) degree = 5;  // land on the octave of the root
    const int note = root + kPentatonic[degree % 5] + 12 * (degree / 5);
    addPluck(out, n * beat, midiToHz(note), 0.6, last ? 0.9 : beat * 3.0, rng);
    // The walk moves by -1 to +3 steps and so tends upwards, held within steps 0 to 7. Step 7 is
    // the highest pitch it can reach: scale step 2 plus an octave, 16 semitones above the root.
    degree = std::clamp(degree + rng.below(5) - 1, 0, 7);
  }
}

void renderClack(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(600, 950);
  // Two tones at the unrelated ratio 2.3 make a knock instead of a note. The second knock, 60 to
  // 100 ms later and 12% higher, turns it into a clack.
  addBlip(out, 0.0, hz, 0.7, 0.018);
  addBlip(out, 0.0, hz * 2.3, 0.3, 0.01);
  addBlip(out, rng.range(0.06, 0.1), hz * 1.12, 0.5, 0.02);
}

void renderSparkle(Samples& out, SoundRandom& rng) {
  static const int kMajor[3] = {0, 4, 7};
  const int root = 79 + rng.below(5);
  const int notes = 6 + rng.below(3);
  const double gap = rng.range(0.045, 0.07);
  for (int n = 0; n < notes; ++n) {
    // A major chord climbing through the octaves: 0, 4, 7, 12, 16, 19 and so on. The pitch is held
    // at note 100, so from root 79 the sixth note is 98 and the seventh, which would be 103,
    // sounds at 100.
    const int note = root + kMajor[n % 3] + 12 * (n / 3);
    addBell(out, n * gap, midiToHz(std::min(note, 100)), 0.3, 0.35);
  }
}

// Shared by Rise and Fall, which differ in the direction of the glide and in the landing that only
// a fall has. Rise uses the whole buffer, while Fall keeps the last 30% for its bump.
void renderSweep(Samples& out, SoundRandom& rng, bool up) {
  const double a = rng.range(280, 400), b = a * rng.range(2.2, 3.0);
  const double total = timeOf(out.size());
  // A fall whistles down and lands with a soft bump.
  const double len = up ? total : total * 0.7;
  Osc osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    if (t >= len) break;
    const double x = t / len;
    // The glide is exponential, so that it moves by equal musical intervals in equal times. Rising
    // from 300 to 750 Hz it passes 474 Hz halfway, not 525 Hz.
    const double hz = up ? a * std::pow(b / a, x) : b * std::pow(a / b, x);
    const double vib = 1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t);
    const double s = osc.step(hz * vib, kRate);
    out[i] = (s + 0.2 * std::sin(2.0 * osc.phase)) * fades(t, len, 0.02, 0.12) * (0.7 + 0.3 * x);
  }
  if (up) return;
  Osc bump;
  OnePole lp;
  // The bump starts at 97% of the whistle, under its fade-out, so no gap is heard between the fall
  // and the landing. It is added for that reason; assigning would cut the whistle's end off.
  for (std::size_t i = std::size_t(len * kRate * 0.97); i < out.size(); ++i) {
    const double t = timeOf(i) - len * 0.97;
    out[i] += (1.1 * bump.step(55 + 60 * std::exp(-t * 30.0), kRate) +
               0.4 * lp.step(rng.noise(), 1200, kRate)) *
              pluck(t, 0.003, 0.06);
  }
}

void renderRatchet(Samples& out, SoundRandom& rng) {
  const int clicks = 8 + rng.below(6);
  const double gap = rng.range(0.03, 0.045);
  const double hz = rng.range(1800, 2600);
  // Eight to thirteen clicks at an even pace. Every second one is 3% higher, like a pawl on
  // alternate teeth. If the longest run does not fit the buffer, the clicks that start beyond its
  // end add nothing.
  for (int c = 0; c < clicks; ++c) {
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
    // Called only to move the phase on; the returned sample is not used. The sum below reads
    // osc.phase to build six harmonics that stay locked to the wobbling pitch, which is a sawtooth
    // with no content near the top of the spectrum.
    osc.step(hz, kRate);
    double saw = 0.0;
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
    // Filters are made anew for each syllable, so one does not ring on into the next.
    Svf a, b;
    double phase = 0.0;
    const double len = gap * 0.7;
    // Each syllable is 7% lower than the one before: 300 Hz is followed by 279 and about 259 Hz.
    const double pitch = f0 * std::pow(0.93, n);
    const std::size_t from = std::size_t(n * gap * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > len) break;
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
    // A narrow band of noise whose centre sways between 200 and 800 Hz, a little less than once a
    // second, so the flow does not sound like steady hiss.
    const double gurgle = f.bandpass(rng.noise(), 500 + 300 * std::sin(kTwoPi * 0.7 * t), 4, kRate);
    out[i] = (0.5 * wash + 0.35 * gurgle) * fades(t, len, 0.05, 0.05);
  }
  const int bubbles = int(len * 9);
  // About nine bubbles a second, 16 in a sound of 1.8 s. A bubble lasts 50 ms and rises in pitch
  // by up to 20%, and its start is kept 50 ms clear of the end so that it fits whole.
  for (int b = 0; b < bubbles; ++b) {
    const double start = rng.range(0.0, len - 0.05);
    Osc osc;
    const double hz = rng.range(600, 1400);
    const std::size_t from = std::size_t(start * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double bt = timeOf(i - from);
      if (bt > 0.05) break;
      out[i] += 0.15 * osc.step(hz * (1.0 + 4.0 * bt), kRate) * pluck(bt, 0.003, 0.012);
    }
  }
}

// A voiced call: a buzzing source at the pitch `pitch(x)` through two vowel formants
// `formants(x)` (x runs from 0 to 1 over the call), with some breath. Animals and voices
// are such calls with their own pitch and vowel contours.
template <class Pitch, class Formants>
void addCall(Samples& out, double start, double len, Pitch pitch, Formants formants, double gain,
             double breath, SoundRandom& rng) {
  // Filter state and phase belong to one call, so calls can follow or overlap one another in the
  // same buffer. The output is added, and the part beyond the buffer's end is dropped.
  Svf a, b;
  OnePole smooth;
  double phase = 0.0;
  const std::size_t from = std::size_t(std::max(0.0, start) * kRate);
  for (std::size_t i = from; i < out.size(); ++i) {
    const double t = timeOf(i - from);
    if (t >= len) break;
    const double x = t / len;
    // The pitch contour is summed into a phase counted in cycles and kept between 0 and 1. The
    // contour may thus bend in any way without breaking the wave.
    phase += pitch(x) / kRate;
    phase -= std::floor(phase);
    // The sawtooth is softened before the formant filters, as its sharp edge would otherwise add a
    // harsh buzz above the vowel.
    const double buzz = smooth.step(1.0 - 2.0 * phase, 6000, kRate);
    const double src = buzz + breath * rng.noise();
    const auto [f1, f2] = formants(x);
    const double v = a.bandpass(src, f1, 6, kRate) + 0.5 * b.bandpass(src, f2, 8, kRate);
    // A straight rise over 25 ms times a straight fall over the last 60 ms, so a call starts and
    // ends at zero. Short calls do not reach full level: one of 70 ms begins falling at 10 ms and
    // peaks at 0.75.
    const double env = std::min(1.0, t / 0.025) * std::min(1.0, (len - t) / 0.06);
    out[i] += gain * v * env;
  }
}

// Clamping x lets callers scale it to finish a glide early: with x * 5 the end value is reached at
// a fifth of the call and then held.
double lerp(double a, double b, double x) { return a + (b - a) * std::clamp(x, 0.0, 1.0); }

using Pair = std::pair<double, double>;

// A struck string: harmonics that die away faster the higher they are, slightly stretched
// like a real string's, and the felt of the hammer at the start.
void renderPiano(Samples& out, int key, SoundRandom& rng) {
  const double hz = midiToHz(57 + key);  // the lowest key is the A below middle C
  OnePole felt;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    double s = 0.0;
    for (int h = 1; h <= 8; ++h) {
      // The stretch grows with the harmonic's number: the first is practically true, while the
      // eighth is about 1% sharp. Without it the tone would sound like an organ more than a
      // string.
      const double f = hz * h * std::sqrt(1.0 + 0.0003 * h * h);
      if (f > kRate / 2.5) break;
      // Harmonics start weaker and fade faster the higher they are: the first loses level at a
      // rate of 2.1 per second, the eighth at 8.4. This sum makes the note decay, so the long
      // envelope applied to the result mainly shapes the attack.
      s += std::pow(double(h), -1.3) * std::sin(kTwoPi * f * t) * std::exp(-t * (1.2 + 0.9 * h));
    }
    const double hammer = felt.step(rng.noise(), 3000, kRate) * pluck(t, 0.0005, 0.006);
    out[i] = (s + 0.3 * hammer) * pluck(t, 0.003, 10.0);
  }
}

void renderMiaow(Samples& out, SoundRandom& rng) {
  // The call ends at 92% of the buffer, leaving a short silence so that its own release is heard
  // and not the cut at the end. The pitch contour below starts at 0.85 of f0, peaks at 1.25 about
  // 37% of the way in, and returns.
  const double len = timeOf(out.size()) * 0.92;
  const double f0 = rng.range(420, 560);
  addCall(
      out, 0.0, len,
      [&](double x) { return f0 * (0.85 + 0.4 * std::sin(std::numbers::pi * std::pow(x, 0.7))); },
      [](double x) {
        // "mi-a-ow": from a closed vowel to an open one and round again.
        return x < 0.35
                   ? Pair{lerp(350, 950, x / 0.35), lerp(2200, 1500, x / 0.35)}
                   : Pair{lerp(950, 420, (x - 0.35) / 0.65), lerp(1500, 850, (x - 0.35) / 0.65)};
      },
      1.0, 0.08, rng);
}

void renderBark(Samples& out, SoundRandom& rng) {
  const int barks = 2 + rng.below(2);
  const double gap = rng.range(0.2, 0.26), f0 = rng.range(240, 340);
  for (int b = 0; b < barks; ++b) {
    // Short and breathy, with a pitch falling from 1.15 to 0.70 of f0 (300 Hz gives 345 down to
    // 210 Hz) and both formants closing with it. The heavy share of noise, 0.6, sets it apart from
    // the other animals' calls.
    addCall(
        out, b * gap, 0.13, [&](double x) { return f0 * (1.15 - 0.45 * x); },
        [](double x) {
          return Pair{lerp(800, 550, x), lerp(1500, 1100, x)};
        },
        1.0, 0.6, rng);
  }
}

void renderBleat(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size()) * 0.92;
  const double f0 = rng.range(300, 380), rate = rng.range(6.5, 8.5);
  addCall(
      out, 0.0, len,
      [&](double x) {
        // Multiplying x by len turns it back into seconds, so the vibrato's rate does not depend
        // on how long the call is. It also keeps the vibrato in step with the loudness shake
        // applied after the call, which uses the same rate.
        return f0 * (1.0 + 0.07 * std::sin(kTwoPi * rate * x * len)) * (1.05 - 0.1 * x);
      },
      [](double x) {
        // The mouth opens within the first fifth of the call and stays open, as lerp() holds its
        // end value from there on.
        return Pair{lerp(300, 600, x * 5), lerp(1200, 1900, x * 5)};
      },
      1.0, 0.12, rng);
  // The bleat's quaver: its loudness shakes with its pitch.
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Scales what the call left in the buffer by 0.5 to 1.0, so it must come after addCall().
    out[i] *= 0.75 + 0.25 * std::sin(kTwoPi * rate * timeOf(i));
  }
}

void renderNeigh(Samples& out, SoundRandom& rng) {
  // The whinny takes 80% of the buffer and the snort the rest. The voice sinks to half its top
  // pitch, 1000 to 500 Hz, under a vibrato of 10 to 13 shakes a second.
  const double len = timeOf(out.size()) * 0.8;
  const double top = rng.range(850, 1050), rate = rng.range(10, 13);
  addCall(
      out, 0.0, len,
      [&](double x) {
        return top * (1.0 - 0.5 * x) * (1.0 + 0.09 * std::sin(kTwoPi * rate * x * len));
      },
      [](double x) {
        return Pair{lerp(900, 700, x), lerp(1600, 1200, x)};
      },
      1.0, 0.2, rng);
  // A snort to end with.
  OnePole lp;
  const std::size_t from = std::size_t(len * kRate);
  for (std::size_t i = from; i < out.size(); ++i) {
    const double t = timeOf(i - from);
    // The envelope spans just the samples left after the whinny, so the snort fills the remainder
    // whatever length was drawn.
    out[i] += 0.6 * lp.step(rng.noise(), 900, kRate) * swell(t, timeOf(out.size() - from));
  }
}

void renderMoo(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size()) * 0.95;
  const double f0 = rng.range(105, 130);
  addCall(
      out, 0.0, len,
      [&](double x) {
        return f0 * (1.0 + 0.15 * std::sin(std::numbers::pi * x)) * (1.0 - 0.1 * x);
      },
      [](double x) {
        // From closed lips to an open vowel, complete at two thirds of the call.
        return Pair{lerp(280, 650, x * 1.5), lerp(700, 1100, x * 1.5)};
      },
      1.0, 0.05, rng);
  // A second envelope over the whole buffer: the one in addCall() reaches full level within 25 ms,
  // too abrupt for a call that should swell slowly.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= swell(timeOf(i), timeOf(out.size()));
}

void renderCroak(Samples& out, SoundRandom& rng) {
  const double f0 = rng.range(150, 200), rattle = rng.range(28, 40);
  // Two croaks of 0.2 s, the second starting at 0.28 s and 12% higher. They end at 0.48 s, inside
  // the fixed length of 0.55 s.
  for (int c = 0; c < 2; ++c) {
    const double start = c * 0.28;
    addCall(
        out, start, 0.2, [&](double) { return f0 * (c ? 1.12 : 1.0); },
        [](double x) {
          return Pair{lerp(450, 350, x), lerp(1300, 1000, x)};
        },
        1.0, 0.2, rng);
    // "Rib-bit": the throat opens and shuts many times a second.
    for (std::size_t i = std::size_t(start * kRate);
         i < std::min(out.size(), std::size_t((start + 0.2) * kRate)); ++i) {
      // The gate is applied to this croak's own span. As the next one starts after that span ends,
      // no sample is gated twice.
      out[i] *= 0.5 + 0.5 * std::sin(kTwoPi * rattle * timeOf(i));
    }
  }
}

void renderSeal(Samples& out, SoundRandom& rng) {
  const int barks = 3 + rng.below(2);
  const double gap = rng.range(0.2, 0.25), f0 = rng.range(230, 300);
  for (int b = 0; b < barks; ++b) {
    // At most four barks, the last starting no later than 0.75 s and lasting 0.15 s, so they fit
    // the fixed length of 1.05 s. The low, unmoving formants give the hollow sound that tells a
    // seal from a dog.
    addCall(
        out, b * gap, 0.15, [&](double x) { return f0 * (1.1 - 0.3 * x); },
        [](double) {
          return Pair{550, 950};
        },
        1.0, 0.35, rng);
  }
  // A 45 Hz shake between 0.4 and 1.0 of the level, too quick to hear as pulses; it comes across
  // as hoarseness.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= 0.7 + 0.3 * std::sin(kTwoPi * 45 * timeOf(i));
}

void renderCluck(Samples& out, SoundRandom& rng) {
  // One pitch serves the three short clucks, at 0, 0.14 and 0.28 s, and the long cry at 0.45 s, so
  // they sound like one bird. The cry ends at 0.75 s, within the fixed 0.8 s.
  const double f0 = rng.range(420, 520);
  for (int c = 0; c < 3; ++c) {
    addCall(
        out, c * 0.14, 0.07, [&](double) { return f0; },
        [](double) {
          return Pair{500, 1000};
        },
        1.0, 0.3, rng);
  }
  // "...ba-gaak!"
  addCall(
      out, 0.45, 0.3, [&](double x) { return f0 * (1.2 + 0.3 * std::sin(std::numbers::pi * x)); },
      [](double) {
        return Pair{850, 1400};
      },
      1.0, 0.25, rng);
}

void renderHoot(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(330, 420);
  // One long wait and one short one give the call its rhythm. A hoot lasts 0.24 s, so the last
  // ends at 0.92 s; the fixed length of 1.0 s in lengthOf() has to change along with these times.
  const double starts[3] = {0.0, 0.42, 0.68};
  for (double start : starts) {
    Osc osc;
    OnePole breath;
    const std::size_t from = std::size_t(start * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > 0.24) break;
      const double s = osc.step(hz * (1.0 - 0.06 * t / 0.24), kRate) +
                       0.15 * breath.step(rng.noise(), 800, kRate);
      out[i] += s * swell(t, 0.24);
    }
  }
}

void renderCuckoo(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(650, 760);
  const int pairs = 1 + rng.below(2);
  // A second pair begins 0.62 s after the first, and its low note ends at 1.12 s, just inside the
  // fixed length of 1.2 s.
  for (int p = 0; p < pairs; ++p) {
    for (int n = 0; n < 2; ++n) {
      Osc osc;
      const double len = n ? 0.28 : 0.16;
      // Dividing by 1.19 lowers the pitch by three semitones, as 2 to the power 3/12 is about
      // 1.189.
      const double note = n ? hz / 1.19 : hz;  // a minor third down
      const std::size_t from = std::size_t((p * 0.62 + n * 0.22) * kRate);
      for (std::size_t i = from; i < out.size(); ++i) {
        const double t = timeOf(i - from);
        if (t > len) break;
        const double s = osc.step(note, kRate);
        out[i] += (s + 0.2 * std::sin(2.0 * osc.phase)) * pluck(t, 0.015, len * 0.6) *
                  fades(t, len, 0, 0.03);
      }
    }
  }
}

void renderQuack(Samples& out, SoundRandom& rng) {
  const int quacks = 2 + rng.below(2);
  const double f0 = rng.range(230, 290);
  for (int q = 0; q < quacks; ++q) {
    // The first formant starts high, at 1100 Hz, which makes the call nasal. Three quacks at 0.21
    // s apart end at 0.57 s of the fixed 0.7 s.
    addCall(
        out, q * 0.21, 0.15, [&](double x) { return f0 * (1.1 - 0.25 * x); },
        [](double x) {
          return Pair{lerp(1100, 800, x), lerp(1800, 1500, x)};
        },
        1.0, 0.3, rng);
  }
}

void renderBuzz(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double hz = rng.range(190, 250), drift = rng.range(0.8, 1.6);
  double phase = 0.0;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Flying about: the pitch and loudness drift as the insect comes near and goes.
    const double near = 0.6 + 0.4 * std::sin(kTwoPi * drift * t);
    // The pitch drifts at the same rate as the loudness but one radian ahead, so the two do not
    // peak together. In the filter below, a nearer insect is brighter as well as louder, its
    // cutoff moving between 1500 and 2700 Hz.
    phase += hz * (1.0 + 0.05 * std::sin(kTwoPi * drift * t + 1.0)) / kRate;
    phase -= std::floor(phase);
    const double saw = 1.0 - 2.0 * phase;
    const double wings = 0.8 + 0.2 * std::sin(kTwoPi * 95.0 * t);
    out[i] = lp.step(saw * wings, 1200 + 1500 * near, kRate) * near * fades(t, len, 0.08, 0.15);
  }
}

void renderRain(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  OnePole lo, hi;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double n = rng.noise();
    // Subtracting one low-pass from another leaves the band between about 800 and 6000 Hz. Both
    // filters must be fed the same noise sample, or their low parts would add up instead of
    // cancelling.
    const double hiss = hi.step(n, 6000, kRate) - lo.step(n, 800, kRate);
    out[i] = 0.3 * hiss * fades(timeOf(i), len, 0.25, 0.3);
  }
  // About 45 drops a second, 90 in 2 s. A drop's level follows the fade at its own start time, so
  // the drops thin out along with the hiss.
  const int drops = int(len * 45);
  for (int d = 0; d < drops; ++d) {
    const double at = rng.range(0.0, len - 0.03);
    addBlip(out, at, rng.range(1500, 4200), rng.range(0.08, 0.25) * fades(at, len, 0.25, 0.3),
            rng.range(0.003, 0.007));
  }
}

void renderThunder(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  OnePole a, b, crack;
  const double w1 = rng.range(1.5, 3.0), w2 = rng.range(4.0, 7.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Two low-passes in a row leave only the deepest part of the noise, and very little of it,
    // hence the factor of 14 to bring it level with the crack.
    const double rumble = b.step(a.step(rng.noise(), 180, kRate), 120, kRate) * 14.0;
    const double roll = 0.6 + 0.25 * std::sin(kTwoPi * w1 * t) + 0.15 * std::sin(kTwoPi * w2 * t);
    const double c = crack.step(rng.noise(), 3500, kRate) * pluck(t, 0.002, 0.05);
    out[i] = (0.5 * c + rumble * roll * pluck(t, 0.04, 0.8)) * fades(t, len, 0.0, 0.3);
  }
}

void renderWind(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double centre = rng.range(350, 550), gust = rng.range(0.3, 0.6);
  Svf f;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // One slow wave, g from 0 to 1, drives both the howl's pitch (0.7 to 1.5 times the centre) and
    // the loudness (0.4 to 1.0), so that a stronger gust also howls higher. The offset of -1.2
    // starts it near its lowest, at about 0.03.
    const double g = 0.5 + 0.5 * std::sin(kTwoPi * gust * t - 1.2);
    const double n = rng.noise();
    const double howl = f.bandpass(n, centre * (0.7 + 0.8 * g), 4, kRate);
    out[i] =
        (0.7 * howl + 0.4 * lp.step(n, 400, kRate)) * (0.4 + 0.6 * g) * fades(t, len, 0.3, 0.4);
  }
}

void renderHum(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double hz = rng.range(90, 210);
  double phase = 0.0;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Spinning up at the start and down at the end.
    const double speed = std::min({1.0, 0.4 + 0.6 * t / 0.25, 0.4 + 0.6 * (len - t) / 0.25});
    // The speed scales the phase step, so pitch and harmonics run up and down together like a real
    // motor: 0.4 of full speed at the start, 0.7 after an eighth of a second, full from a quarter
    // of a second until a quarter of a second before the end.
    phase += hz * speed / kRate;
    phase -= std::floor(phase);
    double s = 0.0;
    for (int h = 1; h <= 6; ++h) s += tableSin(kTwoPi * h * phase) / h;
    s += 0.15 * tableSin(kTwoPi * 8.0 * phase);  // the whine of the gears
    const double rattle = 0.85 + 0.15 * std::sin(kTwoPi * hz * speed * 0.25 * t);
    out[i] = lp.step(s * rattle, 2500, kRate) * fades(t, len, 0.05, 0.1);
  }
}

void renderSizzle(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  OnePole lo;
  double flicker = 0.5;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double n = rng.noise();
    // Noise minus its own low-passed copy leaves what lies above roughly 2500 Hz.
    const double hiss = n - lo.step(n, 2500, kRate);
    // A new level between 0.4 and 1.0 every 441 samples, which is 10 ms at this rate. Held steps
    // crackle, where a level drawn for each sample would only be more noise.
    if (i % 441 == 0) flicker = 0.4 + 0.6 * rng.uniform();
    out[i] = 0.45 * hiss * flicker * fades(t, len, 0.06, 0.25);
  }
  const int pops = int(len * 14);
  for (int p = 0; p < pops; ++p) {
    // Pops keep out of the last 0.3 s, where the hiss fades. The range is valid only for sounds
    // longer than 0.35 s; the shortest length this recipe draws is 1.2 s.
    const double at = rng.range(0.05, len - 0.3);
    addBlip(out, at, rng.range(2500, 5000), rng.range(0.3, 0.6), 0.002);
  }
}

void renderBang(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  Osc thump;
  OnePole burst, tail, tail2;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // One noise sample feeds both the crack and the rumble. The crack's cutoff falls from 7500
    // towards 1500 Hz, the rumble passes two low filters and is lifted by 6 to be heard, and the
    // boom is a tone sinking from 90 towards 40 Hz.
    const double n = rng.noise();
    const double boom = thump.step(40 + 50 * std::exp(-t * 15.0), kRate) * pluck(t, 0.002, 0.18);
    const double crack =
        burst.step(n, 1500 + 6000 * std::exp(-t * 20.0), kRate) * pluck(t, 0.001, 0.06);
    const double rumble =
        tail2.step(tail.step(n, 300, kRate), 200, kRate) * 6.0 * pluck(t, 0.02, 0.35);
    out[i] = (0.9 * boom + 0.8 * crack + rumble) * fades(t, len, 0.0, 0.2);
  }
}

// A door's creak: the hinge sticks and slips, faster and slower, through the wood's tones.
void renderCreak(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size()) * 0.9;
  const double r1 = rng.range(550, 800), r2 = rng.range(1300, 1800);
  const double slow = rng.range(25, 40), fast = rng.range(90, 140);
  Svf a, b;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double x = std::min(1.0, t / len);
    const double rate = slow + (fast - slow) * std::sin(std::numbers::pi * x) *
                                   (0.8 + 0.2 * std::sin(kTwoPi * 3.0 * t));
    // Counts slips of the hinge. When the phase passes 1, a single-sample impulse strikes the two
    // sharp filters, which ring as the wood. With slow = 30 and fast = 110 there are 30 slips a
    // second at the ends and between 78 and 110 in the middle.
    phase += rate / kRate;
    double impulse = 0.0;
    if (phase >= 1.0) {
      phase -= 1.0;
      impulse = 1.0;
    }
    const double env = t < len ? swell(t, len) : 0.0;
    // The envelope keeps 30% of the level even where it is zero, so the last factor is needed to
    // silence the filters' ringing in the final tenth of the buffer.
    out[i] = (a.bandpass(impulse, r1, 18, kRate) + 0.6 * b.bandpass(impulse, r2, 22, kRate)) *
             (0.3 + 0.7 * env) * (t < len ? 1.0 : 0.0);
  }
}

void renderTick(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double period = rng.range(0.24, 0.3), hz = rng.range(2000, 2600);
  int n = 0;
  // Strikes stop 50 ms before the end so that the last is not cut. A length of 1.4 s with a period
  // of 0.25 s gives six, at 0 to 1.25 s, and the odd ones sound at 0.75 of the pitch.
  for (double at = 0.0; at < len - 0.05; at += period, ++n) {
    const double f = n % 2 ? hz * 0.75 : hz;  // tick, tock
    addBlip(out, at, f, 0.6, 0.004);
    addBlip(out, at, f * 0.3, 0.35, 0.006);
  }
}

void renderZap(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double mains = rng.range(55, 75);
  Osc zip;
  OnePole lp;
  double crackle = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    double buzz = 0.0;
    // Odd harmonics at 1/h are the start of a square wave's series; stopping at the ninth keeps
    // the buzz soft.
    for (int h = 1; h <= 9; h += 2)
      buzz += tableSin(kTwoPi * mains * h * t) / h;  // a square-ish hum
    // Every 220 samples, about 5 ms, the spark is switched on with a chance of 0.3 or off. The
    // gate multiplies the filtered noise, so the filter goes on running while the spark is off.
    if (i % 220 == 0) crackle = rng.uniform() < 0.3 ? 1.0 : 0.0;
    const double spark = crackle * lp.step(rng.noise(), 5000, kRate);
    const double z = zip.step(300 + 1500 * std::min(1.0, t / 0.12), kRate) * pluck(t, 0.003, 0.06);
    out[i] = (0.5 * buzz + 0.6 * spark + 0.5 * z) * fades(t, len, 0.01, 0.15);
  }
}

void renderBeep(Samples& out, SoundRandom& rng) {
  const int beeps = 2 + rng.below(2);
  const double hz = rng.range(900, 1500);
  for (int b = 0; b < beeps; ++b) {
    Osc osc;
    // Odd beeps are about four semitones higher (2 to the power 4/12 is about 1.26). Three beeps
    // end at 0.34 s, within the fixed 0.45 s.
    const double f = hz * (b % 2 ? 1.26 : 1.0);
    const std::size_t from = std::size_t(b * 0.13 * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > 0.08) break;
      out[i] += osc.step(f, kRate) * fades(t, 0.08, 0.005, 0.015);
    }
  }
}

void renderRustle(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  // About 70 tiny grains a second, each with its own pitch, length and level. Grains last at most
  // 25 ms and start at least 30 ms before the end, so none is cut. Their level follows a swell
  // over the whole sound, as a sheet is moved and comes to rest.
  const int grains = int(len * 70);
  for (int g = 0; g < grains; ++g) {
    Svf f;
    const double at = rng.range(0.0, len - 0.03), glen = rng.range(0.005, 0.025);
    const double centre = rng.range(2000, 5000), gain = rng.range(0.3, 1.0) * swell(at, len);
    const std::size_t from = std::size_t(at * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > glen) break;
      out[i] += gain * f.bandpass(rng.noise(), centre, 1.5, kRate) * swell(t, glen);
    }
  }
}

// A short metallic ring with inharmonic partials: scissors, a hammer on metal, a glass.
void addMetal(Samples& out, double start, double hz, double gain, double tau,
              const double (&ratios)[4]) {
  // The ratios come as a reference to an array of exactly four, so the compiler refuses a table of
  // another size. The fourth partial is a quarter as loud as the first and fades four times as
  // fast, and a 1 ms ramp takes the click off the start.
  const std::size_t from = std::size_t(start * kRate);
  for (std::size_t i = from; i < out.size(); ++i) {
    const double t = timeOf(i - from);
    if (t > tau * 8) break;
    double s = 0.0;
    for (int p = 0; p < 4; ++p) {
      // The same guard as in addBell(). Steel's ratio of 6.63 is kept for a 3000 Hz blade (19.9
      // kHz) and dropped for a 3500 Hz one (23.2 kHz).
      if (hz * ratios[p] > kRate / 2.2) continue;
      s += std::sin(kTwoPi * hz * ratios[p] * t) * std::exp(-t * (1.0 + p) / tau) / (1.0 + p);
    }
    out[i] += gain * s * std::min(1.0, t / 0.001);
  }
}

// Frequency ratios for addMetal(). They are not whole multiples, which is why the result rings
// like an object and not like a musical note.
constexpr double kSteel[4] = {1.0, 2.32, 4.25, 6.63};
constexpr double kGlass[4] = {1.0, 2.71, 5.15, 8.4};

void renderSnip(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(2800, 3800);
  // Two strokes, at 0.01 and 0.18 s, the second 8% lower. Each is a ring plus up to 30 ms of
  // scraping noise, with the loop bound guarding against a buffer shorter than that.
  for (int s = 0; s < 2; ++s) {
    const double at = 0.01 + s * 0.17;
    addMetal(out, at, hz * (s ? 0.92 : 1.0), 0.6, 0.02, kSteel);
    OnePole lp;
    for (std::size_t i = std::size_t(at * kRate);
         i < std::min(out.size(), std::size_t((at + 0.03) * kRate)); ++i) {
      out[i] += 0.5 * lp.step(rng.noise(), 7000, kRate) * pluck(timeOf(i) - at, 0.0005, 0.006);
    }
  }
}

void renderShutter(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(1800, 2400);
  addBlip(out, 0.0, hz, 0.6, 0.005);
  addBlip(out, 0.0, hz * 0.4, 0.4, 0.008);
  Svf f;
  // The whirr between the two clicks, from 20 to 130 ms, its band rising slightly. The closing
  // click follows at 140 ms and the fixed length is 0.3 s.
  for (std::size_t i = std::size_t(0.02 * kRate);
       i < std::min(out.size(), std::size_t(0.13 * kRate)); ++i) {
    const double t = timeOf(i) - 0.02;
    out[i] += 0.5 * f.bandpass(rng.noise(), 1200 + 2000 * t, 3, kRate) * swell(t, 0.11);
  }
  addBlip(out, 0.14, hz * 1.2, 0.6, 0.005);
  addBlip(out, 0.14, hz * 0.5, 0.4, 0.008);
}

void renderMunch(Samples& out, SoundRandom& rng) {
  const int bites = 3 + rng.below(2);
  const double gap = rng.range(0.17, 0.22);
  for (int b = 0; b < bites; ++b) {
    const double at = b * gap;
    OnePole lp;
    Osc mm;
    const std::size_t from = std::size_t(at * kRate);
    double grain = 0.0;
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > gap) break;
      // A new grain every 200 samples, about 4.5 ms: half of them loud at a random level, half
      // nearly silent. The broken noise reads as crunching, and a short 150 Hz hum after the bite
      // adds the closed mouth.
      if ((i - from) % 200 == 0) grain = rng.uniform() < 0.5 ? rng.range(0.4, 1.0) : 0.1;
      const double crunch = lp.step(rng.noise(), 2500, kRate) * grain * pluck(t, 0.003, 0.04);
      const double hum = 0.4 * mm.step(150, kRate) * swell(t - 0.05, 0.1);
      out[i] += crunch + hum;
    }
  }
}

void renderClap(Samples& out, SoundRandom& rng) {
  const int claps = 2 + rng.below(2);
  const double gap = rng.range(0.18, 0.24);
  for (int c = 0; c < claps; ++c) {
    // A fresh filter for each clap. Its envelope is three onsets 8 ms apart, the last dying more
    // slowly, since a single burst would sound like a click and not like hands.
    Svf f;
    const std::size_t from = std::size_t(c * gap * kRate);
    for (std::size_t i = from; i < out.size(); ++i) {
      const double t = timeOf(i - from);
      if (t > 0.12) break;
      // The hands meet in a few quick slaps.
      const double env = pluck(t, 0.0005, 0.004) + 0.7 * pluck(t - 0.008, 0.0005, 0.004) +
                         0.6 * pluck(t - 0.016, 0.0005, 0.02);
      out[i] += f.bandpass(rng.noise(), 1300, 1.2, kRate) * env;
    }
  }
}

void renderScratch(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double rate = rng.range(6, 8), centre = rng.range(2500, 3800);
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Position within the current stroke, 0 to 1. At 7 strokes a second one takes 143 ms. The
    // remainder by 2 below tells forward from backward strokes and lowers every second one to 0.8
    // of the pitch, giving a to-and-fro.
    const double stroke = std::fmod(t * rate, 1.0);
    const double env = swell(stroke, 0.8) * fades(t, len, 0.02, 0.1);
    const double c = centre * (std::fmod(t * rate, 2.0) < 1.0 ? 1.0 : 0.8);
    out[i] = f.bandpass(rng.noise(), c, 2, kRate) * env;
  }
}

void renderClank(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(450, 800);
  addMetal(out, 0.0, hz, 0.7, 0.2, kSteel);
  OnePole lp;
  for (std::size_t i = 0; i < std::min(out.size(), std::size_t(0.02 * kRate)); ++i) {
    out[i] += 0.5 * lp.step(rng.noise(), 5000, kRate) * pluck(timeOf(i), 0.0005, 0.004);
  }
  // Half the seeds add a weaker second ring, 7% higher, as if the thing had bounced.
  if (rng.below(2)) addMetal(out, rng.range(0.15, 0.25), hz * 1.07, 0.35, 0.12, kSteel);
}

void renderClink(Samples& out, SoundRandom& rng) {
  const double hz = rng.range(1800, 2800);
  addMetal(out, 0.0, hz, 0.6, 0.12, kGlass);
  // The glasses touch again 0.1 to 0.16 s later, 5% higher and softer, so the two rings beat
  // against each other.
  addMetal(out, rng.range(0.1, 0.16), hz * 1.05, 0.4, 0.1, kGlass);
}

// Something soft and wet: a wobbling low tone and a squelch.
void renderSquish(Samples& out, SoundRandom& rng) {
  const double len = timeOf(out.size());
  const double hz = rng.range(110, 170), wobble = rng.range(11, 16);
  Osc osc;
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double x = t / len;
    const double tone =
        osc.step(hz * (1.0 + 0.25 * std::sin(kTwoPi * wobble * t) * std::exp(-t * 4)), kRate);
    // The squelch's band climbs from 300 to 1500 Hz as the sound goes on, while the low tone loses
    // its wobble and dies. The opposite movements suggest something being pressed out.
    const double squelch = f.bandpass(rng.noise(), 300 + 1200 * x, 5, kRate) * swell(t, len * 0.6);
    out[i] = (0.7 * tone * pluck(t, 0.01, 0.15) + 0.8 * squelch) * fades(t, len, 0.005, 0.1);
  }
}

void renderVoice(Samples& out, SoundRandom& rng) {
  // Pairs of formant frequencies in Hz, one for each vowel. A syllable glides from one random
  // vowel to another, possibly the same, which babbles without forming words.
  static const Pair kVowels[5] = {{800, 1300}, {500, 1800}, {320, 2300}, {520, 900}, {360, 800}};
  const double len = timeOf(out.size());
  const double f0 = rng.range(190, 330);
  double at = 0.0;
  int n = 0;
  // A syllable lasts at most 0.15 s, so stopping the starts 0.15 s before the end means that none
  // is cut short. Raising the longest syllable means raising this margin too.
  while (at < len - 0.15) {
    const double syl = rng.range(0.09, 0.15);
    const Pair from = kVowels[rng.below(5)], to = kVowels[rng.below(5)];
    const double pitch = f0 * rng.range(0.9, 1.15) * (1.0 + 0.1 * std::sin(0.9 * n));
    addCall(
        out, at, syl,
        [&](double x) { return pitch * (1.0 + 0.08 * std::sin(std::numbers::pi * x)); },
        [&](double x) {
          return Pair{lerp(from.first, to.first, x), lerp(from.second, to.second, x)};
        },
        1.0, 0.1, rng);
    at += syl + rng.range(0.02, 0.06);
    ++n;
  }
}

// Length in seconds. Recipes with a fixed length have event times laid out to suit it or need
// equal lengths, and they draw nothing here. A drawn length uses up the stream's first value, so
// turning one kind into the other changes that recipe's whole sound.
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
      return rng.range(2.6, 3.0);  // a dance runs to the end of its clip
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
    case EffectRecipe::Piano:
      return 1.4;  // every key the same, so that a run along the keys keeps its beat
    case EffectRecipe::Miaow:
      return rng.range(0.75, 0.95);
    case EffectRecipe::Bark:
      return 0.75;
    case EffectRecipe::Bleat:
      return rng.range(0.8, 1.0);
    case EffectRecipe::Neigh:
      return rng.range(1.2, 1.4);
    case EffectRecipe::Moo:
      return rng.range(1.2, 1.5);
    case EffectRecipe::Croak:
      return 0.55;
    case EffectRecipe::Seal:
      return 1.05;
    case EffectRecipe::Cluck:
      return 0.8;
    case EffectRecipe::Hoot:
      return 1.0;
    case EffectRecipe::Cuckoo:
      return 1.2;
    case EffectRecipe::Quack:
      return 0.7;
    case EffectRecipe::Buzz:
      return rng.range(1.0, 1.4);
    case EffectRecipe::Rain:
      return rng.range(1.8, 2.2);
    case EffectRecipe::Thunder:
      return rng.range(2.0, 2.4);
    case EffectRecipe::Wind:
      return rng.range(1.6, 2.0);
    case EffectRecipe::Hum:
      return rng.range(1.4, 1.8);
    case EffectRecipe::Sizzle:
      return rng.range(1.2, 1.6);
    case EffectRecipe::Bang:
      return rng.range(1.0, 1.3);
    case EffectRecipe::Creak:
      return rng.range(0.8, 1.1);
    case EffectRecipe::Tick:
      return rng.range(1.2, 1.5);
    case EffectRecipe::Zap:
      return rng.range(0.5, 0.7);
    case EffectRecipe::Voice:
      return rng.range(0.8, 1.2);
    case EffectRecipe::Rustle:
      return rng.range(0.5, 0.8);
    case EffectRecipe::Snip:
      return 0.4;
    case EffectRecipe::Shutter:
      return 0.3;
    case EffectRecipe::Munch:
      return 0.85;
    case EffectRecipe::Clap:
      return 0.75;
    case EffectRecipe::Scratch:
      return rng.range(0.7, 0.9);
    case EffectRecipe::Clank:
      return rng.range(0.7, 0.9);
    case EffectRecipe::Clink:
      return 0.6;
    case EffectRecipe::Beep:
      return 0.45;
    case EffectRecipe::Squish:
      return rng.range(0.5, 0.7);
  }
  // Reached only by a value outside the listed recipes. The switch has no default label, so
  // compilers that warn about unhandled enumerators can point at a recipe that was added but given
  // no length.
  return 0.5;
}

// Hands the buffer to the recipe's renderer. It must be zeroed and already have its final length,
// as the renderers scale their envelopes to its size. The key is used by Piano alone, and Rise and
// Fall share one renderer.
void renderInto(EffectRecipe recipe, Samples& out, SoundRandom& rng, int key = 0) {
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
    case EffectRecipe::Piano:
      renderPiano(out, key, rng);
      break;
    case EffectRecipe::Miaow:
      renderMiaow(out, rng);
      break;
    case EffectRecipe::Bark:
      renderBark(out, rng);
      break;
    case EffectRecipe::Bleat:
      renderBleat(out, rng);
      break;
    case EffectRecipe::Neigh:
      renderNeigh(out, rng);
      break;
    case EffectRecipe::Moo:
      renderMoo(out, rng);
      break;
    case EffectRecipe::Croak:
      renderCroak(out, rng);
      break;
    case EffectRecipe::Seal:
      renderSeal(out, rng);
      break;
    case EffectRecipe::Cluck:
      renderCluck(out, rng);
      break;
    case EffectRecipe::Hoot:
      renderHoot(out, rng);
      break;
    case EffectRecipe::Cuckoo:
      renderCuckoo(out, rng);
      break;
    case EffectRecipe::Quack:
      renderQuack(out, rng);
      break;
    case EffectRecipe::Buzz:
      renderBuzz(out, rng);
      break;
    case EffectRecipe::Rain:
      renderRain(out, rng);
      break;
    case EffectRecipe::Thunder:
      renderThunder(out, rng);
      break;
    case EffectRecipe::Wind:
      renderWind(out, rng);
      break;
    case EffectRecipe::Hum:
      renderHum(out, rng);
      break;
    case EffectRecipe::Sizzle:
      renderSizzle(out, rng);
      break;
    case EffectRecipe::Bang:
      renderBang(out, rng);
      break;
    case EffectRecipe::Creak:
      renderCreak(out, rng);
      break;
    case EffectRecipe::Tick:
      renderTick(out, rng);
      break;
    case EffectRecipe::Zap:
      renderZap(out, rng);
      break;
    case EffectRecipe::Voice:
      renderVoice(out, rng);
      break;
    case EffectRecipe::Rustle:
      renderRustle(out, rng);
      break;
    case EffectRecipe::Snip:
      renderSnip(out, rng);
      break;
    case EffectRecipe::Shutter:
      renderShutter(out, rng);
      break;
    case EffectRecipe::Munch:
      renderMunch(out, rng);
      break;
    case EffectRecipe::Clap:
      renderClap(out, rng);
      break;
    case EffectRecipe::Scratch:
      renderScratch(out, rng);
      break;
    case EffectRecipe::Clank:
      renderClank(out, rng);
      break;
    case EffectRecipe::Clink:
      renderClink(out, rng);
      break;
    case EffectRecipe::Beep:
      renderBeep(out, rng);
      break;
    case EffectRecipe::Squish:
      renderSquish(out, rng);
      break;
  }
}

// Common last step for one-shots and loops. `edges` is true for a one-shot, which starts and ends
// in silence, and false for a loop, whose last sample must run on into its first. Changes `s` in
// place when fading.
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
  // The encoder drops the top of the spectrum anyway; taking it off here keeps the decoded
  // peaks of noisy sounds near the level set below. A loop's filter starts from its end, so
  // the seam stays smooth.
  OnePole a, b;
  // With edges the start equals the size and the loop does not run. For a loop the last 64 samples
  // are run through the filters and thrown away: at 132,300 samples it starts from 132,236. The
  // filters then meet the first sample in the state they would have on a repeat.
  for (std::size_t i = edges ? s.size() : s.size() - std::min<std::size_t>(s.size(), 64);
       i < s.size(); ++i) {
    b.step(a.step(s[i], 12000, kRate), 12000, kRate);
  }
  if (edges) a.y = b.y = 0.0;
  std::transform(s.begin(), s.end(), pcm.samples.begin(),
                 [&](double v) { return float(b.step(a.step(v, 12000, kRate), 12000, kRate)); });
  // Normalising comes last because the filters change the peak. It also brings down loops in which
  // several strikes were summed.
  pcm.normalize(kPeak);
  return pcm;
}

// Tells renderLoop() which way to build a loop: textures with no clear beginning can be
// cross-faded, the rest are repeated as separate strikes. A new recipe is treated as a strike
// until it is listed here.
bool isContinuous(EffectRecipe r) {
  switch (r) {
    case EffectRecipe::Water:
    case EffectRecipe::Whoosh:
    case EffectRecipe::Snore:
    case EffectRecipe::Growl:
    case EffectRecipe::Buzz:
    case EffectRecipe::Rain:
    case EffectRecipe::Wind:
    case EffectRecipe::Hum:
    case EffectRecipe::Sizzle:
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::vector<std::string>& EffectSynth::keyNames() {
  // The order is the keyboard's, a semitone a step, with b for the keys between. The index is used
  // as the pitch: "k03" is index 3, which renderPiano() turns into note 57 + 3 = 60, middle C.
  // Reordering the list would retune the piano.
  static const std::vector<std::string> kKeys = {"k01", "b01", "k02", "k03", "b02", "k04", "b03",
                                                 "k05", "k06", "b04", "k07", "b05", "k08", "b06",
                                                 "k09", "k10", "b07", "k11", "b08", "k12", "k13",
                                                 "b09", "k14", "b10", "k15", "b11", "k16"};
  return kKeys;
}

// Picks the recipe for a name and reports the word that decided it. Piano keys come first, then
// the table from the top, then the pool. The name is lowered beforehand, so its case does not
// affect the choice.
EffectChoice EffectSynth::choose(std::string_view name) {
  const std::string n = lower(name);
  const auto& keys = keyNames();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // The key must be the whole name or be followed by an underscore: "k01" and "k01_x" match,
    // "k010" does not.
    if (n == keys[k] || n.rfind(keys[k] + "_", 0) == 0)
      return {EffectRecipe::Piano, keys[k], int(k)};
  }
  for (const auto& k : kKeywords) {
    // A key of -1 marks a choice that is not a piano key; the render functions raise it to 0
    // before use.
    if (hasWord(n, k.word)) return {k.recipe, trimMarks(k.word), -1};
  }
  // No word matched, so the hash of the name decides, and the same name gets the same recipe on
  // each run. The constant keeps this draw apart from a stream seeded with the plain hash. The
  // empty word in the result shows that nothing was recognised.
  SoundRandom rng(SoundRandom::hash(n) ^ 0x5eedull);
  return {kPool[std::size_t(rng.below(int(kPool.size())))], "", -1};
}

std::string EffectSynth::recipeName(EffectRecipe recipe) {
  // Indexed by the enumerator's value, so the names must stand in the order of the enum. The
  // assertion below compares only the count, and relies on Squish being the last recipe: two
  // swapped names would still compile.
  static const char* const kNames[] = {
      "boing",   "pop",    "chime",  "whoosh",  "click",   "squeak", "drum",  "splash",  "bells",
      "chirp",   "snore",  "melody", "clack",   "sparkle", "rise",   "fall",  "ratchet", "growl",
      "water",   "giggle", "piano",  "miaow",   "bark",    "bleat",  "neigh", "moo",     "croak",
      "seal",    "cluck",  "hoot",   "cuckoo",  "quack",   "buzz",   "rain",  "thunder", "wind",
      "hum",     "sizzle", "bang",   "creak",   "tick",    "zap",    "voice", "rustle",  "snip",
      "shutter", "munch",  "clap",   "scratch", "clank",   "clink",  "beep",  "squish"};
  static_assert(std::size(kNames) == std::size_t(EffectRecipe::Squish) + 1);
  return kNames[int(recipe)];
}

// The name serves twice, to pick the recipe and to seed its variation, so two names that share a
// recipe still get their own pitches and timing.
PcmBuffer EffectSynth::render(std::string_view name) { return render(recipeFor(name), name); }

PcmBuffer EffectSynth::renderLoop(std::string_view name) {
  return renderLoop(recipeFor(name), name);
}

PcmBuffer EffectSynth::render(EffectRecipe recipe, std::string_view name) {
  // A bare recipe carries no key, so Piano asked for this way plays its lowest one. Use the
  // overload that takes an EffectChoice to keep the key found by choose().
  return render(EffectChoice{recipe, "", 0}, name);
}

PcmBuffer EffectSynth::render(const EffectChoice& choice, std::string_view seed) {
  SoundRandom rng(seed);
  // The length is drawn first and from the same stream that the renderer goes on using.
  // renderLoop() depends on this order when it works out a strike's length ahead of rendering it.
  Samples s = make(lengthOf(choice.recipe, rng));
  renderInto(choice.recipe, s, rng, std::max(0, choice.key));
  return finish(s, true);
}

PcmBuffer EffectSynth::renderLoop(EffectRecipe recipe, std::string_view name) {
  return renderLoop(EffectChoice{recipe, "", 0}, name);
}

PcmBuffer EffectSynth::renderLoop(const EffectChoice& choice, std::string_view name) {
  const EffectRecipe recipe = choice.recipe;
  // The constant gives the loop a stream of its own, so its texture is not a copy of the one-shot
  // with the same name.
  SoundRandom rng(SoundRandom::hash(name) ^ 0x100full);
  if (isContinuous(recipe)) {
    // A longer stretch of the texture whose tail is cross-faded over its head, so that the
    // end flows into the start.
    const double loopSeconds = recipe == EffectRecipe::Snore ? 4.4 : rng.range(3.0, 4.0);
    const double overlap = 0.5;
    // Room for the loop, the overlap and 0.2 s to spare, of which 0.1 s is skipped at the front
    // and 0.1 s left unused at the back, away from the texture's fades. A loop of 3.0 s renders
    // 3.7 s, takes 0.1 to 3.1 s as its body and blends 3.1 to 3.6 s over its head.
    Samples s = make(loopSeconds + overlap + 0.2);
    renderInto(recipe, s, rng, std::max(0, choice.key));
    const std::size_t loop = std::size_t(loopSeconds * kRate);
    const std::size_t skip = std::size_t(0.1 * kRate);  // past the texture's own fade-in
    const std::size_t cross = std::size_t(overlap * kRate);
    Samples out(s.begin() + skip, s.begin() + skip + loop);
    // At i = 0 the head is silent and the tail full, so the first sample is the one that followed
    // the loop's last, and the seam is continuous. The sine and cosine squares add up to 1, which
    // keeps the loudness even for noise; straight ramps would dip in the middle.
    for (std::size_t i = 0; i < cross; ++i) {
      const double x = double(i) / cross;
      out[i] = out[i] * std::sin(x * std::numbers::pi / 2) +
               s[skip + loop + i] * std::cos(x * std::numbers::pi / 2);
    }
    return finish(out, false);
  }
  // Repeated strikes placed round a circle: a strike's tail past the end lands at the start.
  SoundRandom lenRng(name);
  // Seeded as render() is with this name, and asked first for the length, so this is the length
  // the strike below will have. Drawing from `rng` here would give another value.
  const double one = lengthOf(recipe, lenRng);
  // Enough strikes to fill about three seconds, but at least two. A clack of 0.25 s gives ceil(3.0
  // / 0.55) = 6, a melody of 2.8 s gives 2.
  const int repeats = std::max(2, int(std::ceil(3.0 / (one + 0.3))));
  // At least 3.0 s in all, with strikes overlapping by no more than a fifth. The clack gets 0.5 s
  // a strike and a 3.0 s loop; the 2.8 s melody gets 2.24 s and a 4.48 s loop. With two or more
  // strikes the loop is longer than a single strike, so none wraps onto itself.
  const double period = std::max(one * 0.8, 3.0 / repeats);
  const std::size_t loop = std::size_t(period * repeats * kRate);
  Samples out(loop, 0.0);
  // Rendered once, already faded and normalised, and then reused for every repeat. Only the gain
  // below, 0.8 to 1.0, varies, so that the repeats do not sound mechanical. Passing the whole
  // choice keeps the piano key.
  const PcmBuffer strike = render(choice, name);
  for (int r = 0; r < repeats; ++r) {
    const std::size_t at = std::size_t(r * period * kRate);
    const double gain = 0.8 + 0.2 * rng.uniform();
    for (std::size_t i = 0; i < strike.samples.size(); ++i) {
      // The remainder bends the buffer into a ring. The second strike of the 4.48 s melody loop
      // starts at 2.24 s and runs 0.56 s past the end; that part is added at the start, under the
      // first strike, just as it would be heard on a repeat.
      out[(at + i) % loop] += gain * strike.samples[i];
    }
  }
  // No fades at the ends: they would put a dip at the seam on every turn.
  return finish(out, false);
}

}  // namespace tools
