/*
 * Keeps the material cost per working hour of the standard activities in table ArbeitMaterial of
 * the Tolvar database. ArbeitMaterialLaden copies the table into the settings list the calculation
 * reads. ArbeitMaterialTabelleFuellen and ArbeitMaterialAblegen build the grid's rows from the
 * table and from tree drops; both match against the master StdTaetigkeitListe and its ImBaum flag.
 * ArbeitMaterialSpeichern runs every check before it opens a write run, then replaces stored rows
 * through a writer declared at namespace scope; ArbeitMaterialLoeschen uses a writer of its own.
 */
#include "settings/mdlMaterial.h"

#include <algorithm>
#include <memory>
#include <set>

#include "base/field_rules.h"
#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlMaterial {

namespace {

constexpr std::string_view kTabelle = "ArbeitMaterial";
constexpr std::string_view kKosten = "Kosten je Stunde";

// The cost per hour of a grid row: an amount of 0 or more; an empty cell stores the empty
// text, which the calculation reports as missing. The key filter lets "1,2,5" or a lone comma
// be typed, which the calculation could not read, so the save refuses them.
constexpr base::Feldregel kKostenJeStunde{.leer = ""};

// The last record of the list; -1 when it is empty.
int LetzterTaetigkeitsIndex(const MasterLists& stamm) { return static_cast<int>(stamm.StdTaetigkeitListe.size()) - 1; }

}  // namespace

bool ArbeitMaterialLaden() {
  State& st = state();
  // The list is reset before the database is opened, so a failed open or read leaves only default
  // records, not the previous contents.
  st.settings.ArbeitMaterialListe.assign(kArbeitMaterialElemente, ArbeitMaterialSatz{});
  std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::Tolvar);
  if (!database) return false;
  db::Rows rs = database->OpenTable(kTabelle);
  if (!rs.ok()) return false;
  std::size_t i = 0;
  // i counts the stored rows, so element i is the i-th row. Example: with 501 elements, row i =
  // 500 finds size 501 <= 501 and grows the list to 502, so element 501 stays a default record.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
    // Always one "0" element after the rows, so a scan meets the end of the list.
    if (st.settings.ArbeitMaterialListe.size() <= i + 1) st.settings.ArbeitMaterialListe.resize(i + 2);
    st.settings.ArbeitMaterialListe[i] = {rs["TaetigkeitNr"].text(), rs[kKosten].text()};
  }
  return true;
}

std::vector<KostenZeile> LeereKostenTabelle() { return std::vector<KostenZeile>(kArbeitMaterialDatenzeilen); }

std::vector<KostenZeile> ArbeitMaterialTabelleFuellen(bool* ok) {
  // ok is cleared first so every early return reports failure; it is set only after the whole
  // table was read.
  if (ok != nullptr) *ok = false;
  std::vector<KostenZeile> zeilen;
  const State& st = state();
  std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::Tolvar);
  if (!database) return zeilen;
  db::Rows rs = database->OpenTable(kTabelle);
  if (!rs.ok()) return zeilen;
  const int last = LetzterTaetigkeitsIndex(st.masters);
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    if (static_cast<int>(zeilen.size()) >= kArbeitMaterialDatenzeilen) break;
    const std::string nr = rs["TaetigkeitNr"].text();
    for (int i = 0; i <= last; ++i) {
      const StdTaetigkeitSatz& t = st.masters.StdTaetigkeitListe[static_cast<std::size_t>(i)];
      // A stored row whose number matches no activity in the tree is skipped and takes no grid
      // row; the first matching record gives the name.
      if (t.StdTaetigkeitNr == nr && t.ImBaum) {
        zeilen.push_back({t.Taetigkeit, rs[kKosten].text(), t.StdTaetigkeitNr});
        break;
      }
    }
  }
  if (ok != nullptr) *ok = true;
  return zeilen;
}

