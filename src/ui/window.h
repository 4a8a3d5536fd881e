#pragma once

#include <QMainWindow>
#include <QPicture>
#include <QPointF>

#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "ui/control.h"

class QAction;

namespace tav {

struct DrawnLine {
    QPointF from, to;  // mm
    uint32_t colour;
    int width;  // pixels of the 96 dpi layout
    int style;  // 0 solid .. 6 inside-solid
};

struct DrawnText {
    QPointF topLeft;  // mm
    QString text;
    float points;
    bool bold, underline;
    uint32_t colour;
};

using DrawItem = std::variant<DrawnLine, DrawnText>;

class ClientArea;

// The program's style for every window (keyboard access to the menu bar, option marks that
// shrink with the window, frames drawn as lines on paper). Installed once, as the
// application starts.
void installWindowStyle();

// The scale at which the whole client area fits a screen's free area below a menu bar of
// the given height: never above the layout's own scale at first start.
double fittingZoom(QSize available, int menuHeight);

// A top-level window laid out in millimetres: a registry of named controls, a menu bar of
// items that act on one click, and a drawing layer of lines and texts that persists, scales
// and prints as vectors. The whole client area is shown at one scale that fits the window.
class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(const QString& formName);
    ~Window() override;

    const QString& Name() const { return formName_; }

    Control& add(ControlSpec setup);
    // A name the window lacks gives the null control, on which every write does nothing.
    Control& control(const QString& name, int index = -1);
    bool has(const QString& name, int index = -1) const;
    template <typename F> void forEachControl(F&& f)
    {
        for (auto& entry : controls_)
            f(*entry.second);
    }

    QAction* addMenuItem(const QString& caption, std::function<void()> handler);
    QList<QAction*> menuItems() const;

    // The drawing surface, with the state the drawing routines set before each call.
    void Cls();
    void Line(QPointF from, QPointF to);
    void Print(const QString& text);
    float CurrentX = 0, CurrentY = 0;
    float FontSize = 9.75f;
    bool FontBold = false, FontUnderline = false;
    uint32_t ForeColor = kSysWindowText;
    int DrawWidth = 1, DrawStyle = 0;
    const std::vector<DrawItem>& drawing() const { return drawing_; }

    QWidget* clientArea() const;
    MmMapping mapping() const { return MmMapping::screen(zoom_); }
    double pxPerMm() const { return mapping().perMm(); }
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Picture of the client area at the reference scale (1 mm = kRefPxPerMm units), without
    // focus frame or text cursor, for the printer.
    QPicture recordClientArea();

    // Sizes the window to fit the screen's free area, at most at the layout's own scale.
    void fitToScreen();
    // The order in which Tab moves between the controls, by name and index.
    void setTabOrder(std::vector<std::pair<QString, int>> order);
    // Puts the menu bar into keyboard mode, as Alt or F10 does: the arrows move, Enter acts.
    void focusMenuBar();

    // Runs instead of closing when the window's close button is used; the handler decides.
    void onCloseRequest(std::function<void()> handler) { closeHandler_ = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ClientArea;
    friend class Control;
    void paintDrawing(QPainter& painter) const;
    QWidget* parentWidgetFor(const Control& control);
    void fitZoomToWindow();
    void applyTabOrder();

    QString formName_;
    ClientArea* client_ = nullptr;
    QWidget* viewport_ = nullptr;
    double zoom_ = 1.0;
    std::map<std::pair<QString, int>, std::unique_ptr<Control>> controls_;
    Control null_;
    std::vector<DrawItem> drawing_;
    std::function<void()> closeHandler_;
    std::vector<std::pair<QString, int>> tabOrder_;
    bool fitted_ = false;
};

} // namespace tav
