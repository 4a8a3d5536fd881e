#include "numeric/random_pools.h"

#include <string>
#include <utility>

namespace tav {

namespace {

constexpr float kUsed = 1.0f; // keys are below 1, so a used entry never wins a scan

std::string shortfallText(int nRnd, int count)
{
    return "所要乱数個数 = " + std::to_string(nRnd) + "\r\r乱数候補個数 = "
           + std::to_string(count) + "\r\r変数範囲 変更 の 事";
}

// The candidate table ends at kMaxCandidates entries.
std::string tooManyCandidatesText()
{
    return "乱数候補個数 > " + std::to_string(RandomPools::kMaxCandidates)
           + "\r\r変数範囲 変更 の 事";
}

} // namespace

// Negative bounds stand for 1, and bounds given the wrong way round are swapped.
RandomPools::Range RandomPools::range(int16_t lower, int16_t upper)
{
    Range r{lower < 0 ? int16_t(1) : lower, upper < 0 ? int16_t(1) : upper};
    if (r.lower > r.upper)
        std::swap(r.lower, r.upper);
    return r;
}

RandomPools::RandomPools(NumericHost& host)
    : RndList(kMaxCount + 1, 0), host_(host)
{
    for (auto& row : RndList13)
        row.assign(kMaxCandidates + 1, 0);
    for (auto& row : RndList24)
        row.assign(kMaxCandidates + 1, 0);
    // The drill's largest table holds 1815 candidates.
    keys_.reserve(2048);
    candidates_.reserve(2048);
}

void RandomPools::Rnd_0(int16_t nRnd, int16_t lower, int16_t upper)
{
    if (nRnd < 1)
        host_.fatal("所要個数 nRnd < 1 です", "Sub Rnd_0");
    // RndList ends at index kMaxCount; a larger request would write past it.
    if (nRnd > kMaxCount)
        host_.fatal("所要個数 nRnd > " + std::to_string(kMaxCount) + " です", "Sub Rnd_0");

    if (lower < 0)
        lower = 1;
    if (upper < 0)
        upper = 1;
    if (lower == 1 && upper == 1) {
        for (int i = 1; i <= nRnd; ++i)
            RndList[i] = 1;
        return;
    }
    if (lower > upper)
        std::swap(lower, upper);

    // The pool is ceil(nRnd / range) ascending blocks of the range; entry j holds
    // lower + j % range, so only its key is stored.
    const int range = upper - lower + 1;
    const int poolSize = range * ((nRnd + range - 1) / range);
    keys_.resize(static_cast<size_t>(poolSize));
    for (float& key : keys_)
        key = host_.randomKey();

    const float* keys = keys_.data();
    for (int i = 1; i <= nRnd; ++i) {
        // Strictly smaller only: among equal keys the first entry wins.
        float smallest = kUsed;
        int chosen = 0;
        for (int j = 0; j < poolSize; ++j) {
            if (keys[j] < smallest) {
                smallest = keys[j];
                chosen = j;
            }
        }
        keys_[static_cast<size_t>(chosen)] = kUsed;
        RndList[i] = static_cast<int16_t>(lower + chosen % range);
    }
}

float RandomPools::RndOne(int16_t lower, int16_t upper)
{
    Rnd_0(1, lower, upper);
    return RndList[1];
}

void RandomPools::Rnd_13(int16_t Typ, int16_t nRnd, int16_t Xmin, int16_t Xmax, int16_t Ymin,
                         int16_t Ymax, int16_t kmax)
{
    const Range x = range(Xmin, Xmax), y = range(Ymin, Ymax);
    if (Typ != 1 && Typ != 3)
        host_.fatal("Typ は 1 or 3    now Typ = " + std::to_string(Typ), "Sub Rnd_13");

    // All operands are at least 0, so the sum or product grows with Y: the first Y
    // past kmax ends the row. A candidate's sum or product is at most kmax and fits.
    collectCandidates("Sub Rnd_13", x, y, kmax, [Typ](int x, int y) {
        const int k = (Typ == 1) ? x + y : x * y;
        return std::pair{k, Candidate{int16_t(x), int16_t(y), int16_t(k)}};
    });
    drawCandidates(nRnd, "Sub Rnd_13", RndList13);
}

void RandomPools::Rnd_24(int16_t Typ, int16_t nRnd, int16_t Xmax, int16_t Ymin, int16_t Ymax,
                         int16_t kmin, int16_t kmax)
{
    if (Xmax < 0)
        Xmax = 1;
    const Range y = range(Ymin, Ymax), k = range(kmin, kmax);
    if (Typ != 2 && Typ != 4)
        host_.fatal("Typ は 2 or 4    now Typ = " + std::to_string(Typ), "Sub Rnd_24");

    if (Typ == 2 && Xmax < y.lower + k.lower) {
        host_.notify("Typ = 2 And Xmax < (Ymin + kmin)", "Sub Rnd_24");
        return;
    }
    if (Typ == 4 && Xmax < y.lower * k.lower) {
        host_.notify("Typ = 4 And Xmax < (Ymin * kmin)", "Sub Rnd_24");
        return;
    }

    // X grows with k (all operands are at least 0): the first k past Xmax ends the row.
    collectCandidates("Sub Rnd_24", y, k, Xmax, [Typ](int y, int k) {
        const int x = (Typ == 2) ? y + k : y * k;
        return std::pair{x, Candidate{int16_t(x), int16_t(y), int16_t(k)}};
    });
    drawCandidates(nRnd, "Sub Rnd_24", RndList24);
}

template <typename Make>
void RandomPools::collectCandidates(const char* title, Range outer, Range inner, int limit, Make make)
{
    candidates_.clear();
    for (int o = outer.lower; o <= outer.upper; ++o) {
        for (int i = inner.lower; i <= inner.upper; ++i) {
            const auto [growing, candidate] = make(o, i);
            if (growing > limit)
                break;
            if (static_cast<int>(candidates_.size()) == kMaxCandidates)
                host_.fatal(tooManyCandidatesText(), title);
            candidates_.push_back(candidate);
        }
    }
}

void RandomPools::drawCandidates(int16_t nRnd, const char* title,
                                 std::array<std::vector<int16_t>, 4>& table)
{
    const int count = static_cast<int>(candidates_.size());
    // nRnd < 1 passes here and is reported by Rnd_0.
    if (count < nRnd)
        host_.fatal(shortfallText(nRnd, count), title);

    Rnd_0(nRnd, 1, static_cast<int16_t>(count));
    for (int i = 1; i <= nRnd; ++i) {
        const Candidate& c = candidates_[static_cast<size_t>(RndList[i] - 1)];
        table[1][i] = c[0];
        table[2][i] = c[1];
        table[3][i] = c[2];
    }
}

} // namespace tav
