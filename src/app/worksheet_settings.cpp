#include "app/worksheet_settings.h"

#include "paper/names.h"

#include <QSettings>

#include <algorithm>

namespace tav {

namespace {

QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelmo"), QStringLiteral("worksheet-window"));
}

// Every setting beside its key: the one place a key is written.
template <typename Settings, typename Visit>
void eachSetting(Settings& s, Visit visit)
{
    visit("type", s.type);
    visit("level", s.level);
    visit("sheets", s.sheets);
    visit("byNames", s.byNames);
    visit("names", s.names);
    visit("answers", s.answers);
    visit("answerCode", s.answerCode);
    visit("seed", s.seed);
    visit("folder", s.folder);
}

// A value read back keeps the default when the file has none, or none of its kind.
void read(const QVariant& stored, int& value)
{
    bool ok = false;
    const int read = stored.toInt(&ok);
    if (ok)
        value = read;
}
void read(const QVariant& stored, bool& value)
{
    if (stored.isValid())
        value = stored.toBool();
}
void read(const QVariant& stored, QString& value)
{
    if (stored.isValid())
        value = stored.toString();
}
void read(const QVariant& stored, std::optional<qint64>& value)
{
    bool ok = false;
    const qint64 read = stored.toLongLong(&ok);
    value = ok ? std::optional(read) : std::nullopt;
}

template <typename T>
QVariant stored(const T& value)
{
    return value;
}
// As text: a number of 64 bits stays whole in any settings format.
QVariant stored(const std::optional<qint64>& seed)
{
    return seed ? QVariant(QString::number(*seed)) : QVariant();
}

const QString kGroup = QStringLiteral("worksheets");

} // namespace

QString WorksheetSettings::file()
{
    return store().fileName();
}

WorksheetSettings WorksheetSettings::load()
{
    WorksheetSettings s;
    QSettings from = store();
    from.beginGroup(kGroup);
    eachSetting(s, [&from](const char* key, auto& value) { read(from.value(QLatin1String(key)), value); });
    s.type = std::clamp(s.type, 1, kTypeCount);
    s.level = std::clamp(s.level, 1, kLevelCount);
    s.sheets = std::clamp(s.sheets, 1, kMaxSheets);
    return s;
}

void WorksheetSettings::save() const
{
    QSettings to = store();
    to.beginGroup(kGroup);
    eachSetting(*this, [&to](const char* key, const auto& value) {
        const QVariant v = stored(value);
        if (v.isValid())
            to.setValue(QLatin1String(key), v);
        else
            to.remove(QLatin1String(key));
    });
}

QStringList WorksheetSettings::nameList() const
{
    return NamesFromText(names);
}

WorksheetRequest WorksheetSettings::request() const
{
    WorksheetRequest r;
    r.type = type;
    r.level = TypeHasLevels(type) ? level : 0;
    if (byNames)
        r.names = nameList();
    r.sheets = byNames ? std::max(1, int(r.names.size())) : sheets;
    r.answers = answers;
    r.answerCode = answerCode;
    r.seed = seed;
    return r;
}

QString WorksheetSettings::problem() const
{
    if (!byNames)
        return {};
    const QStringList list = nameList();
    switch (CheckNameCount(list.size())) {
    case NameCount::None:
        return QStringLiteral("名前の一覧に、1 行に 1 人ずつ名前を入れて下さい。");
    case NameCount::TooMany:
        return QStringLiteral("名前は %1 人までです (今は %2 人)。").arg(kMaxSheets).arg(list.size());
    case NameCount::Fits:
        break;
    }
    return {};
}

} // namespace tav
