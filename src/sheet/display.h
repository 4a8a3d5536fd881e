#pragma once

#include <QString>

namespace tav {

class DrillContext;
struct ProblemTable;

// Display steps of building a sheet.
void ResetSheetDisplay(DrillContext& d);
void LayoutSheet(DrillContext& d);
void BuildProblemTexts(ProblemTable& sheet);
void ShowSheet(DrillContext& d);
void DrawGrid(DrillContext& d);
// The diagnostic counters on their status lines: shown only in the diagnostic mode.
void ShowCounters(DrillContext& d);
// Each counter's line, whatever the mode: "nCalc =" the tries so far, "iM =" the problem.
void ShowCalcCount(DrillContext& d);
void ShowProblemIndex(DrillContext& d);

// The sheet for paper: bare, and with the correct answers.
void ShowManuscript(DrillContext& d);
void ShowAnswerSheet(DrillContext& d);

// The end of a drill on screen: the name box, today's date and the closing guide.
void ShowNameDate(DrillContext& d);

} // namespace tav
