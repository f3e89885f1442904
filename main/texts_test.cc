// Tests of the text table: the layout that lines the question marks and colons up.
#include "texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramTexts, LineUpInColumn41) {
  for (Language language : {Language::English, Language::German}) {
    for (TextId id : {TextId::ContactQuestion, TextId::LatitudeQuestion, TextId::HemisphereQuestion,
                      TextId::LongitudeQuestion, TextId::EastWestQuestion, TextId::TimeQuestion}) {
      const std::string_view text = ProgramText(language, id);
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

TEST(ProgramTexts, HoldTheGermanLettersInWindows1252) {
  EXPECT_EQ(ProgramText(Language::German, TextId::HemisphereQuestion).substr(6, 19),
            "n\xF6rdliche/s\xFC"
            "dliche ");
  EXPECT_EQ(ProgramText(Language::German, TextId::LongitudeQuestion).substr(18, 8), "  L\xE4nge ");
}

}  // namespace
