#pragma once

#include "drill/grading.h"
#include "sheet/drill_state.h"

#include <QTimer>

#include <functional>
#include <memory>

class QAction;

namespace tav {

class Output;
class Platform;
class RandomPools;
class Window;

// The drill window's menu items, in the order of its menu bar.
enum class DrillItem { Diagnostic, Sample, Manuscript, AnswerSheet, Print, End, ReadMe };

// The drill window (Form1): the choice of type and level, the menu, the operation guide and
// the sheet with its answer boxes. It lives from start to end of the program.
class DrillWindow : public Form1Calls {
public:
    DrillWindow(Platform& platform, RandomPools& pools, Output& out, ModuleState& module);
    ~DrillWindow();
    DrillWindow(const DrillWindow&) = delete;
    DrillWindow& operator=(const DrillWindow&) = delete;

    Window& form() { return *window_; }
    void Sousa(const QString& word) override;
    void CheckChoices() override;
    void DrillEnded() override;

    // With shown false the window is set up as at start but never put on a screen: worksheets
    // for paper are drawn on it without a display.
    void Load(bool shown = true);
    void optTypClick(int index);
    void optLevelClick(int index);
    // Runs a menu item, as its click does.
    void choose(DrillItem item);
    QAction* menuAction(DrillItem item) const;
    // A new sheet of the chosen type and level, and the drill on it.
    void makeSheet();
    // The parts of the program one drill runs on.
    DrillRun drillRun() { return {*window_, out, platform, module, state, *this}; }

    // Wired by the program: the read-me page and printing live in their own layers.
    std::function<void()> onShowReadMe;
    std::function<void()> onPrint;
    // Wired by the program for the child's record: after a new sheet is up, and once its drill ends.
    std::function<void()> onSheetStarted;
    std::function<void()> onDrillEnded;

    Platform& platform;
    RandomPools& pools;
    Output& out;
    ModuleState& module;
    Form1State state;

private:
    struct MenuRow;
    static const MenuRow kMenu[];

    void createControls();
    void connectControls();
    void createMenu();
    void StartScreen();
    void InitStatusLabels();
    void ClearGuide();
    void highlight(const QString& group, int count, int selected);
    void toggleDiagMode();
    void chooseSample();
    void showManuscript();
    void showAnswerSheet();
    void print();
    void endProgram();
    void showReadMe();

    std::unique_ptr<Window> window_;
    QTimer timer1_;
};

} // namespace tav
