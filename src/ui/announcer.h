#pragma once

#include <QString>

class QWidget;

namespace tav {

// Spoken announcements for a screen reader.
//
// A screen reader speaks an object when the focus moves to it, but not a change on the object
// that keeps the focus (the answer box stays focused from one problem to the next), and Qt 6.4
// hands it name and description changes in a form it cannot read. So what a window has to
// say after the user's action is given as the name of a small stand-in object of that window
// that takes the accessibility focus for a moment; two of them take turns, so each text is
// a move to a new object. The keyboard focus stays where it is, and the next key typed into
// the box brings the screen reader back to it.
//
// A turn is the handling of one action of the user (Enter in a box, a click, a menu item).
// Texts asked for during a turn are said together at its end, once, or as soon after as the
// window is active again (a screen reader follows no focus in an inactive window). The focus
// moves that the turn makes on the way are not told to the screen reader when the turn has
// something to say: they would only be said before it or cut it off.

// Asks for text to be said at the end of the current turn. A later text with the same topic
// replaces the earlier one in that turn (the guide changing twice in one action is said once,
// as it ends). Outside a turn, or from a window that is not shown, nothing is said: what has
// the focus speaks for itself when the window is activated.
void Announce(QWidget* window, const QString& text, const QString& topic = QString());

// One turn; turns may nest (a click that selects a button in code), the outermost one speaks.
// The window the user acts in is the active one, or the one given: a turn that begins as a
// dialog closes may begin before its window is active again.
class SpokenTurn {
public:
    explicit SpokenTurn(QWidget* acting = nullptr);
    ~SpokenTurn();
    SpokenTurn(const SpokenTurn&) = delete;
    SpokenTurn& operator=(const SpokenTurn&) = delete;
};

} // namespace tav
