// A names file of any bytes: either refused with a reason, or read as names that are each one
// trimmed, non-empty line, and that read back the same when written out one a line.

#include "paper/names.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<QString> text = tav::DecodeNamesText(bytes, &error);
    if (!text) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const QStringList names = tav::NamesFromText(*text);
    for (const QString& name : names)
        if (name.isEmpty() || name != name.trimmed() || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            std::abort();
    const std::optional<QString> again = tav::DecodeNamesText(names.join(QLatin1Char('\n')).toUtf8(), &error);
    if (!again || tav::NamesFromText(*again) != names)
        std::abort();
    return 0;
}
