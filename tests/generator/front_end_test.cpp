/*
 * Runs whole jobs through runMirlix, each test in a temporary folder, and checks what a user would
 * see: console text, error text, the listing and the files left behind. The helper run() holds the
 * check on the exit status and collects the rest, fixture() supplies reference inputs and
 * listings, and lines() splits a listing while checking its line ends. jobName and deckCards are
 * also tested directly, without any file. Two tests fork: one to have jobs overlap in a single
 * folder, one to confine a file size limit to a child process.
 */
#include "generator/front_end.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>

#include "temp_folder.h"

namespace mirlix {
namespace {

// What one call of runMirlix left behind. The listing itself is not held here: tests read it from
// the folder when they need it.
struct RunResult {
  std::string console, errors;
  std::vector<std::string> files;  // what the folder holds afterwards
};

// The status is compared inside, so a test that expects failure must pass the code as the third
// argument. A mismatch is recorded without stopping, and the caller still gets the texts and file
// names to check.
RunResult run(const test::TempFolder& folder, const std::vector<std::string>& arguments,
              int status = 0) {
  std::ostringstream console, errors;
  EXPECT_EQ(runMirlix(arguments, folder.path(), console, errors), status);
  RunResult out{console.str(), errors.str(), {}};
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    out.files.push_back(entry.path().filename().string());
  }
  // A directory iterator gives entries in no fixed order. Sorting lets tests compare with a
  // literal list such as job.in, job.out.
  std::sort(out.files.begin(), out.files.end());
  return out;
}

// Binary mode keeps the CR LF pairs as they are stored, which the byte-for-byte comparison relies
// on. A file that cannot be opened gives an empty string and no error, so a wrong
// GENERATOR_FIXTURES shows up as a comparison against nothing.
std::string fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(GENERATOR_FIXTURES) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits at CR LF and drops the pair. Text that ends in CR LF gives no extra empty element, and
// empty text gives an empty vector, which the read-error test uses to expect zero lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    out.push_back(text.substr(start, end - start));
  }
  // After the last pair, start stands just behind it. It equals the text size only when nothing
  // follows, so an unterminated last line is caught here and is missing from the result.
  EXPECT_EQ(start, text.size()) << "a line without CR LF";
  return out;
}

TEST(JobName, DropsBlanksLowersCapitalsAndIgnoresFurtherWords) {
  EXPECT_EQ(jobName({"_dflHKL", ">", "debug"}), "_dflhkl");
  EXPECT_EQ(jobName({" a B c "}), "abc");
  EXPECT_EQ(jobName({"Job-1.X"}), "job-1.x");
  // 79 letters and two more make 81 characters. The name is cut to 80, so the B survives as b and
  // the C is lost.
  EXPECT_EQ(jobName({std::string(79, 'a') + "BC"}), std::string(79, 'a') + "b");
  // An argument of blanks leaves an empty name, the same result as no argument. The command-line
  // test below expects both to be refused alike.
  EXPECT_EQ(jobName({"   "}), "");
  EXPECT_EQ(jobName({}), "");
}

TEST(Mirlix, WritesTheListingsOfTheFixturesByteForByte) {
  for (const std::string job : {"cubic", "tetragonal"}) {
    test::TempFolder folder;
    folder.write(job + ".in", fixture(job + ".in"));
    const RunResult result = run(folder, {job});
    // The listing is compared before the file list, so a wrong byte and a leftover scratch file
    // are reported as separate failures.
    EXPECT_EQ(folder.read(job + ".out"), fixture(job + ".out")) << job;
    // Every scratch file is gone; the console stays silent.
    EXPECT_EQ(result.files, (std::vector<std::string>{job + ".in", job + ".out"}));
    EXPECT_EQ(result.console, "");
    EXPECT_EQ(result.errors, "");
  }
}

