// The platform layer's message boxes shown as Qt's: a program with a window
// system installs this handler once, after its QApplication exists.
//
//   installQtMessageBoxes();
//   platform::MessageBox(0, "Are you sure ...?", "Qorvane", platform::MB_YESNO);
//
// The box is owned by the active modal dialog, else the active window.
#pragma once

void installQtMessageBoxes();
