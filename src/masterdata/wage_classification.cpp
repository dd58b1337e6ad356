/*
 * Reads wage groups and a person's wage classification rows from the Morvin database, and writes
 * or deletes one classification row per day of DatumAb. The loaders open the database themselves,
 * show any failure through Fehler and return nullopt; the rows they return are sorted in memory.
 * Wage groups are sorted by a German dictionary key of Tarif. Classifications are sorted by day,
 * with rows that hold no date placed last. Writes run inside data::Schreiben under a declared
 * Schreiber, and a failure is passed to the write operation's Fehler. A row is matched by
 * PersonalNr together with the day of DatumAb, ignoring any time of day.
 */
#include "masterdata/wage_classification.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::masterdata {

namespace {

// `was` completes the shown sentence, for example "gelesen" gives "Die Lohneinteilung kann nicht
// gelesen werden."; the error always names the Morvin5 file at `pfad`.
void Fehler(const std::string& pfad, const std::string& was, const std::string& grund) {
  data::ShowCritical(data::Datenbankfehler("Die Lohneinteilung kann nicht " + was + " werden.",
                                           data::Datenbank::Morvin5, pfad, grund));
}

// Sort key in German dictionary order: ä, ö, ü as a, o, u, ß as ss, case ignored.
std::string Sortierschluessel(std::string_view text) {
  // At each position these are tried in array order before the one-byte fallback, so "Straße"
  // gives "strasse" and "Übel" gives "ubel".
  static const std::pair<std::string_view, std::string_view> kErsatz[] = {
      {"ä", "a"}, {"ö", "o"}, {"ü", "u"}, {"Ä", "a"}, {"Ö", "o"}, {"Ü", "u"}, {"ß", "ss"}};
  std::string schluessel;
  for (std::size_t i = 0; i < text.size();) {
    bool ersetzt = false;
    for (const auto& [von, nach] : kErsatz) {
      if (text.substr(i, von.size()) == von) {
        schluessel += nach;
        i += von.size();
        ersetzt = true;
        break;
      }
    }
    // The cast to unsigned char keeps std::tolower defined for bytes above 127, which would be
    // negative as plain char.
    if (!ersetzt) schluessel += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
  }
  return schluessel;
}

// The day of a stored DatumAb (ISO or German text); nullopt when it is no date.
std::optional<base::Date> Tag(const db::Value& wert) {
  // DateOnly drops any time, so two values on the same day compare equal; saving and deleting
  // match rows by this.
  std::optional<base::Date> datum = wert.date();
  if (!datum) return std::nullopt;
  return base::DateOnly(*datum);
}

}  // namespace

std::optional<std::vector<LohngruppenEintrag>> LohngruppenLaden(const std::string& morvinPfad) {
  std::string grund;
  auto database = data::Oeffnen(data::Datenbank::Morvin5, morvinPfad, &grund);
  if (!database) {
    Fehler(morvinPfad, "gelesen", grund);
    return std::nullopt;
  }
  // Stored order is kept by ORDER BY rowid, and the stable sort below keeps it among equal names.
  db::Rows rs = database->Query("SELECT \"LohngruppenID\", \"Tarif\" FROM \"Lohn\" ORDER BY rowid");
  if (!rs.ok()) {
    Fehler(morvinPfad, "gelesen", rs.error());
    return std::nullopt;
  }
  std::vector<LohngruppenEintrag> gruppen;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    // A null ID becomes 0.
    gruppen.push_back({rs.Field(0).integerOr(0), base::Trim(rs.Field(1).text())});
  }
  std::stable_sort(gruppen.begin(), gruppen.end(), [](const LohngruppenEintrag& a, const LohngruppenEintrag& b) {
    const std::string ka = Sortierschluessel(a.Tarif);
    const std::string kb = Sortierschluessel(b.Tarif);
    // Equal keys, such as "Ärzte" and "Arzte", fall back to the raw text; identical names keep
    // their stored order.
    return ka != kb ? ka < kb : a.Tarif < b.Tarif;
  });
  return gruppen;
}

