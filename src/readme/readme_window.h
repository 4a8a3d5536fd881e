#pragma once

#include "ui/window.h"

#include <QPointer>

#include <functional>

namespace tav {

class Output;
class Platform;
struct ModuleState;

// The read-me window's menu items, in the order of its menu bar.
enum class ReadMeItem { Bar, Back, Print, End };

// The read-me window: a fixed page that tells parents and teachers what the program is
// for, with a menu to go back, print the page or end the program. It exists from
// ShowReadMe until its back item or close button, and is the output window meanwhile.
class ReadMe {
public:
    ReadMe(Output& out, ModuleState& module, Platform& platform, std::function<void()> backToDrill);
    ~ReadMe();

    void ShowReadMe();
    Window* window() const { return window_; }
    // Runs a menu item, as its click does.
    void choose(ReadMeItem item);

    // Wired by the program: prints the page, with this note after the header's date.
    std::function<void(const QString& fileNote)> onPrint;

private:
    struct MenuRow;
    static const MenuRow kMenu[];

    void create();
    void print();
    void endProgram();
    void load();
    void writePage();
    void back();

    Output& out_;
    ModuleState& module_;
    Platform& platform_;
    std::function<void()> backToDrill_;
    QPointer<Window> window_;
};

} // namespace tav
