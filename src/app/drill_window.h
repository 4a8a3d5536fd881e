#pragma once

#include "sheet/drill_state.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace tav {

class Window;

// The drill window: the choice of type and level, the menu, the operation guide and the
// sheet with its answer boxes. It lives from start to end of the program.
class DrillWindow : public DrillContext {
public:
    DrillWindow(Platform& platform, RandomPools& pools, Output& out, ModuleState& module);
    ~DrillWindow() override;

    Window& form() override { return *window_; }
    void Sousa(const QString& word) override;
    void CheckChoices() override;

    // With shown false the window is set up as at start but never put on a screen: worksheets
    // for paper are drawn on it without a display.
    void Load(bool shown = true);
    void optTypClick(int index);
    void optLevelClick(int index);
    void menuClick(int index);

    // Wired by the program: the read-me page and printing live in their own layer.
    std::function<void()> onShowReadMe;
    std::function<void()> onPrint;

private:
    void createControls();
    void connectControls();
    void createMenu();
    void StartScreen();
    void InitStatusLabels();
    void ClearGuide();
    void highlight(const QString& group, int count, int selected);

    std::unique_ptr<Window> window_;
    QTimer timer1_;
};

} // namespace tav
