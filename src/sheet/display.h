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
void ShowCounters(DrillContext& d);

// The sheet for paper: bare, and with the correct answers.
void ShowManuscript(DrillContext& d);
void ShowAnswerSheet(DrillContext& d);

// The end of a drill on screen: the name box, today's date and the closing guide.
void ShowNameDate(DrillContext& d);

} // namespace tav
