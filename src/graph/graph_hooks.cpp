/*
 * Holds the shared hooks in a function-local static, built on first use.
 */
#include "graph/graph_hooks.h"

namespace difral {

GraphHooks& graphHooks() {
  static GraphHooks hooks;
  return hooks;
}

}  // namespace difral