TEST(Mirlix, ReportsABadCommandLineAndMissingFiles) {
  test::TempFolder folder;
  EXPECT_EQ(run(folder, {}, kBadCommandLine).console, "\n   ** BAD COMMAND LINE **\n\n");
  EXPECT_EQ(run(folder, {"  "}, kBadCommandLine).console, "\n   ** BAD COMMAND LINE **\n\n");
  // The argument is Job but the message names job.in: the name goes through the lower-casing
  // before the file is looked for.
  RunResult missing = run(folder, {"Job"}, kCannotOpenFile);
  EXPECT_EQ(missing.console, "\n  CANNOT OPEN FILE job.in\n");
  // With no input to read, the run must not leave an empty listing or a scratch file behind.
  EXPECT_TRUE(missing.files.empty());
  // A listing that cannot be created: a folder of that name with something in it.
  folder.write("job.in", fixture("cubic.in"));
  // The input exists by now, so the failure can only come from the output side. The file inside
  // matters: an empty folder could be removed or replaced, one with content is not given up by a
  // plain rename or remove.
  std::filesystem::create_directory(folder.path() / "job.out");
  folder.write("job.out/keep", "x");
  EXPECT_EQ(run(folder, {"job"}, kCannotOpenFile).console, "\n  CANNOT OPEN FILE job.out\n");
  // The run() calls above only compare with the named constants. These two lines make sure a
  // calling shell sees either one as a failure.
  EXPECT_NE(kBadCommandLine, 0);
  EXPECT_NE(kCannotOpenFile, 0);
}

TEST(Mirlix, HelpPrintsTheUsageAndTouchesNoFile) {
  test::TempFolder folder;
  const RunResult result = run(folder, {"--help"});
  EXPECT_EQ(result.console, kMirlixUsage);
  EXPECT_TRUE(result.files.empty());
  // With a start position of 0, rfind can match only at the very beginning, so this tests a prefix
  // without searching the whole usage text.
  EXPECT_EQ(std::string(kMirlixUsage).rfind("usage: mirlix JOB\n", 0), 0u);
}

TEST(Mirlix, ReadsTheSymbolInUpperCase) {
  // The symbol rules know capitals only: a lower-case d-glide must still count.
  test::TempFolder folder;
  // Both calls use the same folder and job name, so the second run also has to replace the listing
  // of the first. The symbol is the only part that changes between them.
  auto listing = [&folder](const std::string& symbol) {
    folder.write("job.in", "title\n1.540562\n" + symbol + "\n5.4309 5.4309 5.4309 90 90 90\n90\n");
    run(folder, {"job"});
    return folder.read("job.out");
  };
  const std::string upper = listing("F D -3 M");
  // The whole listings are compared, header included, so the echoed symbol must be in capitals as
  // well as the extinctions being the same.
  EXPECT_EQ(listing("f d -3 m"), upper);
  // The symbol field is 36 columns wide: 8 characters here and 28 blanks.
  EXPECT_EQ(lines(upper)[2], "  SPACE GROUP : F D -3 M" + std::string(28, ' '));
  EXPECT_EQ(upper.find("   2   0   0"), std::string::npos) << "the d-glide removes 200";
  // Finding 220 shows that the list has entries, so the missing 200 above is a real extinction and
  // not an empty listing.
  EXPECT_NE(upper.find("   2   2   0"), std::string::npos);
}

TEST(Mirlix, EchoesTheInputInTheHeader) {
  test::TempFolder folder;
  const std::string title(120, 'T');
  folder.write("job.in", title + "\n1.540562\nP 21/C\n5 5 5 90 90 90\n50.9\n");
  run(folder, {"job"});
  const std::vector<std::string> out = lines(folder.read("job.out"));
  // The lines below are read by index. A fatal check stops the test here instead of reading past
  // the end of a short listing.
  ASSERT_GE(out.size(), 5u);
  // The title is cut from 120 to 80 characters and set after one blank.
  EXPECT_EQ(out[0], " " + std::string(80, 'T'));
  // The echo keeps five decimals, so 1.540562 appears as 1.54056.
  EXPECT_EQ(out[1], "  WAVELENGTH 1.54056");
  EXPECT_EQ(out[2], "  SPACE GROUP : P 21/C" + std::string(30, ' '));
  EXPECT_EQ(out[3], " A=  5.0000      B=  5.0000      C=  5.0000");
  EXPECT_EQ(out[4], " ALPHA= 90.000   BETA= 90.000    GAMMA= 90.000");

  // The reciprocal quadratic form of the same cell is echoed as the direct cell.
  folder.write("job.in", "title\n1.540562\nP M -3 M\n0.04 0.04 0.04 0 0 0\n50\n");
  run(folder, {"job"});
  const std::vector<std::string> reciprocal = lines(folder.read("job.out"));
  ASSERT_GE(reciprocal.size(), 5u);
  // 0.04 is 1/25, the inverse square of an edge of 5. The three zeros are the cross terms, and
  // without them the axes stand at right angles.
  EXPECT_EQ(reciprocal[3], " A=  5.0000      B=  5.0000      C=  5.0000");
  EXPECT_EQ(reciprocal[4], " ALPHA= 90.000   BETA= 90.000    GAMMA= 90.000");
}

