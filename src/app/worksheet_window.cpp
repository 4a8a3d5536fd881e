#include "app/worksheet_window.h"

#include "app/program.h"
#include "app/worksheets.h"
#include "paper/names.h"
#include "paper/page_sink.h"
#include "paper/pdf_pages.h"
#include "paper/printer.h"
#include "paper/printer_pages.h"
#include "ui/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>

// The icons live in this static library; registering them here keeps the linker from dropping them.
static void registerWorksheetIcons() { Q_INIT_RESOURCE(icons); }

namespace tav {

namespace {

constexpr double kA4WidthMm = 210, kA4HeightMm = 297;
constexpr const char* kTypeCaptions[] = {"足し算", "引き算", "掛け算", "割り算", "余り付き", "複合計算"};

// The pages of a run kept in memory: what the preview shows.
class RecordedPages : public PageSink {
public:
    bool addPage(const QPicture& picture, double pxPerMm) override
    {
        pages.push_back(withExtra(picture, pxPerMm));
        this->pxPerMm = pxPerMm;
        return true;
    }
    bool finish(QString*) override { return !pages.empty(); }
    int pageCount() const override { return int(pages.size()); }

    std::vector<QPicture> pages;
    double pxPerMm = 0;

private:
    // The page as paper gets it: the picture with what goes over it, in the picture's units.
    QPicture withExtra(const QPicture& picture, double pxPerMm)
    {
        const PageExtra extra = takeNextPageExtra();
        if (!extra)
            return picture;
        QPicture page;
        QPainter painter(&page);
        painter.drawPicture(0, 0, picture);
        painter.scale(pxPerMm, pxPerMm);
        extra(painter);
        painter.end();
        return page;
    }
};

// A whole number of 64 bits. Full-width digits and minus signs, as a Japanese input method
// types them, are taken as their plain twins.
class SeedValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (QChar& c : input) {
            if (c.decompositionTag() == QChar::Wide)
                c = c.decomposition().at(0);
            else if (c == QChar(0x2212))  // the minus sign of some input methods
                c = QLatin1Char('-');
        }
        static const QRegularExpression form(QStringLiteral("^-?[0-9]*$"));
        if (!form.match(input).hasMatch() || input.size() > 20)
            return Invalid;
        if (input.isEmpty() || input == QLatin1String("-"))
            return Intermediate;
        bool ok = false;
        input.toLongLong(&ok);
        return ok ? Acceptable : Invalid;
    }
};

// A folder as the user knows it.
QString folderName(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// Why a file cannot be opened for writing, as one sentence.
QString openProblem(const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("「%1」はフォルダなので、保存できませんでした。").arg(QDir::toNativeSeparators(path));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("フォルダ「%1」が無いので、保存できませんでした。").arg(folderName(path));
    return QStringLiteral("フォルダ「%1」に書き込めないので、保存できませんでした。").arg(folderName(path));
}

} // namespace

QString WorksheetWindow::settingsFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelmo"),
                     QStringLiteral("worksheet-window"))
        .fileName();
}

WorksheetWindow::WorksheetWindow(QWidget* parent)
    : QWidget(parent),
      settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelmo"), QStringLiteral("worksheet-window"))
{
    setWindowTitle(QStringLiteral("Tavelmo_7 プリント作り"));
    registerWorksheetIcons();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tavelmo-worksheets-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tavelmo-worksheets-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    buildControls();
    // Room for a readable preview, within a 1024 x 768 screen and its panels and frame.
    QSize size(1000, 700);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 40));
    resize(size.expandedTo(minimumSizeHint()));
    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(kPreviewDelayMs);
    loadSettings();
    connectControls();
    updateEnabled();
    updateCounts();
    updatePreviewNow();
    type_->setFocus();
}

WorksheetWindow::~WorksheetWindow() = default;

void WorksheetWindow::addTypeAndLevel(QFormLayout& form)
{
    type_ = new QComboBox;
    for (const char* caption : kTypeCaptions)
        type_->addItem(QString::fromUtf8(caption));
    type_->setAccessibleName(QStringLiteral("種類"));
    form.addRow(QStringLiteral("種類(&T)"), type_);

    level_ = new QSpinBox;
    level_->setRange(1, 4);
    level_->setAccessibleName(QStringLiteral("レベル"));
    form.addRow(QStringLiteral("レベル(&L)"), level_);
}

