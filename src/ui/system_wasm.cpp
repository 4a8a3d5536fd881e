// The browser (Qt for WebAssembly). The program runs inside the page's own event loop: a call
// that waited in place would freeze the page, so nothing here waits. The page around the
// program (site/tavelmo-page.js) hands it the window font and the text that Qt's browser
// platform does not pass on: what an input method composes, and the number pad's keys.
#include "ui/system.h"

#include "ui/units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTimer>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tav {

namespace {

// The page's object (window.tavelmoPage); undefined when the program runs without it.
emscripten::val page() { return emscripten::val::global("tavelmoPage"); }

// What reaches the program from the page is text an input method would commit: no control
// characters, which a line edit would take in as they are.
QString typedText(const std::string& utf8)
{
    QString text = QString::fromStdString(utf8);
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

QWidget* textTarget()
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->testAttribute(Qt::WA_InputMethodEnabled) ? focus : nullptr;
}

// Composed text, as the desktop's input method sends it: the preedit while composing, the
// commit when done. The answer boxes read full-width digits as digits.
void sendToTextBox(const QString& preedit, const QString& commit)
{
    QWidget* target = textTarget();
    if (!target)
        return;
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        attributes.append({QInputMethodEvent::TextFormat, 0, int(preedit.size()), underlined});
        attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()});
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QCoreApplication::sendEvent(target, &event);
}

void commitText(const std::string& utf8) { sendToTextBox(QString(), typedText(utf8)); }

// Text pasted into the page: a box of many lines (the names list) takes its lines as a paste
// on the desktop does, whatever their ends; any other box takes it as typed text.
void pasteText(const std::string& utf8)
{
    QWidget* target = textTarget();
    if (!target)
        return;
    if (!(target->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhMultiLine)) {
        commitText(utf8);
        return;
    }
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != QLatin1Char('\n'); });
    sendToTextBox(QString(), text);
}

void composeText(const std::string& utf8) { sendToTextBox(typedText(utf8), QString()); }

// A key of the number pad, by its name: a digit, "Backspace" or "Enter".
void pressKey(const std::string& name)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    int key = 0;
    QString text;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        key = Qt::Key_0 + (name[0] - '0');
        text = QString::fromStdString(name);
    } else if (name == "Backspace") {
        key = Qt::Key_Backspace;
    } else if (name == "Enter") {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may have moved the focus on (an answer graded); the release goes where the
    // press went, as a key's does.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// The choices of the active window that a finger cannot hit on the canvas, where its option
// buttons are some 2 mm high and its menu bar little more: the named option buttons (types and
// levels) and the menu items, which the page offers as large keys on a touch screen. Each is
// {key, text, group, checked}.
emscripten::val choices()
{
    emscripten::val list = emscripten::val::array();
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return list;
    auto add = [&list](const QString& key, QString text, const QString& group, bool checked) {
        emscripten::val choice = emscripten::val::object();
        choice.set("key", key.toStdString());
        choice.set("text", text.remove(QLatin1Char('&')).trimmed().toStdString());
        choice.set("group", group.toStdString());
        choice.set("checked", checked);
        list.call<void>("push", choice);
    };
    for (const QRadioButton* option : window->findChildren<QRadioButton*>()) {
        const QString name = option->objectName();
        if (name.startsWith(QLatin1String("opt")) && option->isVisible() && option->isEnabled())
            add(name, option->text(), name.section(QLatin1Char('_'), 0, 0), option->isChecked());
    }
    if (const QMenuBar* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QList<QAction*> items = bar->actions();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isVisible() && items[i]->isEnabled())
                add(QStringLiteral("menu_%1").arg(i), items[i]->text(), QStringLiteral("menu"), false);
    }
    return list;
}

