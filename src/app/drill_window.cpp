#include "app/drill_window.h"

#include "drill/answer_entry.h"
#include "sheet/display.h"
#include "sheet/generation.h"
#include "ui/output.h"
#include "ui/parked_controls.h"
#include "ui/platform.h"
#include "ui/window.h"

namespace tav {

namespace {

const QString kSousa = QStringLiteral("lblSousa");
const QString kRem = QStringLiteral("lblRem");
const QString kTyp = QStringLiteral("optTyp");
const QString kLevel = QStringLiteral("optLevel");
constexpr uint32_t kFrameTitle = 0x00FF8080u;

ControlSpec visibleSpec(ControlSpec s)
{
    s.visible = true;
    return s;
}

} // namespace

DrillWindow::DrillWindow(Platform& platform, RandomPools& pools, Output& out, ModuleState& module)
    : DrillContext(platform, pools, out, module), window_(std::make_unique<Window>(QStringLiteral("Form1")))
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
    ControlSpec typFrame = visibleSpec(specAt(ControlKind::Frame, QStringLiteral("fraTyp"), -1,
                                              QStringLiteral("種類"), 300, 480, 1395, 1995));
    typFrame.backColor = kSysWindowBack;
    typFrame.foreColor = kFrameTitle;
    typFrame.bold = true;
    w.add(typFrame);
    const char* types[] = {"足し算", "引き算", "掛け算", "割り算", "余り付き", "複合計算"};
    const int typTops[] = {300, 540, 780, 1020, 1260, 1740};
    for (int i = 1; i <= 6; ++i) {
        ControlSpec s = visibleSpec(specAt(ControlKind::Option, kTyp, i, QString::fromUtf8(types[i - 1]), 60,
                                           typTops[i - 1], i <= 4 ? 1155 : 1275, 195));
        s.bold = true;
        s.backColor = kSysWindowBack;
        s.foreColor = kSysWindowText;
        s.frame = typFrame.name;
        w.add(s).onClick([this](int index) { optTypClick(index); });
    }
    ControlSpec typSecondLine = visibleSpec(specAt(ControlKind::Label, QStringLiteral("lblTyp"), -1,
                                                   QStringLiteral("割り算"), 360, 1500, 915, 195));
    typSecondLine.autoSize = true;
    typSecondLine.opaque = false;
    typSecondLine.bold = true;
    typSecondLine.frame = typFrame.name;
    w.add(typSecondLine);

    ControlSpec levelFrame = visibleSpec(specAt(ControlKind::Frame, QStringLiteral("fraLevel"), -1,
                                                QStringLiteral("レベル"), 1860, 480, 855, 1275));
    levelFrame.backColor = kSysWindowBack;
    levelFrame.foreColor = kFrameTitle;
    levelFrame.fontSize = 11.25f;
    levelFrame.bold = true;
    w.add(levelFrame);
    for (int i = 1; i <= 4; ++i) {
        ControlSpec s = visibleSpec(specAt(ControlKind::Option, kLevel, i, QString::number(i), 120,
                                           300 + 240 * (i - 1), i % 2 ? 555 : 615, 195));
        s.fontSize = 11.25f;
        s.bold = true;
        s.backColor = kSysWindowBack;
        s.foreColor = kSysWindowText;
        s.frame = levelFrame.name;
        w.add(s).onClick([this](int index) { optLevelClick(index); });
    }

    ControlSpec title = visibleSpec(specAt(ControlKind::Label, QStringLiteral("lblTitle"), -1,
                                           QStringLiteral("lblTitle"), 10500, 240, 960, 195));
    title.autoSize = true;
    title.opaque = false;
    title.foreColor = 0x000000FFu;
    title.bold = true;
    w.add(title);

    addSharedControls(w, 5);

    auto answerBox = [&w](const char* name, const QString& text, double left, double top, double width,
                          double height) -> Control& {
        ControlSpec s = specAt(ControlKind::TextBox, QString::fromLatin1(name), -1, text, left, top, width, height);
        s.centred = true;
        s.fontSize = 14.25f;
        return w.add(s);
    };
    Control& answer = answerBox("txtK", QString(), 4740, 900, 555, 375);
    answer.onEnter([this] { EnterInAnswerBox(*this); });
    answer.setAccessibleName(QStringLiteral("答え"));
    answer.setInputMethodHints(Qt::ImhDigitsOnly);
    answer.describeWith(QStringLiteral("lblM"), 0);
    ControlSpec sign = specAt(ControlKind::Label, QStringLiteral("lblA"), -1, QStringLiteral("…"), 5520, 960, 300, 285);
    sign.autoSize = true;
    sign.fontSize = 14.25f;
    sign.backColor = kSysWindowBack;
    sign.foreColor = kSysWindowText;
    w.add(sign);
    Control& remainder = answerBox("txtA", QString(), 6000, 900, 555, 375);
    remainder.onEnter([this] { EnterInRemainderBox(*this); });
    remainder.setAccessibleName(QStringLiteral("余り"));
    remainder.setInputMethodHints(Qt::ImhDigitsOnly);
    remainder.describeWith(QStringLiteral("lblM"), 0);
    answerBox("txtName", QStringLiteral("氏名"), 11940, 8700, 2295, 435).setAccessibleName(QStringLiteral("氏名"));

