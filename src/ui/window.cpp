#include "ui/window.h"

#include "ui/announcer.h"
#include "ui/system.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyleOption>

#include <cmath>
#include <iterator>

namespace tav {

// The client area: paints the drawing layer and the line controls under the child widgets.
class ClientArea : public QWidget {
public:
    ClientArea(Window* window, QWidget* parent) : QWidget(parent), window_(window)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        window_->paintDrawing(painter);
    }

private:
    Window* window_;
};

namespace {

// The drawing layer paints in hundredths of a millimetre, so font sizes stay exact
// whole pixel sizes at any scale and on any device.
constexpr MmMapping kDrawingUnits(100.0);

// The line styles by number: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none;
// 6 (inside solid) and anything else draw solid.
constexpr Qt::PenStyle kPenStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};

Qt::PenStyle penStyle(int style)
{
    return style >= 0 && style < int(std::size(kPenStyles)) ? kPenStyles[style] : Qt::SolidLine;
}

QPen linePen(uint32_t colour, int widthPx, int style)
{
    QPen pen(toQColor(colour));
    pen.setWidthF(kDrawingUnits.toDevice(MmMapping::reference().toMm(std::max(1, widthPx))));
    pen.setStyle(penStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The program's style: Alt alone (and F10, which sends it) takes the menu bar into keyboard
// mode, so a child who cannot use a mouse well reaches the menu items; and the round marks of
// the option buttons shrink with the window's scale instead of being cut off.
class DrillStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_ExclusiveIndicatorWidth && metric != PM_ExclusiveIndicatorHeight)
            return base;
        const auto* window = widget ? qobject_cast<const Window*>(widget->window()) : nullptr;
        if (!window || window->zoom() >= 1.0)
            return base;
        return std::max(6, int(std::lround(base * window->zoom())));
    }

    // On paper a frame is a line like the grid's: the base style pieces it together from nine
    // bitmaps, which every page of a worksheet file would carry again.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox || !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Picture) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(option->palette.color(QPalette::Window).darker(140), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(frameOnPaper(option, widget)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }

private:
    // Where the base style puts a frame drawn in the given place, learnt once per place.
    QRect frameOnPaper(const QStyleOption* option, const QWidget* widget) const
    {
        const auto key = std::make_pair(option->rect, option->fontMetrics.height());
        for (const auto& [place, frame] : frames_)
            if (place == key)
                return frame;
        QPicture probe;
        QPainter probing(&probe);
        QProxyStyle::drawPrimitive(PE_FrameGroupBox, option, &probing, widget);
        probing.end();
        if (frames_.size() >= 16)  // a window printed at many scales
            frames_.clear();
        frames_.emplace_back(key, probe.boundingRect());
        return frames_.back().second;
    }
    mutable std::vector<std::pair<std::pair<QRect, int>, QRect>> frames_;
};

} // namespace

void installWindowStyle() { QApplication::setStyle(new DrillStyle); }

Window::Window(const QString& formName) : formName_(formName)
{
    setObjectName(formName);
    menuBar()->setNativeMenuBar(false);
    // The items are Japanese: the window's Gothic face shows them without a search for
    // fallback fonts at start-up.
    menuBar()->setFont(gothicFont(9.75));
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &Window::focusMenuBar);
    viewport_ = new QWidget(this);
    viewport_->setAutoFillBackground(true);
    QPalette pal = viewport_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport_->setPalette(pal);
    setCentralWidget(viewport_);
    client_ = new ClientArea(this, viewport_);
    client_->setObjectName(QStringLiteral("clientArea"));
    setZoom(1.0);
    resize(MmMapping::reference().pixelSize(kClientWidthMm, kClientHeightMm) +
           QSize(0, menuBar()->sizeHint().height()));
}

Window::~Window() = default;

QWidget* Window::clientArea() const { return client_; }

Control& Window::add(ControlSpec setup)
{
    auto key = std::make_pair(setup.name, setup.index);
    auto control = std::make_unique<Control>(this, std::move(setup));
    Control& ref = *control;
    controls_[key] = std::move(control);
    ref.sync();
    return ref;
}

Control& Window::control(const QString& name, int index)
{
    auto it = controls_.find({name, index});
    return it == controls_.end() ? null_ : *it->second;
}

bool Window::has(const QString& name, int index) const
{
    return controls_.count({name, index}) != 0;
}

QWidget* Window::parentWidgetFor(const Control& control)
{
    if (control.spec_.frame.isEmpty())
        return client_;
    Control& frame = this->control(control.spec_.frame);
    if (frame.isNull())
        return client_;
    if (!frame.widget())
        frame.realize();
    return frame.widget();
}

QAction* Window::addMenuItem(const QString& caption, std::function<void()> handler)
{
    QAction* action = menuBar()->addAction(caption);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] {
        SpokenTurn turn;
        handler();
    });
    return action;
}

QList<QAction*> Window::menuItems() const { return menuBar()->actions(); }

void Window::Cls()
{
    drawing_.clear();
    CurrentX = CurrentY = 0;
    client_->update();
}

