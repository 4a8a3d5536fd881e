#pragma once

namespace tav {

class Form1Calls;
class Output;
class RandomPools;
class Window;
struct Form1State;
struct ModuleState;
struct ProblemTable;

// Builds a new sheet for the type and level chosen on the drill window and starts a drill
// on it: draws it with out, takes the type and the counters from module, and puts the sheet,
// the level and the drill's start into state.
void MakeSheet(Window& form, Output& out, RandomPools& pools, ModuleState& module, Form1State& state,
               Form1Calls& calls);

// The two steps of building that need no window: operands by type and level, then answers.
void GenerateProblems(RandomPools& pools, ProblemTable& sheet, int typ, int level);
void ComputeAnswers(ProblemTable& sheet);

// How many different operand pairs a sheet of a simple type (1 to 5) and level draws from.
int CandidateCount(RandomPools& pools, int typ, int level);

} // namespace tav
