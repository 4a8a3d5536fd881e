#pragma once

#include <QString>

#include <optional>

class QPainter;

namespace tav {

// Why `address` cannot go on the site's sheet, or nothing: a web address (http or https) with a
// host, short enough for a QR code that a phone reads off the wall.
std::optional<QString> SiteAddressFault(const QString& address);

// The A4 sheet for a classroom wall or a child's notebook: the site's address as a QR code and
// in letters, and what to do with them. Drawn in millimetres from the top-left of the printable
// area, 180 mm wide.
void DrawSiteSheet(QPainter& painter, const QString& address);

} // namespace tav
