#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "numeric/host.h"

namespace tav {

// Random operands drawn without repeats from every value or operand pair that lies
// within bounds. The routines return nothing: a caller reads RndList, RndList13 or
// RndList24 right after the call. Misuse ends the program through the host, except the
// two feasibility messages of Rnd_24, after which the routine returns with the outputs
// untouched.
class RandomPools {
public:
    static constexpr int kMaxCount = 5000;        // nRnd, and the last index of RndList
    static constexpr int kMaxCandidates = 10000;  // candidate table, and the last column

    explicit RandomPools(NumericHost& host);

    // nRnd whole numbers of lower..upper into RndList(1..nRnd), all different while the
    // range holds enough values, otherwise each repeated at most ceil(nRnd / range) times.
    void Rnd_0(int16_t nRnd, int16_t lower, int16_t upper);

    // One whole number of lower..upper; also left in RndList(1).
    float RndOne(int16_t lower, int16_t upper);

    // nRnd different pairs X in Xmin..Xmax, Y in Ymin..Ymax with X + Y <= kmax (Typ 1) or
    // X * Y <= kmax (Typ 3) into RndList13(1..3, i) as X, Y, sum or product.
    void Rnd_13(int16_t Typ, int16_t nRnd, int16_t Xmin, int16_t Xmax, int16_t Ymin,
                int16_t Ymax, int16_t kmax);

    // nRnd different triples X = Y + k (Typ 2) or X = Y * k (Typ 4) with Y in Ymin..Ymax,
    // k in kmin..kmax and X <= Xmax into RndList24(1..3, i) as X, Y, k.
    void Rnd_24(int16_t Typ, int16_t nRnd, int16_t Xmax, int16_t Ymin, int16_t Ymax,
                int16_t kmin, int16_t kmax);

    // How many candidates the last Rnd_13 or Rnd_24 drew from.
    int candidateCount() const { return static_cast<int>(candidates_.size()); }

    // Indices 0..kMaxCount; entry 0 is never written.
    std::vector<int16_t> RndList;
    // [row][column], rows 0..3, columns 0..kMaxCandidates; row 0 and column 0 unused.
    std::array<std::vector<int16_t>, 4> RndList13;
    std::array<std::vector<int16_t>, 4> RndList24;

private:
    using Candidate = std::array<int16_t, 3>;
    struct Range { int16_t lower, upper; };

    static Range range(int16_t lower, int16_t upper);
    // The candidates make(outer, inner) row by row, each row ending at the first whose
    // growing value passes the limit.
    template <typename Make>
    void collectCandidates(const char* title, Range outer, Range inner, int limit, Make make);

    void drawCandidates(int16_t nRnd, const char* title,
                        std::array<std::vector<int16_t>, 4>& table);

    NumericHost& host_;
    // Scratch kept between calls so that a draw allocates nothing once warmed up.
    std::vector<float> keys_;
    std::vector<Candidate> candidates_;
};

} // namespace tav
