/*
 * Handles the comparison cultures stored in a result database file. A culture is found by a key
 * that joins its name and number with a separator. An entry from the editor first gets defaults
 * for empty boxes and normalised dates, then is turned into a row and validated; the refusal
 * helpers turn the first refused column into a message. ImportPruefen runs the same check on a
 * source file's rows. KulturSpeichern and KulturLoeschen change the file inside
 * VergleichskulturenAendern, using a callback on its recordset.
 */
#include "comparison/comparison_cultures.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "base/field_rules.h"
#include "data/comparison_table.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::comparison {

namespace {

// The ASCII unit separator keeps name and number apart in a key: "Rose1" with "2" and "Rose" with
// "12" give different keys, as long as no name contains this character.
constexpr char kTrenner = '\x1f';

// Moves to the first row whose key is `schluessel`; false when there is none.
bool Finden(db::Recordset& rs, std::string_view schluessel) {
  // An empty key matches nothing, so a save with no key to replace only appends.
  if (schluessel.empty()) return false;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const data::VergleichskulturZeile z = data::ZeileLesen(rs);
    // On a match the recordset stays on that row; the callers delete it with ZeileLoeschen right
    // after.
    if (Schluessel(z.Kultur.text(), z.Nr.text()) == schluessel) return true;
  }
  return false;
}

std::optional<std::string> Text(const db::Value& wert) {
  // A null field gives no text at all, which callers can tell apart from an empty text.
  if (wert.isNull()) return std::nullopt;
  return wert.text();
}

}  // namespace

std::string Schluessel(std::string_view kultur, std::string_view nr) {
  std::string s(kultur);
  s += kTrenner;
  s += nr;
  return s;
}

std::optional<Kulturfelder> KulturLesen(const std::string& pfad, std::string_view schluessel, std::string* fehler) {
  std::vector<data::VergleichskulturZeile> zeilen;
  // A failed read, an empty key or a key that is not found gives no culture; in the last case
  // fehler is not set here.
  if (!data::VergleichskulturZeilenLesen(pfad, zeilen, fehler) || schluessel.empty()) return std::nullopt;
  const auto z = std::find_if(zeilen.begin(), zeilen.end(), [&](const data::VergleichskulturZeile& zeile) {
    return Schluessel(zeile.Kultur.text(), zeile.Nr.text()) == schluessel;
  });
  if (z == zeilen.end()) return std::nullopt;
  Kulturfelder f;
  f.Import = z->Import.boolean();
  f.Kultur = Text(z->Kultur);
  f.Beginn = Text(z->Beginn);
  f.Ende = Text(z->Ende);
  f.Akh = Text(z->Akh);
  f.TQM = Text(z->TQM);
  f.Preis = Text(z->Preis);
  f.Menge = Text(z->Menge);
  for (std::size_t i = 0; i < kKostenarten.size(); ++i) {
    f.Kosten[i] = Text(z->Kosten[i]);
    // A grade is kept only when the field holds a number, and it is cut to an integer: 2.7 becomes
    // 2.
    if (const auto zahl = z->Grade[i].number()) f.Grade[i] = static_cast<int>(*zahl);
  }
  f.Bemerkungen = Text(z->Bemerkungen);
  return f;
}

void VorgabenEinsetzen(Kultureingabe& e) {
  auto vorgabe = [](std::string& box, const char* wert) {
    if (box.empty()) box = wert;
  };
  vorgabe(e.Kultur, "0");
  vorgabe(e.Beginn, "01.01.1900");
  vorgabe(e.Ende, "01.01.1900");
  // A date the program reads ("1.6.2024", "01.06.24") is written dd.mm.yyyy.
  for (std::string* datum : {&e.Beginn, &e.Ende}) {
    // Runs after the date defaults are set, so those defaults pass through Datumstext too; a date
    // it cannot read stays as typed.
    if (const auto text = data::Datumstext(*datum)) *datum = *text;
  }
  vorgabe(e.Akh, "0");
  vorgabe(e.TQM, "0");
  vorgabe(e.Preis, "0");
  vorgabe(e.Menge, "0");
  for (std::string& kosten : e.Kosten) vorgabe(kosten, "0");
}