TEST(Mirlix, ReadsFreeFormatNumbersAcrossLinesAndIgnoresWhatFollows) {
  test::TempFolder folder;
  folder.write(
      "job.in",
      "title\r\n1.5406 CuKa1\r\nP M -3 M\r\n4.3,4.3\r\n4.3 90 90 90 cell\r\n61 degrees\r\n");
  run(folder, {"job"});
  // Five header lines, the count, the column heading and seven reflections, those with h²+k²+l² of
  // 1, 2, 3, 4, 5, 6 and 8. The last lies at theta 30.44, so it appears only because 61/2 = 30.5
  // is carried as 31; with 30 there would be 13 lines.
  EXPECT_EQ(lines(folder.read("job.out")).size(), 14u);
}

TEST(Mirlix, ListsUpToThetaMaxCarriedAsWholeDegrees) {
  // (2,1,1) of this cell lies at 2-theta 50.501: a limit of 50.9 carries theta 25 and stops
  // the listing at 50 degrees; 51 carries 25.5 rounded up to 26 and lists it.
  const struct {
    const char* limit;
    const char* lastLine;
  } cases[] = {{"50.9", "    2   1   0  24    1.9781    45.836"},
               {"51", "    2   1   1  24    1.8058    50.501"}};
  for (const auto& c : cases) {
    test::TempFolder folder;
    folder.write("job.in", std::string("title\n1.5406\nP M -3 M\n4.4232 4.4232 4.4232 90 90 90\n") +
                               c.limit + "\n");
    run(folder, {"job"});
    const std::vector<std::string> out = lines(folder.read("job.out"));
    // Seven lines come before the first reflection: five of header, the count and the column
    // heading. With at least eight, the last line is a reflection and can be compared as one.
    ASSERT_GE(out.size(), 8u) << c.limit;
    EXPECT_EQ(out.back(), c.lastLine) << c.limit;
  }
}

TEST(DeckCards, CarryTheJobInFixedColumns) {
  JobInput in;
  in.title = std::string(80, 't');
  in.lambda = 1.540562f;
  in.symbol = std::string("F M -3 M").append(28, ' ');
  in.cell = {5, 5, 5, 90, 90, 90};
  in.twoThetaLimit = 50.9f;
  EXPECT_EQ(deckCards(in), (std::vector<std::string>{
                               "TITL  " + std::string(74, 't'), "CONDIT        1.5406   0.  25.",
                               "CELL           5.0000  0.0000  5.0000    0.000    0.000    0.000",
                               "SPCGRP F M -3 M" + std::string(28, ' '),
                               "ATOM   MN   10.1240  0.1760  0.2259  0.73", "END", "FINISH"}));
  in.twoThetaLimit = 53;  // theta 26.5 goes up to 27
  EXPECT_EQ(deckCards(in)[1], "CONDIT        1.5406   0.  27.");
  // Reciprocal input goes onto the card with its own values, not turned into edges. The equal
  // second value is still written as zero.
  in.cell = {0.04f, 0.04f, 0.04f, 0, 0, 0};
  EXPECT_EQ(deckCards(in)[2], "CELL           0.0400  0.0000  0.0400    0.000    0.000    0.000");
  // Here b differs from a and is kept. Of the angles only beta is not 90, so it alone is written.
  in.cell = {5.1f, 6.3f, 7.2f, 90, 101.25f, 90};
  EXPECT_EQ(deckCards(in)[2], "CELL           5.1000  6.3000  7.2000    0.000  101.250    0.000");
}

