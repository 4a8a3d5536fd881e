#include "sheet/generation.h"

#include "numeric/number_helpers.h"
#include "numeric/random_pools.h"
#include "sheet/display.h"
#include "sheet/drill_state.h"
#include "sheet/problem_forms.h"
#include "sheet/problem_types.h"
#include "output/control_names.h"
#include "output/output.h"
#include "ui/announcer.h"
#include "ui/window.h"

#include <algorithm>

namespace tav {

namespace {

struct Bounds13 { int16_t Xmin, Xmax, Ymin, Ymax, kmax; };
struct Bounds24 { int16_t Xmax, Ymin, Ymax, kmin, kmax; };

constexpr Bounds13 kAddition[4] = {{1, 9, 1, 9, 10}, {1, 9, 1, 9, 20}, {11, 19, 2, 9, 50}, {11, 19, 12, 19, 50}};
constexpr Bounds13 kMultiplication[4] = {{1, 9, 1, 9, 50}, {11, 49, 2, 9, 99}, {11, 49, 2, 9, 99}, {11, 99, 2, 9, 99}};
constexpr Bounds24 kSubtraction[4] = {{10, 1, 9, 1, 10}, {20, 2, 9, 2, 20}, {60, 11, 19, 11, 100}, {99, 11, 49, 11, 50}};
constexpr Bounds24 kDivision[4] = {{50, 2, 9, 2, 9}, {99, 2, 9, 2, 99}, {200, 2, 9, 2, 200}, {999, 2, 9, 2, 999}};

int levelIndex(int level) { return std::clamp(level, 1, 4) - 1; }

using Drawn = std::array<std::vector<int16_t>, 4>;

// The first two columns of each draw become the operands A and B of the form.
void takeColumns(const Drawn& drawn, ProblemTable& sheet, int16_t code)
{
    for (int k = 1; k <= sheet.nMondai; ++k) {
        sheet.at(Field::Code, k) = code;
        sheet.at(Field::A, k) = drawn[1][k];
        sheet.at(Field::B, k) = drawn[2][k];
    }
}

// The pairs of a sheet of one simple form: drawn forwards (A op B within a bound) for
// addition and multiplication, backwards (A = B op k) for subtraction and division.
const Drawn& drawPairs(RandomPools& pools, int typ, int n, int li)
{
    if (typ == 1 || typ == 3) {
        const Bounds13& b = typ == 1 ? kAddition[li] : kMultiplication[li];
        pools.Rnd_13(int16_t(typ), int16_t(n), b.Xmin, b.Xmax, b.Ymin, b.Ymax, b.kmax);
        return pools.RndList13;
    }
    const Bounds24& b = typ == 2 ? kSubtraction[li] : kDivision[li];
    pools.Rnd_24(int16_t(typ), int16_t(n), b.Xmax, b.Ymin, b.Ymax, b.kmin, b.kmax);
    return pools.RndList24;
}

int16_t digit(RandomPools& pools) { return int16_t(pools.RndOne(1, 9)); }

// Problems first..first+7, two of each of four compound forms from forms[0]: the operands of
// each come from one drawn pair (x, y, k) and one digit r drawn for it.
void placeCompounds(RandomPools& pools, const Drawn& drawn, ProblemTable& sheet, int first, int forms)
{
    for (int j = 1; j <= 8; ++j) {
        const ProblemForm& form = CompoundForm(forms + (j - 1) / 2);
        const int16_t x = drawn[1][j], y = drawn[2][j], k = drawn[3][j];
        const int16_t r = digit(pools);
        const int i = first + j - 1;
        sheet.at(Field::Code, i) = form.code;
        int16_t& a = sheet.at(Field::A, i);
        int16_t& b = sheet.at(Field::B, i);
        int16_t& c = sheet.at(Field::C, i);
        switch (form.operands) {
        case CompoundOperands::DigitFirst: a = r; b = x; c = y; break;
        case CompoundOperands::ResultPlusDigitFirst: a = int16_t(k + r); b = x; c = y; break;
        case CompoundOperands::DigitLast: a = x; b = y; c = r; break;
        case CompoundOperands::ResultMinusDigitLast: a = x; b = y; c = int16_t(MaxOf(k - r, 1)); break;
        }
    }
}

void generateCompound(RandomPools& pools, ProblemTable& sheet)
{
    // Eight pairs of factors 2..9 with a product of at most 10, each used once, for the
    // forms with a multiplication; eight divisions for those with a division.
    pools.Rnd_13(3, 8, 2, 9, 2, 9, 10);
    placeCompounds(pools, pools.RndList13, sheet, 1, 0);
    pools.Rnd_24(4, 16, 99, 2, 9, 2, 9);
    placeCompounds(pools, pools.RndList24, sheet, 9, 4);

    // Shuffle whole problems so that the forms come in random order.
    std::array<std::array<int16_t, 8>, 17> copy{};
    for (int i = 1; i <= 16; ++i)
        for (int field = 0; field < 8; ++field)
            copy[i][field] = sheet.MondaiTbl[field][i];
    pools.Rnd_0(16, 1, 16);
    for (int i = 1; i <= 16; ++i)
        for (int field = 0; field < 8; ++field)
            sheet.MondaiTbl[field][i] = copy[pools.RndList[i]][field];
}

// Two draws can meet in one division once their remainders are added (2 × 4 + 1 and
// 2 × 3 + 3 are both 9 ÷ 2), and the sheet would show that problem twice. Trading the
// remainders of such a problem with another's keeps every drawn pair and the spread of the
// remainders, and parts the two.
void separateRepeatedDivisions(ProblemTable& sheet, int n)
{
    auto repeated = [&sheet, n]() {
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (sheet.at(Field::A, i) == sheet.at(Field::A, j) && sheet.at(Field::B, i) == sheet.at(Field::B, j))
                    return j;
        return 0;
    };
    for (int attempt = 0; attempt < n * n; ++attempt) {
        const int j = repeated();
        if (j == 0)
            return;
        const int m = 1 + (j + attempt) % n;  // any other problem; a different one each try
        if (m == j)
            continue;
        const int xj = sheet.at(Field::A, j) - sheet.at(Field::Amari, j);
        const int xm = sheet.at(Field::A, m) - sheet.at(Field::Amari, m);
        std::swap(sheet.at(Field::Amari, j), sheet.at(Field::Amari, m));
        sheet.at(Field::A, j) = int16_t(xj + sheet.at(Field::Amari, j));
        sheet.at(Field::A, m) = int16_t(xm + sheet.at(Field::Amari, m));
    }
}

} // namespace

void GenerateProblems(RandomPools& pools, ProblemTable& sheet, int typ, int level)
{
    const int n = sheet.nMondai;
    const int li = levelIndex(level);
    switch (typ) {
    case kTypeAddition:
    case kTypeSubtraction:
    case kTypeMultiplication:
    case kTypeDivision:
        takeColumns(drawPairs(pools, typ, n, li), sheet, SimpleCode(typ));
        break;
    case kTypeWithRemainder: {
        // Remainders first; they are copied out before the next draw overwrites RndList.
        pools.Rnd_0(int16_t(n), 1, 9);
        for (int k = 1; k <= n; ++k)
            sheet.at(Field::Amari, k) = pools.RndList[k];
        takeColumns(drawPairs(pools, kTypeDivision, n, li), sheet, SimpleCode(kTypeWithRemainder));
        for (int k = 1; k <= n; ++k)
            sheet.at(Field::A, k) = int16_t(sheet.at(Field::A, k) + sheet.at(Field::Amari, k));
        separateRepeatedDivisions(sheet, n);
        break;
    }
    case kTypeCompound:
        generateCompound(pools, sheet);
        break;
    default:
        break;
    }
}

int CandidateCount(RandomPools& pools, int typ, int level)
{
    drawPairs(pools, typ == kTypeWithRemainder ? kTypeDivision : typ, 1, levelIndex(level));
    return pools.candidateCount();
}

void ComputeAnswers(ProblemTable& sheet)
{
    for (int k = 1; k <= sheet.nMondai; ++k) {
        const ProblemForm& form = FormOf(sheet.at(Field::Code, k));
        const int a = sheet.at(Field::A, k), b = sheet.at(Field::B, k);
        sheet.at(Field::Ans, k) = int16_t(form.answer(a, b, sheet.at(Field::C, k)));
        if (form.remainder)
            sheet.at(Field::Amari, k) = int16_t(b != 0 ? a - b * sheet.at(Field::Ans, k) : 0);
    }
}

static int selectedIndex(Window& form, const QString& name, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (form.control(name, i).Value())
            return i;
    return 0;
}

void MakeSheet(Window& form, Output& out, RandomPools& pools, ModuleState& module, Form1State& state,
               Form1Calls& calls)
{
    form.Cls();
    if (const int typ = selectedIndex(form, ctl::optTyp, 1, kTypeCount))
        module.Typ = float(typ);
    if (const int level = selectedIndex(form, ctl::optLevel, 1, kLevelCount))
        state.Level = int16_t(level);
    const int typ = int(module.Typ);
    ProblemTable& sheet = state.sheet;
    sheet.nMondai = int16_t(typ == kTypeCompound ? 16 : 16 * std::clamp<int>(state.Level, 1, kLevelCount));

    ResetSheetDisplay(form, sheet);
    LayoutSheet(form, sheet, typ, state.Level);
    out.PrintSize = sheet.FontSize;
    GenerateProblems(pools, sheet, typ, state.Level);
    ComputeAnswers(sheet);
    BuildProblemTexts(sheet);
    ShowSheet(form, sheet);
    DrawGrid(out, sheet);

    calls.Sousa(QStringLiteral("Mondai"));

    module.nCalc = 0;
    state.iM = 1;
    state.results.nWrong = 0;
    state.results.corrStarted = false;
    ShowCounters(form, module, state.iM);

    Control& answer = form.control(ctl::txtK);
    answer.SetFocus();
    Announce(&form, answer.accessibleName() + QLatin1Char(' ') + sheet.MondaiText[1], QStringLiteral("box"));
}

} // namespace tav
