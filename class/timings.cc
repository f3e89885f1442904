// A class's timings read from a spreadsheet's text, and each line that could not be read.
#include "timings.h"

#include <array>

#include "csv.h"

namespace ClassTimings {

namespace {

using ClassCsv::Field;
using ClassCsv::Quoting;
using ClassFields::Fault;
using ClassFields::TrimBlanks;

constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);

// The header's names of each column, lower case (of ASCII and of Ä).
struct ColumnName {
  std::string_view name;
  Column column;
};
constexpr ColumnName ColumnNames[] = {
    {"place", Column::Place},         {"ort", Column::Place},
    {"latitude", Column::Latitude},   {"breite", Column::Latitude},
    {"longitude", Column::Longitude}, {"l\xC3\xA4nge", Column::Longitude},
    {"laenge", Column::Longitude},    {"contact", Column::Contact},
    {"kontakt", Column::Contact},     {"time", Column::Time},
    {"zeit", Column::Time},
};

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower[i] >= 'A' && lower[i] <= 'Z') lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
    if (lower[i] == '\xC3' && i + 1 < lower.size() && lower[i + 1] == '\x84') lower[i + 1] = '\xA4';
  }
  return lower;
}

// Where each column stands in a line, and the header's name for it.
struct Layout {
  char delimiter = ',';
  std::array<std::size_t, ColumnCount> index{NoIndex, NoIndex, NoIndex, NoIndex, NoIndex};
  std::array<std::string, ColumnCount> name;
};

bool ReadHeader(std::string_view line, std::size_t number, Layout& layout,
                std::vector<Unreadable>& unreadable) {
  layout.delimiter = ClassCsv::DelimiterOf(line);
  const std::vector<Field> fields = ClassCsv::SplitFields(line, layout.delimiter);
  bool readable = true;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view written = TrimBlanks(fields[i].text);
    const std::string lower = LowerCase(written);
    for (const ColumnName& known : ColumnNames) {
      if (lower != known.name) continue;
      const auto c = static_cast<std::size_t>(known.column);
      if (layout.index[c] != NoIndex) {
        unreadable.push_back(
            {number, known.column, Fault::TwoColumns, std::string(written), layout.name[c]});
        readable = false;
      } else {
        layout.index[c] = i;
        layout.name[c] = std::string(written);
      }
    }
  }
  for (const Column needed : {Column::Latitude, Column::Longitude, Column::Contact, Column::Time}) {
    if (layout.index[static_cast<std::size_t>(needed)] == NoIndex) {
      unreadable.push_back({number, needed, Fault::NoColumn, "", ""});
      readable = false;
    }
  }
  return readable;
}

bool IsBlankLine(const std::vector<Field>& fields) {
  for (const Field& field : fields) {
    if (field.quoting != Quoting::Plain || !TrimBlanks(field.text).empty()) return false;
  }
  return true;
}

// Reads the timing of one line; false, with its faults added, when it cannot be read.
bool ReadTiming(const std::vector<Field>& fields, const Layout& layout, Timing& timing,
                std::vector<Unreadable>& unreadable) {
  // A field that the line ended in, unclosed, took the rest of the line: the columns after it
  // are not missing but unknown, and are not named.
  std::size_t unclosed = NoIndex;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].quoting == Quoting::Unclosed) unclosed = i;
  }
  bool readable = true;
  for (int c = 0; c < ColumnCount; ++c) {
    const auto column = static_cast<Column>(c);
    const std::size_t index = layout.index[static_cast<std::size_t>(c)];
    if (index == NoIndex || index > unclosed) continue;  // no place column, or unknown
    const std::string_view text = index < fields.size() ? fields[index].text : std::string_view();
    Fault fault = Fault::None;
    switch (index < fields.size() ? fields[index].quoting : Quoting::Plain) {
      case Quoting::Unclosed:
        fault = Fault::UnclosedQuote;
        break;
      case Quoting::TextAfterQuote:
        fault = Fault::TextAfterQuote;
        break;
      default:
        break;
    }
    if (fault == Fault::None) {
      switch (column) {
        case Column::Place:
          timing.place = std::string(TrimBlanks(text));
          break;
        case Column::Latitude:
          fault = ClassFields::ReadLatitude(text, timing.latitude);
          break;
        case Column::Longitude:
          fault = ClassFields::ReadLongitude(text, timing.longitude);
          break;
        case Column::Contact:
          fault = ClassFields::ReadContact(text, timing.contact);
          break;
        case Column::Time:
          fault = ClassFields::ReadTime(text, timing.time);
          timing.time_text = std::string(TrimBlanks(text));
          break;
        case Column::None:
          break;
      }
    }
    if (fault != Fault::None) {
      unreadable.push_back({timing.line, column, fault, std::string(TrimBlanks(text)), ""});
      readable = false;
    }
  }
  // An unclosed quote in a column passed over hides the columns after it: when one of them is
  // needed, the line cannot be read, and the field to blame is that one.
  if (unclosed != NoIndex) {
    bool hidden = false, own = false;
    for (const std::size_t index : layout.index) {
      hidden = hidden || (index != NoIndex && index > unclosed);
      own = own || index == unclosed;
    }
    if (hidden && !own) {
      unreadable.push_back({timing.line, Column::None, Fault::UnclosedQuote,
                            std::string(TrimBlanks(fields[unclosed].text)), ""});
      readable = false;
    }
  }
  return readable;
}

}  // namespace

ClassInput ReadTimings(std::string_view input) {
  ClassInput read;
  const std::vector<std::string> lines = ClassCsv::InputLines(input);
  std::size_t header = 0;
  while (header < lines.size() && TrimBlanks(lines[header]).empty()) ++header;
  if (header == lines.size()) {
    read.unreadable.push_back({0, Column::None, Fault::EmptyInput, "", ""});
    return read;
  }
  Layout layout;
  if (!ReadHeader(lines[header], header + 1, layout, read.unreadable)) return read;
  for (std::size_t n = header + 1; n < lines.size(); ++n) {
    const std::vector<Field> fields = ClassCsv::SplitFields(lines[n], layout.delimiter);
    if (IsBlankLine(fields)) continue;
    if (read.timings.size() == MostTimings) {
      read.unreadable.push_back({n + 1, Column::None, Fault::TooManyTimings, "", ""});
      break;
    }
    Timing timing;
    timing.line = n + 1;
    if (ReadTiming(fields, layout, timing, read.unreadable)) {
      read.timings.push_back(std::move(timing));
    }
  }
  return read;
}

}  // namespace ClassTimings