void WorksheetWindow::addSheetsAndNames(QFormLayout& form)
{
    bySheets_ = new QRadioButton(QStringLiteral("枚数で作る(&N)"));
    bySheets_->setAccessibleName(QStringLiteral("枚数で作る"));
    byNames_ = new QRadioButton(QStringLiteral("名前の一覧で作る(&M)"));
    byNames_->setAccessibleName(QStringLiteral("名前の一覧で作る"));
    mode_ = new QButtonGroup(this);
    mode_->addButton(bySheets_, 0);
    mode_->addButton(byNames_, 1);
    bySheets_->setChecked(true);

    sheets_ = new QSpinBox;
    sheets_->setRange(1, kMaxSheets);
    sheets_->setSuffix(QStringLiteral(" 枚"));
    sheets_->setAccessibleName(QStringLiteral("枚数"));
    auto* sheetsRow = new QHBoxLayout;
    sheetsRow->addWidget(bySheets_);
    sheetsRow->addWidget(sheets_);
    sheetsRow->addStretch();
    form.addRow(sheetsRow);

    form.addRow(byNames_);
    namesBox_ = new QPlainTextEdit;
    namesBox_->setAccessibleName(QStringLiteral("名前の一覧"));
    namesBox_->setAccessibleDescription(QStringLiteral("1 行に 1 人の名前。1 人に 1 枚作ります"));
    namesBox_->setPlaceholderText(QStringLiteral("1 行に 1 人の名前を入れるか、貼り付けて下さい"));
    namesBox_->setTabChangesFocus(true);
    namesBox_->setFixedHeight(namesBox_->fontMetrics().lineSpacing() * 6 + 12);
    form.addRow(namesBox_);
    namesFile_ = new QPushButton(QStringLiteral("ファイルから読む(&F)…"));
    namesFile_->setAccessibleName(QStringLiteral("名前をファイルから読む"));
    namesCount_ = new QLabel;
    auto* namesRow = new QHBoxLayout;
    namesRow->addWidget(namesFile_);
    namesRow->addWidget(namesCount_);
    namesRow->addStretch();
    form.addRow(namesRow);

}

void WorksheetWindow::addSeed(QFormLayout& form)
{
    seed_ = new QLineEdit;
    seed_->setValidator(new SeedValidator(seed_));
    seed_->setAccessibleName(QStringLiteral("種"));
    seed_->setAccessibleDescription(QStringLiteral("同じ種なら同じ問題をもう一度作れます"));
    seed_->setInputMethodHints(Qt::ImhPreferNumbers);
    seedButton_ = new QPushButton(QStringLiteral("新しい種(&R)"));
    seedButton_->setAccessibleName(QStringLiteral("新しい種"));
    auto* seedRow = new QHBoxLayout;
    seedRow->addWidget(seed_, 1);
    seedRow->addWidget(seedButton_);
    auto* seedLabel = new QLabel(QStringLiteral("種(&S)"));
    seedLabel->setBuddy(seed_);
    form.addRow(seedLabel, seedRow);

}

