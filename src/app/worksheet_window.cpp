#include "app/worksheet_window.h"

#include "product.h"

#include "app/page_preview.h"
#include "app/seed_validator.h"
#include "paper/names.h"
#include "paper/pdf_pages.h"
#include "paper/recorded_pages.h"
#include "ui/announcer.h"
#include "ui/platform.h"
#include "ui/system.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

// The icons live in this static library; registering them here keeps the linker from dropping them.
static void registerWorksheetIcons() { Q_INIT_RESOURCE(icons); }

namespace tav {

namespace {

// The settings at their full height where the window has room for it, and scrolled where it has
// not (a browser on a small laptop, a small screen): the buttons, the progress and the message
// under them stay in sight.
class SettingsScroll : public QScrollArea {
public:
    explicit SettingsScroll(QWidget* settings)
    {
        setWidget(settings);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Not a stop of its own for the keyboard: a field it holds is scrolled to as it takes the focus.
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), fontMetrics().lineSpacing() * 8}; }
};

} // namespace

// The run under way and what it needs until it ends. Declared in the order they go: the job,
// and the turn, which speaks once the window has said how it ended.
struct WorksheetWindow::ActiveRun {
    // One turn for a screen reader from the click to the end: what the window says on the way
    // is replaced by how the run ended, and the focus moves to the cancel button and back are
    // not told.
    SpokenTurn turn;
    QPointer<QWidget> hadFocus;  // the field or button that takes the focus back
    std::unique_ptr<WorksheetJob> job;
    RunDone done;

    explicit ActiveRun(QWidget* window) : turn(window) {}
};

WorksheetWindow::WorksheetWindow(Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), settings_(WorksheetSettings::load())
{
    setWindowTitle(QStringLiteral(TAVELMO_WORKSHEETS_TITLE));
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
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(kSaveDelayMs);
    showSettings();
    connectControls();
    if (!settings_.seed)
        newSeed();
    seedRule_->setLastSeed(*settings_.seed);
    updateEnabled();
    updateCounts();
    updatePreviewNow();
    types_->checkedButton()->setFocus();
}

// A run still going ends with the window, and its unfinished file with it. A window that goes
// without being closed still keeps what was typed last.
WorksheetWindow::~WorksheetWindow()
{
    if (saveTimer_.isActive())
        settings_.save();
}

void WorksheetWindow::addTypeAndLevel(QFormLayout& form)
{
    // Option buttons, as on the drill window: a screen reader says which one is chosen, which
    // it does not say of this toolkit's combo box. The box's letter goes to the chosen one.
    typeBox_ = new QGroupBox(QStringLiteral("種類(&T)"));
    // Named, or it would take the title of the box around it.
    typeBox_->setAccessibleName(QStringLiteral("種類"));
    types_ = new QButtonGroup(this);
    auto* grid = new QGridLayout(typeBox_);
    for (int type = 1; type <= kTypeCount; ++type) {
        auto* button = new QRadioButton(QString::fromUtf8(TypeCaption(type)));
        button->setAccessibleName(button->text());
        types_->addButton(button, type);
        grid->addWidget(button, (type - 1) / 3, (type - 1) % 3);
    }
    form.addRow(typeBox_);

    level_ = new QSpinBox;
    level_->setRange(1, kLevelCount);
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
    seedRule_ = new SeedValidator(seed_);
    seed_->setValidator(seedRule_);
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
    // It also says why the settings make no sheets, a sentence wider than the settings.
    pageCount_->setWordWrap(true);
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
    left->addWidget(new SettingsScroll(settingsBox));
    left->addLayout(buttons);
    left->addLayout(buildRunRow());
    left->addWidget(message_);
    left->addStretch();
    auto* leftWidget = new QWidget;
    leftWidget->setLayout(left);
    leftWidget->setFixedWidth(380);

    preview_ = new PagePreview;
    preview_->setAccessibleName(QStringLiteral("1 枚目のプレビュー"));

    auto* central = new QWidget;
    auto* whole = new QHBoxLayout(central);
    whole->addWidget(leftWidget);
    whole->addWidget(preview_, 1);
    setCentralWidget(central);

    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] {
        if (running())
            cancelRun();
    });
}

