#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return difral::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
