// The binary work file that carries a job from the card interpreter to the reflection stage.
// Each record is framed by its byte length (32 bits) before and after it; values are 32-bit
// integers and floats, text in 4-character words.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/space_group.h"

namespace mirlix {

inline constexpr const char* kWorkFileName = "VEXA.VEX";
inline constexpr const char* kCardCopyName = "VEXA.JEX";
inline constexpr const char* kDeckName = "bidon.dat";
inline constexpr const char* kRunLogName = "bidon.imp";

class RecordWriter {
 public:
  void integer(std::int32_t value);
  void real(float value);
  void text(std::string_view text, std::size_t characters);  // blank-padded
  void writeTo(std::ostream& out);

 private:
  std::string bytes_;
};

// Reads one framed record; the getters throw std::runtime_error past its end.
class RecordReader {
 public:
  bool readFrom(std::istream& in);
  std::int32_t integer();
  float real();
  std::string text(std::size_t characters);

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

struct JobHead {      // record 1 of a job
  std::string title;  // 76 characters
  float a = 0, b = 0, c = 0, alpha = 0, beta = 0, gamma = 0, lambda = 0;
  std::string symbol;  // 36 characters
  int symbolCard = 0;
  std::string anode = "CU  ";
  std::string geometryWord = "    ";
};

struct JobData {  // record 2 of a job
  int system = 0, centro = 0, lattice = 1, operators = 0;
  float thetaLow = 0, thetaHigh = 0;
  int dispersionFlag = 0, column33 = 0;
  float dispersionSwitch = 0;
  int geometry = 0, atomKinds = 0;
  std::array<int, 8> atomsPerKind{};
  Conditions conditions;
};

void writeHead(std::ostream& out, const JobHead& head);
void writeData(std::ostream& out, const JobData& data);
void writeOperators(std::ostream& out, const std::vector<SymOp>& ops);

JobHead readHead(RecordReader& record);
JobData readData(RecordReader& record);
std::vector<SymOp> readOperators(RecordReader& record, int count);

}  // namespace mirlix
