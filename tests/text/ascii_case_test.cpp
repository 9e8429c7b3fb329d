#include "text/ascii_case.h"

#include <gtest/gtest.h>

namespace difral::text {
namespace {

TEST(AsciiCase, OnlyTheAsciiLettersChange) {
  // Bytes of other code pages (a Latin-1 e acute, UTF-8 for it) and punctuation stay.
  const std::string mixed = "_2ThetaCounts \xE9 \xC3\xA9 [Az]@`{";
  EXPECT_EQ(lower(mixed), "_2thetacounts \xE9 \xC3\xA9 [az]@`{");
  EXPECT_EQ(upper(mixed), "_2THETACOUNTS \xE9 \xC3\xA9 [AZ]@`{");
  EXPECT_EQ(lower(""), "");
}

}  // namespace
}  // namespace difral::text
