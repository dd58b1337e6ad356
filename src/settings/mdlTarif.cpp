/*
 * Loads and edits wage groups held in two files: the group's name and number in table Lohn of the
 * Morvin5 database, its wage in table Tarif of the Tolvar database, and the staff assignments in
 * table Lohneinteilung of Morvin5. TarifLaden and PersonalLohngruppenLaden rebuild the settings
 * lists by joining these tables on the group number. The editor functions find a group in
 * LohngruppeListe, so the lists must be loaded first or the group is not found. They write through
 * writers declared with Morvin5 as their file and Tolvar attached, reaching Tolvar through
 * v.Tolvar(). A display callback set by SetNamensanzeige is kept in a function-local static and
 * called by TarifLaden.
 */
#include "settings/mdlTarif.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/field_rules.h"
#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlTarif {

namespace {

std::function<void(const std::string&)>& Namensanzeige() {
  // Empty until SetNamensanzeige assigns it; TarifLaden tests it before calling.
  static std::function<void(const std::string&)> anzeige;
  return anzeige;
}

// A group number as the lists hold it; Null gives 0, a non-number or a number outside the
// 16-bit range gives nullopt.
std::optional<int16_t> Gruppennummer(const db::Value& v) {
  if (v.isNull()) return int16_t{0};
  const std::optional<double> n = v.number();
  if (!n) return std::nullopt;
  const double r = base::Round(*n, 0);
  // The negated test also rejects NaN, which fails both comparisons; a rounded value outside
  // -32768..32767 gives nullopt.
  if (!(r >= INT16_MIN && r <= INT16_MAX)) return std::nullopt;
  return static_cast<int16_t>(r);
}

// Keeps `field` when the value is Null or no date.
void DatumLesen(const db::Value& v, base::Date* field) {
  if (const std::optional<base::Date> d = v.date()) *field = *d;
}

// Sets an element of a list that keeps at least `minimum` elements, growing it as needed.
template <typename T>
void Ablegen(std::vector<T>* list, std::size_t index, T value, const T& leer) {
  // Keeps one spare element after index: with 4 elements, index 3 grows the list to 5, the new
  // element a copy of leer.
  if (list->size() <= index + 1) list->resize(index + 2, leer);
  (*list)[index] = std::move(value);
}

// The (Lohngruppe, Lohn) pairs of table Tarif in table order.
struct TarifZeile {
  std::optional<double> Lohngruppe;
  std::string Lohn;
};
// The whole table is read once into memory so each Lohn row is matched without reopening Tarif; a
// Null Lohngruppe becomes nullopt and matches no group.
std::optional<std::vector<TarifZeile>> TarifZeilen(const db::Database& database) {
  db::Rows rs = database.OpenTable("Tarif");
  if (!rs.ok()) return std::nullopt;
  std::vector<TarifZeile> zeilen;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const db::Value& gruppe = rs["Lohngruppe"];
    zeilen.push_back({gruppe.isNull() ? std::nullopt : gruppe.number(), rs["Lohn"].text()});
  }
  return zeilen;
}

std::string Aufgeraeumt(const std::string& idText) { return base::Trim(idText); }

}  // namespace

LohngruppeSatz LeereLohngruppe() {
  LohngruppeSatz s;
  // A row whose LetzteAenderung is Null or no date keeps today, as DatumLesen leaves the field.
  s.LetzteAenderung = base::Today();
  return s;
}

LohneinteilungSatz LeereLohneinteilung() {
  LohneinteilungSatz s;
  // A Null DatumAb keeps kNoDate.
  s.DatumAb = base::kNoDate;
  s.LetzteAenderung = base::Today();
  return s;
}

void SetNamensanzeige(std::function<void(const std::string&)> anzeige) { Namensanzeige() = std::move(anzeige); }

