/*
 * Feeds a card deck through the card interpreter and then the reflection stage, and checks the
 * listing and the run log that come out. In these tests the two stages share only the folder: the
 * deck goes in as a file, and the second stage is given nothing else from the first. runStages()
 * does this for any cards, and deckFor() makes the cards with the same deckCards the front end
 * tests use. Besides full texts, one test takes a card away to see a failed first stage reported
 * by the second.
 */
#include "generator/reflection_stage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "generator/card_interpreter.h"
#include "generator/front_end.h"
#include "generator/work_file.h"
#include "temp_folder.h"

namespace mirlix {
namespace {

// The two outputs travel differently: the listing goes to a stream passed in by the caller, the
// log is a file in the folder.
struct StageRun {
  std::string listing, log;
};

// The order is fixed: the deck must exist before the interpreter runs, and the interpreter must
// finish before the reflection stage. The log is read while building the return value, before the
// folder object goes out of scope.
StageRun runStages(const std::vector<std::string>& cards) {
  test::TempFolder folder;
  std::string deck;
  for (const std::string& card : cards) deck += card + "\r\n";
  folder.write(kDeckName, deck);
  runCardInterpreter(folder.path());
  std::ostringstream listing;
  runReflectionStage(folder.path(), listing);
  return {listing.str(), folder.read(kRunLogName)};
}

// Pads the symbol to 36 columns, as the deck test does. The symbol must not be longer than that:
// the unsigned subtraction would wrap round and append would throw.
std::vector<std::string> deckFor(const char* symbol, std::array<float, 6> cell, float twoTheta) {
  JobInput in;
  // 13 characters and 67 blanks make a title of 80.
  in.title = std::string("title : stage").append(67, ' ');
  in.lambda = 1.5406f;
  in.symbol = std::string(symbol).append(36 - std::string(symbol).size(), ' ');
  in.cell = cell;
  in.twoThetaLimit = twoTheta;
  return deckCards(in);
}

TEST(ReflectionStage, LogsTheJobItListed) {
  // The 2-theta limit of 23 halves to 11.5 and is carried as 12, which the log shows as its upper
  // theta.
  const StageRun run = runStages(deckFor("P 21/C", {5.1f, 6.3f, 7.2f, 90, 101.3f, 90}, 23));
  // The centring column at the end of each position line is 48 wide and stays blank for a
  // primitive lattice.
  const std::string blank48(48, ' ');
  EXPECT_EQ(run.log,
            " ********************\r\n"
            "  Date : \r\n"
            "\r\n"
            " INTENSITY CALCULATION FOR title : stage" +
                std::string(63, ' ') +
                "\r\n"
                "\r\n"
                "\r\n"
                " MONOCLINIC STRUCTURE\r\n"
                " A=  5.10000\r\n"
                " B=  6.30000\r\n"
                " C=  7.20000\r\n"
                " BETA=101.30000\r\n"
                " WL= 1.54060\r\n"
                " CALCULATION BETWEEN TL =  0.0 AND TH =  12.0 DEGREES THETA  \r\n"
                "\r\n"
                " DIFFRACTION GEOMETRY = DEBYE SCHERRER     \r\n"
                " SPACE GROUP     GIVEN ON SPCGRP-CARD P 21/C" +
                std::string(30, ' ') +
                "\r\n"
                "\r\n"
                " EQUIVALENT POINT POSITIONS\r\n"
                "\r\n"
                "   X   ,  Y   ,  Z         -X   , -Y   , -Z     " +
                blank48 +
                "\r\n"
                "  -X   ,1/2 +Y,1/2 -Z       X   ,1/2 -Y,1/2 +Z  " +
                blank48 +
                "\r\n"
                " THERE IS  A SYMMETRY CENTRE AT THE ORIGIN\r\n"
                "PRIMITIVE BRAVAIS LATTICE\r\n"
                " CONDITIONS LIMITING POSSIBLE REFLECTIONS\r\n"
                " HKL  NONE\r\n"
                " HOL WITH L=2N ONLY\r\n"
                " OKO WITH K=2N ONLY\r\n"
                " OOL WITH L=2N ONLY\r\n"
                "\r\n"
                "\r\n"
                " Fin d execution : \r\n"
                "  Date : \r\n"
                "\r\n"
                " END OF THE REFLECTION LIST\r\n");
  // (0,0,1) with d 7.06 and (0,1,0) with d 6.3 would come first, but the conditions in the log
  // rule out odd l and odd k there. The list starts at (1,0,0) instead, with d = 5.1 sin 101.3° =
  // 5.0011, and goes on by rising angle.
  EXPECT_EQ(run.listing,
            " TOTAL NUMBER OF HKL :     3\r\n"
            "    H   K   L  MULT   d(A)    2-theta(\xB0)\r\n"
            "    1   0   0   2    5.0011    17.721\r\n"
            "    0   1   1   4    4.7007    18.863\r\n"
            "    1   1   0   4    3.9170    22.683\r\n");
}

TEST(ReflectionStage, LogsTheLaueClassAndConditionsOfHigherSystems) {
  // Only pieces of the log are searched for. The first spans several lines on purpose: C follows A
  // directly, so a tetragonal log must not have a line for B.
  const std::string log = runStages(deckFor("P 42/N B C", {5.1f, 5.1f, 7.2f, 90, 90, 90}, 60)).log;
  for (const char* text :
       {" TETRAGONAL STRUCTURE\r\n A=  5.10000\r\n C=  7.20000\r\n WL= 1.54060",
        "HIGH LAUE SYMMETRY\r\n THERE IS  A SYMMETRY CENTRE", " HKO WITH H+K=2N ONLY\r\n",
        " OKL WITH K=2N ONLY\r\n", " HHL WITH L=2N ONLY\r\n", " OOL WITH L=2N ONLY\r\n"}) {
    EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
  }
  // R 3 is given on hexagonal axes, with gamma 120, yet must be logged as trigonal. It also covers
  // the low Laue class, a group without a centre and the rhombohedral condition, which the
  // tetragonal symbol above does not reach.
  const std::string low = runStages(deckFor("R 3", {5.1f, 5.1f, 7.2f, 90, 90, 120}, 60)).log;
  EXPECT_NE(low.find(" TRIGONAL STRUCTURE\r\n"), std::string::npos);
  EXPECT_NE(low.find("LOW  LAUE SYMMETRY\r\n THERE IS NO SYMMETRY CENTRE"), std::string::npos);
  EXPECT_NE(low.find("RHOMBOHEDRAL BRAVAIS LATTICE\r\n"), std::string::npos);
  EXPECT_NE(low.find(" HKL WITH -H+K+L=3N ONLY\r\n"), std::string::npos);
}

TEST(ReflectionStage, WritesNoReflectionsForAFailedJob) {
  std::vector<std::string> cards = deckFor("P M M M", {5, 6, 7, 90, 90, 90}, 60);
  // The cards stand in the order TITL, CONDIT, CELL, SPCGRP, ATOM, END, FINISH, so index 4 is the
  // atom card. A change of that order in deckCards would silently remove another card here.
  cards.erase(cards.begin() + 4);  // no atom card
  const StageRun run = runStages(cards);
  // The listing must stay wholly empty, without a count of 0. That differs from an overflow, where
  // the count and the column heading are still written.
  EXPECT_EQ(run.listing, "");
  EXPECT_NE(run.log.find("\r\n JOB    1 IS BAD DUE TO ERROR IN PREVIOUS PROGRAM\r\n GO TO NEXT "
                         "JOB \r\n\r\n\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mirlix
