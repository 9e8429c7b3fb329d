// Every reader of ours in the format registry has its fuzz target: tests/fuzz/CMakeLists.txt
// lists their ids, and a reader that lands without its line here is found at once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "pattern/format.h"
#include "pattern/xylib_formats.h"

namespace difral {
namespace {

std::set<std::string> fuzzedFormats() {
  std::ifstream in(std::string(DIFRAL_TEST_DATA) + "/../fuzz/CMakeLists.txt");
  std::stringstream text;
  text << in.rdbuf();
  const std::string cmake = text.str();
  const std::string start = "set(DIFRAL_FUZZ_FORMATS";
  const auto from = cmake.find(start);
  if (from == std::string::npos) return {};
  std::istringstream words(
      cmake.substr(from + start.size(), cmake.find(')', from) - from - start.size()));
  std::set<std::string> ids;
  for (std::string id; words >> id;) ids.insert(id);
  return ids;
}

TEST(FuzzTargets, EveryReaderOfOursHasOne) {
  const std::set<std::string> fuzzed = fuzzedFormats();
  ASSERT_FALSE(fuzzed.empty());
  std::set<std::string> xylibRows;
  for (const FormatInfo& row : xylibFormats()) xylibRows.insert(std::string(row.id));
  for (const FormatInfo& row : formats()) {
    if (row.reader && !xylibRows.count(std::string(row.id))) {
      EXPECT_TRUE(fuzzed.count(std::string(row.id))) << row.id << " has no fuzz target";
    }
  }
  for (const std::string& id : fuzzed) {
    const FormatInfo* row = findFormat(id);
    EXPECT_TRUE(row && row->reader) << id << " is no reader";
  }
}

}  // namespace
}  // namespace difral
