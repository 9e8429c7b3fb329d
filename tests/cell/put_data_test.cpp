/*
 * Runs the reflection list command through its prompts and checks the computed list and what
 * arrives in the report pad, the data grid or the standard grid. cellOf prepares the panel texts
 * and limits queues the four shared answers; the Bravais symbol is queued after them for the
 * systems that ask for one. computeReflectionList returns the list for inspection, while putData
 * also sends it to a destination. A list is a set of records plus a selection of record indexes,
 * and the listed reflections are read through that selection.
 */
#include "cell/put_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/scripted_ui.h"

namespace difral::cell {
namespace {

using testing::ScriptedUi;

// The defaulted operator== compares h, k and l, so EXPECT_EQ works on single triples and on
// vectors of them.
struct Hkl {
  int h, k, l;
  bool operator==(const Hkl&) const = default;
};

// The cell is passed as texts, the form the panel holds, which lets a case supply refused input
// such as "0" or "181".
Workbench cellOf(CellType type, std::array<std::string, 6> cell,
                 std::string wavelength = "1.540562") {
  Workbench wb;
  selectCellType(wb.panel, type);
  wb.panel.cellText = std::move(cell);
  wb.panel.wavelengthText = std::move(wavelength);
  return wb;
}

// Queues the answers in the order of the prompts and returns the same ui, so a caller can chain
// the symbol after them. The default of 10 is ample for the 4 A cells used here.
ScriptedUi& limits(ScriptedUi& ui, const char* twoTheta, const char* h = "10", const char* k = "10",
                   const char* l = "10") {
  return ui.answerInput("Input the maximum 2 theta : ", twoTheta)
      .answerInput("Input the maximum h value : ", h)
      .answerInput("Input the maximum k value : ", k)
      .answerInput("Input the maximum l value :", l);
}

constexpr const char* kCubicPrompt = "Input the Bravais symbol (standard setting only: P, I, F) :";

// Goes through the selection because records can also hold reflections that are not listed, such
// as Friedel partners. The result has the order of the selection.
std::vector<Hkl> listed(const ReflectionList& list) {
  std::vector<Hkl> out;
  for (std::size_t i : list.selection)
    out.push_back({list.records[i].h, list.records[i].k, list.records[i].l});
  return out;
}

// For tests that care that a line was printed but not where; the whole line has to match.
bool hasLine(const ScriptedUi& ui, const std::string& line) {
  const auto lines = ui.lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PutData, CubicPrimitiveToTheReportPad) {
  Workbench wb = cellOf(CellType::Cubic, {"4", "4", "4", "90", "90", "90"});
  ScriptedUi ui;
  limits(ui, "60").answerInput(kCubicPrompt, "P");
  putData(wb, ui, HklDestination::ReportPad);
  ASSERT_TRUE(ui.finished());
  const auto lines = ui.lines();
  // The right column is the reciprocal value: 1 / 4 = 0.2500 for an edge and 1 / 64 = 0.0156 for
  // the volume in the last row of the block.
  const std::vector<std::string> head = {
      "The maximum value for h,k,l is related to the available memory... ",
      std::string(kSeparator),
      "Direct and reciprocal values of the parameters:",
      "  4.0000           0.2500  ",
      "  4.0000           0.2500  ",
      "  4.0000           0.2500  ",
      " 90.0000          90.0000  ",
      " 90.0000          90.0000  ",
      " 90.0000          90.0000  ",
      " 64.0000           0.0156  ",
      std::string(kSeparator),
      "Computing d, theta. This may take a while, please wait.",
      "Wavelength used : 1.540562",
      "2 theta limit : 60",
      "HKL limits :10  10  10",
      "cubic cell, P",
      "6 planes...",
      std::string(kSeparator),
      "           h    k    l       d /A   2 theta /deg",
      std::string(kSeparator),
      "   1       1    0    0      4.00000   22.20564 ",
  };
  // Six planes are listed and head ends with the first, so five lines follow. The size is asserted
  // first because begin() + head.size() must not pass the end.
  ASSERT_EQ(lines.size(), head.size() + 5);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  // The 26 characters cover the number and the indices of the last plane and leave out its d and
  // angle.
  EXPECT_EQ(lines.back().substr(0, 26), "   6       2    1    1    ");
  EXPECT_EQ(ui.busyOn, 1);
  EXPECT_EQ(ui.busyOff, 1);
  EXPECT_FALSE(ui.busy);
}

// A family of equivalent planes appears through one member: (1 0 0) stands for (0 1 0), (0 0 1)
// and the negatives. The expected triples therefore also fix which member is chosen.
TEST(PutData, CentringsAndTheMemberGeneratedFirst) {
  struct Case {
    const char* symbol;
    std::vector<Hkl> expected;
  };
  const Case cases[] = {
      {"P", {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 1, 1}}},
      {"p", {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 1, 1}}},
      {"F", {{1, 1, 1}, {2, 0, 0}}},
      {"I", {{1, 1, 0}, {2, 0, 0}, {2, 1, 1}}},
  };
  for (const auto& c : cases) {
    Workbench wb = cellOf(CellType::Cubic, {"4", "4", "4", "90", "90", "90"});
    ScriptedUi ui;
    limits(ui, "60").answerInput(kCubicPrompt, c.symbol);
    const auto list = computeReflectionList(wb, ui);
    ASSERT_TRUE(list) << c.symbol;
    EXPECT_EQ(listed(*list), c.expected) << c.symbol;
  }
}

