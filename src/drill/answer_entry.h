#pragma once

namespace tav {

class DrillContext;

// Enter in the answer box and in the remainder box.
void EnterInAnswerBox(DrillContext& d);
void EnterInRemainderBox(DrillContext& d);

} // namespace tav
