#pragma once
// The phases of the selected culture: loading them from table KulturPhasen of the Tolvar
// database into PhasenListe (slot n = phase n), saving the phase grid as a whole, and
// deleting the stored row of one phase.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/field_rules.h"
#include "culture/grid_values.h"
#include "data/records_culture.h"
#include "data/state.h"
#include "platform/db/database.h"

namespace tolvar::mdlKulturPhasenInfo {

// A culture has at most this many phases; PhasenListe has the slots 0..kMaxPhasen.
inline constexpr int kMaxPhasen = 25;

// Columns of the phase grid dtgPhase.
enum PhasenSpalte : int {
  kSpalteName = 0,
  kSpalteMenge = 1,
  kSpalteFlaeche = 2,
  kSpalteBeginn = 3,
  kSpalteEnde = 4,
  kSpalteTT = 5,
  kSpalteNT = 6,
  kSpalteLicht = 7,
  kSpalteDauer = 8,
  kSpalteBrutto = 9,
};
inline constexpr int kPhasenSpalten = 10;

// The texts of one data row of the phase grid, columns 0..9. A grid is passed as its data
// rows: element 0 is grid row 1.
using PhasenZeile = std::array<std::string, kPhasenSpalten>;

// A slot emptied by the loader ("0" texts, zero dates) and one emptied by the saver ("0"
// texts, 01.01.1900).
PhasenSatz LeererLadeSlot();
PhasenSatz LeererSpeicherSlot();

// Replaces PhasenListe (26 slots) and AnzahlPhasen with the stored phases of the culture
// KulturListe(KulturIndex) from TolvarDatenbankPfad: each row goes into the slot of its
// phase number 1..25 whatever the row order; other numbers and rows that cannot be read are
// passed over; of two rows with the same number the later one stays. AnzahlPhasen counts
// the filled slots. False (nothing shown) when no culture is selected or the database or
// table cannot be read (the slots are then empty), and when a row holds a phase number that
// is no number or a start or end that is no date, Null, empty or 01.01.1900 or earlier (the
// slots then hold what was read, such a date as "no date", base::kNoDate). `fehler`, when
// given, then names what could not be read as the calculation's message names it: the file;
// the table with its file; for the first row that could not be read also its phase and the
// value ("Tabelle "KulturPhasen", Datei: …; der Beginn "31.13.2024" der Kulturphase "Topfen"
// ist kein Datum"). Empty when no culture is selected.
bool KulturPhasenLaden(std::string* fehler = nullptr);

// The date cells of one phase grid row whose stored date could not be read and so shows
// empty (element i of a list: grid row i + 1). Until a date is typed there, such an empty
// cell is no date to the saver, not today or the day after the start.
struct UnlesbaresDatum {
  bool Beginn = false;
  bool Ende = false;
};
// The rows of the phase grid as it shows `kultur` (the run of filled slots from slot 1).
std::vector<UnlesbaresDatum> UnlesbareDaten(const CultureData& kultur);
// Says once which phases of the culture `kulturname` have a start or end that could not be
// read (shown empty), with a critical message; nothing when there is none.
void UnlesbareDatenMelden(const CultureData& kultur, const std::string& kulturname);

// The rows `zeilen` with the areas of each named row whose stored start or end could not be
// read (`unlesbar`) and now holds both dates worked out from those days and the occupancies of
// `kultur`, as the return from the site mode works them out (mdlBerrechnung): without its days
// the phase showed no areas, which a save is not to store as 0. Other rows stay as they are.
std::vector<PhasenZeile> FlaechenReparierterPhasen(std::vector<PhasenZeile> zeilen,
                                                   const std::vector<UnlesbaresDatum>& unlesbar,
                                                   const CultureData& kultur);

// The rule of a number column the saver writes (Menge, the areas, TT, NT, light); nullptr for
// the name and date columns.
const base::Feldregel* Spaltenregel(int spalte);

// The first cell of the named rows that the saver refuses, with the cause its message gives;
// nullopt when the saver takes every cell. PhasenzeilenPruefen below also paints and shows it,
// the cause followed by kPhasenNichtGespeichert; a saver that stores the phases together with
// another table ends it with what that save did not store.
struct Phasenverweigerung {
  culture::Zelle zelle;
  std::string grund;
};
inline constexpr std::string_view kPhasenNichtGespeichert = " Die Kulturphasen wurden nicht gespeichert.";
// `unlesbar` names the rows whose stored date could not be read (UnlesbareDaten): their empty
// date cell is refused as no date. UnlesbareDatenVerweigerung checks that alone.
std::optional<Phasenverweigerung> PhasenzeilenVerweigerung(const std::vector<PhasenZeile>& zeilen,
                                                           const std::vector<UnlesbaresDatum>& unlesbar = {});
std::optional<Phasenverweigerung> UnlesbareDatenVerweigerung(const std::vector<PhasenZeile>& zeilen,
                                                             const std::vector<UnlesbaresDatum>& unlesbar);

// The check of every cell of the named rows that the saver writes (rows without a name are
// passed over): Menge a whole number from 0 to 1.000.000.000.000, the areas, TT, NT and W/Nm²
// numbers from 0 to 1.000.000.000.000, h from 0 to 24, an empty one of these stored as "0";
// Beginn and Ende a date after 01.01.1900 or empty; at most 25 named rows. The first refused cell (grid row
// and column) is handed to `malen`, then its message is shown and the cell returned; nullopt
// when the saver takes every cell.
std::optional<culture::Zelle> PhasenzeilenPruefen(const std::vector<PhasenZeile>& zeilen,
                                                  const culture::ZellenMalen& malen = {},
                                                  const std::vector<UnlesbaresDatum>& unlesbar = {});
// The check of the phase save before any other: a date cell of the grid showing PhasenListe
// that is empty because its stored date could not be read. The cell goes to `malen`, then the
// message shows, naming the cell's phase; false when refused. Before the delete of phase
// `geloescht` (1..25; 0: a save) the check passes over the dates the delete drops: those of
// the first phase when it is deleted, else those of the last, as the later phases take the
// dates of the phase before them (PhasenTermineNachruecken).
bool UnlesbareDatenPruefen(const std::vector<PhasenZeile>& zeilen, const culture::ZellenMalen& malen = {},
                           int geloescht = 0);

// Whether the phase's start and end were read as dates (neither is "no date", base::kNoDate).
// The area and the quantities worked out over a phase's days need both.
inline bool TermineGelesen(const PhasenSatz& p) { return p.Anfang != base::kNoDate && p.Ende != base::kNoDate; }

// Takes the named rows of the phase grid into PhasenListe, numbered 1, 2, ... in grid
// order (rows without a name are passed over, so no gap is stored), and replaces the
// culture's rows of KulturPhasen with them in one transaction. A date cell must hold a date
// after 01.01.1900, the program's "no date". Empty cells give "0", an empty Beginn today, an empty Ende Beginn plus one
// day, except a date cell of a phase whose stored date could not be read (UnlesbareDaten of PhasenListe); such a
// phase, its dates typed again, is stored with the areas its occupancies give (FlaechenReparierterPhasen). A cell
// PhasenzeilenPruefen refuses refuses the whole save (through `malen` and its message) and writes nothing; a database
// failure is reported and leaves the stored rows as they were. Returns true when stored.
bool KulturphasenSpeichern(const std::vector<PhasenZeile>& zeilen, const culture::ZellenMalen& malen = {});

// The steps of a save, for a saver that stores the phases together with another table:
// PhasenAusZeilen takes the named rows (checked before) into phase records 1, 2, ... of the
// culture `kulturNr` (element 0 is an empty slot); PhasenSchreiben replaces the culture's rows
// of KulturPhasen in `datenbank` by them, inside the caller's open transaction (first deleting
// the row `geloeschteKpId` when it is not empty); PhasenUebernehmen puts them into PhasenListe
// once the transaction has been committed.
std::vector<PhasenSatz> PhasenAusZeilen(const std::vector<PhasenZeile>& zeilen, const std::string& kulturNr);
bool PhasenSchreiben(db::Database& datenbank, const std::string& kulturNr, const std::vector<PhasenSatz>& neu,
                     const std::string& geloeschteKpId = {});
void PhasenUebernehmen(const std::vector<PhasenSatz>& neu);

// Deletes the first stored row whose KP_ID is that of PhasenListe(PhasenIndex) and stores
// `verbleibend` (the grid without that phase) as KulturphasenSpeichern does, both in one
// transaction: the remaining rows are checked first, and a refused or failed save deletes
// nothing. An index outside 1..25 or an empty slot deletes nothing and only stores. Returns
// true when stored.
bool KulturphaseLoeschen(const std::vector<PhasenZeile>& verbleibend, const culture::ZellenMalen& malen = {});

}  // namespace tolvar::mdlKulturPhasenInfo
