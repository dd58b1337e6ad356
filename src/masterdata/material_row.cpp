/*
 * Supplies the steps the material editors' saves share. GrundfelderVorbereiten fills or refuses
 * empty boxes. PreisJeVerwendungPruefen checks the numbers and derives the price of one use.
 * NummerPruefen checks the number derived from the barcode, and GrundZeile builds the row that
 * MaterialSchreiben hands to the runner. Inside the runner's callback, ErsteZeileLoeschen and
 * MaterialZeileAnhaengen delete and append on the one database the runner opened. Failures are
 * shown through data::ShowCritical, and SpeicherFehlerText reads the material path from the
 * program-wide state.
 */
#include "masterdata/material_row.h"

#include <string>

#include "base/field_rules.h"
#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/state.h"
#include "data/writer.h"
#include "masterdata/mdlMorvin5_nummern.h"

namespace tolvar::masterdata {

// Only the last three characters count, so two barcodes ending alike give the same number;
// NummerPruefen is what refuses such a collision.
std::string MaterialNrAusBarcode(std::string_view barcode) { return "M1" + base::RightChars(barcode, 3); }

std::string KuerzelAusName(std::string_view name) { return base::LeftChars(name, 10); }

std::string FrageWertEins(std::string_view satz) {
  return std::string(satz) + "\n\r\n\r" + "Soll der Wert mit " + "1" + " besetzt werden?";
}

bool WertEinsAnbieten(std::string* feld, std::string_view satz, std::string_view box, const DefaultGefuellt& gefuellt) {
  // A box that already holds text is left alone and no question is asked.
  if (!feld->empty()) return true;
  // A No leaves the box empty and gives false, without calling gefuellt.
  if (!data::AskYesNo(FrageWertEins(satz), data::kMeldungTitel, /*questionIcon=*/false)) return false;
  *feld = "1";
  if (gefuellt) gefuellt(box);
  return true;
}

std::optional<double> ZahlPruefen(const base::Feldregel& regel, std::string_view text, std::string_view bezeichnung) {
  const std::string anfang = "Der Wert für \"" + std::string(bezeichnung) + "\" ";
  // A blank text is replaced only when the rule has a leer value; for kWiederverwendung, "  "
  // gives 1. Otherwise the blank text goes on to the parse below and gets the "keine gültige Zahl"
  // message.
  if (base::Trim(text).empty() && regel.leer) return base::ParseNumber(*regel.leer);
  const std::string hinweis = base::Tausenderpunkthinweis(text);
  // The parse and the range check are separate steps, so a non-number and an out-of-range number
  // get different messages; both messages end with the same hint.
  if (!base::ParseNumber(text)) {
    data::ShowCritical(anfang + "ist keine gültige Zahl." + hinweis);
    return std::nullopt;
  }
  const std::optional<double> zahl = base::FeldZahl(regel, text);
  if (!zahl) data::ShowCritical(anfang + "muss eine Zahl " + base::BereichText(regel.bereich) + " sein." + hinweis);
  return zahl;
}

std::optional<double> PreisJeVerwendung(double preis, double wiederverwendung) {
  // For example, a price of 12 with reuse 4 gives 3.
  const std::optional<double> quotient = base::Quotient(preis, wiederverwendung);
  if (!quotient) {
    data::ShowCritical(
        "Der Wert für \"Wiederverwendung\" ist zu klein: Der Preis je Verwendung wäre keine gültige Zahl.");
  }
  return quotient;
}

std::string SpeicherFehlerText(std::string_view grund, const std::string& beschaedigt) {
  const std::string& pfad = state().enterprise.AktuelleEinstellungen.MaterialPfad;
  // With a damage report, its cause is passed on as an extra part of the message.
  if (!beschaedigt.empty())
    return data::Datenbankfehler(kDatensatzNichtGespeichert, data::Datenbank::Material, pfad, grund, beschaedigt);
  return data::Datenbankfehler(kDatensatzNichtGespeichert, data::Datenbank::Material, pfad, grund);
}

void SpeicherFehlerMelden(std::string_view grund, const std::string& beschaedigt) {
  data::ShowCritical(SpeicherFehlerText(grund, beschaedigt));
}

bool MaterialZeileAnhaengen(db::Database& database, const MaterialZeile& zeile, std::string* grund) {
  db::Recordset rs = database.OpenTable("Material");
  if (!rs.ok()) {
    *grund = rs.error();
    return false;
  }
  // Everything below fills this pending new row; it is stored only by Update.
  rs.AddNew();
  // The && chain stops at the first failed setter. Gliederungspunkt is always false and ID is
  // always new, whatever the row holds.
  bool ok = rs.SetField("MaterialNr", zeile.MaterialNr) && rs.SetField("Materialname", zeile.Materialname) &&
            rs.SetField("Kuerzel", zeile.Kuerzel) && rs.SetField("Barcode", zeile.Barcode) &&
            rs.SetField("Bemerkungen", zeile.Bemerkungen) && rs.SetField("Aktuell", db::Value::Bool(zeile.Aktuell)) &&
            rs.SetField("UeberPNr", zeile.UeberPNr) && rs.SetField("Gliederungspunkt", db::Value::Bool(false)) &&
            rs.SetField("LetzteAenderung", base::GeneralDateText(base::Now())) &&
            rs.SetField("ID", base::NewRecordId());
  // Each optional column is written only when set, so an unset one keeps the new row's default.
  if (ok && zeile.Bezug) ok = rs.SetField("Bezug", *zeile.Bezug);
  if (ok && zeile.Einheit) ok = rs.SetField("Einheit", *zeile.Einheit);
  if (ok && zeile.Preis) ok = rs.SetField("Preis", *zeile.Preis);
  if (ok && zeile.Wdh) ok = rs.SetField("Wdh", *zeile.Wdh);
  if (!ok || !rs.Update()) {
    *grund = rs.error().empty() ? "Eine Spalte der Tabelle Material fehlt." : rs.error();
    rs.CancelUpdate();
    return false;
  }
  return true;
}

bool ErsteZeileLoeschen(db::Database& database, std::string_view tabelle, const std::string& nr, std::string* grund) {
  db::Recordset rs = database.OpenTable(tabelle, db::QuoteIdentifier("MaterialNr") + " = ?", {db::Value(nr)});
  if (!rs.ok()) {
    *grund = rs.error();
    return false;
  }
  // No matching row counts as success, so a change still proceeds for a table without a row for
  // the old number.
  if (rs.RecordCount() == 0) return true;
  // Only the first match is deleted, even when several rows carry the number.
  rs.MoveFirst();
  if (!rs.Delete()) {
    *grund = rs.error();
    return false;
  }
  return true;
}

std::optional<std::string> GrundfelderVorbereiten(const Grundfelder& f) {
  // Every pointer except txtVolumen is dereferenced without a check, so the caller must set all of
  // them.
  if (f.txtName->empty()) {
    mdlFehler::MeldungNameFehlt();
    return "txtName";
  }
  if (f.txtKuerzel->empty()) {
    *f.txtKuerzel = KuerzelAusName(*f.txtName);
    if (f.gefuellt) f.gefuellt("txtKuerzel");
  }
  // The steps run in this order, and the first refusal decides the focus box.
  if (!WertEinsAnbieten(f.txtMenge, "Sie haben nicht angegeben, wie viele Einheiten benötigt werden.", "txtMenge",
                        f.gefuellt)) {
    return "txtMenge";
  }
  if (!WertEinsAnbieten(f.txtPreis, "Sie haben keinen Preis eingegeben.", "txtPreis", f.gefuellt)) return "txtPreis";
  if (f.txtVolumen != nullptr &&
      !WertEinsAnbieten(f.txtVolumen, "Sie haben kein Volumen eingegeben.", "txtVolumen", f.gefuellt)) {
    return "txtVolumen";
  }
  // Here a box of spaces counts as blank, unlike the boxes above, which are offered 1 only when
  // truly empty.
  if (base::Trim(*f.txtWdh).empty()) {
    *f.txtWdh = std::string(*kWiederverwendung.leer);
    if (f.gefuellt) f.gefuellt("txtWdh");
  }
  return std::nullopt;
}

PreisJeVerwendungErgebnis PreisJeVerwendungPruefen(bool mitEinheiten, const std::string& txtMenge,
                                                   const std::string& txtPreis, const std::string& txtWdh) {
  // The units value is only checked; its number is not used further.
  if (mitEinheiten && !ZahlPruefen(kEinheiten, txtMenge, "Einheiten")) return {std::nullopt, "txtMenge"};
  const std::optional<double> preis = ZahlPruefen(kPreis, txtPreis, "Preis");
  if (!preis) return {std::nullopt, "txtPreis"};
  const std::optional<double> wdh = ZahlPruefen(kWiederverwendung, txtWdh, "Wiederverwendung");
  if (!wdh) return {std::nullopt, "txtWdh"};
  // The price of one use is stored only with a reference quantity.
  const std::optional<double> jeVerwendung = mitEinheiten ? PreisJeVerwendung(*preis, *wdh) : 0.0;
  // A non-finite quotient puts the focus on txtWdh because the reuse count is the divisor.
  if (!jeVerwendung) return {std::nullopt, "txtWdh"};
  return {jeVerwendung, ""};
}

MaterialZeile GrundZeile(const std::string& barcode, std::string_view ueberPNr, const std::string& name,
                         const std::string& kuerzel, const std::string& bemerkungen, bool aktuell) {
  MaterialZeile zeile;
  // The number comes from the barcode, so a changed barcode gives a new number. The optional
  // columns stay unset here.
  zeile.MaterialNr = MaterialNrAusBarcode(barcode);
  zeile.UeberPNr = std::string(ueberPNr);
  zeile.Materialname = name;
  zeile.Kuerzel = kuerzel;
  zeile.Barcode = barcode;
  zeile.Bemerkungen = bemerkungen;
  zeile.Aktuell = aktuell;
  return zeile;
}

bool MaterialSchreiben(const data::Schreiber& schreiber, const MaterialKontext& kontext, const MaterialZeile& zeile,
                       std::initializer_list<std::string_view> tabellen,
                       const std::function<bool(db::Database& database, std::string* grund)>& danach) {
  return data::Schreiben(schreiber, [&](data::Schreibvorgang& v) {
    db::Database& database = v.Datenbank();
    std::string grund;
    bool ok = true;
    // Only the mode "Aendern" deletes. The deletes use the number the material was opened with,
    // while the append uses the number in zeile, which can differ.
    if (kontext.Bearbeitungsmodus == "Aendern") {
      for (std::string_view tabelle : tabellen)
        ok = ok && ErsteZeileLoeschen(database, tabelle, kontext.MaterialNr, &grund);
    }
    // danach is optional and runs only after the append succeeded, on the same database.
    ok = ok && MaterialZeileAnhaengen(database, zeile, &grund) && (!danach || danach(database, &grund));
    return ok || v.Fehler(grund);
  });
}

bool NummerPruefen(const db::Database& database, std::string* barcodeBox, const MaterialKontext& kontext) {
  // A new material whose barcode could not be proposed when its editor opened (another program
  // held the file) gets the proposal now; the editor shows it in its box.
  if (barcodeBox->empty() && kontext.Bearbeitungsmodus == "Neu" && kontext.UeberPNr.size() == 4 &&
      kontext.UeberPNr.compare(0, 3, "100") == 0 && kontext.UeberPNr != "1000") {
    const Vorschlag vorschlag = NaechsterMaterialBarcode(state().enterprise.AktuelleEinstellungen.MaterialPfad);
    // Any status other than these three leaves the box unchanged and goes on to the digit check.
    if (vorschlag.status == VorschlagStatus::Vorgeschlagen) *barcodeBox = vorschlag.wert;
    if (vorschlag.status == VorschlagStatus::Erschoepft || vorschlag.status == VorschlagStatus::Fehler) {
      data::ShowCritical(vorschlag.fehler);
      return false;
    }
  }
  const std::string& barcode = *barcodeBox;
  // The barcode needs at least three characters, all ASCII digits. "61042" passes; "42", "6a042"
  // and an empty box fail.
  bool ziffern = base::CharCount(barcode) >= 3;
  for (char c : barcode) ziffern = ziffern && c >= '0' && c <= '9';
  if (!ziffern) {
    SpeicherFehlerMelden("Der Barcode " + base::Zitiert(barcode) + " ist ungültig.");
    return false;
  }
  const std::string nr = MaterialNrAusBarcode(barcode);
  // A change keeps its own number; only a number new to this material can collide.
  if (kontext.Bearbeitungsmodus == "Aendern" && nr == kontext.MaterialNr) return true;
  // For example, barcode "61005" gives "M1005", which is refused without querying the database.
  bool vergeben = nr.size() == 5 && nr.compare(0, 4, "M100") == 0;  // root and fixed groups
  if (!vergeben) {
    const db::Value anzahl = database.Scalar("SELECT COUNT(*) FROM " + db::QuoteIdentifier("Material") + " WHERE " +
                                                 db::QuoteIdentifier("MaterialNr") + " = ?",
                                             {db::Value(nr)});
    // A result that is not an integer counts as 0, which means the number is treated as free.
    vergeben = anzahl.integerOr(0) > 0;
  }
  if (vergeben) {
    SpeicherFehlerMelden("Die Materialnummer " + nr + " ist bereits vergeben.");
    return false;
  }
  return true;
}

}  // namespace tolvar::masterdata
