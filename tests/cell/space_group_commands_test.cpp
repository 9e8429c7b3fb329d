/*
 * Tests two commands that run an external generator: one replaces the grid with the reflections of
 * a space group, the other gives indices to the peaks already in the grid. Generator plays the
 * program behind a FakeShell: on a run it keeps the input file and writes a prepared listing into
 * the run's folder, which the command then reads. SpaceGroupTest sets up the workbench, the
 * scripted ui and a temporary root, and AssignTest adds peaks as d values. Failures must leave the
 * user's peaks in place, and the last test runs the real program.
 */
#include "cell/space_group_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/fake_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace difral::cell {
namespace {

using testing::FakeShell;
using testing::ScriptedUi;
using testing::TempDir;

constexpr const char* kInfo =
    "This routine calculates hkl and 2 theta for a given space group (it uses an external "
    "program, MIRLIX, made by Ostravel)";
constexpr const char* kAssignInfo =
    "This routine calculates hkl and d's for a given space group (it uses an external program, "
    "MIRLIX, made by Ostravel). You must have already the data in the column 4.";
constexpr const char* kSymbol =
    "Input the space group symbol (standard settings, put some spaces...)";
constexpr const char* kLimit = "Input the 2 theta limit ";
constexpr const char* kTolerance = "Input the tolerance in d (Angst.) ";
// The trap line may be followed by the path of the listing, so tests compare it as a prefix or add
// that ending.
const std::string kTrap =
    "Error trap routine: something is wrong (wrong parameters, space group,.. or the MIRLIX is "
    "not finished).";

struct Hkl {
  int h, k, l;
  float d;
};

// A listing as the generator writes it, from its reflections.
std::string listing(const std::vector<Hkl>& reflections) {
  // Wavelength, group and cell are placeholders here: the tests run with other cells and still
  // expect the rows to be read.
  std::string out(" title\r\n  WAVELENGTH 1.54056\r\n  SPACE GROUP : X\r\n A=\r\n ALPHA=\r\n");
  char line[64];
  // The announced count comes before the rows; an empty list announces 0, which the command takes
  // for too many reflections.
  std::snprintf(line, sizeof line, " TOTAL NUMBER OF HKL : %5d\r\n", int(reflections.size()));
  out += line;
  out += "    H   K   L  MULT   d(A)    2-theta(\xB0)\r\n";
  for (const Hkl& r : reflections) {
    // The fields have fixed widths and no separators, and CRLF ends each row. Multiplicity and 2
    // theta are the constants 8 and 20.0, so a test that passes cannot have taken its values from
    // them.
    std::snprintf(line, sizeof line, " %4d%4d%4d%4d%10.4f%10.3f\r\n", r.h, r.k, r.l, 8, r.d, 20.0);
    out += line;
  }
  return out;
}

const std::vector<Hkl> kSilicon = {
    {1, 1, 1, 3.1355f}, {2, 2, 0, 1.9201f}, {3, 1, 1, 1.6375f}, {4, 0, 0, 1.3577f}};

// Plays the generator: checks it was started as it should be, then leaves `out` as its listing.
struct Generator {
  FakeShell shell;
  std::vector<std::string> inputs;  // the input file of each run
  std::vector<std::filesystem::path> folders;

