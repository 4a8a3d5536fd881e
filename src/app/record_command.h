#pragma once

#include <QStringList>

namespace tav {

// Whether the arguments ask for the record as CSV (--record-csv, --record-import).
bool IsRecordCommand(const QStringList& arguments);

// tavelmo --record-csv FILE [--child NAME]: the user's record, or one child's, as CSV ("-"
// for standard output). tavelmo --record-import FILE: the sheets of such a file that the
// record lacks, added all or none. The exit status: 0 done, 1 not done, 2 a wrong argument.
int RunRecordCommand(int argc, char** argv);

} // namespace tav