QHBoxLayout* WorksheetWindow::buildRunRow()
{
    progress_ = new QProgressBar;
    progress_->setFormat(QStringLiteral("%v / %m ページ"));
    progress_->setAccessibleName(QStringLiteral("進み具合"));
    cancel_ = new QPushButton(QStringLiteral("中止(&C)"));
    cancel_->setAccessibleName(QStringLiteral("中止"));
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(progress_, 1);
    runRow->addWidget(cancel_);
    for (QWidget* w : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(cancel_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    return runRow;
}

void WorksheetWindow::buildControls()
{
    auto* settingsBox = new QGroupBox(QStringLiteral("設定"));
    auto* form = new QFormLayout(settingsBox);

    addTypeAndLevel(*form);
    addSheetsAndNames(*form);

    answers_ = new QCheckBox(QStringLiteral("正解のページを付ける(&A)"));
    answers_->setAccessibleName(QStringLiteral("正解のページを付ける"));
    form->addRow(answers_);
    answerCode_ = new QCheckBox(QStringLiteral("答えのコード (二次元コード) を付ける(&Q)"));
    answerCode_->setAccessibleName(QStringLiteral("答えのコードを付ける"));
    form->addRow(answerCode_);

    addSeed(*form);

    pageCount_ = new QLabel;
    form->addRow(pageCount_);

    save_ = new QPushButton(QStringLiteral("PDFに保存(&P)…"));
    save_->setAccessibleName(QStringLiteral("PDFに保存"));
    print_ = new QPushButton(QStringLiteral("印刷(&I)…"));
    print_->setAccessibleName(QStringLiteral("印刷"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(print_);

    message_ = new QLabel;
    message_->setWordWrap(true);
    message_->setAccessibleName(QStringLiteral("お知らせ"));
    message_->setMinimumHeight(message_->fontMetrics().lineSpacing() * 3);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* left = new QVBoxLayout;
    left->addWidget(settingsBox);
    left->addLayout(buttons);
    left->addLayout(buildRunRow());
    left->addWidget(message_);
    left->addStretch();
    auto* leftWidget = new QWidget;
    leftWidget->setLayout(left);
    leftWidget->setFixedWidth(380);

    preview_ = new PagePreview(*this);
    preview_->setAccessibleName(QStringLiteral("1 枚目のプレビュー"));

    auto* whole = new QHBoxLayout(this);
    whole->addWidget(leftWidget);
    whole->addWidget(preview_, 1);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] {
        if (running_)
            cancelRun();
    });
}

void WorksheetWindow::connectControls()
{
    auto changed = [this] { settingsChanged(); };
    connect(type_, &QComboBox::currentIndexChanged, this, changed);
    connect(level_, &QSpinBox::valueChanged, this, changed);
    connect(sheets_, &QSpinBox::valueChanged, this, changed);
    connect(mode_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            settingsChanged();
    });
    connect(namesBox_, &QPlainTextEdit::textChanged, this, changed);
    connect(answers_, &QCheckBox::toggled, this, changed);
    connect(answerCode_, &QCheckBox::toggled, this, changed);
    connect(seed_, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok && seed_->hasAcceptableInput() && value != seedValue_) {
            seedValue_ = value;
            settingsChanged();
        }
    });
    // Leaving the field commits it even when its text is no number, which editingFinished
    // would not report.
    seed_->installEventFilter(this);
    connect(seedButton_, &QPushButton::clicked, this, [this] { newSeed(); });
    connect(save_, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(print_, &QPushButton::clicked, this, [this] { onPrintClicked(); });
    connect(namesFile_, &QPushButton::clicked, this, [this] { onNamesFileClicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRun(); });
    connect(&previewTimer_, &QTimer::timeout, this, [this] { updatePreviewNow(); });
}

void WorksheetWindow::loadSettings()
{
    loading_ = true;
    settings_.beginGroup(QStringLiteral("worksheets"));
    type_->setCurrentIndex(std::clamp(settings_.value(QStringLiteral("type"), 1).toInt(), 1, 6) - 1);
    level_->setValue(std::clamp(settings_.value(QStringLiteral("level"), 1).toInt(), 1, 4));
    sheets_->setValue(std::clamp(settings_.value(QStringLiteral("sheets"), 30).toInt(), 1, kMaxSheets));
    (settings_.value(QStringLiteral("byNames"), false).toBool() ? byNames_ : bySheets_)->setChecked(true);
    namesBox_->setPlainText(settings_.value(QStringLiteral("names")).toString());
    answers_->setChecked(settings_.value(QStringLiteral("answers"), true).toBool());
    answerCode_->setChecked(settings_.value(QStringLiteral("answerCode"), false).toBool());
    bool ok = false;
    const qint64 seed = settings_.value(QStringLiteral("seed")).toLongLong(&ok);
    settings_.endGroup();
    loading_ = false;
    if (ok) {
        seedValue_ = seed;
        seed_->setText(QString::number(seed));
    } else {
        newSeed();
    }
}

void WorksheetWindow::storeSettings()
{
    if (loading_)
        return;
    settings_.beginGroup(QStringLiteral("worksheets"));
    settings_.setValue(QStringLiteral("type"), type_->currentIndex() + 1);
    settings_.setValue(QStringLiteral("level"), level_->value());
    settings_.setValue(QStringLiteral("sheets"), sheets_->value());
    settings_.setValue(QStringLiteral("byNames"), byNames_->isChecked());
    settings_.setValue(QStringLiteral("names"), namesBox_->toPlainText());
    settings_.setValue(QStringLiteral("answers"), answers_->isChecked());
    settings_.setValue(QStringLiteral("answerCode"), answerCode_->isChecked());
    settings_.setValue(QStringLiteral("seed"), QString::number(seedValue_));
    settings_.endGroup();
}