  // An empty out means a run that leaves no listing. The handler keeps this object's address, so a
  // Generator must not be copied or moved after construction.
  explicit Generator(std::optional<std::string> out, int status = 0, std::string printed = "") {
    shell.onWait = [this, out, status, printed](const ProgramStart& start) {
      folders.push_back(start.workingFolder);
      std::ifstream in(start.workingFolder / "_dflhkl.in", std::ios::binary);
      inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // Written whatever the status is, so a run can fail and still leave a complete listing.
      if (out) std::ofstream(start.workingFolder / "_dflhkl.out", std::ios::binary) << *out;
      ProgramResult r = ProgramResult::exited(start.program, status);
      r.output = printed;
      return r;
    };
  }
};

// A workbench with a silicon cell and two observed 2 theta peaks, and a ui that answers from a
// script. TMPDIR is changed for the whole process, so these tests must not run in parallel threads
// of one process.
struct SpaceGroupTest : ::testing::Test {
  SpaceGroupTest() {
    // The runs' folders go below a folder of the test's own.
    const char* tmp = std::getenv("TMPDIR");
    // Copied before setenv changes the environment, since the pointer from getenv need not stay
    // valid after that.
    if (tmp) oldTmp = tmp;
    ::setenv("TMPDIR", tempRoot.path().c_str(), 1);
    session.pattern.title = "Silicon";
    wb.panel.cellText = {"5.4309", "5.4309", "5.4309", "90.", "90.", "90."};
    wb.panel.wavelengthText = "1.540562";
    // Observed peaks the user must not lose.
    wb.dataGrid.setText(1, kColValue, "28.44");
    wb.dataGrid.setText(2, kColValue, "47.30");
    setDataType(wb, DataType::TwoTheta);
    ui.useShell(gen.shell);
  }
  // Puts TMPDIR back, or removes it if it was not set; this body runs before tempRoot is
  // destroyed.
  ~SpaceGroupTest() override {
    if (oldTmp)
      ::setenv("TMPDIR", oldTmp->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  std::vector<std::string> values() const {
    std::vector<std::string> out;
    for (long r = 1; r < wb.dataGrid.rows(); ++r)
      for (int c = 1; c <= 5; ++c) out.push_back(wb.dataGrid.text(r, c));
    return out;
  }
  TempDir tempRoot;
  std::optional<std::string> oldTmp;
  Workbench wb;
  Session session;
  ScriptedUi ui;
  // The default generator succeeds with four silicon reflections; tests that need another outcome
  // attach a shell of their own to the ui.
  Generator gen{listing(kSilicon)};
};

TEST_F(SpaceGroupTest, TheListingFillsTheGridAsD) {
  ui.answerMessage(kInfo, Answer::Ok).answerInput(kSymbol, "Fd-3m").answerInput(kLimit, "50");
  spaceGroupCheck(wb, session, ui);
  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[0].title, "Difral 2.0- mirlix");
  EXPECT_EQ(ui.prompts[0].defaultText, "P 1");
  EXPECT_EQ(ui.prompts[1].title, "Difral 2.0");
  EXPECT_EQ(ui.prompts[1].defaultText, "50");

  ASSERT_EQ(gen.shell.waited.size(), 1u);
  const ProgramStart& start = gen.shell.waited[0];
  EXPECT_EQ(start.program, findGenerator());
  EXPECT_EQ(start.arguments, std::vector<std::string>{"_dflHKL"});
  EXPECT_EQ(gen.shell.timeLimits[0], std::chrono::milliseconds(60000));
  // The input is compared byte for byte: the symbol in its standard spelling, the limit with one
  // decimal, the cell fields as typed, and CRLF line ends.
  EXPECT_EQ(gen.inputs[0],
            "title : Silicon\r\n 1.540562 \r\nF D -3 M\r\n"
            "5.4309  5.4309  5.4309  90.  90.  90.\r\n50.0\r\n");
  const std::string folder = start.workingFolder.string();
  // The fixture sets no cell type, so it is still Triclinic; a cubic group then draws a warning
  // and the run goes on.
  EXPECT_EQ(ui.lines(),
            (std::vector<std::string>{
                "No consistency check made (between the unit cell parameters and the space "
                "group...)",
                "space group No. 227: F D -3 M",
                "Warning: F D -3 M is cubic, the cell type is Triclinic.",
                "-------------------------------------------------",
                "the starting file is " + folder + "/_dflhkl.in",
                "Difral-- Silicon",
                "wavelength 1.540562",
                "space group F D -3 M",
                "unit cell: 5.4309  5.4309  5.4309  90.  90.  90.",
                "2 theta limit 50.0",
                "-------------------------------------------------",
                "the output file is " + folder + "/_dflhkl.out",
            }));
  // Row 0, four reflections and one empty row make 6; the observed peaks are gone, and column 5
  // holds 1, not the multiplicity 8.
  EXPECT_EQ(wb.dataGrid.rows(), 6);
  EXPECT_EQ(values(), (std::vector<std::string>{"1", "1", "1", "3.1355", "1",  //
                                                "2", "2", "0", "1.9201", "1",  //
                                                "3", "1", "1", "1.6375", "1",  //
                                                "4", "0", "0", "1.3577", "1",  //
                                                "",  "",  "",  "",       ""}));
  EXPECT_EQ(wb.dataType, DataType::D);
  EXPECT_EQ(wb.dataTypeLabel(), "d /A");

  // Again: no explanation, a fresh folder, the grid replaced.
  ui.answerInput(kSymbol, "227").answerInput(kLimit, "50");
  spaceGroupCheck(wb, session, ui);
  ASSERT_EQ(gen.folders.size(), 2u);
  EXPECT_NE(gen.folders[0], gen.folders[1]);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(wb.dataGrid.rows(), 6);
}

TEST_F(SpaceGroupTest, AFailureLeavesThePeaksAsTheyWere) {
  struct Case {
    const char* name;
    std::optional<std::string> out;
    int status;
    std::string symbol, limit;
    std::vector<std::string> cell;
    std::string wavelength;
    // Whether the generator is started at all; input errors must be caught before that.
    bool runs;
    std::vector<std::string> before;  // lines before the trap line
    // Whether the trap line names the listing, which needs a run that left one, even an incomplete
    // one.
    bool namesListing;
  };
  const std::vector<std::string> ok = {"5.4309", "5.4309", "5.4309", "90.", "90.", "90."};
  // Cut before the count line, so the listing ends in its header; this differs from a count of 0,
  // which means too many reflections.
  const std::string header = listing({}).substr(0, listing({}).find(" TOTAL"));
  const Case cases[] = {
      {"limit above 160", listing(kSilicon), 0, "P 1", "170", ok, "1.540562", false, {}, false},
      {"limit not a number", listing(kSilicon), 0, "P 1", "x", ok, "1.540562", false, {}, false},
      {"limit below 2",
       listing(kSilicon),
       0,
       "P 1",
       "1",
       ok,
       "1.540562",
       false,
       {"The 2 theta limit must be at least 2 degrees."},
       false},
      {"a comma in a field",
       listing(kSilicon),
       0,
       "P 1",
       "50",
       {"5,43", "5", "5", "90", "90", "90"},
       "1.540562",
       false,
       {"The cell field a (\"5,43\") is not a number."},
       false},
      {"a below 1",
       listing(kSilicon),
       0,
       "P 1",
       "50",
       {".5", "5", "5", "90", "90", "90"},
       "1.540562",
       false,
       {"The cell parameter a must be at least 1 A."},
       false},
      {"tiny wavelength",
       listing(kSilicon),
       0,
       "P 1",
       "50",
       ok,
       "0.01",
       false,
       {"The wavelength must be above 0.02 A."},
       false},
      {"header only", header, 0, "P 1", "50", ok, "1.540562", true, {}, true},
      {"no listing", std::nullopt, 0, "P 1", "50", ok, "1.540562", true, {}, false},
      {"status 3", listing(kSilicon), 3, "P 1", "50", ok, "1.540562", true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workbench bench = wb;
    for (std::size_t i = 0; i < 6; ++i) bench.panel.cellText[i] = c.cell[i];
    bench.panel.wavelengthText = c.wavelength;
    bench.spaceGroupInfoShown = true;
    Generator g(c.out, c.status, "printed by the generator\n");
    ScriptedUi u;
    u.useShell(g.shell);
    u.answerInput(kSymbol, c.symbol).answerInput(kLimit, c.limit);
    spaceGroupCheck(bench, session, u);
    EXPECT_EQ(bench.dataGrid.rows(), wb.dataGrid.rows());
    for (long r = 1; r < wb.dataGrid.rows(); ++r)
      EXPECT_EQ(bench.dataGrid.text(r, kColValue), wb.dataGrid.text(r, kColValue));
    EXPECT_EQ(bench.dataType, DataType::TwoTheta);
    EXPECT_EQ(g.shell.waited.size(), c.runs ? 1u : 0u);
    const auto lines = u.lines();
    const auto trap = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind(kTrap, 0) == 0; });
    ASSERT_NE(trap, lines.end());
    // folders is empty when nothing ran, so folders[0] may be read only behind this test.
    const std::string listed =
        c.runs ? " Check for the file " + (g.folders[0] / "_dflhkl.out").string() + "." : "";
    EXPECT_EQ(*trap, kTrap + (c.namesListing ? listed : ""));
    // Counts back from the trap line: with one expected line, i = 0 looks one line before it.
    for (std::size_t i = 0; i < c.before.size(); ++i)
      EXPECT_EQ(*(trap - static_cast<long>(c.before.size() - i)), c.before[i]);
    if (c.runs) {
      // The generator's own words follow the command's.
      EXPECT_EQ(lines.back(), "printed by the generator");
      if (c.status) {
        EXPECT_EQ(*(trap + 1), "The program " + findGenerator().string() + " ended with status 3.");
      }
    } else {
      EXPECT_EQ(*trap, lines.back());
    }
  }
}

TEST_F(SpaceGroupTest, OverflowCancelAndSymbolChecks) {
  wb.spaceGroupInfoShown = true;
  // More than 8000 reflections: the generator announces 0.
  Generator many(listing({}));
  ui.useShell(many.shell);
  ui.answerInput(kSymbol, "P 1").answerInput(kLimit, "160");
  spaceGroupCheck(wb, session, ui);
  EXPECT_EQ(ui.lines().back(), "The 2 theta limit gives more than 8000 reflections: lower it.");
  EXPECT_EQ(wb.dataGrid.text(1, kColValue), "28.44");

  // A cancelled or blank symbol ends the command there.
  for (std::optional<std::string> answer : {std::optional<std::string>{}, {"   "}}) {
    ScriptedUi u;
    u.useShell(gen.shell);
    u.answerInput(kSymbol, answer);
    spaceGroupCheck(wb, session, u);
    // The one line comes before the symbol question; nothing is added to it after the answer.
    EXPECT_EQ(u.lines().size(), 1u);
  }
  EXPECT_TRUE(gen.shell.waited.empty());

  // Another setting is sent as typed, upper-cased; a rhombohedral cell cannot take R groups.
  selectCellType(wb.panel, CellType::Monoclinic);
  ScriptedUi other;
  other.useShell(gen.shell);
  other.answerInput(kSymbol, "p 21/n").answerInput(kLimit, "50");
  spaceGroupCheck(wb, session, other);
  EXPECT_EQ(other.lines()[1],
            "Warning: P 21/N is not one of the 230 standard symbols; it is sent "
            "as typed.");
  ASSERT_EQ(gen.inputs.size(), 1u);
  EXPECT_NE(gen.inputs[0].find("\r\nP 21/N\r\n"), std::string::npos);

  selectCellType(wb.panel, CellType::Rhombohedral);
  ScriptedUi r;
  r.useShell(gen.shell);
  r.answerInput(kSymbol, "R-3m").answerInput(kLimit, "50");
  spaceGroupCheck(wb, session, r);
  EXPECT_EQ(r.lines()[2],
            "MIRLIX works with rhombohedral groups in the hexagonal setting: give the cell in "
            "hexagonal axes (cell type Hexagonal).");
  EXPECT_EQ(r.lines()[3], kTrap);
  // Still the one run of the monoclinic case: the R group was refused before a start.
  EXPECT_EQ(gen.shell.waited.size(), 1u);
}

// SpaceGroupTest with the data taken as d and the explanation marked as given, so that tests queue
// answers for the symbol and the tolerance alone.
struct AssignTest : SpaceGroupTest {
  AssignTest() {
    setDataType(wb, DataType::D);
    wb.assignInfoShown = true;
  }
  // Fills the rows from 1 on with d values. The fixture already has values in rows 1 and 2, so
  // fewer than two d's would leave an angle behind. The 9 in the h column is an old index that
  // shows whether a run cleared it.
  void peaks(const std::vector<std::string>& d) {
    for (std::size_t i = 0; i < d.size(); ++i) {
      wb.dataGrid.setText(static_cast<long>(i) + 1, kColH, "9");
      wb.dataGrid.setText(static_cast<long>(i) + 1, kColValue, d[i]);
      wb.dataGrid.setText(static_cast<long>(i) + 1, kColWeight, "1");
    }
  }
  // An unindexed row gives two spaces, the separators between three empty cells.
  std::vector<std::string> indices(long rows) const {
    std::vector<std::string> out;
    for (long r = 1; r <= rows; ++r)
      out.push_back(wb.dataGrid.text(r, 1) + " " + wb.dataGrid.text(r, 2) + " " +
                    wb.dataGrid.text(r, 3));
    return out;
  }
};

TEST_F(AssignTest, EachPeakGetsTheNearestReflection) {
  // 2.8260 comes first in the listing, 2.8215 is nearer to the peak at 2.8210.
  Generator g(
      listing({{1, 0, 0, 2.8260f}, {0, 1, 0, 2.8215f}, {1, 1, 0, 2.0000f}, {2, 0, 0, 1.4100f}}));
  ui.useShell(g.shell);
  // Not in order of d, so the expected rows also check the sort. 2.8260 is 0.005 from 2.8210 and
  // within the tolerance of 0.02, so taking the first match would give 1 0 0.
  peaks({"1.4105", "2.8210", "3.5", "1.4098"});
  wb.panel.cellText = {"4", "4", "4", "90", "90", "90"};
  ui.answerInput(kSymbol, "P 1").answerInput(kTolerance, "0.02");
  assignHklToPeaks(wb, session, ui);
  ASSERT_EQ(ui.prompts.size(), 2u);
  EXPECT_EQ(ui.prompts[1].title, "Difral 2.0");
  EXPECT_EQ(ui.prompts[1].defaultText, "0.02");
  // Sorted by d, descending; the peak far from every reflection keeps empty indices.
  EXPECT_EQ(indices(4), (std::vector<std::string>{"  ", "0 1 0", "2 0 0", "2 0 0"}));
  // 3.5 is 0.674 from the nearest listed d, far beyond 0.02; its old 9 is cleared all the same.
  EXPECT_EQ(wb.dataGrid.text(1, kColValue), "3.5");
  EXPECT_EQ(wb.dataGrid.rows(), 6);
  const auto lines = ui.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "4 values computed. searching..."), lines.end());
  // 1.4105 and 1.4098 are both nearest to 1.4100; sharing a reflection is allowed but reported.
  EXPECT_EQ(lines.back(), "The reflection 2 0 0 (d 1.41) is the nearest to rows 3 and 4.");
  // The limit reaches d_min less the tolerance, 1 degree above, up to an even degree:
  // 2 asin(1.540562 / (2 * 1.3898)) = 67.3 degrees, + 1, so 70.
  EXPECT_NE(g.inputs[0].find("\r\n70.0\r\n"), std::string::npos) << g.inputs[0];
}

