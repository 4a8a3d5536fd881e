#pragma once

namespace tav {

class DrillContext;
struct ProblemTable;
class RandomPools;

// Builds a new sheet for the chosen type and level and starts a drill on it.
void MakeSheet(DrillContext& d);

// The two steps of building that need no window: operands by type and level, then answers.
void GenerateProblems(RandomPools& pools, ProblemTable& sheet, int typ, int level);
void ComputeAnswers(ProblemTable& sheet);

} // namespace tav
