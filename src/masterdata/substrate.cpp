/*
 * Builds the substrate editor's boxes from a stored Material row and stores the editor's boxes
 * back as that row. SubstratMaskeLaden copies the name, short name, barcode text, remarks and
 * current flag, and takes the Bezug option and the price only as a pair. SubstratSpeichern checks
 * and fills the boxes first, then opens the material database, checks the barcode, builds the row
 * and works out the combination prices from the new values before writing anything through
 * kSpeichern. Only a completed write clears TopfGespeichert.
 */
#include "masterdata/substrate.h"

#include <memory>
#include <optional>

#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "masterdata/material_row.h"
#include "masterdata/pot_substrate.h"

namespace tolvar::masterdata {

namespace {

// Declared once at namespace scope; it names the command, the material database and the error text
// for every write this save makes.
const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Substrat bearbeiten: Speichern",
                                                       .datei = data::Datenbank::Material,
                                                       .fehlertext = "Der Datensatz wurde nicht gespeichert."});

}  // namespace

SubstratMaske SubstratMaskeLaden(const MaterialSatz& m) {
  SubstratMaske e;
  e.txtName = m.Materialname;
  e.txtKuerzel = m.Kuerzel;
  e.txtCode = base::NumberText(m.Barcode);
  e.txtBemerkungen = m.Bemerkungen;
  e.chbAktuell = m.Aktuell;
  // Option and price are set only together: Bezug 2 with a price of 3.5 gives option 2 and the
  // price with two decimals, while Bezug 3, or a price that does not parse, leaves both at the
  // mask's defaults.
  if (m.Bezug == 1 || m.Bezug == 2) {
    if (const std::optional<double> preis = base::ParseNumber(m.Preis)) {
      e.txtPreis = base::Format(*preis, "0.00");
      e.opbBezug = m.Bezug;
    }
  }
  return e;
}

MaterialSpeicherergebnis SubstratSpeichern(const MaterialKontext& kontext, SubstratMaske* e,
                                           const DefaultGefuellt& gefuellt) {
  // Each refusal returns the name of the box that should take the focus.
  if (e->txtName.empty()) {
    mdlFehler::MeldungNameFehlt();
    return {false, "txtName"};
  }
  // The default short name is written into the mask before the price checks, so it stays in the
  // box even when a later check refuses the save.
  if (e->txtKuerzel.empty()) {
    e->txtKuerzel = KuerzelAusName(e->txtName);
    if (gefuellt) gefuellt("txtKuerzel");
  }
  // After No to the offered value the focus goes to the price box.
  if (!WertEinsAnbieten(&e->txtPreis, "Sie haben keinen Preis eingegeben.", "txtPreis", gefuellt)) {
    return {false, "txtPreis"};
  }
  const std::optional<double> preis = ZahlPruefen(kPreis, e->txtPreis, "Preis");
  if (!preis) return {false, "txtPreis"};

  // From here on a failure returns no box name. The database stays open to the end, because the
  // combination prices below are computed from it.
  std::unique_ptr<const db::Database> database =
      data::OeffnenOderMelden(data::Datenbank::Material, kDatensatzNichtGespeichert);
  if (!database) return {false, ""};
  // The code box is passed by pointer, so the barcode text this check settles on is the one
  // GrundZeile puts into the row.
  if (!NummerPruefen(*database, &e->txtCode, kontext)) return {false, ""};

  MaterialZeile zeile = GrundZeile(e->txtCode, "1008", e->txtName, e->txtKuerzel, e->txtBemerkungen, e->chbAktuell);
  // Any option other than 2 is stored as Bezug 1.
  zeile.Bezug = e->opbBezug == 2 ? 2 : 1;
  zeile.Preis = db::Value(*preis);
  zeile.Einheit = "1";

  // The prices of the combinations that use the substrate follow from its new values; each is
  // checked by the rule of its Preis column before anything is written.
  std::string grund;
  const auto kombinationen = KombinationspreiseBerechnen(*database, false, zeile.MaterialNr,
                                                         Partnerwerte{.Bezug = *zeile.Bezug, .Preis = *preis}, &grund);
  // A failure with a reason is reported and leaves the focus alone; a failure without one sends
  // the focus back to the price box.
  if (!kombinationen) {
    if (!grund.empty()) SpeicherFehlerMelden(grund);
    return {false, grund.empty() ? "txtPreis" : ""};
  }
  // The callback writes the precomputed combination prices into the same database handle `ziel`
  // that receives the row.
  if (!MaterialSchreiben(kSpeichern, kontext, zeile, {"Material"}, [&](db::Database& ziel, std::string* fehler) {
        return KombinationspreiseSchreiben(ziel, *kombinationen, fehler);
      })) {
    return {false, ""};
  }
  // Reached only when the write succeeded.
  state().selection.TopfGespeichert = false;
  return {true, ""};
}

}  // namespace tolvar::masterdata
