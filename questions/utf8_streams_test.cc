// Tests of the UTF-8 console layer: code page 850 out as UTF-8, typed UTF-8 in as code page 850.
#include "utf8_streams.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_streams.h"

namespace {

// What the dialogue's `cp850` bytes become on their way out.
std::string ToUtf8(std::string_view cp850) {
  MemoryStreams inner("");
  Utf8Streams utf8(inner);
  EXPECT_EQ(utf8.WriteOut(cp850), 0);
  return inner.out;
}

// Converts `pieces` one after the other, as reads would bring them, then ends the input.
std::string Decode(const std::vector<std::string>& pieces) {
  Utf8Decoder decoder;
  std::string result;
  for (const std::string& piece : pieces) {
    std::string buffer(piece.size() + 3, '\0');
    const std::size_t held = decoder.Resume(buffer.data());
    buffer.replace(held, piece.size(), piece);
    result.append(buffer.data(), decoder.Convert(buffer.data(), held + piece.size()));
  }
  char last = 0;
  if (decoder.Finish(&last) == 1) result += last;
  return result;
}

TEST(Utf8Streams, WriteTheCodePageLettersAsTheirCharacters) {
  struct Case {
    std::string cp850, utf8, why;
  } cases[] = {
      {"ok\a\r\n", "ok\a\r\n", "ASCII, BEL and CR LF as they are"},
      {"n\x94rdliche/s\x81"
       "dliche",
       "n\xC3\xB6rdliche/s\xC3\xBC"
       "dliche",
       "\xC3\xB6 and \xC3\xBC"},
      {"\x84\x8E\x99\x9A\xE1", "\xC3\xA4\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
       "\xC3\xA4 \xC3\x84 \xC3\x96 \xC3\x9C \xC3\x9F"},
      {"51,47\xF8", "51,47\xC2\xB0", "the degree sign"},
      {"\xB0\xFE\xFF", "\xE2\x96\x91\xE2\x96\xA0\xC2\xA0", "shade, square, no-break space"},
      {std::string("\0\x1A\x7F", 3), std::string("\0\x1A\x7F", 3), "control bytes as they are"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(c.cp850), c.utf8) << c.why;
}

TEST(Utf8Decoder, EveryByteOfTheCodePageComesBackFromItsForm) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Decode({ToUtf8(one)}), one) << byte;
  }
}

TEST(Utf8Decoder, OneByteForEachCharacterOrBrokenSequence) {
  struct Case {
    std::string utf8, cp850, why;
  } cases[] = {
      {"s\xC3\xBC"
       "dlich",
       "s\x81"
       "dlich",
       "s\xC3\xBC"
       "dlich"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       "Gr\x94\xE1"
       "e",
       "Gr\xC3\xB6\xC3\x9F"
       "e"},
      {"51,47\xC2\xB0", "51,47\xF8", "the degree sign is in the code page"},
      {"\xE2\x82\xAC"
       "5",
       "?5", "the euro sign is not: one question mark"},
      {"\xF0\x9F\x98\x80!", "?!", "nor a character beyond the 16-bit range"},
      {"\xC2\x80", "?", "a C1 control"},
      {"\xFF"
       "a\xC0\xAF",
       "?a??", "bytes that never begin a character, one mark each"},
      {"\xC3"
       "x",
       "?x", "a lead byte without its continuation"},
      {"\xE2\x82"
       "x",
       "?x", "a three-byte sequence broken after two: one mark"},
      {"\xE0\x80\x80", "???", "an overlong form: its bytes one by one"},
      {"\xED\xA0\x80", "???", "a surrogate"},
      {"\xF4\x90\x80\x80", "????", "beyond U+10FFFF"},
      {"\x80\xBF", "??", "lone continuations"},
      {"\xC3\xA4\xC3", "\x84?", "input ending inside a character"},
      {"a\r\n\a", "a\r\n\a", "ASCII as it is"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode({c.utf8}), c.cp850) << c.why;
    for (std::size_t cut = 1; cut < c.utf8.size(); ++cut) {
      EXPECT_EQ(Decode({c.utf8.substr(0, cut), c.utf8.substr(cut)}), c.cp850)
          << c.why << ", cut after " << cut;
    }
    std::vector<std::string> bytes;
    for (const char byte : c.utf8) bytes.emplace_back(1, byte);
    EXPECT_EQ(Decode(bytes), c.cp850) << c.why << ", byte by byte";
  }
}

TEST(Utf8Streams, ReadsCharactersCutAcrossReads) {
  for (std::size_t limit : {1u, 2u, 3u, 5u, 100u}) {
    MemoryStreams inner(
        "s\xC3\xBC"
        "d\n\xE2\x82\xAC\nend\xC3");
    inner.read_limit = limit;
    Utf8Streams streams(inner);
    Console console(streams);
    std::vector<std::string> lines;
    std::string line;
    while (console.ReadAnswer(line) == ReadResult::Line) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"s\x81"
                                               "d",
                                               "?", "end?"}))
        << limit;
  }
}

TEST(Utf8Streams, AQuestionIsStillOneWrite) {
  MemoryStreams inner("\n");
  Utf8Streams streams(inner);
  Console console(streams);
  std::string line;
  console.Write(
      "      n\x94rdliche/s\x81"
      "dliche Breite (n/s)   ?  (n) ");
  ASSERT_EQ(console.ReadAnswer(line), ReadResult::Line);
  EXPECT_EQ(inner.writes, 1);
  EXPECT_EQ(inner.out,
            "      n\xC3\xB6rdliche/s\xC3\xBC"
            "dliche Breite (n/s)   ?  (n) ");
}

TEST(Utf8Streams, AHugeOutputGoesOutWholeThroughTheBuffer) {
  // Three-byte forms in odd numbers, so that pieces end near a character.
  std::string cp850, expected;
  for (int i = 0; i < 100000; ++i) {
    cp850 += i % 7 == 0 ? "a" : "\xB0";
    expected += i % 7 == 0 ? "a" : "\xE2\x96\x91";
  }
  MemoryStreams inner("");
  Utf8Streams streams(inner);
  EXPECT_EQ(streams.WriteOut(cp850), 0);
  EXPECT_EQ(inner.out, expected);
  EXPECT_GT(inner.writes, 1);
}

TEST(Utf8Streams, FailuresArePassedOnAsTheConsoleReportsThem) {
  MemoryStreams full("\n");
  full.write_error = ENOSPC;
  full.write_room = 70000;
  Utf8Streams writing(full);
  EXPECT_EQ(writing.WriteOut(std::string(50000, '\x84')), ENOSPC);
  std::string written;
  for (int i = 0; i < 35000; ++i) written += "\xC3\xA4";
  EXPECT_EQ(full.out, written) << "what went out before the failure";

  MemoryStreams broken("d\n\xC3");
  broken.read_error = EIO;
  broken.read_error_at = 3;
  Utf8Streams reading(broken);
  Console console(reading);
  std::string line;
  console.Write("? ");
  EXPECT_EQ(console.ReadAnswer(line), ReadResult::Line);
  EXPECT_EQ(console.ReadAnswer(line), ReadResult::Failed);
  EXPECT_EQ(broken.out, "? \r\nvenus-au: cannot read standard input: Input/output error\r\n");
  EXPECT_EQ(console.ExitStatus(), 1);
}

}  // namespace
