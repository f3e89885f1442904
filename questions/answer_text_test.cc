// Tests of AnswerText: any bytes, kept through growth, replaced in place, the room given back.
#include "answer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Pieces of every byte value, NUL and the high half included, appended until the text has
// grown many times over: it holds what a std::string fed alike holds.
TEST(AnswerText, KeepsEveryByteAsItGrows) {
  std::string piece;
  for (int byte = 0; byte < 256; ++byte) piece += static_cast<char>(byte);
  AnswerText text;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string_view part =
        std::string_view(piece).substr(0, static_cast<std::size_t>(i % 257));
    text.Append(part);
    expected += part;
  }
  EXPECT_EQ(std::string_view(text), expected);
  char* room = text.MakeRoom(3);
  room[0] = 'x', room[1] = '\0', room[2] = 'y';
  text.Extend(3);
  expected += std::string("x\0y", 3);
  EXPECT_EQ(std::string_view(text), expected);
  text.Truncate(2);
  EXPECT_EQ(std::string_view(text), expected.substr(0, 2));
}

// An answer no longer than the room is copied into it (the common case, an answer as long as
// the one it replaces); a longer one takes a room of its own size.
TEST(AnswerText, ReplacesInItsOwnRoomWhatFitsIt) {
  AnswerText text("05:19:51");
  const char* const room = text.data();
  const std::size_t capacity = text.capacity();
  for (const char* answer : {"05:17:21", "7", "", "12345678"}) {
    text.Replace(answer);
    EXPECT_EQ(std::string_view(text), answer);
    EXPECT_EQ(text.data(), room) << answer;
  }
  const std::string longer(capacity + 1, 'l');
  text = longer;
  EXPECT_EQ(std::string_view(text), longer);
  EXPECT_GE(text.capacity(), longer.size());
}

TEST(AnswerText, CopiesMovesAndGivesItsRoomBack) {
  AnswerText text("51,47");
  AnswerText copy(text);
  text.Replace("26,18");
  EXPECT_EQ(std::string_view(copy), "51,47") << "a copy is a text of its own";
  AnswerText moved(std::move(copy));
  EXPECT_EQ(std::string_view(moved), "51,47");
  EXPECT_TRUE(copy.empty());
  moved.swap(text);
  EXPECT_EQ(std::string_view(moved), "26,18");
  EXPECT_EQ(std::string_view(text), "51,47");
  text.Release();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.capacity(), 0u);
  EXPECT_NE(text.data(), nullptr) << "an empty text still has its bytes, none of them";
}

}  // namespace
