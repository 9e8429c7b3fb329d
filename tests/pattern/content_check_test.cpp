// The content checks of the registry: each says yes to the files of its own format only.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "format_io.h"

namespace difral {
namespace {

using testing::FormatIo;

// The ids of the formats whose check says yes to `head`.
std::vector<std::string_view> recognisedBy(std::string_view head) {
  std::vector<std::string_view> ids;
  for (const FormatInfo& f : formats())
    if (f.looksLike && f.looksLike(head)) ids.push_back(f.id);
  return ids;
}

std::string head(std::string_view bytes) {
  return std::string(bytes.substr(0, std::min(bytes.size(), kContentCheckBytes)));
}

using ContentChecks = FormatIo;

TEST_F(ContentChecks, WhatEachWriterMakesIsKnownByItsOwnCheckAlone) {
  session.pattern = ramp(40, 10, 0.02, [](long i) { return 100.0 + i; });
  for (const FormatInfo& written : formats()) {
    if (!written.writer) continue;
    const std::string bytes = save(*written.writer, std::string(written.id) + ".out");
    ASSERT_FALSE(bytes.empty()) << written.id;
    std::vector<std::string_view> expected;
    if (written.looksLike) expected.push_back(written.id);
    EXPECT_EQ(recognisedBy(head(bytes)), expected) << written.id;
    // A cut file (as a short or truncated one) never makes a check read past its end.
    for (std::size_t n = 0; n < std::min<std::size_t>(bytes.size(), 400); ++n)
      recognisedBy(std::string_view(bytes).substr(0, n));
  }
  EXPECT_TRUE(ui.finished());
}

TEST_F(ContentChecks, EmptyAndBlankFilesAreNoFormat) {
  for (std::string_view bytes : {"", "\r\n", "\n\n\n", "   ", "V3", "_"})
    EXPECT_TRUE(recognisedBy(bytes).empty()) << bytes;
}

// Every real file of the folder, each by the format its folder holds; folders not listed hold
// formats without a check (or formats not read here), which no check may claim.
TEST_F(ContentChecks, RealFilesAreKnownByTheirFormatsCheckAlone) {
  const auto folder = testing::realDataFolder();
  if (folder.empty()) GTEST_SKIP() << "the real data folder is absent";
  const std::map<std::string, std::string_view> byFolder = {
      {"philips_udf", "udf"}, {"uxd", "siemens"},        {"philips_rd", "rd"},
      {"riet7", "riet7"},     {"bruker_raw", "bruker-raw"}, {"xrdml", "xrdml"},
      // Ten values a line, as LHPM files have them (its lines alternate intensities and ESDs).
      {"dbws", "lhpm"}};
  // GSAS files by their BANK line and its layout word.
  const std::map<std::string, std::string_view> gsas = {
      {"Er2Ge2O7_op2112_Ge113_2K.gss", "gsas-esd"},
      {"LaMnO3_50k.gsas", "gsas-esd"},
      {"Quinoli.gda", "gsas-esd"},
      {"A_SI3N4.XRA", "gsas-std"},
      {"FAP.XRA", "gsas-std"},
      {"NIST660CBI.gsas", "gsas-std"},
      {"PBSO4.CWN", "gsas-std"},
      {"PBSO4.XRA", "gsas-std"},
      {"PrSrMnO.gda", "gsas-std"},
      {"garnet.raw", "gsas-std"},
      {"OH_00.fxye", "gsas-fxye"}};
  long seen = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "formats")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.ends_with(".xy") || name.ends_with(".md")) continue;
    const std::string kind = entry.path().parent_path().filename().string();
    std::string_view id;
    if (kind == "gsas") {
      ASSERT_TRUE(gsas.contains(name)) << name;
      id = gsas.at(name);
    } else if (byFolder.contains(kind)) {
      id = byFolder.at(kind);
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes(kContentCheckBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::vector<std::string_view> expected;
    if (!id.empty()) expected.push_back(id);
    EXPECT_EQ(recognisedBy(bytes), expected) << kind << "/" << name;
    ++seen;
  }
  EXPECT_GT(seen, 20);
}

}  // namespace
}  // namespace difral
