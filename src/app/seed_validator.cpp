#include "app/seed_validator.h"

#include <QRegularExpression>

namespace tav {

QValidator::State SeedValidator::validate(QString& input, int&) const
{
    for (QChar& c : input) {
        if (c.decompositionTag() == QChar::Wide)
            c = c.decomposition().at(0);
        else if (c == QChar(0x2212))  // the minus sign of some input methods
            c = QLatin1Char('-');
    }
    static const QRegularExpression form(QStringLiteral("^-?[0-9]*$"));
    if (!form.match(input).hasMatch() || input.size() > 20)
        return Invalid;
    if (input.isEmpty() || input == QLatin1String("-"))
        return Intermediate;
    bool ok = false;
    input.toLongLong(&ok);
    return ok ? Acceptable : Invalid;
}

void SeedValidator::fixup(QString& input) const
{
    input = QString::number(lastSeed_);
}

} // namespace tav
