#pragma once

#include "record/record_queries.h"

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPicture;
class QAbstractTableModel;
class QTableView;

namespace tav {

class Platform;
class PageSink;
class RecordChart;
class RecordStore;

// The record window: for one child (or every child) and a type and level, the chart of the
// time per problem and the score over the dates, the table of the sheets, and the problems
// missed most often. It exports and imports the record as CSV, prints and saves the page as
// PDF, and holds the switch that turns recording off. It reads the store and never changes a
// record but by import.
class RecordWindow : public QMainWindow {
    Q_OBJECT
public:
    RecordWindow(Platform& platform, RecordStore& store, QWidget* parent = nullptr);

    static constexpr int kWeakOverSheets = 20;

    // Reads the store again and shows what the choices select.
    void reload();
    RecordFilter filter() const;
    const QList<SheetRecord>& shown() const { return shown_; }
    QString message() const;

    // The file actions, as their buttons run them after the file dialog.
    bool exportTo(const QString& path);
    bool importFrom(const QString& path);
    // The page as it goes to paper: drawn at `pxPerMm` picture units to the millimetre.
    void drawPage(QPicture& page, double pxPerMm) const;

private:
    void buildControls();
    QWidget* buildChoices();
    QWidget* buildButtons();
    void readStore();
    void fillChildren();
    void showLatest();
    void showSelection();
    void fillTable();
    void fillWeakProblems();
    void showMessage(const QString& text, bool error);
    void askExport();
    void askImport();
    // The page into a PDF file or a print job, whole: false when it could not be.
    bool putPage(PageSink& pages) const;
    void askSavePdf();
    void askPrint();
    void recordingSwitched(bool on);

    Platform& platform_;
    RecordStore& store_;
    QList<SheetRecord> all_;
    QList<SheetRecord> shown_;

    QComboBox* child_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* level_ = nullptr;
    RecordChart* chart_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableView* table_ = nullptr;
    QAbstractTableModel* rows_ = nullptr;
    QListWidget* weak_ = nullptr;
    QCheckBox* recording_ = nullptr;
    QLabel* message_ = nullptr;
};

} // namespace tav
