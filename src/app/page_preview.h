#pragma once

#include <QImage>
#include <QPicture>
#include <QWidget>

#include <vector>

namespace tav {

// The first sheet of a run and its key side by side, each scaled to fit, drawn from the
// recorded pages as the PDF file draws them, and drawn again whenever its size changes.
class PagePreview : public QWidget {
    Q_OBJECT
public:
    explicit PagePreview(QWidget* parent = nullptr);

    // The pages to show, recorded at pxPerMm units to the millimetre; none when the preview
    // could not be made.
    void setPages(std::vector<QPicture> pages, double pxPerMm);
    int pageCount() const { return int(pages_.size()); }
    // A page as on paper: a white A4 page at dpi dots per inch.
    QImage pageImage(int index, int dpi) const;
    // The dots per inch at which a page fits the widget's present size.
    int fittingDpi() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QPicture> pages_;
    double pxPerMm_ = 0;
    std::vector<QImage> images_;  // the pages at imagesDpi_ device pixels per inch
    int imagesDpi_ = 0;
};

} // namespace tav
