// The whole dialogue in-process: the screen a person sees, and every transcript.
#include "dialogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "memory_streams.h"

namespace {

struct Outcome {
  int status;
  std::string out;
};

Outcome Dialogue(const std::string& input, bool terminal = false) {
  MemoryStreams streams(input);
  streams.terminal = terminal;
  Console console(streams);
  const int status = RunDialogue(console);
  return {status, streams.out};
}

// What the screen shows for Enter at every question, the typed line ends echoed.
TEST(Dialogue, ShowsTheBuiltInExampleOnTheScreen) {
  const std::string screen =
      "english/deutsch (e/d) ?  (e) \r\n"
      "\r\n"
      "                 Calculation of the Astronomical Unit from\r\n"
      "    contact times measured during a transit of Venus at different sites\r\n"
      "        Two places, one contact: the size of the Astronomical Unit\r\n"
      "                           (May 26th, 2004)\r\n"
      "\r\n"
      " 1st, 2nd, 3rd or 4th contact (1/2/3/4) ?  (1) \r\n"
      "\r\n"
      "      Observation 1:\r\n"
      "      ==============\r\n"
      "      northern/southern latitude (n/s)  ?  (n) \r\n"
      "      geographical latitude in degrees  :  (51.47) \r\n"
      "      western/eastern longitude (w/e)   ?  (e) \r\n"
      "      geographical longitude in degrees ?  (7.0) \r\n"
      "      time of contact (UT in hh:mm:ss)  :  (05:19:51) \r\n"
      "\r\n"
      "      Observation 2:\r\n"
      "      ==============\r\n"
      "      northern/southern latitude (n/s)  ?  (s) \r\n"
      "      geographical latitude in degrees  :  (26.18) \r\n"
      "      western/eastern longitude (w/e)   ?  (e) \r\n"
      "      geographical longitude in degrees ?  (28.0) \r\n"
      "      time of contact (UT in hh:mm:ss)  :  (05:17:21) \r\n"
      "\r\n"
      "      ============================\r\n"
      "      Astronomical Unit                 : 142.4 Mill. km\r\n"
      "      Solar Parallax                    :  9.220\"\r\n"
      "      ============================\r\n"
      "\r\n"
      " 1st, 2nd, 3rd or 4th contact (1/2/3/4) ?  (1) \r\n";
  const Outcome run = Dialogue(std::string(12, '\n'), true);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, screen);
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

TEST(Dialogue, EndsCleanlyWhereverTheInputEnds) {
  const std::string answers = "d\n2\n\n51,5\nw\n\n05:20:00\ns\n\n\n\n\n\n";
  for (std::size_t cut = 0; cut <= answers.size(); ++cut) {
    const Outcome run = Dialogue(answers.substr(0, cut));
    EXPECT_EQ(run.status, 0) << cut;
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n") << cut;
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
    EXPECT_EQ(run.out, ReadFile(dir + "/" + name + ".out")) << name;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no transcripts found in " << dir;
}

}  // namespace