namespace {

// The row the editor stores for `e`, whose empty boxes hold their defaults.
data::VergleichskulturZeile ZeileAus(const Kultureingabe& e) {
  data::VergleichskulturZeile zeile;
  zeile.Import = db::Value::Bool(e.Import);
  zeile.Kultur = e.Kultur;
  zeile.Beginn = e.Beginn;
  zeile.Ende = e.Ende;
  zeile.Akh = e.Akh;
  zeile.TQM = e.TQM;
  zeile.Preis = e.Preis;
  zeile.Menge = e.Menge;
  for (std::size_t i = 0; i < kKostenarten.size(); ++i) {
    zeile.Kosten[i] = e.Kosten[i];
    zeile.Grade[i] = e.Grade[i];
  }
  zeile.Bemerkungen = e.Bemerkung;
  return zeile;
}

}  // namespace

// Works on a copy, so the caller's entry keeps its empty boxes, while the check sees the row
// exactly as KulturSpeichern would store it.
std::optional<std::string_view> ErsteVerweigerung(const Kultureingabe& eingabe) {
  Kultureingabe e = eingabe;
  VorgabenEinsetzen(e);
  return data::ErsteVerweigerung(ZeileAus(e));
}

std::string Verweigerungssatz(std::string_view name, std::string_view spalte, std::string_view text) {
  const data::Vergleichsspalte* s = data::Vergleichskulturspalte(spalte);
  // An unknown column gives "muss gültig sein"; a known one puts its expected form after the name
  // and the quoted text.
  std::string satz = std::string(name) + " " + base::Zitiert(text) + " muss " +
                     (s ? data::Erwartet(*s) : std::string("gültig")) + " sein.";
  if (s && s->spaltenart == data::Spaltenart::Zahl) satz += base::Tausenderpunkthinweis(text);
  return satz;
}

std::string Verweigerungsmeldung(std::string_view name, std::string_view spalte, std::string_view text) {
  return "Die Vergleichskultur wurde nicht gespeichert. " + Verweigerungssatz(name, spalte, text) +
         "\n\nBitte korrigieren Sie die Eingabe.";
}

std::string Importverweigerungsmeldung(const std::vector<Importverweigerung>& abgelehnt, bool import) {
  std::string meldung =
      "Diese Vergleichskulturen enthalten ein Datum oder eine Zahl, die keine gültigen Werte sind, und werden nicht " +
      std::string(import ? "importiert" : "exportiert") + ":\n";
  for (const Importverweigerung& v : abgelehnt) {
    // The column name is used as the field's name as well, and each refused culture gets its own
    // line under its quoted name.
    meldung += "\n\"" + v.Kultur + "\": " + Verweigerungssatz(v.Spalte, v.Spalte, v.Wert);
  }
  return meldung;
}

std::optional<Importpruefung> ImportPruefen(const std::string& quelle, const std::vector<std::string>& nummern,
                                            std::string* fehler) {
  std::vector<data::VergleichskulturZeile> zeilen;
  if (!data::VergleichskulturZeilenLesen(quelle, zeilen, fehler)) return std::nullopt;
  auto text = [](const db::Value& wert) { return Text(wert).value_or(std::string()); };
  Importpruefung pruefung;
  // A number with no matching row in the source meets no refusal and is listed as valid. When
  // several rows share a number, all of them are checked and the first refusal among them is kept.
  for (const std::string& nr : nummern) {
    std::optional<Importverweigerung> verweigerung;
    for (const data::VergleichskulturZeile& z : zeilen) {
      if (z.Nr.isNull() || z.Nr.text() != nr) continue;
      // Only dates, figures and costs are copied; the name stays empty here and takes its default.
      Kultureingabe e;
      e.Beginn = text(z.Beginn);
      e.Ende = text(z.Ende);
      e.Akh = text(z.Akh);
      e.TQM = text(z.TQM);
      e.Preis = text(z.Preis);
      e.Menge = text(z.Menge);
      for (std::size_t i = 0; i < kKostenarten.size(); ++i) e.Kosten[i] = text(z.Kosten[i]);
      const std::optional<std::string_view> spalte = ErsteVerweigerung(e);
      if (spalte && !verweigerung) {
        // Relies on every column that ErsteVerweigerung names being known to
        // Vergleichskulturspalte.
        const data::Vergleichsspalte& s = *data::Vergleichskulturspalte(*spalte);
        // The refusal records the value as it stands in the source row, not the defaulted one.
        verweigerung = Importverweigerung{text(z.Kultur), std::string(*spalte), text(data::Wert(z, s))};
      }
    }
    if (verweigerung) {
      pruefung.Abgelehnt.push_back(*verweigerung);
    } else {
      pruefung.Gueltig.push_back(nr);
    }
  }
  return pruefung;
}

