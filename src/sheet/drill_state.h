#pragma once

#include "sheet/problem_table.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tav {

// Values that both windows' routines share; one object for the whole run.
struct ModuleState {
    float Typ = 0;          // the problem type: 1 add, 2 subtract, 3 multiply, 4 divide, 5 with remainder, 6 compound
    int16_t DiagMode = 0;   // the diagnostic mode: 0 off, -1 on
    int16_t nCalc = 0;      // graded answers of this drill, plus one for every correction step
    int16_t LoopI = 0;
    // The program's identity for window titles and the printed header.
    QString TitleText, AuthorName, SubjectName, SubFolder, VersionDate;
};

// The drill's results: timing, the first pass's wrong count, the last entries.
struct DrillResults {
    int16_t nWrong = 0;                                // wrong answers of the first pass
    float tCalcStart = 0, tCalcEnd = 0, tCalcPer = 0;  // the first pass: clock readings, seconds a problem
    float tCorrStart = 0, tCorrEnd = 0, tCorrPer = 0;  // the correction pass: the same
    bool corrStarted = false;
    QString sKotae, sAmari;  // the answer (kotae) and remainder (amari) as typed, at the last Enter
    // For the child's record, which outlives the correction pass: each problem's entry of the
    // first pass as typed, the problems it got wrong, and the score as shown at the end.
    std::array<QString, kMaxProblems + 1> firstPassEntry;
    QList<int> firstPassWrong;
    float score = 0;
};

// Values that belong to the drill window (Form1): the level, the current problem, the sheet.
struct Form1State {
    int16_t Level = 0;
    int16_t iM = 0;  // the problem being answered (i Mondai), 1 to nMondai
    ProblemTable sheet;
    DrillResults results;
};

// The drill window's own routines that the shared routines call back into: the operation
// guide, and the check of the choices, which builds a sheet once a type and a level are chosen.
class Form1Calls {
public:
    // Shows the guide for a step: "Typ", "Level", "Mondai" (answering) or "End".
    virtual void Sousa(const QString& word) = 0;
    virtual void CheckChoices() = 0;
    // The drill on the sheet has ended: its score, times, name box and date are shown.
    virtual void DrillEnded() = 0;

protected:
    ~Form1Calls() = default;
};

} // namespace tav
