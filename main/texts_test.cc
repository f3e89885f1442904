// Tests of the text table: the layout that lines the question marks and colons up.
#include "texts.h"

#include <gtest/gtest.h>

namespace {

// Every question is 42 bytes and ends in "? " or ": ", both labels are 41 bytes and end in ":",
// so that the mark of every question and result line stands in column 41.
TEST(ProgramTexts, LineUpInColumn41) {
  for (Language language : {Language::English, Language::German}) {
    for (int id = 0; id < QuestionCount; ++id) {
      const std::string_view text = ProgramText(language, static_cast<TextId>(id));
      EXPECT_EQ(text.size(), 42u) << text;
      EXPECT_TRUE(text.substr(40) == "? " || text.substr(40) == ": ") << text;
    }
    for (TextId id : {TextId::DistanceLabel, TextId::ParallaxLabel}) {
      const std::string_view text = ProgramText(language, id);
      EXPECT_EQ(text.size(), 41u) << text;
      EXPECT_EQ(text.back(), ':') << text;
    }
  }
}

}  // namespace
