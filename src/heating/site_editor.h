#pragma once
// The logic of the site editor frmStandort on the program-wide state: what it shows when it
// opens or is activated, the kind options, and the save of a site's greenhouse row together
// with its master record. The window keeps its controls and layout; it copies its controls
// into a StandortFormular, calls these functions and copies the form back.

#include <string>

#include "base/field_rules.h"
#include "heating/mdlVantel.h"
#include "heating/site_form.h"

namespace tolvar::heating {

// The rules of the site row's number fields, by the box that holds each (the editor makes each
// box from its rule). A blank box stores what the row keeps for it: the heating model takes its
// fallback there or counts it as missing. Length and width are the master record's
// (kStandortLaenge, kStandortBreite, data/records.h).
// A foil house may have no side walls.
inline constexpr base::Feldregel kStehwand{.feld = "txtStehwand", .leer = ""};
inline constexpr base::Feldregel kGruStehwand{.feld = "txtGruStehwand", .leer = ""};
// The house height is measured from the ground like the side wall, so the save takes it from
// the side wall's height up; as the box is made, from 0.
inline constexpr base::Feldregel kHaus{.feld = "txtHaus", .leer = ""};
inline constexpr base::Feldregel kGruHaus{.feld = "txtGruHaus", .leer = ""};
inline constexpr base::NumberRange kWegeBereich{.low = 0.0, .high = 100.0, .highIncluded = false};
inline constexpr base::Feldregel kWege{.feld = "txtWege", .bereich = kWegeBereich, .leer = ""};
inline constexpr base::Feldregel kGruWege{.feld = "txtGruWege", .bereich = kWegeBereich, .leer = ""};
inline constexpr base::Feldregel kKappenzahl{
    .feld = "txtKappenzahl", .bereich = {.low = 1.0, .high = 32767.0}, .ganz = true, .leer = ""};
inline constexpr base::NumberRange kTemperatur{.low = -base::kLargestAmount};
inline constexpr base::Feldregel kGrenzGiebelH{.feld = "txtGrenzGiebelH", .bereich = kTemperatur, .leer = ""};
inline constexpr base::Feldregel kGrenzGiebelV{.feld = "txtGrenzGiebelV", .bereich = kTemperatur, .leer = ""};
inline constexpr base::Feldregel kGrenzStehL{.feld = "txtGrenzStehL", .bereich = kTemperatur, .leer = ""};
inline constexpr base::Feldregel kGrenzStehR{.feld = "txtGrenzStehR", .bereich = kTemperatur, .leer = ""};
// The model divides by the efficiency: the text "0" is read as 85 %, any other zero refused.
inline constexpr base::Feldregel kWirkungsgrad{
    .feld = "txtWirkungsgrad", .bereich = {.low = 0.0, .lowIncluded = false}, .leer = "85", .auchText = "0"};
// Stored with or without the energy screen, and handed to a group's houses either way.
inline constexpr base::Feldregel kEinsparung{
    .feld = "txtEinsparung", .bereich = {.low = 0.0, .high = 100.0}, .leer = "20"};
// Blank and "0" are read as factor 1; "0,0" is factor 0 (no heat demand).
inline constexpr base::Feldregel kFaktor{.feld = "txtFaktor", .leer = ""};

// Form_Load. Always the new-house defaults with fresh lists. "Neu": the proposed number and
// barcode (from the master-data numbering), then the defaults of the selected site
// StandortListe(StandortIndex), the group on whose pop-up the editor was opened. "Aendern":
// the selected site's master fields, kind and row; a stored covering or fuel stays selected
// also where the list lacks it. A Vanteldatenbank that cannot be read is reported; the lists
// then stay empty. Rows of table Vantel that cannot be read (a busy or
// damaged Tolvar-Datenbank) are said in one critical message naming the Tolvar-Datenbank and
// the cause: "Neu" keeps the new-house defaults; "Aendern" returns false, and the editor does
// not open, so that no save replaces the stored row by defaults.
bool Laden(StandortFormular& f, const std::string& naechsteNr = "", const std::string& naechsterBarcode = "");

// Form_Activate. "Aendern" only: fresh covering and fuel lists, each selection kept
// (mdlVantel::ListenErneuern), also a name the fresh list lacks. Typed values stay and nothing is
// stored.
void Aktivieren(StandortFormular& f);

// Another heating-model database in use, in either mode: the covering and fuel lists read from
// it, each selection kept, also a name the new list lacks (shown apart by the editor,
// mdlVantel::Zusatzeintrag); an empty selection takes the list's first entry. Typed values stay
// and nothing is stored.
void ListenFolgen(StandortFormular& f);

// opbHaus_Click: the house kind, then the defaults of the selected site (a failed read said
// as by Laden; the values shown stay).
void HausWaehlen(StandortFormular& f);
// opbGruppe_Click: the group kind; nothing is loaded.
void GruppeWaehlen(StandortFormular& f);

// The save's outcome: `schliessen` when the window may close. Otherwise the reason has been
// shown already; with `fokusName` the cursor goes into txtName, with `fokus` into the box of
// that name.
struct StandortSpeicherergebnis {
  bool schliessen = false;
  bool fokusName = false;
  std::string fokus;
};

// The greenhouse and heating values the heating model reads, each by its field's rule (the
// table beside the save): a house's txtLaenge, txtBreite and txtStehwand 0 or more (a new
// house below a group proposes "0" for length and width; a foil house may have no side
// walls), txtHaus at least txtStehwand, txtWege from 0 to under 100 (the group boxes
// txtGruStehwand, txtGruHaus, txtGruWege alike); txtKappenzahl a whole number of 1 or more,
// shown with a house and read for a Venlo house; the txtGrenz… box of each boundary surface a
// number; txtWirkungsgrad above 0 or the text "0" (read as 85 %); txtEinsparung from 0 to 100,
// with or without the energy screen; txtFaktor 0 or more. An empty box passes: the row stores
// "85" or "20" for the efficiency and the saving and the empty text elsewhere. Every bound
// stays within base::kLargestAmount. Returns the name of the first box refused, after
// "Überprüfen Sie bitte Ihre Werte"; empty when all pass.
std::string HeizdatenPruefen(const StandortFormular& f);

// cmbSpeichern_Click (fuerAlle false) and cmbFuerAlle_Click (fuerAlle true). Checks first: an
// empty name is refused with "Sie müssen erst einen Namen vergeben", a value refused by
// HeizdatenPruefen with its message, and nothing is stored.
// Then one run of the writer of the button (mdlVantel), one commit of both enterprise files:
// the site's row of table Vantel is replaced (change mode keeps a house's overheads), the site's
// master record written by `stammsatz` (the master-data editors' record, checked by the window
// before), and with fuerAlle for a group its data copied to its direct children (a group being
// created has no houses yet: nothing is copied). All of it is stored or none, and what
// `stammsatz` changes in memory changes only after the commit.
StandortSpeicherergebnis Speichern(const StandortFormular& f, bool fuerAlle,
                                   const mdlVantel::Stammsatzschritt& stammsatz = {});

}  // namespace tolvar::heating