TEST_F(AssignTest, LimitFromTheSmallestD) {
  // Peaks at 4.0, 3.0 and 1.5 A: the peak at 1.5 A is inside the list.
  EXPECT_FLOAT_EQ(assignLimit(1.5, 0.02, 1.540562), 64);
  // 3.0 - 0.02 = 2.98 gives 2 asin(1.540562 / 5.96) = 29.96 degrees, plus 1 is 30.96, and the next
  // even degree is 32.
  EXPECT_FLOAT_EQ(assignLimit(3.0, 0.02, 1.540562), 32);
  // 0.48 A would need a sine of 1.540562 / 0.96 = 1.6.
  EXPECT_FLOAT_EQ(assignLimit(0.5, 0.02, 1.540562), 178);  // no angle: the widest list
  EXPECT_FLOAT_EQ(assignLimit(0.01, 0.02, 1.540562), 178);
}

TEST_F(AssignTest, EmptyGridTwoThetaDataAndRefusals) {
  {
    Workbench empty;
    ScriptedUi u;
    u.useShell(gen.shell);
    u.answerMessage("Could not find any data", Answer::Ok);
    assignHklToPeaks(empty, session, u);
    EXPECT_EQ(u.lines().back(), "No data in the grid...");
    EXPECT_TRUE(gen.shell.waited.empty());
  }
  {
    // 2 theta data become d first; one peak is enough.
    Workbench bench;
    bench.panel.wavelengthText = "1.540562";
    bench.panel.cellText = wb.panel.cellText;
    bench.dataGrid.setText(1, kColValue, "28.443");
    setDataType(bench, DataType::TwoTheta);
    ScriptedUi u;
    u.useShell(gen.shell);
    u.answerMessage(kAssignInfo, Answer::Ok)
        .answerInput(kSymbol, "F D 3 M")
        .answerInput(kTolerance, "0.02");
    // 28.443 degrees becomes 3.13541 A, 0.00009 from the listed 3.1355; the grid stays in d
    // afterwards.
    assignHklToPeaks(bench, session, u);
    EXPECT_EQ(bench.dataTypeLabel(), "d /A");
    EXPECT_EQ(bench.dataGrid.text(1, kColValue), "3.13541");
    EXPECT_EQ(bench.dataGrid.text(1, kColH) + bench.dataGrid.text(1, kColK) +
                  bench.dataGrid.text(1, kColL),
              "111");
  }
  for (const char* tolerance : {"0", "-0.1", "1.5", "x"}) {
    SCOPED_TRACE(tolerance);
    peaks({"3.1355", "1.9201"});
    Generator g(listing(kSilicon));
    ScriptedUi u;
    u.useShell(g.shell);
    u.answerInput(kSymbol, "P 1").answerInput(kTolerance, tolerance);
    assignHklToPeaks(wb, session, u);
    EXPECT_EQ(u.lines().back(), kTrap);
    EXPECT_TRUE(g.shell.waited.empty());
    // k and l are still blank: the refusal comes before the sort, which would have written 0 into
    // them.
    EXPECT_EQ(indices(2), (std::vector<std::string>{"9  ", "9  "}));
  }
}