void WorksheetWindow::settingsChanged()
{
    if (loading_)
        return;
    storeSettings();
    updateEnabled();
    updateCounts();
    previewTimer_.start();
}

void WorksheetWindow::newSeed()
{
    // Short enough to write down beside the class's name.
    seedValue_ = qint64(QRandomGenerator::global()->bounded(1, 1000000000));
    const bool wasLoading = loading_;
    loading_ = true;
    seed_->setText(QString::number(seedValue_));
    loading_ = wasLoading;
    settingsChanged();
}

void WorksheetWindow::commitSeed()
{
    if (!seed_->hasAcceptableInput() || seed_->text().toLongLong() != seedValue_)
        seed_->setText(QString::number(seedValue_));
}

QStringList WorksheetWindow::names() const
{
    QStringList list;
    for (const QString& line : namesBox_->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2028|\u2029")))) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            list << name;
    }
    return list;
}

WorksheetRequest WorksheetWindow::request() const
{
    WorksheetRequest r;
    r.type = type_->currentIndex() + 1;
    r.level = r.type == 6 ? 0 : level_->value();
    if (byNames_->isChecked()) {
        r.names = names();
        r.sheets = std::max(1, int(r.names.size()));
    } else {
        r.sheets = sheets_->value();
    }
    r.answers = answers_->isChecked();
    r.answerCode = answerCode_->isChecked();
    r.seed = seedValue_;
    return r;
}

QString WorksheetWindow::problem(const WorksheetRequest& r) const
{
    if (byNames_->isChecked() && r.names.isEmpty())
        return QStringLiteral("名前の一覧に、1 行に 1 人ずつ名前を入れて下さい。");
    if (r.names.size() > kMaxSheets)
        return QStringLiteral("名前は %1 人までです (今は %2 人)。").arg(kMaxSheets).arg(r.names.size());
    return {};
}

void WorksheetWindow::updateEnabled()
{
    const bool idle = !running_;
    for (QWidget* w : std::initializer_list<QWidget*>{type_, bySheets_, byNames_, answers_, answerCode_, seed_, seedButton_,
                                                      save_, print_})
        w->setEnabled(idle);
    level_->setEnabled(idle && type_->currentIndex() != 5);
    sheets_->setEnabled(idle && bySheets_->isChecked());
    namesBox_->setEnabled(idle && byNames_->isChecked());
    namesFile_->setEnabled(idle && byNames_->isChecked());
    progress_->setVisible(running_);
    cancel_->setVisible(running_);
}

void WorksheetWindow::updateCounts()
{
    const WorksheetRequest r = request();
    const int count = int(names().size());
    namesCount_->setText(QStringLiteral("%1 人").arg(count));
    const QString why = problem(r);
    pageCount_->setText(why.isEmpty() ? QStringLiteral("全 %1 ページ").arg(r.sheets * (r.answers ? 2 : 1)) : why);
}

void WorksheetWindow::showMessage(const QString& text, bool error)
{
    messageIsError_ = error;
    message_->setText(text);
    message_->setStyleSheet(error ? QStringLiteral("color: #b00020;") : QString());
}

QString WorksheetWindow::message() const
{
    return message_->text();
}

void WorksheetWindow::updatePreviewNow()
{
    previewTimer_.stop();
    if (running_) {
        previewPending_ = true;
        return;
    }
    previewPending_ = false;
    WorksheetRequest r = request();
    r.sheets = 1;
    r.names = r.names.mid(0, 1);
    RecordedPages pages;
    if (WriteWorksheets(r, pages) == 0) {
        previewPages_ = std::move(pages.pages);
        previewPxPerMm_ = pages.pxPerMm;
    } else {
        previewPages_.clear();
    }
    preview_->pagesChanged();
    emit previewUpdated();
}

