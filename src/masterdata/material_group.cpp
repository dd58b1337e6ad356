/*
 * Loads the group editor's boxes from a material record and writes the edited boxes back onto the
 * group's existing Material rows. Saving checks the name, fills an empty short name, takes the
 * time once and then edits every row carrying the group number through the runner as the writer
 * kSpeichern.
 */
#include "masterdata/material_group.h"

#include <memory>

#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/writer.h"
#include "masterdata/material_row.h"

namespace tolvar::masterdata {

namespace {

// Declared once at namespace scope and passed to data::Schreiben on every group save; its error
// text is the same sentence as kDatensatzNichtGespeichert.
const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Materialgruppe bearbeiten: Speichern",
                                                       .datei = data::Datenbank::Material,
                                                       .fehlertext = "Der Datensatz wurde nicht gespeichert."});

}  // namespace

std::string GruppenHilfeThema(const std::string& materialNr) {
  static const struct {
    const char* nr;
    const char* thema;
  } kThemen[] = {{"M1001", "5.3.3"}, {"M1002", "5.3.4"}, {"M1003", "5.3.5"}, {"M1004", "5.3.6"}, {"M1005", "5.3.7"},
                 {"M1006", "5.3.8"}, {"M1007", "5.3.1"}, {"M1008", "5.3.2"}, {"M1009", "5.3.9"}};
  // Linear search over the nine entries; the std::string == const char* comparison compares
  // contents, and the first match wins.
  for (const auto& t : kThemen) {
    if (materialNr == t.nr) return t.thema;
  }
  return "5.3";
}

MaterialGruppeMaske MaterialGruppeMaskeLaden(const MaterialSatz& g) {
  MaterialGruppeMaske e;
  e.txtName = g.Materialname;
  e.txtKuerzel = g.Kuerzel;
  // The save never writes Barcode back, so this box only shows the value.
  e.txtCode = base::NumberText(g.Barcode);
  e.txtBemerkungen = g.Bemerkungen;
  e.chbAktuell = g.Aktuell;
  return e;
}

MaterialSpeicherergebnis MaterialGruppeSpeichern(const std::string& gruppenNr, MaterialGruppeMaske* e) {
  // Checked before the database is opened, so a refused save writes nothing.
  if (e->txtName.empty()) {
    mdlFehler::MeldungWerteFehlen();
    return {false, "txtName"};
  }
  // Written into the mask, so the caller sees the filled short name; "Substratmischung" becomes
  // "Substratmi".
  if (e->txtKuerzel.empty()) e->txtKuerzel = masterdata::KuerzelAusName(e->txtName);

  // Taken once outside the callback, so every edited row gets the same timestamp.
  const std::string jetzt = base::GeneralDateText(base::Now());
  const bool ok = data::Schreiben(kSpeichern, [&](data::Schreibvorgang& v) {
    db::Recordset rs =
        v.Datenbank().OpenTable("Material", db::QuoteIdentifier("MaterialNr") + " = ?", {db::Value(gruppenNr)});
    if (!rs.ok()) return v.Fehler(rs.error());
    if (rs.RecordCount() == 0) {
      return v.Verweigern(masterdata::SpeicherFehlerText("Die Materialgruppe " + gruppenNr +
                                                         " ist in der Materialdatenbank nicht vorhanden."));
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      if (!rs.Edit() || !rs.SetField("Materialname", e->txtName) || !rs.SetField("Kuerzel", e->txtKuerzel) ||
          !rs.SetField("Bemerkungen", e->txtBemerkungen) || !rs.SetField("Aktuell", db::Value::Bool(e->chbAktuell)) ||
          !rs.SetField("LetzteAenderung", jetzt) || !rs.Update()) {
        return v.Fehler(rs.error());
      }
    }
    return true;
  });
  // The focus box stays empty whether or not the write succeeded; callers tell the two cases apart
  // by ok.
  return {ok, ""};
}

}  // namespace tolvar::masterdata
