#include "output/control_names.h"
#include "output/shared_controls.h"

#include "ui/control_table.h"

namespace tav {

namespace {

using namespace table;
constexpr uint32_t kRed = 0x000000FFu;

} // namespace

void addSharedControls(Window& w, int selectedWait)
{
    const auto wait = [selectedWait](int i) { return i == selectedWait ? Selected | Shown : Shown; };
    addControls(w, {
        // kind      name         index caption   left   top    width height font   fore         back         flags
        {K::Label,   ctl::lblM,       0,   "",       12000, 4320,  75,   75,    9.75f, kBtnText,    0x00FFFF00u, AutoSize},
        {K::Label,   ctl::lblM,       1,   "",       12000, 4440,  75,   75,    9.75f, kBtnText,    0x00FFFF00u, AutoSize, {}, {100, 120, 120, 20}},
        {K::Label,   ctl::lblRem,     0,   "",       12000, 5160,  75,   75,    9.75f, kBtnText,    0x00808080u, AutoSize},
        {K::Label,   ctl::lblRem,     1,   "",       12000, 5280,  75,   75,    9.75f, kBtnText,    0x00808080u, AutoSize, {}, {20, 120}},
        {K::Label,   ctl::lblSousa,   0,   "",       12360, 2820,  90,   105,   8.25f, kBtnText,    kBack,       AutoSize, {}, {10, 120}},
        {K::Label,   ctl::lblOOF,     0,   "",       12000, 2820,  75,   90,    9.75f, 0x00FF0000u, 0x0000C000u, AutoSize},
        {K::Label,   ctl::lblOOF,     1,   "",       12000, 2940,  75,   90,    9.75f, 0,           0x0000C000u, AutoSize, {}, {200, 120, 120, 20}},
        {K::Label,   ctl::lblAN,     -1,   "●",      12180, 2820,  135,  135,   8.25f, 0x0080FF80u, kBtnFace},
        {K::Label,   ctl::lblL_Moji, -1,   "",       12180, 4320,  75,   75,    9.75f, kText,       0x00FF80FFu, AutoSize},
        // txtEsc holds the focus: its blinking caret would be the one thing showing.
        {K::TextBox, ctl::txtEsc,    -1,   "",       13560, 2820,  105,  135,   9.75f, 0x00FFFFFFu, kRed,        Shown | NoBorder | FocusOnly},
        {K::Frame,   ctl::fraRef,    -1,   "参考",   11940, 8040,  855,  435,   9.75f, kRed,        kBack},
        {K::Label,   ctl::lblRef,    -1,   "lblRef", 105,   210,   630,  195,   9.75f, kText,       kBack,       Shown | AutoSize, ctl::fraRef},
        {K::Frame,   ctl::fraWait,   -1,   "待ち時間", 13680, 240, 1035, 2415,  9.75f, kRed,       kBack},
        {K::Option,  ctl::optWait,    0,   "0.25",   120,   480,   855,  195,   9.75f, kText,       kBack,       wait(0), ctl::fraWait},
        {K::Option,  ctl::optWait,    1,   "0.4",    120,   720,   855,  195,   9.75f, kText,       kBack,       wait(1), ctl::fraWait},
        {K::Option,  ctl::optWait,    2,   "0.63",   120,   960,   855,  195,   9.75f, kText,       kBack,       wait(2), ctl::fraWait},
        {K::Option,  ctl::optWait,    3,   "1",      120,   1200,  855,  195,   9.75f, kText,       kBack,       wait(3), ctl::fraWait},
        {K::Option,  ctl::optWait,    4,   "1.6",    120,   1440,  855,  195,   9.75f, kText,       kBack,       wait(4), ctl::fraWait},
        {K::Option,  ctl::optWait,    5,   "2.5",    120,   1680,  855,  195,   9.75f, kText,       kBack,       wait(5), ctl::fraWait},
        {K::Option,  ctl::optWait,    6,   "4",      120,   1920,  855,  195,   9.75f, kText,       kBack,       wait(6), ctl::fraWait},
        {K::Option,  ctl::optWait,    7,   "6.3",    120,   2160,  855,  195,   9.75f, kText,       kBack,       wait(7), ctl::fraWait},
        {K::Label,   ctl::Label1,    -1,   "(sec)",  120,   180,   525,  195,   9.75f, kBtnText,    kBtnFace,       Shown | AutoSize | Transparent, ctl::fraWait},
        {K::Command, ctl::cmdCalc,   -1,   "Calc",   11880, 300,   675,  255,   9.75f, kBtnText,    kBtnFace,       Bold},
        {K::Command, ctl::cmdPause,  -1,   "Pause",  11880, 720,   1590, 315,   11.25f, kBtnText,      0x00C0FFFFu, Bold},
        {K::Command, ctl::cmdEnd,    -1,   "End",    12660, 240,   555,  315,   9.75f, kBtnText,       0x00C0FFFFu, Bold},
        {K::Option,  ctl::optUse,     0,   "Option1", 11940, 5520, 195,  195,   9.75f, kText,       kBack,       0, {}, {51, 180, 180, 4, true}},
        {K::Option,  ctl::optCut,     0,   "Option1", 11940, 6420, 195,  195,   9.75f, kText,       kBack,       0, {}, {51, 180, 180, 4, true}},
        {K::Label,   ctl::lblUse,    -1,   "Use",    11940, 5520,  375,  195,   9.75f, kRed,        kBtnFace,       AutoSize | Transparent | Bold},
        {K::Label,   ctl::lblCut,    -1,   "Cut",    11940, 6420,  360,  195,   9.75f, kRed,        kBtnFace,       AutoSize | Transparent | Bold},
        {K::Label,   ctl::lblMs,     -1,   "",       12360, 4320,  75,   75,    9.75f, kBtnText,    0,           AutoSize},
    });
}

} // namespace tav
