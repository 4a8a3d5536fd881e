#include "ui/system.h"

#include "ui/units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>

#include <cstdlib>
#include <string>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#endif

namespace tav {

#ifdef Q_OS_WIN

void prepareStandardStreams()
{
    // The C run-time's text mode would write every LF of the PDF as CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void writeText(std::FILE* stream, const QString& text)
{
    // A console decodes bytes by its own code page (a Western one shows UTF-8 as mojibake),
    // and even in UTF-8 the C run-time may hand it a character's bytes one call each.
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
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

void writeText(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void loadBundledFonts() {}

#endif

void showMessageBox(MessageIcon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok);
    box.exec();
}

void endProcess()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

void pauseThen(Platform& platform, float seconds, std::function<void()> then)
{
    WaitFor(platform, seconds);
    then();
}

bool windowsFillTheScreen() { return false; }

void connectToPage() {}

} // namespace tav
