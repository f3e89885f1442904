// venus-au-utf8's whole dialogue in-process: German at a UTF-8 terminal, umlauts typed.
#include <gtest/gtest.h>

#include <string>

#include "dialogue.h"
#include "memory_streams.h"
#include "utf8_streams.h"

namespace {

struct Outcome {
  int status;
  std::string screen;
};

// A person at a UTF-8 terminal: each line typed is echoed, the program's output is converted.
Outcome AtUtf8Terminal(const std::string& typed) {
  MemoryStreams terminal(typed);
  terminal.terminal = true;
  Utf8Streams streams(terminal);
  Console console(streams);
  const int status = RunDialogue(console);
  return {status, terminal.out};
}

// The screen must hold `parts` in this order.
void ExpectInOrder(const std::string& screen, std::initializer_list<std::string> parts) {
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t found = screen.find(part, from);
    ASSERT_NE(found, std::string::npos)
        << "not on the screen after byte " << from << ": " << part << "\nscreen:\n"
        << screen;
    from = found + part.size();
  }
}

TEST(Utf8Dialogue, TypedUmlautsComeBackAsTypedInTheDefaults) {
  const Outcome outcome = AtUtf8Terminal(
      "d\n"
      "\n"
      "süd\n"     // a letter answer: its last character counts, d (north)
      "51,47°\n"  // refused, shown back with its degree sign
      "51,47\n"
      "ö\n"     // one character, so one letter: ö (east), shown as the next default
      "7,0€\n"  // the euro sign is not in code page 850: refused as "7,0?"
      "7,0\n"
      "\n"
      "\n\n\n\n\n"  // observation 2 as in the example
      "\n\n\n");    // the contact, hemisphere and latitude of the next pass
  EXPECT_EQ(outcome.status, 0);
  ExpectInOrder(outcome.screen,
                {
                    "      Zwei Orte, ein Kontakt: die Größe der Astronomischen Einheit\r\n",
                    "      nördliche/südliche Breite (n/s)   ?  (n) süd\r\n",
                    "      geografische Breite in Grad       :  (51.47) 51,47°\r\n",
                    "\a      geografische Breite in Grad       :  (51,47°) 51,47\r\n",
                    "      westliche/östliche Länge (w/o)    ?  (o) ö\r\n",
                    "      geografische  Länge in Grad       :  (7.0) 7,0€\r\n",
                    "\a      geografische  Länge in Grad       :  (7,0?) 7,0\r\n",
                    "      Astronomische Einheit             : 142.4 Mio. km\r\n",
                    "      nördliche/südliche Breite (n/s)   ?  (d) ",
                    "      geografische Breite in Grad       :  (51,47) ",
                    "      westliche/östliche Länge (w/o)    ?  (ö) ",
                });
}

}  // namespace