    const char* inputs[][2] = {{"txnInp", "1"}, {"txmInp", "x"}, {"txtInp", "1"}, {"txdInp", "m"}};
    const int inputLefts[] = {12900, 13020, 13200, 13380};
    for (int i = 0; i < 4; ++i) {
        ControlSpec s = specAt(ControlKind::TextBox, QString::fromLatin1(inputs[i][0]), 1,
                               QString::fromLatin1(inputs[i][1]), inputLefts[i], 8160, i == 0 ? 75 : 195, 315);
        s.border = i != 0;
        s.rightAligned = i == 0;
        w.add(s);
    }

    // The guide parks the focus in txtEsc; from there Tab runs through the choices in reading
    // order, then the boxes of the drill.
    std::vector<std::pair<QString, int>> order{{QStringLiteral("txtEsc"), -1}};
    for (int i = 1; i <= 6; ++i)
        order.emplace_back(kTyp, i);
    for (int i = 1; i <= 4; ++i)
        order.emplace_back(kLevel, i);
    for (const char* box : {"txtK", "txtA", "txtName"})
        order.emplace_back(QString::fromLatin1(box), -1);
    w.setTabOrder(std::move(order));

    addLine(w, QStringLiteral("Line1"), 0, 0, 11580, 0, 0x00C0C000u);
    addLine(w, QStringLiteral("Line2"), 11580, -120, 11580, 14393, 0x00C0C000u);
}

void DrillWindow::createMenu()
{
    const char* captions[] = {"(ﾒﾆｭｰ ﾊﾞｰ)", "        Sample", "        問題 原稿", "        正解付き問題",
                              "        印刷", "        終了", "        1度は読んで下さい"};
    for (int i = 0; i < 7; ++i)
        window_->addMenuItem(QString::fromUtf8(captions[i]), [this, i] { menuClick(i); });
}

void DrillWindow::Load(bool shown)
{
    out.PubObj = window_.get();
    if (shown)
        window_->show();
    module.AuthorName = QStringLiteral("Q.Varno");
    module.SubjectName = QStringLiteral("算数");
    module.SubFolder = QString();
    module.TitleText = QStringLiteral("Tavelmo_7");
    window_->control(QStringLiteral("lblTitle")).setCaption(module.TitleText);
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
    Control& measure = w.control(QStringLiteral("lblL_Moji"));
    measure.setVisible(true);
    measure.setBackColor(ColorOf(0));
    measure.setLeft(250);
    Control& esc = w.control(QStringLiteral("txtEsc"));
    esc.setBackColor(ColorOf(0));
    esc.setForeColor(ColorOf(0));
    esc.setLeft(205.259f);
    esc.setTop(1);
    Control& dot = w.control(QStringLiteral("lblAN"));
    dot.setLeft(1);
    dot.setTop(1.5f);

    for (int i = 0; i <= 9; ++i) {
        Control& line = w.control(kSousa, i);
        line.setBackColor(ColorOf(0));
        line.setVisible(false);
    }
    struct GuideLine { int index; const char* caption; float size; int colour; float left; bool heading; };
    const GuideLine guide[] = {{0, "操作", 11, 3, 10, true}, {1, nullptr, 10, 3, 23, false}, {3, nullptr, 8, 1, 90, false}};
    for (const GuideLine& g : guide) {
        Control& line = w.control(kSousa, g.index);
        if (g.caption)
            line.setCaption(QString::fromUtf8(g.caption));
        line.setFontSize(g.size);
        line.setForeColor(ColorOf(g.colour));
        line.setLeft(g.left);
        line.setTop(1);
        line.setFontBold(g.heading);
        line.setFontUnderline(g.heading);
    }
    measure.setVisible(true);

    for (int k = 0; k <= 200; ++k) {
        Control& spare = w.control(QStringLiteral("lblOOF"), k);
        spare.setBackStyle(0);
        spare.setVisible(true);
    }
    for (int k = 0; k <= 100; ++k) {
        Control& cell = w.control(QStringLiteral("lblM"), k);
        cell.setBackStyle(0);
        cell.setVisible(true);
    }
    for (int k = 0; k <= 20; ++k) {
        Control& status = w.control(kRem, k);
        status.setBackStyle(0);
        status.setVisible(true);
    }
    w.control(QStringLiteral("lblUse")).setVisible(false);
    w.control(QStringLiteral("lblCut")).setVisible(false);
    for (int k = 0; k <= 50; ++k) {
        w.control(QStringLiteral("optUse"), k).setVisible(false);
        w.control(QStringLiteral("optCut"), k).setVisible(false);
    }
}

