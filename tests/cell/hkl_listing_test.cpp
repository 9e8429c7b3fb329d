#include "cell/hkl_listing.h"

#include <gtest/gtest.h>

#include "cell/put_data.h"
#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

HklRequest cubicRequest(std::string symbol) {
  HklRequest r;
  r.cell = {CellType::Cubic, {4, 4, 4, 90, 90, 90}};
  r.wavelength = 1.540562;
  r.twoThetaLimit = 60;
  r.symbol = std::move(symbol);
  return r;
}

TEST(ComputeHkl, ReportsWhatTheWindowCommandReportsWithoutAsking) {
  for (const char* symbol : {"F", "i", "R"}) {
    ScriptedUi sink;
    const auto list = computeHkl(cubicRequest(symbol), sink);
    EXPECT_TRUE(sink.prompts.empty());

    Workbench wb;
    selectCellType(wb.panel, CellType::Cubic);
    wb.panel.cellText = {"4", "4", "4", "90", "90", "90"};
    wb.panel.wavelengthText = "1.540562";
    ScriptedUi ui;
    ui.answerInput("Input the maximum 2 theta : ", "60")
        .answerInput("Input the maximum h value : ", "10")
        .answerInput("Input the maximum k value : ", "10")
        .answerInput("Input the maximum l value :", "10")
        .answerInput("Input the Bravais symbol (standard setting only: P, I, F) :", symbol);
    const auto fromWindow = computeReflectionList(wb, ui);
    EXPECT_EQ(sink.lines(), ui.lines()) << symbol;
    ASSERT_EQ(list.has_value(), fromWindow.has_value()) << symbol;
    if (list) {
      EXPECT_EQ(reflectionTable(*list), reflectionTable(*fromWindow));
    }
  }
}

TEST(ComputeHkl, EachCheckStopsWithItsLine) {
  struct Case {
    void (*change)(HklRequest&);
    std::string line;
  };
  const Case cases[] = {
      {[](HklRequest& r) { r.cell.parameters[5] = 181; }, "Incorrect cell parameters. Try again."},
      {[](HklRequest& r) { r.cell.parameters[0] = 0; }, "Incorrect cell parameters. Try again."},
      {[](HklRequest& r) { r.wavelength = 5.5; }, "Wrong wavelength..."},
      {[](HklRequest& r) { r.twoThetaLimit = 1; }, "Choose another value for 2 theta limit."},
      {[](HklRequest& r) { r.kmax = 0; }, "Choose another values for max H, K, L (higher than 1)."},
      {[](HklRequest& r) {
         r.cell = {CellType::Triclinic, {4, 4, 4, 10, 10, 170}};
       },
       "The cell angles do not describe a cell."},
      {[](HklRequest& r) { r.hmax = r.kmax = r.lmax = 2000000000; },
       "Not enough memory for so many h, k, l combinations."},
  };
  for (const auto& c : cases) {
    HklRequest request = cubicRequest("P");
    c.change(request);
    ScriptedUi sink;
    EXPECT_FALSE(computeHkl(request, sink)) << c.line;
    ASSERT_FALSE(sink.lines().empty());
    EXPECT_EQ(sink.lines().back(), c.line);
  }
}

}  // namespace
}  // namespace difral::cell
