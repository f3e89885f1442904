// The whole dialogue in-process: the screen a person sees, and every transcript.
#include "dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "memory_streams.h"
#include "texts.h"

namespace {

struct Outcome {
  int status;
  std::string out;
};

Outcome Dialogue(const std::string& input, bool terminal = false,
                 const ExampleAnswers& example = BuiltInExample) {
  MemoryStreams streams(input);
  streams.terminal = terminal;
  Console console(streams);
  const int status = RunDialogue(console, example);
  return {status, streams.out};
}

// What the screen shows for Enter at every question, the typed line ends echoed: where each
// default stands, the blank lines, headings and the result block. The questions' and labels'
// wording is the texts table's (checked against tests/dialogue_texts.py by every transcript), so
// that a question reworded there and in the transcripts leaves this layout to hold.
TEST(Dialogue, ShowsTheBuiltInExampleOnTheScreen) {
  const auto text = [](TextId id) { return std::string(ProgramText(Language::English, id)); };
  const auto asked = [&text](TextId id, const char* shown) {
    return text(id) + " (" + shown + ") \r\n";
  };
  const auto observation = [&](const char* number, const char* hemisphere, const char* latitude,
                               const char* longitude, const char* time) {
    return text(TextId::ObservationTitle) + number + "\r\n" + "      ==============\r\n" +
           asked(TextId::HemisphereQuestion, hemisphere) +
           asked(TextId::LatitudeQuestion, latitude) + asked(TextId::EastWestQuestion, "e") +
           asked(TextId::LongitudeQuestion, longitude) + asked(TextId::TimeQuestion, time);
  };
  const std::string screen =
      "english/deutsch (e/d) ?  (e) \r\n"
      "\r\n"
      "                 Calculation of the Astronomical Unit from\r\n"
      "    contact times measured during a transit of Venus at different sites\r\n"
      "        Two places, one contact: the size of the Astronomical Unit\r\n"
      "                           (May 26th, 2004)\r\n"
      "\r\n" +
      asked(TextId::ContactQuestion, "1") + "\r\n" +
      observation(" 1:", "n", "51.47", "7.0", "05:19:51") + "\r\n" +
      observation(" 2:", "s", "26.18", "28.0", "05:17:21") + "\r\n" +
      "      ============================\r\n" + text(TextId::DistanceLabel) + " 142.4" +
      text(TextId::DistanceUnit) + "\r\n" + text(TextId::ParallaxLabel) + "  9.220\"\r\n" +
      "      ============================\r\n"
      "\r\n" +
      asked(TextId::ContactQuestion, "1");
  const Outcome run = Dialogue(std::string(12, '\n'), true);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, screen);
}

