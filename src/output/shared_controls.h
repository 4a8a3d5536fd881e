#pragma once

namespace tav {

class Window;

// The controls that both windows carry: the sheet and status labels, the guide, the
// measuring label, the focus holder and the parked controls that no user ever reaches.
// selectedWait is the wait-time button selected at creation.
void addSharedControls(Window& window, int selectedWait);

} // namespace tav