// A key of the page's choices: the option button clicked, or the menu item chosen, as a
// finger or the mouse would on the canvas.
void choose(const std::string& key)
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return;
    const QString name = QString::fromStdString(key);
    if (name.startsWith(QLatin1String("menu_"))) {
        const QMenuBar* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        const QList<QAction*> items = bar ? bar->actions() : QList<QAction*>();
        bool number = false;
        const int i = name.mid(5).toInt(&number);
        if (number && i >= 0 && i < items.size() && items[i]->isVisible() && items[i]->isEnabled())
            items[i]->trigger();
        return;
    }
    auto* option = window->findChild<QRadioButton*>(name);
    if (option && option->isVisible() && option->isEnabled())
        option->click();
    // A box is chosen as a click chooses it: it takes the focus.
    auto* box = window->findChild<QLineEdit*>(name);
    if (box && box->isVisible() && box->isEnabled())
        box->setFocus(Qt::MouseFocusReason);
}

// What the page's screen reader is to hear for the widget with the focus, as Orca hears it on
// the desktop: its name and its description (the answer box's "答え" and the problem beside it).
std::string spokenName(const QWidget* widget)
{
    if (!widget)
        return {};
    // The line edit inside a spin box takes the focus for it; the spin box has the name.
    if (QWidget* owner = widget->parentWidget(); owner && owner->focusProxy() == widget && widget->accessibleName().isEmpty())
        widget = owner;
    QString name = widget->accessibleName();
    if (name.isEmpty())
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            name = button->text().remove(QLatin1Char('&'));
    const QString description = widget->accessibleDescription().trimmed();
    if (!description.isEmpty())
        name += QLatin1Char(' ') + description;
    return name.trimmed().toStdString();
}

// Tells the page whether typed text has a box to go to, and where that box is on the page, so
// that the input method composes beside it and a touch keyboard offers digits for digits; and
// what the widget with the focus is called, for the page's screen reader.
void tellPageAboutFocus(QWidget* now)
{
    emscripten::val bridge = page();
    if (bridge.isUndefined())
        return;
    const std::string name = spokenName(now);
    QWidget* box = now && now->testAttribute(Qt::WA_InputMethodEnabled) ? now : nullptr;
    if (!box) {
        bridge.call<void>("textBoxFocused", false, false, 0, 0, 0, 0, name);
        return;
    }
    const QScreen* screen = box->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QRect rect(box->mapToGlobal(QPoint()) - origin, box->size());
    const bool digits = box->inputMethodHints().testFlag(Qt::ImhDigitsOnly);
    bridge.call<void>("textBoxFocused", true, digits, rect.x(), rect.y(), rect.width(), rect.height(), name);
}

QString openMessages()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            texts.append(box->windowTitle() + QLatin1Char('\n') + box->text());
    return texts.join(QStringLiteral("\n\n"));
}

// Where the shown windows and their named widgets are, in the canvas's pixels, as the focused
// box's place is given: the page hands them to whoever drives it (a test clicking "足し算"),
// who then needs no copy of the windows' layouts. Each is {name, window, x, y, width, height,
// enabled}, a button's with whether it is checked, a window's with whether it takes the keys
// (active). A widget without a name goes by its accessible name (the worksheet window's fields
// have those alone), a window by its class's.
emscripten::val controls()
{
    emscripten::val list = emscripten::val::array();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const QScreen* screen = window->screen();
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const QString windowName =
            window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (const QWidget* widget : widgets) {
            const QString name = widget == window ? windowName
                                 : widget->objectName().isEmpty() ? widget->accessibleName()
                                                                  : widget->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !widget->isVisible())
                continue;
            const QRect rect(widget->mapToGlobal(QPoint()) - origin, widget->size());
            emscripten::val control = emscripten::val::object();
            control.set("name", name.toStdString());
            control.set("window", windowName.toStdString());
            control.set("x", rect.x());
            control.set("y", rect.y());
            control.set("width", rect.width());
            control.set("height", rect.height());
            control.set("enabled", widget->isEnabled());
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && button->isCheckable())
                control.set("checked", button->isChecked());
            if (widget == window)
                control.set("active", window->isActiveWindow());
            list.call<void>("push", control);
        }
    }
    return list;
}

std::string messagesShown() { return openMessages().toStdString(); }

} // namespace