TEST(PutData, RefusedSymbolsEndTheCommandWithTheAllowedList) {
  const std::string allowed =
      "Allowed symbols: Triclinic P; Monoclinic P, C; Orthorombic P, C, I, F; Tetragonal P, I; "
      "Hexagonal P; Trigonal R; Cubic P, I, F.";
  struct Case {
    CellType type;
    const char* prompt;
    std::optional<std::string> answer;
    const char* reportLine;
  };
  // An empty answer and a cancelled prompt (std::nullopt) are refused like a wrong letter; the
  // cell line then ends after the comma.
  const Case cases[] = {
      {CellType::Cubic, kCubicPrompt, "R", "cubic cell, R"},
      {CellType::Cubic, kCubicPrompt, "", "cubic cell, "},
      {CellType::Tetragonal, "Input the Bravais symbol (standard setting only: P, I) :", "F",
       "tetragonal cell, F"},
      {CellType::Monoclinic, "Input the Bravais symbol (standard setting only : P, C) :", "I",
       "monoclinic cell, I"},
      {CellType::Orthorhombic, "Input the Bravais symbol (standard setting only: P, C, I, F) :",
       std::nullopt, "orthorhombic cell, "},
  };
  for (const auto& c : cases) {
    Workbench wb = cellOf(c.type, {"4", "5", "6", "90", "100", "90"});
    wb.standardGrid.setText(1, 0, "keep");
    ScriptedUi ui;
    limits(ui, "60", "3", "3", "3").answerInput(c.prompt, c.answer);
    putData(wb, ui, HklDestination::StandardGrid);
    ASSERT_TRUE(ui.finished()) << c.reportLine;
    const auto lines = ui.lines();
    ASSERT_GE(lines.size(), 3u);
    // The cell line with the symbol as given comes before the refusal, so the last three lines are
    // that line, the allowed symbols and an empty line.
    EXPECT_EQ(lines[lines.size() - 3], c.reportLine);
    EXPECT_EQ(lines[lines.size() - 2], allowed);
    EXPECT_EQ(lines.back(), "");
    // A refused symbol leaves the destination grid as it was.
    EXPECT_EQ(wb.standardGrid.text(1, 0), "keep");
    EXPECT_FALSE(ui.busy);
  }
}

