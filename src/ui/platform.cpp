/*
 * Puts the Platform seam to work: the base class turns host notices into message boxes and, by
 * default, answers every file or printer question with nothing, as a machine without dialogs
 * would, while QtPlatform takes the clock, the random key and the boxes from Qt and the system
 * layer. Each file dialog goes through OpenDialog, which hands back the chosen file from the event
 * loop once the dialog has finished, then deletes the dialog. WaitFor keeps events flowing until
 * SecondsBetween, which allows for midnight, shows that the wait has run out.
 */
#include "ui/platform.h"

#include "ui/system.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QRandomGenerator>
#include <QTime>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace tav {

void Platform::notify(const std::string& text, const std::string& title)
{
    messageBox(QString::fromStdString(text), QString::fromStdString(title), MessageIcon::None);
}

void Platform::fatal(const std::string& text, const std::string& title)
{
    messageBox(QString::fromStdString(text), QString::fromStdString(title), MessageIcon::None);
    endProgram();
    std::abort();  // not reached: endProgram never returns
}

float QtPlatform::randomKey()
{
    // The system generator never repeats on an unchanged clock, which is all that
    // stirring with the clock has to guarantee. A double near 1 must not round up to 1.
    const float key = static_cast<float>(QRandomGenerator::global()->generateDouble());
    return key < 1.0f ? key : std::nextafter(1.0f, 0.0f);
}

void QtPlatform::messageBox(const QString& text, const QString& title, MessageIcon icon)
{
    showMessageBox(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text);
}

void QtPlatform::endProgram() { endProcess(); }

double QtPlatform::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString QtPlatform::shortDate()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

void QtPlatform::processEvents()
{
    // Handles events for at most 50 ms per call, so a loop around it gets back to the clock often.
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Never calls chosen, so a caller sees the same thing as when the user cancels.
void Platform::askFileToSave(QWidget*, const FileQuestion&, FileChosen) {}

void Platform::askFileToOpen(QWidget*, const FileQuestion&, FileChosen) {}

QString Platform::fileShownAs(const QString& path)
{
    // For example, "C:/work/sheet.pdf" is shown as "C:\work\sheet.pdf" on Windows.
    return QDir::toNativeSeparators(path);
}

void Platform::keepFile(const QString&) {}

#ifndef Q_OS_WASM
void Platform::askPrinterSetUp(QWidget*, QPrinter&, std::function<void()>) {}
#endif

void OpenDialog(QDialog* dialog, std::function<void()> accepted)
{
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, accepted = std::move(accepted)](int result) {
        // The keyboard goes back to the window, also where no window manager gives it back.
        if (QWidget* owner = dialog->parentWidget())
            owner->window()->activateWindow();
        // The zero-time timer runs accepted after the other handlers of finished have returned,
        // from the event loop. The QPointer skips deleteLater when the dialog is already gone.
        QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog), result, accepted] {
            if (result == QDialog::Accepted)
                accepted();
            if (dialog)
                dialog->deleteLater();
        });
    });
    dialog->open();
}

namespace {

void askFile(QWidget* parent, const FileQuestion& question, QFileDialog::AcceptMode mode, FileChosen chosen)
{
    auto* dialog = new QFileDialog(parent, question.title, question.start, question.filter);
    dialog->setAcceptMode(mode);
    // Saving may name a file that does not exist yet, while opening takes only an existing one.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(question.suffix);
    OpenDialog(dialog, [dialog, chosen = std::move(chosen)] {
        // value(0) gives an empty path when nothing was selected, and then chosen does not run.
        if (const QString path = dialog->selectedFiles().value(0); !path.isEmpty())
            chosen(path);
    });
}

} // namespace

void QtPlatform::askFileToSave(QWidget* parent, const FileQuestion& question, FileChosen chosen)
{
    askFile(parent, question, QFileDialog::AcceptSave, std::move(chosen));
}

void QtPlatform::askFileToOpen(QWidget* parent, const FileQuestion& question, FileChosen chosen)
{
    askFile(parent, question, QFileDialog::AcceptOpen, std::move(chosen));
}

void WaitFor(Platform& platform, float seconds)
{
    const double start = platform.secondsSinceMidnight();
    for (;;) {
        platform.processEvents();
        // Adding the elapsed time to start keeps now rising past midnight: a start of 86399.5 and
        // a reading of 0.7 give 1.2 elapsed, so now is 86400.7.
        const double now = start + SecondsBetween(start, platform.secondsSinceMidnight());
        if (float(now) >= float(start) + seconds)
            return;
    }
}

double SecondsBetween(double from, double to)
{
    const double elapsed = to - from;
    // With from 86399 and to 1, the difference is -86398, and adding 86400 gives 2 seconds; a gap
    // of a full day or more cannot be told apart.
    return elapsed < 0 ? elapsed + 86400.0 : elapsed;
}

} // namespace tav