std::vector<int> AblageIndizes(const std::string& key, const MasterLists& stamm, Selection& auswahl) {
  const int last = LetzterTaetigkeitsIndex(stamm);
  std::vector<int> indizes;
  for (int i = 0; i <= last; ++i) {
    if (stamm.StdTaetigkeitListe[static_cast<std::size_t>(i)].StdTaetigkeitNr == key) {
      auswahl.StdTaetigkeitIndex = i;
      break;
    }
  }
  if (key == "Taetigkeit") {
    for (int i = 0; i <= last; ++i) {
      const StdTaetigkeitSatz& t = stamm.StdTaetigkeitListe[static_cast<std::size_t>(i)];
      if (!t.Gliederungspunkt && t.ImBaum) indizes.push_back(i);
    }
    return indizes;
  }
  const int sel = auswahl.StdTaetigkeitIndex;
  const StdTaetigkeitSatz* gewaehlt = At(stamm.StdTaetigkeitListe, sel);
  // The selection may be left over from an earlier call, so the record at sel is used only when
  // its number is key itself.
  if (gewaehlt == nullptr || gewaehlt->StdTaetigkeitNr != key) return indizes;  // the key names no record
  if (!gewaehlt->Gliederungspunkt) return {sel};
  // Members name their group by its last four characters: for a group numbered "AB1234" the
  // members are the records in the tree whose UeberPNr is "1234".
  const std::string gruppe = base::RightChars(gewaehlt->StdTaetigkeitNr, 4);
  for (int i = 0; i <= last; ++i) {
    const StdTaetigkeitSatz& t = stamm.StdTaetigkeitListe[static_cast<std::size_t>(i)];
    if (t.UeberPNr == gruppe && t.ImBaum) indizes.push_back(i);
  }
  return indizes;
}

void ArbeitMaterialAblegen(std::vector<KostenZeile>* grid, const std::string& key, const MasterLists& stamm,
                           Selection& auswahl) {
  for (int index : AblageIndizes(key, stamm, auswahl)) {
    const StdTaetigkeitSatz& t = stamm.StdTaetigkeitListe[static_cast<std::size_t>(index)];
    // Each record scans the grid from the top for the first free row; a record already in the grid
    // is placed again.
    for (KostenZeile& zeile : *grid) {
      if (zeile.Taetigkeit.empty()) {
        zeile.Taetigkeit = t.Taetigkeit;
        zeile.TaetigkeitNr = t.StdTaetigkeitNr;
        break;
      }
    }
  }
}

std::string KostenTaste(const std::string& text, int keyAscii) {
  if (keyAscii == 8) return text.empty() ? text : text.substr(0, text.size() - 1);
  // Only digits and the comma pass, so "12" followed by ',' and '5' gives "12,5", while a dot or a
  // minus sign leaves the text as it was.
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == ',') {
    return text + static_cast<char>(keyAscii);
  }
  return text;
}

namespace {

const data::Schreiber& kLoeschen =
    data::Deklarieren({.befehl = "Einstellungen, Sachkosten: Löschen (Materialkosten der Tätigkeiten)",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = "Die Kosten der Tätigkeit konnten nicht gelöscht werden."});
const data::Schreiber& kSpeichern = data::Deklarieren(
    {.befehl = "Einstellungen, Sachkosten: Speichern (Materialkosten der Tätigkeiten)",
     .datei = data::Datenbank::Tolvar,
     .fehlertext =
         "Die Kosten der Tätigkeiten konnten nicht gespeichert werden. Die gespeicherten Kosten bleiben unverändert."});

}  // namespace

bool ArbeitMaterialLoeschen(const std::string& taetigkeitNr) {
  if (taetigkeitNr.empty()) return true;
  return data::Schreiben(kLoeschen, [&taetigkeitNr](data::Schreibvorgang& v) {
    db::Recordset rs = v.Datenbank().OpenTable(kTabelle);
    if (!rs.ok()) return v.Fehler(rs.error());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      const db::Value& w = rs["TaetigkeitNr"];
      // Only the first matching row is deleted; a failed Delete hands the recordset's error to
      // v.Fehler, whose result becomes the lambda's result.
      if (!w.isNull() && w.text() == taetigkeitNr) return rs.Delete() || v.Fehler(rs.error());
    }
    return true;
  });
}

