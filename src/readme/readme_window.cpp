#include "readme/readme_window.h"

#include "output/control_names.h"
#include "output/output.h"
#include "output/shared_controls.h"
#include "sheet/drill_state.h"
#include "ui/control_table.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <QTimer>

namespace tav {

namespace {

using namespace flags;

struct PageLine {
    float size;    // 0 keeps the size of the line before
    float colour;
    float gap;
    const char* text;
};

// The page, line by line; a negative gap continues the line before.
const PageLine kPage[] = {
    {11, -3, 0, "パソコン上で算数の勉強をするプログラム と"},
    {0, -3, 2.5f, "紙に書いて勉強をする時に使用する「問題の原稿」と「その正解」を作成するプログラムです。"},
    {0, -1, 7, "先生か親が このようなドリルを毎日やらせる事で、お子さんの算数の成績は格段に向上します。"},
    {0, 2, 7, "馴れた子は １問を１秒で出来ます　少し慣れてくると 本当に短時間(3分以内)で終わります。"},
    {0, 0, 2.5f, "小学背生も上級生になり「余り付きの割り算」がスムーズに出来るようになると、"},
    {0, 0, 2.5f, "中学で数学で悩む事もありません。"},
    {9, -3, -1, "１日 数分の練習の積み重ねが、お子さんの将来を幸せにします。"},
    {11, 1, 7, "算数のドリルを継けると、集中力が向上し 算数以外の成績も向上した結果も報告されています。"},
    {0, -0.1f, 2.5f, "算数で世界一のインドの小学校では、毎日５分以上算数の練習をするそうです。"},
    {0, 1, 7, "幼児向けのプログラムが足し算と引き算にあります。"},
    {0, 0, 2.5f, "足し算と引き算 の 「レベル 1」 は 両手の指 を使って計算出来ます。"},
    {0, 0, 7, "毎回乱数を発生さて問題を作成しますから、２度と同じ問題は出てきません。"},
    {0, 1, 7, "ストップウオッチ機能 が付いています。"},
    {0, 0, 2.5f, "計算の１問あたり所要時間と、訂正の１問あたり所要時間を表示します。"},
    {0, 1, 7, "計算時のミスをした答えが判ります。"},
    {0, 0, 2, "計算の所要時間は 各人の能力として 評価されます。"},
    {0, 0, 2, "然し いくら早くても 答えが間違っていてはだめです。"},
    {0, 1, 7, "筆算の場合は"},
    {0, 0, -5, "正解表と照合するか、正解表がない時はもう一度全問見直す必要があります。"},
    {0, 1, 7, "パソコンの場合は"},
    {0, 0, -5, "ミスをした答えは赤色でアンダ－ライン付きで表示します。"},
    {0, 0, 7, "カラ－プリンタでないプリンタでも、"},
    {0, 0, -3, "計算時のミスをした答えにはアンダ－ラインが付きます。"},
    {0, 0, 2.5f, "ミスの多い人は、どんな傾向でミスをしやすいが判ります。"},
    {0, 0, 2.5f, "結果は必ずプリントして保管して下さい　成長の記録になります。"},
    {0, 0, 2.5f, "片面の上下を反対にプリントし裏面も同様にプリントすれば、A4 １枚で４個印刷できます。"},
    {0, 0, 8, "筆記用"},
    {0, 1, -3, "問題作成"},
    {0, 0, 2.5f, "「種類」と「ﾚﾍﾞﾙ」を指定後"},
    {0, 0, -5, "「問題 原稿」をクリックすると、問題が表示されます。"},
    {0, 0, 2.5f, "プリンタかコピー機で所要枚数複製して下さい。"},
    {0, 1, 5, "「正解付き問題」をクリックすると、問題の正解が表示されます"},
    {0, 0, -3, "採点用にプリントして下さい。"},
    {9, 1, 10, "プログラムの実行結果につきましては、万一障害等が発生しても、"
               "私は一切の責任を負いません。あらかじめご承知おき下さい"},
    {0, 3, 3, "勝手ですが、計算ミスや不具合を発見された時は、お手数ですが 下記までご連絡下さい お願いします。"},
    {0, -1, 3, "連絡先"},
    {0, 0, -5, "e-mail : tavelmo-support@example.org"},
};

} // namespace

// One row of the menu bar: the item, its caption, and what a click on it does.
struct ReadMe::MenuRow {
    ReadMeItem item;
    const char* caption;
    void (ReadMe::*action)();
};

const ReadMe::MenuRow ReadMe::kMenu[] = {
    {ReadMeItem::Bar, "(ﾒﾆｭ-ﾊﾞｰ)", nullptr},
    {ReadMeItem::Back, "        <--- 戻る", &ReadMe::back},
    {ReadMeItem::Print, "     印刷", &ReadMe::print},
    {ReadMeItem::End, "     終了", &ReadMe::endProgram},
};

ReadMe::ReadMe(Output& out, ModuleState& module, Platform& platform, std::function<void()> backToDrill)
    : out_(out), module_(module), platform_(platform), backToDrill_(std::move(backToDrill))
{
}

ReadMe::~ReadMe() { delete window_.data(); }

void ReadMe::create()
{
    window_ = new Window(QStringLiteral("Form_Read_Me"));
    Window& w = *window_;
    w.setWindowTitle(QStringLiteral("Read Me"));
    // While the page is open it is the output window: a sheet built on the drill window
    // meanwhile would draw its grid onto the page. The page is read, then left by its back
    // item, so it holds the input until then.
    w.setWindowModality(Qt::ApplicationModal);
    addSharedControls(w, 6);
    w.control(ctl::txtEsc).setLeft(twips(14040));
    w.control(ctl::txtEsc).setTop(twips(3360));
    addControls(w, {
        // kind    name            index caption                                              left  top  width  height font   fore         back            flags
        {ControlKind::Label, ctl::lblGamenSize, -1, "画面の領域は、1024 X 768 ﾋﾟｸｾﾙ を使用して下さい。", 7140, 60, 4410, 165, 8.25f, 0x0000C000u, kSysButtonFace, Shown | AutoSize | Transparent},
        {ControlKind::Line,  ctl::Line1,        -1, "",                                                 0,     0, 11605, 0,     9.75f, 0x00FF0000u, kSysWindowBack, Shown},
        {ControlKind::Line,  ctl::Line2,        -1, "",                                                 11580, 0, 11580, 14520, 9.75f, 0x00FFFF80u, kSysWindowBack, Shown},
    });

    for (const MenuRow& row : kMenu) {
        Q_ASSERT(w.menuItems().size() == int(row.item));  // the bar follows ReadMeItem
        w.addMenuItem(QString::fromUtf8(row.caption), [this, &row] { choose(row.item); });
    }
    w.onCloseRequest([this] { back(); });
    // The window's own timer ticks for as long as the window lives and changes nothing.
    auto* timer1 = new QTimer(&w);
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->start(6000);
}

void ReadMe::load()
{
    out_.PubObj = window_;
    window_->show();
    window_->setWindowTitle(QStringLiteral("C:\\QV\\") + module_.TitleText + QStringLiteral("    Form_Read_Me") +
                            QString(20, QLatin1Char(' ')) + module_.AuthorName);
    window_->control(ctl::txtEsc).setLeft(500);
    window_->control(ctl::lblL_Moji).setLeft(500);
}

void ReadMe::ShowReadMe()
{
    if (!window_) {
        create();
        load();
    }
    out_.PubObj = window_;
    // Brought to the front also when the user had minimised it.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->control(ctl::lblL_Moji).setForeColor(ColorOf(0));
    writePage();
}

void ReadMe::writePage()
{
    out_.PrintLeft = 10;
    out_.PrintTop = 8;
    out_.PrintSize = 11;
    for (const PageLine& line : kPage) {
        if (line.size != 0)
            out_.PrintSize = line.size;
        out_.PrintLine(line.colour, line.gap, QString::fromUtf8(line.text));
    }
}

void ReadMe::back()
{
    if (!window_)
        return;
    Window* closing = window_;
    window_ = nullptr;
    backToDrill_();
    closing->hide();
    closing->deleteLater();
}

void ReadMe::choose(ReadMeItem item)
{
    for (const MenuRow& row : kMenu)
        if (row.item == item && window_ && row.action)
            (this->*row.action)();
}

void ReadMe::print()
{
    window_->control(ctl::lblGamenSize).setVisible(false);
    if (onPrint)
        onPrint(QStringLiteral("File Name : ") + module_.TitleText + QStringLiteral(" の Read_Me"));
}

void ReadMe::endProgram() { platform_.endProgram(); }

} // namespace tav