void Window::Line(QPointF from, QPointF to)
{
    drawing_.push_back(DrawnLine{from, to, ForeColor, DrawWidth, DrawStyle});
    client_->update();
}

void Window::Print(const QString& text)
{
    drawing_.push_back(DrawnText{QPointF(CurrentX, CurrentY), text, FontSize, FontBold,
                                 FontUnderline, ForeColor});
    client_->update();
}

void Window::paintDrawing(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double scale = kDrawingUnits.scaleTo(mapping());
    painter.scale(scale, scale);
    for (const DrawItem& item : drawing_) {
        if (const auto* line = std::get_if<DrawnLine>(&item)) {
            painter.setPen(linePen(line->colour, line->width, line->style));
            painter.drawLine(kDrawingUnits.toDevice(line->from), kDrawingUnits.toDevice(line->to));
        } else if (const auto* text = std::get_if<DrawnText>(&item)) {
            // The face has no bold of its own, and the bold that the font engine makes up is
            // lost at these scaled sizes and on paper: bold is the text drawn twice, a
            // twenty-fourth of an em apart, which stays text in a printed file.
            QFont font = gothicFont(text->points, false, text->underline);
            const int pixelSize = std::max(1, kDrawingUnits.pixels(pointsToMm(text->points)));
            font.setPixelSize(pixelSize);
            painter.setFont(font);
            painter.setPen(toQColor(text->colour));
            const QFontMetricsF metrics(font, painter.device());
            const QPointF baseline = kDrawingUnits.toDevice(text->topLeft) + QPointF(0, metrics.ascent());
            painter.drawText(baseline, text->text);
            if (text->bold)
                painter.drawText(baseline + QPointF(pixelSize / 24.0, 0), text->text);
        }
    }
    for (const auto& entry : controls_) {
        const Control& c = *entry.second;
        if (c.kind() == ControlKind::Line && c.Visible()) {
            painter.setPen(linePen(c.ForeColor(), 1, 0));
            painter.drawLine(kDrawingUnits.toDevice(c.lineStart()), kDrawingUnits.toDevice(c.lineEnd()));
        }
    }
    painter.restore();
}

void Window::setZoom(double zoom)
{
    zoom_ = zoom > 0.05 ? zoom : 0.05;
    client_->setFixedSize(mapping().pixelSize(kClientWidthMm, kClientHeightMm));
    for (auto& entry : controls_)
        entry.second->relayout();
    client_->update();
}

void Window::fitZoomToWindow()
{
    const QSize room = viewport_->size();
    if (room.width() <= 0 || room.height() <= 0)
        return;
    const MmMapping reference = MmMapping::reference();
    const double fit = std::min(room.width() / reference.toDevice(kClientWidthMm),
                                room.height() / reference.toDevice(kClientHeightMm));
    if (std::abs(fit - zoom_) > 1e-3)
        setZoom(fit);
}

double fittingZoom(QSize available, int menuHeight)
{
    constexpr int kFrameWidth = 16;   // borders drawn by the window manager
    constexpr int kFrameHeight = 40;  // its title bar and borders
    const MmMapping reference = MmMapping::reference();
    const double fitWidth = (available.width() - kFrameWidth) / reference.toDevice(kClientWidthMm);
    const double fitHeight = (available.height() - menuHeight - kFrameHeight) / reference.toDevice(kClientHeightMm);
    return std::clamp(std::min(fitWidth, fitHeight), 0.05, 1.0);
}

void Window::fitToScreen()
{
    fitted_ = true;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const int menuHeight = menuBar()->sizeHint().height();
    setZoom(fittingZoom(s->availableGeometry().size(), menuHeight));
    resize(client_->width(), client_->height() + menuHeight);
}

void Window::focusMenuBar()
{
    QMenuBar* bar = menuBar();
    // The menu bar enters keyboard mode on a lone Alt press and release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
    QApplication::sendEvent(this, &release);
    if (!bar->hasFocus() && !bar->actions().isEmpty()) {
        bar->setFocus(Qt::ShortcutFocusReason);
        bar->setActiveAction(bar->actions().first());
    }
}

void Window::setTabOrder(std::vector<std::pair<QString, int>> order)
{
    tabOrder_ = std::move(order);
    applyTabOrder();
}

void Window::applyTabOrder()
{
    QWidget* previous = nullptr;
    for (const auto& [name, index] : tabOrder_) {
        QWidget* w = control(name, index).widget();
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void Window::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitZoomToWindow();
}

QPicture Window::recordClientArea()
{
    QWidget* focused = QApplication::focusWidget();
    const bool ours = focused && client_->isAncestorOf(focused);
    if (ours)
        focused->clearFocus();
    QPicture picture;
    client_->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (ours)
        focused->setFocus();
    return picture;
}

void Window::showEvent(QShowEvent* event)
{
    // Every window first opens at a size that fits the screen it opens on.
    if (!fitted_ && windowsFillTheScreen()) {
        fitted_ = true;
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else if (!fitted_) {
        fitted_ = true;
        fitToScreen();
    }
    QMainWindow::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    if (closeHandler_) {
        event->ignore();
        closeHandler_();
        return;
    }
    QMainWindow::closeEvent(event);
}

} // namespace tav
