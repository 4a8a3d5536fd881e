#pragma once

#include <QValidator>

namespace tav {

// The seed field's rule: a whole number of 64 bits. Full-width digits and minus signs, as a
// Japanese input method types them, are taken as their plain twins; a field left without a
// number (empty, or a lone minus sign) shows the last seed again.
class SeedValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
    // The seed the field goes back to.
    void setLastSeed(qint64 seed) { lastSeed_ = seed; }

private:
    qint64 lastSeed_ = 0;
};

} // namespace tav
