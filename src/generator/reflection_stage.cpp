/*
 * Turns the jobs of a work file into a table of reflections and a separate run log. Records are
 * read strictly in sequence from one stream that all jobs share, so each job must consume its own
 * records before the next one starts. For a job that passes its checks, the reflections are
 * enumerated, the log gets the cell, symmetry and conditions, and the listing then gets the sorted
 * rows. A record that cannot be read raises an exception that ends the remaining jobs, but the log
 * still receives its closing lines.
 */
#include "generator/reflection_stage.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "generator/fixed_format.h"
#include "generator/work_file.h"

namespace mirlix {

namespace {

// Writes the carriage return itself; the log is opened in binary mode so that no platform adds a
// second one.
void line(std::ostream& out, std::string_view text = {}) { out << text << "\r\n"; }

// A code outside the named systems falls back to triclinic, the same default that the enumeration
// takes.
const char* systemName(int system) {
  switch (system) {
    case kMonoclinic:
      return " MONOCLINIC STRUCTURE";
    case kOrthorhombic:
      return " ORTHORHOMBIC STRUCTURE";
    case kTrigonal:
      return " TRIGONAL STRUCTURE";
    case kTetragonal:
      return " TETRAGONAL STRUCTURE";
    case kCubic:
      return " CUBIC STRUCTURE";
    case kHexagonal:
      return " HEXAGONAL STRUCTURE";
    default:
      return " TRICLINIC STRUCTURE";
  }
}

const char* latticeName(int lattice) {
  static const char* const kNames[] = {"PRIMITIVE",  "BODY CENTRED", "RHOMBOHEDRAL", "FACE CENTRED",
                                       "A -CENTRED", "B -CENTRED",   "C -CENTRED"};
  // Codes run from 1 to 7 in table order; anything else is reported as primitive, just as passes
  // applies no centring rule to it.
  return lattice >= 1 && lattice <= 7 ? kNames[lattice - 1] : kNames[0];
}

const char* geometryName(int geometry) {
  switch (geometry) {
    case 1:
      return " BRAGG BRENTANO";
    case 2:
      return " NEUTRON DIFFRACTION";
    case 3:
      return " GUINIER NONIUS";
    case 4:
      return " GUINIER HAGG";
    default:
      return " DEBYE SCHERRER ";
  }
}

void conditionLines(std::ostream& log, int lattice, const Conditions& c) {
  // The entries follow the lattice codes 1 to 7 and must state the same rules that passes applies
  // in the enumeration, or the log would describe a different filter.
  static const char* const kLattice[] = {" HKL  NONE",
                                         " HKL WITH H+K+L=2N ONLY",
                                         " HKL WITH -H+K+L=3N ONLY",
                                         " HKL WITH H,K,L ALL EVEN OR ALL ODD ONLY",
                                         " HKL WITH K+L=2N ONLY",
                                         " HKL WITH H+L=2N ONLY",
                                         " HKL WITH H+K=2N ONLY"};
  line(log, kLattice[lattice >= 1 && lattice <= 7 ? lattice - 1 : 0]);
  // The letter O stands for a zero index, and its place in the name picks the sum: "OKL" with code
  // 4 prints K+L=4N. Note the argument order, second index before first: "HOL" with code 5 prints
  // H=2N.
  auto zone = [&log](const char* name, int code, const char* second, const char* first) {
    const std::string head = std::string(" ") + name + " WITH ";
    if (code == 2 || code == 4) {
      line(log, head +
                    (name[0] == 'O'   ? "K+L="
                     : name[1] == 'O' ? "H+L="
                                      : "H+K=") +
                    std::to_string(code) + "N ONLY");
    }
    if (code == 3) line(log, head + second + "=2N ONLY");
    if (code == 5) line(log, head + first + "=2N ONLY");
  };
  zone("HKO", c.hk0, "K", "H");
  zone("OKL", c.zeroKL, "L", "K");
  zone("HOL", c.h0l, "L", "H");
  if (c.hhl == 2) line(log, " HHL WITH L=2N ONLY");
  if (c.hhl == 3) line(log, " HHL WITH 2H+L=4N ONLY");
  // Values of 0 and 1 mean no restriction and print nothing.
  if (c.h00 > 1) line(log, " HOO WITH H=" + std::to_string(c.h00) + "N ONLY");
  if (c.zeroK0 > 1) line(log, " OKO WITH K=" + std::to_string(c.zeroK0) + "N ONLY");
  if (c.zeroZeroL > 1) line(log, " OOL WITH L=" + std::to_string(c.zeroZeroL) + "N ONLY");
}

void jobHeader(std::ostream& log, const JobHead& head, const JobData& data,
               const ReflectionJob& job, const std::vector<SymOp>& ops) {
  line(log);
  line(log, systemName(data.system));
  // A zero b stands for a and a zero angle for 90 degrees, as in the Enumerator constructor; both
  // places must agree, or the log would show another cell than the one searched.
  const float b = job.b == 0.0f ? job.a : job.b;
  auto angle = [](float value) { return value == 0.0f ? 90.0f : value; };
  auto value = [&log](const char* name, float v) {
    line(log, std::string(name) + formatF(v, 9, 5));
  };
  value(" A=", job.a);
  const int s = data.system;
  // Prints just the cell constants that are free in the system: a tetragonal job shows A and C, a
  // cubic one A alone.
  if (s == kTriclinic || s == kMonoclinic || s == kOrthorhombic) value(" B=", b);
  if (s != kCubic) value(" C=", job.c);
  if (s == kTriclinic) value(" ALPHA=", angle(job.alpha));
  if (s == kTriclinic || s == kMonoclinic) value(" BETA=", angle(job.beta));
  if (s == kTriclinic) value(" GAMMA=", angle(job.gamma));
  line(log, " WL=" + formatF(job.lambda, 8, 5));
  line(log, " CALCULATION BETWEEN TL = " + formatF(data.thetaLow, 4, 1) +
                " AND TH =" + formatF(data.thetaHigh, 6, 1) + " DEGREES THETA  ");
  line(log);
  line(log, " DIFFRACTION GEOMETRY =" + fitText(geometryName(data.geometry), 20));
  line(log, std::string(" SPACE GROUP") + (head.symbolCard != 0 ? "    " : " NOT") +
                " GIVEN ON SPCGRP-CARD " + fitText(head.symbol, 36));
  // equivalentPositions needs only the operators and the centre flag from the group, so the other
  // fields keep their defaults.
  SpaceGroup group;
  group.centrosymmetric = data.centro != 0;
  group.ops = ops;
  line(log);
  line(log, " EQUIVALENT POINT POSITIONS");
  line(log);
  for (const std::string& position : equivalentPositions(group, data.lattice)) line(log, position);
  // This relies on the numeric order of the system codes; renumbering them would change which jobs
  // print the line.
  if (s >= 3)
    line(log, std::string(data.conditions.laue == 2 ? "HIGH" : "LOW ") + " LAUE SYMMETRY");
  line(log, std::string(" THERE IS ") + (data.centro != 0 ? " A" : "NO") +
                " SYMMETRY CENTRE AT THE ORIGIN");
  line(log, std::string(latticeName(data.lattice)) + " BRAVAIS LATTICE");
  line(log, " CONDITIONS LIMITING POSSIBLE REFLECTIONS");
  conditionLines(log, data.lattice, data.conditions);
}

// Handles one job: head record, data record, operator record, then one record for each atom kind.
// The same reader is refilled each time, so every record must be decoded before the next readFrom.
void runJob(std::istream& work, std::ostream& listing, std::ostream& log, int number) {
  RecordReader record;
  if (!record.readFrom(work)) throw std::runtime_error("missing job record");
  const JobHead head = readHead(record);
  line(log);
  line(log, " INTENSITY CALCULATION FOR " + fitText(head.title, 76));
  line(log);
  // Written as a negated comparison so that a NaN is refused along with zero and negative lengths.
  // Nothing more is read for such a job, so the next head record must follow directly.
  if (!(head.a > 0.0f)) {
    line(log, " JOB" + formatI(number, 5) + " IS BAD DUE TO ERROR IN PREVIOUS PROGRAM");
    line(log, " GO TO NEXT JOB ");
    line(log);
    line(log);
    return;
  }
  if (!record.readFrom(work)) throw std::runtime_error("missing job record");
  const JobData data = readData(record);
  // Twenty-four operators are enough for any space group because the inversion centre and the
  // lattice centring are kept outside the list.
  if (data.operators > 24 || data.operators < 0) {
    line(log, " NOMBRE D EQUIVALENTS SYMETRIQUES TROP GRAND ");
    line(log);
    line(log);
    line(log);
    return;
  }
  if (data.atomKinds > 1) {
    line(log, " NOMBRE DE SORTES D ATOMES TROP GRAND");
    line(log);
    line(log);
    return;
  }
  if (!record.readFrom(work)) throw std::runtime_error("missing operator record");
  const std::vector<SymOp> ops = readOperators(record, data.operators);
  // The atom records are not used, but they must be read past so that the stream stands at the
  // next job.
  for (int kind = 0; kind < data.atomKinds; ++kind) record.readFrom(work);

  ReflectionJob job;
  job.system = data.system;
  job.lattice = data.lattice;
  job.conditions = data.conditions;
  job.a = head.a;
  job.b = head.b;
  job.c = head.c;
  job.alpha = head.alpha;
  job.beta = head.beta;
  job.gamma = head.gamma;
  job.lambda = head.lambda;
  job.thetaLow = data.thetaLow;
  job.thetaHigh = data.thetaHigh;
  Enumeration enumeration = enumerateReflections(job);
  jobHeader(log, head, data, job, ops);
  // The enumeration is moved in because the callee sorts the reflections in place.
  writeReflectionPart(listing, log, data.system, data.conditions, head.lambda,
                      std::move(enumeration));
  line(log);
  line(log);
  line(log, " Fin d execution : ");
}

}  // namespace

void writeReflectionPart(std::ostream& listing, std::ostream& log, int system,
                         const Conditions& conditions, float lambda, Enumeration enumeration) {
  std::vector<Reflection>& list = enumeration.reflections;
  // The outcomes are checked from worst to mildest. An abandoned search adds nothing to the
  // listing, while an overflow still adds the two heading lines with a count of 0.
  if (enumeration.abandoned) {
    line(log);
    line(log, " THE CELL IS TOO DEGENERATE FOR THE SEARCH OF REFLECTIONS");
    return;
  }
  if (enumeration.overflow) {
    line(log);
    line(log, " *OVERFLOW*");
    line(log, " NUMBER OF REFLECTIONS IS GREATER THAN" + formatI(kMaxReflections, 5));
    line(listing, " TOTAL NUMBER OF HKL : " + formatI(0, 5));
    line(listing, "    H   K   L  MULT   d(A)    2-theta(\xB0)");
    return;
  }
  if (list.size() <= 2) {
    line(log, " MOINS DE DEUX REFLECTIONS DANS L ESPACE DEFINI !!!!");
    line(log);
    line(log);
    return;
  }
  sortReflections(list);
  line(listing, " TOTAL NUMBER OF HKL : " + formatI(static_cast<long long>(list.size()), 5));
  // The escape is the single Latin-1 byte for the degree sign, so this line is not valid UTF-8.
  line(listing, "    H   K   L  MULT   d(A)    2-theta(\xB0)");
  for (const Reflection& r : list) {
    const int m = multiplicity(system, conditions, r.h, r.k, r.l);
    // Zero means that the indices lie outside the set the enumeration should produce. The count
    // line and the rows before this one have already been written and stay in the listing.
    if (m == 0) {
      line(log);
      line(log, " SOMETHING VERY BAD HAPPENED. CALL THE AUTHORS PLEASE");
      return;
    }
    // r.s is the squared sine of theta, and this is the arcsine written with atan. For s = 0.25
    // the root is 0.57735, theta is 30 degrees, 2-theta prints as 60, and d equals lambda.
    const float theta = std::atan(std::sqrt(r.s / (1.0f - r.s))) * 57.29578f;
    const float d = lambda / (2.0f * std::sqrt(r.s));
    line(listing, " " + formatI(r.h, 4) + formatI(r.k, 4) + formatI(r.l, 4) + formatI(m, 4) +
                      formatF(d, 10, 4) + formatF(2.0f * theta, 10, 3));
  }
}

void runReflectionStage(const std::filesystem::path& folder, std::ostream& listing) {
  std::error_code ignored;
  // A missing old log is normal, so the error is ignored.
  std::filesystem::remove(folder / kRunLogName, ignored);
  std::ofstream log(folder / kRunLogName, std::ios::binary);
  line(log, " " + std::string(20, '*'));
  line(log, "  Date : ");
  std::ifstream work(folder / kWorkFileName, std::ios::binary);
  try {
    RecordReader record;
    // The first record is skipped; the second starts with the number of jobs. With a count of zero
    // or less the loop does not run.
    if (!record.readFrom(work) || !record.readFrom(work)) {
      throw std::runtime_error("no work file");
    }
    const int jobs = record.integer();
    for (int number = 1; number <= jobs; ++number) {
      runJob(work, listing, log, number);
      line(log, "  Date : ");
    }
  } catch (const std::runtime_error& error) {
    // Only a work file left incomplete by the previous stage gets here.
    line(log, std::string(" WORK FILE UNREADABLE: ") + error.what());
  }
  line(log);
  line(log, " END OF THE REFLECTION LIST");
}

}  // namespace mirlix
