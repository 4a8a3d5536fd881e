#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace tav {

// The options of a command that takes only options with values, each "--name VALUE" or
// "--name=VALUE" and each at most once; or the one line that says what was wrong.
struct OptionValues {
    std::map<QString, QString> values;  // by name, with its dashes
    QString error;

    bool has(const char* name) const { return values.count(QLatin1String(name)) != 0; }
    QString value(const char* name) const { return has(name) ? values.at(QLatin1String(name)) : QString(); }
};

// `allowed` names the options the command takes; `command` names it in the line for an
// argument it does not take.
OptionValues ReadOptionValues(const QStringList& arguments, const QStringList& allowed, const QString& command);

} // namespace tav