TEST(PutData, ChecksAndUnusableAnswersStopBeforeAnythingIsWritten) {
  struct Case {
    std::array<std::string, 6> cell;
    std::string wavelength;
    std::vector<std::pair<std::string, std::string>> answers;
    std::string message;
  };
  // The number of answers shows when a check runs: none are asked for when the cell or wavelength
  // is refused, one when the 2 theta limit is, four when the indices or the combination of angles
  // are. 160 is accepted in other tests, so 161 is the first whole number refused.
  const Case cases[] = {
      {{"0", "4", "4", "90", "90", "90"}, "1.5", {}, "Incorrect cell parameters. Try again."},
      {{"4", "4", "4", "90", "90", "181"}, "1.5", {}, "Incorrect cell parameters. Try again."},
      {{"4", "4", "4", "90", "90", "90"}, "5.5", {}, "Wrong wavelength..."},
      {{"4", "4", "4", "90", "90", "90"},
       "1.5",
       {{"Input the maximum 2 theta : ", "161"}},
       "Choose another value for 2 theta limit."},
      {{"4", "4", "4", "90", "90", "90"},
       "1.5",
       {{"Input the maximum 2 theta : ", "abc"}},
       "The answer is not a number."},
      {{"4", "4", "4", "90", "90", "90"},
       "1.5",
       {{"Input the maximum 2 theta : ", "60"},
        {"Input the maximum h value : ", "2"},
        {"Input the maximum k value : ", "0"},
        {"Input the maximum l value :", "2"}},
       "Choose another values for max H, K, L (higher than 1)."},
      {{"4", "4", "4", "10", "10", "170"},
       "1.5",
       {{"Input the maximum 2 theta : ", "60"},
        {"Input the maximum h value : ", "2"},
        {"Input the maximum k value : ", "2"},
        {"Input the maximum l value :", "2"}},
       "The cell angles do not describe a cell."},
  };
  for (const auto& c : cases) {
    // A triclinic cell asks for no Bravais symbol, so the four limits are the last prompts a case
    // can need.
    Workbench wb = cellOf(CellType::Triclinic, c.cell, c.wavelength);
    ScriptedUi ui;
    for (const auto& [prompt, answer] : c.answers) ui.answerInput(prompt, answer);
    putData(wb, ui, HklDestination::DataGrid);
    EXPECT_TRUE(ui.finished()) << c.message;
    EXPECT_EQ(ui.lines().back(), c.message);
    // 100 is the initial size; sending a list would have resized the grid.
    EXPECT_EQ(wb.dataGrid.rows(), 100);
    EXPECT_FALSE(ui.busy);
  }
}

TEST(PutData, NothingBelowTheLimitClearsTheDataGridToThreeRows) {
  // The largest d of this cell is 0.5, while a limit of 20 degrees admits d from 0.9 / (2 sin 10)
  // = 2.59 upwards, so nothing can be listed. The empty list is still sent and replaces the old
  // contents.
  Workbench wb = cellOf(CellType::Cubic, {"0.5", "0.5", "0.5", "90", "90", "90"}, "0.9");
  wb.dataGrid.setText(2, 4, "old");
  ScriptedUi ui;
  limits(ui, "20", "2", "2", "2").answerInput(kCubicPrompt, "P");
  putData(wb, ui, HklDestination::DataGrid);
  EXPECT_TRUE(hasLine(ui, "0 planes..."));
  EXPECT_TRUE(hasLine(ui, "data sent to grid, as h,k,l and d; weigth is 1"));
  EXPECT_EQ(wb.dataGrid.rows(), 3);
  EXPECT_EQ(wb.dataGrid.text(2, 4), "");
  EXPECT_EQ(wb.dataGrid.text(2, 0), "2");
}

