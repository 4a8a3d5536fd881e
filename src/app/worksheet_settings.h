#pragma once

#include "app/worksheets.h"
#include "sheet/problem_types.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tav {

// The worksheet window's settings, remembered from one use to the next in a file of the
// window's own (the drill window keeps nothing). Whatever the file holds, what is loaded lies
// within the settings' ranges.
struct WorksheetSettings {
    int type = kTypeAddition;
    int level = 1;
    int sheets = 30;
    bool byNames = false;        // one sheet per name rather than a number of sheets
    QString names;               // as typed or pasted, one a line
    bool answers = true;
    bool answerCode = false;
    std::optional<qint64> seed;  // none until one is made
    QString folder;              // where the last file was saved

    static WorksheetSettings load();
    void save() const;
    // The file they are kept in.
    static QString file();

    // The names box read: one a line, trimmed, blank lines skipped.
    QStringList nameList() const;
    // The request the settings make, without an output.
    WorksheetRequest request() const;
    // Why the settings make no request that can be written, as one sentence; empty when they do.
    QString problem() const;
};

} // namespace tav
