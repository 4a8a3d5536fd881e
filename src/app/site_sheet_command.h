#pragma once

#include <QStringList>

namespace tav {

// Whether the arguments ask for the site's sheet (--site-sheet).
bool IsSiteSheetCommand(const QStringList& arguments);

// tavelmo --site-sheet URL --output FILE.pdf: one A4 page with the site's address as a QR code
// and in letters ("-" for standard output). The exit status: 0 written, 1 not written, 2 a
// wrong argument (nothing written).
int RunSiteSheet(int argc, char** argv);

} // namespace tav
