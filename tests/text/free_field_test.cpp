#include "text/free_field.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(allNumbers("1.5E+2 -2.5D-1 abc 7"), (std::vector<double>{150, -0.25, 0, 7}));
  EXPECT_EQ(allNumbers("1,,2"), (std::vector<double>{1, 0, 2}));
}

TEST(FreeField, ReadingPastTheEndThrows) {
  FreeFieldReader reader("1\r\n  \r\n");
  EXPECT_EQ(reader.readNumber(), 1);
  EXPECT_TRUE(reader.atEnd());
  EXPECT_THROW(reader.readNumber(), EndOfData);
}

TEST(FreeField, TextFieldsRunToTheNextCommaOrLineEnd) {
  FreeFieldReader reader("  a title, with comma\r\n\"quoted, text\",5\r\nlast");
  EXPECT_EQ(reader.readText(), "a title");
  EXPECT_EQ(reader.readText(), "with comma");
  EXPECT_EQ(reader.readText(), "quoted, text");
  EXPECT_EQ(reader.readNumber(), 5);
  EXPECT_EQ(reader.readText(), "last");
}

}  // namespace
}  // namespace difral::text
