// Tests of venus-au-class as a whole, in-process on streams in memory: its cases
// (tests/class/), the locale, and failures of reading and writing.
#include "command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "memory_streams.h"

namespace {

using ClassCommand::LanguageOfLocale;

// Checks the choice of language, and whole runs of the command without starting a process. Command
// is the way in for the runs: it puts the input into a MemoryStreams, lets the test arrange
// failures or short reads, calls Run and returns the status and both outputs together. The
// composed cases come from files listed in cases.txt; the other tests use the small Sample or an
// input built in place.
TEST(LanguageOfLocale, TakesTheFirstThatIsSetAsPosixDoes) {
  const struct {
    const char *all, *messages, *lang;
    Language language;
  } rows[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "de_DE.UTF-8", Language::German},
      {nullptr, nullptr, "de", Language::German},
      {nullptr, nullptr, "en_GB.UTF-8", Language::English},
      {nullptr, "de_AT", "en_US", Language::German},
      {"C", "de_AT", "de_DE", Language::English},
      {"", "", "de_CH", Language::German},
      {"de_DE@euro", nullptr, "C", Language::German},
      {nullptr, nullptr, "d", Language::English},
      {nullptr, nullptr, "DE_de", Language::English},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(LanguageOfLocale(row.all, row.messages, row.lang), row.language)
        << (row.all ? row.all : "-") << " " << (row.messages ? row.messages : "-") << " "
        << (row.lang ? row.lang : "-");
  }
}

// A file that cannot be opened reads as an empty string, so a case without a .err file is one that
// must write nothing to standard error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct Outcome {
  int status;
  std::string out, error;
};

// `arrange` is a plain function pointer, so a lambda given to it cannot capture. It is called
// before Run and by default changes nothing.
Outcome Command(
    const std::vector<std::string_view>& arguments, std::string input,
    Language language = Language::English,
    void (*arrange)(MemoryStreams&) = [](MemoryStreams&) {}) {
  MemoryStreams streams(std::move(input));
  arrange(streams);
  const int status = ClassCommand::Run(arguments, language, streams);
  return {status, streams.out, streams.error};
}

// Every case's exit status and standard error, and its standard output unless it is JSON,
// which check_json.py compares through the executable.
TEST(ClassCommand, RunsEveryCaseAsComposed) {
  const std::string dir = VENUS_AU_CLASS_CASES;
  std::istringstream cases(ReadFile(dir + "/cases.txt"));
  int checked = 0;
  for (std::string line; std::getline(cases, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Cuts off a comment at the end of the line; without one, find gives npos and the whole line
    // stays.
    std::istringstream fields(line.substr(0, line.find(" #")));
    std::string name, language, input;
    int status = -1;
    fields >> name >> status >> language >> input;
    std::vector<std::string> arguments;
    for (std::string argument; fields >> argument;) arguments.push_back(argument);
    // Made only once `arguments` is full: a growing vector moves its strings, and views of short
    // ones would be left pointing at freed memory.
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const Outcome run = Command(views, ReadFile(dir + "/" + input),
                                language == "de" ? Language::German : Language::English);
    EXPECT_EQ(run.status, status) << name;
    EXPECT_EQ(run.error, ReadFile(dir + "/" + name + ".err")) << name;
    if (std::ifstream(dir + "/" + name + ".out")) {
      EXPECT_EQ(run.out, ReadFile(dir + "/" + name + ".out")) << name;
    }
    ++checked;
  }
  // An empty or missing cases.txt would otherwise pass without a single check.
  EXPECT_GT(checked, 0) << "no cases found in " << dir;
}

// Three places that differ, all for contact 3: as few timings as a contact's result can come from.
constexpr const char* Sample =
    "place,latitude,longitude,contact,time\n"
    "Lisbon,38.72,-9.14,3,11:06:01\nParis,48.86,2.35,3,11:04:24\nBangkok,13.76,100.50,3,11:01:31\n";

TEST(ClassCommand, ReportsAFailedReadAndWritesNothingElse) {
  // Run in German, yet the line expected below is English: failure lines do not follow the
  // language.
  const Outcome run = Command({}, Sample, Language::German, [](MemoryStreams& streams) {
    streams.read_error = EIO;
    streams.read_error_at = 10;
    streams.read_limit = 5;
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error, "venus-au-class: cannot read standard input: Input/output error\r\n");
  EXPECT_EQ(run.out, "");
}

TEST(ClassCommand, ReportsAFailedWrite) {
  // The four ways to standard output: text report, JSON report, help and version. Each has to turn
  // a failed write into status 1.
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{}, {"--json"}, {"--help"}, {"--version"}}) {
    const Outcome run = Command(arguments, Sample, Language::English, [](MemoryStreams& streams) {
      streams.write_error = ENOSPC;
      streams.write_room = 0;
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.error,
              "venus-au-class: cannot write standard output: No space left on device\r\n");
  }
}

TEST(ClassCommand, ReadsInputThatComesInPieces) {
  const Outcome whole = Command({}, Sample);
  // Pieces of 3 bytes end inside lines and fields, so an equal report shows that the input is
  // joined before it is split.
  const Outcome pieces = Command({}, Sample, Language::English,
                                 [](MemoryStreams& streams) { streams.read_limit = 3; });
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(pieces.out, whole.out);
}

TEST(ClassCommand, RefusesAnInputBeyondItsSize) {
  // One byte more than the limit, 4 194 305 in all. The size is refused before the text is looked
  // at.
  const Outcome run = Command({}, std::string(ClassCommand::MostInputBytes + 1, '\n'));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.error,
            "venus-au-class: the input is longer than 4 MiB; a class's timings take a few "
            "kilobytes\r\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Command({}, std::string(ClassCommand::MostInputBytes, '\n')).error.substr(0, 19),
            "the input is empty:")
      << "the most itself is read";
}

TEST(ClassCommand, TakesTheFirstOfHelpAndVersion) {
  EXPECT_EQ(Command({"--version", "--help"}, "").out, "venus-au-class " VENUS_AU_VERSION "\r\n");
  // --json only sets a flag, so the loop goes on to --help and no input is read.
  EXPECT_EQ(Command({"--json", "--help"}, "").out.substr(0, 15), "Usage: venus-au");
  const Outcome unknown = Command({"--json", "-x", "--help"}, "");
  EXPECT_EQ(unknown.status, 2) << "an unknown argument before --help is refused";
  EXPECT_EQ(unknown.out, "");
}

}  // namespace
