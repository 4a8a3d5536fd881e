#pragma once

#include <string>

namespace tav {

// What the pure numeric routines need from the outside world: random keys and the
// modal message box. The program's platform implements it; tests use a fake.
class NumericHost {
public:
    virtual ~NumericHost() = default;

    // A key uniform in [0, 1), the generator stirred with the clock before it is drawn.
    // Keys drawn within one clock tick still differ.
    virtual float randomKey() = 0;

    // A modal message box with one OK button; the program goes on when it is closed.
    virtual void notify(const std::string& text, const std::string& title) = 0;

    // A modal message box; when it is closed the program ends at once. Never returns.
    [[noreturn]] virtual void fatal(const std::string& text, const std::string& title) = 0;
};

} // namespace tav
