#pragma once
// The catalogue of the commands that put a file in place: every command that copies a file,
// restores one, creates one from a template or opens one a person chose. Each follows one
// rule: its source passes the file check of its kind (mdlFehler::DateiMaengel) before anything
// is asked or written, so a damaged source replaces, feeds or opens nothing; a file it puts in
// place goes through data::Platzieren (data/placement.h), which reads the source whole, writes
// the targets under the engine's locks and puts every path written back into use
// (data::DateiErneuert), so that a file found damaged under that name before in the run never
// blocks the sound copy.
// The catalogue test (tests/app/mdiTolvarZentral_dateibefehle_test.cpp) runs every entry with
// a damaged source and finds every target unchanged; docs/CONTRIBUTING.md says how a command
// is added.

#include <string_view>

namespace tolvar::data {

enum class Dateibefehl {
  BetriebOeffnen,
  BetriebSpeichernUnter,
  SicherungErstellen,
  SicherungLaden,
  ErgebnisdatenbankAnlegen,
  TolvarDatenbankAnlegen,
  AusAuslieferungWiederherstellen,
  SystemdatenbankWiederherstellen,
  Ersteinrichtung,
  VergleichskulturenImportieren,
};

struct Dateibefehlseintrag {
  Dateibefehl befehl;
  // The menu command, or the step of the program that runs it.
  std::string_view name;
  // The function that checks the source and does the file work.
  std::string_view ausfuehrung;
  // What it reads, with the kind of database the check takes it for.
  std::string_view quelle;
  // What it writes or opens.
  std::string_view ziel;
};

inline constexpr Dateibefehlseintrag kDateibefehle[] = {
    {Dateibefehl::BetriebOeffnen, "Betrieb öffnen", "mdlDatenbank::BetriebOeffnen",
     "the chosen .mdb (Morvin5) and its .Tolvar twin where it exists (Tolvar)",
     "opens the pair: SystemInfo and the open enterprise change only for a sound pair"},
    {Dateibefehl::BetriebSpeichernUnter, "Betrieb speichern unter ...", "mdlDatenbank::BetriebSpeichernUnter",
     "the open pair (Morvin5, Tolvar)", "the chosen .mdb and its .Tolvar twin, replaced unasked"},
    {Dateibefehl::SicherungErstellen, "Sicherungsdatei erstellen", "mdlDatenbank::BetriebSichern",
     "the open pair (Morvin5, Tolvar)", "the backup pair .MSD and .TSD in the backup folder"},
    {Dateibefehl::SicherungLaden, "Sicherungsdatei laden", "mdlDatenbank::SicherungLaden",
     "the chosen .MSD (Morvin5) and its .TSD twin (Tolvar)", "the chosen .mdb and its .Tolvar twin"},
    {Dateibefehl::ErgebnisdatenbankAnlegen, "Neue Ergebnisdatenbank anlegen", "mdlDatenbank::ErgebnisdatenbankAnlegen",
     "the template \\Tolvar_DB\\VorlageErgebnisse.tvd (Ergebnis), restored from the shipped tree when damaged",
     "the chosen result database"},
    {Dateibefehl::TolvarDatenbankAnlegen, "opening an enterprise without its .Tolvar",
     "mdlDatenbank::TolvarDatenbankAnlegen",
     "the template \\Tolvar_DB\\Vorlage.Tolvar (Tolvar), restored from the shipped tree when damaged",
     "the enterprise's .Tolvar"},
    {Dateibefehl::AusAuslieferungWiederherstellen, "restoring a database of the program's own",
     "mdlFehler::AusAuslieferungBereitstellen",
     "the file of the same name in the shipped tree (the kind of the file it replaces)",
     "the material, heating-model, weather or station database or a template below the installation folder"},
    {Dateibefehl::SystemdatenbankWiederherstellen, "restoring the system database at the start",
     "data::DatenwurzelEinrichten", "the shipped \\Tolvar_DB\\SystemInfo.mdb (table SystemInfo), read whole",
     "\\Tolvar_DB\\SystemInfo.mdb of the data root, the damaged file kept as SystemInfo.mdb.beschädigt"},
    {Dateibefehl::Ersteinrichtung, "the first start's seeding of the data root", "data::Seeding",
     "every database of the shipped tree, read whole", "the same path below the data root, where none is there"},
    {Dateibefehl::VergleichskulturenImportieren, "\"Importieren\" of the comparison-culture editor",
     "frmKulturVergleichBearbeiten::ImportDatenbankPruefen",
     "the chosen result database (Vergleichstabelle), its pages and then its comparison cultures",
     "opens it for the import into the enterprise's own result database"},
};

}  // namespace tolvar::data
