#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tav {

// The fields of one problem in the table: its form's code, the operands A, B and C, the
// answer and the remainder (Amari), the child's answer and remainder as entered (InAns,
// InAmari), and Wrong (-1 when the entry was wrong).
enum class Field : int { Code = 0, A, B, C, Ans, Amari, InAns, InAmari, Wrong };

inline constexpr int kTableProblems = 80;  // every new sheet clears problems 0..80
inline constexpr int kMaxProblems = 64;

// The one sheet of the drill window (MondaiTbl, the problem table): its problems, their texts
// (MondaiText), their number (nMondai), the grid edges and the size the problems are written in.
struct ProblemTable {
    std::array<std::array<int16_t, kTableProblems + 1>, 9> MondaiTbl{};  // [field][problem]
    std::array<QString, kMaxProblems + 1> MondaiText;                   // 1..64
    int16_t nMondai = 0;
    std::array<float, 5> Xcol{};   // the grid's column edges, mm
    std::array<float, 21> Yrow{};  // its row edges, mm
    float FontSize = 0;            // points of the problem lines; answer entry measures with it

    int16_t& at(Field field, int problem) { return MondaiTbl[std::size_t(field)][problem]; }
    int16_t at(Field field, int problem) const { return MondaiTbl[std::size_t(field)][problem]; }
};

} // namespace tav