bool TarifLaden() {
  State& st = state();
  const LohngruppeSatz leer = LeereLohngruppe();
  // List and count are reset before any file is opened, so every false return leaves at most the
  // rows read so far.
  st.settings.LohngruppeListe.assign(kLohngruppenElemente, leer);
  st.settings.AnzahlLohngruppen = 0;

  // The name display is a courtesy; nothing it does stops the loading.
  const PersonalSatz* p = At(st.masters.PersonalListe, st.selection.PersonalIndex);
  if (Namensanzeige() && p != nullptr) {
    try {
      // The text is the name, a comma and a space, then the first name.
      Namensanzeige()(p->Name + ", " + p->Vorname);
    } catch (...) {
    }
  }

  std::unique_ptr<const db::Database> morvin = data::Oeffnen(data::Datenbank::Morvin5);
  std::unique_ptr<const db::Database> tolvar = data::Oeffnen(data::Datenbank::Tolvar);
  // Both files must open; failing either returns false with the list already reset.
  if (!morvin || !tolvar) return false;
  db::Rows lohn = morvin->OpenTable("Lohn");
  const std::optional<std::vector<TarifZeile>> tarif = TarifZeilen(*tolvar);
  if (!lohn.ok() || !tarif) return false;

  std::size_t i = 0;
  for (lohn.MoveFirst(); !lohn.Eof(); lohn.MoveNext(), ++i) {
    LohngruppeSatz s = leer;
    const std::optional<int16_t> id = Gruppennummer(lohn["LohngruppenID"]);
    const std::optional<int16_t> beispiel = Gruppennummer(lohn["Beispiel"]);
    // A group or example number that is no number or outside 16 bits ends the load with false; the
    // rows before it stay in the list and are counted.
    if (!id || !beispiel) return false;
    s.LohngruppenID = *id;
    s.Beispiel = *beispiel;
    s.Tarif = lohn["Tarif"].text();
    s.ID = lohn["ID"].text();
    DatumLesen(lohn["LetzteAenderung"], &s.LetzteAenderung);
    // With several Tarif rows for the group the last one counts.
    for (const TarifZeile& t : *tarif) {
      // The double is compared exactly with the 16-bit number: a Lohngruppe of 3 matches group 3,
      // one of 3.5 matches none; a group without a Tarif row keeps the wage of leer.
      if (t.Lohngruppe && *t.Lohngruppe == s.LohngruppenID) s.Lohn = t.Lohn;
    }
    Ablegen(&st.settings.LohngruppeListe, i, std::move(s), leer);
    st.settings.AnzahlLohngruppen = static_cast<int16_t>(i + 1);
  }
  return true;
}

bool PersonalLohngruppenLaden() {
  State& st = state();
  const LohneinteilungSatz leer = LeereLohneinteilung();
  st.settings.LohneinteilungListe.assign(kLohneinteilungenElemente, leer);
  st.settings.AnzahlLohneinteilungen = 0;

  std::unique_ptr<const db::Database> morvin = data::Oeffnen(data::Datenbank::Morvin5);
  std::unique_ptr<const db::Database> tolvar = data::Oeffnen(data::Datenbank::Tolvar);
  if (!morvin || !tolvar) return false;
  db::Rows lohn = morvin->OpenTable("Lohn");
  db::Rows einteilung = morvin->OpenTable("Lohneinteilung");
  const std::optional<std::vector<TarifZeile>> tarif = TarifZeilen(*tolvar);
  if (!lohn.ok() || !einteilung.ok() || !tarif) return false;

  std::size_t i = 0;
  for (einteilung.MoveFirst(); !einteilung.Eof(); einteilung.MoveNext(), ++i) {
    LohneinteilungSatz s = leer;
    const std::optional<int16_t> id = Gruppennummer(einteilung["LohngruppenID"]);
    // Same early false as in TarifLaden, keeping the assignments read before.
    if (!id) return false;
    s.PersonalNr = einteilung["PersonalNr"].text();
    s.LohngruppenID = *id;
    DatumLesen(einteilung["DatumAb"], &s.DatumAb);
    s.ID = einteilung["ID"].text();
    DatumLesen(einteilung["LetzteAenderung"], &s.LetzteAenderung);
    // Name and wage are looked up independently; the first matching row counts.
    for (lohn.MoveFirst(); !lohn.Eof(); lohn.MoveNext()) {
      const db::Value& g = lohn["LohngruppenID"];
      // number() is an optional, so the comparison is false for a non-number and such a row never
      // matches.
      if (!g.isNull() && g.number() == static_cast<double>(s.LohngruppenID)) {
        s.Tarif = lohn["Tarif"].text();
        break;
      }
    }
    for (const TarifZeile& t : *tarif) {
      if (t.Lohngruppe && *t.Lohngruppe == s.LohngruppenID) {
        s.Lohn = t.Lohn;
        break;
      }
    }
    Ablegen(&st.settings.LohneinteilungListe, i, std::move(s), leer);
    st.settings.AnzahlLohneinteilungen = static_cast<int16_t>(i + 1);
  }
  return true;
}

