#include "app/record_window.h"

#include "product.h"

#include "app/record_chart.h"
#include "paper/pdf_pages.h"
#include "paper/print_job.h"
#include "record/record_csv.h"
#include "record/record_store.h"
#include "sheet/problem_types.h"
#include "ui/announcer.h"
#include "ui/platform.h"
#include "ui/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStandardPaths>
#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tav {

namespace {

const QStringList kColumns = {QStringLiteral("日時"),   QStringLiteral("名前"),   QStringLiteral("種類"),
                              QStringLiteral("レベル"), QStringLiteral("問題数"), QStringLiteral("点数"),
                              QStringLiteral("1問 計算時間 (秒)"), QStringLiteral("1問 訂正時間 (秒)")};

QStringList cellsOf(const SheetRecord& r)
{
    return {r.finished.toString(QStringLiteral("yyyy/MM/dd HH:mm")),
            ChildLabel(r.child),
            QString::fromUtf8(TypeCaption(r.type)),
            r.level ? QString::number(r.level) : QStringLiteral("-"),
            QString::number(r.problems),
            QString::number(r.score),
            QString::number(r.secondsPerProblem, 'f', 2),
            r.correctionSecondsPerProblem > 0 ? QString::number(r.correctionSecondsPerProblem, 'f', 2) : QStringLiteral("-")};
}

// The sheets shown, newest first: the sheet of today is the one looked for. Cells are made as
// the view asks for them, so ten years of sheets cost no more to show than a month.
class SheetTable : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSheets(const QList<SheetRecord>* sheets)
    {
        beginResetModel();
        sheets_ = sheets;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() || !sheets_ ? 0 : int(sheets_->size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(kColumns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return cellsOf(sheets_->at(sheets_->size() - 1 - index.row())).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return kColumns.value(section);
        return {};
    }

private:
    const QList<SheetRecord>* sheets_ = nullptr;
};

QString documentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

} // namespace

RecordWindow::RecordWindow(Platform& platform, RecordStore& store, QWidget* parent)
    : QMainWindow(parent), platform_(platform), store_(store)
{
    setWindowTitle(QStringLiteral(TAVELMO_RECORD_TITLE));
    buildControls();
    resize(QSize(960, 680).expandedTo(minimumSizeHint()));
    readStore();
    showLatest();
    if (!store_.problem().isEmpty())
        showMessage(store_.problem(), store_.state() == RecordStore::State::Refused);
    child_->setFocus();
}

void RecordWindow::buildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->addWidget(buildChoices());

    chart_ = new RecordChart(central);
    summary_ = new QLabel(central);
    summary_->setWordWrap(true);
    table_ = new QTableView(central);
    rows_ = new SheetTable(table_);
    table_->setModel(rows_);
    table_->setAccessibleName(QStringLiteral("記録の表"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setResizeContentsPrecision(50);  // the rows in sight, not all of them
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* weakTitle = new QLabel(QStringLiteral("苦手な問題(&W) (最近の %1 枚で 1 回目に間違えた回数)").arg(kWeakOverSheets), central);
    weak_ = new QListWidget(central);
    weak_->setAccessibleName(QStringLiteral("苦手な問題"));
    weakTitle->setBuddy(weak_);
    auto* weakColumn = new QWidget(central);
    auto* weakLayout = new QVBoxLayout(weakColumn);
    weakLayout->setContentsMargins(0, 0, 0, 0);
    weakLayout->addWidget(weakTitle);
    weakLayout->addWidget(weak_);

    auto* lower = new QSplitter(Qt::Horizontal, central);
    lower->addWidget(table_);
    lower->addWidget(weakColumn);
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 1);
    column->addWidget(chart_, 2);
    column->addWidget(summary_);
    column->addWidget(lower, 3);
    column->addWidget(buildButtons());
    message_ = new QLabel(central);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message_);
    setCentralWidget(central);
}

QWidget* RecordWindow::buildChoices()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Here a screen reader names a combo box by its label and does not say what it shows: the
    // label's accessible name carries both.
    auto addChoice = [&](const QString& spoken, QChar letter, QComboBox*& box) {
        box = new QComboBox(row);
        auto* label = new QLabel(QStringLiteral("%1(&%2)").arg(spoken, letter), row);
        label->setBuddy(box);
        connect(box, &QComboBox::currentTextChanged, label,
                [label, spoken](const QString& shown) { label->setAccessibleName(spoken + QLatin1Char(' ') + shown); });
        layout->addWidget(label);
        layout->addWidget(box, 1);
        connect(box, &QComboBox::activated, this, &RecordWindow::showSelection);
    };
    addChoice(QStringLiteral("名前"), QLatin1Char('N'), child_);
    addChoice(QStringLiteral("種類"), QLatin1Char('T'), type_);
    addChoice(QStringLiteral("レベル"), QLatin1Char('L'), level_);
    type_->addItem(QStringLiteral("すべて"), 0);
    for (int type = 1; type <= kTypeCount; ++type)
        type_->addItem(QString::fromUtf8(TypeCaption(type)), type);
    level_->addItem(QStringLiteral("すべて"), 0);
    for (int level = 1; level <= kLevelCount; ++level)
        level_->addItem(QString::number(level), level);
    return row;
}

