#include "app/worksheets.h"

#include "app/program.h"
#include "app/stop_signals.h"
#include "paper/answer_code.h"
#include "paper/names.h"
#include "paper/paper_platform.h"
#include "paper/page_sink.h"
#include "sheet/display.h"
#include "sheet/problem_types.h"
#include "output/control_names.h"
#include "ui/window.h"

#include <utility>

namespace tav {

namespace {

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
    if (TypeHasLevels(type))
        drill.form().control(ctl::optLevel, level).setValue(true);
}

// A new sheet, shown bare for paper. The manuscript item builds a new sheet of a type with
// levels itself; a compound sheet is new on each click of its type button.
void showNewManuscript(DrillWindow& drill, int type)
{
    if (!TypeHasLevels(type))
        drill.optTypClick(type);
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

WorksheetResult ended(WorksheetResult::Outcome outcome, const PageSink& pages, Reason why = {})
{
    return {outcome, pages.pageCount(), std::move(why)};
}

// The sink's own reason when it gave one; a page can also go missing before it reaches it.
Reason pageMissing(const PageSink& pages)
{
    if (!pages.failure().sentence.isEmpty())
        return pages.failure();
    return {QStringLiteral("ページを作れなかったので、プリントを作れませんでした。")};
}

} // namespace

QString WorksheetTitle(const WorksheetRequest& r)
{
    QString title = QStringLiteral("Tavelmo_7 ") + QString::fromUtf8(TypeCaption(r.type));
    if (r.level > 0)
        title += QStringLiteral(" レベル %1").arg(r.level);
    return title;
}

WorksheetResult WriteWorksheets(const WorksheetRequest& r, PageSink& pages, const WorksheetProgress& progress)
{
    using Outcome = WorksheetResult::Outcome;
    PaperPlatform platform(pages, r.seed ? std::optional<quint64>(quint64(*r.seed)) : std::nullopt);
    Program program(platform);
    DrillWindow& drill = program.drill;
    auto goOn = [&] { return !StopRequested() && (!progress || progress(pages.pageCount(), r.pageCount())); };
    try {
        drill.Load(false);
        settleAtFullScale(drill.form());
        chooseTypeAndLevel(drill, r.type, r.level);
        Control& nameBox = drill.form().control(ctl::txtName);
        const float namePoints = nameBox.FontSize();
        if (!goOn())
            return ended(Outcome::Cancelled, pages);
        for (int i = 0; i < r.sheetCount(); ++i) {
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
                if (!goOn())
                    return ended(Outcome::Cancelled, pages);
                showAnswerKey(drill);
                drill.choose(DrillItem::Print);
            }
            if (pages.pageCount() != (i + 1) * r.pagesPerSheet())
                return ended(Outcome::Failed, pages, pageMissing(pages));
            if (!goOn())
                return ended(Outcome::Cancelled, pages);
        }
    } catch (const PaperRunEnded&) {
        return ended(Outcome::Failed, pages,
                     {QStringLiteral("問題を作れなかったので、プリントを作れませんでした。"), platform.messages().join(QStringLiteral("; "))});
    }
    if (!pages.finish())
        return ended(Outcome::Failed, pages, pages.failure());
    return ended(Outcome::Written, pages);
}

} // namespace tav
