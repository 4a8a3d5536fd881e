#pragma once

// The machine for the benchmarks: keys from a small xorshift, so that the draw and not the
// key source is measured; a clock that moves on by clockStep seconds at every reading;
// no printer; and no message box, since one would make the numbers meaningless.

#include "app/program.h"
#include "ui/platform.h"
#include "ui/window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

namespace tav::bench {

class XorshiftKeys {
public:
    float next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t state_ = 2463534242u;
};

class BenchPlatform : public Platform {
public:
    explicit BenchPlatform(double clockStep = 0) : clockStep_(clockStep) {}

    float randomKey() override { return keys_.next(); }
    void messageBox(const QString& text, const QString& title, MessageIcon) override
    {
        std::fprintf(stderr, "unexpected message box %s: %s\n", qPrintable(title), qPrintable(text));
        std::abort();
    }
    [[noreturn]] void endProgram() override { std::abort(); }
    double secondsSinceMidnight() override
    {
        clock_ = clock_ + clockStep_ >= 86400 ? 0 : clock_ + clockStep_;
        return clock_;
    }
    QString shortDate() override { return QStringLiteral("2026/12/13"); }
    void processEvents() override { QCoreApplication::processEvents(); }
    bool printPage(const QPicture&, double) override { return false; }

private:
    XorshiftKeys keys_;
    double clockStep_;
    double clock_ = 36000;
};

// Starts the program and builds a sheet by choosing the type and the level.
inline void startWithSheet(Program& program, int typ, int level)
{
    program.start();
    QCoreApplication::processEvents();
    Window& form = program.drill.form();
    form.control(QStringLiteral("optTyp"), typ).setValue(true);
    form.control(QStringLiteral("optLevel"), level).setValue(true);
    QCoreApplication::processEvents();
    if (program.drill.state.sheet.nMondai != 16 * level) {
        std::fprintf(stderr, "the chosen sheet was not built\n");
        std::abort();
    }
}

// The benchmarks' main: an offscreen application around Google Benchmark's runner.
inline int runBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tav::bench
