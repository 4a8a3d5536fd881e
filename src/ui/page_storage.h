#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tav {

// The page's own storage, in the browser only (page_storage_wasm.cpp): short texts under keys,
// kept by the browser for this site across visits (window.localStorage; the page asks the
// browser to keep it for good). Synchronous, and shared by every tab of the site.

// The keys that begin with `prefix`.
QStringList pageStorageKeys(const QString& prefix);
std::optional<QString> pageStorageRead(const QString& key);
// False when the browser refused it (its storage full, or switched off).
bool pageStorageWrite(const QString& key, const QString& value);
void pageStorageRemove(const QString& key);

} // namespace tav
