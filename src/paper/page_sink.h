#pragma once

#include <QString>

#include <functional>
#include <utility>

class QPainter;
class QPicture;

namespace tav {

// Why something could not be done, for the user: one Japanese sentence, and the system's own
// words (such as "No space left on device") where it gave some.
struct Reason {
    Reason() = default;
    Reason(QString sentence, QString systemError = {}) : sentence(std::move(sentence)), systemError(std::move(systemError)) {}

    QString sentence;
    QString systemError;

    // The sentence with the system's words in brackets before its full stop.
    QString text() const
    {
        if (systemError.isEmpty())
            return sentence;
        const QString said = QStringLiteral(" (%1)").arg(systemError);
        const QString stop = QStringLiteral("。");
        return sentence.endsWith(stop) ? sentence.chopped(1) + said + stop : sentence + said;
    }
};

// What goes onto a page besides the recorded window, drawn in millimetres from the same corner.
using PageExtra = std::function<void(QPainter&)>;

// Where the pages of a worksheet run go: a PDF file, a printer, or memory for a preview.
// Each page is a recorded window drawn at pxPerMm picture units to the millimetre.
class PageSink {
public:
    virtual ~PageSink() = default;
    // False when the page could not be put down; failure() says why.
    virtual bool addPage(const QPicture& picture, double pxPerMm) = 0;
    // Ends the run; false when what was made cannot be kept, and failure() says why.
    virtual bool finish() = 0;
    virtual int pageCount() const = 0;

    // Why the sink last failed.
    const Reason& failure() const { return failure_; }

    // Something drawn over the next page's picture only, such as what goes onto paper but not
    // onto the window.
    void drawOnNextPage(PageExtra draw) { nextPageExtra_ = std::move(draw); }

protected:
    // The extra of the page being added, taken once.
    PageExtra takeNextPageExtra() { return std::exchange(nextPageExtra_, nullptr); }
    // Keeps the reason and answers false, for a failing step to return.
    bool fail(Reason why)
    {
        failure_ = std::move(why);
        return false;
    }

private:
    PageExtra nextPageExtra_;
    Reason failure_;
};

} // namespace tav
