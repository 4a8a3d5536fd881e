#pragma once

#include "record/sheet_record.h"

#include <QList>
#include <QWidget>

#include <utility>

class QPainter;

namespace tav {

// The chart a child would otherwise draw on paper: one point per sheet, oldest on the left,
// the time per problem as a line against the seconds on the left, and the score as bars
// against 0 to 100 on the right. The same drawing goes on the screen and onto paper.
void DrawRecordChart(QPainter& painter, const QRectF& area, const QList<SheetRecord>& sheets);

// The dates under the chart, the first sheet's and the last one's (empty for a single sheet):
// month and day, and the year too once the sheets span more than one year.
std::pair<QString, QString> ChartDates(const QList<SheetRecord>& sheets);

// The chart in the window. It takes the focus, so that a screen reader says its name: the
// one-line summary of what it shows.
class RecordChart : public QWidget {
public:
    explicit RecordChart(QWidget* parent = nullptr);
    void setSheets(const QList<SheetRecord>& sheets);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<SheetRecord> sheets_;
};

} // namespace tav
