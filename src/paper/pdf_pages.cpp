#include "paper/pdf_pages.h"

#include "paper/paper_drawing.h"
#include "ui/units.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>

#include <cstdio>
#include <utility>

namespace tav {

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

bool PdfPages::open(const QString& target, const QString& title, QString* error)
{
    if (target == QLatin1String("-")) {
        auto out = std::make_unique<QFile>();
        if (!out->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            *error = out->errorString();
            return false;
        }
        device_ = std::move(out);
    } else {
        if (QFileInfo(target).isDir()) {
            *error = QStringLiteral("フォルダです");
            return false;
        }
        auto save = std::make_unique<QSaveFile>(target);
        if (!save->open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("書き込めません (%1)").arg(save->errorString());
            return false;
        }
        device_ = std::move(save);
    }
    startWriter(title);
    return true;
}

void PdfPages::openInMemory(const QString& title)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    device_ = std::move(buffer);
    startWriter(title);
}

QByteArray PdfPages::bytes() const
{
    const auto* buffer = dynamic_cast<const QBuffer*>(device_.get());
    return buffer && !writer_ ? buffer->data() : QByteArray();
}

void PdfPages::startWriter(const QString& title)
{
    writer_ = std::make_unique<QPdfWriter>(device_.get());
    writer_->setResolution(kDpi);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("tavelmo"));
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(kInsetPt, kInsetPt, 0, 0), QPageLayout::Point));
}

bool PdfPages::addPage(const QPicture& picture, double pxPerMm)
{
    if (!writer_ || pxPerMm <= 0)
        return false;
    if (pages_ == 0) {
        if (!painter_.begin(writer_.get()))
            return false;
    } else if (!writer_->newPage()) {
        return false;
    }
    drawPageOnPaper(painter_, picture, pxPerMm, writer_->resolution(), takeNextPageExtra());
    ++pages_;
    return true;
}

bool PdfPages::finish(QString* error)
{
    if (!writer_ || pages_ == 0 || !painter_.end()) {
        *error = QStringLiteral("PDF を作れませんでした");
        return false;
    }
    writer_.reset();
    if (auto* save = dynamic_cast<QSaveFile*>(device_.get())) {
        if (!save->commit()) {
            *error = save->errorString();
            return false;
        }
        return true;
    }
    auto* file = dynamic_cast<QFileDevice*>(device_.get());
    if (file && (!file->flush() || file->error() != QFileDevice::NoError)) {
        *error = file->errorString();
        return false;
    }
    return true;
}

} // namespace tav