std::optional<std::vector<LohneinteilungZeile>> LohneinteilungenLaden(const std::string& morvinPfad,
                                                                      const std::string& tolvarPfad,
                                                                      const std::string& personalNr) {
  std::string grund;
  auto morvin = data::Oeffnen(data::Datenbank::Morvin5, morvinPfad, &grund);
  if (!morvin) {
    Fehler(morvinPfad, "gelesen", grund);
    return std::nullopt;
  }
  db::Rows rs = morvin->Query(
      "SELECT \"LohngruppenID\", \"DatumAb\" FROM \"Lohneinteilung\" WHERE \"PersonalNr\" = ? ORDER BY rowid",
      {db::Value(personalNr)});
  if (!rs.ok()) {
    Fehler(morvinPfad, "gelesen", rs.error());
    return std::nullopt;
  }
  // No reason is requested and no failure is shown here: without the Tolvar file, each Lohn simply
  // stays empty.
  auto tolvar = data::Oeffnen(data::Datenbank::Tolvar, tolvarPfad);

  struct Eintrag {
    std::optional<base::Date> tag;
    LohneinteilungZeile zeile;
  };
  std::vector<Eintrag> eintraege;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    Eintrag e;
    e.tag = Tag(rs.Field(1));
    // A value that is no date is kept as its stored text, so the row is still shown.
    e.zeile.DatumAb = e.tag ? base::DateText(*e.tag) : rs.Field(1).text();
    const db::Value& id = rs.Field(0);
    // A null ID leaves LohngruppenID, Lohngruppe and Lohn at their defaults.
    if (!id.isNull()) {
      e.zeile.LohngruppenID = id.integerOr(0);
      const db::Value name = morvin->Scalar("SELECT \"Tarif\" FROM \"Lohn\" WHERE \"LohngruppenID\" = ?", {id});
      e.zeile.Lohngruppe = base::Trim(name.text());
      if (tolvar) {
        const db::Value lohn =
            tolvar->Scalar("SELECT \"Lohn\" FROM \"Tarif\" WHERE \"Lohngruppe\" = ? ORDER BY rowid", {id});
        if (std::optional<double> wert = lohn.number()) e.zeile.Lohn = base::Format(*wert, "0.00");
      }
    }
    eintraege.push_back(std::move(e));
  }
  std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
    if (a.tag && b.tag) return *a.tag < *b.tag;
    // Dated rows come before undated ones; undated rows keep their stored order among themselves.
    return a.tag.has_value() && !b.tag.has_value();
  });
  std::vector<LohneinteilungZeile> zeilen;
  for (Eintrag& e : eintraege) zeilen.push_back(std::move(e.zeile));
  return zeilen;
}

namespace {

// Declared once when the program starts; data::Schreiben takes the command name, the file and the
// error text from it.
const data::Schreiber& kSpeichern =
    data::Deklarieren({.befehl = "Lohneinteilung: OK",
                       .datei = data::Datenbank::Morvin5,
                       .fehlertext = "Die Lohneinteilung kann nicht gespeichert werden."});
const data::Schreiber& kLoeschen = data::Deklarieren({.befehl = "Lohneinteilung: Löschen",
                                                      .datei = data::Datenbank::Morvin5,
                                                      .fehlertext = "Die Lohneinteilung kann nicht gelöscht werden."});

}  // namespace

bool LohneinteilungSpeichern(const std::string& morvinPfad, const std::string& personalNr,
                             std::optional<int64_t> lohngruppenID, base::Date datumAb) {
  // Nothing is written without a wage group and a person number; the missing-values message is
  // shown instead.
  if (!lohngruppenID || personalNr.empty()) {
    mdlFehler::MeldungWerteFehlen();
    return false;
  }
  const base::Date tag = base::DateOnly(datumAb);
  return data::Schreiben(
      kSpeichern,
      [&](data::Schreibvorgang& v) {
        db::Recordset rs = v.Datenbank().OpenTable("Lohneinteilung", "\"PersonalNr\" = ?", {db::Value(personalNr)});
        if (!rs.ok()) return v.Fehler(rs.error());
        rs.MoveFirst();
        while (!rs.Eof() && Tag(rs.Field("DatumAb")) != tag) rs.MoveNext();
        // The first row of the person with the same day is edited; only when none exists is a new
        // row added.
        const bool neu = rs.Eof();
        if (neu) {
          rs.AddNew();
        } else {
          rs.Edit();
        }
        bool ok = rs.SetField("LohngruppenID", db::Value(*lohngruppenID)) &&
                  rs.SetField("LetzteAenderung", db::Value::Moment(base::Now()));
        // PersonalNr, DatumAb and ID are set only on a new row, so an edited row keeps its own.
        if (neu) {
          ok = ok && rs.SetField("PersonalNr", db::Value(personalNr)) && rs.SetField("DatumAb", db::Value::Day(tag)) &&
               rs.SetField("ID", db::Value(base::NewRecordId()));
        }
        // v.Fehler is reached only when a field, or the update, failed.
        return (ok && rs.Update()) || v.Fehler(rs.error());
      },
      {}, morvinPfad);
}

bool LohneinteilungLoeschen(const std::string& morvinPfad, const std::string& personalNr, base::Date datumAb) {
  const base::Date tag = base::DateOnly(datumAb);
  return data::Schreiben(
      kLoeschen,
      [&](data::Schreibvorgang& v) {
        db::Recordset rs = v.Datenbank().OpenTable("Lohneinteilung", "\"PersonalNr\" = ?", {db::Value(personalNr)});
        if (!rs.ok()) return v.Fehler(rs.error());
        rs.MoveFirst();
        // After a delete the loop calls no MoveNext, so every row of that day goes, not just the
        // first.
        while (!rs.Eof()) {
          if (Tag(rs.Field("DatumAb")) == tag) {
            if (!rs.Delete()) return v.Fehler(rs.error());
          } else {
            rs.MoveNext();
          }
        }
        // Finding no row of that day still counts as success.
        return true;
      },
      {}, morvinPfad);
}

}  // namespace tolvar::masterdata
