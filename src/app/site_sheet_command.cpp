#include "app/site_sheet_command.h"

#include "product.h"

#include "app/option_values.h"
#include "app/program.h"
#include "paper/pdf_pages.h"
#include "paper/site_sheet.h"
#include "ui/system.h"

#include <QApplication>
#include <QPainter>
#include <QPicture>

#include <optional>

namespace tav {

bool IsSiteSheetCommand(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument == QLatin1String("--site-sheet") || argument.startsWith(QLatin1String("--site-sheet=")))
            return true;
    return false;
}

int RunSiteSheet(int argc, char** argv)
{
    prepareStandardStreams();
    const OptionValues options = ReadOptionValues(commandLineArguments(argc, argv),
                                                  {QStringLiteral("--site-sheet"), QStringLiteral("--output")},
                                                  QStringLiteral("--site-sheet"));
    QString error = options.error;
    const QString address = options.value("--site-sheet");
    if (error.isEmpty() && !options.has("--output"))
        error = QStringLiteral("tavelmo: --output: 書き出す PDF ファイルの指定がありません (標準出力なら -)");
    if (error.isEmpty())
        if (const std::optional<QString> fault = SiteAddressFault(address))
            error = QStringLiteral("tavelmo: --site-sheet \"%1\": %2").arg(address, *fault);
    if (!error.isEmpty()) {
        writeText(stderr, error + QLatin1Char('\n'));
        return 2;
    }
    const QString output = options.value("--output");
    PdfPages pages;
    if (!pages.open(output, QStringLiteral(TAVELMO_NAME " のサイト"))) {
        writeText(stderr, QStringLiteral("tavelmo: --output \"%1\": %2\n").arg(output, pages.failure().text()));
        return 2;
    }
    // The page is drawn off screen whatever the session has; the toolkit sees only the
    // program's name.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    SetUpApplication();
    constexpr double kPxPerMm = 10;
    QPicture page;
    {
        QPainter painter(&page);
        painter.scale(kPxPerMm, kPxPerMm);
        DrawSiteSheet(painter, address);
    }
    if (!pages.addPage(page, kPxPerMm) || !pages.finish()) {
        writeText(stderr, QStringLiteral("tavelmo: --output \"%1\": %2\n").arg(output, pages.failure().text()));
        return 1;
    }
    return 0;
}

} // namespace tav
