#pragma once

#include "ui/control.h"

#include <initializer_list>
#include <optional>

namespace tav {

class Window;

// What a row of a control table sets besides its place, size, font and colours.
namespace flags {
inline constexpr unsigned Shown = 1u << 0;
inline constexpr unsigned Bold = 1u << 1;
inline constexpr unsigned AutoSize = 1u << 2;
inline constexpr unsigned Transparent = 1u << 3;
inline constexpr unsigned Centred = 1u << 4;
inline constexpr unsigned RightAligned = 1u << 5;
inline constexpr unsigned NoBorder = 1u << 6;
inline constexpr unsigned Selected = 1u << 7;
inline constexpr unsigned FocusOnly = 1u << 8;  // holds the focus, takes no typing, shows no caret
} // namespace flags

// Shorthand for writing control tables.
namespace table {
using namespace flags;
using K = ControlKind;
inline constexpr uint32_t kText = kSysWindowText, kBack = kSysWindowBack;
// Controls that the layout gives no colours of their own show the button colours.
inline constexpr uint32_t kBtnText = kSysButtonText, kBtnFace = kSysButtonFace;
} // namespace table

// The controls of an array, from the row's index on: `count` of them on a grid that starts
// at the row's place, `perLine` to a line (0: all on one line); lines run across, or down
// when downFirst.
struct ControlGrid {
    int count = 1;
    double across = 0, down = 0;
    int perLine = 0;
    bool downFirst = false;
};

// A colour the layout leaves to the control's kind: the window's colours for a text box, the
// button face and button text for everything else.
inline constexpr uint32_t kKindColour = 0xFFFFFFFFu;

// One row of a window's control table as the layout gives it: place and size in twips (a
// line's two ends in left, top and width, height), font in points, colours 0x00BBGGRR.
struct ControlRow {
    ControlKind kind;
    const QString& name;
    int index;
    const char* caption;
    double left, top, width, height;
    float fontSize = 9.75f;
    uint32_t foreColor = kKindColour;
    uint32_t backColor = kKindColour;
    unsigned flags = 0;
    QStringView frame = {};
    ControlGrid grid = {};
};

// Adds the rows' controls to the window, in the order of the rows.
void addControls(Window& window, std::initializer_list<ControlRow> rows);

// A change to controls already there: one control (first = last = its index, -1 for no
// index) or a run of an array. Fields left unset stay as they are. Places in millimetres;
// colours as colour codes (ColorOf).
struct ControlChange {
    const QString& name;
    int first = -1, last = -1;
    const char* caption = nullptr;
    std::optional<float> fontSize = {};
    std::optional<int> fore = {}, back = {};
    std::optional<int> backStyle = {};
    std::optional<float> left = {}, top = {};
    std::optional<bool> bold = {}, underline = {};
    std::optional<bool> visible = {};
};

void applyChanges(Window& window, std::initializer_list<ControlChange> changes);

} // namespace tav