namespace {

// The engine's text of a failed step on `rs` of `database`; a missing column gives none, so the
// recordset's own text is taken first.
std::string Grund(const db::Rows& rs, const db::Database& database) {
  if (!rs.error().empty()) return rs.error();
  return database.LastError();
}

// Deletes every row of `table` whose `column`, as decimal text, equals `idText`.
bool ZeilenLoeschen(db::Database& database, std::string_view table, std::string_view column, const std::string& idText,
                    std::string* grund) {
  db::Recordset rs = database.OpenTable(table);
  rs.MoveFirst();
  // Loops while the recordset stays usable; a failed Delete also leaves the loop, and rs.ok()
  // afterwards decides the result.
  while (rs.ok() && !rs.Eof()) {
    const db::Value& v = rs[column];
    // The column is compared as text, so idText must be in the same form as the column's text.
    if (!v.isNull() && v.text() == idText) {
      if (!rs.Delete()) break;  // the position now points at the next row
    } else {
      rs.MoveNext();
    }
  }
  // No matching row deletes nothing and returns true.
  if (rs.ok()) return true;
  *grund = Grund(rs, database);
  return false;
}

constexpr std::string_view kNichtGespeichert =
    "Die Lohngruppe konnte nicht gespeichert werden. Die gespeicherten Lohngruppen bleiben unverändert.";
constexpr std::string_view kWerteFehlen = "Sie haben nicht alle notwendigen Werte eingegeben";
constexpr std::string_view kNichtEntfernt =
    "Die Lohngruppe konnte nicht entfernt werden. Die gespeicherten Lohngruppen bleiben unverändert.";

// The wage-group writers: each writes both enterprise files in one commit.
const data::Schreiber& kTabAnlegen =
    data::Deklarieren({.befehl = "Einstellungen, Lohngruppen: Speichern (Neue Lohngruppe anlegen)",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = kNichtGespeichert});
const data::Schreiber& kTabAendern =
    data::Deklarieren({.befehl = "Einstellungen, Lohngruppen: Speichern (Aktuelle Lohngruppe bearbeiten)",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = kNichtGespeichert});
const data::Schreiber& kTabEntfernen = data::Deklarieren({.befehl = "Einstellungen, Lohngruppen: Entfernen",
                                                          .datei = data::Datenbank::Morvin5,
                                                          .angehaengt = data::Datenbank::Tolvar,
                                                          .fehlertext = kNichtEntfernt});
const data::Schreiber& kFensterAnlegen =
    data::Deklarieren({.befehl = "Lohngruppenverwaltung: Speichern (Neue Lohngruppe)",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = kNichtGespeichert});
const data::Schreiber& kFensterAendern =
    data::Deklarieren({.befehl = "Lohngruppenverwaltung: Speichern (Lohngruppe bearbeiten)",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = kWerteFehlen});
const data::Schreiber& kFensterEntfernen = data::Deklarieren({.befehl = "Lohngruppenverwaltung: Entfernen",
                                                              .datei = data::Datenbank::Morvin5,
                                                              .angehaengt = data::Datenbank::Tolvar,
                                                              .fehlertext = kNichtEntfernt});

// Deletes the assignments, then the wage rows in Tolvar, then the group in Lohn; the first failing
// step ends the run, reported through TolvarFehler for the Tolvar step and through Fehler for the
// others.
bool Loeschen(const data::Schreiber& schreiber, const std::string& idText) {
  return data::Schreiben(schreiber, [&idText](data::Schreibvorgang& v) {
    std::string grund;
    if (!ZeilenLoeschen(v.Datenbank(), "Lohneinteilung", "LohngruppenID", idText, &grund)) return v.Fehler(grund);
    if (!ZeilenLoeschen(v.Tolvar(), "Tarif", "Lohngruppe", idText, &grund)) return v.TolvarFehler(grund);
    if (!ZeilenLoeschen(v.Datenbank(), "Lohn", "LohngruppenID", idText, &grund)) return v.Fehler(grund);
    return true;
  });
}

}  // namespace

