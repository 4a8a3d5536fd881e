#include "ui/control.h"

#include "ui/announcer.h"
#include "ui/window.h"

#include <QAccessible>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace tav {

namespace {

// A text box that hands Enter (Return or the keypad's Enter) to its owner instead of letting
// it through. An Enter that reaches the box while the input method is still composing belongs
// to the composition, so it grades nothing.
class EnterLineEdit : public QLineEdit {
public:
    EnterLineEdit(QWidget* parent, std::function<void()> onEnter)
        : QLineEdit(parent), onEnter_(std::move(onEnter))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        if (!composing_)
            onEnter_();
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        composing_ = !event->preeditString().isEmpty();
        QLineEdit::inputMethodEvent(event);
    }

    // Leaving the box ends any composition; a stale flag must never swallow every Enter.
    void focusOutEvent(QFocusEvent* event) override
    {
        composing_ = false;
        QLineEdit::focusOutEvent(event);
    }

private:
    std::function<void()> onEnter_;
    bool composing_ = false;
};

// The palette roles that each kind of control paints its back and its text with, in the
// order of ControlKind.
struct PaletteRoles {
    QPalette::ColorRole back[2];
    QPalette::ColorRole text[2];
};
constexpr QPalette::ColorRole kNoRole = QPalette::NoRole;
constexpr PaletteRoles kPaletteRoles[] = {
    {{QPalette::Window, kNoRole}, {QPalette::WindowText, kNoRole}},                  // Label
    {{QPalette::Base, kNoRole}, {QPalette::Text, kNoRole}},                          // TextBox
    {{QPalette::Window, QPalette::Button}, {QPalette::WindowText, QPalette::ButtonText}},  // Option
    {{QPalette::Window, kNoRole}, {QPalette::WindowText, kNoRole}},                  // Frame
    {{QPalette::Button, kNoRole}, {QPalette::ButtonText, kNoRole}},                  // Command
    {{kNoRole, kNoRole}, {kNoRole, kNoRole}},                                        // Line
};

} // namespace

Control::Control(Window* window, ControlSpec setup)
    : window_(window), spec_(std::move(setup)), layoutLeft_(spec_.left), layoutWidth_(spec_.width)
{
    if (spec_.autoSize)
        fitToCaption();
}

Control::~Control()
{
    delete widget_.data();
}

QString Control::Caption() const
{
    if (spec_.kind == ControlKind::TextBox && widget_)
        return static_cast<QLineEdit*>(widget_.data())->text();
    return spec_.caption;
}

void Control::setVisible(bool visible)
{
    if (isNull() || spec_.visible == visible)
        return;
    spec_.visible = visible;
    sync();
    if (spec_.kind == ControlKind::Frame)
        window_->forEachControl([this](Control& c) {
            if (c.spec_.frame == spec_.name)
                c.sync();
        });
    if (spec_.kind == ControlKind::Line)
        window_->clientArea()->update();
}

void Control::setCaption(const QString& caption)
{
    if (isNull())
        return;
    if (spec_.kind == ControlKind::TextBox && widget_) {
        auto* edit = static_cast<QLineEdit*>(widget_.data());
        if (edit->text() != caption)
            edit->setText(caption);
    }
    if (spec_.caption == caption && spec_.kind != ControlKind::TextBox)
        return;
    spec_.caption = caption;
    if (spec_.autoSize)
        fitToCaption();
    sync();
}

template <typename T>
bool Control::change(T& field, T value)
{
    if (isNull() || field == value)
        return false;
    field = value;
    return true;
}

void Control::setLeft(float mm)
{
    if (change(spec_.left, mm) && widget_)
        applyGeometry();
}

void Control::setTop(float mm)
{
    if (change(spec_.top, mm) && widget_)
        applyGeometry();
}

void Control::setWidth(float mm)
{
    if (spec_.autoSize || mm < 0)
        return;
    if (change(spec_.width, mm) && widget_)
        applyGeometry();
}

void Control::setFontSize(float points)
{
    if (points <= 0 || !change(spec_.fontSize, points))
        return;
    if (spec_.autoSize)
        fitToCaption();
    sync();
}

void Control::setFontBold(bool bold)
{
    if (!change(spec_.bold, bold))
        return;
    if (spec_.autoSize)
        fitToCaption();
    sync();
}

void Control::setFontUnderline(bool underline)
{
    if (change(underline_, underline))
        sync();
}

void Control::setBackColor(uint32_t colour)
{
    if (change(spec_.backColor, colour))
        sync();
}

