#include "paper/paper_platform.h"

#include "paper/page_sink.h"

#include <QRandomGenerator>

namespace tav {

PaperPlatform::PaperPlatform(PageSink& pages, std::optional<quint64> seed)
    : pages_(pages), engine_(seed ? *seed : QRandomGenerator::system()->generate64())
{
}

float PaperPlatform::randomKey()
{
    // The top 24 bits as a fraction: exactly uniform in [0, 1), never 1, and the same on
    // every machine for the same seed (the standard distributions are not).
    return float(engine_() >> 40) * 0x1.0p-24f;
}

void PaperPlatform::messageBox(const QString& text, const QString& title, MessageIcon)
{
    messages_ << (title.isEmpty() ? QString() : title + QStringLiteral(": ")) + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void PaperPlatform::endProgram()
{
    throw PaperRunEnded();
}

bool PaperPlatform::printPage(const QPicture& picture, double pxPerMm)
{
    return pages_.addPage(picture, pxPerMm);
}

} // namespace tav
