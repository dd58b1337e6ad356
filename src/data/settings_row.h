#pragma once
// The enterprise settings row: table BetriebEinstellungen of the Tolvar-Datenbank, held in
// memory as state().enterprise.AktuelleEinstellungen.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records_settings.h"
#include "data/writer.h"

namespace tolvar {

namespace data {
// The settings record with every field at its replacement value: the default station (set
// as standard), the default databases below the installation folder, "0,12", "0", "0",
// "75", "0", and empty Jahr and Flaeche.
EinstellungenSatz EinstellungenErsatzwerte();
// The columns of BetriebEinstellungen that the row's write sets and its loader reads, in the
// order the database declares them; the opening check requires them.
std::vector<std::string_view> EinstellungenSpalten();
}  // namespace data

namespace mdlDatenLaden {

// Loads the first row of BetriebEinstellungen of the database at TolvarDatenbankPfad into
// AktuelleEinstellungen. The record is first reset to its replacement values, so nothing of
// a previously opened enterprise survives; a column that is Null or empty keeps its
// replacement (Jahr and Flaeche become empty). False when the database, the table or its
// row cannot be read; the record then holds the replacement values. The record read is
// remembered as the row's state for the next write.
bool BetriebEinstellungenLaden();

}  // namespace mdlDatenLaden

namespace mdlDatenbank {

// Writes the fields of AktuelleEinstellungen into the first row of BetriebEinstellungen of
// the database at TolvarDatenbankPfad, with LetzteAenderung the current date and time in
// the general date format; a table without a row gets one with every field. A setting whose
// default stands in for a file another program held keeps the chosen value in the row
// (EnterpriseState::Vertretungen). Where this
// program read or wrote that row before, only the fields changed since are written (none:
// nothing is written), so a value another instance of the program confirmed meanwhile is
// kept. Never creates the database file. Runs through the runner (data/writer.h) as the
// writer `schreiber`, the command that writes the row, declared where that command is defined;
// only after the commit is the row this program's state of it. False when nothing could be
// written, with the failure message (the writer's text, the file and the cause) in *meldung,
// or shown when meldung is nullptr.
inline constexpr std::string_view kEinstellungenNichtGespeichert =
    "Die Einstellungen des Betriebs konnten nicht gespeichert werden.";
bool BetriebEinstellungenSchreiben(const data::Schreiber& schreiber, std::string* meldung = nullptr);

// Writes the settings row by the writer `schreiber` as BetriebEinstellungenSchreiben does and
// reports a failure with a critical message that says why. Used wherever the user confirmed
// settings and at closing, so a confirmed change is on disk at once and a lost one is never
// silent. After a failure the settings in memory are again the row as this program last read or
// wrote it, so nothing goes on with a value that is not on disk; the tabs keep what was typed,
// so a second click can store it. A database chosen and not yet stored (its path) stays in
// memory and in use.
bool EinstellungenSichern(const data::Schreiber& schreiber);

// A tab's confirmed settings `neu`, written by the writer `schreiber` after the steps `vorher`
// (other writes of the Tolvar-Datenbank that belong to the same command, in the same
// transaction). Only after the commit are they the settings in memory; a failure is said in
// the writer's message and memory keeps what it held.
bool EinstellungenSpeichern(const data::Schreiber& schreiber, const EinstellungenSatz& neu,
                            const std::function<bool(data::Schreibvorgang&)>& vorher = {});

// Writes the settings row by the writer `schreiber` (the command) before that command leaves
// the open enterprise or copies it. When the write fails, says why and asks `frage` (Yes goes on
// without the settings); false when the user answers No, and the command then changes nothing.
bool EinstellungenSichernOderFragen(const data::Schreiber& schreiber, std::string_view frage);

}  // namespace mdlDatenbank

}  // namespace tolvar