void Control::setForeColor(uint32_t colour)
{
    if (!change(spec_.foreColor, colour))
        return;
    sync();
    if (spec_.kind == ControlKind::Line)
        window_->clientArea()->update();
}

void Control::setBackStyle(int style)
{
    if (change(spec_.opaque, style != 0))
        sync();
}

bool Control::Value() const
{
    if (spec_.kind == ControlKind::Option && widget_)
        return static_cast<QRadioButton*>(widget_.data())->isChecked();
    return spec_.value;
}

void Control::selectExclusively()
{
    window_->forEachControl([this](Control& c) {
        if (&c != this && c.spec_.kind == ControlKind::Option && c.spec_.name == spec_.name)
            c.spec_.value = false;
    });
    spec_.value = true;
}

void Control::setValue(bool value)
{
    if (isNull() || spec_.kind != ControlKind::Option)
        return;
    const bool wasSelected = Value();
    if (value) {
        selectExclusively();
        if (widget_)
            static_cast<QRadioButton*>(widget_.data())->setChecked(true);
        if (!wasSelected && clickHandler_)
            clickHandler_(spec_.index);
    } else {
        spec_.value = false;
        if (auto* radio = static_cast<QRadioButton*>(widget_.data())) {
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
    }
}

void Control::userClicked()
{
    SpokenTurn turn;
    selectExclusively();
    if (clickHandler_)
        clickHandler_(spec_.index);
}

void Control::SetFocus()
{
    if (!widget_ || !widget_->isVisible())
        return;
    if (!describedBy_.isEmpty())
        widget_->setAccessibleDescription(window_->control(describedBy_, describedByIndex_).Caption());
    if (widget_->hasFocus())
        announceFocus();  // the same box again, for the next problem
    else
        widget_->setFocus(Qt::OtherFocusReason);
}

void Control::announceFocus()
{
    QAccessibleEvent event(widget_.data(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

bool Control::hasFocus() const { return widget_ && widget_->hasFocus(); }

void Control::onClick(std::function<void(int)> handler)
{
    if (!isNull())
        clickHandler_ = std::move(handler);
}

void Control::onEnter(std::function<void()> handler)
{
    if (!isNull())
        enterHandler_ = std::move(handler);
}

void Control::onEdited(std::function<void()> handler)
{
    if (!isNull())
        editedHandler_ = std::move(handler);
}

void Control::setAccessibleName(const QString& text)
{
    if (isNull())
        return;
    accessibleName_ = text;
    if (widget_)
        widget_->setAccessibleName(text);
}

void Control::setInputMethodHints(Qt::InputMethodHints hints)
{
    if (isNull() || spec_.kind != ControlKind::TextBox)
        return;
    inputMethodHints_ = hints;
    if (widget_)
        widget_->setInputMethodHints(hints);
}

void Control::describeWith(const QString& name, int index)
{
    if (isNull() || spec_.kind != ControlKind::TextBox)
        return;
    describedBy_ = name;
    describedByIndex_ = index;
}

void Control::measure() const
{
    if (!sizeStale_)
        return;
    const QFont f = font();
    auto& sized = const_cast<ControlSpec&>(spec_);
    sized.width = spec_.caption.isEmpty() ? 0.0f : float(textWidthMm(f, spec_.caption));
    sized.height = float(textHeightMm(f));
    sizeStale_ = false;
}

float Control::Width() const
{
    measure();
    return spec_.width;
}

float Control::Height() const
{
    measure();
    return spec_.height;
}

bool Control::wantsWidget() const
{
    if (isNull() || !spec_.visible || spec_.kind == ControlKind::Line)
        return false;
    if (!spec_.frame.isEmpty() && !window_->control(spec_.frame).Visible())
        return false;
    if (spec_.kind == ControlKind::Label)
        return !spec_.caption.isEmpty() || spec_.opaque;
    return true;
}

void Control::realize()
{
    if (widget_ || isNull() || spec_.kind == ControlKind::Line)
        return;
    widget_ = createWidget(window_->parentWidgetFor(*this));
    widget_->setObjectName(spec_.index >= 0 ? QStringLiteral("%1_%2").arg(spec_.name).arg(spec_.index)
                                            : spec_.name);
    if (!accessibleName_.isEmpty())
        widget_->setAccessibleName(accessibleName_);
    if (!spec_.tabStop)
        widget_->setFocusPolicy(Qt::ClickFocus);
    applyLook();
    applyGeometry();
    window_->applyTabOrder();
    if (spec_.kind == ControlKind::Frame)
        window_->forEachControl([this](Control& c) {
            if (c.spec_.frame == spec_.name)
                c.sync();
        });
}

QWidget* Control::createWidget(QWidget* parent)
{
    switch (spec_.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMargin(0);
        label->setIndent(0);
        return label;
    }
    case ControlKind::TextBox:
        return createTextBox(parent);
    case ControlKind::Option:
        return createOption(parent);
    case ControlKind::Frame: {
        auto* box = new QGroupBox(parent);
        box->setAutoFillBackground(true);
        return box;
    }
    case ControlKind::Command:
        return new QPushButton(parent);
    case ControlKind::Line:  // drawn by the window, never a widget; realize() passes it over
        break;
    }
    return nullptr;
}

QWidget* Control::createTextBox(QWidget* parent)
{
    auto* edit = new EnterLineEdit(parent, [this] {
        SpokenTurn turn;
        if (enterHandler_)
            enterHandler_();
    });
    edit->setFrame(spec_.border);
    edit->setAlignment(spec_.centred        ? Qt::AlignCenter
                       : spec_.rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
    edit->setText(spec_.caption);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setReadOnly(spec_.focusOnly);
    edit->setInputMethodHints(inputMethodHints_);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
        if (editedHandler_)
            editedHandler_();
    });
    return edit;
}

QWidget* Control::createOption(QWidget* parent)
{
    auto* radio = new QRadioButton(parent);
    radio->setChecked(spec_.value);
    radio->setAutoFillBackground(true);
    QObject::connect(radio, &QRadioButton::clicked, radio, [this] { userClicked(); });
    QObject::connect(radio, &QRadioButton::toggled, radio, [this](bool on) { spec_.value = on; });
    return radio;
}

void Control::sync()
{
    if (isNull())
        return;
    if (!widget_ && wantsWidget())
        realize();
    if (!widget_)
        return;
    applyLook();
    applyGeometry();
    widget_->setVisible(spec_.visible);
}

void Control::applyGeometry()
{
    measure();
    const MmMapping scale = window_->mapping();
    const int x = scale.pixels(spec_.left);
    const int y = scale.pixels(spec_.top);
    // Glyphs on the screen snap to whole pixels, so a label shown at another scale may need
    // a little more room than its measured width; it is transparent or white, so the slack
    // never shows.
    if (spec_.kind == ControlKind::Label && spec_.autoSize)
        widget_->setGeometry(x, y, scale.pixelsUp(spec_.width * 1.06) + 2, scale.pixelsUp(spec_.height));
    else
        widget_->setGeometry(x, y, scale.pixels(spec_.width), scale.pixels(spec_.height));
}

void Control::applyLook()
{
    // Widget fonts follow the window's scale; the model's sizes stay in points.
    const double dpi = widget_->logicalDpiY() > 0 ? widget_->logicalDpiY() : 96.0;
    QFont f = font();
    f.setPointSizeF(spec_.fontSize * window_->zoom() * 96.0 / dpi);
    if (widget_->font() != f)
        widget_->setFont(f);

    QPalette pal = widget_->palette();
    const PaletteRoles& roles = kPaletteRoles[int(spec_.kind)];
    for (QPalette::ColorRole role : roles.back)
        if (role != QPalette::NoRole)
            pal.setColor(role, toQColor(spec_.backColor));
    for (QPalette::ColorRole role : roles.text)
        if (role != QPalette::NoRole)
            pal.setColor(role, toQColor(spec_.foreColor));
    if (pal != widget_->palette())
        widget_->setPalette(pal);
    showCaption();
}

void Control::showCaption()
{
    switch (spec_.kind) {
    case ControlKind::Label: {
        if (widget_->autoFillBackground() != spec_.opaque)
            widget_->setAutoFillBackground(spec_.opaque);
        auto* label = static_cast<QLabel*>(widget_.data());
        if (label->text() != spec_.caption)
            label->setText(spec_.caption);
        break;
    }
    case ControlKind::Option:
        static_cast<QRadioButton*>(widget_.data())->setText(spec_.caption);
        break;
    case ControlKind::Frame:
        static_cast<QGroupBox*>(widget_.data())->setTitle(spec_.caption);
        break;
    case ControlKind::Command:
        static_cast<QPushButton*>(widget_.data())->setText(spec_.caption);
        break;
    case ControlKind::TextBox:  // a text box's text is the widget's own
    case ControlKind::Line:
        break;
    }
}

void Control::relayout()
{
    if (!widget_)
        return;
    applyLook();
    applyGeometry();
}

} // namespace tav
