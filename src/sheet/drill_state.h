#pragma once

#include "sheet/problem_table.h"

#include <QString>

#include <cstdint>

namespace tav {

class Platform;
class RandomPools;
class Output;
class Window;

// Values that both windows' routines share; one object for the whole run.
struct ModuleState {
    float Typ = 0;          // 1 add, 2 subtract, 3 multiply, 4 divide, 5 with remainder, 6 compound
    int16_t DiagMode = 0;   // 0 or -1
    int16_t nCalc = 0;
    int16_t LoopI = 0;
    QString TitleText, AuthorName, SubjectName, SubFolder, VersionDate;
};

// The drill's results: timing, the first pass's wrong count, the last entries.
struct DrillResults {
    int16_t nWrong = 0;
    float tCalcStart = 0, tCalcEnd = 0, tCalcPer = 0;
    float tCorrStart = 0, tCorrEnd = 0, tCorrPer = 0;
    bool corrStarted = false;
    QString sKotae, sAmari;
};

// Values that belong to the drill window: the level, the current problem, the sheet.
struct Form1State {
    int16_t Level = 0;
    int16_t iM = 0;
    ProblemTable sheet;
    DrillResults results;
};

// What the sheet, drill and print routines reach: the machine, the shared state and the
// drill window, plus the two routines of the drill window they call back into.
class DrillContext {
public:
    DrillContext(Platform& platform, RandomPools& pools, Output& out, ModuleState& module)
        : platform(platform), pools(pools), out(out), module(module)
    {
    }
    virtual ~DrillContext() = default;
    DrillContext(const DrillContext&) = delete;
    DrillContext& operator=(const DrillContext&) = delete;

    virtual Window& form() = 0;
    virtual void Sousa(const QString& word) = 0;
    virtual void CheckChoices() = 0;

    Platform& platform;
    RandomPools& pools;
    Output& out;
    ModuleState& module;
    Form1State f;
};

} // namespace tav
