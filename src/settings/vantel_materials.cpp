/*
 * Loads, shows, stores and deletes the fuels and greenhouse coverings of the Vantel heating-model
 * database, and stores the electricity price of the settings row. The loaders copy each table's
 * rows as text into the lists of state().settings. The Eintragen functions turn a window of those
 * lists into the five editor rows and format the numbers for display. A save first checks that the
 * required boxes are filled, then checks the number boxes against their rules in box order, and
 * only then opens a writer transaction that appends or edits one row. Deletes also run through a
 * declared writer, which carries the failure text shown to the user.
 */
#include "settings/vantel_materials.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "base/field_rules.h"
#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::settings {

namespace {

constexpr std::string_view kHeiz = "Heizmaterialien";
constexpr std::string_view kGwh = "GWHMaterial";

constexpr std::string_view kBrennstoffNichtGespeichert =
    "Der Brennstoff konnte nicht gespeichert werden. Die gespeicherten Brennstoffe bleiben unverändert.";
constexpr std::string_view kEindeckungNichtGespeichert =
    "Die Eindeckung konnte nicht gespeichert werden. Die gespeicherten Eindeckungen bleiben unverändert.";

// The rows of `table` of the heating-model database in use, each read by `lesen`; the default
// restored as it was found damaged is read again at once.
template <typename T, typename Lesen>
std::optional<int> Laden(std::vector<T>* liste, std::string_view table, Lesen lesen) {
  // The list is reset before the read. After a failed read it therefore holds only default
  // entries, and after a successful one the entries past the returned count stay default, so
  // callers must go by the count, not liste->size().
  liste->assign(kVantelListenElemente, T{});
  // Declared outside the callback so the count survives it; it stays 0 when the table does not
  // open.
  std::size_t i = 0;
  const bool gelesen = data::Lesen(data::Datenbank::Vantel, [&](const db::Database& database) {
    db::Rows rs = database.OpenTable(table);
    if (!rs.ok()) return false;
    for (i = 0, rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
      if (liste->size() <= i) liste->resize(i + 1);
      (*liste)[i] = lesen(rs);
    }
    return true;
  });
  if (!gelesen) return std::nullopt;
  return static_cast<int>(i);
}

// Scans every row, since the highest Nummer need not be the last one; a Nummer that is no number
// is skipped. Example: Nummer 3, 7, 5 gives 8; an empty table leaves hoechste at 0 and gives 1.
std::optional<int> NaechsteNummer(std::string_view table) {
  double hoechste = 0;
  const bool gelesen = data::Lesen(data::Datenbank::Vantel, [&](const db::Database& database) {
    db::Rows rs = database.OpenTable(table);
    if (!rs.ok()) return false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      if (const std::optional<double> n = rs["Nummer"].number()) hoechste = std::max(hoechste, *n);
    }
    return true;
  });
  if (!gelesen) return std::nullopt;
  const double naechste = base::Int(hoechste) + 1;
  // A highest Nummer of 32767 would give 32768, so the result is nullopt instead of a number the
  // 16-bit range cannot hold.
  if (naechste > INT16_MAX) return std::nullopt;
  return static_cast<int>(naechste);
}

// A stored value formatted for its box; text that is no number is shown as stored.
std::string Formatiert(const std::string& text, std::string_view muster) {
  // Example: "abc" does not parse and is returned unchanged, so the editor still shows what is
  // stored.
  const std::optional<double> n = base::ParseNumber(text);
  return n ? base::Format(*n, muster) : text;
}

// A value of row 1 outside its rule: reported, and the box named for the window.
VantelSpeicherStatus Abgelehnt(VantelFeld feld, std::string_view text, VantelFeld* falsch) {
  // `falsch` may be null, the header's default, when the caller does not need the box.
  mdlFehler::MeldungWertePruefen(text);
  if (falsch != nullptr) *falsch = feld;
  return VantelSpeicherStatus::Ungueltig;
}

// The first of `felder` (numbered from 1 in their order) that its rule refuses, and its text;
// 0 when all pass.
std::pair<VantelFeld, std::string_view> ErsteAbgelehnte(std::initializer_list<base::Feldinhalt> felder) {
  // Example: Heizwert passes and Brennwert "x" fails, giving {2, "x"}; the price is then not
  // checked at all.
  VantelFeld nummer = 1;
  for (const base::Feldinhalt& e : felder) {
    if (!base::FeldGueltig(e.regel, e.text)) return {nummer, e.text};
    ++nummer;
  }
  return {0, {}};
}

