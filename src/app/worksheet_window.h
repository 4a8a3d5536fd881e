#pragma once

#include "app/worksheet_job.h"
#include "app/worksheet_settings.h"
#include "app/worksheets.h"
#include "paper/print_job.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tav {

class PagePreview;
class PageSink;
class Platform;
class SeedValidator;

// The window that makes a class's worksheets without a command line: the settings of a
// worksheet run, a live preview of the first sheet and its key, and saving to a PDF file or
// printing. Every page comes from a WorksheetRun, so the same settings and seed give the
// pages of `tavelmo --type ... --seed ...`. A run goes a few pages at a time from the event
// loop, so the window answers and a run can be cancelled, without a second thread and without
// waiting inside a call (which a browser cannot). Its dialogs come from the platform, and what
// it has to say after an action is also spoken to a screen reader.
class WorksheetWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WorksheetWindow(Platform& platform, QWidget* parent = nullptr);
    ~WorksheetWindow() override;

    // The settings as the fields show them; the seed is always set.
    const WorksheetSettings& settings() const { return settings_; }

    // Starts writing the worksheets to a PDF file, beside it first and renamed at the end;
    // runEnded tells whether it was written. False when no run began (the window says why).
    bool saveTo(const QString& path);
    // Reads a names file into the names box; an unreadable file is said in the window.
    bool readNamesFile(const QString& path);
    void cancelRun();
    bool running() const { return run_ != nullptr; }
    // The line under the buttons: what was done, or why it could not be.
    QString message() const;
    bool messageIsError() const { return messageIsError_; }

    // Rebuilds the preview now rather than after the short pause that gathers changes.
    void updatePreviewNow();
    static constexpr int kPreviewDelayMs = 30;
    // The pause in the changes after which the settings are written; closing writes them at once.
    static constexpr int kSaveDelayMs = 500;

signals:
    void previewUpdated();
    void runProgressed(int pagesDone, int pagesTotal);
    void runEnded(bool written);
    // The settings file has just been written.
    void settingsSaved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void addTypeAndLevel(QFormLayout& form);
    void addSheetsAndNames(QFormLayout& form);
    void addSeed(QFormLayout& form);
    QHBoxLayout* buildRunRow();
    void connectControls();
    void showSettings();
    void fieldsChanged();
    void saveSettings();
    void newSeed();
    void updateEnabled();
    void updateCounts();
    QString startFolder() const;

    // The request the settings make, ready to run; nothing while a run lasts, or when the
    // settings make none (the window then says why).
    std::optional<WorksheetRequest> readyRequest();
    struct ActiveRun;
    using RunDone = std::function<void(const WorksheetResult&)>;
    // Starts putting the pages of a request into a sink, with the progress bar and the cancel
    // button; `done` says how the run ended.
    void startRun(const WorksheetRequest& request, std::unique_ptr<PageSink> pages, RunDone done);
    void reportProgress(int pagesDone, int pagesTotal);
    // Once the run and its sink are gone: says how it ended; the window then closes if it was
    // asked to meanwhile, and the preview catches up.
    void finishRun(const WorksheetResult& result);
    void sayHowItEnded(const WorksheetResult& result, const QString& written, const QString& cancelled);
    void print(PrintJob job);
    void showMessage(const QString& text, bool error);

    void askSaveFile();
    void askPrinter();
    void askNamesFile();

    Platform& platform_;
    WorksheetSettings settings_;

    QGroupBox* typeBox_ = nullptr;
    QButtonGroup* types_ = nullptr;  // the type's number is its button's id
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
    SeedValidator* seedRule_ = nullptr;
    QPushButton* seedButton_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* message_ = nullptr;
    PagePreview* preview_ = nullptr;

    QTimer previewTimer_;
    QTimer saveTimer_;
    std::unique_ptr<ActiveRun> run_;
    bool closeAfterRun_ = false;
    bool previewPending_ = false;
    bool messageIsError_ = false;
};

} // namespace tav