TEST_F(AssignTest, AFailedConversionToDStopsTheCommand) {
  // Energies with a detector angle of 0 have no d: a grid of mixed units must not be indexed.
  setDataType(wb, DataType::Energy);
  // For energies this field holds the detector angle.
  wb.panel.wavelengthText = "0";
  peaks({"20", "30"});
  assignHklToPeaks(wb, session, ui);
  const auto lines = ui.lines();
  EXPECT_EQ(lines.back(), "The values could not all be converted to d: no hkl's are assigned.");
  EXPECT_EQ(lines[lines.size() - 2], "An error has occured in the conversion process...");
  EXPECT_TRUE(gen.shell.waited.empty());
  // The conversion comes before the questions, so nothing was asked.
  EXPECT_TRUE(ui.prompts.empty());
}

TEST_F(AssignTest, AFailedRunKeepsTheIndicesAndNamesTheListing) {
  peaks({"3.1355", "1.9201"});
  // A listing without its count line: the program ends with status 0, but its listing cannot be
  // used, and by then the peaks are sorted.
  Generator g(listing({}).substr(0, listing({}).find(" TOTAL")));
  ui.useShell(g.shell);
  ui.answerInput(kSymbol, "P 1").answerInput(kTolerance, "0.02");
  assignHklToPeaks(wb, session, ui);
  EXPECT_EQ(ui.lines().back(), kTrap + " Check  " + (g.folders[0] / "_dflhkl.out").string() + ".");
  // The sort wrote its numbers; the indices themselves are not cleared.
  EXPECT_EQ(indices(2), (std::vector<std::string>{"9 0 0", "9 0 0"}));
}

