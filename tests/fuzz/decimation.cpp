// The decimation readers (FULLPROF .fou, GSAS .rfl, SHELX .hkl) on any bytes, with a monoclinic
// cell: the first byte picks the reader and the width.
#include <cstdint>
#include <exception>
#include <string_view>

#include "app/report_sink.h"
#include "indexing/decimation.h"

namespace {
struct NoReport : difral::ReportSink {
  void report(std::string_view) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace difral::indexing;
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  DecimationParams params;
  params.format = static_cast<ReflectionFormat>(data[0] % 3);
  params.cell = {5.1, 7.2, 6.3, 90, 103.5, 90};
  params.wavelength = 1.540562;
  params.width = static_cast<float>(data[0] / 3) * 0.01f;
  static const CellPair cells = checkedCell(params.cell, params.wavelength);
  NoReport report;
  try {
    const DecimationResult result = decimate(params, cells, bytes, report);
    mergedOutput(bytes, result.records);
  } catch (const std::exception&) {
  }
  return 0;
}
