// Tests of the console: lines across reads, one write per read, end of input, failures.
#include "console.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_streams.h"

namespace {

// Every answer as the dialogue gets it: Enter keeps the one before, the first being "default".
std::vector<std::string> ReadAll(MemoryStreams& streams) {
  Console console(streams);
  std::vector<std::string> answers;
  std::string answer = "default";
  while (console.ReadAnswer(answer) == ReadResult::Line) answers.push_back(answer);
  return answers;
}

// Answers shorter, as long as and longer than the one before, lines that come in one read and
// lines that need more than one; a limit of 1 byte is a terminal typing slowly.
TEST(Console, SplitsLinesWhereverTheReadsCutThem) {
  const std::string input = "one\r\ntwo\n\nth\rree\r\n\r\n\rlast";
  const std::vector<std::string> expected = {"one", "two", "two", "three", "three", "last"};
  for (std::size_t limit : {1u, 2u, 3u, 7u, 100u}) {
    MemoryStreams streams(input);
    streams.read_limit = limit;
    EXPECT_EQ(ReadAll(streams), expected) << limit;
  }
}

// A letter question keeps the last byte of each line, wherever the reads cut it, the CRs of its
// line end not counted; Enter keeps the letter before, and so does a line of CRs alone, short or
// long, and an empty last line.
TEST(Console, TakesTheLastByteAsALetter) {
  const struct {
    std::string input;
    const char* letters;
    const char* why;
  } rows[] = {
      {"s\nsouth\r\n\n" + std::string(1 << 20, 'x') + "W\nE\r\r\n\r\n", "shhWEE",
       "short and long lines, CRs before the line feed"},
      {"s\n" + std::string(100000, '\r') + "\nq\n\r\r", "ssqq",
       "a long line of CRs alone, and a last one without a line feed, are Enter"},
      {"s\n" + std::string(100000, 'x') + "t\r" + std::string(100000, '\r'), "st",
       "a long last line without a line feed, CRs after its last letter"},
      {std::string(100000, 'y') + "\r\rz\r\n", "z", "CRs before the last letter"},
  };
  for (const auto& row : rows) {
    for (std::size_t limit : {1u, 3u, 100u, 65536u, 1u << 21}) {
      MemoryStreams streams(row.input);
      streams.read_limit = limit;
      Console console(streams);
      std::string letters;
      char letter = 'n';
      while (console.ReadAnswer(letter) == ReadResult::Line) letters.push_back(letter);
      EXPECT_EQ(letters, row.letters) << row.why << ", reads of " << limit;
    }
  }
}

// At a terminal each read brings one line, which the console gathers before it hands it over.
TEST(Console, TakesEachAnswerOfATerminal) {
  MemoryStreams streams("51.47\n\n7\n05:19:51\r\n");
  streams.terminal = true;
  EXPECT_EQ(ReadAll(streams), (std::vector<std::string>{"51.47", "51.47", "7", "05:19:51"}));
}

// Every size, the short ones moved in overlapping pieces, and not a byte beyond.
TEST(CopyAnswer, CopiesEverySizeExactly) {
  const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (std::size_t size = 0; size <= 20; ++size) {
    std::string to(24, '.');
    CopyAnswer(to.data(), std::string_view(text).substr(0, size));
    EXPECT_EQ(to, text.substr(0, size) + std::string(24 - size, '.')) << size;
  }
}

TEST(Console, ReadsALongLineInBlocks) {
  MemoryStreams streams(std::string(1 << 20, 'a') + "\nb\n");
  EXPECT_EQ(ReadAll(streams), (std::vector<std::string>{std::string(1 << 20, 'a'), "b"}));
  EXPECT_LT(streams.reads, 40) << "read in blocks, not byte by byte";
}

// Lines longer than a block of input, cut by the reads anywhere: their CRs dropped, and the
// lines after them, which came with their last read, read as usual.
TEST(Console, TakesLongLinesWhole) {
  const std::string a(200000, 'a'), b(70000, 'b');
  const struct {
    std::string input;
    std::vector<std::string> answers;
    const char* why;
  } rows[] = {
      {a + "\r\nc\nd\n", {a, "c", "d"}, "CR LF at the end, short lines after it"},
      {a + "\r" + b + "\r\n", {a + b}, "a CR inside"},
      {"\n" + b + "\n\n" + a,
       {"default", b, b, a},
       "Enter around them, the last without a line feed"},
      {std::string(70000, '\r') + "\n" + b + "\r\r\n",
       {"default", b},
       "a long line of CRs alone is Enter"},
  };
  for (const auto& row : rows) {
    for (std::size_t limit : {7u, 65535u, 65536u, 65537u, 1u << 20}) {
      MemoryStreams streams(row.input);
      streams.read_limit = limit;
      EXPECT_EQ(ReadAll(streams), row.answers) << row.why << ", reads of " << limit;
    }
  }
}

// A huge answer's room goes with it when a short answer replaces it; a line that needed more
// than one read is handed over, not copied.
TEST(Console, GivesTheRoomOfAHugeAnswerBack) {
  MemoryStreams streams(std::string(2 << 20, 'h') + "\nshort\n");
  Console console(streams);
  AnswerText answer("default");
  ASSERT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  EXPECT_EQ(std::string_view(answer), std::string(2 << 20, 'h'));
  ASSERT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  EXPECT_EQ(std::string_view(answer), "short");
  EXPECT_LT(answer.capacity(), 1024u);
}

// A default of KeptFrom bytes or more goes out from where it is, in the one write of everything
// before the read; a shorter one, a second one before the same read, and one with nothing
// written before it are copied. The bytes are the same either way.
TEST(Console, WritesAHugeDefaultFromWhereItIs) {
  const std::string huge(Console::KeptFrom, 'k'), short_one(Console::KeptFrom - 1, 's');
  const struct {
    std::vector<std::string> kept;  // each written with WriteKept after "Q("
    const char* why;
  } rows[] = {
      {{huge}, "a huge one"},
      {{short_one}, "one byte short of it"},
      {{huge, huge}, "a second huge one"},
      {{huge, "x", short_one}, "others after it"},
  };
  for (const auto& row : rows) {
    MemoryStreams streams("\n");
    Console console(streams);
    std::string expected = "Q(";
    console.Write("Q(");
    for (const std::string& kept : row.kept) {
      console.WriteKept(kept);
      console.Write(")");
      expected += kept + ")";
    }
    std::string answer;
    EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Line) << row.why;
    EXPECT_EQ(streams.out, expected) << row.why;
    EXPECT_EQ(streams.writes, 1) << row.why;
  }
  MemoryStreams streams("\n");
  Console console(streams);
  console.WriteKept(huge);
  std::string answer;
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  EXPECT_EQ(streams.out, huge) << "nothing before it";
}

