#pragma once

#include "record/sheet_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace tav {

// The user's record of finished sheets, wherever the system keeps it. A store that it cannot
// write (a file another program made, a damaged one, one of a newer program) is never
// written: it says why, once, and keeps nothing; a newer one is still read.
class RecordStore {
public:
    enum class State { Ready, ReadOnly, Refused };

    virtual ~RecordStore() = default;

    State state() const { return state_; }
    bool writable() const { return state_ == State::Ready; }
    // Why the store is not Ready, in a sentence for the user; empty when it is.
    const QString& problem() const { return problem_; }

    virtual bool add(const SheetRecord& record) = 0;
    virtual bool setChild(const QString& id, const QString& child) = 0;
    // Every record, oldest first.
    virtual QList<SheetRecord> all() const = 0;
    // Adds the records whose id is not there yet, all or none: the number added, or nothing
    // when they could not be (then none was).
    virtual std::optional<int> merge(const QList<SheetRecord>& records) = 0;

    // The record window's switch; on until it is turned off.
    virtual bool recordingOn() const = 0;
    virtual bool setRecordingOn(bool on) = 0;

protected:
    State state_ = State::Refused;
    QString problem_;
};

} // namespace tav
