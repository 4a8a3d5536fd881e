#pragma once

namespace tav {

struct DrillRun;

// Enter in the answer box and in the remainder box.
void EnterInAnswerBox(DrillRun& run);
void EnterInRemainderBox(DrillRun& run);

} // namespace tav