TEST(Console, AFailedWriteOfAHugeDefaultIsReported) {
  MemoryStreams streams("\n");
  streams.write_error = EFBIG;
  streams.write_room = 1000;
  Console console(streams);
  const std::string huge(Console::KeptFrom, 'k');
  console.Write("Q (");
  console.WriteKept(huge);
  console.Write(") ");
  std::string answer;
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
  EXPECT_EQ(streams.out, "Q (" + huge.substr(0, 997));
  EXPECT_EQ(streams.error, "venus-au: cannot write standard output: File too large\n");
  console.WriteKept(huge);
  console.Write("more");
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
  EXPECT_EQ(streams.out.size(), 1000u) << "a dead console writes nothing more";
}

TEST(Console, WritesOnceBeforeEachReadAndNotAtAllWhenIdle) {
  MemoryStreams streams("a\nb\n");
  Console console(streams);
  std::string answer;
  console.Write("x");
  console.Write("\a");
  console.WriteLine("y");
  EXPECT_EQ(streams.writes, 0);
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  EXPECT_EQ(streams.writes, 1);
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  EXPECT_EQ(streams.writes, 1) << "nothing to write";
  EXPECT_EQ(streams.out, "x\ay\r\n");
}

TEST(Console, EndOfInputWritesOneLineEndAndStaysEnded) {
  MemoryStreams streams("a");
  Console console(streams);
  std::string answer;
  console.Write("Q? ");
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  EXPECT_EQ(answer, "a");
  console.Write("Q? ");
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::End);
  EXPECT_EQ(streams.out, "Q? Q? \r\n");
  EXPECT_EQ(console.ExitStatus(), 0);
  EXPECT_EQ(streams.reads, 2) << "end of input is not read twice";
}

TEST(Console, AFailedReadIsReportedOnStandardOutput) {
  MemoryStreams streams("a\nb");
  streams.read_error = EIO;
  streams.read_error_at = 2;
  std::string answer;
  Console console(streams);
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Line);
  console.Write("Q? ");
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
  EXPECT_EQ(streams.out, "Q? \r\nvenus-au: cannot read standard input: Input/output error\r\n");
  EXPECT_EQ(console.ExitStatus(), 1);
  console.Write("more");
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
  EXPECT_EQ(streams.out, "Q? \r\nvenus-au: cannot read standard input: Input/output error\r\n")
      << "a dead console writes nothing more";
}

// Every build words a failure alike, whatever its C library calls it: the words of Linux's.
TEST(Console, AFailureReadsTheSameOnEveryBuild) {
  const struct {
    int error;
    const char* reason;
  } rows[] = {{EIO, "Input/output error"},         {ENOMEM, "Cannot allocate memory"},
              {ENOSPC, "No space left on device"}, {EPIPE, "Broken pipe"},
              {EFBIG, "File too large"},           {EISDIR, "Is a directory"},
              {EBADF, "Bad file descriptor"},      {EACCES, "Permission denied"}};
  for (const auto& row : rows) {
    MemoryStreams streams("");
    streams.read_error = row.error;
    std::string answer;
    Console console(streams);
    EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
    EXPECT_EQ(streams.out,
              std::string("\r\nvenus-au: cannot read standard input: ") + row.reason + "\r\n");
  }
}

TEST(Console, AFailedWriteIsReportedOnStandardError) {
  MemoryStreams streams("a\n");
  streams.write_error = ENOSPC;
  std::string answer;
  Console console(streams);
  console.Write("Q? ");
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
  EXPECT_EQ(streams.error, "venus-au: cannot write standard output: No space left on device\n");
  EXPECT_EQ(console.ExitStatus(), 1);
}

TEST(Console, AReadFailureThatCannotBeWrittenGoesToStandardError) {
  MemoryStreams streams("");
  streams.read_error = EISDIR;
  streams.write_error = ENOSPC;
  std::string answer;
  Console console(streams);
  EXPECT_EQ(console.ReadAnswer(answer), ReadResult::Failed);
  EXPECT_EQ(streams.error, "venus-au: cannot read standard input: Is a directory\n");
}

}  // namespace
