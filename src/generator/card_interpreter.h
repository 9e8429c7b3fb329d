// The middle stage: reads the card deck, completes each job with its defaults, interprets the
// space-group symbol, checks the atoms and writes the work file for the reflection stage.
#pragma once

#include <filesystem>

namespace mirlix {

// Reads the deck in `folder` and writes the work file, the card copy and the run log there.
void runCardInterpreter(const std::filesystem::path& folder);

// Crystal-system code implied by the zeros of a cell card (b = 0 for b = a, angles 0 for 90).
int cellCardSystem(float b, float c, float alpha, float beta, float gamma);

}  // namespace mirlix
