// venus-au-class's reading of a spreadsheet's text, and the reports made from what it read.
//
// Checks: every timing read is within its ranges; past a readable header, every line that is not
// blank is a timing or names what could not be read of it, never both, and none beyond
// MostTimings is a timing; the text and JSON reports are UTF-8 whatever the input's bytes, their
// lines ended by CR LF and no other control character in them (a place's ESC or NUL would
// reach the terminal); the command exits 0 exactly when nothing was unreadable.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "command.h"
#include "csv.h"
#include "fuzz_check.h"
#include "memory_streams.h"
#include "report.h"
#include "timings.h"

namespace {

using ClassTimings::ClassInput;

bool Blank(const std::string& line, char delimiter) {
  for (const ClassCsv::Field& field : ClassCsv::SplitFields(line, delimiter)) {
    if (field.quoting != ClassCsv::Quoting::Plain) return false;
    for (const char c : field.text) {
      if (c != ' ' && c != '\t') return false;
    }
  }
  return true;
}

// UTF-8, and no control character but the CR LF that ends each line.
void CheckWritten(const std::string& text, const char* what) {
  FUZZ_CHECK(ClassCsv::IsUtf8(text), "the %s is not UTF-8", what);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r') {
      FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n', "a CR alone in the %s at %zu", what,
                 i);
    } else if (byte == '\n') {
      FUZZ_CHECK(i > 0 && text[i - 1] == '\r', "an LF alone in the %s at %zu", what, i);
    } else {
      FUZZ_CHECK(byte >= 0x20 && byte != 0x7F, "control byte %u in the %s at %zu", byte, what, i);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return 0;
  const std::string_view input = fuzz::Begin(data, size);
  const ClassInput read = ClassTimings::ReadTimings(input);

  for (const ClassTimings::Timing& timing : read.timings) {
    FUZZ_CHECK(std::fabs(timing.latitude) <= 90 && std::fabs(timing.longitude) <= 180 &&
                   timing.contact >= 1 && timing.contact <= 4 && timing.time >= 0 &&
                   timing.time < 86400,
               "line %zu read as %.17g %.17g contact %d %.17g s", timing.line, timing.latitude,
               timing.longitude, timing.contact, timing.time);
  }

  // The lines as the reader sees them: past a readable header, each one not blank is one thing.
  const std::vector<std::string> lines = ClassCsv::InputLines(input);
  for (const std::string& line : lines) FUZZ_CHECK(ClassCsv::IsUtf8(line), "a line not UTF-8");
  std::size_t header = 0;
  while (header < lines.size() && lines[header].find_first_not_of(" \t") == std::string::npos) {
    ++header;
  }
  bool header_read = header < lines.size();
  std::set<std::size_t> unreadable, timed;
  for (const ClassTimings::Unreadable& u : read.unreadable) {
    unreadable.insert(u.line);
    if (u.line <= header + 1) header_read = false;
  }
  for (const ClassTimings::Timing& timing : read.timings) {
    FUZZ_CHECK(timed.insert(timing.line).second, "line %zu read twice", timing.line);
    FUZZ_CHECK(unreadable.count(timing.line) == 0, "line %zu both read and unreadable",
               timing.line);
  }
  if (header_read) {
    const char delimiter = ClassCsv::DelimiterOf(lines[header]);
    std::size_t counted = 0;
    bool stopped = false;
    for (std::size_t n = header + 1; n < lines.size() && !stopped; ++n) {
      if (Blank(lines[n], delimiter)) continue;
      const bool is_timing = timed.count(n + 1) == 1;
      FUZZ_CHECK(is_timing != (unreadable.count(n + 1) == 1),
                 "line %zu is neither a timing nor unreadable, or both", n + 1);
      counted += is_timing ? 1 : 0;
      stopped = counted == ClassTimings::MostTimings;
    }
  }

  const ClassReport::ClassResult result = ClassReport::FitClass(read.timings);
  for (const Language language : {Language::English, Language::German}) {
    CheckWritten(ClassReport::TextReport(read, result, language), "text report");
    CheckWritten(ClassReport::JsonReport(read, result, language, 0), "JSON report");
    for (const ClassTimings::Unreadable& u : read.unreadable) {
      CheckWritten(ClassReport::FaultText(u, language) + "\r\n", "report of a line");
    }
  }

  MemoryStreams streams{std::string(input)};
  const int status = ClassCommand::Run({}, Language::English, streams);
  FUZZ_CHECK(status == (read.unreadable.empty() ? 0 : 2), "exit status %d", status);
  CheckWritten(streams.out, "standard output");
  CheckWritten(streams.error, "standard error");
  return 0;
}