namespace {

const data::Schreiber& kSpeichern =
    data::Deklarieren({.befehl = "Vergleichskulturen bearbeiten: Speichern",
                       .datei = data::Datenbank::Ergebnis,
                       .fehlertext = "Die Vergleichskultur konnte nicht gespeichert werden:"});
const data::Schreiber& kLoeschen =
    data::Deklarieren({.befehl = "Vergleichskulturen bearbeiten: Löschen",
                       .datei = data::Datenbank::Ergebnis,
                       .fehlertext = "Die Vergleichskultur konnte nicht gelöscht werden:"});

}  // namespace

const data::Schreiber& kImport = data::Deklarieren({.befehl = "Vergleichskulturen bearbeiten: Import",
                                                    .datei = data::Datenbank::Ergebnis,
                                                    .fehlertext = kNichtUebertragen});
const data::Schreiber& kExport = data::Deklarieren({.befehl = "Vergleichskulturen bearbeiten: Export",
                                                    .datei = data::Datenbank::Ergebnis,
                                                    .fehlertext = kNichtUebertragen});

bool KulturSpeichern(const std::string& pfad, const Kultureingabe& eingabe, std::string_view ersetzen,
                     std::string* neuerSchluessel, std::string* fehler) {
  Kultureingabe e = eingabe;
  VorgabenEinsetzen(e);
  const data::VergleichskulturZeile zeile = ZeileAus(e);
  // A refused column stops the save before VergleichskulturenAendern runs, so nothing is written.
  if (const auto spalte = data::ErsteVerweigerung(zeile)) {
    if (fehler) *fehler = "Die Spalte " + std::string(*spalte) + " nimmt den Wert nicht";
    return false;
  }
  int anzahl = 0;
  const bool ok = data::VergleichskulturenAendern(
      kSpeichern, pfad,
      [&](db::Recordset& rs, std::string* grund) {
        // Editing replaces a culture: the old row is deleted and the new one appended. If the
        // delete fails, nothing is appended; if the old key is not found, the new row is simply
        // appended.
        if (Finden(rs, ersetzen) && !data::ZeileLoeschen(rs, grund)) return false;
        if (!data::ZeileAnhaengen(rs, zeile, grund)) return false;
        anzahl = rs.RecordCount();
        return true;
      },
      true);
  // The new key uses the row count after the append, minus one: with 5 rows it ends in "4". It is
  // set only when the change succeeded.
  if (ok && neuerSchluessel) *neuerSchluessel = Schluessel(e.Kultur, std::to_string(anzahl - 1));
  return ok;
}

bool KulturLoeschen(const std::string& pfad, std::string_view schluessel, bool* geloescht) {
  bool weg = false;
  const bool ok = data::VergleichskulturenAendern(
      kLoeschen, pfad,
      [&](db::Recordset& rs, std::string* grund) {
        // A missing row still counts as success; weg stays false, so geloescht tells the caller
        // that nothing was removed.
        if (!Finden(rs, schluessel)) return true;
        weg = data::ZeileLoeschen(rs, grund);
        return weg;
      },
      true);
  // geloescht is true only when the change went through and a row was actually deleted.
  if (geloescht) *geloescht = ok && weg;
  return ok;
}

}  // namespace tolvar::comparison
