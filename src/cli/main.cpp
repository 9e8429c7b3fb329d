#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Large patterns pass through a few big buffers one after the other (the file, the arrays,
  // the written text); keeping them in the heap lets each reuse the memory of the one before.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  return difral::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
