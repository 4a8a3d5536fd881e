#include "app/program.h"

#include "paper/print_window.h"
#include "ui/units.h"
#include "ui/window.h"

#include <QApplication>
#include <QIcon>

// The icons live in this static library; registering them here keeps the linker from
// dropping them.
static void registerIcons() { Q_INIT_RESOURCE(icons); }

namespace tav {

QIcon programIcon()
{
    registerIcons();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tavelmo-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/tavelmo-32.png"), QSize(32, 32));
    return icon;
}

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("tavelmo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavelmo_7"));
    installFontSubstitution();
    installWindowStyle();
    QApplication::setWindowIcon(programIcon());
}

Program::Program(Platform& platform)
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
}

} // namespace tav