QWidget* RecordWindow::buildButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const QString& caption, void (RecordWindow::*action)()) {
        auto* button = new QPushButton(caption, row);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
    };
    addButton(QStringLiteral("CSV に書き出す(&E)..."), &RecordWindow::askExport);
    addButton(QStringLiteral("CSV を読み込む(&I)..."), &RecordWindow::askImport);
    addButton(QStringLiteral("PDF に保存(&S)..."), &RecordWindow::askSavePdf);
    addButton(QStringLiteral("印刷(&P)..."), &RecordWindow::askPrint);
    layout->addStretch(1);
    recording_ = new QCheckBox(QStringLiteral("終わったドリルを記録する(&R)"), row);
    layout->addWidget(recording_);
    connect(recording_, &QCheckBox::toggled, this, &RecordWindow::recordingSwitched);
    return row;
}

void RecordWindow::reload()
{
    readStore();
    showSelection();
}

void RecordWindow::readStore()
{
    all_ = store_.all();
    const QSignalBlocker quiet(recording_);
    recording_->setChecked(store_.recordingOn());
    recording_->setEnabled(store_.writable());
    fillChildren();
}

// Every name in the record; the one chosen before stays chosen.
void RecordWindow::fillChildren()
{
    const QVariant chosen = child_->currentData();
    child_->clear();
    child_->addItem(QStringLiteral("全員"), QVariant());
    for (const QString& name : ChildrenIn(all_))
        child_->addItem(ChildLabel(name), name);
    const int again = chosen.isValid() ? child_->findData(chosen) : -1;
    child_->setCurrentIndex(std::max(0, again));
}

// The child, type and level of the sheet finished last: what a child opening the window after a
// drill looks for.
void RecordWindow::showLatest()
{
    if (!all_.isEmpty()) {
        const SheetRecord& latest = all_.last();
        child_->setCurrentIndex(std::max(0, child_->findData(latest.child)));
        type_->setCurrentIndex(std::max(0, type_->findData(latest.type)));
        level_->setCurrentIndex(std::max(0, level_->findData(latest.level)));
    }
    showSelection();
}

RecordFilter RecordWindow::filter() const
{
    RecordFilter f;
    if (const QVariant name = child_->currentData(); name.isValid())
        f.child = name.toString();
    f.type = type_->currentData().toInt();
    f.level = level_->currentData().toInt();
    return f;
}

void RecordWindow::showSelection()
{
    shown_ = Selected(all_, filter());
    chart_->setSheets(shown_);
    summary_->setText(ChartSummary(shown_));
    fillTable();
    fillWeakProblems();
}

void RecordWindow::fillTable() { static_cast<SheetTable*>(rows_)->setSheets(&shown_); }

void RecordWindow::fillWeakProblems()
{
    weak_->clear();
    const QList<WeakProblem> weak = WeakProblems(shown_, kWeakOverSheets);
    for (const WeakProblem& w : weak)
        weak_->addItem(QStringLiteral("%1   %2 回").arg(w.problem).arg(w.times));
    if (weak.isEmpty())
        weak_->addItem(QStringLiteral("(ありません)"));
}

void RecordWindow::showMessage(const QString& text, bool error)
{
    message_->setText(text);
    message_->setStyleSheet(error ? QStringLiteral("color: #b00020;") : QString());
    Announce(this, text, QStringLiteral("message"));
}

QString RecordWindow::message() const { return message_->text(); }

bool RecordWindow::exportTo(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(RecordsToCsv(shown_)) < 0 || !file.commit()) {
        showMessage(QStringLiteral("CSV を書き出せませんでした (%1)。").arg(file.errorString()), true);
        return false;
    }
    platform_.keepFile(path);
    showMessage(QStringLiteral("%1 枚の記録を %2 に書き出しました。").arg(shown_.size()).arg(platform_.fileShownAs(path)), false);
    return true;
}

bool RecordWindow::importFrom(const QString& path)
{
    const RecordCsvReading reading = ReadRecordCsvFile(path);
    if (!reading.refused.isEmpty()) {
        showMessage(QStringLiteral("読み込みませんでした: ") + reading.refused, true);
        return false;
    }
    const std::optional<int> added = store_.merge(reading.records);
    if (!added) {
        showMessage(store_.writable() ? QStringLiteral("記録に書き込めなかったので、何も読み込みませんでした。")
                                      : QStringLiteral("読み込みませんでした: ") + store_.problem(),
                    true);
        return false;
    }
    reload();
    QString said = QStringLiteral("%1 枚を読み込みました (%2 枚はもうありました)。")
                       .arg(*added)
                       .arg(reading.records.size() - *added);
    if (!reading.skipped.isEmpty())
        said += QLatin1Char(' ') + reading.skipped;
    showMessage(said, reading.skippedRows > 0);
    return true;
}