void WorksheetWindow::connectControls()
{
    auto changed = [this] { fieldsChanged(); };
    connect(types_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            fieldsChanged();
    });
    connect(level_, &QSpinBox::valueChanged, this, changed);
    connect(sheets_, &QSpinBox::valueChanged, this, changed);
    connect(mode_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            fieldsChanged();
    });
    connect(namesBox_, &QPlainTextEdit::textChanged, this, changed);
    connect(answers_, &QCheckBox::toggled, this, changed);
    connect(answerCode_, &QCheckBox::toggled, this, changed);
    connect(seed_, &QLineEdit::textChanged, this, changed);
    connect(seedButton_, &QPushButton::clicked, this, [this] { newSeed(); });
    connect(save_, &QPushButton::clicked, this, [this] { askSaveFile(); });
    connect(print_, &QPushButton::clicked, this, [this] { askPrinter(); });
    connect(namesFile_, &QPushButton::clicked, this, [this] { askNamesFile(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRun(); });
    connect(&previewTimer_, &QTimer::timeout, this, [this] { updatePreviewNow(); });
    connect(&saveTimer_, &QTimer::timeout, this, [this] { saveSettings(); });
    // A page closed or reloaded within the pause still keeps what was typed.
    whenPageHides(this, [this] {
        if (saveTimer_.isActive())
            saveSettings();
    });
}

// Before the fields are connected: showing the settings changes none of them.
void WorksheetWindow::showSettings()
{
    types_->button(settings_.type)->setChecked(true);
    level_->setValue(settings_.level);
    sheets_->setValue(settings_.sheets);
    (settings_.byNames ? byNames_ : bySheets_)->setChecked(true);
    namesBox_->setPlainText(settings_.names);
    answers_->setChecked(settings_.answers);
    answerCode_->setChecked(settings_.answerCode);
    if (settings_.seed)
        seed_->setText(QString::number(*settings_.seed));
}

void WorksheetWindow::fieldsChanged()
{
    settings_.type = types_->checkedId();
    settings_.level = level_->value();
    settings_.sheets = sheets_->value();
    settings_.byNames = byNames_->isChecked();
    settings_.names = namesBox_->toPlainText();
    settings_.answers = answers_->isChecked();
    settings_.answerCode = answerCode_->isChecked();
    // The seed follows the field while it holds a number; the validator brings the field back
    // to the seed when it is left without one.
    bool ok = false;
    const qint64 seed = seed_->text().toLongLong(&ok);
    if (ok && seed_->hasAcceptableInput()) {
        settings_.seed = seed;
        seedRule_->setLastSeed(seed);
    }
    // Typing writes the file once it pauses, not on every key.
    saveTimer_.start();
    updateEnabled();
    updateCounts();
    previewTimer_.start();
}

void WorksheetWindow::saveSettings()
{
    saveTimer_.stop();
    settings_.save();
    emit settingsSaved();
}

void WorksheetWindow::newSeed()
{
    // Short enough to write down beside the class's name.
    const qint64 seed = QRandomGenerator::global()->bounded(1, 1000000000);
    settings_.seed = seed;
    seed_->setText(QString::number(seed));
}

QString WorksheetWindow::startFolder() const
{
    return settings_.folder.isEmpty() ? QDir::homePath() : settings_.folder;
}

void WorksheetWindow::updateEnabled()
{
    const bool idle = !running();
    for (QWidget* w : std::initializer_list<QWidget*>{typeBox_, bySheets_, byNames_, answers_, answerCode_, seed_, seedButton_,
                                                      save_, print_})
        w->setEnabled(idle);
    level_->setEnabled(idle && TypeHasLevels(settings_.type));
    sheets_->setEnabled(idle && !settings_.byNames);
    namesBox_->setEnabled(idle && settings_.byNames);
    namesFile_->setEnabled(idle && settings_.byNames);
    progress_->setVisible(running());
    cancel_->setVisible(running());
}

