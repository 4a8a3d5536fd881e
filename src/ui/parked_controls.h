#pragma once

#include "ui/control.h"

namespace tav {

class Window;

// Builds the setup of a control from a place and size in twips, as the layout gives them.
ControlSpec specAt(ControlKind kind, const QString& name, int index, const QString& caption,
                   double left, double top, double width, double height);

// The controls that both windows carry: the sheet and status labels, the guide, the
// measuring label, the focus holder and the parked controls that no user ever reaches.
// selectedWait is the wait-time button selected at creation.
void addSharedControls(Window& window, int selectedWait);

// Straight line control from (x1, y1) to (x2, y2), in twips.
void addLine(Window& window, const QString& name, double x1, double y1, double x2, double y2,
             uint32_t colour);

} // namespace tav
