#include "ui/system.h"

#include "ui/units.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>
#include <QStringDecoder>

#include <climits>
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

std::optional<QString> decodeWindows932(const QByteArray& bytes, bool* available)
{
    *available = true;
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > INT_MAX)
        return std::nullopt;
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.constData(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.constData(), size, reinterpret_cast<wchar_t*>(text.data()), length) !=
        length)
        return std::nullopt;
    return text;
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

std::optional<QString> decodeWindows932(const QByteArray& bytes, bool* available)
{
    QStringDecoder shiftJis("windows-31j", QStringDecoder::Flag::Stateless);
    *available = shiftJis.isValid();
    if (!*available)
        return std::nullopt;
    QString text = shiftJis.decode(bytes);
    if (shiftJis.hasError())
        return std::nullopt;
    return text;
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

void whenPageHides(QObject*, std::function<void()>) {}

void sayInPage(const QString&) {}

} // namespace tav
