/*
 * Computes and stores the settings tab's overhead costs, either as one total or split over sites.
 * GesamtflaecheBerechnen and FlaechenSpezifischeGemeinkostenLaden read table Vantel of the Tolvar
 * database together with the site list in shared state. GemeinkostenAblegen places a dropped site
 * or site group into the grid rows and records the targeted row in the shared window state, where
 * GemeinkostenErgebnisUebernehmen reads it. FlaechenSpezifischeGemeinkostenSummieren and
 * GemeinkostenSpeichern check the grid amounts against the total with the same rule.
 * GemeinkostenSpeichern then writes the settings row, and for the per-site type also the sites'
 * Vantel amounts inside the same write callback.
 */
#include "settings/mdlGemeinkosten.h"

#include <algorithm>
#include <memory>

#include "base/field_rules.h"
#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/vantel_row.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlGemeinkosten {

namespace {

// Gives -1 for an empty site list, so the loops that run up to this index do nothing.
int LetzterStandortIndex() { return static_cast<int>(state().masters.StandortListe.size()) - 1; }

// The columns of table Vantel read and written here.
constexpr std::string_view kVantelStandortNr = data::Vantelspalte(&data::VantelSatz::StandortNr);
constexpr std::string_view kVantelWege = data::Vantelspalte(&data::VantelSatz::Wege);
constexpr std::string_view kVantelGemeinkosten = data::Vantelspalte(&data::VantelSatz::Gemeinkosten);

// The rules of the tab's boxes stand in the header, which the tab makes its boxes from; a blank
// amount of the grid stores the empty text (no overheads for the site).
constexpr base::Feldregel kStandortGemeinkosten{.leer = ""};

// Amounts of the grid: the sum of the rows that hold one; nullopt when one is refused.
std::optional<double> Betragssumme(const std::vector<GemeinkostenZeile>& grid) {
  // A blank amount counts as 0 through value_or, e.g. amounts "100", "" and "50" sum to 150; a
  // single refused amount makes the whole sum nullopt.
  double summe = 0;
  for (const GemeinkostenZeile& z : grid) {
    if (!base::FeldGueltig(kStandortGemeinkosten, z.Gemeinkosten)) return std::nullopt;
    summe += base::FeldZahl(kStandortGemeinkosten, z.Gemeinkosten).value_or(0.0);
  }
  return summe;
}

// The first amount of the grid its rule refuses ("" when none), for the message.
std::string_view ErsterFalscherBetrag(const std::vector<GemeinkostenZeile>& grid) {
  for (const GemeinkostenZeile& z : grid) {
    // Uses the same check as Betragssumme, so the text shown is the amount that made the sum fail.
    if (!base::FeldGueltig(kStandortGemeinkosten, z.Gemeinkosten)) return z.Gemeinkosten;
  }
  return {};
}

}  // namespace

std::optional<Flaechen> GesamtflaecheBerechnen() {
  State& st = state();
  std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::Tolvar);
  // A database or Vantel table that cannot be opened gives nullopt rather than zero areas.
  if (!database) return std::nullopt;
  db::Rows vantel = database->OpenTable("Vantel");
  if (!vantel.ok()) return std::nullopt;
  Flaechen f;
  const int last = LetzterStandortIndex();
  for (int i = 0; i <= last; ++i) {
    StandortSatz& s = st.masters.StandortListe[static_cast<std::size_t>(i)];
    // Only sites shown in the tree that are not group entries count toward the area.
    if (!s.ImBaum || s.Gliederungspunkt) continue;
    // A blank area is written back to the shared site record as "0", so this computation also
    // changes the site list.
    if (s.Flaeche.empty()) s.Flaeche = "0";
    const double flaeche = base::NumberOr(s.Flaeche, 0.0);
    f.Brutto += flaeche;
    // Vantel is scanned from its start for each site, and only the first matching row is used.
    // Wege is a percentage of the site's area, e.g. area 200 with Wege 15 adds 30. A null Wege
    // adds nothing.
    for (vantel.MoveFirst(); !vantel.Eof(); vantel.MoveNext()) {
      if (vantel[kVantelStandortNr].text() != s.StandortNr) continue;
      if (const std::optional<double> wege = vantel[kVantelWege].number()) {
        f.Wege += flaeche * *wege / 100.0;
      }
      break;
    }
  }
  // Netto is the gross area less the ways share summed over all counted sites.
  f.Netto = f.Brutto - f.Wege;
  return f;
}

