#pragma once
// The printable documentation: a PDF below the installation folder, opened in the desktop's
// PDF reader for the user to print.

#include <string>

namespace tolvar::mdlAdobe {

// Message when the desktop cannot open the documentation (no program for PDF files); the
// document's path follows on a line of its own, so the user can open or print it by hand.
inline constexpr const char* kMeldungLeser =
    "Um die Dokumentation zu öffnen, wird ein Programm zum Anzeigen von PDF-Dateien benötigt. "
    "Die Dokumentation liegt unter:";

// Path of the documentation: <data root>/Hilfe/Tolvar-Hilfe.pdf.
std::string DokumentationsPfad();

// Opens the documentation through the shell. A missing file, or a shell that cannot open it
// (kMeldungLeser, a line break and the document's path), is reported by a critical message
// titled "Tolvar-Information"; true when it was opened.
bool DokumentationOeffnen();

}  // namespace tolvar::mdlAdobe
