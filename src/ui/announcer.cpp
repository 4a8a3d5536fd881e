#include "ui/announcer.h"

#include "ui/system.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace tav {

namespace {

const char* const kVoiceName = "announcementVoice";

struct Said {
    QString topic, text;
};

struct Turn {
    int depth = 0;
    QPointer<QWidget> acting;  // the window the user acted in
    QPointer<QWidget> window;
    std::vector<Said> texts;
    bool focusHeld = false;  // a focus move was kept from the screen reader
};

// What a turn had to say while its window was not active: a screen reader follows no focus
// in a window that is not active, so the text waits until the window is active again (as when
// a dialog has just closed), and at most kLongestWaitMs. Focus moves in that window wait too.
struct Waiting {
    QPointer<QWidget> window;
    QString text;
    QElapsedTimer since;
};
constexpr qint64 kLongestWaitMs = 1000;

Turn turn;
Waiting waiting;
QPointer<QTimer> waitingCheck;
QAccessible::UpdateHandler nextHandler = nullptr;

void gate(QAccessibleEvent* event);

// Passes an event on as if no handler were installed (to the platform's bridge), or to the
// handler that was there before this one.
void pass(QAccessibleEvent* event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(gate);
}

bool isVoice(QObject* object) { return object && object->objectName() == QLatin1String(kVoiceName); }

// A focus move of the turn within the window the user acted in. A dialog the turn opens
// (a message box runs while the turn waits for it) is followed as ever.
bool heldBack(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus || isVoice(event->object()))
        return false;
    auto* widget = qobject_cast<QWidget*>(event->object());
    if (!widget)
        return false;
    return (turn.depth > 0 && widget->window() == turn.acting) || (waiting.window && widget->window() == waiting.window);
}

void gate(QAccessibleEvent* event)
{
    if (heldBack(event)) {
        turn.focusHeld = true;
        return;
    }
    pass(event);
}

// The two stand-ins of a window: empty, zero-sized, never focusable, so nothing shows or
// changes for the eye or the keyboard.
QWidget* nextVoice(QWidget* window)
{
    QList<QWidget*> voices = window->findChildren<QWidget*>(QLatin1String(kVoiceName), Qt::FindDirectChildrenOnly);
    while (voices.size() < 2) {
        auto* voice = new QWidget(window);
        voice->setObjectName(QLatin1String(kVoiceName));
        voice->setGeometry(0, 0, 0, 0);
        voice->setFocusPolicy(Qt::NoFocus);
        voice->setAttribute(Qt::WA_TransparentForMouseEvents);
        voice->show();
        voices.append(voice);
    }
    const int next = window->property("announcementNextVoice").toInt() % 2;
    window->setProperty("announcementNextVoice", 1 - next);
    return voices[next];
}

void speak(QWidget* window, const QString& text)
{
    QWidget* voice = nextVoice(window);
    voice->setAccessibleName(text);
    QAccessibleEvent event(voice, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    sayInPage(text);
}

void speakWaiting()
{
    const Waiting done = std::exchange(waiting, Waiting{});
    if (waitingCheck)
        waitingCheck->stop();
    if (done.window)
        speak(done.window, done.text);
}

void checkWaiting()
{
    if (!waiting.window || waiting.window->isActiveWindow() || waiting.since.elapsed() >= kLongestWaitMs)
        speakWaiting();
}

void speakWhenActive(QWidget* window, const QString& text)
{
    if (waiting.window)
        speakWaiting();
    if (window->isActiveWindow()) {
        speak(window, text);
        return;
    }
    waiting.window = window;
    waiting.text = text;
    waiting.since.start();
    // Looked at from the event loop, so that the focus move of the activation has been held.
    if (!waitingCheck) {
        waitingCheck = new QTimer(qApp);
        waitingCheck->setInterval(20);
        QObject::connect(waitingCheck, &QTimer::timeout, checkWaiting);
    }
    waitingCheck->start();
}

void endTurn()
{
    Turn done = std::move(turn);
    turn = Turn{};
    QStringList texts;
    for (const Said& said : done.texts)
        texts += said.text;
    if (!texts.isEmpty() && done.window) {
        speakWhenActive(done.window, texts.join(QLatin1Char(' ')));
        return;
    }
    // Nothing to say: the screen reader follows the focus to where the turn left it.
    if (done.focusHeld)
        if (QWidget* focused = QApplication::focusWidget()) {
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
}

} // namespace

void Announce(QWidget* window, const QString& text, const QString& topic)
{
    // A window nobody sees says nothing: worksheets are drawn on drill windows never shown.
    if (turn.depth == 0 || !window || !window->isVisible() || text.trimmed().isEmpty())
        return;
    turn.window = window;
    if (!topic.isEmpty())
        for (auto it = turn.texts.begin(); it != turn.texts.end(); ++it)
            if (it->topic == topic) {
                turn.texts.erase(it);
                break;
            }
    turn.texts.push_back({topic, text});
}

SpokenTurn::SpokenTurn(QWidget* acting)
{
    if (turn.depth++ > 0)
        return;
    turn.acting = acting ? acting->window() : QApplication::activeWindow();
    // Installed anew for every turn: a handler put in since (a test's recorder) is kept
    // behind this one.
    QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(gate);
    if (previous != gate)
        nextHandler = previous;
}

SpokenTurn::~SpokenTurn()
{
    if (--turn.depth == 0)
        endTurn();
}

} // namespace tav
