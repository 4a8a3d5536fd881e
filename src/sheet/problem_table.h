#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tav {

// The fields of one problem in the table.
enum Field : int { Code = 0, A, B, C, Ans, Amari, InAns, InAmari, Wrong };

inline constexpr int kTableProblems = 80;  // every new sheet clears problems 0..80
inline constexpr int kMaxProblems = 64;

// The one sheet of the drill window: its problems, their texts and the grid edges.
struct ProblemTable {
    std::array<std::array<int16_t, kTableProblems + 1>, 9> MondaiTbl{};  // [field][problem]
    std::array<QString, kMaxProblems + 1> MondaiText;                   // 1..64
    int16_t nMondai = 0;
    std::array<float, 5> Xcol{};
    std::array<float, 21> Yrow{};

    int16_t& at(Field field, int problem) { return MondaiTbl[field][problem]; }
    int16_t at(Field field, int problem) const { return MondaiTbl[field][problem]; }
};

} // namespace tav