TEST(PutData, DataGridAndStandardGridDestinations) {
  {
    Workbench wb = cellOf(CellType::Cubic, {"4", "4", "4", "90", "90", "90"});
    ScriptedUi ui;
    limits(ui, "60").answerInput(kCubicPrompt, "F");
    putData(wb, ui, HklDestination::DataGrid);
    // Two planes give 5 rows, as no planes gave 3 above: the header, the list and two empty rows.
    // The standard grid below has three planes in 5 rows, so it keeps one empty row.
    EXPECT_EQ(wb.dataGrid.rows(), 5);
    EXPECT_EQ(wb.dataGrid.text(1, 1), "1");
    EXPECT_EQ(wb.dataGrid.text(2, 1), "2");
    EXPECT_EQ(wb.dataGrid.text(2, 4), "2");
    EXPECT_EQ(wb.dataGrid.text(1, 5), "1");
    // (1 1 1) has d = 4 / sqrt(3) = 2.3094; the comparison is numeric because the text is rounded.
    EXPECT_NEAR(wb.dataGrid.number(1, 4), 4 / std::sqrt(3.0), 1e-6);
  }
  {
    Workbench wb = cellOf(CellType::Cubic, {"4", "4", "4", "90", "90", "90"});
    wb.standardGrid.setText(1, 1, "observed");
    ScriptedUi ui;
    limits(ui, "60").answerInput(kCubicPrompt, "I");
    putData(wb, ui, HklDestination::StandardGrid);
    EXPECT_EQ(wb.standardGrid.rows(), 5);
    // 4 / sqrt(2) = 2.82843 for (1 1 0) and 4 / 2 = 2.00 for (2 0 0). Column 1 with the observed
    // values is not touched.
    EXPECT_EQ(wb.standardGrid.text(1, 0), "2.82843");
    EXPECT_EQ(wb.standardGrid.text(2, 0), "2.00");
    EXPECT_EQ(wb.standardGrid.text(1, 1), "observed");
    const auto lines = ui.lines();
    const auto at = std::find(lines.begin(), lines.end(),
                              "Data sent to standard grid, theroretical values, as d values");
    // The heading stands two lines after the message, so the iterator has to be valid before it is
    // moved on.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 2), "           h    k    l       d /A   2 theta /deg");
    EXPECT_EQ(lines.back().substr(0, 26), "   3       2    1    1    ");
  }
}

// "send to data grid" makes the grid's values d only when it sends them: a command cancelled
// or stopped on the way leaves 2 theta values labelled 2 theta.
TEST(PutData, TheDataGridBecomesDOnlyWhenTheListIsSent) {
  Workbench wb = cellOf(CellType::Cubic, {"4", "4", "4", "90", "90", "90"});
  setDataType(wb, DataType::TwoTheta);
  wb.dataGrid.setText(1, 4, "28.44");
  const std::string label = wb.dataTypeLabel();
  {
    ScriptedUi ui;
    ui.answerInput("Input the maximum 2 theta : ", std::nullopt);
    putData(wb, ui, HklDestination::DataGrid);
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(wb.dataType, DataType::TwoTheta);
    EXPECT_EQ(wb.dataTypeLabel(), label);
    EXPECT_EQ(wb.dataGrid.text(1, 4), "28.44");
  }
  // A second script, so that the answers and lines of the cancelled run stay out of this one.
  ScriptedUi ui;
  limits(ui, "60").answerInput(kCubicPrompt, "F");
  putData(wb, ui, HklDestination::DataGrid);
  EXPECT_EQ(wb.dataType, DataType::D);
  EXPECT_EQ(wb.dataTypeLabel(), "d /A");
}

TEST(PutData, OrthorhombicNeverListsTheSmallestAngles) {
  // Edges of 150 put the reflections at tiny angles: (1 0 0) at 2 asin(1.540562 / 300) = 0.59
  // degrees and (1 1 1), the farthest with indices up to 1, at 1.02. They lie below the limit of
  // 2, yet the orthorhombic list leaves them out, while the tetragonal one takes them from the
  // same numbers.
  const std::array<std::string, 6> cell = {"150", "150", "150", "90", "90", "90"};
  Workbench ortho = cellOf(CellType::Orthorhombic, cell);
  ScriptedUi ui;
  limits(ui, "2", "1", "1", "1")
      .answerInput("Input the Bravais symbol (standard setting only: P, C, I, F) :", "P");
  auto list = computeReflectionList(ortho, ui);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->selection.empty());

  Workbench tetra = cellOf(CellType::Tetragonal, cell);
  ScriptedUi ui2;
  limits(ui2, "2", "1", "1", "1")
      .answerInput("Input the Bravais symbol (standard setting only: P, I) :", "P");
  list = computeReflectionList(tetra, ui2);
  ASSERT_TRUE(list);
  // Tetragonal symmetry exchanges h and k but not l, so (1 0 0) and (0 0 1) are separate entries
  // although both have d = 150 here.
  EXPECT_EQ(listed(*list),
            (std::vector<Hkl>{{1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}));
}

