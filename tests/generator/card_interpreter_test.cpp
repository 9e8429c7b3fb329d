/*
 * Runs the card interpreter on decks in a temporary folder and checks the two files it leaves, the
 * run log and the binary work file. The interpret helpers write the cards, run the job and read
 * the records back in order into an Outcome. The tests then start from the front end's deck and
 * replace single cards to reach defaults, warnings and failures.
 */
#include "generator/card_interpreter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "generator/front_end.h"
#include "generator/work_file.h"
#include "temp_folder.h"

namespace mirlix {
namespace {

// What one run left behind. The head is read for failed jobs too; data stays empty and ops has no
// entries when the work file ends after the head.
struct Outcome {
  JobHead head;
  std::optional<JobData> data;
  std::vector<SymOp> ops;
  std::string log;
};

// Builds the front end's input with its fixed widths: 12 + 68 = 80 characters of title and 36 of
// symbol. The symbol must not be longer than 36, or the padding length would wrap around.
JobInput input(const char* symbol, std::array<float, 6> cell) {
  JobInput in;
  in.title = std::string("title : test").append(68, ' ');
  in.lambda = 1.540562f;
  in.symbol = std::string(symbol).append(36 - std::string(symbol).size(), ' ');
  in.cell = cell;
  in.twoThetaLimit = 60.0f;
  return in;
}

Outcome interpret(const std::vector<std::string>& cards) {
  test::TempFolder folder;
  std::string deck;
  for (const std::string& card : cards) deck += card + "\r\n";
  folder.write(kDeckName, deck);
  runCardInterpreter(folder.path());
  Outcome out;
  out.log = folder.read(kRunLogName);
  std::ifstream work(folder.path() / kWorkFileName, std::ios::binary);
  RecordReader record;
  // EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
  // that returns an Outcome.
  EXPECT_TRUE(record.readFrom(work));
  // The records have no names, so they must be read in the order written: a leading record, the
  // job number, the head, then data and operators.
  EXPECT_EQ(record.integer(), 5);
  EXPECT_EQ(record.text(80), std::string("bidon").append(75, ' '));
  EXPECT_TRUE(record.readFrom(work));
  EXPECT_EQ(record.integer(), 1);
  EXPECT_TRUE(record.readFrom(work));
  out.head = readHead(record);
  // A failed job may end after its head, so a missing record here is a result and not an error.
  if (record.readFrom(work)) {
    out.data = readData(record);
    EXPECT_TRUE(record.readFrom(work));
    // The operator record is read with the count from the data record, which must therefore come
    // first.
    out.ops = readOperators(record, out.data->operators);
  }
  return out;
}

Outcome interpret(const JobInput& in) { return interpret(deckCards(in)); }

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const char* const kWarning =
    " CRYSTAL SYSTEM SPECIFIED ON CELL CARD AND ON GROUP CARD ARE NOT CONSISTENT \r\n";

// Follows one job from input to records. The wavelength 1.540562 passes through a card field with
// four decimals and returns as 1.5406; the 2-theta limit of 60 returns as a theta limit of 30.
TEST(CardInterpreter, WritesTheJobOfTheFrontEndsDeck) {
  const Outcome out = interpret(input("P 21/C", {5.1f, 6.3f, 7.2f, 90, 101.3f, 90}));
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.head.title, std::string("title : test").append(64, ' '));
  EXPECT_EQ(out.head.a, 5.1f);
  EXPECT_EQ(out.head.alpha, 0.0f);  // 90 degrees travel as 0
  EXPECT_EQ(out.head.beta, 101.3f);
  EXPECT_EQ(out.head.lambda, 1.5406f);  // four decimals from the deck on
  EXPECT_EQ(out.head.symbolCard, 1);
  EXPECT_EQ(out.head.symbol, std::string("P 21/C").append(30, ' '));
  EXPECT_EQ(out.head.anode, "CU  ");
  EXPECT_EQ(out.data->system, kMonoclinic);
  EXPECT_EQ(out.data->centro, 1);
  EXPECT_EQ(out.data->lattice, 1);
  EXPECT_EQ(out.data->operators, 2);
  EXPECT_EQ(out.data->thetaHigh, 30.0f);
  EXPECT_EQ(out.data->atomKinds, 1);
  EXPECT_EQ(out.data->atomsPerKind[0], 1);
  EXPECT_EQ(out.data->conditions.h0l, 3);
  EXPECT_EQ(out.data->dispersionSwitch, 1.0f);
  EXPECT_EQ(out.data->dispersionFlag, 0);  // centrosymmetric
  // The identity and the screw axis with its half translation along b; the inversion is not listed
  // but carried by centro.
  EXPECT_EQ(out.ops.size(), 2u);
  EXPECT_EQ(out.ops[1].t[1], 0.5f);
  EXPECT_TRUE(contains(out.log, "\r\n JOB     1\r\n"));
  EXPECT_TRUE(contains(out.log, " * SPCGRP P 21/C" + std::string(57, ' ') + "*\r\n"));
  EXPECT_TRUE(contains(out.log, "  Job   1   O K      Fin d execution : \r\n"));
  EXPECT_FALSE(contains(out.log, kWarning));
  EXPECT_TRUE(contains(out.log, "\r\n END OF  V E X A\r\n"));
}

// The cell 5, 5, 7 with right angles reads as tetragonal, so P M M M draws the warning and keeps
// its orthorhombic system. A trigonal symbol on a hexagonal cell is consistent.
TEST(CardInterpreter, TheSymbolDecidesTheSystemAndWarnsWhenTheCellDisagrees) {
  const struct {
    const char* symbol;
    std::array<float, 6> cell;
    int system;
    bool warning;
  } cases[] = {
      {"P 4/M M M", {5, 5, 7, 90, 90, 90}, kTetragonal, false},
      {"P M M M", {5, 5, 7, 90, 90, 90}, kOrthorhombic, true},
      {"P -3 M 1", {5, 5, 7, 90, 90, 120}, kTrigonal, false},
      {"P 63/M M C", {5, 5, 7, 90, 90, 120}, kHexagonal, false},
      {"P -6", {5, 5, 7, 90, 90, 120}, kHexagonal, false},
      {"P 1", {5, 6, 7, 80, 95, 100}, kTriclinic, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    const Outcome out = interpret(input(c.symbol, c.cell));
    ASSERT_TRUE(out.data);
    EXPECT_EQ(out.data->system, c.system);
    EXPECT_EQ(contains(out.log, kWarning), c.warning);
  }
}

TEST(CardInterpreter, CompletesTheConditionsCard) {
  std::vector<std::string> cards = deckCards(input("P M M M", {5, 6, 7, 90, 90, 90}));
  // A zero wavelength with no anode becomes 1.5418, and the theta limit of 95 is cut to 89.
  cards[1] = "CONDIT        0.0000   0.  95.";
  Outcome out = interpret(cards);
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.head.lambda, 1.5418f);
  EXPECT_EQ(out.data->thetaHigh, 89.0f);
  // The named anode decides: its 0.7093 replaces the 1.0000 on the card.
  cards[1] = "CONDIT    MOA1.0000   0.  30.";
  out = interpret(cards);
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.head.lambda, 0.7093f);
  // A limit left blank means 89, unlike the written zero in the next case, which stays 0.
  cards[1] = "CONDIT        1.5406   0.";
  out = interpret(cards);
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.data->thetaHigh, 89.0f);
  cards[1] = "CONDIT        1.5406   0.   0.";  // a 2-theta limit below one degree
  out = interpret(cards);
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.data->thetaHigh, 0.0f);
  // With the limits in reverse order, the larger one still ends up as the upper limit.
  cards[1] = "CONDIT        1.5406  30.  20.";
  out = interpret(cards);
  ASSERT_TRUE(out.data);
  EXPECT_EQ(out.data->thetaHigh, 30.0f);
}

