// Tests of the lines and fields of a spreadsheet's text.
#include "csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ClassCsv::Quoting;
using Lines = std::vector<std::string>;

// Each row is one input with the lines expected of it. Hex escapes take as many hex digits as
// follow, so the byte-order mark before "a,b" is a literal of its own: "\xBFa" would be read as
// one escape. The UTF-16 rows hold zero bytes, at which a plain literal would end, so they give
// std::string their length: 12 is the mark's two bytes and five units of two.
TEST(InputLines, EndsLinesAsAnySystemDoesAndDropsAByteOrderMark) {
  const struct {
    std::string input;
    Lines lines;
    const char* why;
  } rows[] = {
      {"", {}, "empty"},
      {"a", {"a"}, "a last line without its line end"},
      {"a\n", {"a"}, "no empty line after the last"},
      {"a\nb\n", {"a", "b"}, "LF"},
      {"a\r\nb\r\n", {"a", "b"}, "CR LF"},
      {"a\rb\r", {"a", "b"}, "CR alone, as an old Mac ends lines"},
      {"a\n\nb", {"a", "", "b"}, "an empty line"},
      {"a\r\n\r\nb", {"a", "", "b"}, "an empty line, CR LF"},
      {"a\r\r\nb", {"a", "", "b"}, "CR, then CR LF"},
      {"\xEF\xBB\xBF"
       "a,b\r\n",
       {"a,b"},
       "UTF-8's byte-order mark"},
      {"a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}, "only at the start"},
      {"Z\xC3\xBCrich", {"Z\xC3\xBCrich"}, "UTF-8 stays"},
      {"Z\xFCrich\nL\xE4nge", {"Z\xC3\xBCrich", "L\xC3\xA4nge"}, "Windows-1252 becomes UTF-8"},
      {"\x80\x81\x9F\xA0\xFF",
       {"\xE2\x82\xAC\xEF\xBF\xBD\xC5\xB8\xC2\xA0\xC3\xBF"},
       "the euro sign, an undefined byte, the rest of the code page"},
      {"Z\xC3\xBCrich \xFC", {"Z\xC3\x83\xC2\xBCrich \xC3\xBC"}, "a line not UTF-8 is all 1252"},
      {"ok\nZ\xFC", {"ok", "Z\xC3\xBC"}, "line by line"},
      {std::string("\xFF\xFEZ\0\xFC\0\r\0\n\0b\0", 12), {"Z\xC3\xBC", "b"}, "UTF-16, little end"},
      {std::string("\xFE\xFF\0Z\0\xFC\0\n", 8), {"Z\xC3\xBC"}, "UTF-16, big end"},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), {"\xF0\x9F\x98\x80"}, "a surrogate pair"},
      {std::string("\xFF\xFE\x00\xDEx", 5),
       {"\xEF\xBF\xBD\xEF\xBF\xBD"},
       "an unpaired surrogate and an odd last byte"},
  };
  // The whole vectors are compared, so an extra empty line at the end fails a row as surely as
  // wrong text does.
  for (const auto& row : rows) EXPECT_EQ(ClassCsv::InputLines(row.input), row.lines) << row.why;
}

// The refused rows sit at the edges of the encoding: C0 AF and E0 80 AF are "/" in two and three
// bytes (overlong), ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, one past the
// accepted F4 8F BF BF.
TEST(IsUtf8, RefusesWhatIsNotWellFormed) {
  const struct {
    std::string text;
    bool utf8;
  } rows[] = {
      {"", true},
      {"abc", true},
      {"\xC3\xBC", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xC3", false},
      {"\xFC", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xBF", false},
      {"\xC3\xBCx\x80", false},
  };
  for (const auto& row : rows) EXPECT_EQ(ClassCsv::IsUtf8(row.text), row.utf8) << row.text;
}

// Rank decides, not position or count: the first header holds all three delimiters, the second
// two. A header with none of them still gets a comma, so a single column needs no special case.
TEST(DelimiterOf, PrefersTabThenSemicolonThenComma) {
  EXPECT_EQ(ClassCsv::DelimiterOf("place\tlatitude;x,y"), '\t');
  EXPECT_EQ(ClassCsv::DelimiterOf("Ort;Breite,x"), ';');
  EXPECT_EQ(ClassCsv::DelimiterOf("place,latitude"), ',');
  EXPECT_EQ(ClassCsv::DelimiterOf("place"), ',');
}

// The default lets a row give a plain field as {"a"} and name the quoting only where it differs.
struct Expected {
  std::string text;
  Quoting quoting = Quoting::Plain;
};

void VerifyFields(std::string_view line, char delimiter, const std::vector<Expected>& expected,
                  const char* why) {
  const std::vector<ClassCsv::Field> fields = ClassCsv::SplitFields(line, delimiter);
  // The sizes must agree before the loop indexes `expected` by the positions of `fields`.
  // ASSERT_EQ returns from this helper only, so the calls after it in the test still run.
  ASSERT_EQ(fields.size(), expected.size()) << why;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].text, expected[i].text) << why << ", field " << i;
    EXPECT_EQ(fields[i].quoting, expected[i].quoting) << why << ", field " << i;
  }
}

TEST(SplitFields, ReadsQuotedFieldsAsSpreadsheetsWriteThem) {
  VerifyFields("a,b,c", ',', {{"a"}, {"b"}, {"c"}}, "plain");
  VerifyFields("", ',', {{""}}, "an empty line is one empty field");
  VerifyFields(",,", ',', {{""}, {""}, {""}}, "empty fields");
  VerifyFields(" a , b ", ',', {{" a "}, {" b "}}, "a plain field keeps its blanks");
  VerifyFields("\"Lisbon, PT\",1", ',', {{"Lisbon, PT", Quoting::Quoted}, {"1"}},
               "a delimiter inside quotes");
  // Inside the outer quotes each pair of quotes gives one, so the three at the end are a pair and
  // then the closing quote.
  VerifyFields("\"say \"\"hi\"\"\"", ',', {{"say \"hi\"", Quoting::Quoted}}, "doubled quotes");
  VerifyFields(" \"a\" ,\"\"", ',', {{"a", Quoting::Quoted}, {"", Quoting::Quoted}},
               "blanks around a quoted field are not part of it; an empty quoted one");
  VerifyFields("a\t\"b", '\t', {{"a"}, {"\"b", Quoting::Unclosed}}, "an unclosed quote");
  // The comma after the open quote splits nothing: one field comes back, its quote kept, where a
  // properly quoted field loses its quotes.
  VerifyFields("\"a,b", ',', {{"\"a,b", Quoting::Unclosed}}, "it takes the rest of the line");
  VerifyFields("\"51.47\" N,7", ',', {{"\"51.47\" N", Quoting::TextAfterQuote}, {"7"}},
               "text after the closing quote");
  VerifyFields("5\"1,7", ',', {{"5\"1"}, {"7"}}, "a quote inside a plain field is a character");
  VerifyFields("48,86;2,35", ';', {{"48,86"}, {"2,35"}}, "semicolons, decimal commas");
  VerifyFields("a b\t c", '\t', {{"a b"}, {" c"}}, "tabs");
  // A leading tab here ends an empty first field. Were it skipped as a blank before the quote, two
  // fields would come back instead of three.
  VerifyFields("\t\"a\"\t", '\t', {{""}, {"a", Quoting::Quoted}, {""}},
               "a tab delimiter is no blank");
}

}  // namespace