std::optional<std::vector<GemeinkostenZeile>> FlaechenSpezifischeGemeinkostenLaden() {
  const State& st = state();
  std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::Tolvar);
  if (!database) return std::nullopt;
  db::Rows rs = database->OpenTable("Vantel");
  if (!rs.ok()) return std::nullopt;
  std::vector<GemeinkostenZeile> zeilen;
  const int last = LetzterStandortIndex();
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const db::Value& betrag = rs[kVantelGemeinkosten];
    const std::string text = betrag.text();
    // Rows with a null, blank or zero amount are left out, so a site whose amount was set to 0 by
    // FlaechenSpezifischeGemeinkostenLoeschen drops out of the grid.
    if (betrag.isNull() || text.empty() || betrag.number() == 0.0) continue;
    GemeinkostenZeile z{"", text, rs[kVantelStandortNr].text()};
    // The name stays empty when the site number is not in the site list.
    for (int i = 0; i <= last; ++i) {
      if (st.masters.StandortListe[static_cast<std::size_t>(i)].StandortNr == z.StandortNr) {
        z.Standortname = st.masters.StandortListe[static_cast<std::size_t>(i)].Standortname;
        break;
      }
    }
    zeilen.push_back(std::move(z));
  }
  return zeilen;
}

int GemeinkostenAblegen(std::vector<GemeinkostenZeile>* grid, const std::string& key) {
  State& st = state();
  const int last = LetzterStandortIndex();
  // The selection moves to the site with the dropped key when the list has one; otherwise the
  // previous selection stays.
  for (int i = 0; i <= last; ++i) {
    if (st.masters.StandortListe[static_cast<std::size_t>(i)].StandortNr == key) {
      st.selection.StandortIndex = i;
      break;
    }
  }
  std::vector<int> sites;
  // The key "Standort" takes every site shown in the tree except group entries and Sta1000.
  if (key == "Standort") {
    for (int j = 0; j <= last; ++j) {
      const StandortSatz& s = st.masters.StandortListe[static_cast<std::size_t>(j)];
      if (s.StandortNr != "Sta1000" && !s.Gliederungspunkt && s.ImBaum) sites.push_back(j);
    }
  } else if (const StandortSatz* g = At(st.masters.StandortListe, st.selection.StandortIndex);
             g != nullptr && g->StandortNr == key) {
    if (g->Gliederungspunkt) {
      // A group's members are found by the last four characters of its number, e.g. a number
      // ending in "0012" takes the shown sites whose UeberPNr is "0012".
      const std::string gruppe = base::RightChars(g->StandortNr, 4);
      for (int j = 0; j <= last; ++j) {
        const StandortSatz& s = st.masters.StandortListe[static_cast<std::size_t>(j)];
        if (s.UeberPNr == gruppe && s.ImBaum) sites.push_back(j);
      }
    } else {
      sites.push_back(st.selection.StandortIndex);
    }
  }

  // Each site either clears the amount of its existing row or fills the first row without a name;
  // when the grid has neither, that site is not placed. platziert is one-based and names the row
  // of the last site placed, and it stays 0 when no site found a row.
  int platziert = 0;
  for (int j : sites) {
    const StandortSatz& s = st.masters.StandortListe[static_cast<std::size_t>(j)];
    for (std::size_t k = 0; k < grid->size(); ++k) {
      GemeinkostenZeile& z = (*grid)[k];
      if (z.StandortNr == s.StandortNr) {  // listed already: ready for a new amount
        z.Gemeinkosten.clear();
        platziert = static_cast<int>(k) + 1;
        break;
      }
      if (z.Standortname.empty()) {
        z.Standortname = s.Standortname;
        z.StandortNr = s.StandortNr;
        platziert = static_cast<int>(k) + 1;
        break;
      }
    }
  }
  // The grid becomes the target of the next overheads result even when nothing was placed; row 0
  // then makes GemeinkostenErgebnisUebernehmen take no value.
  st.windows.StandortTabelleAktiv = true;
  st.windows.StandortTabelleZeile = platziert;
  return platziert;
}