TEST(CardInterpreter, FailsTheJobWithItsReason) {
  const std::vector<std::string> good = deckCards(input("P M M M", {5, 6, 7, 90, 90, 90}));
  // Copies the good deck with one card changed; an empty string removes the card. Index 1 is
  // CONDIT, 2 CELL, 3 SPCGRP and 4 ATOM.
  auto with = [&good](std::size_t index, const std::string& card) {
    std::vector<std::string> cards = good;
    if (card.empty()) {
      cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      cards[index] = card;
    }
    return cards;
  };
  const std::string conditionsNeutron = "CONDIT        1.5406   0.  30.    NE";
  const struct {
    std::vector<std::string> cards;
    const char* message;
  } cases[] = {
      {with(2, "CELL             0.0000  6.0000  7.0000    0.000    0.000    0.000"),
       " NO CELL CARD WAS FOUND\r\n"},
      {with(2, ""), " NO CELL CARD WAS FOUND\r\n"},
      {with(4, ""), " NO ATOM CARD WAS FOUND\r\n"},
      {with(3, "XXGRP P M M M"), " FORMAT LETTERS XX NOT RECOGNIZED\r\n"},
      {with(2, "CELL          ********  6.0000  7.0000    0.000    0.000    0.000"),
       " UNREADABLE NUMBER IN COLUMNS 14-21 OF CARD CE\r\n"},
      {with(4, "ATOM   ZZ   10.1240  0.1760  0.2259  0.73"),
       " Pas de table de facteur de forme pour : ZZ  \r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome out = interpret(c.cards);
    // A cell edge of -1 in the head marks the failed job, and here no data record follows.
    EXPECT_EQ(out.head.a, -1.0f);
    EXPECT_FALSE(out.data);
    // The reason must stand directly before the failure line, so the two are searched as one text.
    EXPECT_TRUE(contains(out.log, std::string(c.message) + " JOB    1 FAILED\r\n\r\n\r\n"))
        << out.log;
  }
  std::vector<std::string> neutron = with(1, conditionsNeutron);
  // PO has a stored neutron length of zero, which the interpreter treats as not found.
  neutron[4] = "ATOM   PO   10.1240  0.1760  0.2259  0.73";
  const Outcome po = interpret(neutron);
  EXPECT_FALSE(po.data);
  EXPECT_TRUE(contains(po.log, " NEUTRON SCATTERING LENGTH FOR SYMBOL  PO   HAS NOT BEEN FOUND"));
  // The same deck with FE runs, which shows that the element alone caused the failure above.
  neutron[4] = "ATOM   FE   10.1240  0.1760  0.2259  0.73";
  const Outcome fe = interpret(neutron);
  ASSERT_TRUE(fe.data);
  EXPECT_EQ(fe.data->geometry, 2);
}

TEST(CardInterpreter, AcceptsABlankElementAndMarksAnAtomOutsideTheCell) {
  std::vector<std::string> cards = deckCards(input("P M M M", {5, 6, 7, 90, 90, 90}));
  // The blank symbol is itself an entry of the form factor table, so the job goes through.
  cards[4] = "ATOM       10.1240  0.1760  0.2259  0.73";
  EXPECT_EQ(interpret(cards).head.a, 5.0f);
  // The first 1 is a one-column field of its own; the coordinate after it is 1.5, outside the
  // cell.
  cards[4] = "ATOM   MN   11.5     0.1760  0.2259  0.73";
  const Outcome out = interpret(cards);
  EXPECT_EQ(out.head.a, -1.0f);
  EXPECT_TRUE(out.data);  // the records of the job are still written in full
  EXPECT_TRUE(contains(out.log,
                       " WRONG MULTIPLICITY OF    1 TH ATOM OF TYPE    1 CHECK "
                       "COORDINATES AND EQUIVALENT POSITIONS\r\n"));
}

// The arguments are b, c, alpha, beta and gamma. A zero length means equal to a and a zero angle
// means 90 degrees; with b zero, a gamma of 120 makes the cell hexagonal, while 100 does not.
TEST(CellCardSystem, ReadsTheSystemFromTheZeros) {
  EXPECT_EQ(cellCardSystem(0, 0, 0, 0, 0), kCubic);
  EXPECT_EQ(cellCardSystem(0, 7, 0, 0, 0), kTetragonal);
  EXPECT_EQ(cellCardSystem(0, 7, 0, 0, 120), kHexagonal);
  EXPECT_EQ(cellCardSystem(0, 7, 0, 0, 100), kOrthorhombic);
  EXPECT_EQ(cellCardSystem(6, 7, 0, 0, 0), kOrthorhombic);
  EXPECT_EQ(cellCardSystem(6, 7, 0, 100, 0), kMonoclinic);
  EXPECT_EQ(cellCardSystem(6, 7, 80, 100, 95), kTriclinic);
}

}  // namespace
}  // namespace mirlix
