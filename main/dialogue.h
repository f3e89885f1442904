// The whole dialogue: language, banner, and one pass after another over two observations.
#pragma once

#include <cstdint>
#include <string>

#include "console.h"
#include "texts.h"
#include "transit.h"

// One observation: the answers as typed (each the default of its question next time) and the
// site they come to.
struct Observation {
  char hemisphere;
  std::string latitude;
  char east_west;
  std::string longitude;
  std::string time;
  Transit::Site site;
};

// The fixed lines of a pass in the chosen language. Each run of them between two pieces that
// vary is joined once per run, so that a pass writes it as one piece.
struct PassTexts {
  std::string headings[2];    // a blank line, "Observation 1:" (or 2) and its underline
  std::string results;        // a blank line, the frame and the distance label
  std::string distance_unit;  // the unit, a line end and the parallax label
  std::string no_distance;    // "no result", a line end and the parallax label
  std::string parallax_unit;  // the quote, a line end, the frame and a blank line
  std::string no_parallax;    // "no result", a line end, the frame and a blank line
};

// Everything the dialogue holds for the run.
struct RunState {
  Language language;
  PassTexts texts;
  std::string contact_answer;
  std::int32_t contact;
  Observation observations[2];
  double distance_km;
  double parallax_arcsec;
};

// The built-in example that the first pass offers: contact 1 seen at 51.47 N 7.0 E at 05:19:51
// and at 26.18 S 28.0 E at 05:17:21, which gives 142.4 million km and 9.220".
RunState DefaultState(Language language);

// One pass: the contact, both observations and the result block. False when the dialogue is
// over (end of input, or a failed read or write).
bool RunPass(Console& console, RunState& state);

// Runs the program until the input ends or the console fails; returns the exit status.
int RunDialogue(Console& console);