TEST(Mirlix, StopsOnAReadErrorNamingTheFileAndTheLine) {
  const struct {
    const char* input;
    const char* diagnostic;
    // None while the title or wavelength fails, three (title, wavelength, symbol) when the cell
    // fails, and five once the two cell lines are written too.
    std::size_t headerLines;
  } cases[] = {
      {"", "mirlix: job.in, line 1: the file ends before the title\n", 0},
      {"title\n1.5x\n", "mirlix: job.in, line 2: \"1.5x\" is not a number (wavelength)\n", 0},
      {"title\n1.5406\nP 1\n5 6 7\n",
       "mirlix: job.in, line 5: the file ends before the cell is "
       "complete\n",
       3},
      {"title\n1.5406\nP 1\n5 6 7 90 90 90\n\n",
       "mirlix: job.in, line 6: the file ends before "
       "the 2-theta limit is complete\n",
       5},
      {"title\n1.5406\nP 1\n5 6 7 90 1e99 90\n50\n",
       "mirlix: job.in, line 4: \"1e99\" is not a number (cell)\n", 3},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    folder.write("job.in", c.input);
    // No status is passed, so these runs must return 0 even though they print a diagnostic.
    // Scripts cannot tell a read error by the exit code.
    const RunResult result = run(folder, {"job"});
    EXPECT_EQ(result.errors, c.diagnostic);
    EXPECT_EQ(lines(folder.read("job.out")).size(), c.headerLines) << c.diagnostic;
    EXPECT_EQ(result.files, (std::vector<std::string>{"job.in", "job.out"}));
  }
}

TEST(Mirlix, KeepsOnlyTheHeaderForJobsThatCannotBeListed) {
  // Each input reads without error but gives no list. The limit of 0.9, for example, halves to
  // 0.45 and is carried as theta 0. The listing must then end after the five header lines, with
  // not even a count, and no scratch file may stay.
  const char* const inputs[] = {
      "title\n1.5406\nP M -3 M\n0.2 0.2 0.2 90 90 90\n40\n",  // at most two reflections
      "title\n1.5406\nP M -3 M\n5 5 5 90 90 90\n0.9\n",       // a limit below one degree
      "title\n1.5406\nP M -3 M\n1e30 1 1 90 90 90\n40\n",     // a cell the deck cannot hold
      "title\n1.5406\nP M M M\n-5 6 7 90 90 90\n40\n",        // a negative length
      "title\n99\nP M M M\n5 6 7 90 90 90\n40\n",             // a wavelength too wide
      "title\n1.5406\nP 1\n5 6 7 170 170 170\n40\n",          // angles closing no cell
      "title\n1.5406\n\x01\xff/-/6 21 -3 M A B C D N 1 2 3 4 5 6 //\n5 6 7 90 90 90\n-40\n",
  };
  for (const char* input : inputs) {
    test::TempFolder folder;
    folder.write("job.in", input);
    const RunResult result = run(folder, {"job"});
    EXPECT_EQ(lines(folder.read("job.out")).size(), 5u) << input;
    EXPECT_EQ(result.files, (std::vector<std::string>{"job.in", "job.out"})) << input;
  }
}

TEST(Mirlix, SurvivesBinaryAndOverlongInput) {
  test::TempFolder folder;
  std::string binary;
  // 7919 is odd, so its multiples run through all 256 byte values before repeating. The 4096 bytes
  // hold each value 16 times, line ends and zero bytes included.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  folder.write("job.in", binary);
  EXPECT_EQ(run(folder, {"job"}).files, (std::vector<std::string>{"job.in", "job.out"}));
  // The overlong title alone is no error. The second line is a wavelength of 100000 digits, far
  // beyond any float, and must lead to a diagnostic.
  folder.write("job.in", std::string(200000, 'x') + "\n" + std::string(100000, '1') + "\n");
  EXPECT_NE(run(folder, {"job"}).errors, "");
}

}  // namespace
}  // namespace mirlix

