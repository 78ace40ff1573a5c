#pragma once

class QMessageBox;

namespace Orvane {

// Widens a message box, when its text is short, so that its title fits the title bar: a
// window manager cuts a title wider than the box to "...", which leaves a box of one short
// line ("M[S,a] で重複") with no name. Call it once the title and the font are set.
void MakeRoomForTitle(QMessageBox& box);

}  // namespace Orvane
