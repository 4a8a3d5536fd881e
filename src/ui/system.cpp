#include "ui/system.h"

#include "ui/units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#ifdef Q_OS_WIN
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#endif

namespace tav {

#ifdef Q_OS_WIN

namespace {
UINT consoleCodePage = 0;
void restoreConsoleCodePage()
{
    // The console outlives the program; the shell that started it keeps its own code page.
    if (consoleCodePage != 0)
        SetConsoleOutputCP(consoleCodePage);
}
} // namespace

void prepareStandardStreams()
{
    // The C run-time's text mode would write every LF of the PDF as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const UINT current = GetConsoleOutputCP();
    if (current != 0 && current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleCodePage = current;
        std::atexit(restoreConsoleCodePage);
    }
}

QStringList commandLineArguments(int, char**)
{
    // argv holds the arguments in the ANSI code page: a Japanese file name on a Windows of
    // another language would arrive as question marks.
    QStringList arguments;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

void loadBundledFonts()
{
    // Every Japanese Windows has the window font; the off-screen platform of the worksheet
    // command sees no system font at all.
    if (QFontDatabase::hasFamily(QString::fromUtf8(kWindowFontFamily)))
        return;
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts/ipag.ttf"));
    if (QFontDatabase::addApplicationFont(file) < 0)
        qWarning("tavelmo: the font %s could not be loaded", qUtf8Printable(QDir::toNativeSeparators(file)));
}

#else

void prepareStandardStreams() {}

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void loadBundledFonts() {}

#endif

} // namespace tav
