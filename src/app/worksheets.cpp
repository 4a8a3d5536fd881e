#include "app/worksheets.h"

#include "product.h"

#include "app/program.h"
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

// The sink's own reason when it gave one; a page can also go missing before it reaches it.
Reason pageMissing(const PageSink& pages)
{
    if (!pages.failure().sentence.isEmpty())
        return pages.failure();
    return {QStringLiteral("ページを作れなかったので、プリントを作れませんでした。")};
}

} // namespace

NameCount CheckNameCount(qsizetype names)
{
    if (names < 1)
        return NameCount::None;
    return names > kMaxSheets ? NameCount::TooMany : NameCount::Fits;
}

QString WorksheetTitle(const WorksheetRequest& r)
{
    QString title = QStringLiteral(TAVELMO_NAME " ") + QString::fromUtf8(TypeCaption(r.type));
    if (r.level > 0)
        title += QStringLiteral(" レベル %1").arg(r.level);
    return title;
}

// The drill program that draws the pages, on the machine of a worksheet run.
struct WorksheetRun::Drawing {
    Drawing(PageSink& pages, std::optional<qint64> seed)
        : platform(pages, seed ? std::optional<quint64>(quint64(*seed)) : std::nullopt), program(platform)
    {
    }
    DrillWindow& drill() { return program.drill; }

    PaperPlatform platform;
    Program program;
    float namePoints = 0;  // the name box's own size, which a long name is made smaller from
};

WorksheetRun::WorksheetRun(const WorksheetRequest& request, PageSink& pages)
    : request_(request), pages_(pages), drawing_(std::make_unique<Drawing>(pages, request.seed))
{
    attempt([this] {
        DrillWindow& drill = drawing_->drill();
        drill.Load(false);
        settleAtFullScale(drill.form());
        chooseTypeAndLevel(drill, request_.type, request_.level);
        drawing_->namePoints = drill.form().control(ctl::txtName).FontSize();
    });
}

WorksheetRun::~WorksheetRun() = default;

int WorksheetRun::pagesDone() const
{
    return pages_.pageCount();
}

bool WorksheetRun::next()
{
    using Outcome = WorksheetResult::Outcome;
    if (ended())
        return false;
    const int done = pages_.pageCount();
    if (done >= request_.pageCount()) {
        if (pages_.finish())
            end(Outcome::Written);
        else
            end(Outcome::Failed, pages_.failure());
        return false;
    }
    const int sheet = done / request_.pagesPerSheet();
    const bool key = done % request_.pagesPerSheet() == 1;
    attempt([&] { key ? putKey() : putSheet(sheet); });
    if (!ended() && pages_.pageCount() != done + 1)
        end(Outcome::Failed, pageMissing(pages_));
    return !ended();
}

void WorksheetRun::cancel()
{
    if (!ended())
        end(WorksheetResult::Outcome::Cancelled);
}

void WorksheetRun::putSheet(int sheet)
{
    DrillWindow& drill = drawing_->drill();
    showNewManuscript(drill, request_.type);
    if (!request_.names.isEmpty()) {
        ShowNameDate(drill.form(), drill, drawing_->platform.shortDate());
        WriteNameInBox(drill.form().control(ctl::txtName), request_.names[sheet], drawing_->namePoints);
    }
    // Only the problem sheet carries the code: its key shows the answers already.
    if (request_.answerCode)
        pages_.drawOnNextPage(AnswerCodeDrawing(drill.state.sheet));
    drill.choose(DrillItem::Print);
}

void WorksheetRun::putKey()
{
    DrillWindow& drill = drawing_->drill();
    showAnswerKey(drill);
    drill.choose(DrillItem::Print);
}

template <typename Step>
void WorksheetRun::attempt(Step step)
{
    try {
        step();
    } catch (const PaperRunEnded&) {
        end(WorksheetResult::Outcome::Failed, {QStringLiteral("問題を作れなかったので、プリントを作れませんでした。"),
                                               drawing_->platform.messages().join(QStringLiteral("; "))});
    }
}

void WorksheetRun::end(WorksheetResult::Outcome outcome, Reason why)
{
    result_ = WorksheetResult{outcome, pages_.pageCount(), std::move(why)};
}

WorksheetResult WriteWorksheets(const WorksheetRequest& request, PageSink& pages, const WorksheetProgress& progress)
{
    WorksheetRun run(request, pages);
    while (!run.ended()) {
        if (progress && !progress(run.pagesDone(), run.pageCount()))
            run.cancel();
        else
            run.next();
    }
    return run.result();
}

} // namespace tav
