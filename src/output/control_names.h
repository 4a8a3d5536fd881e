#pragma once

#include <QString>

// The names of the windows' controls, each written once. The code uses the layout's own
// names, so a reader holding the window's control list finds every one.
namespace tav::ctl {

// The sheet, the status lines, the guide and the other labels that both windows carry.
inline const QString lblM = QStringLiteral("lblM");
inline const QString lblRem = QStringLiteral("lblRem");
inline const QString lblSousa = QStringLiteral("lblSousa");
inline const QString lblOOF = QStringLiteral("lblOOF");
inline const QString lblAN = QStringLiteral("lblAN");
inline const QString lblL_Moji = QStringLiteral("lblL_Moji");
inline const QString lblMs = QStringLiteral("lblMs");
inline const QString txtEsc = QStringLiteral("txtEsc");
inline const QString fraRef = QStringLiteral("fraRef");
inline const QString lblRef = QStringLiteral("lblRef");
inline const QString fraWait = QStringLiteral("fraWait");
inline const QString optWait = QStringLiteral("optWait");
inline const QString Label1 = QStringLiteral("Label1");
inline const QString cmdCalc = QStringLiteral("cmdCalc");
inline const QString cmdPause = QStringLiteral("cmdPause");
inline const QString cmdEnd = QStringLiteral("cmdEnd");
inline const QString optUse = QStringLiteral("optUse");
inline const QString optCut = QStringLiteral("optCut");
inline const QString lblUse = QStringLiteral("lblUse");
inline const QString lblCut = QStringLiteral("lblCut");
inline const QString Line1 = QStringLiteral("Line1");
inline const QString Line2 = QStringLiteral("Line2");

// The drill window's choices and boxes.
inline const QString fraTyp = QStringLiteral("fraTyp");
inline const QString optTyp = QStringLiteral("optTyp");
inline const QString lblTyp = QStringLiteral("lblTyp");
inline const QString fraLevel = QStringLiteral("fraLevel");
inline const QString optLevel = QStringLiteral("optLevel");
inline const QString lblTitle = QStringLiteral("lblTitle");
inline const QString txtK = QStringLiteral("txtK");
inline const QString lblA = QStringLiteral("lblA");
inline const QString txtA = QStringLiteral("txtA");
inline const QString txtName = QStringLiteral("txtName");
// What the name box shows until the child types over it: a caption, never a child's name.
inline constexpr char txtNameCaption[] = "氏名";
inline const QString txnInp = QStringLiteral("txnInp");
inline const QString txmInp = QStringLiteral("txmInp");
inline const QString txtInp = QStringLiteral("txtInp");
inline const QString txdInp = QStringLiteral("txdInp");

// The read-me window's note on the screen size.
inline const QString lblGamenSize = QStringLiteral("lblGamenSize");

// The members of the control arrays that code addresses by index. Problem k of the sheet is
// lblM(k); the type and level buttons are optTyp(type) and optLevel(level).
inline constexpr int kCurrentProblem = 0;  // lblM(0): the problem put up beside the answer box

// The operation guide: its heading, its line and its hint, among lblSousa(0..9).
namespace sousa {
inline constexpr int Heading = 0;   // "操作"
inline constexpr int Line = 1;      // what to do next
inline constexpr int Hint = 3;      // how to do it
inline constexpr int Last = 9;
} // namespace sousa

// The status lines lblRem(0..20) that the drill writes.
namespace rem {
inline constexpr int Verdict = 1;       // "全問 正解", the correction's instruction, the score
inline constexpr int Comment = 2;       // "よく出来ました", "正解を入れて下さい", the note on underlines
inline constexpr int CalcTime = 3;      // "1問 計算時間 (sec) = "
inline constexpr int CorrTime = 4;      // "1問 訂正時間 (sec) = "
inline constexpr int FirstSpare = 6;    // lines 6 to 10: set up for every sheet, written by no one
inline constexpr int LastSpare = 10;
inline constexpr int ProblemIndex = 11; // "iM =", in the diagnostic mode
inline constexpr int CalcCount = 12;    // "nCalc =", in the diagnostic mode
inline constexpr int Date = 13;         // today's date above the name box
inline constexpr int Last = 20;
} // namespace rem

} // namespace tav::ctl
