/*
 * Builds controls shared by windows from places given in twips. specAt makes the base spec with
 * its kind's colours; addLine adds a visible line; addSharedControls adds label arrays on 120-twip
 * grids, option blocks, frames with the controls they hold, and command buttons. Most specs keep
 * the default hidden state, so these stay parked until code shows them. A control held by a frame
 * names it in its frame field and is added after it, and selectedWait picks which optWait starts
 * selected.
 */
#include "ui/parked_controls.h"

#include "ui/window.h"

namespace tav {

// All four measures are converted from twips; visible and the remaining fields keep the
// ControlSpec defaults.
ControlSpec specAt(ControlKind kind, const QString& name, int index, const QString& caption,
                   double left, double top, double width, double height)
{
    ControlSpec s;
    s.kind = kind;
    s.name = name;
    s.index = index;
    s.caption = caption;
    s.left = twips(left);
    s.top = twips(top);
    s.width = twips(width);
    s.height = twips(height);
    // A control given no colours of its own has its kind's: text boxes the window's,
    // everything else the button face and button text.
    if (kind != ControlKind::TextBox) {
        s.backColor = kSysButtonFace;
        s.foreColor = kSysButtonText;
    }
    return s;
}

// The second end point goes in x2/y2, not width/height, which stay 0; the colour is the line's
// foreColor.
void addLine(Window& window, const QString& name, double x1, double y1, double x2, double y2,
             uint32_t colour)
{
    ControlSpec s = specAt(ControlKind::Line, name, -1, QString(), x1, y1, 0, 0);
    s.x2 = twips(x2);
    s.y2 = twips(y2);
    s.foreColor = colour;
    s.visible = true;
    window.add(s);
}

namespace {

// x and y give the twips place of element i; the non-capturing lambdas at the call sites convert
// to these function pointers. AutoSize is set, so width and height are only the starting size.
void addLabelArray(Window& w, const QString& name, int count, double width, double height,
                   uint32_t back, double (*x)(int), double (*y)(int), float fontSize = 9.75f)
{
    for (int i = 0; i < count; ++i) {
        ControlSpec s = specAt(ControlKind::Label, name, i, QString(), x(i), y(i), width, height);
        s.autoSize = true;
        s.backColor = back;
        s.fontSize = fontSize;
        w.add(s);
    }
}

// Indices 0 to 50, four to a column, columns 180 twips apart: i = 5 sits at left + 180, top + 180,
// and i = 50 at column 12, row 2.
void addOptionBlock(Window& w, const QString& name, double left, double top)
{
    for (int i = 0; i <= 50; ++i) {
        ControlSpec s = specAt(ControlKind::Option, name, i, QStringLiteral("Option1"),
                               left + 180 * (i / 4), top + 180 * (i % 4), 195, 195);
        // Window colours replace the button colours specAt gave this option.
        s.backColor = kSysWindowBack;
        s.foreColor = kSysWindowText;
        w.add(s);
    }
}

} // namespace

void addSharedControls(Window& w, int selectedWait)
{
    // Index 0 stands alone at 12000, 4320; indices 1 to 100 fill rows of 20 from 4440, so k = 21
    // lands at 12000, 4560.
    addLabelArray(w, QStringLiteral("lblM"), 101, 75, 75, 0x00FFFF00u,
                  [](int k) { return k == 0 ? 12000.0 : 12000.0 + 120 * ((k - 1) % 20); },
                  [](int k) { return k == 0 ? 4320.0 : 4440.0 + 120 * ((k - 1) / 20); });
    // Index 0 at 5160; indices 1 to 20 form one row at 5280, 120 twips apart.
    addLabelArray(w, QStringLiteral("lblRem"), 21, 75, 75, 0x00808080u,
                  [](int k) { return k == 0 ? 12000.0 : 12000.0 + 120 * (k - 1); },
                  [](int k) { return k == 0 ? 5160.0 : 5280.0; });
    addLabelArray(w, QStringLiteral("lblSousa"), 10, 90, 105, kSysWindowBack,
                  [](int i) { return 12360.0 + 120 * i; }, [](int) { return 2820.0; }, 8.25f);
    // Index 0 alone; indices 1 to 200 fill ten rows of 20 from 2940.
    addLabelArray(w, QStringLiteral("lblOOF"), 201, 75, 90, 0x0000C000u,
                  [](int k) { return k == 0 ? 12000.0 : 12000.0 + 120 * ((k - 1) % 20); },
                  [](int k) { return k == 0 ? 2820.0 : 2940.0 + 120 * ((k - 1) / 20); });
    // addLabelArray takes no text colour, so it is set after adding, through the window's lookup
    // by name and index.
    for (int k = 0; k <= 200; ++k)
        w.control(QStringLiteral("lblOOF"), k).setForeColor(k == 0 ? 0x00FF0000u : 0);

    ControlSpec dot = specAt(ControlKind::Label, QStringLiteral("lblAN"), -1, QStringLiteral("●"),
                             12180, 2820, 135, 135);
    dot.foreColor = 0x0080FF80u;
    dot.fontSize = 8.25f;
    w.add(dot);

    ControlSpec measure = specAt(ControlKind::Label, QStringLiteral("lblL_Moji"), -1, QString(),
                                 12180, 4320, 75, 75);
    measure.autoSize = true;
    measure.backColor = 0x00FF80FFu;
    measure.foreColor = kSysWindowText;
    w.add(measure);

    // Shown, borderless and focusOnly.
    ControlSpec esc = specAt(ControlKind::TextBox, QStringLiteral("txtEsc"), -1, QString(),
                             13560, 2820, 105, 135);
    esc.border = false;
    esc.focusOnly = true;  // its blinking caret would be the one thing showing
    esc.backColor = 0x000000FFu;
    esc.foreColor = 0x00FFFFFFu;
    esc.visible = true;
    w.add(esc);

    ControlSpec ref = specAt(ControlKind::Frame, QStringLiteral("fraRef"), -1,
                             QStringLiteral("参考"), 11940, 8040, 855, 435);
    ref.backColor = kSysWindowBack;
    ref.foreColor = 0x000000FFu;
    w.add(ref);
    ControlSpec lblRef = specAt(ControlKind::Label, QStringLiteral("lblRef"), -1,
                                QStringLiteral("lblRef"), 105, 210, 630, 195);
    lblRef.autoSize = true;
    lblRef.backColor = kSysWindowBack;
    lblRef.foreColor = kSysWindowText;
    lblRef.visible = true;
    lblRef.frame = ref.name;
    w.add(lblRef);

    ControlSpec wait = specAt(ControlKind::Frame, QStringLiteral("fraWait"), -1,
                              QStringLiteral("待ち時間"), 13680, 240, 1035, 2415);
    wait.backColor = kSysWindowBack;
    wait.foreColor = 0x000000FFu;
    w.add(wait);
    // With selectedWait outside 0 to 7 no option starts selected.
    const char* waits[] = {"0.25", "0.4", "0.63", "1", "1.6", "2.5", "4", "6.3"};
    for (int i = 0; i < 8; ++i) {
        ControlSpec s = specAt(ControlKind::Option, QStringLiteral("optWait"), i,
                               QString::fromLatin1(waits[i]), 120, 480 + 240 * i, 855, 195);
        s.visible = true;
        s.frame = wait.name;
        s.value = i == selectedWait;
        s.backColor = kSysWindowBack;
        s.foreColor = kSysWindowText;
        w.add(s);
    }
    ControlSpec sec = specAt(ControlKind::Label, QStringLiteral("Label1"), -1,
                             QStringLiteral("(sec)"), 120, 180, 525, 195);
    sec.autoSize = true;
    sec.opaque = false;
    sec.visible = true;
    sec.frame = wait.name;
    w.add(sec);

    // The command buttons keep specAt's button colours unless a back colour is set below.
    ControlSpec calc = specAt(ControlKind::Command, QStringLiteral("cmdCalc"), -1,
                              QStringLiteral("Calc"), 11880, 300, 675, 255);
    calc.bold = true;
    w.add(calc);
    ControlSpec pause = specAt(ControlKind::Command, QStringLiteral("cmdPause"), -1,
                               QStringLiteral("Pause"), 11880, 720, 1590, 315);
    pause.backColor = 0x00C0FFFFu;
    pause.fontSize = 11.25f;
    pause.bold = true;
    w.add(pause);
    ControlSpec end = specAt(ControlKind::Command, QStringLiteral("cmdEnd"), -1,
                             QStringLiteral("End"), 12660, 240, 555, 315);
    end.backColor = 0x00C0FFFFu;
    end.bold = true;
    w.add(end);

    addOptionBlock(w, QStringLiteral("optUse"), 11940, 5520);
    addOptionBlock(w, QStringLiteral("optCut"), 11940, 6420);
    // name + 3 skips the first three characters, so the captions are "Use" and "Cut"; each label's
    // top matches its option block.
    for (auto [name, top, width] : {std::tuple{"lblUse", 5520, 375}, std::tuple{"lblCut", 6420, 360}}) {
        ControlSpec s = specAt(ControlKind::Label, QString::fromLatin1(name), -1,
                               QString::fromLatin1(name + 3), 11940, top, width, 195);
        s.autoSize = true;
        s.opaque = false;
        s.foreColor = 0x000000FFu;
        s.bold = true;
        w.add(s);
    }
    // Back colour 0, set after specAt's button face.
    ControlSpec ms = specAt(ControlKind::Label, QStringLiteral("lblMs"), -1, QString(), 12360,
                            4320, 75, 75);
    ms.autoSize = true;
    ms.backColor = 0;
    w.add(ms);
}

} // namespace tav