// What is to be kept when the page is hidden or left, each with the object it belongs to.
std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& pageHiddenActs()
{
    static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> acts;
    return acts;
}

void pageHidden()
{
    for (const auto& [owner, act] : pageHiddenActs())
        if (owner)
            act();
}

EMSCRIPTEN_BINDINGS(tavelmo_page)
{
    emscripten::function("tavelmoPageHidden", &pageHidden);
    emscripten::function("tavelmoCommitText", &commitText);
    emscripten::function("tavelmoComposeText", &composeText);
    emscripten::function("tavelmoPasteText", &pasteText);
    emscripten::function("tavelmoPressKey", &pressKey);
    emscripten::function("tavelmoChoices", &choices);
    emscripten::function("tavelmoChoose", &choose);
    emscripten::function("tavelmoControls", &controls);
    emscripten::function("tavelmoMessages", &messagesShown);
}

std::optional<QString> decodeWindows932(const QByteArray& bytes, bool* available)
{
    // The browser's own decoder: its "shift_jis" is the code page 932 of Windows. Without the
    // fatal flag it never throws (an exception thrown in the page would pass over this frame),
    // and a sequence it has no character for becomes U+FFFD, which no character of the code
    // page is.
    const emscripten::val decoderClass = emscripten::val::global("TextDecoder");
    *available = !decoderClass.isUndefined();
    if (!*available)
        return std::nullopt;
    const emscripten::val decoder = decoderClass.new_(std::string("shift_jis"));
    const emscripten::val view(
        emscripten::typed_memory_view(size_t(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData())));
    QString text = QString::fromStdString(decoder.call<std::string>("decode", view));
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

void loadBundledFonts()
{
    // The browser has no fonts for the program: the page fetched the window font and handed it
    // over before starting the program. Any Gothic face does, whatever its name.
    const emscripten::val data = emscripten::val::module_property("tavelmoFont");
    if (data.isUndefined() || data.isNull()) {
        qWarning("tavelmo: the page gave no window font");
        return;
    }
    QByteArray bytes(data["length"].as<int>(), Qt::Uninitialized);
    emscripten::val(emscripten::typed_memory_view(size_t(bytes.size()), reinterpret_cast<unsigned char*>(bytes.data())))
        .call<void>("set", data);
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning("tavelmo: the window font could not be read");
        return;
    }
    QFont::insertSubstitution(QString::fromUtf8(kWindowFontFamily), families.first());
}

void showMessageBox(MessageIcon icon, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, title,
                                text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("messageBox"));
    box->setWindowModality(Qt::ApplicationModal);
    // No window manager gives the keys back to the window the box stood over once it closes.
    QObject::connect(box, &QDialog::finished, qApp, [over = QPointer<QWidget>(QApplication::activeWindow())] {
        if (over)
            over->activateWindow();
    });
    box->show();
}

void endProcess()
{
    const QString messages = openMessages();
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->hide();
    std::fflush(nullptr);
    emscripten::val bridge = page();
    if (!bridge.isUndefined())
        bridge.call<void>("ended", messages.toStdString());
    // Stops the runtime: no callback of the page reaches the program again, and the throw that
    // ends the call unwinds what called it.
    emscripten_force_exit(0);
    std::abort();
}

void pauseThen(Platform&, float seconds, std::function<void()> then)
{
    QTimer::singleShot(int(seconds * 1000), qApp, std::move(then));
}

bool windowsFillTheScreen() { return true; }

void sayInPage(const QString& text)
{
    emscripten::val bridge = page();
    if (bridge.isUndefined())
        return;
    bridge.call<void>("say", text.toStdString());
    // The box that keeps the focus from one problem to the next is named for the new one.
    tellPageAboutFocus(QApplication::focusWidget());
}

void whenPageHides(QObject* owner, std::function<void()> act)
{
    pageHiddenActs().emplace_back(owner, std::move(act));
}

void connectToPage()
{
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { tellPageAboutFocus(now); });
    tellPageAboutFocus(QApplication::focusWidget());
}

} // namespace tav