TEST(PutData, SystemsThatAskNoSymbol) {
  {
    Workbench wb = cellOf(CellType::Hexagonal, {"3", "3", "5", "90", "90", "120"});
    ScriptedUi ui;
    limits(ui, "40", "2", "2", "2");
    const auto list = computeReflectionList(wb, ui);
    ASSERT_TRUE(list);
    EXPECT_TRUE(hasLine(ui, "assuming P cell"));
    // (0 0 1) has d = 5, more than the 3 sqrt(3) / 2 = 2.60 of (1 0 0), so it leads the list.
    EXPECT_EQ(listed(*list).front(), (Hkl{0, 0, 1}));
  }
  {
    Workbench wb = cellOf(CellType::Rhombohedral, {"5", "5", "5", "60", "60", "60"});
    ScriptedUi ui;
    limits(ui, "40", "2", "2", "2");
    const auto list = computeReflectionList(wb, ui);
    ASSERT_TRUE(list);
    EXPECT_TRUE(hasLine(ui, "assuming R cell."));
    // Neighbours never share their h^2+k^2+l^2+hk+kl+lh, so (1 0 0) stands for its family.
    auto value = [&](std::size_t i) {
      const auto& r = list->records[list->selection[i]];
      return r.h * r.h + r.k * r.k + r.l * r.l + r.h * r.k + r.k * r.l + r.l * r.h;
    };
    // front() on an empty vector is undefined, so the test stops here if nothing was listed.
    ASSERT_FALSE(list->selection.empty());
    EXPECT_EQ(listed(*list).front(), (Hkl{1, 0, 0}));
    for (std::size_t i = 1; i < list->selection.size(); ++i) EXPECT_NE(value(i), value(i - 1));
  }
}

TEST(PutData, LargeIndexLimitsNeedNoSixteenBitCount) {
  // Every h, k, l of the box but (0 0 0) lies below the limit.
  Workbench wb = cellOf(CellType::Triclinic, {"25", "26", "27", "80", "95", "100"});
  ScriptedUi ui;
  limits(ui, "160", "16", "16", "16");
  const auto list = computeReflectionList(wb, ui);
  ASSERT_TRUE(list);
  // Indices from -16 to 16 are 33 values, and 33^3 - 1 = 35936, more than the 32767 a signed 16
  // bit count can hold.
  EXPECT_EQ(list->records.size(), 35936u);
  EXPECT_FALSE(list->selection.empty());
  // Friedel pairs are listed once.
  for (std::size_t i = 1; i < list->selection.size(); ++i) {
    const auto& a = list->records[list->selection[i - 1]];
    const auto& b = list->records[list->selection[i]];
    // The two members of a Friedel pair have the same d, so a sorted list would bring them close
    // together; hence the look at neighbours.
    EXPECT_FALSE(a.h == -b.h && a.k == -b.k && a.l == -b.l && a.d == b.d);
  }
}

TEST(PutData, HugeIndexLimitsFillTheGridAsSufficientOnesDo) {
  for (const CellType type : {CellType::Cubic, CellType::Triclinic}) {
    // Runs the command with one limit for h, k and l and returns the cells, row numbers included,
    // as texts to compare. It uses EXPECT because ASSERT needs a function that returns void.
    auto grid = [type](const char* max) {
      Workbench wb = cellOf(type, {"5", "6", "7", "80", "95", "100"});
      ScriptedUi ui;
      limits(ui, "60", max, max, max);
      // Queued for the cubic cell alone, as the triclinic one does not ask and the answer would be
      // left over.
      if (type == CellType::Cubic) ui.answerInput(kCubicPrompt, "P");
      putData(wb, ui, HklDestination::DataGrid);
      EXPECT_TRUE(ui.finished());
      EXPECT_FALSE(ui.busy);
      std::vector<std::string> cells;
      for (long r = 1; r < wb.dataGrid.rows(); ++r)
        for (int c = 0; c < 5; ++c) cells.push_back(wb.dataGrid.text(r, c));
      return cells;
    };
    // At 60 degrees d is at least 1.5406, so an index stays below 7 / 1.5406 = 4.5 for the longest
    // edge and 20 is ample.
    const auto sufficient = grid("20");
    // More than 40 texts are more than eight rows of five cells, so two nearly empty grids cannot
    // pass as equal.
    EXPECT_GT(sufficient.size(), 40u);
    EXPECT_EQ(grid("2000000000"), sufficient);
  }
}

}  // namespace
}  // namespace difral::cell
