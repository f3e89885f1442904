// A class's timings read from a spreadsheet's text, and each line that could not be read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fields.h"

namespace ClassTimings {

// The columns the command reads, and, for a fault of the whole input or of a column passed
// over, none.
enum class Column { Place, Latitude, Longitude, Contact, Time, None };
inline constexpr int ColumnCount = 5;

// The most timings one input holds: a class has tens, the 2004 campaign pooled 4 550.
inline constexpr std::size_t MostTimings = 20000;

// One timing, as read from its line.
struct Timing {
  std::size_t line = 0;   // of the input, the header being line 1
  std::string place;      // as written, blanks at either end dropped; may be empty
  double latitude = 0;    // degrees, north positive
  double longitude = 0;   // degrees, EAST positive
  int contact = 0;        // 1 to 4
  std::string time_text;  // as written, blanks at either end dropped
  double time = 0;        // seconds of the UT day
};

// A line, or the input, that could not be read, and why.
struct Unreadable {
  std::size_t line = 0;  // 0: the input as a whole (EmptyInput)
  // None: the input, a line (TooManyTimings), or a column passed over whose unclosed quote hides
  // the columns after it (UnclosedQuote).
  Column column = Column::None;
  ClassFields::Fault fault = ClassFields::Fault::None;
  std::string text;   // the field as written (for TwoColumns, the header's second name)
  std::string other;  // for TwoColumns, the header's first name for the same column
};

struct ClassInput {
  std::vector<Timing> timings;         // in the order of their lines
  std::vector<Unreadable> unreadable;  // in the order of their lines, a line's by column
};

// Reads the input (ClassCsv::InputLines). Its first line that is not blank is the header,
// naming the columns, any case, blanks around them dropped: place or Ort, latitude or Breite,
// longitude or Länge (Laenge), contact or Kontakt, time or Zeit; other columns are passed over.
// Without the four columns of the fit (place may be left out), or with two columns for one
// field, the header is unreadable (NoColumn, TwoColumns) and nothing more is read. Every later
// line is a timing (ClassFields), or is passed over when its fields are all blank, or is
// unreadable: each of its fields that cannot be read is named, and the line is left out.
//   "place,latitude,longitude,contact,time\nParis,48.86,2.35,1,05:20:36\n"
//     gives Paris, 48.86, 2.35, contact 1, 19236 s, from line 2
//   "Zeit;Kontakt;Breite;L\xC3\xA4nge\n05:20:36;1;48,86 N;2,35 O\n" the same, without a place
//   "place,latitude,longitude,contact,time\nParis,95,2.35,1,5:19\n" no timing, and line 2
//     unreadable twice: latitude "95" BeyondRange, time "5:19" NotHhMmSs
// Beyond MostTimings, the first line not read is unreadable (TooManyTimings), and no later one
// is read.
ClassInput ReadTimings(std::string_view input);

}  // namespace ClassTimings
