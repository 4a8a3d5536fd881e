// One graded answer on the real window: whatever the answer and remainder boxes hold, Enter
// leaves the drill in a consistent state, and a finished drill makes way for a new sheet.

#include "drill/answer_entry.h"
#include "test_program.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Harness {
    Harness()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_grading";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        tav::SetUpApplication();
        program = std::make_unique<tav::test::TestProgram>(7);
        program->program.drill.choose(tav::DrillItem::Sample);
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<tav::test::TestProgram> program;
    int sheets = 0;
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Harness h;
    tav::test::TestProgram& t = *h.program;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf(QLatin1Char('\n'));
    const QString answer = cut < 0 ? input : input.left(cut);
    const QString remainder = cut < 0 ? QString() : input.mid(cut + 1);

    auto* answerBox = qobject_cast<QLineEdit*>(t.control("txtK").widget());
    if (!answerBox || !answerBox->isVisible()) {
        // Every type in turn, so that the remainder box is fuzzed too.
        const int typ = 1 + (h.sheets++ % 6);
        t.control("optLevel", 1 + h.sheets % 4).setValue(true);
        t.control("optTyp", typ).setValue(true);
        t.program.drill.CheckChoices();
        answerBox = qobject_cast<QLineEdit*>(t.control("txtK").widget());
    }
    const int before = t.program.module.nCalc;
    answerBox->setText(answer);
    tav::DrillRun run = t.program.drill.drillRun();
    tav::EnterInAnswerBox(run);
    auto* remainderBox = qobject_cast<QLineEdit*>(t.control("txtA").widget());
    if (remainderBox && remainderBox->isVisible()) {
        remainderBox->setText(remainder);
        tav::EnterInRemainderBox(run);
    }

    const tav::ProblemTable& sheet = t.sheet();
    const int n = sheet.nMondai;
    const int iM = t.program.drill.state.iM;
    check(n == 16 || n == 32 || n == 48 || n == 64);
    check(iM >= 1 && iM <= n);
    check(t.program.module.nCalc >= before);
    if (t.program.module.nCalc < n)
        check(iM == t.program.module.nCalc + 1);
    for (int k = 1; k <= n; ++k) {
        check(t.control("lblM", k).Caption().startsWith(sheet.MondaiText[k]));
        check(sheet.at(tav::Field::Wrong, k) == 0 || sheet.at(tav::Field::Wrong, k) == -1);
    }
    check(!t.platform.ended);
    return 0;
}
