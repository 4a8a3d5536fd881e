#pragma once

// What a sheet must look like, written down independently of the code that builds it:
// the operand bounds of each type and level, and the text a problem line must carry.

#include "sheet/problem_table.h"
#include "test_program.h"

#include <QString>
#include <QTest>

#include <set>
#include <utility>

namespace tav::test {

// Addition and multiplication: A in Xmin..Xmax, B in Ymin..Ymax, sum or product at most kmax.
struct ForwardBounds { int Xmin, Xmax, Ymin, Ymax, kmax; };
// Subtraction and division, built backwards: B in Ymin..Ymax, result in kmin..kmax, A at most Xmax.
struct BackwardBounds { int Xmax, Ymin, Ymax, kmin, kmax; };

inline ForwardBounds forwardBounds(int typ, int level)
{
    static const ForwardBounds addition[4] = {{1, 9, 1, 9, 10}, {1, 9, 1, 9, 20}, {11, 19, 2, 9, 50}, {11, 19, 12, 19, 50}};
    static const ForwardBounds multiplication[4] = {{1, 9, 1, 9, 50}, {11, 49, 2, 9, 99}, {11, 49, 2, 9, 99}, {11, 99, 2, 9, 99}};
    return typ == 1 ? addition[level - 1] : multiplication[level - 1];
}

inline BackwardBounds backwardBounds(int typ, int level)
{
    static const BackwardBounds subtraction[4] = {{10, 1, 9, 1, 10}, {20, 2, 9, 2, 20}, {60, 11, 19, 11, 100}, {99, 11, 49, 11, 50}};
    static const BackwardBounds division[4] = {{50, 2, 9, 2, 9}, {99, 2, 9, 2, 99}, {200, 2, 9, 2, 200}, {999, 2, 9, 2, 999}};
    return typ == 2 ? subtraction[level - 1] : division[level - 1];
}

using Pair = std::pair<int, int>;

// Every (A, B) a sheet of the type and level may draw. For division with a remainder these
// are the division pairs before the remainder is added to the dividend.
inline std::set<Pair> candidatePairs(int typ, int level)
{
    std::set<Pair> pairs;
    if (typ == 1 || typ == 3) {
        const ForwardBounds b = forwardBounds(typ, level);
        for (int x = b.Xmin; x <= b.Xmax; ++x)
            for (int y = b.Ymin; y <= b.Ymax; ++y)
                if ((typ == 1 ? x + y : x * y) <= b.kmax)
                    pairs.insert({x, y});
    } else {
        const BackwardBounds b = backwardBounds(typ == 5 ? 4 : typ, level);
        for (int y = b.Ymin; y <= b.Ymax; ++y)
            for (int k = b.kmin; k <= b.kmax; ++k) {
                const int x = typ == 2 ? y + k : y * k;
                if (x <= b.Xmax)
                    pairs.insert({x, y});
            }
    }
    return pairs;
}

inline QString operatorText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("＋");
    case 2: return QStringLiteral("－");
    case 3: return QStringLiteral("×");
    default: return QStringLiteral("÷");
    }
}

// A problem text of types 1 to 5 with the first operand right-aligned under the widest one.
inline QString alignedText(int code, int a, int b, int widest)
{
    const QString first = QString::number(a);
    const int blanks = int(QString::number(widest).size() - first.size());
    return QString(blanks, QLatin1Char(' ')) + first + operatorText(code) + QString::number(b) + QStringLiteral("＝");
}

inline QString compoundText(int code, int a, int b, int c)
{
    static const std::pair<int, const char*> forms[] = {{12, "＋×"}, {34, "－×"}, {56, "×＋"}, {78, "×－"},
                                                        {910, "＋÷"}, {1112, "－÷"}, {1314, "÷＋"}, {1516, "÷－"}};
    for (const auto& [formCode, ops] : forms)
        if (formCode == code) {
            const QString o = QString::fromUtf8(ops);
            return QString::number(a) + o[0] + QString::number(b) + o[1] + QString::number(c) + QStringLiteral("＝");
        }
    return QString();
}

// Clicks an option button with the mouse, as the child does.
inline void clickOption(TestProgram& t, const char* group, int index) { clickOption(t.form(), group, index); }

inline void pickMenu(TestProgram& t, DrillItem item) { chooseMenuItem(t.form(), item); }

} // namespace tav::test
