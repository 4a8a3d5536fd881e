// Number reading on arbitrary text: always a whole, finite number, stored without wrapping.

#include "drill/reading.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double value = tav::ReadNumber(text);
    if (!std::isfinite(value) || value != std::nearbyint(value))
        std::abort();
    const int16_t stored = tav::StoredAnswer(value);
    if (value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max()) {
        if (stored != value)
            std::abort();
    } else if (stored != (value > 0 ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int16_t>::min())) {
        std::abort();
    }
    // A number read back from its own text is the same number.
    if (std::fabs(value) < 1e15 && tav::ReadNumber(QString::number(value, 'f', 0)) != value)
        std::abort();
    return 0;
}
