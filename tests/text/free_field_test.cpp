/*
 * Checks FreeFieldReader, which takes numbers and texts one after the other from a byte buffer
 * without regard to its lines. Hand-written cases fix the rules for separators, quotes and the end
 * of the data, and a long run of generated fields is compared with strtod. allNumbers() reads a
 * whole buffer as numbers, so a separator taken wrongly shows up as a missing, extra or shifted
 * value.
 */
#include "text/free_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace difral::text {
namespace {

std::vector<double> allNumbers(std::string_view bytes) {
  FreeFieldReader reader(bytes);
  std::vector<double> out;
  while (!reader.atEnd()) out.push_back(reader.readNumber());
  return out;
}

TEST(FreeField, SeparatorsAndLineEndsCarryNoMeaning) {
  EXPECT_EQ(allNumbers("1 2 3\r\n4 5"), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(allNumbers("1,2\t3\n  4 ,5\r\n\r\n\n"), (std::vector<double>{1, 2, 3, 4, 5}));
  // A D exponent counts like an E, and a field that is no number reads as 0 while still taking its
  // place in the sequence.
  EXPECT_EQ(allNumbers("1.5E+2 -2.5D-1 abc 7"), (std::vector<double>{150, -0.25, 0, 7}));
  // Two commas in a row enclose an empty field, which reads as 0; blanks in a row enclose nothing.
  EXPECT_EQ(allNumbers("1,,2"), (std::vector<double>{1, 0, 2}));
}

// Plain decimal fields of every length and shape, one after the other with varied separators,
// read as the C library reads them.
TEST(FreeField, DecimalFieldsReadAsTheCLibraryReadsThem) {
  // A fixed seed gives the same fields on each run, so a failure can be repeated.
  std::mt19937_64 random(20261223);
  const char* separators[] = {" ", "  ", "\t", ",", "\r\n", "\n", " ,"};
  std::string bytes;
  std::vector<double> expected;
  for (int i = 0; i < 20000; ++i) {
    std::string field = random() % 5 == 0 ? "-" : "";
    // Up to 11 whole digits and 8 decimals make 19, more than a double can hold, so correct
    // rounding is tested too.
    const int whole = static_cast<int>(random() % 12);
    const int decimals = static_cast<int>(random() % 10) - 1;  // -1: no point
    for (int k = 0; k < whole; ++k) field += static_cast<char>('0' + random() % 10);
    if (decimals >= 0) field += '.';
    for (int k = 0; k < decimals; ++k) field += static_cast<char>('0' + random() % 10);
    // Without a digit the field would be empty or just a sign or point; the 7 turns "-." into
    // "-.7".
    if (whole + std::max(decimals, 0) == 0) field += '7';
    bytes += field + separators[random() % 7];
    expected.push_back(std::strtod(field.c_str(), nullptr));
  }
  // The comparison is exact, with no tolerance for a last-bit difference.
  EXPECT_EQ(allNumbers(bytes), expected);
  // The last field right at the end of the buffer.
  EXPECT_EQ(allNumbers("12345678.125"), std::vector<double>{12345678.125});
  EXPECT_EQ(allNumbers("-0.5"), std::vector<double>{-0.5});
}

TEST(FreeField, ReadingPastTheEndThrows) {
  FreeFieldReader reader("1\r\n  \r\n");
  EXPECT_EQ(reader.readNumber(), 1);
  // Blanks and line ends after the last number already count as the end, so a loop on atEnd() does
  // not read one field too many.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_THROW(reader.readNumber(), EndOfData);
}

TEST(FreeField, TextFieldsRunToTheNextCommaOrLineEnd) {
  FreeFieldReader reader("  a title, with comma\r\n\"quoted, text\",5\r\nlast");
  EXPECT_EQ(reader.readText(), "a title");
  // The blank after the comma is dropped, while blanks inside a text stay.
  EXPECT_EQ(reader.readText(), "with comma");
  // Quotes protect the comma and are removed; the comma after the closing quote is used up, so the
  // 5 comes next.
  EXPECT_EQ(reader.readText(), "quoted, text");
  EXPECT_EQ(reader.readNumber(), 5);
  EXPECT_EQ(reader.readText(), "last");
}

}  // namespace
}  // namespace difral::text