void RecordWindow::askExport()
{
    SpokenTurn turn(this);
    const FileQuestion question{QStringLiteral("CSV に書き出す"), QDir(documentsFolder()).filePath(QStringLiteral("きろく.csv")),
                                QStringLiteral("CSV (*.csv)"), QStringLiteral("csv")};
    platform_.askFileToSave(this, question, [this](const QString& path) {
        SpokenTurn turn(this);
        exportTo(path);
    });
}

void RecordWindow::askImport()
{
    SpokenTurn turn(this);
    const FileQuestion question{QStringLiteral("CSV を読み込む"), documentsFolder(),
                                QStringLiteral("CSV (*.csv);;すべてのファイル (*)"), QString()};
    platform_.askFileToOpen(this, question, [this](const QString& path) {
        SpokenTurn turn(this);
        importFrom(path);
    });
}

void RecordWindow::drawPage(QPicture& page, double pxPerMm) const
{
    QPainter painter(&page);
    painter.scale(pxPerMm, pxPerMm);  // millimetres from here on
    // Sizes in millimetres of the scaled painter: 4 mm headings, 3 mm text.
    QFont font = gothicFont(10);
    font.setPixelSize(4);
    painter.setFont(font);
    const double width = 180;
    const RecordFilter f = filter();
    QString heading = QStringLiteral("きろく   ") + (f.child ? ChildLabel(*f.child) : QStringLiteral("全員")) + QStringLiteral("   ") +
                      type_->currentText() + QStringLiteral("   レベル ") + level_->currentText();
    painter.drawText(QRectF(0, 0, width, 8), Qt::AlignLeft | Qt::AlignVCenter, heading);
    font.setPixelSize(3);
    painter.setFont(font);
    painter.drawText(QRectF(0, 8, width, 8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ChartSummary(shown_));
    DrawRecordChart(painter, QRectF(0, 16, width, 80), shown_);
    // The newest sheets, as many as the page holds below the chart.
    const double rowHeight = 4.6;
    const double columns[] = {0, 32, 54, 74, 88, 102, 114, 146};
    double y = 102;
    auto drawRow = [&](const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            painter.drawText(QRectF(columns[c], y, (c + 1 < cells.size() ? columns[c + 1] : width) - columns[c], rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
        y += rowHeight;
    };
    drawRow(kColumns);
    painter.setPen(QPen(Qt::black, 0.2));
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    for (qsizetype i = shown_.size() - 1; i >= 0 && y + rowHeight < 270; --i)
        drawRow(cellsOf(shown_[i]));
}

bool RecordWindow::putPage(PageSink& pages) const
{
    constexpr double kPxPerMm = 10;
    QPicture page;
    drawPage(page, kPxPerMm);
    return pages.addPage(page, kPxPerMm) && pages.finish();
}

void RecordWindow::askSavePdf()
{
    SpokenTurn turn(this);
    const FileQuestion question{QStringLiteral("PDF に保存"), QDir(documentsFolder()).filePath(QStringLiteral("きろく.pdf")),
                                QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")};
    platform_.askFileToSave(this, question, [this](const QString& path) {
        SpokenTurn turn(this);
        PdfPages pages;
        if (!pages.open(path, windowTitle()) || !putPage(pages)) {
            showMessage(QStringLiteral("PDF を保存できませんでした: ") + pages.failure().text(), true);
            return;
        }
        platform_.keepFile(path);
        showMessage(QStringLiteral("%1 に保存しました。").arg(platform_.fileShownAs(path)), false);
    });
}

void RecordWindow::askPrint()
{
    SpokenTurn turn(this);
    const bool offered = AskPrintJob(platform_, this, windowTitle(), [this](PrintJob job) {
        SpokenTurn turn(this);
        if (!putPage(*job.pages)) {
            showMessage(QStringLiteral("印刷できませんでした: ") + job.pages->failure().text(), true);
            return;
        }
        showMessage(job.sent.arg(1), false);
    });
    if (!offered)
        showMessage(QStringLiteral("プリンターが見つからないので、印刷できませんでした。"), true);
}

void RecordWindow::recordingSwitched(bool on)
{
    if (!store_.setRecordingOn(on)) {
        const QSignalBlocker quiet(recording_);
        recording_->setChecked(!on);
        showMessage(QStringLiteral("記録の設定を書き込めませんでした。"), true);
        return;
    }
    showMessage(on ? QStringLiteral("これから終わるドリルを記録します。") : QStringLiteral("ドリルを記録しないようにしました。"), false);
}

} // namespace tav
