#pragma once

#include <QString>

namespace tav {

class Form1Calls;
class Output;
class Platform;
class Window;
struct ModuleState;
struct ProblemTable;

// Display steps of building a sheet on the drill window.
void ResetSheetDisplay(Window& form, ProblemTable& sheet);
// Places the grid and the problem lines for the level; the sheet's font size follows the type.
void LayoutSheet(Window& form, ProblemTable& sheet, int typ, int level);
void BuildProblemTexts(ProblemTable& sheet);
void ShowSheet(Window& form, const ProblemTable& sheet);
void DrawGrid(Output& out, const ProblemTable& sheet);
// The diagnostic counters on their status lines: shown only in the diagnostic mode.
void ShowCounters(Window& form, const ModuleState& module, int iM);
// Each counter's line, whatever the mode: "nCalc =" the tries so far, "iM =" the problem.
void ShowCalcCount(Window& form, int nCalc);
void ShowProblemIndex(Window& form, int iM);

// The sheet for paper: bare (after the choices are checked, which builds a new sheet), and
// with the correct answers.
void ShowManuscript(Window& form, Form1Calls& calls, const QString& today);
void ShowAnswerSheet(Window& form, const ProblemTable& sheet, Platform& platform);

// The end of a drill on screen: the name box, today's date and the closing guide.
void ShowNameDate(Window& form, Form1Calls& calls, const QString& today);

} // namespace tav
