/*
 * Works out pot-substrate combination prices and stores combinations. A price is P + V × f, where
 * SubstratFaktor turns the substrate's price into the pot's reference quantity and
 * KombinationsPreis formats the sum. KalkulationsinfoBerechnen applies the rule to the in-memory
 * master lists for the editor. KombinationspreiseBerechnen applies it to the material database for
 * every combination that uses a pot or substrate being saved, and KombinationspreiseSchreiben
 * writes those results inside the saving transaction, so a caller computes first and writes
 * second. TopfsubstratSpeichern stores the combination itself as a group-1001 Material row plus a
 * Topfsubstrat row.
 */
#include "masterdata/pot_substrate.h"

#include <memory>

#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "masterdata/material_row.h"

namespace tolvar::masterdata {

namespace {

const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Topf-Substrat bearbeiten: Speichern",
                                                       .datei = data::Datenbank::Material,
                                                       .fehlertext = "Der Datensatz wurde nicht gespeichert."});

using db::QuoteIdentifier;

// Collects number and name of each material whose UeberPNr equals the group, in MaterialListe
// order.
std::vector<KombinationsPartner> Gruppe(const MasterLists& listen, const char* ueberPNr) {
  std::vector<KombinationsPartner> liste;
  for (const MaterialSatz& m : listen.MaterialListe) {
    if (m.UeberPNr == ueberPNr) liste.push_back({m.MaterialNr, m.Materialname});
  }
  return liste;
}

bool Enthaelt(const std::vector<KombinationsPartner>& liste, const std::string& nr) {
  for (const KombinationsPartner& p : liste) {
    if (p.MaterialNr == nr) return true;
  }
  return false;
}

// Returns the first material with the number in the given group, so a material with the same
// number in another group is never taken.
const MaterialSatz* InGruppe(const MasterLists& listen, const std::string& nr, const char* ueberPNr) {
  for (const MaterialSatz& m : listen.MaterialListe) {
    if (m.MaterialNr == nr && m.UeberPNr == ueberPNr) return &m;
  }
  return nullptr;
}

// Bezug and Preis of the first Material row with the number; nullopt when there is none or the
// price is not a number.
struct Preisangabe {
  int Bezug = 0;
  double Preis = 0.0;
};
std::optional<Preisangabe> PreisLesen(const db::Database& database, const std::string& nr) {
  db::Rows rs = database.OpenTable("Material", QuoteIdentifier("MaterialNr") + " = ?", {db::Value(nr)});
  if (!rs.ok() || rs.RecordCount() == 0) return std::nullopt;
  rs.MoveFirst();
  const std::optional<double> preis = rs.Field("Preis").number();
  if (!preis) return std::nullopt;
  // A Bezug that is not an integer reads as 0.
  return Preisangabe{static_cast<int>(rs.Field("Bezug").integerOr(0)), *preis};
}

}  // namespace

// Example: a substrate at 40 per m³ (Bezug 2) for a pot per plant (Bezug 1) gives 40 / 1000 =
// 0.04, and the same substrate for a pot with Bezug 2 gives 40.
double SubstratFaktor(int topfBezug, int substratBezug, double substratPreis) {
  const bool jePflanze = topfBezug == 1;
  if (substratBezug == 1) return jePflanze ? substratPreis : substratPreis * 1000.0;
  if (substratBezug == 2) return jePflanze ? substratPreis / 1000.0 : substratPreis;
  return 0.0;
}

std::string KombinationsPreis(double topfPreis, double volumen, int topfBezug, int substratBezug,
                              double substratPreis) {
  // Example: pot price 0.30, volume 2 and factor 0.04 give 0.30 + 2 × 0.04 = 0.38.
  return base::Format(topfPreis + volumen * SubstratFaktor(topfBezug, substratBezug, substratPreis), "0.00");
}

std::vector<KombinationsPartner> TopfListe(const MasterLists& listen) { return Gruppe(listen, "1007"); }
std::vector<KombinationsPartner> SubstratListe(const MasterLists& listen) { return Gruppe(listen, "1008"); }

Kombinationspaar GespeichertesPaar(const std::string& kombinationNr) {
  Kombinationspaar paar;
  // The default material database restored as it was found damaged is read again at once.
  data::Lesen(data::Datenbank::Material, [&](const db::Database& database) {
    db::Rows rs =
        database.OpenTable("Topfsubstrat", QuoteIdentifier("MaterialNr") + " = ?", {db::Value(kombinationNr)});
    if (!rs.ok()) return false;
    // The candidates come from the shared master lists, not from the database, so a pot or
    // substrate missing from those lists is never chosen.
    const std::vector<KombinationsPartner> toepfe = TopfListe(state().masters);
    const std::vector<KombinationsPartner> substrate = SubstratListe(state().masters);
    bool topfGefunden = false;
    bool substratGefunden = false;
    // The pot and the substrate are picked independently and may come from different rows.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      const std::string topf = rs.Field("TopfNr").text();
      const std::string substrat = rs.Field("SubstratNr").text();
      if (!topfGefunden && Enthaelt(toepfe, topf)) {
        paar.TopfNr = topf;
        topfGefunden = true;
      }
      if (!substratGefunden && Enthaelt(substrate, substrat)) {
        paar.SubstratNr = substrat;
        substratGefunden = true;
      }
    }
    // The read counts as done even when no row matched, which leaves both numbers empty.
    return true;
  });
  return paar;
}

