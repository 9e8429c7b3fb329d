// mirlix on any input file: the five lines read, the deck written, the card interpreter and the
// reflection stage run, the listing written, all in a folder of its own under the temporary
// folder. A bad input ends the job with its message; it never crashes or hangs mirlix.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "generator/front_end.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "mirlix-fuzz-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    return std::filesystem::path(templ);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream in(folder() / "fuzz.in", std::ios::binary | std::ios::trunc);
    in.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream console, errors;
  mirlix::runMirlix({"fuzz"}, folder(), console, errors);
  return 0;
}
