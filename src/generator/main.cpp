// mirlix: lists the reflections a space group allows for a cell, a wavelength and a 2-theta
// limit. Usage: mirlix JOB, with JOB.in in the current directory; the listing goes to JOB.out.
// It exits with 2 on a bad command line and 1 when a file cannot be opened.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "generator/front_end.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return mirlix::runMirlix(arguments, error ? std::filesystem::path(".") : folder, std::cout,
                           std::cerr);
}
