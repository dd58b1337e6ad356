#pragma once
// The opening's checks of the enterprise's databases, the restore of the program's own
// databases from the shipped tree (at opening, and when they are found damaged during a run)
// and the fallbacks to the default databases below the installation folder. The checks record
// their outcome in state().enterprise.PruefungOk; messages go to the current MessageSink.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/mdlFehler_spalten.h"
#include "data/records_settings.h"
#include "platform/db/database.h"

namespace tolvar::mdlFehler {

// The outcome of making such a file usable from the shipped tree.
struct Bereitstellung {
  // Copied again from the shipped tree.
  bool erneuert = false;
  // The name (without folder) under which the damaged file was kept beside it, e.g.
  // "Material.mdb.beschädigt"; empty when the file was missing.
  std::string beschaedigt;
  // Why the file is unusable and could not be made usable again; empty when it is usable.
  std::string fehler;
};

// Makes the file `relativ` below the installation folder usable: when it is missing (only
// with `missingToo`) or fails the checks of `art` (the weather and station databases: no table is required, every
// page must still read), it is copied again from the shipped tree, and so is a weather
// database whose climate tables of `stationen` lack a value for an hour of a week. The copy
// passes the same checks before it replaces anything; a damaged one is first kept beside it
// as "<name>.beschädigt". Nothing is changed for a usable file, nor when the shipped file
// fails too, nor for a file another program holds (named as in use in `fehler`).
Bereitstellung AusAuslieferungBereitstellen(std::string_view relativ, data::Datenbank art, bool missingToo = true,
                                            const std::vector<std::string>& stationen = {});

// A database of the program's own below the installation folder (the default material,
// heating-model and weather databases, the station information) found damaged while the
// program runs (cut short or no database when opened, or its rows failed to read), with
// `fehler` the engine's text: restored from the shipped tree as
// at opening, the damaged copy kept beside it as "<name>.beschädigt", opened again from now
// on, and said in one message with the cause that happened. False, with nothing changed, for
// any other file, when the restore fails, and for a file restored so before in this run.
bool WaehrendDesLaufsWiederherstellen(const std::string& pfad, const std::string& fehler);
// Whether `pfad` was restored so in this run: the reader door (data/reader.h) reads it once
// more when its open or its rows failed.
bool WaehrendDesLaufsWiederhergestellt(const std::string& pfad);

// The sentence saying that `pfad` was damaged (or missing) and has been restored from the
// delivered data, with the name of the damaged file kept beside it.
std::string WiederhergestelltHinweis(std::string_view was, const std::string& pfad, const Bereitstellung& b);

// Checks: each sets PruefungOk (the labour-time check leaves it alone when no enterprise
// path is set). A database passes the file gate (DateiMaengel, mdlFehler_datei.h) with the
// tables and columns BedarfVon lists for its kind. A failure is reported once, naming the
// file and what is missing.

// AktuellerBetrieb as BedarfVon(data::Datenbank::Morvin5); a failure is reported, nothing is
// replaced.
void Morvin5DatenbankPruefen();
// TolvarDatenbankPfad as BedarfVon(data::Datenbank::Tolvar); a missing file is not reported (the
// opening creates it), an unusable one is.
void TolvarDatenbankPruefen();
// MaterialPfad as BedarfVon(data::Datenbank::Material). The program's own default in its place is
// restored from the shipped tree and checked again, said in one message with the cause found;
// a file that is still unusable, or one chosen elsewhere, falls back to the default.
void MaterialDatenbankPruefen();
// VantelPfad as BedarfVon(data::Datenbank::Vantel), and the file at KlimaPfad whose climate tables
// of the chosen station, where it has them, read with a number for every hour of every week
// (KlimaMaengel). Either default in its place is restored and checked again as for the
// material database, the station kept; a file still unusable (the message names the
// station's table) falls back to the default heating-model databases.
void VantelDatenbankPruefen();
// Ergebnisdatenbank as BedarfVon(data::Datenbank::Ergebnis); a failure falls back to the default.
void ErgebnisDatenbankPruefen();
// The same three checks for a file a person has just chosen in the settings: the file is read
// whole too (data::QuelleMaengel), as every file from elsewhere is.
void GewaehlteMaterialDatenbankPruefen();
void GewaehlteVantelDatenbankPruefen();
void GewaehlteErgebnisDatenbankPruefen();

// Fallbacks: report (with `detail`, what was wrong with the chosen file, after the text),
// set the default in AktuelleEinstellungen and in the first settings row of the
// Tolvar-Datenbank (skipped quietly when that row cannot be written). A default below the
// installation folder that is missing or unusable is first copied again from the shipped
// tree. Where that fails the message names both files instead of promising the default, the
// setting stays as it was, and neither file is opened again in this run.
// With `belegt` the chosen file is sound but another program holds it (the checks find
// sys::kDateiBelegt): it is named as in use, never as invalid, nothing is restored or replaced in
// its place, and a file held so is never blocked. The default serves this session in memory
// only (EnterpriseState::Vertretungen), the heating model's with the standard station: the
// settings row keeps the chosen file and station, and the next opening tries them again. Where
// the default cannot serve (it is the held file itself, or unusable) the setting stays and its
// file is read again by the next command that needs it once it is free.
void StandardMaterialDatenbankSetzen(const std::string& detail = {}, bool belegt = false);
void StandardVantelDatenbankSetzen(const std::string& detail = {}, bool belegt = false);
void StandardErgebnisDatenbankSetzen(const std::string& detail = {}, bool belegt = false);

// The user chose a value for `feld` (a browse button, a path typed and saved, a new result
// database, the standard stations, the map's choice): the default no longer stands in for it,
// whatever the value, the default included, so the settings row and the closing store the
// choice. A check that finds the chosen file held again starts a new stand-in.
void VertretungBeenden(std::string EinstellungenSatz::*feld);
// The value the settings row keeps for `feld` while the default stands in for it in this
// session (the file or station another program held); nullopt when nothing stands in.
std::optional<std::string> VertreteneWahl(std::string EinstellungenSatz::*feld);

}  // namespace tolvar::mdlFehler