// The first row of `rs` whose `column` equals `wert` as text; false when none.
bool Suchen(db::Recordset* rs, std::string_view column, const std::string& wert) {
  // On a match the recordset is left on that row, which lets Schreiben call Edit and Loeschen call
  // Delete right after. Null cells never match, and without a match the cursor ends at Eof.
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    const db::Value& v = (*rs)[column];
    if (!v.isNull() && v.text() == wert) return true;
  }
  return false;
}

// The engine's text of a failed step on `rs`.
std::string Grund(const db::Rows& rs, const db::Database& database) {
  return rs.error().empty() ? database.LastError() : rs.error();
}

const data::Schreiber& kBrennstoffSpeichern = data::Deklarieren({.befehl = "Brennstoff-Verwaltung: Speichern",
                                                                 .datei = data::Datenbank::Vantel,
                                                                 .fehlertext = kBrennstoffNichtGespeichert});
const data::Schreiber& kBrennstoffLoeschen = data::Deklarieren(
    {.befehl = "Brennstoff-Verwaltung: Löschen",
     .datei = data::Datenbank::Vantel,
     .fehlertext = "Der Brennstoff konnte nicht gelöscht werden. Die gespeicherten Brennstoffe bleiben unverändert."});
const data::Schreiber& kEindeckungSpeichern = data::Deklarieren({.befehl = "GWH-Materialverwaltung: Speichern",
                                                                 .datei = data::Datenbank::Vantel,
                                                                 .fehlertext = kEindeckungNichtGespeichert});
const data::Schreiber& kEindeckungLoeschen = data::Deklarieren(
    {.befehl = "GWH-Materialverwaltung: Löschen",
     .datei = data::Datenbank::Vantel,
     .fehlertext = "Die Eindeckung konnte nicht gelöscht werden. Die gespeicherten Eindeckungen bleiben unverändert."});
const data::Schreiber& kStrom =
    data::Deklarieren({.befehl = "Einstellungen, Energie/GWH Material: Speichern (Elektrische Energie)",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});

// Appends (neu) or changes a row of `table` with `felder`; see the header. A failure is said
// in the writer's message.
template <typename Felder>
VantelSpeicherStatus Schreiben(const data::Schreiber& schreiber, std::string_view table, std::string_view nameSpalte,
                               const std::string& name, bool neu, int neueNummer, const std::string& nummer,
                               Felder felder) {
  bool doppelt = false;
  const bool ok = data::Schreiben(schreiber, [&](data::Schreibvorgang& v) {
    db::Database& database = v.Datenbank();
    db::Recordset rs = database.OpenTable(table);
    // Every failure path goes through this lambda. It reads the reason first, then discards any
    // pending AddNew or Edit, then reports through the transaction so that the writer's failure
    // text is shown.
    const auto fehler = [&] {
      const std::string grund = Grund(rs, database);
      rs.CancelUpdate();
      return v.Fehler(grund);
    };
    if (!rs.ok()) return fehler();
    if (neu) {
      // The name is compared as exact text, so names that differ only in case or spaces count as
      // different. Aborting leaves the table unchanged.
      if (Suchen(&rs, nameSpalte, name)) {
        doppelt = true;
        return v.Abbrechen();
      }
      if (!rs.AddNew() || !rs.SetField("Nummer", neueNummer)) return fehler();
    } else {
      // No row has this Nummer: the transaction ends without writing, and the caller gets
      // Gespeichert.
      if (!Suchen(&rs, "Nummer", nummer)) return true;
      if (!rs.Edit()) return fehler();
    }
    if (!rs.SetField(nameSpalte, name) || !felder(rs) || !rs.Update()) return fehler();
    return true;
  });
  if (ok) return VantelSpeicherStatus::Gespeichert;
  // A transaction that did not finish is a duplicate only when the flag was set; every other case,
  // including a table that fails to open, is Fehler.
  return doppelt ? VantelSpeicherStatus::NameDoppelt : VantelSpeicherStatus::Fehler;
}

