#include "app/program.h"

#include "product.h"

#include "output/control_names.h"
#include "paper/print_window.h"
#include "ui/units.h"
#include "ui/window.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

// The icons live in this static library; registering them here keeps the linker from
// dropping them.
static void registerIcons() { Q_INIT_RESOURCE(icons); }
#ifdef TAVELMO_QT_TRANSLATION_BUILT_IN
static void registerTranslation() { Q_INIT_RESOURCE(translations); }
#endif

namespace tav {

QIcon programIcon()
{
    registerIcons();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tavelmo-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tavelmo-32.png"), QSize(32, 32));
    return icon;
}

// Qt's own dialogs speak Japanese, as the rest of the program does.
static void installQtTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
#ifdef TAVELMO_QT_TRANSLATION_BUILT_IN
    registerTranslation();
    const bool loaded = translator->load(QStringLiteral(":/translations/qtbase_ja.qm"));
#else
    const bool loaded = translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
#endif
    if (loaded)
        QCoreApplication::installTranslator(translator);
}

void SetUpApplication()
{
    installQtTranslation();
    QApplication::setApplicationName(QStringLiteral("tavelmo"));
    QApplication::setApplicationDisplayName(QStringLiteral(TAVELMO_NAME));
    installFontSubstitution();
    installWindowStyle();
    QApplication::setWindowIcon(programIcon());
}

Program::Program(Platform& platform, RecordStore* record)
    : platform(platform),
      pools(platform),
      out(platform),
      drill(platform, pools, out, module),
      readme(out, module, platform, [this] {
          out.PubObj = &drill.form();
          drill.form().show();
      })
{
    drill.onShowReadMe = [this] { readme.ShowReadMe(); };
    drill.onPrint = [this] { PrintWindow(out, module, this->platform); };
    readme.onPrint = [this](const QString& fileNote) { PrintWindow(out, module, this->platform, fileNote); };
    if (record) {
        recorder.emplace(*record);
        wireRecorder();
    }
}

void Program::wireRecorder()
{
    drill.onSheetStarted = [this] { recorder->sheetStarted(int(module.Typ), drill.state.Level); };
    // Answers the diagnostic mode filled in are not the child's: such a drill is not kept.
    drill.onDrillEnded = [this] {
        if (!module.DiagMode)
            recorder->drillEnded(drill.state);
    };
    // Each change is kept at once: the end item ends the program without a last word.
    Control& name = drill.form().control(ctl::txtName);
    name.onEdited([this, &name] { recorder->nameTyped(name.Text()); });
}

} // namespace tav