ArbeitMaterialSpeicherStatus ArbeitMaterialSpeichern(const std::vector<KostenZeile>& grid, int* falscheZeile) {
  // Duplicate numbers among the rows from the top down to the first without a number.
  std::set<std::string> nummern;
  for (const KostenZeile& z : grid) {
    // The scan stops at the first row without a number, so numbers below such a gap are not
    // compared.
    if (z.TaetigkeitNr.empty()) break;
    if (!nummern.insert(z.TaetigkeitNr).second) {
      mdlFehler::MeldungTaetigkeitKostenDoppelt();
      return ArbeitMaterialSpeicherStatus::Doppelt;
    }
  }
  for (std::size_t i = 0; i < grid.size() && !grid[i].Taetigkeit.empty(); ++i) {
    if (base::FeldGueltig(kKostenJeStunde, grid[i].Kosten)) continue;
    mdlFehler::MeldungWertePruefen(grid[i].Kosten);
    if (falscheZeile != nullptr) *falscheZeile = static_cast<int>(i) + 1;
    return ArbeitMaterialSpeicherStatus::Ungueltig;
  }

  // The activities whose stored rows the grid stands for.
  const State& st = state();
  // Every activity in the tree is replaced even when its row was removed from the grid, so
  // clearing a row deletes its stored cost.
  std::set<std::string> ersetzt;
  const int last = LetzterTaetigkeitsIndex(st.masters);
  for (int i = 0; i <= last; ++i) {
    const StdTaetigkeitSatz& t = st.masters.StdTaetigkeitListe[static_cast<std::size_t>(i)];
    if (t.ImBaum) ersetzt.insert(t.StdTaetigkeitNr);
  }
  std::vector<const KostenZeile*> neu;
  for (const KostenZeile& z : grid) {
    if (z.Taetigkeit.empty()) break;
    // Grid activities join the set even when they are not in the tree, so their old rows cannot
    // stay beside the new ones.
    ersetzt.insert(z.TaetigkeitNr);
    neu.push_back(&z);
  }

  // Replaces the rows of the activities `ersetzt` by `neu` in the runner's one transaction;
  // a failure is said there, and nothing is written.
  const bool ok = data::Schreiben(kSpeichern, [&](data::Schreibvorgang& v) {
    db::Database& database = v.Datenbank();
    db::Recordset rs = database.OpenTable(kTabelle);
    const auto fehler = [&] { return v.Fehler(rs.error().empty() ? database.LastError() : rs.error()); };
    if (!rs.ok()) return fehler();
    rs.MoveFirst();
    // Delete leaves the position on the following row, so MoveNext is called only for rows that
    // are kept.
    while (!rs.Eof()) {
      if (ersetzt.count(rs["TaetigkeitNr"].text()) > 0) {
        if (!rs.Delete()) return fehler();
      } else {
        rs.MoveNext();
      }
    }
    for (const KostenZeile* z : neu) {
      // FeldText is dereferenced without a check because every row in neu passed FeldGueltig with
      // the same rule in the loop above, which stops at the same first row without a name.
      if (!rs.AddNew() || !rs.SetField("TaetigkeitNr", z->TaetigkeitNr) ||
          !rs.SetField(kKosten, *base::FeldText(kKostenJeStunde, z->Kosten)) || !rs.Update()) {
        return fehler();
      }
    }
    return true;
  });
  return ok ? ArbeitMaterialSpeicherStatus::Gespeichert : ArbeitMaterialSpeicherStatus::Fehler;
}

}  // namespace tolvar::mdlMaterial
