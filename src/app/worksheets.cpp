#include "app/worksheets.h"

#include "app/command_line.h"
#include "app/program.h"
#include "app/stop_signals.h"
#include "paper/answer_code.h"
#include "paper/names.h"
#include "paper/paper_platform.h"
#include "paper/page_sink.h"
#include "sheet/display.h"
#include "output/control_names.h"
#include "ui/system.h"
#include "ui/window.h"

#include <algorithm>
#include <cstdio>

namespace tav {

namespace {

void complain(const QString& line)
{
    writeText(stderr, QStringLiteral("tavelmo: %1\n").arg(line));
}

// A window that is never shown still has its first layout pending, and the first recording
// would fit the window's scale to it; it happens here, and the layout's own scale is set back,
// so that every page is drawn as the full-size window draws it.
void settleAtFullScale(Window& form)
{
    form.recordClientArea();
    form.setZoom(1.0);
}

// The type and level buttons, chosen as the mouse chooses them; this builds a first sheet.
void chooseTypeAndLevel(DrillWindow& drill, int type, int level)
{
    drill.form().control(ctl::optTyp, type).setValue(true);
    if (type != 6)
        drill.form().control(ctl::optLevel, level).setValue(true);
}

// A new sheet, shown bare for paper. The manuscript item builds a new sheet of types 1 to 5
// itself; a compound sheet is new on each click of its type button.
void showNewManuscript(DrillWindow& drill, int type)
{
    if (type == 6)
        drill.optTypClick(6);
    drill.choose(DrillItem::Manuscript);
}

// The answer key of the sheet on the window, as the answer-sheet item shows it straight
// after the manuscript: the header of the page printed before it is not drawn twice.
void showAnswerKey(DrillWindow& drill)
{
    drill.form().Cls();
    DrawGrid(drill.out, drill.state.sheet);
    drill.choose(DrillItem::AnswerSheet);
}

} // namespace

QString WorksheetTitle(const WorksheetRequest& r)
{
    static const char* types[] = {"足し算", "引き算", "掛け算", "割り算", "余り付き", "複合計算"};
    QString title = QStringLiteral("Tavelmo_7 ") + QString::fromUtf8(types[std::clamp(r.type, 1, 6) - 1]);
    if (r.level > 0)
        title += QStringLiteral(" レベル %1").arg(r.level);
    return title;
}

int WriteWorksheets(const WorksheetRequest& r, PageSink& pages, const WorksheetProgress& progress)
{
    QString error;
    PaperPlatform platform(pages, r.seed ? std::optional<quint64>(quint64(*r.seed)) : std::nullopt);
    Program program(platform);
    DrillWindow& drill = program.drill;
    const int sheets = r.names.isEmpty() ? r.sheets : int(r.names.size());
    try {
        drill.Load(false);
        settleAtFullScale(drill.form());
        chooseTypeAndLevel(drill, r.type, r.level);
        Control& nameBox = drill.form().control(ctl::txtName);
        const float namePoints = nameBox.FontSize();
        const int pagesTotal = sheets * (r.answers ? 2 : 1);
        if (progress && !progress(0, pagesTotal))
            return 1;
        for (int i = 0; i < sheets; ++i) {
            if (StopRequested())
                return 1;
            showNewManuscript(drill, r.type);
            if (!r.names.isEmpty()) {
                ShowNameDate(drill.form(), drill, platform.shortDate());
                WriteNameInBox(nameBox, r.names[i], namePoints);
            }
            // Only the problem sheet carries the code: its key shows the answers already.
            if (r.answerCode)
                pages.drawOnNextPage(AnswerCodeDrawing(drill.state.sheet));
            drill.choose(DrillItem::Print);
            if (r.answers) {
                if (progress && !progress(pages.pageCount(), pagesTotal))
                    return 1;
                showAnswerKey(drill);
                drill.choose(DrillItem::Print);
            }
            if (pages.pageCount() != (i + 1) * (r.answers ? 2 : 1)) {
                complain(QStringLiteral("--output \"%1\": ページを書けませんでした").arg(r.output));
                return 1;
            }
            if (progress && !progress(pages.pageCount(), pagesTotal))
                return 1;
        }
    } catch (const PaperRunEnded&) {
        return 1;
    }
    if (StopRequested())
        return 1;
    if (!pages.finish(&error)) {
        complain(QStringLiteral("--output \"%1\": %2").arg(r.output, error));
        return 1;
    }
    return 0;
}

} // namespace tav
