/*
 * Turns compact control tables into window controls and applies batched changes to controls
 * already added. addControls expands each ControlRow into grid.count ControlSpecs through specOf,
 * which places each on the row's grid, converts twips to millimetres, settles colours left to the
 * kind and unpacks the flag bits. applyChanges walks each ControlChange's index range, looks each
 * control up by name and index, and writes only the fields that change sets.
 */
#include "ui/control_table.h"

#include "ui/units.h"
#include "ui/window.h"

namespace tav {

namespace {

using namespace flags;

// kKindColour marks a colour left to the kind: a text box gets textBox, every other kind gets
// other; any other value is used as given.
uint32_t colourOf(uint32_t given, ControlKind kind, uint32_t textBox, uint32_t other)
{
    if (given != kKindColour)
        return given;
    return kind == ControlKind::TextBox ? textBox : other;
}

ControlSpec specOf(const ControlRow& row, int offset)
{
    const ControlGrid& g = row.grid;
    const int along = g.perLine > 0 ? offset % g.perLine : offset;
    const int line = g.perLine > 0 ? offset / g.perLine : 0;
    const int col = g.downFirst ? line : along, rowOfGrid = g.downFirst ? along : line;
    ControlSpec s;
    s.kind = row.kind;
    s.name = row.name;
    // A negative index stays as it is for every offset; otherwise the array runs on from the row's
    // index, e.g. index 3 gives 3, 4, 5.
    s.index = row.index < 0 ? row.index : row.index + offset;
    // A null or empty caption leaves the spec's caption empty.
    if (row.caption && *row.caption)
        s.caption = QString::fromUtf8(row.caption);
    s.left = twips(row.left + g.across * col);
    s.top = twips(row.top + g.down * rowOfGrid);
    // For a Line the row's width and height hold the second end point.
    if (row.kind == ControlKind::Line) {
        s.x2 = twips(row.width);
        s.y2 = twips(row.height);
    } else {
        s.width = twips(row.width);
        s.height = twips(row.height);
    }
    s.fontSize = row.fontSize;
    s.foreColor = colourOf(row.foreColor, row.kind, kSysWindowText, kSysButtonText);
    s.backColor = colourOf(row.backColor, row.kind, kSysWindowBack, kSysButtonFace);
    s.visible = row.flags & Shown;
    s.bold = row.flags & Bold;
    s.autoSize = row.flags & AutoSize;
    s.opaque = !(row.flags & Transparent);
    s.centred = row.flags & Centred;
    s.rightAligned = row.flags & RightAligned;
    s.border = !(row.flags & NoBorder);
    s.value = row.flags & Selected;
    s.focusOnly = row.flags & FocusOnly;
    s.frame = row.frame.toString();
    return s;
}

template <typename T>
void setIf(Control& c, const std::optional<T>& value, void (Control::*set)(T))
{
    if (value)
        (c.*set)(*value);
}

// Colours arrive as codes and go through ColorOf; visibility is written last, after caption, font,
// colours and place.
void apply(Control& c, const ControlChange& change)
{
    if (change.caption)
        c.setCaption(QString::fromUtf8(change.caption));
    setIf(c, change.fontSize, &Control::setFontSize);
    if (change.fore)
        c.setForeColor(ColorOf(*change.fore));
    if (change.back)
        c.setBackColor(ColorOf(*change.back));
    setIf(c, change.backStyle, &Control::setBackStyle);
    setIf(c, change.left, &Control::setLeft);
    setIf(c, change.top, &Control::setTop);
    setIf(c, change.bold, &Control::setFontBold);
    setIf(c, change.underline, &Control::setFontUnderline);
    setIf(c, change.visible, &Control::setVisible);
}

} // namespace

void addControls(Window& window, std::initializer_list<ControlRow> rows)
{
    for (const ControlRow& row : rows)
        for (int offset = 0; offset < row.grid.count; ++offset)
            window.add(specOf(row, offset));
}

void applyChanges(Window& window, std::initializer_list<ControlChange> changes)
{
    for (const ControlChange& change : changes) {
        // first = last = -1 makes one pass with index -1; first above last touches nothing. A name
        // or index the window lacks yields the null control, which ignores the writes.
        for (int i = change.first; i <= change.last; ++i)
            apply(window.control(change.name, i), change);
    }
}

} // namespace tav