std::optional<Kalkulationsinfo> KalkulationsinfoBerechnen(const MasterLists& listen, const std::string& topfNr,
                                                          const std::string& substratNr, int opbBezug) {
  Kalkulationsinfo info;
  info.opbBezug = opbBezug;
  double volumen = 0.0;
  // A pot without a Gefaesse entry counts with volume 0, but an entry whose volume is not a number
  // yields nullopt.
  for (const GefaessSatz& g : listen.GefaessListe) {
    if (g.MaterialNr == topfNr) {
      const std::optional<double> v = base::ParseNumber(g.Volumen);
      if (!v) return std::nullopt;
      volumen = *v;
      break;
    }
  }
  double topfPreis = 0.0;
  if (const MaterialSatz* topf = InGruppe(listen, topfNr, "1007")) {
    const std::optional<double> p = base::ParseNumber(topf->Preis);
    if (!p) return std::nullopt;
    topfPreis = *p;
    // A known pot's Bezug decides the option: 1 stays 1 and anything else becomes 2.
    info.opbBezug = topf->Bezug == 1 ? 1 : 2;
  }
  double faktor = 0.0;
  for (const MaterialSatz& m : listen.MaterialListe) {
    // Rows with the number but outside group 1008, or with a Bezug other than 1 or 2, are passed
    // over. If none qualifies, the factor stays 0 and the price is the pot's price alone.
    if (m.MaterialNr != substratNr || m.UeberPNr != "1008" || (m.Bezug != 1 && m.Bezug != 2)) continue;
    const std::optional<double> s = base::ParseNumber(m.Preis);
    if (!s) return std::nullopt;
    // An opbBezug outside 1 and 2, possible only for an unknown pot, leaves the factor at 0.
    if (info.opbBezug == 1 || info.opbBezug == 2) faktor = SubstratFaktor(info.opbBezug, m.Bezug, *s);
    break;
  }
  info.txtPreis = base::Format(topfPreis + volumen * faktor, "0.00");
  return info;
}

std::optional<std::vector<Kombinationspreis>> KombinationspreiseBerechnen(const db::Database& database,
                                                                          bool TopfGespeichert,
                                                                          const std::string& materialNr,
                                                                          const std::optional<Partnerwerte>& neu,
                                                                          std::string* grund) {
  std::vector<Kombinationspreis> preise;
  // No number means nothing to update, which is an empty list rather than a failure.
  if (materialNr.empty()) return preise;
  // The combinations are matched on the TopfNr column when a pot is saved and on SubstratNr
  // otherwise.
  db::Rows kombinationen = database.OpenTable(
      "Topfsubstrat", QuoteIdentifier(TopfGespeichert ? "TopfNr" : "SubstratNr") + " = ?", {db::Value(materialNr)});
  if (!kombinationen.ok()) {
    *grund = kombinationen.error();
    return std::nullopt;
  }
  const auto partner = [&](const std::string& nr, bool topf) -> std::optional<Preisangabe> {
    // The new values replace only the material being saved, in its own role. Example: when pot "X"
    // is saved, TopfNr "X" takes neu, while the substrate is still read from the database.
    if (neu && topf == TopfGespeichert && nr == materialNr) return Preisangabe{neu->Bezug, neu->Preis};
    return PreisLesen(database, nr);
  };
  for (kombinationen.MoveFirst(); !kombinationen.Eof(); kombinationen.MoveNext()) {
    const std::string k = kombinationen.Field("MaterialNr").text();
    const std::string t = kombinationen.Field("TopfNr").text();
    const std::string s = kombinationen.Field("SubstratNr").text();
    // Rows missing any of the three numbers are skipped.
    if (k.empty() || t.empty() || s.empty()) continue;

    double volumen = 0.0;
    if (neu && TopfGespeichert && t == materialNr) {
      volumen = neu->Volumen;
    } else {
      const db::Value v =
          database.Scalar("SELECT " + QuoteIdentifier("Volumen") + " FROM " + QuoteIdentifier("Gefaesse") + " WHERE " +
                              QuoteIdentifier("MaterialNr") + " = ? ORDER BY rowid LIMIT 1",
                          {db::Value(t)});
      // A missing Gefaesse row gives a null value and volume 0, while a volume that is not a
      // number leaves this combination out.
      if (!v.isNull()) {
        const std::optional<double> zahl = v.number();
        if (!zahl) continue;
        volumen = *zahl;
      }
    }
    const std::optional<Preisangabe> topf = partner(t, true);
    const std::optional<Preisangabe> substrat = partner(s, false);
    if (!topf || !substrat) continue;
    // A pot Bezug other than 1 counts as 2, both for the factor and for the Bezug stored with the
    // combination.
    const int bezug = topf->Bezug == 1 ? 1 : 2;
    Kombinationspreis preis{.MaterialNr = k,
                            .Bezug = bezug,
                            .Preis = KombinationsPreis(topf->Preis, volumen, bezug, substrat->Bezug, substrat->Preis)};
    // The stored price follows the rule of the Preis column, as the combination editor's box does.
    if (!base::FeldGueltig(kPreis, preis.Preis)) {
      const db::Value name =
          database.Scalar("SELECT " + QuoteIdentifier("Materialname") + " FROM " + QuoteIdentifier("Material") +
                              " WHERE " + QuoteIdentifier("MaterialNr") + " = ? ORDER BY rowid LIMIT 1",
                          {db::Value(k)});
      data::ShowCritical("Der neue Preis der Kombination \"" + (name.isNull() ? k : name.text()) +
                         "\" muss eine Zahl " + base::BereichText(kPreis.bereich) +
                         " sein. Der Datensatz wurde nicht gespeichert.");
      // An empty *grund tells the caller the message was already shown; TopfSpeichern then focuses
      // no box.
      grund->clear();
      return std::nullopt;
    }
    preise.push_back(std::move(preis));
  }
  return preise;
}

