#pragma once
// Wage groups (table Lohn of the labour-time database, hourly wages in table Tarif of the
// enterprise's own database) and the staff's wage history (table Lohneinteilung): the
// loaders the cost calculation and the wage-group editors call, the removal of a group,
// and the editors' data side (create, change, remove, look up by name).
//
// Lists: LohngruppeListe and LohneinteilungListe of state() hold the loaded rows at
// 0..count-1 followed by cleared elements; they keep at least 51 / 101 elements and grow
// when a table has more rows, so a scan 0..count (inclusive) always meets one cleared
// element at the end.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/field_rules.h"
#include "data/records_settings.h"
#include "data/state.h"

namespace tolvar::mdlTarif {

// The hourly wage, which the labour cost multiplies with the hours: an amount from 0 to the
// largest amount. An empty box is refused before this rule, with its own message.
inline constexpr base::Feldregel kLohn{.feld = "txtLohn"};

// Cleared elements: see records_settings.h (LetzteAenderung today).
LohngruppeSatz LeereLohngruppe();
LohneinteilungSatz LeereLohneinteilung();

// Receives "Name, Vorname" of the selected person when TarifLaden runs; the windows layer
// sets it to write the name label of the wage-classification window. nullptr: none.
void SetNamensanzeige(std::function<void(const std::string&)> anzeige);

// Rebuilds LohngruppeListe / AnzahlLohngruppen: every Lohn row in table order with the wage
// of the last Tarif row of its group (empty when none). First passes the selected person's
// name to the name display (skipped when PersonalIndex names no person). False when a
// database or table cannot be read or a value does not convert; the list then holds the
// rows read before the failure.
bool TarifLaden();

// Rebuilds LohneinteilungListe / AnzahlLohneinteilungen: every Lohneinteilung row in table
// order with the name of the first Lohn row and the wage of the first Tarif row of its
// group (each empty when none). False as TarifLaden.
bool PersonalLohngruppenLaden();

// Deletes the group whose LohngruppenID, as decimal text, equals `idText` exactly from
// Lohneinteilung, Tarif and Lohn (in that order); Null values never match, so an empty or
// non-numeric text deletes nothing. The deletions run through the runner (data/writer.h) as
// "Entfernen" of the settings tab or of the stand-alone window (AufrufAusEinstellungen says
// which), in one commit of both files: both lose the group's rows or neither does. False, after
// the removal's failure message, when a database or table cannot be opened or a write or the
// commit fails (both databases then keep their rows).
bool LohngruppeLoeschen(const std::string& idText);

// ----------------------------------------------------------------- the editors' data side

// What the selection step of a name list shows: the first element (0..AnzahlLohngruppen)
// whose Tarif equals `name` exactly. The empty entry resolves to the cleared element after
// the groups. Index -1 when nothing matches.
struct LohngruppeAuswahl {
  int Index = -1;
  std::string Tarif;
  std::string Lohn;
  std::string IdText;  // LohngruppenID as decimal text
};
LohngruppeAuswahl LohngruppeNachName(const std::string& name, const SettingsLists& listen);

// The names the editors' lists offer: elements 0..AnzahlLohngruppen, the last being the
// cleared element after the groups.
std::vector<std::string> Lohngruppennamen(const SettingsLists& listen);

// The index (0..AnzahlLohngruppen-1) of the loaded group whose LohngruppenID equals the
// number in `idText`; -1 when the text is no group number or names no loaded group.
int LohngruppeIndexNachId(const std::string& idText, const SettingsLists& listen);

enum class LohngruppenStatus {
  Gespeichert,
  WerteFehlen,         // name or wage empty: nothing written, no message
  Ungueltig,           // the wage is no amount of 0 or more: "Überprüfen Sie ..." shown, nothing written
  NameNichtEindeutig,  // creation: the name exists; the message has been shown
  KeineGruppe,         // change / removal: no loaded group selected; nothing written
  Fehler,              // a database could not be read or written; nothing written, the message shown
};

// The sentence a change that cannot be written begins its message with, before the file and
// its cause: the failure message of the wage-group writers, or, for the stand-alone window,
// "Sie haben nicht alle notwendigen Werte eingegeben".
enum class Fehleranzeige { Ursache, WerteFehlen };

// A write that fails (a file busy, write-protected or damaged) writes nothing in either file
// and shows one critical message: "Die Lohngruppe konnte nicht gespeichert werden. Die
// gespeicherten Lohngruppen bleiben unverändert." (creation, change) or "Die Lohngruppe konnte
// nicht entfernt werden. ..." (removal), then the file or files and the cause as
// data::Datenbankfehler gives them; a file found damaged meanwhile is named there, not in a
// message of its own. The lists stay as they were loaded.

// Order of the two tests of a creation: the settings tab checks the name first, the
// stand-alone window checks for empty boxes first.
enum class Pruefreihenfolge { NameZuerst, LeereZuerst };

// Creates a group named `name` with hourly wage `lohn` (stored as typed): a Lohn row
// (Beispiel 1, a new record ID, LetzteAenderung now) and a Tarif row for the ID the
// database assigned. A name that a Lohn row carries exactly is refused with
// "Der vergebene Name ist nicht eindeutig"; a wage that is no amount from 0 to
// base::kLargestAmount with "Überprüfen Sie bitte Ihre Werte". Both rows are written or neither,
// in one commit of both files (as LohngruppeLoeschen).
LohngruppenStatus LohngruppeAnlegen(const std::string& name, const std::string& lohn,
                                    Pruefreihenfolge reihenfolge = Pruefreihenfolge::NameZuerst);

// Renames the loaded group named by `idText` and replaces its wage: its Lohn row gets the
// name, a new record ID and LetzteAenderung now; its first Tarif row is replaced by one with
// the wage. Writes nothing when the name or the wage is empty, the wage is no amount (with
// "Überprüfen Sie bitte Ihre Werte") or `idText` names no loaded group. Sets Merkwert to the group's index. No name
// check: a rename may repeat a name. Both rows change in one commit of both files, or neither.
LohngruppenStatus LohngruppeAendern(const std::string& idText, const std::string& name, const std::string& lohn,
                                    Fehleranzeige anzeige = Fehleranzeige::Ursache);

// Removes the loaded group named by `idText` (LohngruppeLoeschen); KeineGruppe for the
// empty entry or any text that names no loaded group.
LohngruppenStatus LohngruppeEntfernen(const std::string& idText);

}  // namespace tolvar::mdlTarif
