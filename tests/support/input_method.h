#pragma once

// Japanese typed as an input method types it: QTest::keyClicks takes ASCII only, and a real
// input method composes first (the preedit) and then commits.

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

namespace tav::test {

// A number as the input method types it in its usual mode: full-width digits and sign.
inline QString fullWidth(int value)
{
    QString text = QString::number(value);
    for (QChar& c : text)
        c = c == u'-' ? QChar(u'－') : QChar(c.unicode() - u'0' + u'０');
    return text;
}

// One input-method event: the text being composed, and the text committed.
inline void sendInputMethod(QWidget* box, const QString& preedit, const QString& commit)
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(box, &event);
}

inline void preedit(QWidget* box, const QString& text) { sendInputMethod(box, text, QString()); }
inline void commit(QWidget* box, const QString& text) { sendInputMethod(box, QString(), text); }

} // namespace tav::test
