#include "app/drill_window.h"

#include "product.h"

#include "drill/answer_entry.h"
#include "output/control_names.h"
#include "output/output.h"
#include "output/shared_controls.h"
#include "sheet/display.h"
#include "sheet/generation.h"
#include "sheet/problem_types.h"
#include "ui/announcer.h"
#include "ui/control_table.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <QAction>

namespace tav {

namespace {

using namespace table;
constexpr uint32_t kFrameTitle = 0x00FF8080u;
constexpr unsigned kChoice = Shown | Bold;

} // namespace

// One row of the menu bar: the item, its caption, and what a click on it does.
struct DrillWindow::MenuRow {
    DrillItem item;
    const char* caption;
    void (DrillWindow::*action)();
};

const DrillWindow::MenuRow DrillWindow::kMenu[] = {
    {DrillItem::Diagnostic, "(ﾒﾆｭｰ ﾊﾞｰ)", &DrillWindow::toggleDiagMode},
    {DrillItem::Sample, "        Sample", &DrillWindow::chooseSample},
    {DrillItem::Manuscript, "        問題 原稿", &DrillWindow::showManuscript},
    {DrillItem::AnswerSheet, "        正解付き問題", &DrillWindow::showAnswerSheet},
    {DrillItem::Print, "        印刷", &DrillWindow::print},
    {DrillItem::End, "        終了", &DrillWindow::endProgram},
    {DrillItem::ReadMe, "        1度は読んで下さい", &DrillWindow::showReadMe},
};

DrillWindow::DrillWindow(Platform& platform, RandomPools& pools, Output& out, ModuleState& module)
    : platform(platform), pools(pools), out(out), module(module),
      window_(std::make_unique<Window>(QStringLiteral("Form1")))
{
    createControls();
    createMenu();
    window_->onCloseRequest([this] { this->platform.endProgram(); });
    // The timer ticks for the life of the window and changes nothing.
    timer1_.setInterval(6000);
    timer1_.start();
}

DrillWindow::~DrillWindow() = default;

void DrillWindow::createControls()
{
    Window& w = *window_;
    addControls(w, {
        // kind     name        index caption       left   top   width height font    fore         back   flags
        {K::Frame,  ctl::fraTyp,   -1,   "種類",       300,   480,  1395, 1995,  9.75f,  kFrameTitle, kBack, kChoice},
        {K::Option, ctl::optTyp,    1,   TypeCaption(1),  60,    300,  1155, 195,   9.75f,  kText,       kBack, kChoice, ctl::fraTyp},
        {K::Option, ctl::optTyp,    2,   TypeCaption(2),  60,    540,  1155, 195,   9.75f,  kText,       kBack, kChoice, ctl::fraTyp},
        {K::Option, ctl::optTyp,    3,   TypeCaption(3),  60,    780,  1155, 195,   9.75f,  kText,       kBack, kChoice, ctl::fraTyp},
        {K::Option, ctl::optTyp,    4,   TypeCaption(4),  60,    1020, 1155, 195,   9.75f,  kText,       kBack, kChoice, ctl::fraTyp},
        {K::Option, ctl::optTyp,    5,   TypeCaption(5),  60,    1260, 1275, 195,   9.75f,  kText,       kBack, kChoice, ctl::fraTyp},
        {K::Option, ctl::optTyp,    6,   TypeCaption(6),  60,    1740, 1275, 195,   9.75f,  kText,       kBack, kChoice, ctl::fraTyp},
        {K::Label,  ctl::lblTyp,   -1,   "割り算",     360,   1500, 915,  195,   9.75f,  kBtnText,    kBtnFace, kChoice | AutoSize | Transparent, ctl::fraTyp},
        {K::Frame,  ctl::fraLevel, -1,   "レベル",     1860,  480,  855,  1275,  11.25f, kFrameTitle, kBack, kChoice},
        {K::Option, ctl::optLevel,  1,   "1",          120,   300,  555,  195,   11.25f, kText,       kBack, kChoice, ctl::fraLevel},
        {K::Option, ctl::optLevel,  2,   "2",          120,   540,  615,  195,   11.25f, kText,       kBack, kChoice, ctl::fraLevel},
        {K::Option, ctl::optLevel,  3,   "3",          120,   780,  555,  195,   11.25f, kText,       kBack, kChoice, ctl::fraLevel},
        {K::Option, ctl::optLevel,  4,   "4",          120,   1020, 615,  195,   11.25f, kText,       kBack, kChoice, ctl::fraLevel},
        {K::Label,  ctl::lblTitle, -1,   "lblTitle",   10500, 240,  960,  195,   9.75f,  0x000000FFu, kBtnFace, kChoice | AutoSize | Transparent},
    });
    addSharedControls(w, 5);
    addControls(w, {
        {K::TextBox, ctl::txtK,    -1,   "",           4740,  900,  555,  375,   14.25f, kText,       kBack, Centred},
        {K::Label,   ctl::lblA,    -1,   "…",          5520,  960,  300,  285,   14.25f, kText,       kBack, AutoSize},
        {K::TextBox, ctl::txtA,    -1,   "",           6000,  900,  555,  375,   14.25f, kText,       kBack, Centred},
        {K::TextBox, ctl::txtName, -1,   ctl::txtNameCaption, 11940, 8700, 2295, 435,   14.25f, kText,       kBack, Centred},
        {K::TextBox, ctl::txnInp,   1,   "1",          12900, 8160, 75,   315,   9.75f,  kText,       kBack, NoBorder | RightAligned},
        {K::TextBox, ctl::txmInp,   1,   "x",          13020, 8160, 195,  315},
        {K::TextBox, ctl::txtInp,   1,   "1",          13200, 8160, 195,  315},
        {K::TextBox, ctl::txdInp,   1,   "m",          13380, 8160, 195,  315},
    });
    connectControls();
    addControls(w, {
        {K::Line,    ctl::Line1,   -1,   "",           0,     0,    11580, 0,     9.75f, 0x00C0C000u, kBack, Shown},
        {K::Line,    ctl::Line2,   -1,   "",           11580, -120, 11580, 14393, 9.75f, 0x00C0C000u, kBack, Shown},
    });
}

void DrillWindow::connectControls()
{
    Window& w = *window_;
    for (int i = 1; i <= kTypeCount; ++i)
        w.control(ctl::optTyp, i).onClick([this](int index) { optTypClick(index); });
    for (int i = 1; i <= kLevelCount; ++i)
        w.control(ctl::optLevel, i).onClick([this](int index) { optLevelClick(index); });
    w.control(ctl::txtK).onEnter([this] {
        DrillRun run = drillRun();
        EnterInAnswerBox(run);
    });
    w.control(ctl::txtA).onEnter([this] {
        DrillRun run = drillRun();
        EnterInRemainderBox(run);
    });
    const std::pair<QString, const char*> boxes[] = {{ctl::txtK, "答え"}, {ctl::txtA, "余り"}, {ctl::txtName, ctl::txtNameCaption}};
    for (const auto& [box, spoken] : boxes)
        w.control(box).setAccessibleName(QString::fromUtf8(spoken));
    // The answer boxes want plain digits and speak the problem beside them; names are typed
    // in Japanese, so the name box asks for nothing.
    for (const QString& box : {ctl::txtK, ctl::txtA}) {
        w.control(box).setInputMethodHints(Qt::ImhDigitsOnly);
        w.control(box).describeWith(ctl::lblM, ctl::kCurrentProblem);
    }

    // The guide parks the focus in txtEsc; from there Tab runs through the choices in reading
    // order, then the boxes of the drill.
    std::vector<std::pair<QString, int>> order{{ctl::txtEsc, -1}};
    for (int i = 1; i <= kTypeCount; ++i)
        order.emplace_back(ctl::optTyp, i);
    for (int i = 1; i <= kLevelCount; ++i)
        order.emplace_back(ctl::optLevel, i);
    for (const auto& box : boxes)
        order.emplace_back(box.first, -1);
    w.setTabOrder(std::move(order));
}

void DrillWindow::createMenu()
{
    for (const MenuRow& row : kMenu) {
        Q_ASSERT(window_->menuItems().size() == int(row.item));  // the bar follows DrillItem
        window_->addMenuItem(QString::fromUtf8(row.caption), [this, &row] { (this->*row.action)(); });
    }
}

void DrillWindow::choose(DrillItem item)
{
    for (const MenuRow& row : kMenu)
        if (row.item == item)
            (this->*row.action)();
}

QAction* DrillWindow::menuAction(DrillItem item) const { return window_->menuItems().value(int(item)); }

void DrillWindow::Load(bool shown)
{
    out.PubObj = window_.get();
    if (shown)
        window_->show();
    module.AuthorName = QStringLiteral("Q.Varno");
    module.SubjectName = QStringLiteral("算数");
    module.SubFolder = QString();
    module.TitleText = QStringLiteral(TAVELMO_NAME);
    window_->control(ctl::lblTitle).setCaption(module.TitleText);
    window_->setWindowTitle(QStringLiteral("C:\\QV\\勉強\\") + module.TitleText + QStringLiteral("    Form1") +
                            QString(20, QLatin1Char(' ')) + module.AuthorName);
    module.VersionDate = QStringLiteral("2007/05/01");
    StartScreen();
    InitStatusLabels();
}

void DrillWindow::StartScreen()
{
    // A general routine: it works on the output window and passes over what that lacks.
    Window* target = out.PubObj;
    if (!target)
        return;
    Window& w = *target;
    w.setWindowTitle(QStringLiteral("C:\\QV\\") + module.SubjectName + QLatin1Char('\\') + module.SubFolder +
                     QLatin1Char('\\') + module.TitleText + QStringLiteral("    Form1") +
                     QString(20, QLatin1Char(' ')) + module.AuthorName);
    applyChanges(w, {
        {.name = ctl::lblL_Moji, .back = 0, .left = 250, .visible = true},
        {.name = ctl::txtEsc, .fore = 0, .back = 0, .left = 205.259f, .top = 1},
        {.name = ctl::lblAN, .left = 1, .top = 1.5f},
        {.name = ctl::lblSousa, .first = 0, .last = 9, .back = 0, .visible = false},
        // The guide's heading, its line and its hint.
        {.name = ctl::lblSousa, .first = 0, .last = 0, .caption = "操作", .fontSize = 11, .fore = 3, .left = 10, .top = 1, .bold = true, .underline = true},
        {.name = ctl::lblSousa, .first = 1, .last = 1, .fontSize = 10, .fore = 3, .left = 23, .top = 1, .bold = false, .underline = false},
        {.name = ctl::lblSousa, .first = 3, .last = 3, .fontSize = 8, .fore = 1, .left = 90, .top = 1, .bold = false, .underline = false},
        {.name = ctl::lblOOF, .first = 0, .last = 200, .backStyle = 0, .visible = true},
        {.name = ctl::lblM, .first = 0, .last = 100, .backStyle = 0, .visible = true},
        {.name = ctl::lblRem, .first = 0, .last = 20, .backStyle = 0, .visible = true},
        {.name = ctl::lblUse, .visible = false},
        {.name = ctl::lblCut, .visible = false},
        {.name = ctl::optUse, .first = 0, .last = 50, .visible = false},
        {.name = ctl::optCut, .first = 0, .last = 50, .visible = false},
    });
}

void DrillWindow::InitStatusLabels()
{
    Window& w = *window_;
    state.iM = 0;
    for (int k = 0; k <= ctl::rem::Last; ++k)
        w.control(ctl::lblRem, k).setCaption(QString());
    CheckChoices();

    applyChanges(w, {
        {.name = ctl::lblRem, .first = 1, .last = 1, .fontSize = 12, .fore = 1, .left = 60, .top = 15, .bold = true, .visible = true},
        {.name = ctl::lblRem, .first = 2, .last = 2, .fontSize = 11, .fore = 1, .left = 60, .top = 26, .bold = true, .visible = true},
        {.name = ctl::lblRem, .first = 3, .last = 3, .fontSize = 11, .fore = 9, .left = 140, .top = 10, .bold = false, .visible = true},
        {.name = ctl::lblRem, .first = 4, .last = 4, .fontSize = 11, .fore = 9, .left = 140, .top = 18, .bold = false, .visible = true},
        {.name = ctl::lblRem, .first = 11, .last = 11, .fontSize = 10, .fore = 3, .left = 240, .top = 20, .bold = false, .visible = true},
        {.name = ctl::lblRem, .first = 12, .last = 12, .fontSize = 10, .fore = 3, .left = 235, .top = 25, .bold = false, .visible = true},
    });
    ShowProblemIndex(w, state.iM);
    ShowCalcCount(w, module.nCalc);
}

void DrillWindow::Sousa(const QString& word)
{
    Window& w = *window_;
    w.control(ctl::txtEsc).SetFocus();
    QString lines[7];
    if (word == QLatin1String("Typ") || word == QLatin1String("Level")) {
        const QString item = word == QLatin1String("Typ") ? QStringLiteral("種類") : QStringLiteral("ﾚﾍﾞﾙ");
        lines[ctl::sousa::Line] = item + QStringLiteral(" を 指定して下さい");
        lines[ctl::sousa::Hint] = QStringLiteral("ﾏｳｽの矢印を ") + item +
                   QStringLiteral(" の何れかの〇に合わせ、ﾏｳｽの左ﾎﾞﾀﾝをｸﾘｯｸして下さい");
    } else if (word == QLatin1String("Mondai")) {
        lines[ctl::sousa::Line] = QStringLiteral("答え を 入れて Enter キー を 押す");
    } else if (word == QLatin1String("End")) {
        lines[ctl::sousa::Line] = QStringLiteral("種類 か レベル の変更がなければ ﾒﾆｭ-ﾊﾞ- の 何れか") + QStringLiteral(" を ｸﾘｯｸして下さい");
    } else {
        platform.messageBox(word + QStringLiteral(" の 文字が ない"), QStringLiteral("Private Sub Sousa"),
                            MessageIcon::Critical);
    }
    w.control(ctl::lblSousa, ctl::sousa::Heading).setVisible(true);
    for (int i = ctl::sousa::Line; i <= 6; ++i) {
        Control& line = w.control(ctl::lblSousa, i);
        line.setVisible(false);
        line.setCaption(lines[i]);
        if (!lines[i].trimmed().isEmpty())
            line.setVisible(true);
    }
    // The focus holder is named by the instruction, so that a screen reader says it when the
    // window opens or the user comes back to it.
    w.control(ctl::txtEsc).setAccessibleName(lines[ctl::sousa::Line]);
    Announce(&w, lines[ctl::sousa::Line], QStringLiteral("guide"));
}

void DrillWindow::ClearGuide()
{
    Window* target = out.PubObj;
    if (!target)
        return;
    target->control(ctl::lblSousa, ctl::sousa::Heading).setVisible(false);
    for (int i = ctl::sousa::Line; i <= ctl::sousa::Last; ++i)
        target->control(ctl::lblSousa, i).setCaption(QString());
}

void DrillWindow::highlight(const QString& group, int count, int selected)
{
    for (int i = 1; i <= count; ++i)
        window_->control(group, i).setForeColor(ColorOf(9));
    window_->control(group, selected).setForeColor(ColorOf(1));
}

void DrillWindow::optTypClick(int index)
{
    module.Typ = float(index);
    highlight(ctl::optTyp, kTypeCount, index);
    if (!TypeHasLevels(index)) {
        window_->control(ctl::fraLevel).setVisible(false);
        ClearGuide();
        makeSheet();
        return;
    }
    window_->control(ctl::fraLevel).setVisible(true);
    CheckChoices();
}

void DrillWindow::optLevelClick(int index)
{
    highlight(ctl::optLevel, kLevelCount, index);
    CheckChoices();
}

void DrillWindow::CheckChoices()
{
    auto anySelected = [this](const QString& group, int count) {
        for (int i = 1; i <= count; ++i)
            if (window_->control(group, i).Value())
                return true;
        return false;
    };
    // The compound type, last of the buttons, builds its sheet on its own click.
    if (!anySelected(ctl::optTyp, kTypeCompound - 1)) {
        Sousa(QStringLiteral("Typ"));
        return;
    }
    if (!anySelected(ctl::optLevel, kLevelCount)) {
        Sousa(QStringLiteral("Level"));
        return;
    }
    makeSheet();
}

void DrillWindow::makeSheet()
{
    MakeSheet(*window_, out, pools, module, state, *this);
    if (onSheetStarted)
        onSheetStarted();
}

void DrillWindow::DrillEnded()
{
    if (onDrillEnded)
        onDrillEnded();
}

void DrillWindow::toggleDiagMode()
{
    module.DiagMode = module.DiagMode ? 0 : -1;
    window_->control(ctl::lblAN).setVisible(module.DiagMode != 0);
}

void DrillWindow::chooseSample()
{
    window_->control(ctl::optTyp, 1).setValue(true);
    window_->control(ctl::optLevel, 1).setValue(true);
    CheckChoices();
}

void DrillWindow::showManuscript() { ShowManuscript(*window_, *this, platform.shortDate()); }

void DrillWindow::showAnswerSheet() { ShowAnswerSheet(*window_, state.sheet, platform); }

void DrillWindow::print()
{
    if (onPrint)
        onPrint();
}

void DrillWindow::endProgram() { platform.endProgram(); }

void DrillWindow::showReadMe()
{
    if (onShowReadMe)
        onShowReadMe();
}

} // namespace tav