void DrillWindow::InitStatusLabels()
{
    Window& w = *window_;
    f.iM = 0;
    for (int k = 0; k <= 20; ++k)
        w.control(kRem, k).setCaption(QString());
    CheckChoices();

    struct StatusLine { int index; float size; float left; float top; int colour; bool bold; };
    const StatusLine lines[] = {{1, 12, 60, 15, 1, true},  {2, 11, 60, 26, 1, true},  {3, 11, 140, 10, 9, false},
                                {4, 11, 140, 18, 9, false}, {11, 10, 240, 20, 3, false}, {12, 10, 235, 25, 3, false}};
    for (const StatusLine& s : lines) {
        Control& line = w.control(kRem, s.index);
        line.setFontSize(s.size);
        line.setLeft(s.left);
        line.setTop(s.top);
        line.setForeColor(ColorOf(s.colour));
        line.setFontBold(s.bold);
        line.setVisible(true);
    }
    w.control(kRem, 11).setCaption(QStringLiteral("iM =") + Str(f.iM));
    w.control(kRem, 12).setCaption(QStringLiteral("nCalc =") + Str(module.nCalc));
}

void DrillWindow::Sousa(const QString& word)
{
    Window& w = *window_;
    w.control(QStringLiteral("txtEsc")).SetFocus();
    QString lines[7];
    if (word == QLatin1String("Typ") || word == QLatin1String("Level")) {
        const QString item = word == QLatin1String("Typ") ? QStringLiteral("種類") : QStringLiteral("ﾚﾍﾞﾙ");
        lines[1] = item + QStringLiteral(" を 指定して下さい");
        lines[3] = QStringLiteral("ﾏｳｽの矢印を ") + item +
                   QStringLiteral(" の何れかの〇に合わせ、ﾏｳｽの左ﾎﾞﾀﾝをｸﾘｯｸして下さい");
    } else if (word == QLatin1String("Mondai")) {
        lines[1] = QStringLiteral("答え を 入れて Enter キー を 押す");
    } else if (word == QLatin1String("End")) {
        lines[1] = QStringLiteral("種類 か レベル の変更がなければ ﾒﾆｭ-ﾊﾞ- の 何れか") + QStringLiteral(" を ｸﾘｯｸして下さい");
    } else {
        platform.messageBox(word + QStringLiteral(" の 文字が ない"), QStringLiteral("Private Sub Sousa"),
                            MessageIcon::Critical);
    }
    w.control(kSousa, 0).setVisible(true);
    for (int i = 1; i <= 6; ++i) {
        Control& line = w.control(kSousa, i);
        line.setVisible(false);
        line.setCaption(lines[i]);
        if (!lines[i].trimmed().isEmpty())
            line.setVisible(true);
    }
}

void DrillWindow::ClearGuide()
{
    Window* target = out.PubObj;
    if (!target)
        return;
    target->control(kSousa, 0).setVisible(false);
    for (int i = 1; i <= 9; ++i)
        target->control(kSousa, i).setCaption(QString());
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
    highlight(kTyp, 6, index);
    if (index == 6) {
        window_->control(QStringLiteral("fraLevel")).setVisible(false);
        ClearGuide();
        MakeSheet(*this);
        return;
    }
    window_->control(QStringLiteral("fraLevel")).setVisible(true);
    CheckChoices();
}

void DrillWindow::optLevelClick(int index)
{
    highlight(kLevel, 4, index);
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
    if (!anySelected(kTyp, 5)) {
        Sousa(QStringLiteral("Typ"));
        return;
    }
    if (!anySelected(kLevel, 4)) {
        Sousa(QStringLiteral("Level"));
        return;
    }
    MakeSheet(*this);
}

void DrillWindow::menuClick(int index)
{
    switch (index) {
    case 0:
        module.DiagMode = module.DiagMode ? 0 : -1;
        window_->control(QStringLiteral("lblAN")).setVisible(module.DiagMode != 0);
        break;
    case 1:
        window_->control(kTyp, 1).setValue(true);
        window_->control(kLevel, 1).setValue(true);
        CheckChoices();
        break;
    case 2:
        ShowManuscript(*this);
        break;
    case 3:
        ShowAnswerSheet(*this);
        break;
    case 4:
        if (onPrint)
            onPrint();
        break;
    case 5:
        platform.endProgram();
        break;
    case 6:
        if (onShowReadMe)
            onShowReadMe();
        break;
    default:
        break;
    }
}

} // namespace tav
