#pragma once
// The one table of the program's databases: for each (base::Datenbank) its name as the program's
// messages say it, where the path of the file in use comes from (a field of the open enterprise,
// a field of the settings row, or the installation folder) and its default below the
// installation folder. Every path of a database in use is read through its row. The tables each
// must hold stand beside the loaders' column lists (mdlFehler::BedarfVon). After a command made
// another file one of them, or put the same path in place anew, the windows that declared it
// follow (app/database_windows.h) by the state given here.

#include <optional>
#include <string>
#include <string_view>

#include "base/database_kinds.h"
#include "data/records_settings.h"
#include "data/state.h"

namespace tolvar::data {

using base::Datenbank;

struct Datenbankeintrag {
  Datenbank datenbank;
  // As the program's own messages name it ("Materialdatenbank").
  std::string_view name;
  // Where the path of the file in use stands: a field of the open enterprise (AktuellerBetrieb
  // and the Tolvar-Datenbank beside it), or a field of the settings row (a path a person
  // chooses); with neither, the fixed place `standard` below the installation folder.
  std::string EnterpriseState::*betrieb = nullptr;
  std::string EinstellungenSatz::*einstellung = nullptr;
  // Below the installation folder: the fixed place (neither field) or the default a setting
  // falls back to; empty for the enterprise's files.
  std::string_view standard;
  // A file of the program's own, restored in its default place from the shipped tree when it is
  // found damaged while the program runs (mdlFehler::WaehrendDesLaufsWiederherstellen); the
  // reader door gives its readers their second try. The user's own files never are.
  bool imLaufWiederhergestellt = false;
};

const Datenbankeintrag& Eintrag(Datenbank datenbank);
std::string_view Name(Datenbank datenbank);

// The file as every message of a failed database names it: "<name>: <path>"
// ("Materialdatenbank: /…/Material.mdb"), so a person with several databases knows which one
// failed. The command's sentence, an empty line and this line come first; the cause follows.
std::string Dateiangabe(Datenbank datenbank, const std::string& pfad);
// Whether `zeile` is such a line.
bool IstDateiangabe(std::string_view zeile);

// The path of the file of `datenbank` in use now (empty while none is set), as its row names it.
std::string Pfad(Datenbank datenbank);

// The paths of the databases in the settings row (the fields the table's rows name) from `von`
// into `nach`; the row's other fields stay.
void EinstellungsPfadeUebernehmen(EinstellungenSatz& nach, const EinstellungenSatz& von);

// The state of `datenbank` in use now: its file (the same file under any spelling of its path)
// with how often it was put in place anew in this run (DateiStand). A window that read the
// database in another state shows rows of another file.
std::string DatenbankZustand(Datenbank datenbank);

// The database in use at `pfad` (the same file under any spelling of its path), or none for a
// file that is none of them. The enterprise's files, then the settings' files, in the table's
// order: a path two settings share is the first's.
std::optional<Datenbank> DatenbankVon(const std::string& pfad);

}  // namespace tolvar::data
