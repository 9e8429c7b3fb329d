/*
 * Packs the job records into framed binary form and unpacks them again. The write functions fill a
 * RecordWriter value by value and send it out in one piece; the read functions take the values
 * back from a RecordReader that readFrom has already loaded. Nothing in a record names its fields,
 * so each write function and its read partner must keep the same order and widths. Numbers are
 * copied in the byte order of the machine.
 */
#include "generator/work_file.h"

#include <cstring>
#include <stdexcept>

namespace mirlix {

void RecordWriter::integer(std::int32_t value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes_.append(raw, 4);
}

void RecordWriter::real(float value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes_.append(raw, 4);
}

// Cuts longer text and pads shorter text, so the field has the same width whatever it is given and
// the fields after it stay in place.
void RecordWriter::text(std::string_view text, std::size_t characters) {
  std::string padded(text.substr(0, characters));
  padded.resize(characters, ' ');
  bytes_ += padded;
}

void RecordWriter::writeTo(std::ostream& out) {
  const std::int32_t length = static_cast<std::int32_t>(bytes_.size());
  char raw[4];
  std::memcpy(raw, &length, 4);
  out.write(raw, 4);
  out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  out.write(raw, 4);
  // Emptying the buffer lets the same writer start another record.
  bytes_.clear();
}

bool RecordReader::readFrom(std::istream& in) {
  std::int32_t length = 0;
  std::int32_t trailer = 0;
  // The length is checked before memory is set aside for it: a negative value or one above 1 MiB
  // (1 << 20 bytes) is refused. The end of the file gives false in the same way.
  if (!in.read(reinterpret_cast<char*>(&length), 4) || length < 0 || length > (1 << 20)) {
    return false;
  }
  bytes_.assign(static_cast<std::size_t>(length), '\0');
  if (!in.read(bytes_.data(), length)) return false;
  // A trailing length that differs from the leading one means the framing is broken, so the record
  // is refused.
  if (!in.read(reinterpret_cast<char*>(&trailer), 4) || trailer != length) return false;
  position_ = 0;
  return true;
}

std::int32_t RecordReader::integer() {
  if (position_ + 4 > bytes_.size()) throw std::runtime_error("short record in the work file");
  std::int32_t value;
  std::memcpy(&value, bytes_.data() + position_, 4);
  position_ += 4;
  return value;
}

float RecordReader::real() {
  if (position_ + 4 > bytes_.size()) throw std::runtime_error("short record in the work file");
  float value;
  std::memcpy(&value, bytes_.data() + position_, 4);
  position_ += 4;
  return value;
}

std::string RecordReader::text(std::size_t characters) {
  if (position_ + characters > bytes_.size()) {
    throw std::runtime_error("short record in the work file");
  }
  std::string value = bytes_.substr(position_, characters);
  position_ += characters;
  return value;
}

void writeHead(std::ostream& out, const JobHead& head) {
  RecordWriter r;
  r.text(head.title, 76);
  for (const float v : {head.a, head.b, head.c, head.alpha, head.beta, head.gamma, head.lambda}) {
    r.real(v);
  }
  std::string symbol = head.symbol;
  symbol.resize(36, ' ');
  // Each symbol character fills a 4-byte word of its own, followed by three blanks, so the 36
  // characters take 144 bytes. readHead keeps the first character of each word.
  for (const char c : symbol) r.text(std::string(1, c), 4);
  r.integer(head.symbolCard);
  r.text(head.anode, 4);
  r.text(head.geometryWord, 4);
  r.writeTo(out);
}

void writeData(std::ostream& out, const JobData& d) {
  RecordWriter r;
  for (const int v : {d.system, d.centro, d.lattice, d.operators}) r.integer(v);
  r.real(d.thetaLow);
  r.real(d.thetaHigh);
  r.integer(d.dispersionFlag);
  r.integer(d.column33);
  r.real(d.dispersionSwitch);
  r.integer(d.geometry);
  r.integer(d.atomKinds);
  for (const int n : d.atomsPerKind) r.integer(n);
  const Conditions& c = d.conditions;
  // The conditions go out in this order, not in the order the struct declares them; readData lists
  // the same sequence.
  for (const int v : {c.h00, c.zeroK0, c.zeroZeroL, c.hhl, c.h0l, c.hk0, c.zeroKL, c.laue}) {
    r.integer(v);
  }
  // Which trigonal holohedry a Laue flag of 2 stands for.
  r.integer(c.trigonalClass);
  r.writeTo(out);
}

void writeOperators(std::ostream& out, const std::vector<SymOp>& ops) {
  RecordWriter r;
  for (const SymOp& op : ops) {
    for (const float t : op.t) r.real(t);
    for (const auto& row : op.r) {
      for (const int e : row) r.real(static_cast<float>(e));
    }
  }
  r.writeTo(out);
}

JobHead readHead(RecordReader& r) {
  JobHead h;
  h.title = r.text(76);
  h.a = r.real();
  h.b = r.real();
  h.c = r.real();
  h.alpha = r.real();
  h.beta = r.real();
  h.gamma = r.real();
  h.lambda = r.real();
  h.symbol.clear();
  for (int i = 0; i < 36; ++i) h.symbol += r.text(4)[0];
  h.symbolCard = r.integer();
  h.anode = r.text(4);
  h.geometryWord = r.text(4);
  return h;
}

JobData readData(RecordReader& r) {
  JobData d;
  d.system = r.integer();
  d.centro = r.integer();
  d.lattice = r.integer();
  d.operators = r.integer();
  d.thetaLow = r.real();
  d.thetaHigh = r.real();
  d.dispersionFlag = r.integer();
  d.column33 = r.integer();
  d.dispersionSwitch = r.real();
  d.geometry = r.integer();
  d.atomKinds = r.integer();
  for (int& n : d.atomsPerKind) n = r.integer();
  Conditions& c = d.conditions;
  for (int* v : {&c.h00, &c.zeroK0, &c.zeroZeroL, &c.hhl, &c.h0l, &c.hk0, &c.zeroKL, &c.laue}) {
    *v = r.integer();
  }
  c.trigonalClass = r.integer();
  return d;
}

// The count is not stored in the record and has to come from the caller. Each operator takes 12
// floats, 48 bytes, with the translation first; a count too large for the record ends in the
// exception of real().
std::vector<SymOp> readOperators(RecordReader& r, int count) {
  std::vector<SymOp> ops(static_cast<std::size_t>(count));
  for (SymOp& op : ops) {
    for (float& t : op.t) t = r.real();
    for (auto& row : op.r) {
      // The matrix entries were written from integers, and small integers survive the trip through
      // float exactly, so the cast loses nothing.
      for (int& e : row) e = static_cast<int>(r.real());
    }
  }
  return ops;
}

}  // namespace mirlix