void WorksheetWindow::updateCounts()
{
    namesCount_->setText(QStringLiteral("%1 人").arg(settings_.nameList().size()));
    const QString why = settings_.problem();
    pageCount_->setText(why.isEmpty() ? QStringLiteral("全 %1 ページ").arg(settings_.request().pageCount()) : why);
}

void WorksheetWindow::showMessage(const QString& text, bool error)
{
    messageIsError_ = error;
    message_->setText(text);
    message_->setStyleSheet(error ? QStringLiteral("color: #b00020;") : QString());
    Announce(this, text, QStringLiteral("message"));
}

QString WorksheetWindow::message() const
{
    return message_->text();
}

void WorksheetWindow::updatePreviewNow()
{
    previewTimer_.stop();
    if (running()) {
        previewPending_ = true;
        return;
    }
    previewPending_ = false;
    WorksheetRequest r = settings_.request();
    r.sheets = 1;
    r.names = r.names.mid(0, 1);
    RecordedPages pages;
    const bool made = WriteWorksheets(r, pages).written();
    preview_->setPages(made ? std::move(pages.pages) : std::vector<QPicture>(), pages.pxPerMm);
    emit previewUpdated();
}

std::optional<WorksheetRequest> WorksheetWindow::readyRequest()
{
    if (running())
        return std::nullopt;
    // A field left without a number shows the seed the run uses, as leaving the field would.
    if (!seed_->hasAcceptableInput()) {
        QString text = seed_->text();
        seedRule_->fixup(text);
        seed_->setText(text);
    }
    if (const QString why = settings_.problem(); !why.isEmpty()) {
        showMessage(why, true);
        return std::nullopt;
    }
    return settings_.request();
}

void WorksheetWindow::startRun(const WorksheetRequest& r, std::unique_ptr<PageSink> pages, RunDone done)
{
    auto active = std::make_unique<ActiveRun>(this);
    // The fields and buttons are disabled while the run lasts, the one that started it (or the
    // field a label's letter started it from) too: its focus goes to the cancel button and
    // comes back after. The window may not be active yet when its dialog has just closed; its
    // focus is kept all the same.
    active->hadFocus = focusWidget();
    // Its parent too: a job that has ended is deleted later, or with the window if that goes first.
    active->job = std::make_unique<WorksheetJob>(r, std::move(pages), this);
    active->done = std::move(done);
    connect(active->job.get(), &WorksheetJob::progressed, this, &WorksheetWindow::reportProgress);
    connect(active->job.get(), &WorksheetJob::ended, this, &WorksheetWindow::finishRun);
    run_ = std::move(active);
    progress_->setRange(0, r.pageCount());
    updateEnabled();
    if (run_->hadFocus)
        cancel_->setFocus();
    showMessage(QStringLiteral("作っています…"), false);
    run_->job->start();
}

void WorksheetWindow::cancelRun()
{
    if (running())
        run_->job->cancel();
}

void WorksheetWindow::reportProgress(int pagesDone, int pagesTotal)
{
    progress_->setValue(pagesDone);
    emit runProgressed(pagesDone, pagesTotal);
}

void WorksheetWindow::finishRun(const WorksheetResult& result)
{
    const std::unique_ptr<ActiveRun> ended = std::move(run_);
    // Told from inside the job: it goes once it has returned.
    ended->job.release()->deleteLater();
    updateEnabled();
    if (ended->hadFocus)
        ended->hadFocus->setFocus();
    ended->done(result);
    emit runEnded(result.written());
    if (closeAfterRun_)
        QTimer::singleShot(0, this, &QWidget::close);
    if (previewPending_)
        previewTimer_.start();
}