bool Loeschen(const data::Schreiber& schreiber, std::string_view table, const std::string& nummer) {
  return data::Schreiben(schreiber, [&](data::Schreibvorgang& v) {
    db::Recordset rs = v.Datenbank().OpenTable(table);
    // An empty nummer, or a Nummer that is not in the table, ends successfully without deleting.
    // Otherwise Suchen has left the cursor on the match, so Delete removes exactly that row.
    if (rs.ok() && (nummer.empty() || !Suchen(&rs, "Nummer", nummer))) return true;
    if (rs.ok() && rs.Delete()) return true;
    return v.Fehler(Grund(rs, v.Datenbank()));
  });
}

}  // namespace

std::optional<int> BrennstoffLaden() {
  return Laden(&state().settings.BrennstoffListe, kHeiz, [](const db::Rows& rs) {
    return BrennstoffSatz{.Nummer = rs["Nummer"].text(),
                          .Brennstoffart = rs["Brennstoffart"].text(),
                          .UntererBrennwert = rs["Unterer Brennwert"].text(),
                          .ObererBrennwert = rs["Oberer Brennwert"].text(),
                          .Preis = rs["Preis"].text()};
  });
}

std::optional<int> EindeckungLaden() {
  return Laden(&state().settings.EindeckungListe, kGwh, [](const db::Rows& rs) {
    return EindeckungSatz{.Nummer = rs["Nummer"].text(),
                          .Material = rs["Material"].text(),
                          .kWert = rs["k-Wert"].text(),
                          .Durchlaessigkeit = rs["Durchlässigkeit"].text(),
                          .Eignung = rs["Eignung"].text()};
  });
}

std::optional<int> BrennstoffID() { return NaechsteNummer(kHeiz); }
std::optional<int> EindeckungID() { return NaechsteNummer(kGwh); }

std::array<BrennstoffZeile, kEditorZeilen> BrennstoffEintragen(int index, int startzeile, const SettingsLists& listen) {
  std::array<BrennstoffZeile, kEditorZeilen> zeilen{};
  const std::vector<BrennstoffSatz>& liste = listen.BrennstoffListe;
  // A negative index is raised to 0 and a start row below 1 to 1. Example: index 3, startzeile 2
  // and a list of 5 put entry 3 in row 2 and entry 4 in row 3, while rows 1, 4 and 5 stay empty.
  int i = std::max(index, 0);
  for (int z = std::max(startzeile, 1); z <= kEditorZeilen; ++z, ++i) {
    if (i >= static_cast<int>(liste.size())) break;
    const BrennstoffSatz& s = liste[static_cast<std::size_t>(i)];
    zeilen[static_cast<std::size_t>(z - 1)] = {.Name = s.Brennstoffart,
                                               .Heizwert = Formatiert(s.UntererBrennwert, "0.0"),
                                               .Brennwert = Formatiert(s.ObererBrennwert, "0.0"),
                                               .Preis = Formatiert(s.Preis, "0.00")};
  }
  return zeilen;
}

std::array<EindeckungZeile, kEditorZeilen> EindeckungEintragen(int index, int startzeile, const SettingsLists& listen) {
  std::array<EindeckungZeile, kEditorZeilen> zeilen{};
  const std::vector<EindeckungSatz>& liste = listen.EindeckungListe;
  int i = std::max(index, 0);
  for (int z = std::max(startzeile, 1); z <= kEditorZeilen; ++z, ++i) {
    if (i >= static_cast<int>(liste.size())) break;
    const EindeckungSatz& s = liste[static_cast<std::size_t>(i)];
    // Dach is checked only when Eignung parses as 1 or -1; "0", an empty text or any other number
    // leave it unchecked. The save writes it back as 1 or 0.
    const std::optional<double> eignung = base::ParseNumber(s.Eignung);
    zeilen[static_cast<std::size_t>(z - 1)] = {.Name = s.Material,
                                               .kWert = Formatiert(s.kWert, "0.0"),
                                               .Licht = Formatiert(s.Durchlaessigkeit, "0.0"),
                                               .Dach = eignung && std::fabs(*eignung) == 1.0};
  }
  return zeilen;
}

// Example with anzahl 10: index 2 with FuenfZurueck gives -3, which is raised to 0, and index 8
// with FuenfVor gives 12, which is lowered to 9. With anzahl 0 the upper bound is -1 and the lower
// bound wins, giving 0.
int NeuerIndex(int index, int anzahl, Schritt schritt) {
  int neu = index;
  switch (schritt) {
    case Schritt::Zurueck:
      neu = index - 1;
      break;
    case Schritt::Vor:
      neu = index + 1;
      break;
    case Schritt::FuenfZurueck:
      neu = index - 5;
      break;
    case Schritt::FuenfVor:
      neu = index + 4;
      break;
  }
  neu = std::min(neu, anzahl - 1);
  return std::max(neu, 0);
}

