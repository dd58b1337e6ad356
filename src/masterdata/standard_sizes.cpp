/*
 * Loads, lists, adds, changes and deletes standard pot sizes, each a name and a volume text, in
 * the Standardgroessen table of the material database. A VolumenFormular carries the editor's
 * boxes (txt…), the selected size as it is stored (tmp…), and NeuesVolumen, which decides whether
 * a save adds a row or replaces the tmp pair. GroesseAuswaehlen, VolumenNeu, VolumenSpeichern and
 * VolumenLoeschen keep these three in step. Writes run through data::Schreiben with the two
 * declared writers, and reads run through data::Lesen or data::Oeffnen.
 */
#include "masterdata/standard_sizes.h"

#include <memory>
#include <set>
#include <string_view>

#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"

namespace tolvar::masterdata {

namespace {

using db::QuoteIdentifier;

const std::string kTabelle = "Standardgroessen";

std::string Materialpfad() { return state().enterprise.AktuelleEinstellungen.MaterialPfad; }

// A size that was not stored, with the file and the cause: `beschaedigt`, the damage a
// collector held for the file, where there is one.
void Melden(const std::string& grund, const std::string& beschaedigt = {}) {
  data::ShowCritical(data::Datenbankfehler("Die Standardgröße wurde nicht gespeichert.", data::Datenbank::Material,
                                           Materialpfad(), grund, beschaedigt));
}

const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Standardgefäße: Speichern",
                                                       .datei = data::Datenbank::Material,
                                                       .fehlertext = "Die Standardgröße wurde nicht gespeichert."});
const data::Schreiber& kLoeschen = data::Deklarieren({.befehl = "Standardgefäße: Löschen",
                                                      .datei = data::Datenbank::Material,
                                                      .fehlertext = "Die Standardgröße wurde nicht gelöscht."});

// Adds one row with the pair; on failure, the recordset's error goes to *grund and the result is
// false.
bool Anhaengen(db::Database& database, const std::string& bezeichnung, const std::string& volumen, std::string* grund) {
  db::Recordset rs = database.OpenTable(kTabelle);
  const bool ok = rs.ok() && rs.AddNew() && rs.SetField("Bezeichnung", bezeichnung) &&
                  rs.SetField("Volumen", volumen) && rs.Update();
  if (!ok) *grund = rs.error();
  return ok;
}

// The rows equal to the pair, in table order.
db::Recordset Gleiche(db::Database& database, const std::string& bezeichnung, const std::string& volumen) {
  return database.OpenTable(kTabelle,
                            QuoteIdentifier("Bezeichnung") + " = ? AND " + QuoteIdentifier("Volumen") + " = ?",
                            {db::Value(bezeichnung), db::Value(volumen)});
}

// Clearing tmp as well as txt means no stored size is selected afterwards.
void Leeren(VolumenFormular* f) {
  f->txtBezeichnung.clear();
  f->txtVolumen.clear();
  f->tmpBezeichnung.clear();
  f->tmpVolumen.clear();
}

}  // namespace

std::optional<std::vector<StandardgroesseSatz>> StandardgroessenLaden() {
  std::vector<StandardgroesseSatz> groessen;
  std::string grund;
  std::string tabellenfehler;
  const bool gelesen = data::Lesen(
      data::Datenbank::Material,
      [&groessen, &tabellenfehler](const db::Database& database) {
        // The list starts empty in each run of the callback, so a second run does not list rows
        // twice.
        groessen.clear();
        db::Rows rs = database.OpenTable(kTabelle);
        if (!rs.ok()) {
          tabellenfehler = rs.error();
          return false;
        }
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
          groessen.push_back({rs.Field("Bezeichnung").text(), rs.Field("Volumen").text()});
        }
        return true;
      },
      {}, &grund);
  if (gelesen) return groessen;
  // A file another program holds is said, with the file; damage is said by the reader as it
  // meets it.
  if (grund.empty()) grund = tabellenfehler;
  // Any other cause returns nullopt with no message from here.
  if (sys::Belegt(grund))
    data::ShowCritical(data::Datenbankfehler("Die Standardgrößen konnten nicht gelesen werden.",
                                             data::Datenbank::Material, Materialpfad(), grund));
  return std::nullopt;
}

std::vector<VolumenKnoten> VolumenKnotenBilden(const std::vector<StandardgroesseSatz>& groessen) {
  std::vector<VolumenKnoten> knoten;
  // The root key is reserved from the start so that no size can take it.
  std::set<std::string> vergeben{kVolumenWurzelSchluessel};
  for (const StandardgroesseSatz& g : groessen) {
    const std::string basis = g.Bezeichnung + g.Volumen;
    std::string schluessel = basis;
    // Example: two rows "Topf" with volume "1" get the keys "Topf1" and "Topf1#2". Because name
    // and volume are joined without a separator, "Topf1" with an empty volume also collides and
    // gets a suffix.
    for (int n = 2; vergeben.count(schluessel) > 0; ++n) schluessel = basis + "#" + std::to_string(n);
    vergeben.insert(schluessel);
    knoten.push_back({schluessel, g.Bezeichnung + "   " + g.Volumen + " Liter", g});
  }
  return knoten;
}

void GroesseAuswaehlen(VolumenFormular* f, const StandardgroesseSatz* groesse) {
  // NeuesVolumen is reset even without a size, and the boxes are then left as they were.
  f->NeuesVolumen = false;
  if (groesse == nullptr) return;
  f->txtBezeichnung = groesse->Bezeichnung;
  f->txtVolumen = groesse->Volumen;
  f->tmpBezeichnung = f->txtBezeichnung;
  f->tmpVolumen = f->txtVolumen;
}