QImage WorksheetWindow::pageImage(int index, int dpi) const
{
    if (index < 0 || index >= previewPageCount() || dpi <= 0 || previewPxPerMm_ <= 0)
        return {};
    // The page as the PDF file's, whose size is in whole points.
    const QSize points = QPageSize(QPageSize::A4).sizePoints();
    QImage image(int(std::ceil(points.width() / 72.0 * dpi)), int(std::ceil(points.height() / 72.0 * dpi)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // The printable area starts where the PDF file's does.
    const double inset = PdfPages::kInsetPt / 72.0 * dpi;
    painter.translate(inset, inset);
    drawPictureOnPaper(painter, previewPages_[size_t(index)], previewPxPerMm_, dpi);
    return image;
}

bool WorksheetWindow::run(const WorksheetRequest& r, PageSink& pages)
{
    running_ = true;
    cancelRequested_ = false;
    // The button that started the run is disabled while it lasts: its focus goes to the cancel
    // button and comes back after.
    QWidget* const starter = save_->hasFocus() ? save_ : print_->hasFocus() ? print_ : nullptr;
    const int total = r.sheets * (r.answers ? 2 : 1);
    progress_->setRange(0, total);
    progress_->setValue(0);
    updateEnabled();
    if (starter)
        cancel_->setFocus();
    showMessage(QStringLiteral("作っています…"), false);
    // One sheet at a time, with the window's events between: the window stays alive and the
    // cancel button is heard, without a second thread.
    const int status = WriteWorksheets(r, pages, [this](int done, int all) {
        progress_->setValue(done);
        emit runProgressed(done, all);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !cancelRequested_;
    });
    running_ = false;
    updateEnabled();
    if (starter)
        starter->setFocus();
    return status == 0;
}

bool WorksheetWindow::saveTo(const QString& path)
{
    std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return false;
    WorksheetRequest& r = *ready;
    r.output = path;
    bool written = false;
    bool opened = false;
    int pageTotal = 0;
    {
        PdfPages pages;
        QString error;
        opened = pages.open(path, WorksheetTitle(r), &error);
        if (opened) {
            written = run(r, pages);
            pageTotal = pages.pageCount();
        }
        // An unfinished file and its temporary twin go with the pages.
    }
    if (!opened)
        showMessage(openProblem(path), true);
    else if (written)
        showMessage(QStringLiteral("「%1」に %2 ページを保存しました。").arg(QDir::toNativeSeparators(path)).arg(pageTotal), false);
    else if (cancelRequested_)
        showMessage(QStringLiteral("保存を中止しました。ファイルは作っていません。"), false);
    else
        showMessage(QStringLiteral("書き込みの途中で失敗したので、保存できませんでした (ディスクの空きが足りないのかもしれません)。"), true);
    if (written)
        settings_.setValue(QStringLiteral("worksheets/folder"), QFileInfo(path).absolutePath());
    return endRun(written);
}

// What follows every run: the window is told, closes if it was asked to meanwhile, and
// brings the preview up to date.
bool WorksheetWindow::endRun(bool written)
{
    emit runEnded(written);
    if (closeAfterRun_)
        QTimer::singleShot(0, this, &QWidget::close);
    if (previewPending_)
        previewTimer_.start();
    return written;
}

bool WorksheetWindow::printTo(QPrinter& printer)
{
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return false;
    const WorksheetRequest& r = *ready;
    bool written = false;
    int pageTotal = 0;
    {
        PrinterPages pages(printer);
        written = run(r, pages);
        pageTotal = pages.pageCount();
        if (!written)
            pages.abort();
    }
    if (written)
        showMessage(QStringLiteral("%1 ページを印刷に送りました。").arg(pageTotal), false);
    else if (cancelRequested_)
        showMessage(QStringLiteral("印刷を中止しました。"), false);
    else
        showMessage(QStringLiteral("プリンターに送れなかったので、印刷できませんでした。"), true);
    return endRun(written);
}

bool WorksheetWindow::readNamesFile(const QString& path)
{
    QString error;
    const std::optional<QStringList> list = ReadNames(path, &error);
    if (!list) {
        showMessage(QStringLiteral("名前のファイル「%1」を読めませんでした (%2)。").arg(QDir::toNativeSeparators(path), error), true);
        return false;
    }
    if (list->isEmpty()) {
        showMessage(QStringLiteral("名前のファイル「%1」には名前がありませんでした。").arg(QDir::toNativeSeparators(path)), true);
        return false;
    }
    byNames_->setChecked(true);
    namesBox_->setPlainText(list->join(QLatin1Char('\n')));
    showMessage(QStringLiteral("「%1」から %2 人の名前を読みました。").arg(QDir::toNativeSeparators(path)).arg(list->size()), false);
    return true;
}

std::optional<WorksheetRequest> WorksheetWindow::readyRequest()
{
    if (running_)
        return std::nullopt;
    commitSeed();
    WorksheetRequest r = request();
    if (const QString why = problem(r); !why.isEmpty()) {
        showMessage(why, true);
        return std::nullopt;
    }
    return r;
}

void WorksheetWindow::onSaveClicked()
{
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return;
    const WorksheetRequest& r = *ready;
    QString path;
    if (chooseSaveFile) {
        path = chooseSaveFile();
    } else {
        const QString folder = settings_.value(QStringLiteral("worksheets/folder"), QDir::homePath()).toString();
        QFileDialog dialog(this, QStringLiteral("PDFに保存"), QDir(folder).filePath(WorksheetTitle(r) + QStringLiteral(".pdf")),
                           QStringLiteral("PDF (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    if (!path.isEmpty())
        saveTo(path);
}

void WorksheetWindow::onPrintClicked()
{
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return;
    const WorksheetRequest& r = *ready;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(WorksheetTitle(r));
    if (setUpPrinter) {
        if (!setUpPrinter(printer))
            return;
    } else {
        // Without a print system there is nothing a dialog could offer: say so at once.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            showMessage(QStringLiteral("プリンターが見つからないので、印刷できませんでした。"), true);
            return;
        }
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("印刷"));
        // Every page of the run is printed: a range or a selection would be ignored.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    printTo(printer);
}

void WorksheetWindow::onNamesFileClicked()
{
    QString path;
    if (chooseNamesFile)
        path = chooseNamesFile();
    else
        path = QFileDialog::getOpenFileName(this, QStringLiteral("名前のファイル"),
                                            settings_.value(QStringLiteral("worksheets/folder"), QDir::homePath()).toString(),
                                            QStringLiteral("テキスト (*.txt *.csv);;すべてのファイル (*)"));
    if (!path.isEmpty())
        readNamesFile(path);
}

bool WorksheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == seed_ && (event->type() == QEvent::FocusOut ||
                             (event->type() == QEvent::KeyPress &&
                              (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter))))
        commitSeed();
    return QWidget::eventFilter(watched, event);
}

void WorksheetWindow::closeEvent(QCloseEvent* event)
{
    // A run in progress ends first; the window closes when it has.
    if (running_) {
        cancelRequested_ = true;
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    storeSettings();
    settings_.sync();
    event->accept();
}

PagePreview::PagePreview(const WorksheetWindow& source, QWidget* parent) : QWidget(parent), source_(source)
{
    setMinimumSize(300, 300);
    setFocusPolicy(Qt::NoFocus);
}

QSize PagePreview::sizeHint() const
{
    return QSize(560, 600);
}

namespace {
constexpr int kMargin = 8, kCaption = 20;
}

int PagePreview::fittingDpi() const
{
    const int pages = std::max(1, source_.previewPageCount());
    const double wide = (width() - kMargin * (pages + 1)) / double(pages) / (kA4WidthMm / 25.4);
    const double tall = (height() - 2 * kMargin - kCaption) / (kA4HeightMm / 25.4);
    return std::max(1, int(std::floor(std::min(wide, tall))));
}

void PagePreview::pagesChanged()
{
    images_.clear();
    update();
}

void PagePreview::resizeEvent(QResizeEvent*)
{
    images_.clear();
}

void PagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const int dpi = fittingDpi();
    const qreal ratio = devicePixelRatioF();
    const int deviceDpi = std::max(1, qRound(dpi * ratio));
    if (imagesDpi_ != deviceDpi || int(images_.size()) != source_.previewPageCount()) {
        images_.clear();
        for (int i = 0; i < source_.previewPageCount(); ++i) {
            QImage image = source_.pageImage(i, deviceDpi);
            image.setDevicePixelRatio(ratio);
            images_.push_back(image);
        }
        imagesDpi_ = deviceDpi;
    }
    painter.setPen(palette().color(QPalette::BrightText));
    int x = kMargin;
    static const QString captions[] = {QStringLiteral("1 枚目"), QStringLiteral("1 枚目の正解")};
    for (size_t i = 0; i < images_.size(); ++i) {
        const QSizeF size = images_[i].deviceIndependentSize();
        painter.drawText(QRectF(x, kMargin, size.width(), kCaption), Qt::AlignLeft | Qt::AlignVCenter, captions[std::min<size_t>(i, 1)]);
        painter.drawImage(QPointF(x, kMargin + kCaption), images_[i]);
        x += int(std::ceil(size.width())) + kMargin;
    }
    if (images_.empty())
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("プレビューを作れませんでした"));
}

} // namespace tav
