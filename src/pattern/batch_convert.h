#pragma once
// Batch conversion: many pattern files into one folder in one format, each under its own stem
// with the target format's usual extension ("scan.raw" -> "DIR/scan.udf"; a second input with
// the same stem gets "scan-2.udf", a third "scan-3.udf"). An existing output is skipped (not a
// failure) unless `force`; a failed input does not stop the others. The files are converted on
// the machine's cores; the results keep the order of the inputs.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pattern/check_data.h"

namespace difral {

struct BatchRequest {
  std::vector<std::filesystem::path> inputs;
  std::string fromId;  // the reader's id; empty or "auto" to detect each file's format
  std::string toId;    // the writer's id
  std::filesystem::path outDir;
  bool force = false;           // replace existing outputs
  std::optional<XRange> range;  // for inputs without an X range, when the writer needs one
  long ignoreLines = 0;         // the header settings, as for a single read
  bool noHeader = false;
  unsigned threads = 0;  // 0: one a core
};

enum class BatchOutcome { Converted, Skipped, Failed, Cancelled };

struct BatchItem {
  std::filesystem::path input, output;
  std::string formatRead;  // the id of the reader used; empty when none was
  long points = 0;
  BatchOutcome outcome = BatchOutcome::Cancelled;
  std::string reason;  // why it failed
};

struct BatchResult {
  std::vector<BatchItem> items;  // in the order of the inputs
  long converted = 0, skipped = 0, failed = 0;
  bool cancelled = false;
};

// The output of each input: DIR/STEM.EXT, "-2", "-3" ... for repeated stems.
std::vector<std::filesystem::path> batchOutputs(const std::vector<std::filesystem::path>& inputs,
                                                const std::filesystem::path& outDir,
                                                const std::string& extension);

// Called from the calling thread while the work runs, with the inputs done so far; answering
// false cancels: inputs not yet started are left (Cancelled).
using BatchProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Converts every input. Throws std::invalid_argument for an unknown reader or writer id.
BatchResult convertBatch(const BatchRequest& request, const BatchProgress& progress = {});

// "IN<TAB>FORMAT<TAB>POINTS<TAB>ok" ("skipped: exists", "failed: REASON"; "-" for a format or
// a count not known).
std::string batchLine(const BatchItem& item);
// "N converted, N skipped, N failed".
std::string batchSummary(const BatchResult& result);

}  // namespace difral
