// mirlix's symbol interpreter on any 36-character symbol card: the operators, the reflection
// conditions and the equivalent-position listing for every lattice code.
#include <cstdint>
#include <string>

#include "generator/space_group.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string symbol(reinterpret_cast<const char*>(data), size < 36 ? size : 36);
  for (char& c : symbol)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // as the deck reader does
  symbol.resize(36, ' ');
  const mirlix::SpaceGroup group = mirlix::interpretSymbol(symbol);
  mirlix::deriveConditions(group);
  const int lattice = mirlix::latticeCode(group.latticeLetter);
  mirlix::equivalentPositions(group, lattice);
  if (lattice >= 1 && lattice <= 7) {
    mirlix::centringText(lattice);
    mirlix::latticeTranslations(lattice);
  }
  return 0;
}
