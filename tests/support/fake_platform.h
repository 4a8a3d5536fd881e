#pragma once

#include "ui/platform.h"

#include <QPicture>
#include <QString>

#include <exception>
#include <functional>
#include <random>
#include <vector>

namespace tav::test {

// Thrown where the real program would end at once, so a test can prove nothing ran after.
struct ProgramEnded : std::exception {
    const char* what() const noexcept override { return "program ended"; }
};

// Thrown when events have been let run far more often than any test needs: a wait whose end
// never comes fails the test instead of hanging it.
struct RunawayWait : std::exception {
    const char* what() const noexcept override { return "events let run without end"; }
};

struct Message {
    QString text, title;
    MessageIcon icon;
};

// The machine, replaced: a seeded random source, a clock the test sets, recorded message
// boxes and pages, dialogs that answer as the test says, and the end of the program as an
// exception.
class FakePlatform : public Platform {
public:
    explicit FakePlatform(unsigned seed = 1) : engine(seed) {}

    float randomKey() override
    {
        ++keysDrawn;
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
    }
    void messageBox(const QString& text, const QString& title, MessageIcon icon) override
    {
        messages.push_back({text, title, icon});
    }
    [[noreturn]] void endProgram() override
    {
        ended = true;
        throw ProgramEnded();
    }
    double secondsSinceMidnight() override { return clock; }
    QString shortDate() override { return date; }
    void processEvents() override;
    bool printPage(const QPicture& picture, double pxPerMm) override
    {
        ++printCalls;
        if (!printerAvailable)
            return false;
        pages.push_back(picture);
        pagePxPerMm = pxPerMm;
        return true;
    }
    void askFileToSave(QWidget*, const FileQuestion& question, FileChosen chosen) override
    {
        fileQuestions.push_back(question);
        if (!fileToSave.isEmpty())
            chosen(fileToSave);
    }
    void askFileToOpen(QWidget*, const FileQuestion& question, FileChosen chosen) override
    {
        fileQuestions.push_back(question);
        if (!fileToOpen.isEmpty())
            chosen(fileToOpen);
    }
    bool hasPrinter() override { return bool(printerSetUp); }
    void askPrinterSetUp(QWidget*, QPrinter& printer, std::function<void()> confirmed) override
    {
        ++printerSetUps;
        if (printerSetUp && printerSetUp(printer))
            confirmed();
    }

    std::mt19937 engine;
    long keysDrawn = 0;
    std::vector<Message> messages;
    bool ended = false;
    double clock = 10 * 3600.0;
    double tickPerEvents = 0.25;  // how far the clock moves each time events are let run
    int eventRounds = 0;
    int maxEventRounds = 100000;  // a 5 s wait takes 20 rounds; a run of many drills, a few thousand
    QString date = QStringLiteral("2026/12/13");
    bool printerAvailable = true;
    int printCalls = 0;
    std::vector<QPicture> pages;
    double pagePxPerMm = 0;
    // The file the user picks in a file dialog; empty: the dialog is cancelled.
    QString fileToSave, fileToOpen;
    std::vector<FileQuestion> fileQuestions;
    // The user at the print dialog: sets the printer up and confirms (true) or cancels.
    // None: the machine has no printer, and no dialog opens.
    std::function<bool(QPrinter&)> printerSetUp;
    int printerSetUps = 0;
};

} // namespace tav::test
