#pragma once
// The one row of table SystemInfo of the Systemdatenbank below the installation folder: the
// open enterprise and the two pointer colours.

#include <string>

namespace tolvar::mdlDatenbank {

// Reads the first row into AktuellerBetrieb, FarbeTolvar and FarbeMorvin. A missing or
// unreadable Systemdatenbank, or a table without a row, counts as "KeinAktuellerBetrieb"
// (the colours then stay as they are). False in those cases.
bool SystemInfoLesen();

// Writes AktuellerBetrieb, FarbeTolvar, FarbeMorvin and LetzteAenderung (the current date
// and time in the general date format) into the first row; a table without a row gets one.
// A colour is written only when this program changed it since it last read or wrote the row,
// so a colour another instance of the program confirmed meanwhile is kept.
// Nothing is written when the Systemdatenbank is missing: the file is never created.
// Runs through the runner (data/writer.h) as the write at "Beenden". False when nothing could
// be written, with the failure message in *meldung (shown when meldung is nullptr).
bool SystemInfoSchreiben(std::string* meldung = nullptr);

// Writes the row as SystemInfoSchreiben does and shows a failure in one message with the file
// and the cause; the next start then opens the enterprise and colours stored before.
bool SystemInfoSichern();

// "Farbeinstellung speichern": writes the row with the colours `farbeTolvar` and `farbeMorvin`;
// only when that succeeded are they the colours in memory. A failure is said once, with the
// file and the cause, and memory keeps the colours it held, so that nothing of the refused
// choice is written at the end of the program either.
bool FarbenSichern(int farbeTolvar, int farbeMorvin);

}  // namespace tolvar::mdlDatenbank