void GemeinkostenUeberschreitungMelden() {
  data::ShowCritical(
      "Die einzelnen Flächen zugewiesenen Gemeinkosten sind höher als die gesamten "
      "Gemeinkosten.\n\r\n\rÜberprüfen Sie Ihre Eingaben.");
}

Summen FlaechenSpezifischeGemeinkostenSummieren(const std::string& gemeinkosten,
                                                const std::vector<GemeinkostenZeile>& grid) {
  Summen s;
  // An empty total counts as missing rather than invalid, and the grid is not checked in that
  // case.
  if (gemeinkosten.empty()) {
    mdlFehler::MeldungWerteFehlen();
    s.Status = GemeinkostenStatus::WerteFehlen;
    return s;
  }
  const std::optional<double> gesamt = base::FeldZahl(kGemeinkosten, gemeinkosten);
  const std::optional<double> summe = Betragssumme(grid);
  if (!gesamt || !summe) {
    // The message quotes the total when the total is refused, otherwise the first refused grid
    // amount.
    mdlFehler::MeldungWertePruefen(gesamt ? ErsterFalscherBetrag(grid) : std::string_view(gemeinkosten));
    s.Status = GemeinkostenStatus::Ungueltig;
    return s;
  }
  // An equal sum passes with a rest of zero, e.g. a total of 1000 with amounts 600 and 300 gives
  // Flaeche from 900 and Rest from 100, both formatted "0.00".
  if (*gesamt < *summe) {
    GemeinkostenUeberschreitungMelden();
    s.Status = GemeinkostenStatus::Ueberschreitung;
    return s;
  }
  s.Flaeche = base::Format(*summe, "0.00");
  s.Rest = base::Format(*gesamt - *summe, "0.00");
  return s;
}

namespace {

const data::Schreiber& kStandortLoeschen =
    data::Deklarieren({.befehl = "Einstellungen, Gemeinkosten: Auswahl löschen",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = "Die Gemeinkosten des Standorts konnten nicht gelöscht werden."});

}  // namespace

bool FlaechenSpezifischeGemeinkostenLoeschen(const std::string& standortNr) {
  return data::Schreiben(kStandortLoeschen, [&standortNr](data::Schreibvorgang& v) {
    db::Recordset rs = v.Datenbank().OpenTable("Vantel");
    // A missing Vantel table fails the write with the recordset's error.
    if (!rs.ok()) return v.Fehler(rs.error());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      // Only the first matching row is changed, and its amount is set to 0 rather than the row
      // being removed. A site with no Vantel row succeeds without any change.
      if (rs[kVantelStandortNr].text() == standortNr) {
        return (rs.Edit() && rs.SetField(kVantelGemeinkosten, 0) && rs.Update()) || v.Fehler(rs.error());
      }
    }
    return true;
  });
}

namespace {

const data::Schreiber& kGleichmaessig =
    data::Deklarieren({.befehl = "Einstellungen, Gemeinkosten: Speichern (Einheitliche Gemeinkostenverteilung)",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});
const data::Schreiber& kJeStandort =
    data::Deklarieren({.befehl = "Einstellungen, Gemeinkosten: Speichern (Flächenspezifische Gemeinkostenverteilung)",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = "Die Gemeinkosten der Standorte konnten nicht gespeichert werden."});

}  // namespace

