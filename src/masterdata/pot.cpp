/*
 * Loads a stored pot into the pot editor's boxes and saves the editor back as a pot. TopfSpeichern
 * checks the boxes in a fixed order: base fields, price per use, volume, then the number. It then
 * builds the pot's Material row and works out the new prices of all combinations that use the pot
 * before anything is written. Only then does it write the Material row, a Gefaesse volume row and
 * those prices through MaterialSchreiben. A refusal returns false with the box to focus, and a
 * successful save sets the shared flag state().selection.TopfGespeichert.
 */
#include "masterdata/pot.h"

#include <memory>
#include <optional>

#include "base/values.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "masterdata/material_row.h"
#include "masterdata/pot_substrate.h"

namespace tolvar::masterdata {

namespace {

const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Topf bearbeiten: Speichern",
                                                       .datei = data::Datenbank::Material,
                                                       .fehlertext = "Der Datensatz wurde nicht gespeichert."});

}  // namespace

TopfMaske TopfMaskeLaden(const MaterialSatz& m, const MasterLists& stamm) {
  TopfMaske e;
  e.txtName = m.Materialname;
  e.txtKuerzel = m.Kuerzel;
  e.txtCode = base::NumberText(m.Barcode);
  e.txtWdh = m.Wdh;
  // Only the first Gefaesse entry with the pot's number counts, so txtVolumen stays empty when
  // none matches.
  for (const GefaessSatz& g : stamm.GefaessListe) {
    if (g.MaterialNr == m.MaterialNr) {
      e.txtVolumen = g.Volumen;
      break;
    }
  }
  e.chbAktuell = m.Aktuell;
  // Any Bezug other than 2, including 0, shows option 1.
  e.opbBezug = m.Bezug == 2 ? 2 : 1;
  const std::optional<double> preis = base::ParseNumber(m.Preis);
  const std::optional<double> wdh = base::ParseNumber(m.Wdh);
  // Example: Preis 0.25 and Wdh 4 give 1 in the "0.00" format; when either text is not a number,
  // txtPreis keeps its default.
  if (preis && wdh) e.txtPreis = base::Format(*preis * *wdh, "0.00");
  e.txtMenge = m.Einheit;
  e.txtBemerkungen = m.Bemerkungen;
  return e;
}

MaterialSpeicherergebnis TopfSpeichern(const MaterialKontext& kontext, TopfMaske* e, const DefaultGefuellt& gefuellt) {
  // A returned value names the box to focus, and the save stops before the database is opened.
  if (auto fokus = GrundfelderVorbereiten({.txtName = &e->txtName,
                                           .txtKuerzel = &e->txtKuerzel,
                                           .txtMenge = &e->txtMenge,
                                           .txtPreis = &e->txtPreis,
                                           .txtWdh = &e->txtWdh,
                                           .txtVolumen = &e->txtVolumen,
                                           .gefuellt = gefuellt})) {
    return {false, *fokus};
  }
  // The checked price per use is what Preis stores and what the combination prices are built from.
  const PreisJeVerwendungErgebnis preis = PreisJeVerwendungPruefen(true, e->txtMenge, e->txtPreis, e->txtWdh);
  if (!preis.preis) return {false, preis.fokus};
  // The volume must be a number here because the combination prices multiply the substrate's price
  // by it.
  const std::optional<double> volumen = ZahlPruefen(kVolumen, e->txtVolumen, "Volumen");
  if (!volumen) return {false, "txtVolumen"};

  std::unique_ptr<const db::Database> database =
      data::OeffnenOderMelden(data::Datenbank::Material, kDatensatzNichtGespeichert);
  // An empty focus means no box is singled out.
  if (!database) return {false, ""};
  // NummerPruefen takes txtCode by pointer, so the code box may change before the row is built.
  if (!NummerPruefen(*database, &e->txtCode, kontext)) return {false, ""};

  MaterialZeile zeile = GrundZeile(e->txtCode, "1007", e->txtName, e->txtKuerzel, e->txtBemerkungen, e->chbAktuell);
  zeile.Wdh = e->txtWdh;
  zeile.Bezug = e->opbBezug == 2 ? 2 : 1;
  zeile.Einheit = e->txtMenge;
  zeile.Preis = db::Value(*preis.preis);

  // The prices of the combinations that use the pot follow from its new values; each is checked
  // by the rule of its Preis column before anything is written.
  std::string grund;
  // This runs before MaterialSchreiben because it writes nothing, so a refused combination price
  // stops the save with the database untouched.
  const auto kombinationen = KombinationspreiseBerechnen(
      *database, true, zeile.MaterialNr,
      Partnerwerte{.Bezug = *zeile.Bezug, .Preis = *preis.preis, .Volumen = *volumen}, &grund);
  if (!kombinationen) {
    if (!grund.empty()) SpeicherFehlerMelden(grund);
    // The volume is what the substrate's price is multiplied by.
    return {false, grund.empty() ? "txtVolumen" : ""};
  }
  const bool ok = MaterialSchreiben(
      kSpeichern, kontext, zeile, {"Material", "Gefaesse"}, [&](db::Database& ziel, std::string* fehler) {
        // The Gefaesse row stores the box's volume text, not the parsed number.
        db::Recordset rs = ziel.OpenTable("Gefaesse");
        const bool geschrieben = rs.ok() && rs.AddNew() && rs.SetField("MaterialNr", zeile.MaterialNr) &&
                                 rs.SetField("Volumen", e->txtVolumen) && rs.Update();
        if (!geschrieben) {
          *fehler = rs.error();
          return false;
        }
        // The combination prices are written in the same callback, so a failure there also fails
        // the whole save.
        return KombinationspreiseSchreiben(ziel, *kombinationen, fehler);
      });
  if (!ok) return {false, ""};
  state().selection.TopfGespeichert = true;
  return {true, ""};
}

}  // namespace tolvar::masterdata
