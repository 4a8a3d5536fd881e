#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "ui/units.h"

namespace tav {

class Window;

enum class ControlKind { Label, TextBox, Option, Frame, Command, Line };

// How a control is created: kind, name, index, caption and its place in millimetres.
// A Line keeps its end points in left/top and x2/y2.
struct ControlSpec {
    ControlKind kind = ControlKind::Label;
    QString name;
    int index = -1;
    QString caption;
    float left = 0, top = 0, width = 0, height = 0;
    float x2 = 0, y2 = 0;
    float fontSize = 9.75f;
    bool bold = false;
    uint32_t backColor = kSysWindowBack;
    uint32_t foreColor = kSysWindowText;
    bool opaque = true;
    bool autoSize = false;
    bool visible = false;
    bool centred = false;
    bool rightAligned = false;
    bool border = true;
    bool value = false;
    bool tabStop = true;    // false: focus only by a click or by the program
    bool focusOnly = false; // a text box that holds the focus, takes no typing, shows no caret
    QString frame;  // name of the frame that holds it, if any
};

// One named control of a window, with the properties that the routines read and write
// in millimetres, points and 0x00BBGGRR colours. The real widget is made only once the
// control has something to show, so the hundreds of parked, never-shown controls stay cheap.
// The null control, returned for a name the window lacks, ignores every write.
class Control {
public:
    Control() = default;  // the null control
    Control(Window* window, ControlSpec setup);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ~Control();

    bool isNull() const { return window_ == nullptr; }
    const QString& name() const { return spec_.name; }
    int index() const { return spec_.index; }
    ControlKind kind() const { return spec_.kind; }

    bool Visible() const { return spec_.visible; }
    void setVisible(bool visible);
    QString Caption() const;
    void setCaption(const QString& caption);
    QString Text() const { return Caption(); }
    void setText(const QString& text) { setCaption(text); }
    float Left() const { return spec_.left; }
    float Top() const { return spec_.top; }
    float Width() const;
    float Height() const;
    void setLeft(float mm);
    void setTop(float mm);
    // A control that is not AutoSize can be widened or narrowed. The layout's own place and
    // width stay known, so a control moved or widened for one sheet can be put back.
    void setWidth(float mm);
    float layoutLeft() const { return layoutLeft_; }
    float layoutWidth() const { return layoutWidth_; }
    float FontSize() const { return spec_.fontSize; }
    void setFontSize(float points);
    bool FontBold() const { return spec_.bold; }
    void setFontBold(bool bold);
    bool FontUnderline() const { return underline_; }
    void setFontUnderline(bool underline);
    uint32_t BackColor() const { return spec_.backColor; }
    void setBackColor(uint32_t colour);
    uint32_t ForeColor() const { return spec_.foreColor; }
    void setForeColor(uint32_t colour);
    int BackStyle() const { return spec_.opaque ? 1 : 0; }  // 0 transparent, 1 opaque
    void setBackStyle(int style);
    // Option buttons: selecting one in code runs its click handling only when it was not
    // selected before; a user's click always runs it.
    bool Value() const;
    void setValue(bool value);
    void SetFocus();
    bool hasFocus() const;
    // Line controls
    QPointF lineStart() const { return {spec_.left, spec_.top}; }
    QPointF lineEnd() const { return {spec_.x2, spec_.y2}; }

    void onClick(std::function<void(int)> handler);
    void onEnter(std::function<void()> handler);
    // A text box: runs after each change the user makes to its text, never after the program's.
    void onEdited(std::function<void()> handler);
    void setAccessibleName(const QString& text);
    const QString& accessibleName() const { return accessibleName_; }
    // What a text box asks of the input method (digits, or nothing for free text).
    void setInputMethodHints(Qt::InputMethodHints hints);
    // A text box whose accessible description is the caption of another control (the problem
    // it answers), renewed each time the box takes the focus.
    void describeWith(const QString& name, int index = -1);

    QWidget* widget() const { return widget_; }
    QFont font() const { return gothicFont(spec_.fontSize, spec_.bold, underline_); }
    // Applies the window's current scale to the widget's place and font.
    void relayout();

private:
    friend class Window;
    template <typename T> bool change(T& field, T value);
    bool wantsWidget() const;
    void realize();
    QWidget* createWidget(QWidget* parent);
    QWidget* createTextBox(QWidget* parent);
    QWidget* createOption(QWidget* parent);
    void announceFocus();
    void sync();
    void applyGeometry();
    void applyLook();
    void showCaption();
    // An AutoSize label is measured when its size is first needed, not on every change.
    void fitToCaption() { sizeStale_ = true; }
    void measure() const;
    void selectExclusively();
    void userClicked();

    Window* window_ = nullptr;
    ControlSpec spec_;
    float layoutLeft_ = 0, layoutWidth_ = 0;
    bool underline_ = false;
    mutable bool sizeStale_ = false;
    QString accessibleName_;
    Qt::InputMethodHints inputMethodHints_ = Qt::ImhNone;
    QString describedBy_;
    int describedByIndex_ = -1;
    QPointer<QWidget> widget_;
    std::function<void(int)> clickHandler_;
    std::function<void()> enterHandler_;
    std::function<void()> editedHandler_;
};

} // namespace tav
