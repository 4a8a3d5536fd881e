#include "app/option_values.h"

namespace tav {

OptionValues ReadOptionValues(const QStringList& arguments, const QStringList& allowed, const QString& command)
{
    OptionValues read;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i], value;
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        const bool joined = option.startsWith(QLatin1String("--")) && equals > 0;
        if (joined) {
            value = option.mid(equals + 1);
            option = option.left(equals);
        }
        if (!allowed.contains(option)) {
            read.error = QStringLiteral("tavelmo: %1: %2 と一緒には使えない引数です").arg(arguments[i], command);
            return read;
        }
        if (!joined) {
            if (i + 1 >= arguments.size()) {
                read.error = QStringLiteral("tavelmo: %1: 値がありません").arg(option);
                return read;
            }
            value = arguments[++i];
        }
        if (read.values.count(option)) {
            read.error = QStringLiteral("tavelmo: %1 \"%2\": 二度指定されています").arg(option, value);
            return read;
        }
        read.values[option] = value;
    }
    return read;
}

} // namespace tav
