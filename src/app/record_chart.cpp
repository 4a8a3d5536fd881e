#include "app/record_chart.h"

#include "record/record_queries.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

const QColor kTimeColour(0x1f, 0x5f, 0xbf);
const QColor kScoreColour(0xfb, 0xe3, 0xb0);  // pale, behind the line that matters most

// A round top for the seconds axis: 1, 2, 5, 10, 20, ... seconds.
double secondsTop(const QList<SheetRecord>& sheets)
{
    double most = 1;
    for (const SheetRecord& r : sheets)
        most = std::max(most, r.secondsPerProblem);
    for (double top = 1;; top *= 10)
        for (double step : {1.0, 2.0, 5.0})
            if (top * step >= most)
                return top * step;
}

} // namespace

void DrawRecordChart(QPainter& painter, const QRectF& area, const QList<SheetRecord>& sheets)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height();
    const QRectF plot = area.adjusted(metrics.horizontalAdvance(QStringLiteral("00.00")) + line / 2, line * 1.5,
                                      -(metrics.horizontalAdvance(QStringLiteral("100")) + line / 2), -line * 1.6);
    // Widths follow the text, so that the screen and the paper, in their own units, agree.
    const QPen frame(Qt::black, line / 16);
    painter.setPen(frame);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft,
                     QStringLiteral("━ 1問 計算時間 (秒)"));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignRight, QStringLiteral("点数 ■"));
    if (sheets.isEmpty()) {
        painter.drawRect(plot);
        painter.drawText(plot, Qt::AlignCenter, ChartSummary(sheets));
        painter.restore();
        return;
    }
    const double top = secondsTop(sheets);
    for (int tick = 0; tick <= 4; ++tick) {
        const double y = plot.bottom() - plot.height() * tick / 4;
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(frame);
        painter.drawText(QRectF(area.left(), y - line / 2, plot.left() - area.left() - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(top * tick / 4, 'g', 3));
        painter.drawText(QRectF(plot.right() + line / 4, y - line / 2, area.right() - plot.right(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(25 * tick));
    }
    const qsizetype n = sheets.size();
    const double slot = plot.width() / double(n);
    QPainterPath times;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = plot.left() + slot * (double(i) + 0.5);
        const double barHeight = plot.height() * sheets[i].score / 100.0;
        const double barWidth = std::min(slot * 0.6, line * 1.5);
        painter.fillRect(QRectF(x - barWidth / 2, plot.bottom() - barHeight, barWidth, barHeight), kScoreColour);
        const QPointF point(x, plot.bottom() - plot.height() * std::min(1.0, sheets[i].secondsPerProblem / top));
        if (i == 0)
            times.moveTo(point);
        else
            times.lineTo(point);
    }
    painter.setPen(QPen(kTimeColour, line / 6));
    painter.drawPath(times);
    if (slot > line / 2)
        for (int i = 0; i < times.elementCount(); ++i)
            painter.drawEllipse(QPointF(times.elementAt(i)), line / 8, line / 8);
    // The frame over the bars, and the first and the last date under it.
    painter.setPen(frame);
    painter.drawRect(plot);
    const QRectF dates(plot.left(), plot.bottom() + line * 0.2, plot.width(), line);
    const auto [first, last] = ChartDates(sheets);
    painter.drawText(dates, Qt::AlignLeft, first);
    painter.drawText(dates, Qt::AlignRight, last);
    painter.restore();
}

std::pair<QString, QString> ChartDates(const QList<SheetRecord>& sheets)
{
    if (sheets.isEmpty())
        return {};
    const QDate first = sheets.first().finished.date();
    const QDate last = sheets.last().finished.date();
    const QString format = first.year() == last.year() ? QStringLiteral("M/d") : QStringLiteral("yyyy/M/d");
    return {first.toString(format), sheets.size() > 1 ? last.toString(format) : QString()};
}

RecordChart::RecordChart(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 180);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void RecordChart::setSheets(const QList<SheetRecord>& sheets)
{
    sheets_ = sheets;
    setAccessibleName(QStringLiteral("グラフ: ") + ChartSummary(sheets_));
    update();
}

void RecordChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawRecordChart(painter, QRectF(rect()).adjusted(4, 4, -4, -4), sheets_);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 2, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

} // namespace tav