// The first pass reads its figures from the example's texts, as from typed answers: each text
// changed, shown as its default, changes the figures (worked with Python's doubles by the
// method's formula). A comma counts as the point there too.
TEST(Dialogue, WorksTheFirstPassFromTheExampleTexts) {
  using Change = void (*)(ExampleAnswers&);
  const struct {
    Change change;
    const char* shown;  // the changed default as its question shows it, if only there
    const char* distance;
    const char* parallax;
  } rows[] = {
      {[](ExampleAnswers&) {}, "(51.47) ", " 142.4", "  9.220"},
      {[](ExampleAnswers& e) { e.contact = "2"; }, "(2) ", " 190.4", "  6.894"},
      {[](ExampleAnswers& e) { e.observations[0].latitude = "51.5"; }, "(51.5) ", " 142.3",
       "  9.227"},
      {[](ExampleAnswers& e) { e.observations[0].longitude = "7.5"; }, "(7.5) ", " 142.1",
       "  9.236"},
      {[](ExampleAnswers& e) { e.observations[1].latitude = "26.2"; }, "(26.2) ", " 142.5",
       "  9.213"},
      {[](ExampleAnswers& e) { e.observations[1].longitude = "28.5"; }, "(28.5) ", " 143.8",
       "  9.130"},
      {[](ExampleAnswers& e) { e.observations[0].time = "05:19:52"; }, "(05:19:52) ", " 141.4",
       "  9.282"},
      {[](ExampleAnswers& e) { e.observations[1].hemisphere = 'n'; }, nullptr, "  -9.4",
       "-138.917"},
      {[](ExampleAnswers& e) { e.observations[0].latitude = "51,47"; }, "(51,47) ", " 142.4",
       "  9.220"},
  };
  for (const auto& row : rows) {
    ExampleAnswers example = BuiltInExample;
    row.change(example);
    const Outcome run = Dialogue(std::string(12, '\n'), false, example);
    const std::string why = row.distance + std::string(" ") + row.parallax;
    if (row.shown != nullptr) {
      EXPECT_NE(run.out.find(row.shown), std::string::npos) << why;
    }
    EXPECT_NE(run.out.find(std::string(":") + row.distance + " Mill. km\r\n"), std::string::npos)
        << why << "\n"
        << run.out;
    EXPECT_NE(run.out.find(std::string(":") + row.parallax + "\"\r\n"), std::string::npos)
        << why << "\n"
        << run.out;
  }
}

TEST(Dialogue, ChoosesTheLanguageByTheLastLetter) {
  const std::pair<const char*, bool> rows[] = {{"d\n", true}, {"D\n", true},       {"g\n", true},
                                               {"G\n", true}, {"e\n", false},      {"x\n", false},
                                               {"\n", false}, {"deutsch\n", false}};
  for (const auto& [answer, german] : rows) {
    const Outcome run = Dialogue(answer);
    EXPECT_EQ(run.out.find("Kontakt") != std::string::npos, german) << answer;
  }
}

// Two German passes with changed answers, cut after every byte: each run ends in an orderly way
// with one line end, and a run cut after a whole line shows what the full run shows up to the
// next question, asked once more than lines were read.
TEST(Dialogue, EndsCleanlyWhereverTheInputEnds) {
  const std::string answers =
      "d\n2\n\n51,5\nw\n\n05:20:00\ns\nabc\n26\n\n\n05:18:00\n"
      "\n\n\n\nx\n-7\n\n\n\n\n\n";
  MemoryStreams full(answers + "\n");
  Console console(full);
  RunDialogue(console);
  for (std::size_t cut = 0; cut <= answers.size(); ++cut) {
    MemoryStreams streams(answers.substr(0, cut));
    Console cut_console(streams);
    EXPECT_EQ(RunDialogue(cut_console), 0) << cut;
    const std::string& out = streams.out;
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n") << cut;
    if (cut == 0 || answers[cut - 1] == '\n') {
      const std::size_t lines = static_cast<std::size_t>(
          std::count(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
      EXPECT_EQ(full.out.compare(0, out.size() - 2, out, 0, out.size() - 2), 0) << cut;
      EXPECT_EQ(static_cast<std::size_t>(streams.writes), lines + 2)
          << "one write per question and the last line end, cut " << cut;
    }
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(Dialogue, MatchesEveryTranscript) {
  const std::string dir = VENUS_AU_TRANSCRIPTS;
  std::istringstream cases(ReadFile(dir + "/cases.txt"));
  int checked = 0;
  for (std::string line; std::getline(cases, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    int status = -1;
    fields >> name >> status;
    const Outcome run = Dialogue(ReadFile(dir + "/" + name + ".in"));
    EXPECT_EQ(run.status, status) << name;
    EXPECT_EQ(run.out, ReadFile(dir + "/" + name + ".out"))
        << name << ".out is written by tests/transcripts/compose.py from the texts in "
        << "tests/dialogue_texts.py: if the new output is right, change those and run "
        << "python3 tests/transcripts/compose.py";
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no transcripts found in " << dir;
}

}  // namespace