void WorksheetWindow::sayHowItEnded(const WorksheetResult& result, const QString& written, const QString& cancelled)
{
    switch (result.outcome) {
    case WorksheetResult::Outcome::Written:
        showMessage(written, false);
        break;
    case WorksheetResult::Outcome::Cancelled:
        showMessage(cancelled, false);
        break;
    case WorksheetResult::Outcome::Failed:
        showMessage(result.reason.text(), true);
        break;
    }
}

bool WorksheetWindow::saveTo(const QString& path)
{
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return false;
    auto pages = std::make_unique<PdfPages>();
    if (!pages->open(path, WorksheetTitle(*ready))) {
        showMessage(pages->failure().text(), true);
        emit runEnded(false);
        return false;
    }
    startRun(*ready, std::move(pages), [this, path](const WorksheetResult& result) {
        if (result.written()) {
            platform_.keepFile(path);
            settings_.folder = QFileInfo(path).absolutePath();
            saveSettings();
        }
        sayHowItEnded(result, QStringLiteral("「%1」に %2 ページを保存しました。").arg(platform_.fileShownAs(path)).arg(result.pages),
                      QStringLiteral("保存を中止しました。ファイルは作っていません。"));
    });
    return true;
}

void WorksheetWindow::print(PrintJob job)
{
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return;
    startRun(*ready, std::move(job.pages), [this, sent = job.sent](const WorksheetResult& result) {
        sayHowItEnded(result, sent.arg(result.pages), QStringLiteral("印刷を中止しました。"));
    });
}

bool WorksheetWindow::readNamesFile(const QString& path)
{
    QString error;
    const std::optional<QStringList> list = ReadNames(path, &error);
    if (!list) {
        showMessage(QStringLiteral("名前のファイル「%1」を読めませんでした (%2)。").arg(platform_.fileShownAs(path), error), true);
        return false;
    }
    if (list->isEmpty()) {
        showMessage(QStringLiteral("名前のファイル「%1」には名前がありませんでした。").arg(platform_.fileShownAs(path)), true);
        return false;
    }
    byNames_->setChecked(true);
    namesBox_->setPlainText(list->join(QLatin1Char('\n')));
    showMessage(QStringLiteral("「%1」から %2 人の名前を読みました。").arg(platform_.fileShownAs(path)).arg(list->size()), false);
    return true;
}

// Each of the buttons' actions is one turn for a screen reader, and so is the part that runs
// once the user has answered its dialog.
void WorksheetWindow::askSaveFile()
{
    SpokenTurn turn(this);
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return;
    const FileQuestion question{QStringLiteral("PDFに保存"), QDir(startFolder()).filePath(WorksheetTitle(*ready) + QStringLiteral(".pdf")),
                                QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf")};
    platform_.askFileToSave(this, question, [this](const QString& path) {
        SpokenTurn turn(this);
        saveTo(path);
    });
}

void WorksheetWindow::askPrinter()
{
    SpokenTurn turn(this);
    const std::optional<WorksheetRequest> ready = readyRequest();
    if (!ready)
        return;
    const bool offered = AskPrintJob(platform_, this, WorksheetTitle(*ready), [this](PrintJob job) {
        SpokenTurn turn(this);
        print(std::move(job));
    });
    // Without a print system there is nothing a dialog could offer: said at once.
    if (!offered)
        showMessage(QStringLiteral("プリンターが見つからないので、印刷できませんでした。"), true);
}

void WorksheetWindow::askNamesFile()
{
    SpokenTurn turn(this);
    const FileQuestion question{QStringLiteral("名前のファイル"), startFolder(),
                                QStringLiteral("テキスト (*.txt *.csv);;すべてのファイル (*)"), QString()};
    platform_.askFileToOpen(this, question, [this](const QString& path) {
        SpokenTurn turn(this);
        readNamesFile(path);
    });
}

void WorksheetWindow::closeEvent(QCloseEvent* event)
{
    // A run in progress ends first; the window closes when it has.
    if (running()) {
        cancelRun();
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

} // namespace tav
