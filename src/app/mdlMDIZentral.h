#pragma once
// The main window's caption and status panel as an open enterprise sets them, for the main
// window's opening sequence.

namespace tolvar::mdlMDIZentral {

// While an enterprise is open: status panel 1 "geöffnete Datei: " and the enterprise's path,
// the caption "Tolvar - " and its file name without extension.
void HauptfensterTitelSetzen();

}  // namespace tolvar::mdlMDIZentral
