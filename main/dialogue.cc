// The whole dialogue: language, banner, and one pass after another over two observations.
#include "dialogue.h"

#include <cmath>
#include <new>

#include "contact_time.h"
#include "format_fixed.h"
#include "kern_dos.h"
#include "modul_dos.h"

namespace {

using Transit::RadiansPerDegree;

bool AskLanguage(Console& console, Language& language) {
  char letter = 'e';
  if (!KernDos::AskLetter(console, LanguageQuestion, letter)) return false;
  const bool german = letter == 'D' || letter == 'd' || letter == 'G' || letter == 'g';
  language = german ? Language::German : Language::English;
  return true;
}

void WriteBanner(Console& console, Language language) {
  const auto& lines = Banner[static_cast<int>(language)];
  console.WriteLine();
  for (int i = 0; i < 4; ++i) {
    const bool convert = language == Language::German && i == CreditLine;
    console.WriteLine(convert ? KernDos::ToConsoleText(lines[i]) : std::string(lines[i]));
  }
  console.WriteLine();
}

// The contact number, refused like a non-number unless it is 1, 2, 3 or 4.
bool AskContact(Console& console, RunState& state) {
  const std::string_view question = ProgramText(state.language, TextId::ContactQuestion);
  while (ModulDos::AskInteger(console, question, state.contact_answer, state.contact)) {
    if (state.contact >= 1 && state.contact <= 4) return true;
    console.Write(ModulDos::Alert);
  }
  return false;
}

bool AskObservation(Console& console, Language language, Observation& seen) {
  const auto text = [language](TextId id) { return ProgramText(language, id); };
  double latitude = 0;
  double longitude = 0;
  if (!KernDos::AskLetter(console, text(TextId::HemisphereQuestion), seen.hemisphere) ||
      !ModulDos::AskReal(console, text(TextId::LatitudeQuestion), seen.latitude, latitude) ||
      !KernDos::AskLetter(console, text(TextId::EastWestQuestion), seen.east_west) ||
      !ModulDos::AskReal(console, text(TextId::LongitudeQuestion), seen.longitude, longitude) ||
      !KernDos::AskText(console, text(TextId::TimeQuestion), seen.time)) {
    return false;
  }
  // Signs multiply: "-10" typed with "s" lies north. East comes out negative, west positive.
  seen.site.latitude = latitude * RadiansPerDegree;
  if (seen.hemisphere == 'S' || seen.hemisphere == 's') seen.site.latitude = -seen.site.latitude;
  seen.site.longitude = longitude * -RadiansPerDegree;
  if (seen.east_west == 'W' || seen.east_west == 'w') seen.site.longitude = -seen.site.longitude;
  seen.site.time = ParseContactTime(seen.time);
  return true;
}

void WriteResults(Console& console, const RunState& state) {
  const PassTexts& texts = state.texts;
  // Equal times or the same place twice leave no distance, and so no parallax either.
  const bool distance = std::isfinite(state.distance_km) && state.distance_km != 0;
  const bool parallax = distance && std::isfinite(state.parallax_arcsec);
  console.Write(texts.results);
  if (distance) {
    console.Write(FormatFixed(state.distance_km * 1e-6, 6, 1));
    console.Write(texts.distance_unit);
  } else {
    console.Write(texts.no_distance);
  }
  if (parallax) {
    console.Write(FormatFixed(state.parallax_arcsec, 7, 3));
    console.Write(texts.parallax_unit);
  } else {
    console.Write(texts.no_parallax);
  }
}

PassTexts JoinPassTexts(Language language) {
  const auto text = [language](TextId id) { return std::string(ProgramText(language, id)); };
  const std::string line_end = "\r\n";
  const std::string no_result(NoResult[static_cast<int>(language)]);
  const std::string frame(ResultFrame);
  const std::string parallax_label = line_end + text(TextId::ParallaxLabel);
  const std::string closing = line_end + frame + line_end + line_end;
  PassTexts texts;
  for (int n = 0; n < 2; ++n) {
    texts.headings[n] = line_end + text(TextId::ObservationTitle) +
                        std::string(ObservationNumbers[n]) + line_end +
                        std::string(ObservationUnderline) + line_end;
  }
  texts.results = line_end + frame + line_end + text(TextId::DistanceLabel);
  texts.distance_unit = text(TextId::DistanceUnit) + parallax_label;
  texts.no_distance = no_result + parallax_label;
  texts.parallax_unit = std::string(ParallaxQuote) + closing;
  texts.no_parallax = no_result + closing;
  return texts;
}

// The language, the banner, and passes until the dialogue is over.
void RunPasses(Console& console) {
  Language language = Language::English;
  if (!AskLanguage(console, language)) return;
  RunState state = DefaultState(language);
  WriteBanner(console, language);
  while (RunPass(console, state)) {
  }
}

}  // namespace

RunState DefaultState(Language language) {
  const char east = EastLetter[static_cast<int>(language)];
  return {
      language,
      JoinPassTexts(language),
      "1",
      1,
      {{'n', "51.47", east, "7.0", "05:19:51", {}}, {'s', "26.18", east, "28.0", "05:17:21", {}}},
      0,
      0};
}

bool RunPass(Console& console, RunState& state) {
  if (!AskContact(console, state)) return false;
  for (int n = 0; n < 2; ++n) {
    console.Write(state.texts.headings[n]);
    if (!AskObservation(console, state.language, state.observations[n])) return false;
  }
  state.distance_km = Transit::ComputeAstronomicalUnit(state.contact, state.observations[0].site,
                                                       state.observations[1].site);
  state.parallax_arcsec = Transit::SolarParallaxArcsec(state.distance_km);
  WriteResults(console, state);
  return true;
}

int RunDialogue(Console& console) {
  // An answer without end, or a huge one shown back as the next default, can exhaust the memory.
  // That ends the run as a failed read does. The handler runs after the unwinding has freed
  // the state and the answers, so the report has memory to be made from. A build without
  // exceptions (WebAssembly) has no unwinding: there running out of memory stops the module.
#if defined(__cpp_exceptions)
  try {
    RunPasses(console);
  } catch (const std::bad_alloc&) {
    console.FailOutOfMemory();
  }
#else
  RunPasses(console);
#endif
  return console.ExitStatus();
}
