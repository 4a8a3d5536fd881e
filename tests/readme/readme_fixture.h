#pragma once

// A started program on a fake machine that lets a test look in while a print is under
// way: at each round of events of a wait, and at the moment a page goes to the printer.

#include "app/program.h"
#include "clicks.h"
#include "fake_platform.h"
#include "output/output.h"
#include "ui/window.h"

#include <QAction>
#include <QtTest>

#include <functional>

namespace tav::test {

class WatchedPlatform : public FakePlatform {
public:
    void processEvents() override
    {
        FakePlatform::processEvents();
        if (onEvents)
            onEvents();
    }
    bool printPage(const QPicture& picture, double pxPerMm) override
    {
        if (onPrint)
            onPrint();
        return FakePlatform::printPage(picture, pxPerMm);
    }
    std::function<void()> onEvents;
    std::function<void()> onPrint;
};

struct Started {
    Started() : program(platform)
    {
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    Window& form() { return program.drill.form(); }
    Window* readMe() { return program.readme.window(); }
    Window* output() { return program.out.PubObj; }
    // Clicks item `index` of a window's menu bar, as the user does.
    template <typename Item> static void click(Window& window, Item item) { chooseMenuItem(window, item); }
    void sample() { click(form(), DrillItem::Sample); }
    void openReadMe() { click(form(), DrillItem::ReadMe); }

    WatchedPlatform platform;
    Program program;
};

inline const DrawnText* textAt(const Window& window, std::size_t index)
{
    if (index >= window.drawing().size())
        return nullptr;
    return std::get_if<DrawnText>(&window.drawing()[index]);
}

// The texts drawn on a window from item `from` on.
inline std::vector<DrawnText> textsFrom(const Window& window, std::size_t from)
{
    std::vector<DrawnText> texts;
    for (std::size_t i = from; i < window.drawing().size(); ++i)
        if (const auto* t = std::get_if<DrawnText>(&window.drawing()[i]))
            texts.push_back(*t);
    return texts;
}

// Width of a text as the measuring label takes it, in millimetres.
inline double widthMm(float points, const QString& text)
{
    return textWidthMm(gothicFont(points), text);
}

} // namespace tav::test