GemeinkostenSpeicherergebnis GemeinkostenSpeichern(const GemeinkostenMaske& maske,
                                                   const std::vector<GemeinkostenZeile>& grid) {
  // Every box is checked before anything is taken over: a refusal leaves the settings as
  // they were.
  auto fehlt = [](Feld feld) {
    mdlFehler::MeldungWerteFehlen();
    return GemeinkostenSpeicherergebnis{GemeinkostenStatus::WerteFehlen, feld};
  };
  auto ungueltig = [](Feld feld, std::string_view text) {
    mdlFehler::MeldungWertePruefen(text);
    return GemeinkostenSpeicherergebnis{GemeinkostenStatus::Ungueltig, feld};
  };
  // The checks run in order: total, occupancy, the area of the chosen type, then the grid. The
  // first failure returns with the field that caused it, before any value is taken over.
  if (maske.Gemeinkosten.empty()) return fehlt(Feld::Gemeinkosten);
  const std::optional<double> gesamt = base::FeldZahl(kGemeinkosten, maske.Gemeinkosten);
  if (!gesamt) return ungueltig(Feld::Gemeinkosten, maske.Gemeinkosten);
  if (!base::FeldGueltig(kBelegungsregel, maske.Belegung)) return ungueltig(Feld::Belegung, maske.Belegung);
  const std::string* flaeche = nullptr;
  const base::Feldregel* flaechenRegel = nullptr;
  Feld flaechenFeld = Feld::Keins;
  // Typ 1 saves per site through kJeStandort, and any other Typ saves through kGleichmaessig. Only
  // Typ 0 and Typ 1 check and store an area.
  if (maske.Typ == 0) {
    flaeche = &maske.Flaeche;
    flaechenRegel = &kFlaeche;
    flaechenFeld = Feld::Flaeche;
  } else if (maske.Typ == 1) {
    flaeche = &maske.AktuelleFlaeche;
    flaechenRegel = &kAktuelleFlaeche;
    flaechenFeld = Feld::AktuelleFlaeche;
  }
  if (flaeche != nullptr && flaeche->empty()) return fehlt(flaechenFeld);
  if (flaeche != nullptr && !base::FeldGueltig(*flaechenRegel, *flaeche)) return ungueltig(flaechenFeld, *flaeche);
  // Only the per-site type checks the grid against the total, with the same outcome as
  // FlaechenSpezifischeGemeinkostenSummieren.
  if (maske.Typ == 1) {
    const std::optional<double> summe = Betragssumme(grid);
    if (!summe) return ungueltig(Feld::Tabelle, ErsterFalscherBetrag(grid));
    if (*gesamt < *summe) {
      GemeinkostenUeberschreitungMelden();
      return {GemeinkostenStatus::Ueberschreitung, Feld::Tabelle};
    }
  }

  // The confirmed values go to the settings row at once, not only when the program ends; per
  // site with the sites' amounts in the same transaction. Memory takes them after the commit.
  EinstellungenSatz e = state().enterprise.AktuelleEinstellungen;
  // e starts as a copy of the settings in memory, so fields the mask does not carry keep their
  // stored values; a blank year is stored as "0".
  e.Jahr = maske.Jahr.empty() ? "0" : maske.Jahr;
  e.Belegung = *base::FeldText(kBelegungsregel, maske.Belegung);
  e.Gemeinkosten = maske.Gemeinkosten;
  if (flaeche != nullptr) {
    // Gemeinkostentyp and Flaeche change only for types 0 and 1; for any other type the stored
    // ones remain.
    e.Gemeinkostentyp = maske.Typ == 0 ? "0" : "1";
    e.Flaeche = *flaeche;
  }
  if (maske.Typ != 1) {
    return {mdlDatenbank::EinstellungenSpeichern(kGleichmaessig, e) ? GemeinkostenStatus::Ok
                                                                    : GemeinkostenStatus::Fehler};
  }
  const bool ok = mdlDatenbank::EinstellungenSpeichern(kJeStandort, e, [&grid](data::Schreibvorgang& v) {
    db::Database& database = v.Datenbank();
    db::Recordset rs = database.OpenTable("Vantel");
    if (!rs.ok()) return v.Fehler(rs.error());
    for (const GemeinkostenZeile& z : grid) {
      // Grid rows with neither a name nor a number are skipped, and a row whose number has no
      // Vantel row is skipped without error.
      if (z.Standortname.empty() && z.StandortNr.empty()) continue;
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (rs[kVantelStandortNr].text() != z.StandortNr) continue;
        // The amount passes through the grid rule's FeldText, so a blank amount is stored as that
        // rule's leer value.
        if (!rs.Edit() || !rs.SetField(kVantelGemeinkosten, *base::FeldText(kStandortGemeinkosten, z.Gemeinkosten)) ||
            !rs.Update()) {
          // Some failures leave rs.error() empty, so the database's last error is used instead;
          // CancelUpdate drops the pending edit before the write is failed.
          const std::string fehler = rs.error().empty() ? database.LastError() : rs.error();
          rs.CancelUpdate();
          return v.Fehler(fehler);
        }
        break;
      }
    }
    return true;
  });
  return {ok ? GemeinkostenStatus::Ok : GemeinkostenStatus::Fehler};
}

}  // namespace tolvar::mdlGemeinkosten
