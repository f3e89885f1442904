// venus-au-class as a whole: its arguments, the timings on standard input, what it writes.
#include "command.h"

#include <memory>
#include <string>

#include "class_texts.h"
#include "report.h"
#include "timings.h"

namespace ClassCommand {

namespace {

// Carries one run from its arguments to its exit status. Run settles the arguments before it
// touches the input; ReadInput then gathers standard input in blocks of this size, and the
// timings, the fit and the faults all come from that one string. The faults are written before the
// report. A failed read, or a failed write of standard output, ends the run with status 1,
// whatever was found before.
constexpr std::size_t InputBlock = 64 * 1024;

// `text` with every line feed that has no carriage return before it given one.
std::string WithCrLf(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + 64);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The test for i == 0 keeps text[i - 1] inside the text. "a\nb" becomes "a\r\nb", and a "\r\n"
    // stays as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

// Takes no language: these lines do not follow the language of the report.
std::string FailureLine(std::string_view what, int error) {
  return "venus-au-class: cannot " + std::string(what) + ": " + std::string(FailureReason(error)) +
         "\r\n";
}

// Writes `text` to standard output; false, with the report on standard error, when that fails.
bool WriteOut(ConsoleStreams& streams, std::string_view text) {
  const int error = streams.WriteOut(text);
  if (error != 0) streams.WriteError(FailureLine("write standard output", error));
  return error == 0;
}

enum class Read { Whole, TooLong, Failed };

// Standard input to its end, at most MostInputBytes of it.
Read ReadInput(ConsoleStreams& streams, std::string& input) {
  const std::unique_ptr<char[]> block(new char[InputBlock]);
  for (;;) {
    std::size_t count = 0;
    if (const int error = streams.ReadIn(block.get(), InputBlock, count)) {
      streams.WriteError(FailureLine("read standard input", error));
      return Read::Failed;
    }
    if (count == 0) return Read::Whole;
    // The input never grows beyond the limit, so the subtraction cannot wrap round. Exactly 4 MiB
    // is accepted; a block that would pass it is not appended.
    if (count > MostInputBytes - input.size()) return Read::TooLong;
    input.append(block.get(), count);
  }
}

}  // namespace

Language LanguageOfLocale(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // A lone "d" has its closing zero compared with 'e' and gives English.
    return value[0] == 'd' && value[1] == 'e' ? Language::German : Language::English;
  }
  return Language::English;
}

int Run(const std::vector<std::string_view>& arguments, Language language,
        ConsoleStreams& streams) {
  bool json = false;
  for (const std::string_view argument : arguments) {
    // Returns at once, so arguments after it are not looked at, while an unknown one before it has
    // already ended the run with 2.
    if (argument == "--help") {
      const std::string help = WithCrLf(ClassTextOf(language, ClassText::Help)) + "\r\n";
      return WriteOut(streams, help) ? 0 : 1;
    }
    if (argument == "--version") {
      const std::string version =
          Fill(ClassTextOf(language, ClassText::Version), {VENUS_AU_VERSION}) + "\r\n";
      return WriteOut(streams, version) ? 0 : 1;
    }
    if (argument == "--json") {
      json = true;
      continue;
    }
    streams.WriteError(Fill(ClassTextOf(language, ClassText::UnknownArgument), {argument}) +
                       "\r\n");
    return 2;
  }

  std::string input;
  switch (ReadInput(streams, input)) {
    case Read::Failed:
      return 1;
    case Read::TooLong:
      streams.WriteError(
          Fill(ClassTextOf(language, ClassText::TooLong), {std::to_string(MostInputBytes >> 20)}) +
          "\r\n");
      return 2;
    case Read::Whole:
      break;
  }
  const ClassTimings::ClassInput read = ClassTimings::ReadTimings(input);
  const ClassReport::ClassResult result = ClassReport::FitClass(read.timings);
  // Settled before anything is written, because JsonReport takes it too.
  const int status = read.unreadable.empty() ? 0 : 2;
  std::string faults;
  for (const ClassTimings::Unreadable& unreadable : read.unreadable) {
    faults += ClassReport::FaultText(unreadable, language) + "\r\n";
  }
  if (!faults.empty()) streams.WriteError(faults);
  const std::string report = json ? ClassReport::JsonReport(read, result, language, status)
                                  : ClassReport::TextReport(read, result, language);
  // A report that could not be written gives 1, even where unreadable lines had made the status 2.
  return WriteOut(streams, report) ? status : 1;
}

}  // namespace ClassCommand