namespace mirlix {
namespace {

// Jobs started at once in one folder each get their own listing, whole.
TEST(Mirlix, JobsRunAtOnceInOneFolderKeepToTheirOwnFiles) {
  test::TempFolder folder;
  // The first letter picks the fixture: names in c run the cubic job, names in t the tetragonal
  // one. Neighbours in the list differ, so a listing mixed up between two jobs would show.
  const std::vector<std::string> jobs{"cubic", "tetragonal", "c2", "t2", "c3", "t3", "c4", "t4"};
  for (const std::string& job : jobs)
    folder.write(job + ".in", fixture(job[0] == 'c' ? "cubic.in" : "tetragonal.in"));
  std::vector<pid_t> children;
  // All children are started before the first wait, so that their runs can overlap. Waiting inside
  // this loop would run them one after another and test nothing.
  for (const std::string& job : jobs) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. A normal return would go on with the rest of the test in
    // a second process and run the destructor of its copy of the TempFolder.
    if (child == 0) {
      std::ostringstream console, errors;
      ::_exit(runMirlix({job}, folder.path(), console, errors));
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    // If waitpid fails, -1 stays in place and does not read as a normal exit with code 0.
    // WIFEXITED is asked first because the exit code has a meaning only then.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string cubic = fixture("cubic.out"), tetragonal = fixture("tetragonal.out");
  for (const std::string& job : jobs) {
    EXPECT_EQ(folder.read(job + ".out"), job[0] == 'c' ? cubic : tetragonal) << job;
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  // One input and one listing per job, 16 files for the eight jobs. Any scratch file left over
  // would raise the count.
  EXPECT_EQ(files, 2 * jobs.size());
}

// A disk that fills up under the listing: the old listing stays and the run says so.
TEST(Mirlix, AListingThatCannotBeWrittenWholeLeavesTheOldOneAndFails) {
  test::TempFolder folder;
  folder.write("cubic.in", fixture("cubic.in"));
  folder.write("cubic.out", "the old listing");
  // The limit is set in a child because it holds for a whole process and a lowered hard limit
  // cannot normally be raised again. In the parent it would spoil the tests that follow.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may not grow past 200 bytes: a write beyond fails as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limit are the same. SIGXFSZ has to be ignored first, since by default it ends
    // the process before the write can return its error.
    const rlimit limit{200, 200};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::ostringstream console, errors;
    const int status = runMirlix({"cubic"}, folder.path(), console, errors);
    // Expectations recorded in the child would not reach the parent's results. The child therefore
    // folds both conditions, status 1 and the message at the very start, into its own exit code.
    const bool said = errors.str().find("mirlix: cannot write cubic.out: ") == 0;
    ::_exit(status == 1 && said ? 0 : 1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(folder.read("cubic.out"), "the old listing");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
    ++files;
  // Only cubic.in and the old cubic.out may remain. A partly written new listing must have been
  // removed.
  EXPECT_EQ(files, 2u);
}

// A primitive triclinic cell of 40 on each edge has roughly 260000 Friedel pairs up to 150
// degrees, far above the limit of 8000. The listing is still complete in form, with five header
// lines, a count of 0 and the column heading, and the run returns 0.
TEST(Mirlix, MoreReflectionsThanItKeepsAreListedAsNoneAndTheReasonIsGiven) {
  test::TempFolder folder;
  folder.write("big.in", "big\r\n1.54056\r\nP 1\r\n40 40 40 90. 90. 90.\r\n150.\r\n");
  const RunResult result = run(folder, {"big"});
  const std::vector<std::string> out = lines(folder.read("big.out"));
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[5], " TOTAL NUMBER OF HKL :     0");
  EXPECT_EQ(result.errors,
            "mirlix: more than 8000 reflections up to this limit: the listing holds none; lower "
            "the 2-theta limit\n");
}

}  // namespace
}  // namespace mirlix
