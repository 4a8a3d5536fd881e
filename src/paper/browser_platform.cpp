#include "paper/browser_platform.h"

#include "paper/print_job.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPicture>
#include <QPointer>
#include <QRegularExpression>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <utility>

namespace tav {

namespace {

// A file picked in the browser is read this far at most: further than any file the program
// reads (a names list is refused beyond 1 MiB, and says so), but a film picked by mistake is
// not loaded whole into the page's memory.
constexpr int kLargestFileRead = 4 * 1024 * 1024;

// Where a file lives in the browser's memory while the program writes or reads it: a folder
// of the program's own, under the file's own name.
QString memoryFile(const QString& name)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("tavelmo-files"));
    QDir().mkpath(folder);
    // A name from the page is a name, never a way into another folder.
    QString base = QFileInfo(name).fileName();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("file");
    return QDir(folder).filePath(base);
}

// Hands a file of the browser's memory to the browser as a download under its name, and drops
// it from memory.
bool handOver(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // In the browser this starts a download; it opens no dialog of its own.
    QFileDialog::saveFileContent(file.readAll(), QFileInfo(path).fileName());
    file.remove();
    return true;
}

// The kinds of file a dialog's filter offers, as a file picker's accept list (".txt,.csv");
// empty, for every file, where the filter offers every file.
std::string acceptList(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s;()*]+)?"));
    QStringList kinds;
    for (const QRegularExpressionMatch& kind : pattern.globalMatch(filter)) {
        if (!kind.hasCaptured(1))
            return {};
        kinds.append(kind.captured(1));
    }
    return kinds.join(QLatin1Char(',')).toStdString();
}

// The file picker's question until the page has read the file chosen. The page never says
// that the picker was cancelled: a later question replaces an unanswered one.
struct OpenQuestion {
    QPointer<QWidget> parent;
    FileChosen chosen;
};
OpenQuestion openQuestion;

// Called by the page with the file chosen in its picker, as far as it read it (null when it
// could not be read): written into memory for the program to read as any file, then dropped.
void fileRead(const std::string& name, const emscripten::val& bytes)
{
    const OpenQuestion question = std::exchange(openQuestion, {});
    if (!question.chosen || !question.parent)
        return;
    const QString path = memoryFile(QString::fromStdString(name));
    QFile::remove(path);
    if (!bytes.isNull() && !bytes.isUndefined()) {
        QByteArray data(bytes["length"].as<int>(), Qt::Uninitialized);
        emscripten::val(emscripten::typed_memory_view(size_t(data.size()), reinterpret_cast<unsigned char*>(data.data())))
            .call<void>("set", bytes);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
    }
    // A file the page could not read is not there, and the program says it cannot read it.
    question.chosen(path);
    QFile::remove(path);
}

} // namespace

EMSCRIPTEN_BINDINGS(tavelmo_files)
{
    emscripten::function("tavelmoFileRead", &fileRead);
}

DownloadedPdf::DownloadedPdf(const QString& name, const QString& title) : path_(memoryFile(name))
{
    if (!pdf_.open(path_, title))
        notOpened_ = pdf_.failure();
}

bool DownloadedPdf::addPage(const QPicture& picture, double pxPerMm)
{
    if (notOpened_)
        return fail(*notOpened_);
    pdf_.drawOnNextPage(takeNextPageExtra());
    return pdf_.addPage(picture, pxPerMm) || fail(pdf_.failure());
}

bool DownloadedPdf::finish()
{
    if (notOpened_)
        return fail(*notOpened_);
    if (!pdf_.finish())
        return fail(pdf_.failure());
    return handOver(path_) || fail({QStringLiteral("ブラウザーに渡せなかったので、保存できませんでした。")});
}

bool BrowserPlatform::printPage(const QPicture& picture, double pxPerMm)
{
    DownloadedPdf pdf(QStringLiteral("tavelmo.pdf"), QApplication::applicationDisplayName());
    return pdf.addPage(picture, pxPerMm) && pdf.finish();
}

void BrowserPlatform::askFileToSave(QWidget*, const FileQuestion& question, FileChosen chosen)
{
    // No dialog: the browser keeps a download in its folder of downloads, or asks where itself.
    QString name = QFileInfo(question.start).fileName();
    if (!question.suffix.isEmpty() && !name.endsWith(QLatin1Char('.') + question.suffix))
        name += QLatin1Char('.') + question.suffix;
    chosen(memoryFile(name));
}

void BrowserPlatform::askFileToOpen(QWidget* parent, const FileQuestion& question, FileChosen chosen)
{
    const emscripten::val page = emscripten::val::global("tavelmoPage");
    if (page.isUndefined())
        return;  // no page, no picker: as if cancelled
    openQuestion = {parent, std::move(chosen)};
    page.call<void>("chooseFile", acceptList(question.filter), kLargestFileRead);
}

QString BrowserPlatform::fileShownAs(const QString& path)
{
    // The folder in memory means nothing to the user; the name is the download's or the picked file's.
    return QFileInfo(path).fileName();
}

void BrowserPlatform::keepFile(const QString& path)
{
    handOver(path);
}

bool AskPrintJob(Platform&, QWidget*, const QString& title, std::function<void(PrintJob)> ready)
{
    // A page cannot reach a printer, nor open a print dialog of its own for pages it makes:
    // the pages go to the browser as one PDF file, which it opens in its PDF viewer and prints.
    ready({std::make_unique<DownloadedPdf>(title + QStringLiteral(".pdf"), title),
           QStringLiteral("%1 ページを PDF にしてダウンロードしました。開いて印刷して下さい。")});
    return true;
}

} // namespace tav
