/*
 * Turns a deck of 80-column cards into a work file for the next stage, with a run log beside it. A
 * first pass writes each card twice to a copy file and counts the jobs; a second pass reads the
 * copies back in pairs, fills a fresh Job through readCard and hands it to finishJob for defaults,
 * symmetry checks and scattering lookups. Head, data, operators and atoms are written only after
 * that. A JobFailure is caught per job, logged and turned into a lone head with a negative cell
 * edge, so later jobs still run.
 */
#include "generator/card_interpreter.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generator/atom_checks.h"
#include "generator/fixed_format.h"
#include "generator/space_group.h"
#include "generator/work_file.h"

namespace mirlix {

namespace {

// readCard refuses a ninth distinct symbol, and a fifty-first atom of one symbol, before storing
// it.
constexpr std::size_t kMaxKinds = 8;
constexpr std::size_t kMaxAtoms = 50;

class Log {
 public:
  // Binary mode keeps the CR LF that line() writes unchanged on every platform.
  explicit Log(const std::filesystem::path& path) : out_(path, std::ios::binary) {}
  void line(std::string_view text = {}) { out_ << text << "\r\n"; }

 private:
  std::ofstream out_;
};

struct Atom {
  std::string label;
  Translation x{};
  // finishJob replaces siteFactor with 1 divided by the coincidence count, so a count of 4 gives
  // 0.25.
  float number = 0, occupancy = 1, siteFactor = 1;
};

struct Kind {
  std::string symbol;
  std::vector<Atom> atoms;
  // neutron is filled for geometry 2 only and otherwise reaches the work file as 0.
  float neutron = 0, fPrime = 0, fSecond = 0;
};

struct Job {
  JobHead head;
  JobData data;
  // Stays blank in a job without a CO card, so setDispersion then finds columns 32 and 40 empty.
  std::string conditionsCard = std::string(80, ' ');
  int cellSystem = 0;
  SpaceGroup group;
  std::vector<Kind> kinds;
  bool failed = false;
};

// Thrown for a fault that fails the whole job; the text goes to the run log.
struct JobFailure {
  std::vector<std::string> lines;
};

// Gives 3 + 7 * 10 + 1 = 74 characters, the width of the logged card lines (3 + 70 + 1).
std::string frameLine() {
  std::string line = " *.";
  for (int i = 0; i < 7; ++i) line += "*********.";
  return line + "*";
}

// Two letters select the card type, case as typed: TITL and TITLE read alike, titl is refused.
std::string key(const std::string& card) { return columns(card, 1, 2); }

// A blank field comes back as 0, which readCard relies on for omitted values. A written point
// overrides `decimals`: with 4, both 1240 and 0.1240 read as 0.124.
float realField(const std::string& card, std::size_t first, std::size_t last, int decimals) {
  const std::optional<float> value = readFixedReal(columns(card, first, last), decimals);
  // Fields the deck writer could not fit (asterisks) or any other unreadable number.
  if (!value) {
    throw JobFailure{{" UNREADABLE NUMBER IN COLUMNS " + std::to_string(first) + "-" +
                      std::to_string(last) + " OF CARD " + key(card)}};
  }
  return *value;
}

// The leading blank of " 1" is part of the match, and a word not listed, a blank one included,
// gives 0.
int geometryCode(const std::string& word) {
  const std::string k = word.substr(0, 2);
  if (k == "DS") return 0;
  if (k == " 1") return 1;
  if (k == "NE") return 2;
  if (k == "GN") return 3;
  if (k == "GH") return 4;
  return 0;
}

// Cards may come in any order because checks across cards wait for finishJob. A repeated TI, CE,
// CO or SP card overwrites the earlier one, while AT cards accumulate.
void readCard(const std::string& card, Job& job) {
  const std::string k = key(card);
  JobHead& h = job.head;
  JobData& d = job.data;
  if (k == "TI") {
    h.title = columns(card, 7, 80);
  } else if (k == "CE") {
    h.a = realField(card, 14, 21, 4);
    h.b = realField(card, 22, 29, 4);
    h.c = realField(card, 30, 37, 4);
    h.alpha = realField(card, 38, 46, 3);
    h.beta = realField(card, 47, 55, 3);
    h.gamma = realField(card, 56, 64, 3);
    job.cellSystem = cellCardSystem(h.b, h.c, h.alpha, h.beta, h.gamma);
  } else if (k == "CO") {
    // The whole card is kept because setDispersion needs its columns 32 and 40 once geometry and
    // symmetry are known.
    job.conditionsCard = card;
    const std::string anode = columns(card, 11, 14);
    if (anode != "    ") h.anode = anode;
    h.lambda = realField(card, 15, 20, 4);
    d.thetaLow = realField(card, 21, 25, 0);
    d.thetaHigh = realField(card, 26, 30, 0);
    // Only a blank field asks for the default; a limit written as 0 (a 2-theta limit below
    // one degree) must not turn into the whole range.
    if (columns(card, 26, 30) == "     " || d.thetaHigh > 89.0f) d.thetaHigh = 89.0f;
    // Prevents a reversed range: a low limit of 40 with a high limit of 30 becomes 40 to 40.
    if (d.thetaHigh < d.thetaLow) d.thetaHigh = d.thetaLow;
    const std::optional<int> column33 = readFixedInt(columns(card, 33, 34));
    if (!column33) throw JobFailure{{" UNREADABLE NUMBER IN COLUMNS 33-34 OF CARD CO"}};
    d.column33 = *column33;
    h.geometryWord = columns(card, 35, 38);
  } else if (k == "SP") {
    // The deck writer puts the 36 symbol characters in columns 8 to 43.
    h.symbol = columns(card, 8, 43);
    h.symbolCard = 1;
    job.group = interpretSymbol(h.symbol);
  } else if (k == "AT") {
    const std::string symbol = columns(card, 8, 11);
    // The pointer stays valid for the rest of the call, since job.kinds does not grow again after
    // the emplace_back below.
    Kind* kind = nullptr;
    for (Kind& existing : job.kinds) {
      if (existing.symbol == symbol) {
        kind = &existing;
        break;
      }
    }
    if (kind == nullptr) {
      if (job.kinds.size() == kMaxKinds) {
        throw JobFailure{{" ONLY " + formatI(kMaxKinds, 5) + " ATOM KINDS ALLOWED"}};
      }
      kind = &job.kinds.emplace_back();
    }
    kind->symbol = symbol;
    if (kind->atoms.size() == kMaxAtoms) {
      throw JobFailure{{formatI(static_cast<long long>(kind->atoms.size()) + 1, 5) + " ATOMS OF" +
                        symbol + " NUMBER ALLOWED" + formatI(kMaxAtoms, 5)}};
    }
    // Fields touch without a separator. In "ATOM   MN   10.1240" the 1 in column 13 belongs to the
    // label and 0.1240 starts in column 14 as the first coordinate.
    Atom atom;
    atom.label = columns(card, 12, 13);
    atom.x = {coordinateValue(columns(card, 14, 21)), coordinateValue(columns(card, 22, 29)),
              coordinateValue(columns(card, 30, 37))};
    atom.number = realField(card, 38, 43, 2);
    atom.occupancy = realField(card, 44, 48, 2);
    // A blank or zero field means a fully occupied site.
    if (atom.occupancy == 0.0f) atom.occupancy = 1.0f;
    kind->atoms.push_back(atom);
  } else {
    throw JobFailure{{" FORMAT LETTERS " + k + " NOT RECOGNIZED"}};
  }
}

// Needs job.data.geometry and the interpreted group, so finishJob calls it late. Both references
// belong to the caller and keep their values between jobs: the switch is only ever raised here,
// and the flag stays as it was when none of the three cases below applies.
void setDispersion(Job& job, float& dispersionSwitch, int& dispersionFlag) {
  const std::string& card = job.conditionsCard;
  const bool column40Blank = columns(card, 40, 40) == " ";
  const char column32 = columns(card, 32, 32)[0];
  const int geometry = job.data.geometry;
  if (geometry != 2 && column40Blank) dispersionSwitch = 1.0f;
  // The order decides: an A in column 32 wins over the symmetry test, and a blank there gives 0
  // only when that test fails. With both columns blank and geometry 0, a centrosymmetric group
  // gets 0 and any other group gets 2.
  if (column32 == 'A') {
    dispersionFlag = 1;
  } else if (geometry != 2 && !job.group.centrosymmetric && column40Blank) {
    dispersionFlag = 2;
  } else if (column32 == ' ') {
    dispersionFlag = 0;
  }
  job.data.dispersionSwitch = dispersionSwitch;
  job.data.dispersionFlag = dispersionFlag;
}

// Geometry 2 needs a nonzero neutron length for each kind; other geometries need a form factor
// table. Missing either fails the job, whereas the dispersion problems are only logged. It reads
// the switch that setDispersion stores, so it must run after it.
void lookUpScattering(Job& job, Log& log) {
  for (Kind& kind : job.kinds) {
    const std::string symbol = fitText(kind.symbol, 4);
    if (job.data.geometry == 2) {
      const std::optional<float> length = neutronLength(symbol);
      if (!length || *length == 0.0f) {
        throw JobFailure{
            {" NEUTRON SCATTERING LENGTH FOR SYMBOL  " + symbol + " HAS NOT BEEN FOUND"}};
      }
      kind.neutron = *length;
      continue;
    }
    if (job.data.dispersionSwitch != 0.0f) {
      if (findAnode(job.head.anode) == nullptr) {
        log.line(" THE ANODE **" + fitText(job.head.anode, 4) + "**  IS NOT RECOGNIZED");
        log.line(" NO CORRECTION FOR ANOMALOUS DISPERSION WILL BE MADE");
      } else if (!isElementOfDispersionList(symbol)) {
        log.line(" SYMBOL ***" + symbol + "*** IS NOT ALLOWED FOR ANOMALOUS DISPERSION");
        log.line(" NO CORRECTION FOR THIS ELEMENT WILL BE MADE");
      }
    }
    if (!hasFormFactor(symbol)) {
      throw JobFailure{{" Pas de table de facteur de forme pour : " + symbol, ""}};
    }
  }
}

// Each kind becomes one record, with the atom count ahead of the atoms it covers.
void writeAtoms(std::ostream& out, const Job& job) {
  for (const Kind& kind : job.kinds) {
    RecordWriter r;
    r.text(kind.symbol, 4);
    r.integer(static_cast<std::int32_t>(kind.atoms.size()));
    r.real(kind.neutron);
    r.real(kind.fPrime);
    r.real(kind.fSecond);
    for (const Atom& atom : kind.atoms) {
      r.text(atom.label, 4);
      for (const float v : atom.x) r.real(v);
      r.real(atom.number);
      r.real(atom.occupancy);
      r.real(atom.siteFactor);
    }
    r.writeTo(out);
  }
}

// The end-of-job checks and completions; throws JobFailure for a job that cannot go on.
void finishJob(Job& job, Log& log, float& dispersionSwitch, int& dispersionFlag) {
  JobHead& h = job.head;
  JobData& d = job.data;
  if (job.kinds.empty() || job.kinds[0].atoms.empty())
    throw JobFailure{{" NO ATOM CARD WAS FOUND"}};
  if (h.a == 0.0f) throw JobFailure{{" NO CELL CARD WAS FOUND"}};
  // Must precede the theta cap, setDispersion and lookUpScattering, which all read the geometry.
  d.geometry = geometryCode(h.geometryWord);
  // A blank wavelength field reads as 0 and lands here, taking the anode's wavelength or the
  // default if the anode is unknown.
  if (h.lambda < 0.02f) {
    const Anode* anode = findAnode(h.anode);
    h.lambda = anode != nullptr ? anode->wavelength : kDefaultWavelength;
  }
  if (d.geometry > 2 && d.thetaHigh > 45.0f) d.thetaHigh = 45.0f;
  // A job without operators gets the identity, so the coincidence count below has at least one
  // operator to work with.
  if (job.group.ops.empty()) job.group.ops.push_back({{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {}});
  d.lattice = latticeCode(h.symbolCard != 0 ? job.group.latticeLetter : ' ');
  for (std::size_t k = 0; k < job.kinds.size(); ++k) {
    Kind& kind = job.kinds[k];
    for (std::size_t i = 0; i < kind.atoms.size(); ++i) {
      Atom& atom = kind.atoms[i];
      const int count = siteCoincidences(job.group, d.lattice, atom.x);
      if (count == 0) {
        log.line(" WRONG MULTIPLICITY OF" + formatI(static_cast<long long>(i) + 1, 5) +
                 " TH ATOM OF TYPE" + formatI(static_cast<long long>(k) + 1, 5) +
                 " CHECK COORDINATES AND EQUIVALENT POSITIONS");
        // The loop goes on so that one run reports all misplaced atoms; the negative edge marks
        // the head as it does for a failed job.
        h.a = -1.0f;
      } else {
        atom.siteFactor = 1.0f / static_cast<float>(count);
      }
    }
  }
  d.system = job.cellSystem;
  if (h.symbolCard != 0) {
    // The symbol takes precedence over the cell card, so a mismatch is only a warning.
    if (job.group.systemCode != job.cellSystem) {
      log.line();
      log.line(" * WARNING *");
      log.line(" CRYSTAL SYSTEM SPECIFIED ON CELL CARD AND ON GROUP CARD ARE NOT CONSISTENT ");
    }
    d.system = job.group.systemCode;
  }
  d.conditions = deriveConditions(job.group);
  // The derived conditions separate the two systems: a hexagonal code without a sixfold axis
  // becomes trigonal.
  if (d.system == kHexagonal && !d.conditions.sixFold) d.system = kTrigonal;
  d.centro = job.group.centrosymmetric ? 1 : 0;
  d.operators = static_cast<int>(job.group.ops.size());
  d.atomKinds = static_cast<int>(job.kinds.size());
  for (std::size_t k = 0; k < job.kinds.size() && k < d.atomsPerKind.size(); ++k) {
    d.atomsPerKind[k] = static_cast<int>(job.kinds[k].atoms.size());
  }
  setDispersion(job, dispersionSwitch, dispersionFlag);
  lookUpScattering(job, log);
}

}  // namespace

// Works on the card's zeros, not on completed values. With b = 0, c = 8 and gamma = 120 the result
// is hexagonal; with gamma = 0 it is tetragonal, and with c = 0 too it is cubic.
int cellCardSystem(float b, float c, float alpha, float beta, float gamma) {
  int code = kOrthorhombic;
  if (b == 0.0f) {
    if (c == 0.0f) {
      code = kCubic;
    } else if (gamma == 120.0f) {
      code = kHexagonal;
    } else if (gamma == 0.0f) {
      code = kTetragonal;
    }
  }
  // Tested last, so a nonzero beta overrides what the edges suggested; alpha counts only together
  // with beta.
  if (beta != 0.0f) {
    code = kMonoclinic;
    if (alpha != 0.0f) code = kTriclinic;
  }
  return code;
}

void runCardInterpreter(const std::filesystem::path& folder) {
  std::error_code ignored;
  // Leftovers of an earlier run go first; a file that does not exist is no error.
  for (const char* name : {kRunLogName, kWorkFileName, kCardCopyName}) {
    std::filesystem::remove(folder / name, ignored);
  }
  Log log(folder / kRunLogName);
  log.line();
  log.line("  Date : " + std::string(9, ' ') + "     Heure : " + std::string(8, ' ') +
           "     START *** VEXA ***");
  log.line();

  std::string deck;
  {
    // A deck that cannot be opened leaves the text empty, which gives zero jobs rather than a
    // failure.
    std::ifstream in(folder / kDeckName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    deck = text.str();
  }
  std::vector<std::string> cards;
  for (const std::string& line : splitLines(deck)) cards.push_back(fitText(line, 80));

  // Copy pass: every card of every job twice into the card copy, and once into the log.
  std::vector<std::vector<std::string>> jobs;
  {
    // The enclosing block closes the copy, and so flushes it, before it is opened again for
    // reading.
    std::ofstream copy(folder / kCardCopyName, std::ios::binary);
    std::size_t i = 0;
    while (i < cards.size() && key(cards[i]) != "FI") {
      jobs.emplace_back();
      log.line();
      log.line();
      log.line(" INPUT CARDS");
      log.line();
      log.line();
      log.line(" JOB" + formatI(static_cast<long long>(jobs.size()), 6));
      log.line();
      log.line();
      log.line(frameLine());
      for (; i < cards.size(); ++i) {
        const std::string& card = cards[i];
        log.line(" * " + card.substr(0, 70) + "*");
        copy << card << "\r\n" << card << "\r\n";
        jobs.back().push_back(card);
        if (key(card) == "EN") break;
      }
      // Steps over the end card; past the end of the deck the outer size test stops the loop.
      ++i;
      log.line(frameLine());
    }
  }
  std::vector<std::string> copies;
  {
    std::ifstream in(folder / kCardCopyName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    copies = splitLines(text.str());
  }

  std::ofstream work(folder / kWorkFileName, std::ios::binary);
  RecordWriter head;
  head.integer(5);
  head.text("bidon", 80);
  head.writeTo(work);
  // Failed jobs count too, and each of them still writes a head, so the count matches the heads
  // that follow.
  head.integer(static_cast<std::int32_t>(jobs.size()));
  head.writeTo(work);

  // Declared outside the loop on purpose of scope: each Job is new, but these two carry over to
  // the next one.
  float dispersionSwitch = 0.0f;
  int dispersionFlag = 0;
  std::size_t next = 0;  // the next pair of copies
  for (std::size_t number = 1; number <= jobs.size(); ++number) {
    Job job;
    job.head.title = std::string(74, ' ');
    job.head.symbol = std::string(36, ' ');
    job.head.lambda = kDefaultWavelength;
    job.data.thetaHigh = 89.0f;
    job.data.conditions.laue = 0;
    try {
      bool ended = false;
      while (!ended && next + 1 < copies.size()) {
        // The first copy only tells whether the job ends; the second is the one interpreted.
        const std::string first = fitText(copies[next], 80);
        const std::string card = fitText(copies[next + 1], 80);
        next += 2;
        if (key(first) == "EN") {
          ended = true;
          break;
        }
        try {
          readCard(card, job);
        } catch (const JobFailure&) {
          // The rest of the job is skipped up to its end card.
          while (next + 1 < copies.size() && key(fitText(copies[next], 80)) != "EN") next += 2;
          // Passes the end card's pair as well, so the next job starts on its own first card. A
          // failure in finishJob needs no skipping, as the end card has been consumed by then.
          next += 2;
          throw;
        }
      }
      finishJob(job, log, dispersionSwitch, dispersionFlag);
      writeHead(work, job.head);
      writeData(work, job.data);
      writeOperators(work, job.group.ops);
      writeAtoms(work, job);
      log.line();
      log.line("  Job " + formatI(static_cast<long long>(number), 3) + "   O K " +
               "     Fin d execution : ");
      log.line();
    } catch (const JobFailure& failure) {
      for (const std::string& line : failure.lines) log.line(line);
      log.line(" JOB" + formatI(static_cast<long long>(number), 5) + " FAILED");
      log.line();
      log.line();
      job.head.a = -1.0f;
      writeHead(work, job.head);
    }
  }
  log.line();
  log.line(" END OF  V E X A");
}

}  // namespace mirlix
