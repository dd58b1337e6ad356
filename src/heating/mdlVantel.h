#pragma once
// Greenhouse and heating data of a site: its row of table Vantel in the enterprise's own
// database, moved between the table and the site editor's values. The editor's lists of
// coverings and fuels come from the Vanteldatenbank.
//
// The editor and the heating run read the table by one reader (data/vantel_row.h): the
// editor every row of a site, the heating run the first row of each site.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/vantel_row.h"
#include "heating/site_form.h"

namespace tolvar::data {
class Schreibvorgang;
}  // namespace tolvar::data

namespace tolvar::mdlVantel {

// A row of table Vantel as stored (data/vantel_row.h).
using VantelSatz = data::VantelSatz;

// The entries of the editor's lists, in table order.
struct Auswahllisten {
  std::vector<std::string> Dach;         // coverings with Eignung > 0
  std::vector<std::string> Wand;         // all coverings
  std::vector<std::string> Brennstoffe;  // all fuels
  bool ok = true;                        // false: the Vanteldatenbank or a table could not be read
};

// ---------------------------------------------------------------- database

// The site editor's reader: every row of the site in table order, empty when the site has none;
// nullopt, with the reason in *fehler, when the database or the table cannot be read
// (data::VantelZeilenLesen), so that a failed read is never taken for a site without a row.
std::optional<std::vector<VantelSatz>> StandortzeilenLesen(const std::string& tolvarPfad, const std::string& standortNr,
                                                           std::string* fehler = nullptr);

// Coverings (GWHMaterial) and fuels (Heizmaterialien).
Auswahllisten AuswahllistenLaden(const std::string& vantelPfad);

// What the site editor's save writes beside the heating rows, in the same run: the site's master
// record, a step on the run's Morvin5-Datenbank (v.Datenbank()), and what changes in memory once
// the run has committed. Either may be empty.
struct Stammsatzschritt {
  std::function<bool(data::Schreibvorgang&)> schreiben{};
  std::function<void()> uebernehmen{};
};

// "Speichern" of the site editor: replaces the rows of site `alteNr` by `satz` in the open
// enterprise's Tolvar-Datenbank and writes the site's master record by `stammsatz` in its
// Morvin5-Datenbank, in one run of the runner (data/writer.h) and one commit of both files. With
// `GemeinkostenBehalten` the new row takes the overheads of the last replaced row ("0" when there
// was none); else it keeps satz.Gemeinkosten. On failure both files stay as they were and nothing
// in memory changes; false, with the writer's message (the file and the cause) in *fehler, or
// shown when fehler is nullptr.
bool VantelZeileErsetzen(const std::string& alteNr, VantelSatz satz, bool GemeinkostenBehalten,
                         const Stammsatzschritt& stammsatz = {}, std::string* fehler = nullptr);

// The direct children of group `gruppenNr` in table Standort of the Morvin5-Datenbank (UeberPNr
// = the last four characters of the group's number), in table order; nullopt, with the reason in
// *fehler, when the table cannot be read.
std::optional<std::vector<std::string>> HaeuserDerGruppe(const std::string& morvinPfad, const std::string& gruppenNr,
                                                         std::string* fehler = nullptr);

// "Speichern und für alle Häuser in der Gruppe übernehmen": replaces the rows of group `alteNr`
// by `satz` (its overheads as satz holds them) and copies the group-wide fields (the columns of
// data::kVantelSpalten marked `gruppe`: Stehwand, Dach, Wege, Bauart, the five coverings,
// Brennstoff, Brennwert, ESchirm, Wirkungsgrad, Einsparung, Anpassung) of the group's new first
// row, as stored, into the first row of each of `haeuser`; houses without a row are skipped.
// With the group's master record by `stammsatz`, all in one run of the runner and one commit of
// both files, so that the group, its record and its houses are stored together or not at all.
// Returns the number of houses' rows changed, or -1 with the writer's message (the file and the
// cause) in *fehler, shown when fehler is nullptr.
int GruppeSpeichern(const std::string& alteNr, const VantelSatz& satz, const std::vector<std::string>& haeuser,
                    const Stammsatzschritt& stammsatz = {}, std::string* fehler = nullptr);

// ---------------------------------------------------------------- editor values

// A stored "0" and a missing value show as "0"; anything else, the empty text included, as stored.
std::string Nullregel(const std::optional<std::string>& wert);

// Entry to select for a stored or chosen name: the name itself, also one `liste` lacks (a
// covering or fuel the heating-model database in use does not list stays the site's until the
// user picks another); for an empty name the first entry of `liste`, empty for an empty list.
std::string Auswaehlen(const std::vector<std::string>& liste, const std::string& name);

// The entry a list box shows apart, before the entries of `liste`: the selection `auswahl` when
// `liste` lacks it, else empty. It is no entry of the list and never joins it.
std::string Zusatzeintrag(const std::vector<std::string>& liste, const std::string& auswahl);

// Selects "Außenfläche" or "Grenzfläche" of a wall or gable; "Außenfläche" empties its
// temperature box.
enum class Flaeche { GiebelH, GiebelV, StehL, StehR };
void FlaecheWaehlen(StandortFormular& f, Flaeche flaeche, int element);

// New-house defaults: empties the master and measure boxes (txtWege, txtNr and txtFlaeche keep
// what they hold), "Neues Gewächshaus", "Breitschiff-GWH", fills the lists and selects their
// first entries, all walls and gables "Außenfläche", efficiency "75", saving "20", factor "1",
// no condensing boiler, energy screen on.
void NeuesGewaechshausVorbelegen(StandortFormular& f, const Auswahllisten& listen);

// Puts fresh list entries into the form; each selection stays as it is (Auswaehlen), also one
// the fresh list lacks; an empty one takes the list's first entry.
void ListenErneuern(StandortFormular& f, const Auswahllisten& listen);

// Shows the site's master fields and kind, then each of its rows in turn (the last one stays).
void StandortHeizdatenAnzeigen(StandortFormular& f, const StandortSatz& standort,
                               const std::vector<VantelSatz>& zeilen);

// Shows each row of a source site as defaults: measures by the kind selected in the form,
// then type, coverings, surfaces and heating data. No master field is touched.
void GruppenHeizdatenVorbelegen(StandortFormular& f, const std::vector<VantelSatz>& zeilen);

// The row the form describes (Gemeinkosten: "0" for a group, else `gemeinkosten`).
VantelSatz HeizdatenAusFormular(const StandortFormular& f, const std::string& gemeinkosten);

}  // namespace tolvar::mdlVantel