bool LohngruppeLoeschen(const std::string& idText) {
  // AufrufAusEinstellungen picks the tab's writer, otherwise the window's; both delete the same
  // rows and differ in their command text.
  return Loeschen(state().windows.AufrufAusEinstellungen ? kTabEntfernen : kFensterEntfernen, idText);
}

// ----------------------------------------------------------------- editors

LohngruppeAuswahl LohngruppeNachName(const std::string& name, const SettingsLists& listen) {
  LohngruppeAuswahl a;
  // last is the smaller of the count and the last index, so a count larger than the list cannot
  // read past its end; the element at the count index itself is included.
  const int last = std::min<int>(listen.AnzahlLohngruppen, static_cast<int>(listen.LohngruppeListe.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const LohngruppeSatz& s = listen.LohngruppeListe[static_cast<std::size_t>(i)];
    // The first element whose Tarif equals name wins; with no match the default LohngruppeAuswahl
    // is returned.
    if (s.Tarif == name) {
      a.Index = i;
      a.Tarif = s.Tarif;
      a.Lohn = s.Lohn;
      // The group number in decimal text, so 7 gives "7", which LohngruppeIndexNachId reads back.
      a.IdText = std::to_string(s.LohngruppenID);
      break;
    }
  }
  return a;
}

std::vector<std::string> Lohngruppennamen(const SettingsLists& listen) {
  std::vector<std::string> namen;
  for (int i = 0; i <= listen.AnzahlLohngruppen && i < static_cast<int>(listen.LohngruppeListe.size()); ++i) {
    namen.push_back(listen.LohngruppeListe[static_cast<std::size_t>(i)].Tarif);
  }
  return namen;
}

int LohngruppeIndexNachId(const std::string& idText, const SettingsLists& listen) {
  // The text is trimmed and parsed; a fractional value returns -1. Example: " 7 " parses to 7 and
  // is looked up, while "7.5" gives -1.
  const std::optional<double> n = base::ParseNumber(Aufgeraeumt(idText));
  if (!n || *n != base::Int(*n)) return -1;
  const auto gruppen = UsedSlots(listen.LohngruppeListe, listen.AnzahlLohngruppen);
  for (std::size_t i = 0; i < gruppen.size(); ++i) {
    // Callers use the returned position as an index into LohngruppeListe.
    if (gruppen[i].LohngruppenID == *n) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// True when a Lohn row carries `name` exactly; nullopt, after the message of the writer, when
// the table cannot be read.
std::optional<bool> NameVorhanden(const std::string& name, std::string_view was) {
  data::BeschaedigungenSammeln sammler;
  // The path of the current enterprise selects the Morvin5 file that is read and named in the
  // message.
  const std::string& pfad = state().enterprise.AktuellerBetrieb;
  std::string grund;
  std::unique_ptr<const db::Database> morvin = data::Oeffnen(data::Datenbank::Morvin5, pfad, &grund);
  if (morvin) {
    db::Rows rs = morvin->OpenTable("Lohn");
    // Scanning stops at the first exact, case-sensitive match; a Null Tarif never matches.
    for (rs.MoveFirst(); rs.ok() && !rs.Eof(); rs.MoveNext()) {
      const db::Value& v = rs["Tarif"];
      if (!v.isNull() && v.text() == name) return true;
    }
    if (rs.ok()) return false;
    grund = Grund(rs, *morvin);
  }
  // Reached on an open failure, with grund from Oeffnen, or on a read failure, with grund from
  // Grund; `was` is the writer's fehlertext.
  data::ShowCritical(data::Datenbankfehler(was, data::Datenbank::Morvin5, pfad, grund, sammler.Nehmen(pfad)));
  return std::nullopt;
}

bool LohnPruefen(const std::string& lohn) {
  if (base::FeldGueltig(kLohn, lohn)) return true;
  mdlFehler::MeldungWertePruefen(lohn);
  return false;
}

// The moment of a change, to the second, and the record ID built from it.
base::Date JetztAufSekunde() {
  // Rebuilt from its parts so any fraction of a second is dropped.
  const base::Date now = base::Now();
  return base::MakeDateTime(base::Year(now), base::Month(now), base::Day(now), base::Hour(now), base::Minute(now),
                            base::Second(now));
}

}  // namespace

LohngruppenStatus LohngruppeAnlegen(const std::string& name, const std::string& lohn, Pruefreihenfolge reihenfolge) {
  // The check order selects the writer too: LeereZuerst uses the window writer, the other order
  // the tab writer.
  const data::Schreiber& schreiber = reihenfolge == Pruefreihenfolge::LeereZuerst ? kFensterAnlegen : kTabAnlegen;
  const bool leer = name.empty() || lohn.empty();
  // With LeereZuerst empty boxes are refused before the database is read; with the other order the
  // name check runs first, so an existing name is reported even when the wage is empty.
  if (reihenfolge == Pruefreihenfolge::LeereZuerst && leer) return LohngruppenStatus::WerteFehlen;
  const std::optional<bool> vorhanden = NameVorhanden(name, schreiber.fehlertext);
  if (!vorhanden) return LohngruppenStatus::Fehler;
  if (*vorhanden) {
    mdlFehler::MeldungNameNichtEindeutig();
    return LohngruppenStatus::NameNichtEindeutig;
  }
  if (leer) return LohngruppenStatus::WerteFehlen;
  if (!LohnPruefen(lohn)) return LohngruppenStatus::Ungueltig;

  // Time and record ID are taken once, before the write run.
  const base::Date moment = JetztAufSekunde();
  const std::string id = base::NewRecordId();
  const bool ok = data::Schreiben(schreiber, [&](data::Schreibvorgang& v) {
    db::Database& morvin = v.Datenbank();
    db::Recordset gruppen = morvin.OpenTable("Lohn");
    if (!gruppen.ok() || !gruppen.AddNew() || !gruppen.SetField("Tarif", name) || !gruppen.SetField("Beispiel", "1") ||
        !gruppen.SetField("ID", id) || !gruppen.SetField("LetzteAenderung", db::Value::Moment(moment)) ||
        !gruppen.Update()) {
      return v.Fehler(Grund(gruppen, morvin));
    }
    // The new group is found again by its record ID.
    int64_t g = 0;
    // LohngruppenID is not set here but read from the row found by ID; g stays 0 when no row
    // carries the ID.
    db::Recordset wieder = morvin.OpenTable("Lohn");
    for (wieder.MoveFirst(); wieder.ok() && !wieder.Eof(); wieder.MoveNext()) {
      if (wieder["ID"].text() == id) {
        g = wieder["LohngruppenID"].integerOr(0);
        break;
      }
    }
    // Only numbers from 1 to INT16_MAX are accepted, the range the settings lists hold.
    if (g <= 0 || g > INT16_MAX) {
      return v.Fehler(wieder.ok() ? "Die neue Lohngruppe hat keine gültige Nummer erhalten." : wieder.error());
    }
    db::Recordset tarif = v.Tolvar().OpenTable("Tarif");
    // The wage row refers to the group by that number; a failure here is reported for the Tolvar
    // file.
    if (!tarif.ok() || !tarif.AddNew() || !tarif.SetField("Lohngruppe", g) || !tarif.SetField("Lohn", lohn) ||
        !tarif.Update()) {
      return v.TolvarFehler(Grund(tarif, v.Tolvar()));
    }
    return true;
  });
  return ok ? LohngruppenStatus::Gespeichert : LohngruppenStatus::Fehler;
}

LohngruppenStatus LohngruppeAendern(const std::string& idText, const std::string& name, const std::string& lohn,
                                    Fehleranzeige anzeige) {
  // Unlike LohngruppeAnlegen, no check of name uniqueness is made here.
  if (name.empty() || lohn.empty()) return LohngruppenStatus::WerteFehlen;
  if (!LohnPruefen(lohn)) return LohngruppenStatus::Ungueltig;
  const int index = LohngruppeIndexNachId(idText, state().settings);
  if (index < 0) return LohngruppenStatus::KeineGruppe;
  State& st = state();
  // Merkwert gets the index before the write, so it is set even when the save fails.
  st.windows.Merkwert = index;
  const int16_t g = st.settings.LohngruppeListe[static_cast<std::size_t>(index)].LohngruppenID;

  bool keineGruppe = false;
  const bool ok = data::Schreiben(
      anzeige == Fehleranzeige::WerteFehlen ? kFensterAendern : kTabAendern, [&](data::Schreibvorgang& v) {
        db::Database& morvin = v.Datenbank();
        db::Recordset gruppen = morvin.OpenTable("Lohn");
        bool gefunden = false;
        // The loop breaks with gruppen positioned on the matching row, which Edit below changes.
        for (gruppen.MoveFirst(); gruppen.ok() && !gruppen.Eof(); gruppen.MoveNext()) {
          const db::Value& w = gruppen["LohngruppenID"];
          if (!w.isNull() && w.number() == static_cast<double>(g)) {
            gefunden = true;
            break;
          }
        }
        // A readable table without the group aborts the run; keineGruppe lets the caller tell this
        // from a write failure.
        if (gruppen.ok() && !gefunden) {
          keineGruppe = true;
          return v.Abbrechen();
        }
        // Every edit also gets a new record ID and the current time.
        if (!gruppen.ok() || !gruppen.Edit() || !gruppen.SetField("Tarif", name) ||
            !gruppen.SetField("LetzteAenderung", db::Value::Moment(JetztAufSekunde())) ||
            !gruppen.SetField("ID", base::NewRecordId()) || !gruppen.Update()) {
          return v.Fehler(Grund(gruppen, morvin));
        }
        // The group's first wage row gives way to the new one, in the same transaction.
        db::Database& tolvar = v.Tolvar();
        db::Recordset tarif = tolvar.OpenTable("Tarif");
        for (tarif.MoveFirst(); tarif.ok() && !tarif.Eof(); tarif.MoveNext()) {
          const db::Value& w = tarif["Lohngruppe"];
          if (!w.isNull() && w.number() == static_cast<double>(g)) {
            // Only the first wage row of the group is deleted; further rows for the same group
            // stay.
            tarif.Delete();
            break;
          }
        }
        // A new wage row is added whether or not one was deleted, so a group without a Tarif row
        // gets one.
        if (!tarif.ok() || !tarif.AddNew() || !tarif.SetField("Lohngruppe", static_cast<int>(g)) ||
            !tarif.SetField("Lohn", lohn) || !tarif.Update()) {
          return v.TolvarFehler(Grund(tarif, tolvar));
        }
        return true;
      });
  if (ok) return LohngruppenStatus::Gespeichert;
  return keineGruppe ? LohngruppenStatus::KeineGruppe : LohngruppenStatus::Fehler;
}

LohngruppenStatus LohngruppeEntfernen(const std::string& idText) {
  const int index = LohngruppeIndexNachId(idText, state().settings);
  if (index < 0) return LohngruppenStatus::KeineGruppe;
  // The ID text is rebuilt from the stored number, so " 7 " from the box becomes "7" before
  // ZeilenLoeschen compares it.
  const std::string id =
      std::to_string(state().settings.LohngruppeListe[static_cast<std::size_t>(index)].LohngruppenID);
  return LohngruppeLoeschen(id) ? LohngruppenStatus::Gespeichert : LohngruppenStatus::Fehler;
}

}  // namespace tolvar::mdlTarif