std::string BrennstoffDoppeltMeldung() {
  return "Der eingegebene Brennstoffname existiert bereits.\n\r\n\r"
         "Sie müssen einen eindeutigen Namen vergeben";
}

std::string EindeckungDoppeltMeldung() {
  return "Die eingegebene Eindeckung existiert bereits.\n\r\n\r"
         "Sie müssen einen eindeutigen Namen vergeben";
}

VantelSpeicherStatus BrennstoffSpeichern(const BrennstoffZeile& zeile, bool neu, int neueNummer,
                                         const std::string& nummer, VantelFeld* falsch) {
  // Emptiness is checked before the number rules, so a blank box gets the missing-values message
  // and not the invalid-value one.
  if (zeile.Name.empty() || zeile.Heizwert.empty() || zeile.Brennwert.empty() || zeile.Preis.empty()) {
    mdlFehler::MeldungWerteFehlen();
    return VantelSpeicherStatus::WerteFehlen;
  }
  const auto [feld, text] =
      ErsteAbgelehnte({{kHeizwert, zeile.Heizwert}, {kBrennwert, zeile.Brennwert}, {kBrennstoffpreis, zeile.Preis}});
  if (feld != 0) return Abgelehnt(feld, text, falsch);
  // The boxes' texts are written as typed; the rules above only decide whether they may be
  // written.
  return Schreiben(kBrennstoffSpeichern, kHeiz, "Brennstoffart", zeile.Name, neu, neueNummer, nummer,
                   [&](db::Recordset& rs) {
                     return rs.SetField("Unterer Brennwert", zeile.Heizwert) &&
                            rs.SetField("Oberer Brennwert", zeile.Brennwert) && rs.SetField("Preis", zeile.Preis);
                   });
}

VantelSpeicherStatus EindeckungSpeichern(EindeckungZeile* zeile, bool neu, int neueNummer, const std::string& nummer,
                                         VantelFeld* falsch) {
  if (zeile->Name.empty() || zeile->kWert.empty()) {
    mdlFehler::MeldungWerteFehlen();
    return VantelSpeicherStatus::WerteFehlen;
  }
  // A blank light transmission is replaced in the caller's row by the rule's empty value before
  // checking, so the window shows what will be stored. Only the name and the k-value are required.
  if (base::Trim(zeile->Licht).empty()) zeile->Licht = std::string(*kLicht.leer);
  const auto [feld, text] = ErsteAbgelehnte({{kKWert, zeile->kWert}, {kLicht, zeile->Licht}});
  if (feld != 0) return Abgelehnt(feld, text, falsch);
  // The copy is taken after the replacement, so the writer stores the substituted light value.
  const EindeckungZeile z = *zeile;
  return Schreiben(kEindeckungSpeichern, kGwh, "Material", z.Name, neu, neueNummer, nummer, [&](db::Recordset& rs) {
    return rs.SetField("k-Wert", z.kWert) && rs.SetField("Durchlässigkeit", z.Licht) &&
           rs.SetField("Eignung", z.Dach ? 1 : 0);
  });
}

bool BrennstoffLoeschen(const std::string& nummer) { return Loeschen(kBrennstoffLoeschen, kHeiz, nummer); }
bool EindeckungLoeschen(const std::string& nummer) { return Loeschen(kEindeckungLoeschen, kGwh, nummer); }

bool StromSpeichern(const std::string& text) {
  // FeldText gives the text to store, or nullopt when the rule refuses it; an empty box passes
  // with the rule's empty value.
  const std::optional<std::string> preis = base::FeldText(kStrompreis, text);
  if (!preis) {
    mdlFehler::MeldungWertePruefen(text);
    return false;
  }
  // Works on a copy of the current settings with only Strom replaced, and hands that copy to
  // EinstellungenSpeichern with the Tolvar writer.
  EinstellungenSatz neu = state().enterprise.AktuelleEinstellungen;
  neu.Strom = *preis;
  return mdlDatenbank::EinstellungenSpeichern(kStrom, neu);
}

}  // namespace tolvar::settings
