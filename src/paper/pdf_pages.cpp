#include "paper/pdf_pages.h"

#include "paper/paper_drawing.h"
#include "ui/units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>

#include <cstdio>
#include <utility>

namespace tav {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

std::optional<Reason> WhyNotWritable(const QString& path)
{
    if (path == QLatin1String("-"))
        return std::nullopt;
    if (path.isEmpty())
        return Reason{QStringLiteral("ファイル名が無いので、保存できませんでした。")};
    const QFileInfo target(path);
    if (target.isDir())
        return Reason{QStringLiteral("「%1」はフォルダなので、保存できませんでした。").arg(shown(path))};
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return Reason{QStringLiteral("フォルダ「%1」が無いので、保存できませんでした。").arg(shown(folder.filePath()))};
    if (!folder.isWritable())
        return Reason{QStringLiteral("フォルダ「%1」に書き込めないので、保存できませんでした。").arg(shown(folder.filePath()))};
    return std::nullopt;
}

PdfPages::PdfPages() = default;

PdfPages::~PdfPages()
{
    if (painter_.isActive())
        painter_.end();
    writer_.reset();
    // An unfinished file is dropped: QSaveFile removes its temporary file unless committed.
    if (auto* save = dynamic_cast<QSaveFile*>(device_.get()))
        save->cancelWriting();
}

bool PdfPages::open(const QString& target, const QString& title)
{
    if (std::optional<Reason> why = WhyNotWritable(target))
        return fail(*why);
    if (target == QLatin1String("-")) {
        auto out = std::make_unique<QFile>();
        if (!out->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return fail({QStringLiteral("標準出力に書き込めないので、保存できませんでした。"), out->errorString()});
        device_ = std::move(out);
    } else {
        auto save = std::make_unique<QSaveFile>(target);
        if (!save->open(QIODevice::WriteOnly))
            return fail({QStringLiteral("「%1」に書き込めないので、保存できませんでした。").arg(shown(target)), save->errorString()});
        device_ = std::move(save);
    }
    writer_ = std::make_unique<QPdfWriter>(device_.get());
    writer_->setResolution(kDpi);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("tavelmo"));
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kInsetPt, kInsetPt, 0, 0), QPageLayout::Point));
    return true;
}

bool PdfPages::addPage(const QPicture& picture, double pxPerMm)
{
    if (!writer_ || pxPerMm <= 0)
        return fail({QStringLiteral("ページを作れなかったので、保存できませんでした。")});
    if (pages_ == 0) {
        if (!painter_.begin(writer_.get()))
            return failWriting();
    } else if (!writer_->newPage()) {
        return failWriting();
    }
    drawPageOnPaper(painter_, picture, pxPerMm, writer_->resolution(), takeNextPageExtra());
    ++pages_;
    return true;
}

bool PdfPages::finish()
{
    if (!writer_ || pages_ == 0)
        return fail({QStringLiteral("ページが無いので、保存できませんでした。")});
    if (!painter_.end())
        return failWriting();
    writer_.reset();
    if (auto* save = dynamic_cast<QSaveFile*>(device_.get()))
        return save->commit() || failWriting();
    return (device_->flush() && device_->error() == QFileDevice::NoError) || failWriting();
}

bool PdfPages::failWriting()
{
    const QString said = device_ && device_->error() != QFileDevice::NoError ? device_->errorString() : QString();
    return fail({QStringLiteral("書き込みの途中で失敗したので、保存できませんでした。"), said});
}

} // namespace tav