// The tmp pair is kept, but NeuesVolumen now makes a save add a row instead of replacing it.
void VolumenNeu(VolumenFormular* f) {
  f->NeuesVolumen = true;
  f->txtBezeichnung.clear();
  f->txtVolumen.clear();
}

VolumenSpeicherStatus VolumenSpeichern(VolumenFormular* f) {
  // A size is saved only when both boxes hold text.
  if (f->txtBezeichnung.empty() || f->txtVolumen.empty()) return VolumenSpeicherStatus::Nichts;

  if (f->NeuesVolumen) {
    {
      // The question about a name given twice comes before anything is written. The material
      // database opens through the reader door: the program's own database, found damaged,
      // opens restored, and its restore is said once. Damage found otherwise is said in the
      // one message that the size was not stored.
      const std::string pfad = Materialpfad();
      data::BeschaedigungenSammeln beschaedigungen;
      std::string grund;
      std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::Material, pfad, &grund);
      if (!database) {
        Melden(grund, beschaedigungen.Nehmen(pfad));
        return VolumenSpeicherStatus::Fehler;
      }
      db::Rows rs = database->OpenTable(kTabelle);
      if (!rs.ok()) {
        Melden(rs.error(), beschaedigungen.Nehmen(pfad));
        return VolumenSpeicherStatus::Fehler;
      }
      // Each row with the same name either ends the save as already present (same volume) or asks
      // again (other volume). A No to any of these questions refuses the save.
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (rs.Field("Bezeichnung").text() != f->txtBezeichnung) continue;
        if (rs.Field("Volumen").text() == f->txtVolumen) return VolumenSpeicherStatus::Vorhanden;
        if (!data::AskYesNo(std::string("Die eingegebene Bezeichnung existiert bereits.") + "\n\r\n\r" +
                                "Wollen Sie denselben Namen für 2 unterschiedliche Gefäße vergeben?",
                            data::kMeldungTitel, /*questionIcon=*/false)) {
          return VolumenSpeicherStatus::Abgelehnt;
        }
      }
      // Rows that failed to read: the table was not read whole, and nothing is added.
      if (beschaedigungen.Haelt(pfad)) {
        Melden(rs.error(), beschaedigungen.Nehmen(pfad));
        return VolumenSpeicherStatus::Fehler;
      }
    }
    const bool ok = data::Schreiben(kSpeichern, [f](data::Schreibvorgang& v) {
      std::string grund;
      return Anhaengen(v.Datenbank(), f->txtBezeichnung, f->txtVolumen, &grund) || v.Fehler(grund);
    });
    if (!ok) return VolumenSpeicherStatus::Fehler;
    // After adding, the new size counts as the stored one, so the next save changes it instead of
    // adding again.
    f->NeuesVolumen = false;
    f->tmpBezeichnung = f->txtBezeichnung;
    f->tmpVolumen = f->txtVolumen;
    return VolumenSpeicherStatus::Hinzugefuegt;
  }

  const bool ok = data::Schreiben(kSpeichern, [f](data::Schreibvorgang& v) {
    db::Database& database = v.Datenbank();
    // Only the first row equal to the stored pair is deleted. When none matches, nothing is
    // deleted and the new pair is still added.
    db::Recordset alt = Gleiche(database, f->tmpBezeichnung, f->tmpVolumen);
    if (!alt.ok()) return v.Fehler(alt.error());
    if (alt.RecordCount() > 0) {
      alt.MoveFirst();
      if (!alt.Delete()) return v.Fehler(alt.error());
    }
    // The boxes' size is listed once at most: when another row holds it already, the change
    // only removes the replaced size.
    db::Recordset gleich = Gleiche(database, f->txtBezeichnung, f->txtVolumen);
    if (!gleich.ok()) return v.Fehler(gleich.error());
    std::string grund;
    // Example: changing ("A","1") to ("A","2") while ("A","2") already exists only deletes
    // ("A","1").
    return gleich.RecordCount() > 0 || Anhaengen(database, f->txtBezeichnung, f->txtVolumen, &grund) || v.Fehler(grund);
  });
  if (!ok) return VolumenSpeicherStatus::Fehler;
  // The stored pair follows the boxes so that the next change or delete finds the row just
  // written.
  f->tmpBezeichnung = f->txtBezeichnung;
  f->tmpVolumen = f->txtVolumen;
  return VolumenSpeicherStatus::Geaendert;
}

bool VolumenLoeschen(VolumenFormular* f) {
  // A size not yet saved is only cleared, and nothing is written.
  if (f->NeuesVolumen) {
    Leeren(f);
    return true;
  }
  bool keine = false;
  const bool ok = data::Schreiben(kLoeschen, [f, &keine](data::Schreibvorgang& v) {
    db::Recordset rs = Gleiche(v.Datenbank(), f->tmpBezeichnung, f->tmpVolumen);
    if (!rs.ok()) return v.Fehler(rs.error());
    if (rs.RecordCount() == 0) {
      keine = true;
      // When no row matches, the write is cancelled and the delete still reports success; keine is
      // checked before ok for this reason.
      return v.Abbrechen();
    }
    rs.MoveFirst();
    return rs.Delete() || v.Fehler(rs.error());
  });
  if (keine) return true;
  if (!ok) return false;
  // After a delete, the form is in new mode with empty boxes.
  f->NeuesVolumen = true;
  Leeren(f);
  return true;
}

}  // namespace tolvar::masterdata
