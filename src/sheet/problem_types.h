#pragma once

// The problem types as the type buttons number them (`Typ`), their captions and which of them
// take a level: written once for the drill window, the worksheet window, the command line and
// the titles of worksheet files. Plain C++, so that any build of the program can use it.

namespace tav {

enum ProblemType : int {
    kTypeAddition = 1,
    kTypeSubtraction,
    kTypeMultiplication,
    kTypeDivision,
    kTypeWithRemainder,  // division with a remainder
    kTypeCompound,       // two operations in one problem, A ＋ B × C and the like
};

inline constexpr int kTypeCount = 6;
inline constexpr int kLevelCount = 4;

// The caption of a type's button, in UTF-8; empty for a number that is no type.
constexpr const char* TypeCaption(int type)
{
    constexpr const char* captions[kTypeCount] = {"足し算", "引き算", "掛け算", "割り算", "余り付き", "複合計算"};
    return type >= 1 && type <= kTypeCount ? captions[type - 1] : "";
}

// The compound type draws its problems from one pool and has no level to choose.
constexpr bool TypeHasLevels(int type) { return type != kTypeCompound; }

} // namespace tav
