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
// line end not counted; Enter keeps the letter before, and so does an empty last line.
TEST(Console, TakesTheLastByteAsALetter) {
  const std::string input = "s\nsouth\r\n\n" + std::string(1 << 20, 'x') + "W\nE\r\r\n\r\n";
  for (std::size_t limit : {1u, 3u, 100u, 1u << 21}) {
    MemoryStreams streams(input);
    streams.read_limit = limit;
    Console console(streams);
    std::string letters;
    char letter = 'n';
    while (console.ReadAnswer(letter) == ReadResult::Line) letters.push_back(letter);
    EXPECT_EQ(letters, "shhWEE") << limit;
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
