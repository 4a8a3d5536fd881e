#pragma once

#include "app/program.h"
#include "clicks.h"
#include "fake_platform.h"
#include "ui/window.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

namespace tav::test {

// A whole program on the fake machine, started as at launch.
struct TestProgram {
    explicit TestProgram(unsigned seed = 1, bool start = true, RecordStore* record = nullptr)
        : platform(seed), program(platform, record)
    {
        if (start) {
            program.start();
            if (!QTest::qWaitForWindowExposed(&form()))
                qWarning("the drill window was not exposed");
        }
    }
    Window& form() { return program.drill.form(); }
    Control& control(const char* name, int index = -1) { return form().control(QString::fromLatin1(name), index); }
    ProblemTable& sheet() { return program.drill.state.sheet; }

    // Types an answer into a box the way a child does and presses Enter.
    void type(const char* box, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(control(box).widget());
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Clicks the menu bar item or the option button as the user's mouse does.
    void clickMenu(DrillItem item) { clickMenuItem(form(), item); }
    void clickOption(const char* group, int index) { test::clickOption(form(), group, index); }

    FakePlatform platform;
    Program program;
};

// Clicks the type, then the level when the type takes one (all but the compound type, 6)
// and one is given.
inline void choose(TestProgram& t, int type, int level)
{
    t.clickOption("optTyp", type);
    if (type != 6 && level > 0)
        t.clickOption("optLevel", level);
}

} // namespace tav::test
