#pragma once

#include "app/command_line.h"

#include <QImage>
#include <QPicture>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tav {

class PageSink;
class PagePreview;

// The window that makes a class's worksheets without a command line: the settings of a
// worksheet run, a live preview of the first sheet and its key, and saving to a PDF file or
// printing. Every page comes from WriteWorksheets, so the same settings and seed give the
// pages of `tavelmo --type ... --seed ...`. Long runs go page by page from the event loop,
// so the window answers and a run can be cancelled; it never uses a second thread.
// Its settings are kept in a file of its own; the drill window knows nothing of it.
class WorksheetWindow : public QWidget {
    Q_OBJECT
public:
    explicit WorksheetWindow(QWidget* parent = nullptr);
    ~WorksheetWindow() override;

    // The settings as a request; the output is left empty. The seed is always set.
    WorksheetRequest request() const;
    // The names of the names box: one a line, trimmed, blank lines skipped.
    QStringList names() const;

    // Writes the worksheets to a PDF file, beside it first and renamed at the end. False when
    // nothing was written (an error, shown in the window, or a cancel).
    bool saveTo(const QString& path);
    // Sends the worksheets to a printer that is set up already.
    bool printTo(QPrinter& printer);
    // Reads a names file into the names box; an unreadable file is said in the window.
    bool readNamesFile(const QString& path);
    void cancelRun() { cancelRequested_ = true; }
    bool running() const { return running_; }
    // The line under the buttons: what was done, or why it could not be.
    QString message() const;
    bool messageIsError() const { return messageIsError_; }

    // The pages of the preview (the first sheet, and its key when keys are on) as on paper:
    // a white A4 page at dpi dots per inch with the page drawn as the PDF file draws it.
    int previewPageCount() const { return int(previewPages_.size()); }
    QImage pageImage(int index, int dpi) const;
    // Rebuilds the preview now rather than after the short pause that gathers changes.
    void updatePreviewNow();
    static constexpr int kPreviewDelayMs = 30;

    // Where "PDFに保存" and "ファイルから読む" ask for a file, and how "印刷" sets up its
    // printer (false when the user cancels). The system's dialogs unless replaced.
    std::function<QString()> chooseSaveFile;
    std::function<QString()> chooseNamesFile;
    std::function<bool(QPrinter&)> setUpPrinter;

    // The settings file: of this window alone.
    static QString settingsFile();

signals:
    void previewUpdated();
    void runProgressed(int pagesDone, int pagesTotal);
    void runEnded(bool written);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void addTypeAndLevel(QFormLayout& form);
    void addSheetsAndNames(QFormLayout& form);
    void addSeed(QFormLayout& form);
    QHBoxLayout* buildRunRow();
    void connectControls();
    void loadSettings();
    void storeSettings();
    void settingsChanged();
    void newSeed();
    // The seed field read back; a field left unreadable shows the last good seed again.
    void commitSeed();
    void updateEnabled();
    void updateCounts();
    // Why the settings cannot be written yet, or nothing.
    QString problem(const WorksheetRequest& request) const;
    // The pages of a request into a sink, with the progress bar and the cancel button.
    bool run(const WorksheetRequest& request, PageSink& pages);
    void showMessage(const QString& text, bool error);
    // The request the settings make, ready to run; nothing while a run lasts, or when the
    // settings make none (the window then says why).
    std::optional<WorksheetRequest> readyRequest();
    bool endRun(bool written);
    void onSaveClicked();
    void onPrintClicked();
    void onNamesFileClicked();

    QComboBox* type_ = nullptr;
    QSpinBox* level_ = nullptr;
    QRadioButton* bySheets_ = nullptr;
    QRadioButton* byNames_ = nullptr;
    QButtonGroup* mode_ = nullptr;
    QSpinBox* sheets_ = nullptr;
    QPlainTextEdit* namesBox_ = nullptr;
    QPushButton* namesFile_ = nullptr;
    QLabel* namesCount_ = nullptr;
    QCheckBox* answers_ = nullptr;
    QCheckBox* answerCode_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QPushButton* seedButton_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* message_ = nullptr;
    PagePreview* preview_ = nullptr;

    QSettings settings_;
    QTimer previewTimer_;
    qint64 seedValue_ = 1;
    std::vector<QPicture> previewPages_;
    double previewPxPerMm_ = 0;
    bool running_ = false;
    bool cancelRequested_ = false;
    bool closeAfterRun_ = false;
    bool loading_ = false;
    bool previewPending_ = false;
    bool messageIsError_ = false;
};

// The two pages of the preview side by side, each scaled to fit, redrawn from the recorded
// pages whenever its size changes.
class PagePreview : public QWidget {
    Q_OBJECT
public:
    explicit PagePreview(const WorksheetWindow& source, QWidget* parent = nullptr);
    // Drops the images drawn for the last pages.
    void pagesChanged();
    // The dots per inch at which a page fits the widget's present size.
    int fittingDpi() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const WorksheetWindow& source_;
    std::vector<QImage> images_;
    int imagesDpi_ = 0;
};

} // namespace tav