// The real generator, from beside the tests.
TEST(SpaceGroupWithMirlix, SiliconListedAndAssigned) {
  TempDir root;
  Workbench wb;
  Session session;
  selectCellType(wb.panel, CellType::Cubic);
  wb.panel.cellText = {"5.4309", "5.4309", "5.4309", "90", "90", "90"};
  wb.panel.wavelengthText = "1.540562";
  GeneratorRequest request = generatorRequestOf(wb, session);
  request.symbol = "F D 3 M";
  request.twoThetaLimit = 90;
  request.tempRoot = root.path();
  ScriptedUi report;
  // No fake shell is attached here, so the program itself must start; without it this test fails
  // rather than being skipped.
  ASSERT_TRUE(listSpaceGroupReflections(wb, request, report.shell(), report))
      << report.reportText();
  auto row = [&wb](long r) {
    std::string out;
    for (int c = 1; c <= 5; ++c) out += (c > 1 ? " " : "") + wb.dataGrid.text(r, c);
    return out;
  };
  // d = a / sqrt(h^2 + k^2 + l^2): 5.4309 / sqrt(3) = 3.1355, and sqrt(8) and sqrt(11) give the
  // next two.
  EXPECT_EQ(row(1), "1 1 1 3.1355 1");
  EXPECT_EQ(row(2), "2 2 0 1.9201 1");
  EXPECT_EQ(row(3), "3 1 1 1.6375 1");

  // The silicon lines of a 2 theta pattern.
  Workbench peaks = wb;
  const char* twoTheta[] = {"28.443", "47.303", "56.123", "69.131", "76.377", "88.032"};
  for (long r = 1; r < peaks.dataGrid.rows(); ++r)
    for (int c = 1; c <= 5; ++c) peaks.dataGrid.setText(r, c, "");
  for (long i = 0; i < 6; ++i) peaks.dataGrid.setText(i + 1, kColValue, twoTheta[i]);
  setDataType(peaks, DataType::TwoTheta);
  ScriptedUi ui;
  // Must come before assignHkl, which compares the peaks with the listing as d values.
  ASSERT_TRUE(dataAsD(peaks, ui));
  request.symbol = "Fd-3m";
  const auto result = assignHkl(peaks, request, 0.02f, ui.shell(), ui);
  ASSERT_TRUE(result) << ui.reportText();
  EXPECT_EQ(result->assigned, 6);
  std::vector<std::string> hkl;
  for (long r = 1; r <= 6; ++r)
    hkl.push_back(peaks.dataGrid.text(r, 1) + peaks.dataGrid.text(r, 2) +
                  peaks.dataGrid.text(r, 3));
  // The angles were entered from low to high, so d already falls down the grid and sorting keeps
  // the order: 331 has d = 5.4309 / sqrt(19) = 1.2459, between 400 and 422.
  EXPECT_EQ(hkl, (std::vector<std::string>{"111", "220", "311", "400", "331", "422"}));
}

}  // namespace
}  // namespace difral::cell
