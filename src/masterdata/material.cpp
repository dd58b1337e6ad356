/*
 * Turns group numbers and Bezug codes into the material editor's captions and visible controls,
 * fills the editor from a stored material, and saves it back. MaterialMaskeLaden and
 * MaterialSpeichern work in opposite directions over MaterialMaske. Loading multiplies the stored
 * per-use price by the reuse count. Saving checks the boxes in a fixed order and writes one
 * MaterialZeile through the shared writer kSpeichern.
 */
#include "masterdata/material.h"

#include <memory>

#include "base/values.h"
#include "data/reader.h"
#include "data/writer.h"
#include "masterdata/material_row.h"

namespace tolvar::masterdata {

namespace {

// Declared once for the whole program and handed to MaterialSchreiben on every save, naming the
// command, the Material database and the failure text.
const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Material bearbeiten: Speichern",
                                                       .datei = data::Datenbank::Material,
                                                       .fehlertext = "Der Datensatz wurde nicht gespeichert."});

}  // namespace

std::optional<BezugsgroesseTexte> BezugsgroesseBeschriften(int bezug) {
  switch (bezug) {
    case 1:
      return BezugsgroesseTexte{.Option = "Einheiten je Pflanze",
                                .Aufwandmenge = "l/Pflanze",
                                .Kosten = "€/Pflanze",
                                .Kulturliste = "je Pflanze"};
    case 2:
      return BezugsgroesseTexte{.Option = "Einheiten je 1000 Pflanzen",
                                .Aufwandmenge = "l/1000 Pflanzen",
                                .Kosten = "€/1000 Pflanzen",
                                .Kulturliste = "je 1000 Pflanzen"};
    case 3:
      return BezugsgroesseTexte{
          .Option = "Einheiten je Nm²", .Aufwandmenge = "l/Nm²", .Kosten = "€/Nm²", .Kulturliste = "je Nm²"};
    case 4:
      return BezugsgroesseTexte{.Option = "Einheiten je 1000 Nm²",
                                .Aufwandmenge = "l/1000Nm² ",
                                .Kosten = "€/1000Nm²",
                                .Kulturliste = "je 1000 Nm²"};
    // Any other code, 0 included, has no texts, so callers must handle nullopt.
    default:
      return std::nullopt;
  }
}

// Starts from the struct's defaults and changes only what a group differs in: "M1009" hides reuse,
// rate and calculator and shows the machine-cost button, while "M1005" and "M1006" change only the
// help topic.
MaterialFensterEinrichtung MaterialFensterEinrichten(const std::string& gruppenNr) {
  MaterialFensterEinrichtung e;
  if (gruppenNr == "M1002") {
    e.Wiederverwendung = false;
    e.HilfeThema = "5.3.4";
  } else if (gruppenNr == "M1003") {
    e.Flaechenoptionen = false;
    e.HilfeThema = "5.3.5";
  } else if (gruppenNr == "M1004") {
    e.Wiederverwendung = false;
    e.Aufwandmenge = true;
    e.Rechner = false;
    e.HilfeThema = "5.3.6";
  } else if (gruppenNr == "M1005") {
    e.HilfeThema = "5.3.7";
  } else if (gruppenNr == "M1006") {
    e.HilfeThema = "5.3.8";
  } else if (gruppenNr == "M1009") {
    e.Wiederverwendung = false;
    e.Aufwandmenge = false;
    e.Rechner = false;
    e.Maschinenkosten = true;
    e.HilfeThema = "5.3.9";
  }
  return e;
}

MaterialMaske MaterialMaskeLaden(const MaterialSatz& m) {
  MaterialMaske e;
  // Name, short name, code, reuse count, remarks and the current flag are copied whatever Bezug
  // holds.
  e.txtName = m.Materialname;
  e.txtKuerzel = m.Kuerzel;
  e.txtCode = base::NumberText(m.Barcode);
  e.txtWdh = m.Wdh;
  e.txtBemerkungen = m.Bemerkungen;
  e.chbAktuell = m.Aktuell;
  // Bezug, units and price are filled together or not at all. Example: a stored per-use price of
  // 0.5 with Wdh 4 shows 0.5 × 4 = 2, formatted "0.00".
  if (m.Bezug >= 1 && m.Bezug <= 4) {
    const std::optional<double> preis = base::ParseNumber(m.Preis);
    const std::optional<double> wdh = base::ParseNumber(m.Wdh);
    if (preis && wdh) {
      e.opbBezug = m.Bezug;
      e.txtPreis = base::Format(*preis * *wdh, "0.00");
      e.txtMenge = m.Einheit;
    }
  }
  return e;
}

MaterialSpeicherergebnis MaterialSpeichern(const MaterialKontext& kontext, MaterialMaske* e,
                                           const DefaultGefuellt& gefuellt) {
  // GrundfelderVorbereiten fills the defaults and, when it refuses, gives the box to focus. It
  // runs before any database work, so a refused save opens nothing.
  if (auto fokus = GrundfelderVorbereiten({.txtName = &e->txtName,
                                           .txtKuerzel = &e->txtKuerzel,
                                           .txtMenge = &e->txtMenge,
                                           .txtPreis = &e->txtPreis,
                                           .txtWdh = &e->txtWdh,
                                           .gefuellt = gefuellt})) {
    return {false, *fokus};
  }
  // Only options 1..4 carry units and price. mitBezug tells PreisJeVerwendungPruefen whether to
  // check them and decides below whether the row gets them.
  const bool mitBezug = e->opbBezug >= 1 && e->opbBezug <= 4;
  const PreisJeVerwendungErgebnis preis = PreisJeVerwendungPruefen(mitBezug, e->txtMenge, e->txtPreis, e->txtWdh);
  if (!preis.preis) return {false, preis.fokus};

  std::unique_ptr<const db::Database> database =
      data::OeffnenOderMelden(data::Datenbank::Material, kDatensatzNichtGespeichert);
  // A database that cannot be opened, or a rejected number, refuses the save without a focus box;
  // the boxes keep any defaults already filled in.
  if (!database) return {false, ""};
  if (!NummerPruefen(*database, &e->txtCode, kontext)) return {false, ""};

  // The group comes from kontext.UeberPNr, not from the editor, so a change keeps the material in
  // its group.
  MaterialZeile zeile =
      GrundZeile(e->txtCode, kontext.UeberPNr, e->txtName, e->txtKuerzel, e->txtBemerkungen, e->chbAktuell);
  zeile.Wdh = e->txtWdh;
  if (mitBezug) {
    zeile.Bezug = e->opbBezug;
    zeile.Einheit = e->txtMenge;
    // The price stored is the value PreisJeVerwendungPruefen returned, not the box text.
    zeile.Preis = db::Value(*preis.preis);
  }
  return {MaterialSchreiben(kSpeichern, kontext, zeile, {"Material"}), ""};
}

}  // namespace tolvar::masterdata