bool KombinationspreiseSchreiben(db::Database& database, const std::vector<Kombinationspreis>& preise,
                                 std::string* grund) {
  for (const Kombinationspreis& p : preise) {
    db::Recordset zeile =
        database.OpenTable("Material", QuoteIdentifier("MaterialNr") + " = ?", {db::Value(p.MaterialNr)});
    if (!zeile.ok()) {
      *grund = zeile.error();
      return false;
    }
    // A combination without a Material row is skipped, not treated as an error.
    if (zeile.RecordCount() == 0) continue;
    zeile.MoveFirst();
    // Only the first Material row with the number is changed.
    if (!zeile.Edit() || !zeile.SetField("Bezug", p.Bezug) || !zeile.SetField("Preis", p.Preis) || !zeile.Update()) {
      *grund = zeile.error();
      return false;
    }
  }
  return true;
}

MaterialSpeicherergebnis TopfsubstratSpeichern(const MaterialKontext& kontext, TopfsubstratMaske* e) {
  // The name is checked before anything else, so a missing name is refused even when the price is
  // also wrong.
  if (e->txtName.empty()) {
    mdlFehler::MeldungNameFehlt();
    return {false, "txtName"};
  }
  if (e->txtKuerzel.empty()) e->txtKuerzel = masterdata::KuerzelAusName(e->txtName);
  // The total cost box must be a number within the kPreis range.
  const std::optional<double> preis =
      masterdata::ZahlPruefen(masterdata::kPreis, e->txtPreis, "Gesamtkosten (Gefäß + Substrat)");
  if (!preis) return {false, "txtPreis"};

  std::unique_ptr<const db::Database> database =
      data::OeffnenOderMelden(data::Datenbank::Material, masterdata::kDatensatzNichtGespeichert);
  if (!database) return {false, ""};
  if (!masterdata::NummerPruefen(*database, &e->txtCode, kontext)) return {false, ""};
  // The MaterialNr comes from the barcode only after NummerPruefen has checked it and may have
  // changed it.
  const std::string nr = masterdata::MaterialNrAusBarcode(e->txtCode);

  masterdata::MaterialZeile zeile;
  zeile.MaterialNr = nr;
  zeile.UeberPNr = "1001";
  zeile.Materialname = e->txtName;
  zeile.Kuerzel = e->txtKuerzel;
  zeile.Barcode = e->txtCode;
  zeile.Bemerkungen = e->txtBemerkung;
  zeile.Aktuell = e->chbAktuell;
  // Any option other than 1 stores Bezug 2.
  zeile.Bezug = e->opbBezug == 1 ? 1 : 2;
  zeile.Einheit = "1";
  zeile.Preis = db::Value(*preis);
  zeile.Wdh = "1";
  const bool ok = masterdata::MaterialSchreiben(
      kSpeichern, kontext, zeile, {"Topfsubstrat", "Material"}, [&](db::Database& ziel, std::string* grund) {
        // The Topfsubstrat row takes TopfNr and SubstratNr from the editor as they are.
        db::Recordset rs = ziel.OpenTable("Topfsubstrat");
        if (rs.ok() && rs.AddNew() && rs.SetField("MaterialNr", nr) && rs.SetField("TopfNr", e->TopfNr) &&
            rs.SetField("SubstratNr", e->SubstratNr) && rs.Update()) {
          return true;
        }
        *grund = rs.error();
        return false;
      });
  return {ok, ""};
}

}  // namespace tolvar::masterdata
