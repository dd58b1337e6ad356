/*
 * Describes the comparison-culture table of the result database as a list of columns and reads and
 * writes its rows. The column list is built once and gives each column a name, a kind, a number
 * rule where one applies, and the place of its value in a row: either a member pointer or a slot
 * in the cost or grade array for one cost kind. Reading walks the table into rows, where a column
 * the table lacks stays Null, and turns those rows into display records. Writing runs
 * caller-supplied steps inside a Schreiben operation and can renumber the table afterwards. A
 * transfer combines both: it reads the source, then appends chosen rows to the target.
 */
#include "data/comparison_table.h"

#include <memory>
#include <utility>

#include "base/values.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/writer.h"

namespace tolvar::data {

namespace {

// The column order is the fixed columns, one cost column per cost kind, one grade column per cost
// kind, then Akh, TQM, Import and Bemerkungen. Both Wert and ErsteVerweigerung follow this order.
// Cost and grade entries set art instead of feld, so Wert must test art first.
std::vector<Vergleichsspalte> SpaltenBauen() {
  using Z = VergleichskulturZeile;
  auto einzeln = [](std::string_view name, db::Value Z::*feld, Spaltenart art, base::Feldregel regel = {},
                    bool errechnet = false) {
    return Vergleichsspalte{.name = name, .feld = feld, .spaltenart = art, .regel = regel, .errechnet = errechnet};
  };
  std::vector<Vergleichsspalte> s = {
      einzeln("Nr", &Z::Nr, Spaltenart::Merker, {}, true),
      einzeln("Kultur", &Z::Kultur, Spaltenart::Text),
      einzeln("Beginn", &Z::Beginn, Spaltenart::Datum),
      einzeln("Ende", &Z::Ende, Spaltenart::Datum),
      einzeln("Menge", &Z::Menge, Spaltenart::Zahl, kVergleichMengeRegel),
      einzeln("Preis", &Z::Preis, Spaltenart::Zahl, kVergleichPreisRegel),
  };
  for (Kostenart art : kKostenarten) {
    s.push_back({.name = KostenSpalte(art), .art = art, .spaltenart = Spaltenart::Zahl, .regel = Kostenregel(art)});
  }
  for (Kostenart art : kKostenarten) {
    s.push_back({.name = GradSpalte(art), .art = art, .grad = true, .spaltenart = Spaltenart::Merker});
  }
  s.push_back(einzeln("Akh", &Z::Akh, Spaltenart::Zahl, kVergleichAkhRegel, true));
  s.push_back(einzeln("TQM", &Z::TQM, Spaltenart::Zahl, kVergleichTQMRegel, true));
  s.push_back(einzeln("Import", &Z::Import, Spaltenart::Merker));
  s.push_back(einzeln("Bemerkungen", &Z::Bemerkungen, Spaltenart::Text));
  return s;
}

// A money column as listed: two decimals with a decimal comma ("12,5" gives "12,50");
// Null and the empty text give "", a text that is no number is kept as stored.
std::string GeldText(const db::Value& wert) {
  if (wert.isNull()) return "";
  if (const auto zahl = wert.number()) return base::Format(*zahl, "0.00");
  return wert.text();
}

// Opens the table of the result database at `pfad` (the one in use or a chosen one); the
// database must outlive the table.
db::Rows TabelleOeffnen(const std::string& pfad, std::unique_ptr<const db::Database>& datenbank, std::string* fehler) {
  // The database is returned through the out-parameter so that it stays open as long as the caller
  // holds it. A failed open gives an empty row set, with the reason stored only when fehler is
  // given; the caller therefore checks the database before the row set.
  std::string grund;
  datenbank = Oeffnen(Datenbank::Ergebnis, pfad, &grund);
  if (!datenbank) {
    if (fehler) *fehler = grund;
    return {};
  }
  db::Rows rs = datenbank->OpenTable(kVergleichskulturTabelle);
  if (!rs.ok() && fehler) *fehler = rs.error();
  return rs;
}

}  // namespace

std::string_view KostenSpalte(Kostenart art) { return Daten(art).kostenSpalte; }
std::string_view GradSpalte(Kostenart art) { return Daten(art).gradSpalte; }

const std::vector<Vergleichsspalte>& Vergleichskulturspalten() {
  // A function-local static is built on first use and kept for the rest of the run, so the
  // returned reference and the column pointers handed out below stay valid.
  static const std::vector<Vergleichsspalte> spalten = SpaltenBauen();
  return spalten;
}

// Exact name match in column order; an unknown name gives nullptr.
const Vergleichsspalte* Vergleichskulturspalte(std::string_view name) {
  for (const Vergleichsspalte& s : Vergleichskulturspalten()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const std::vector<std::string_view>& VergleichskulturSpalten() {
  static const std::vector<std::string_view> namen = [] {
    std::vector<std::string_view> n;
    for (const Vergleichsspalte& s : Vergleichskulturspalten()) n.push_back(s.name);
    return n;
  }();
  return namen;
}

// Returns a reference so that ZeileLesen can assign into the row through the same mapping used for
// reading.
db::Value& Wert(VergleichskulturZeile& zeile, const Vergleichsspalte& spalte) {
  if (spalte.art) return (spalte.grad ? zeile.Grade : zeile.Kosten)[KostenIndex(*spalte.art)];
  return zeile.*spalte.feld;
}

const db::Value& Wert(const VergleichskulturZeile& zeile, const Vergleichsspalte& spalte) {
  if (spalte.art) return (spalte.grad ? zeile.Grade : zeile.Kosten)[KostenIndex(*spalte.art)];
  return zeile.*spalte.feld;
}

std::optional<std::string> Datumstext(std::string_view text) {
  const std::optional<base::Date> d = base::ParseDate(text);
  // No day before 01.01.1900, the first the program knows; that day itself is what a box
  // left empty stores.
  if (!d || base::DateOnly(*d) < base::kNoDate) return std::nullopt;
  return base::DateText(*d);
}

// Text and flag columns accept any value. Date columns need a text that Datumstext accepts, and
// number columns need a text that passes the column's rule.
bool SpalteNimmt(const Vergleichsspalte& spalte, const db::Value& wert) {
  switch (spalte.spaltenart) {
    case Spaltenart::Datum:
      return Datumstext(wert.text()).has_value();
    case Spaltenart::Zahl:
      return base::FeldGueltig(spalte.regel, wert.text());
    case Spaltenart::Text:
    case Spaltenart::Merker:
      break;
  }
  return true;
}

// Text and flag columns expect nothing and give an empty text, since they refuse nothing.
std::string Erwartet(const Vergleichsspalte& spalte) {
  switch (spalte.spaltenart) {
    case Spaltenart::Datum:
      return "ein Datum in der Form TT.MM.JJJJ";
    case Spaltenart::Zahl:
      return base::Erwartet(spalte.regel);
    case Spaltenart::Text:
    case Spaltenart::Merker:
      break;
  }
  return {};
}

// Gives the first refusing column in column order, or nothing when every column accepts its value.
std::optional<std::string_view> ErsteVerweigerung(const VergleichskulturZeile& zeile) {
  for (const Vergleichsspalte& s : Vergleichskulturspalten()) {
    if (!SpalteNimmt(s, Wert(zeile, s))) return s.name;
  }
  return std::nullopt;
}

const std::string& Kosten(const VergleichskulturSatz& satz, Kostenart art) { return satz.Kosten[KostenIndex(art)]; }
const std::string& Datenqualitaet(const VergleichskulturSatz& satz, Kostenart art) {
  return satz.Grade[KostenIndex(art)];
}

VergleichskulturZeile ZeileLesen(const db::Rows& tabelle) {
  VergleichskulturZeile z;
  // A result database taken in for an import or export needs the table alone: a column it
  // lacks reads as Null. (The opening requires every column of the program's own.)
  for (const Vergleichsspalte& s : Vergleichskulturspalten()) {
    // A negative index means the table has no such column, so the row keeps its Null there.
    if (const int spalte = tabelle.ColumnIndex(s.name); spalte >= 0) Wert(z, s) = tabelle.Field(spalte);
  }
  return z;
}

bool VergleichskulturZeilenLesen(const std::string& pfad, std::vector<VergleichskulturZeile>& zeilen,
                                 std::string* fehler) {
  // The output is cleared first, so any failure leaves it empty.
  zeilen.clear();
  std::unique_ptr<const db::Database> datenbank;
  db::Rows rs = TabelleOeffnen(pfad, datenbank, fehler);
  if (!datenbank || !rs.ok()) return false;
  zeilen.reserve(static_cast<std::size_t>(rs.RecordCount()));
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) zeilen.push_back(ZeileLesen(rs));
  return true;
}

bool VergleichskulturenLesen(const std::string& pfad, std::vector<VergleichskulturSatz>& liste, std::string* fehler) {
  liste.clear();
  std::vector<VergleichskulturZeile> zeilen;
  if (!VergleichskulturZeilenLesen(pfad, zeilen, fehler)) return false;
  liste.reserve(zeilen.size());
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const VergleichskulturZeile& z = zeilen[i];
    VergleichskulturSatz v;
    // A row without a number takes its position in the table instead; the third row, for example,
    // gets "2".
    v.Nr = z.Nr.isNull() ? std::to_string(i) : z.Nr.text();
    v.Kultur = z.Kultur.text();
    v.Beginn = z.Beginn.text();
    v.Ende = z.Ende.text();
    v.Menge = z.Menge.text();
    v.Preis = GeldText(z.Preis);
    for (std::size_t art = 0; art < kAnzahlKostenarten; ++art) {
      v.Kosten[art] = GeldText(z.Kosten[art]);
      v.Grade[art] = z.Grade[art].text();
    }
    liste.push_back(std::move(v));
  }
  return true;
}

bool VergleichskulturenLesenOderMelden(const std::string& pfad, std::vector<VergleichskulturSatz>& liste) {
  // What the collector gathered for this path while reading goes into the error message together
  // with the reason.
  BeschaedigungenSammeln sammeln;
  std::string grund;
  if (VergleichskulturenLesen(pfad, liste, &grund)) return true;
  ShowCritical(Datenbankfehler("Die Vergleichskulturen der Ergebnisdatenbank konnten nicht gelesen werden.",
                               Datenbank::Ergebnis, pfad, grund, sammeln.Nehmen(pfad)));
  return false;
}

bool ZeileAnhaengen(db::Recordset& tabelle, const VergleichskulturZeile& zeile, std::string* fehler,
                    bool fehlendeAuslassen) {
  // Null values are not set, so their fields keep whatever the new row starts with. With
  // fehlendeAuslassen, columns the target lacks are skipped as well; without it, such a column
  // fails SetField. After the first failure no more fields are set and Update is skipped.
  // CancelUpdate then drops the pending row, and the table's error goes to fehler.
  bool ok = tabelle.AddNew();
  auto setzen = [&](std::string_view spalte, const db::Value& wert) {
    if (wert.isNull() || (fehlendeAuslassen && !tabelle.HasColumn(spalte))) return;
    ok = ok && tabelle.SetField(spalte, wert);
  };
  for (const Vergleichsspalte& s : Vergleichskulturspalten()) setzen(s.name, Wert(zeile, s));
  ok = ok && tabelle.Update();
  if (!ok) {
    if (fehler) *fehler = tabelle.error();
    tabelle.CancelUpdate();
  }
  return ok;
}

bool ZeileLoeschen(db::Recordset& tabelle, std::string* fehler) {
  if (tabelle.Delete()) return true;
  if (fehler) *fehler = tabelle.error();
  return false;
}

bool ZeilenNummerieren(db::Recordset& tabelle, std::string* fehler) {
  // Numbers the records 0, 1, 2 and so on in the table's record order. The first record that
  // cannot be edited, set or updated stops the run, cancels its pending edit and reports the
  // table's error.
  for (int i = 0; i < tabelle.RecordCount(); ++i) {
    tabelle.MoveTo(i);
    if (!tabelle.Edit() || !tabelle.SetField("Nr", i) || !tabelle.Update()) {
      if (fehler) *fehler = tabelle.error();
      tabelle.CancelUpdate();
      return false;
    }
  }
  return true;
}

bool VergleichskulturenAendern(const Schreiber& schreiber, const std::string& pfad, const Tabellenschritte& schritte,
                               bool nummerieren, std::string* meldung) {
  // The steps and the optional renumbering run inside one Schreiben operation. Any failure ends it
  // through v.Fehler with the reason. Renumbering comes after the steps so the numbers follow the
  // rows as they stand once rows are added or removed.
  return Schreiben(
      schreiber,
      [&](Schreibvorgang& v) {
        db::Recordset rs = v.Datenbank().OpenTable(kVergleichskulturTabelle);
        if (!rs.ok()) return v.Fehler(rs.error());
        std::string grund;
        if (!schritte(rs, &grund) || (nummerieren && !ZeilenNummerieren(rs, &grund))) return v.Fehler(grund);
        return true;
      },
      {}, pfad, meldung);
}

bool VergleichskulturenUebertragen(const Schreiber& schreiber, const std::string& quelle, const std::string& ziel,
                                   const std::vector<std::string>& nummern, int* kopiert, std::string* fehler,
                                   std::string* fehlerDatei) {
  // The source is read in full before the target is opened. A failed read names the source as the
  // faulty file, and the target is not touched.
  if (kopiert) *kopiert = 0;
  std::vector<VergleichskulturZeile> zeilen;
  if (!VergleichskulturZeilenLesen(quelle, zeilen, fehler)) {
    if (fehlerDatei) *fehlerDatei = quelle;
    return false;
  }
  int anzahl = 0;
  const bool ok = VergleichskulturenAendern(
      schreiber, ziel,
      [&](db::Recordset& nach, std::string* grund) {
        // Rows are appended in the order of the requested numbers. Every source row carrying a
        // number is copied, so a duplicated number copies each of its rows, and a number with no
        // row copies nothing without failing. Each row is a copy, so zeilen stays unchanged. The
        // number is cleared and Import set before appending, and renumbering then gives the new
        // rows fresh numbers.
        for (const std::string& nr : nummern) {
          for (VergleichskulturZeile z : zeilen) {
            if (z.Nr.isNull() || z.Nr.text() != nr) continue;
            z.Nr = db::Value::Null();
            z.Import = db::Value::Bool(true);
            if (!ZeileAnhaengen(nach, z, grund, true)) return false;
            ++anzahl;
          }
        }
        return true;
      },
      true, fehler);
  // The count is reported only after a successful write. A failed write names the target as the
  // faulty file.
  if (!ok && fehlerDatei) *fehlerDatei = ziel;
  if (ok && kopiert) *kopiert = anzahl;
  return ok;
}

}  // namespace tolvar::data
