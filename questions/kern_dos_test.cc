// Tests of KernDos: console letters, the two number conversions, text and letter questions.
#include "kern_dos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "memory_streams.h"

namespace {

using KernDos::AskLetter;
using KernDos::AskText;
using KernDos::ParseInteger;
using KernDos::ParseReal;

// Every byte, in one text: seven German letters move, the rest stays.
TEST(ToConsoleText, MovesSevenGermanLettersAndNothingElse) {
  const std::pair<int, int> moved[] = {{0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xDF, 0xE1},
                                       {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}};
  std::string every_byte, expected;
  for (int byte = 0; byte < 256; ++byte) {
    every_byte += static_cast<char>(byte);
    int shown = byte;
    for (auto [from, to] : moved) {
      if (byte == from) shown = to;
    }
    expected += static_cast<char>(shown);
  }
  const std::string console = KernDos::ToConsoleText(every_byte);
  ASSERT_EQ(console.size(), expected.size());
  for (std::size_t byte = 0; byte < expected.size(); ++byte) {
    EXPECT_EQ(static_cast<unsigned char>(console[byte]), static_cast<unsigned char>(expected[byte]))
        << byte;
  }
}

TEST(ToConsoleText, ConvertsACopyOfTheSameLength) {
  EXPECT_EQ(KernDos::ToConsoleText(std::string("n\xF6rdliche/s\xFC"
                                               "dliche \xE9",
                                               19)),
            std::string("n\x94rdliche/s\x81"
                        "dliche \xE9",
                        19));
  EXPECT_EQ(KernDos::ToConsoleText(""), "");
}

struct IntegerCase {
  std::string text;
  bool ok;
  std::int32_t value;
  const char* why;
};

TEST(ParseInteger, AcceptsTheFormsAndYieldsTheDigitsReadOnFailure) {
  const IntegerCase cases[] = {
      {"3", true, 3, "plain digits"},
      {"   3", true, 3, "leading blanks are skipped"},
      {"+3", true, 3, "plus sign"},
      {"-12", true, -12, "minus sign"},
      {"007", true, 7, "leading zeros"},
      {"2147483647", true, 2147483647, "largest"},
      {"-2147483648", true, -2147483647 - 1, "smallest"},
      {"999999999", true, 999999999, "nine digits"},
      {"-999999999", true, -999999999, "nine digits, negative"},
      {"1000000000", true, 1000000000, "ten digits"},
      {"-0", true, 0, "minus zero is zero"},
      {"$3", true, 3, "dollar prefix"},
      {"x3", true, 3, "x prefix"},
      {"X1f", true, 31, "X prefix, lower-case digit"},
      {"0x1F", true, 31, "0x prefix"},
      {"0XfF", true, 255, "0X prefix"},
      {"$FFFFFFFF", true, -1, "the 32-bit pattern"},
      {"$80000000", true, -2147483647 - 1, "top bit"},
      {"$00000000012", true, 18, "leading zeros are free"},
      {" $7FFFFFFF", true, 2147483647, "blank then prefix"},
      {"", false, 0, "empty"},
      {"   ", false, 0, "blanks only"},
      {"\t3", false, 0, "a tab is no blank"},
      {"+", false, 0, "lone sign"},
      {"-", false, 0, "lone minus"},
      {"$", false, 0, "bare prefix"},
      {"0x", false, 0, "bare 0x"},
      {"+ 3", false, 0, "blank after the sign"},
      {"-x3", false, 0, "no hexadecimal after a sign"},
      {"+0x3", false, 0, "0 then x after a sign"},
      {"12 ", false, 12, "trailing blank"},
      {"12a", false, 12, "digits before the letter"},
      {"-12a", false, 12, "the magnitude, without its sign"},
      {"5h", false, 5, "letter after a digit"},
      {"a5", false, 0, "letter first"},
      {"1.5", false, 1, "no point"},
      {"1e3", false, 1, "no exponent"},
      {"$1G", false, 1, "hexadecimal then a letter"},
      {"$FFFFFFFFG", false, -1, "eight digits read: their pattern"},
      {"$123456789", false, 0, "nine significant digits overflow"},
      {"$123456789G", false, 0, "nine digits read, then a letter"},
      {"2147483648", false, 0, "one beyond the largest"},
      {"-2147483649", false, 0, "one beyond the smallest"},
      {"-2147483648x", false, 0, "magnitude beyond 2147483647"},
      {"2147483647x", false, 2147483647, "largest magnitude read"},
      {"99999999999", false, 0, "far too many digits"},
      {std::string(1 << 20, '9'), false, 0, "a megabyte of digits"},
      {"00000001", true, 1, "eight leading bytes of zeros"},
      {"000000001", true, 1, "and nine"},
      {std::string(100000, '0') + "3", true, 3, "a long run of leading zeros"},
      {std::string(100000, ' ') + "3", true, 3, "a long run of blanks"},
      {"-" + std::string(100000, '0') + "7", true, -7, "a sign, then a long run of zeros"},
      {"$" + std::string(100000, '0') + "1F", true, 31, "hexadecimal after a long run of zeros"},
      {std::string(100000, '0') + "12a", false, 12, "the digits read after the zeros"},
      {"21474836480" + std::string(1 << 20, 'x'), false, 0, "settled at the eleventh digit"},
      {std::string("1\0", 2), false, 1, "NUL after the digit"},
      {"\xB9", false, 0, "a byte above 127"},
  };
  for (const IntegerCase& c : cases) {
    std::int32_t value = 123456;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.why;
    EXPECT_EQ(value, c.value) << c.why;
  }
}

struct RealCase {
  std::string text;
  bool ok;
  double value;
  const char* why;
};

TEST(ParseReal, AcceptsTheFormsAndYieldsTheDigitsReadOnFailure) {
  const RealCase cases[] = {
      {"7", true, 7, "integer"},
      {"7e0", true, 7, "exponent zero"},
      {"1.5E+3", true, 1500, "signed exponent"},
      {"2.5e-1", true, 0.25, "negative exponent"},
      {"-0.5", true, -0.5, "negative"},
      {"+51.47", true, 51.47, "plus sign"},
      {"  26.18", true, 26.18, "leading blanks"},
      {"5.", true, 5, "point without fraction"},
      {".5", true, 0.5, "fraction without integer"},
      {".", true, 0, "point alone"},
      {"e5", true, 0, "exponent alone"},
      {"-.", true, -0.0, "minus zero"},
      {"0.1", true, 0.1, "nearest double"},
      {"-0", true, -0.0, "minus zero"},
      {"+.5", true, 0.5, "sign and point"},
      {"9007199254740992", true, 9007199254740992.0, "2^53: an exact integer"},
      {"9007199254740993", true, 9007199254740992.0, "2^53 + 1: the tie goes to even"},
      {"1234567890123456789", true, 1234567890123456789.0, "19 digits beyond 2^53"},
      {"12345678901234567890", true, 12345678901234567890.0, "20 digits"},
      {"0.1234567890123456789", true, 0.1234567890123456789, "20 digits with the zero"},
      {"0.0000000000000000000001", true, 1e-22, "22 decimals"},
      {"0.00000000000000000000001", true, 1e-23, "23 decimals"},
      {"8.98846567431158e307", true, 8.98846567431158e307, "a large one with an exponent"},
      {"1e-400", true, 0, "below the range: 0"},
      {"-1e-400", true, -0.0, "below the range: minus zero"},
      {"4.9e-324", true, 4.9406564584124654e-324, "smallest subnormal"},
      {"1.7976931348623157e308", true, 1.7976931348623157e308, "largest double"},
      {"1.7976931348623158e308", true, 1.7976931348623157e308, "rounds down to the largest"},
      {"0e99999999999999999999", true, 0, "zero with a huge exponent"},
      {"0.001e-99999999999999999999", true, 0, "tiny with a huge exponent"},
      {"", false, 0, "empty"},
      {"   ", false, 0, "blanks only"},
      {"-", false, 0, "lone sign"},
      {"+-1", false, 0, "two signs"},
      {"5.5.5", false, 55, "a second point"},
      {"51.5 ", false, 515, "trailing blank"},
      {"12.5x", false, 125, "digits run together"},
      {"1,5", false, 1, "comma is no point"},
      {"-1.5x", false, 15, "no sign"},
      {"5e", false, 5, "exponent without digit"},
      {"5e+", false, 5, "exponent sign without digit"},
      {"5e3x", false, 5, "exponent digits never count"},
      {"0.0012.", false, 12, "leading zeros do not count"},
      {"INF", false, 0, "no infinity"},
      {"NAN", false, 0, "no NaN"},
      {"1e400", false, 1, "beyond the range"},
      {"-0.001e400", false, 1, "beyond the range, from a fraction"},
      {"1.8e308", false, 18, "just beyond the largest double"},
      {"1.7976931348623159e308", false, 17976931348623159.0, "rounds up beyond the largest"},
      {std::string(309, '9'), false, 0, "309 digits: 10^309 - 1 is beyond the range"},
      {std::string(400, '9'), false, 0, "400 digits are beyond the range"},
      {std::string(400, '9') + "x", false, 0, "400 digits run together overflow"},
      {std::string("7\0", 2), false, 7, "NUL after the digit"},
      {"1" + std::string(308, '0'), true, 1e308, "the first digit at 10^308: read"},
      {"1" + std::string(309, '0'), false, 0, "at 10^309: beyond the range, unread"},
      {std::string(400, '9') + "e-100", true, 1e300, "400 digits brought back by the exponent"},
      {"1" + std::string(400, '0') + "e-400", true, 1, "and exactly to 1"},
      {"0." + std::string(320, '0') + "1", true, 1e-321, "a subnormal"},
      {"0." + std::string(323, '0') + "5", true, 5e-324, "the first digit at 10^-324: read"},
      {"0." + std::string(324, '0') + "9", true, 0, "at 10^-325: 0, unread"},
      {std::string(64, '9') + "e" + std::string(30, '9'), false, 1e64, "a saturating exponent"},
      {"1e-" + std::string(30, '9'), true, 0, "a saturating negative exponent"},
  };
  for (const RealCase& c : cases) {
    double value = 123456;
    EXPECT_EQ(ParseReal(c.text, value), c.ok) << c.why;
    EXPECT_EQ(value, c.value) << c.why;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.why;
  }
}

// A number question's answer: a comma counts as the point, in the plain form and in every other.
TEST(ParseReal, TakesACommaForThePointWhenAsked) {
  const RealCase cases[] = {
      {"51,47", true, 51.47, "a decimal comma"},
      {"-0,5", true, -0.5, "signed"},
      {",5", true, 0.5, "comma without integer"},
      {"5,", true, 5, "comma without fraction"},
      {",", true, 0, "comma alone"},
      {"1,5e3", true, 1500, "with an exponent"},
      {"  26,18", true, 26.18, "leading blanks"},
      {"51.47", true, 51.47, "a point still counts"},
      {"1,5.3", false, 15, "a point after a comma is a second point"},
      {"1.5,3", false, 15, "and a comma after a point"},
      {"1,,5", false, 1, "two commas"},
      {"1,5 ", false, 15, "trailing blank"},
      {"1e4,5", false, 1, "no comma in the exponent"},
      {std::string(100000, '0') + "51,47", true, 51.47, "a comma after a long run of zeros"},
      {std::string(100000, '1') + ",5x", false, 0, "a long refused answer with a comma"},
  };
  for (const RealCase& c : cases) {
    double value = 123456;
    EXPECT_EQ(ParseReal(c.text, value, true), c.ok) << c.why;
    EXPECT_EQ(value, c.value) << c.why;
  }
}

TEST(ParseReal, ReadsHugeTextsWhole) {
  double value = 0;
  EXPECT_TRUE(ParseReal(std::string(1 << 22, '0') + "1.5", value));
  EXPECT_EQ(value, 1.5);
  EXPECT_TRUE(ParseReal("0." + std::string(1 << 22, '0') + "15e4194305", value));
  EXPECT_EQ(value, 1.5);
  EXPECT_FALSE(ParseReal("1." + std::string(1 << 22, '5') + " ", value));
  EXPECT_EQ(value, 0) << "4 million digits run together";
}

// A question and its answer, run on streams in memory.
struct Asked {
  bool more;
  std::string out;
};

Asked AskTextWith(const std::string& input, std::string_view question, std::string& answer) {
  MemoryStreams streams(input);
  Console console(streams);
  const bool more = AskText(console, question, answer);
  return {more, streams.out};
}

TEST(AskText, ShowsTheDefaultAndKeepsItOnEnter) {
  struct Row {
    std::string input, before, after, shown;
    const char* why;
  } rows[] = {
      {"\n", "1", "1", "Q?  (1) ", "Enter keeps the default"},
      {"2\n", "1", "2", "Q?  (1) ", "a line replaces it"},
      {"  \n", "1", "  ", "Q?  (1) ", "blanks are an answer"},
      {"\r\n", "1", "1", "Q?  (1) ", "CR LF alone is Enter"},
      {"a\rb\r\n", "1", "ab", "Q?  (1) ", "every CR is dropped"},
      {"last", "1", "last", "Q?  (1) ", "a last line without line feed counts"},
      {"x\n", "", "x", "Q? ", "no parenthesis for an empty answer"},
      {std::string("\0\xE4\n", 3), "1", std::string("\0\xE4", 2), "Q?  (1) ", "bytes as typed"},
  };
  for (Row& row : rows) {
    const Asked asked = AskTextWith(row.input, "Q? ", row.before);
    EXPECT_TRUE(asked.more) << row.why;
    EXPECT_EQ(row.before, row.after) << row.why;
    EXPECT_EQ(asked.out, row.shown) << row.why;
  }
}

// The caller has the question in console letters already; the default is shown as typed.
TEST(AskText, WritesTheQuestionAndTheDefaultAsTheyAre) {
  std::string answer = "\xF6";
  EXPECT_EQ(AskTextWith("\n", "n\x94rdlich ? ", answer).out, "n\x94rdlich ?  (\xF6) ");
}

TEST(AskText, EndOfInputWritesALineEndAndEndsTheDialogue) {
  std::string answer = "1";
  const Asked asked = AskTextWith("", "Q? ", answer);
  EXPECT_FALSE(asked.more);
  EXPECT_EQ(asked.out, "Q?  (1) \r\n");
  EXPECT_EQ(answer, "1");
}

TEST(AskLetter, KeepsTheLastByte) {
  const std::pair<std::string, char> rows[] = {
      {"\n", 'e'}, {"s\n", 's'}, {"south\n", 'h'}, {"west\n", 't'}, {"d \n", ' '}};
  for (const auto& [input, letter] : rows) {
    MemoryStreams streams(input);
    Console console(streams);
    char answer = 'e';
    EXPECT_TRUE(AskLetter(console, "Q? ", answer)) << input;
    EXPECT_EQ(answer, letter) << input;
    EXPECT_EQ(streams.out, "Q?  (e) ");
  }
}

}  // namespace
