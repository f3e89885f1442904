// The whole dialogue: language, banner, and one pass after another over two observations.
#include "dialogue.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "contact_time.h"
#include "format_fixed.h"
#include "kern_dos.h"
#include "modul_dos.h"
#include "pass_record.h"
#include "texts.h"
#include "transit.h"

namespace {

using PassRecord::Asked;
using Transit::RadiansPerDegree;

// The result block's two figures: the distance in millions of km and the parallax in arc
// seconds, right-aligned so that their points line up under each other.
constexpr int DistanceWidth = 6;
constexpr int DistanceDecimals = 1;
constexpr int ParallaxWidth = 7;
constexpr int ParallaxDecimals = 3;

// One observation: the answers as typed (each the default of its question next time), the two
// angles in degrees with the values read from them, and the site they come to.
struct Observation {
  char hemisphere = 'n';
  ModulDos::RealAnswer latitude;
  char east_west = 'e';
  ModulDos::RealAnswer longitude;
  AnswerText time;
  Transit::Site site{};
  // The angles in radians that site.place was worked out for; none before the first pass.
  double place_latitude = std::numeric_limits<double>::quiet_NaN();
  double place_longitude = std::numeric_limits<double>::quiet_NaN();
};

// Whether two doubles are the same bits: -0.0 is not 0.0 here, as its sine is not either.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The fixed text of a pass in the chosen language, in console letters, in the pieces a pass
// writes between the answers and figures that vary: each is converted and joined once per run,
// so that a pass writes it as it is, in one piece. JoinPassTexts says which lines make each piece.
struct PassTexts {
  // By TextId; but for the hemisphere question, which goes out with its observation's heading.
  std::string questions[QuestionCount];
  // The heading of observation 1 and of observation 2 with the first question, the hemisphere,
  // which that question writes in one piece.
  std::string first_questions[2];
  std::string results;            // before the distance
  std::string after_distance[2];  // after the distance figure, or in its place [NoFigure]
  std::string after_parallax[2];  // after the parallax figure, or in its place [NoFigure]
  // The whole block with both figures, their fields left blank, and where the fields start: the
  // common result is this form with the figures filled in.
  std::string result_form;
  std::size_t distance_field = 0;
  std::size_t parallax_field = 0;
};
constexpr int Figure = 0;
constexpr int NoFigure = 1;

// Everything the dialogue holds for the run.
struct RunState {
  Language language = Language::English;
  PassTexts texts;
  ModulDos::IntegerAnswer contact;
  Observation observations[2];
  double distance_km = 0;  // the last results
  double parallax_arcsec = 0;
};

// The layout of a pass, line by line ("" a blank line; a line holding a figure or an answer is
// cut there and its pieces go to the pieces before and after):
//   contact question                       (asked by the question kit)
//   ""  ObservationTitle " 1:"  underline  five questions
//   ""  ObservationTitle " 2:"  underline  five questions
//   ""  frame
//   DistanceLabel  figure DistanceUnit, or NoResult
//   ParallaxLabel  figure quote, or NoResult
//   frame  ""
PassTexts JoinPassTexts(Language language) {
  const auto text = [language](TextId id) {
    return KernDos::ToConsoleText(ProgramText(language, id));
  };
  const auto line = [](std::string_view bytes) { return std::string(bytes) + "\r\n"; };
  const std::string no_result = KernDos::ToConsoleText(NoResult[static_cast<int>(language)]);
  const std::string blank = line("");
  const std::string frame = line(ResultFrame);
  const std::string parallax_label = text(TextId::ParallaxLabel);
  PassTexts texts;
  for (int id = 0; id < QuestionCount; ++id) {
    if (id != static_cast<int>(TextId::HemisphereQuestion)) {
      texts.questions[id] = text(static_cast<TextId>(id));
    }
  }
  for (int n = 0; n < 2; ++n) {
    texts.first_questions[n] =
        blank + line(text(TextId::ObservationTitle) + std::string(ObservationNumbers[n])) +
        line(ObservationUnderline) + text(TextId::HemisphereQuestion);
  }
  texts.results = blank + frame + text(TextId::DistanceLabel);
  texts.after_distance[Figure] = line(text(TextId::DistanceUnit)) + parallax_label;
  texts.after_distance[NoFigure] = line(no_result) + parallax_label;
  texts.after_parallax[Figure] = line(ParallaxQuote) + frame + blank;
  texts.after_parallax[NoFigure] = line(no_result) + frame + blank;
  texts.distance_field = texts.results.size();
  texts.parallax_field = texts.distance_field + DistanceWidth + texts.after_distance[Figure].size();
  texts.result_form = texts.results + std::string(DistanceWidth, ' ') +
                      texts.after_distance[Figure] + std::string(ParallaxWidth, ' ') +
                      texts.after_parallax[Figure];
  return texts;
}

// The state of the first pass: the example's answers as its defaults, each number read once.
RunState FirstPass(Language language, const ExampleAnswers& example) {
  RunState state;
  state.language = language;
  state.texts = JoinPassTexts(language);
  state.contact = ModulDos::IntegerAnswer(std::string(example.contact));
  for (int n = 0; n < 2; ++n) {
    const ExampleAnswers::Observation& answers = example.observations[n];
    Observation& seen = state.observations[n];
    seen.hemisphere = answers.hemisphere;
    seen.latitude = ModulDos::RealAnswer(std::string(answers.latitude));
    seen.east_west = EastLetter[static_cast<int>(language)];
    seen.longitude = ModulDos::RealAnswer(std::string(answers.longitude));
    seen.time = std::string(answers.time);
  }
  return state;
}

bool AskLanguage(Console& console, Language& language) {
  char letter = 'e';
  PassRecord::Asking(Asked::Language, 0);
  if (!KernDos::AskLetter(console, LanguageQuestion, letter)) return false;
  const bool german = letter == 'D' || letter == 'd' || letter == 'G' || letter == 'g';
  language = german ? Language::German : Language::English;
  PassRecord::LanguageChosen(language);
  return true;
}

void WriteBanner(Console& console, Language language) {
  const auto& lines = Banner[static_cast<int>(language)];
  console.WriteLine();
  for (int i = 0; i < BannerLines; ++i) {
    const bool convert = language == Language::German && i == CreditLine;
    console.WriteLine(convert ? KernDos::ToConsoleText(lines[i]) : std::string(lines[i]));
  }
  console.WriteLine();
}

std::string_view Question(const PassTexts& texts, TextId id) {
  return texts.questions[static_cast<int>(id)];
}

// The contact number, refused like a non-number unless it is 1, 2, 3 or 4.
bool AskContact(Console& console, RunState& state) {
  const std::string_view question = Question(state.texts, TextId::ContactQuestion);
  PassRecord::Asking(Asked::Contact, 0);
  while (ModulDos::AskInteger(console, question, state.contact)) {
    if (state.contact.value() >= 1 && state.contact.value() <= 4) return true;
    console.Write(ModulDos::Alert);
  }
  return false;
}

// Observation `n` (0 or 1): its heading and its five questions, each named to the record first.
bool AskObservation(Console& console, const PassTexts& texts, int n, Observation& seen) {
  const auto text = [&texts](TextId id) { return Question(texts, id); };
  const auto asking = [n](Asked question) { PassRecord::Asking(question, n + 1); };
  asking(Asked::Hemisphere);
  if (!KernDos::AskLetter(console, texts.first_questions[n], seen.hemisphere)) return false;
  asking(Asked::Latitude);
  if (!ModulDos::AskReal(console, text(TextId::LatitudeQuestion), seen.latitude)) return false;
  asking(Asked::EastWest);
  if (!KernDos::AskLetter(console, text(TextId::EastWestQuestion), seen.east_west)) return false;
  asking(Asked::Longitude);
  if (!ModulDos::AskReal(console, text(TextId::LongitudeQuestion), seen.longitude)) return false;
  asking(Asked::Time);
  if (!KernDos::AskText(console, text(TextId::TimeQuestion), seen.time)) return false;
  // Signs multiply: "-10" typed with "s" lies north. East comes out negative, west positive.
  // The letters pick a factor of 1 or -1, which is exact, rather than a branch on typed letters.
  constexpr double Factors[2] = {1, -1};
  const bool south = seen.hemisphere == 'S' || seen.hemisphere == 's';
  const bool west_letter = seen.east_west == 'W' || seen.east_west == 'w';
  const double north = seen.latitude.value() * RadiansPerDegree * Factors[south];
  const double west = seen.longitude.value() * -RadiansPerDegree * Factors[west_letter];
  // A place kept from the pass before, as Enter at its questions keeps it, keeps its point: the
  // sines and cosines are worked out again only for angles that changed.
  if (!SameBits(north, seen.place_latitude) || !SameBits(west, seen.place_longitude)) {
    seen.site.place = Transit::OnUnitSphere(north, west);
    seen.place_latitude = north;
    seen.place_longitude = west;
  }
  seen.site.time = ParseContactTime(seen.time);
  return true;
}

void WriteResults(Console& console, const RunState& state) {
  const PassTexts& texts = state.texts;
  // Equal times or the same place twice leave no distance, and so no parallax either.
  const bool distance = std::isfinite(state.distance_km) && state.distance_km != 0;
  const bool parallax = distance && std::isfinite(state.parallax_arcsec);
  // The common block, both figures as wide as their fields or narrower: the form in one piece,
  // the figures filled in.
  char distance_figure[DistanceWidth];
  char parallax_figure[ParallaxWidth];
  if (parallax &&
      FormatFixedInField(state.distance_km * 1e-6, DistanceWidth, DistanceDecimals,
                         distance_figure) &&
      FormatFixedInField(state.parallax_arcsec, ParallaxWidth, ParallaxDecimals, parallax_figure)) {
    if (char* to = console.Append(texts.result_form.size())) {
      std::memcpy(to, texts.result_form.data(), texts.result_form.size());
      std::memcpy(to + texts.distance_field, distance_figure, sizeof distance_figure);
      std::memcpy(to + texts.parallax_field, parallax_figure, sizeof parallax_figure);
    }
    return;
  }
  // Otherwise piece by piece: a figure wider than its field, one that only the exact way can
  // round, or no figure at all.
  console.Write(texts.results);
  if (distance) {
    console.Write(FormatFixed(state.distance_km * 1e-6, DistanceWidth, DistanceDecimals));
  }
  console.Write(texts.after_distance[distance ? Figure : NoFigure]);
  if (parallax) console.Write(FormatFixed(state.parallax_arcsec, ParallaxWidth, ParallaxDecimals));
  console.Write(texts.after_parallax[parallax ? Figure : NoFigure]);
}

// One pass: the contact, both observations and the result block. False when the dialogue is
// over (end of input, or a failed read or write).
bool RunPass(Console& console, RunState& state) {
  if (!AskContact(console, state)) return false;
  for (int n = 0; n < 2; ++n) {
    if (!AskObservation(console, state.texts, n, state.observations[n])) return false;
  }
  state.distance_km = Transit::ComputeAstronomicalUnit(
      state.contact.value(), state.observations[0].site, state.observations[1].site);
  state.parallax_arcsec = Transit::SolarParallaxArcsec(state.distance_km);
  // The record the web page draws its map from: what this pass read and worked out.
  const auto read = [](const Observation& seen) {
    return PassRecord::SiteRead{seen.place_latitude, seen.place_longitude, seen.site};
  };
  PassRecord::RecordPass(state.contact.value(), read(state.observations[0]),
                         read(state.observations[1]), state.distance_km, state.parallax_arcsec);
  WriteResults(console, state);
  return true;
}

// The console of the running dialogue, for the new handler.
Console* out_of_memory_console = nullptr;

[[noreturn]] void EndOutOfMemory() {
  out_of_memory_console->FailOutOfMemory();
  std::exit(out_of_memory_console->ExitStatus());
}

// The language, the banner, and passes until the dialogue is over.
void RunPasses(Console& console, const ExampleAnswers& example) {
  Language language = Language::English;
  if (!AskLanguage(console, language)) return;
  RunState state = FirstPass(language, example);
  WriteBanner(console, language);
  while (RunPass(console, state)) {
  }
}

}  // namespace

int RunDialogue(Console& console, const ExampleAnswers& example) {
  // An answer without end, or a huge one shown back as the next default, can exhaust the memory.
  // That ends the run as a failed read does, at the allocation that failed: the new handler
  // reports it (the report allocates nothing) and exits. So it goes on every build, with
  // exceptions or without (WebAssembly, where a failed new would hand back a null pointer), and
  // also when there is not even memory left to throw an exception.
  Console* const outer = out_of_memory_console;
  out_of_memory_console = &console;
  const std::new_handler previous = std::set_new_handler(EndOutOfMemory);
  RunPasses(console, example);
  std::set_new_handler(previous);
  out_of_memory_console = outer;
  return console.ExitStatus();
}
