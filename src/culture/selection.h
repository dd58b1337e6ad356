#pragma once
// The culture the culture modules work on: KulturListe(KulturIndex); and the culture tables
// read and written through their column tables (data/records_culture.h), each column by its
// name into and out of its member.

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/values.h"
#include "data/records_culture.h"
#include "data/state.h"
#include "platform/db/database.h"

namespace tolvar::culture {

// The number of the selected culture; nullopt when KulturIndex points at no culture.
inline std::optional<std::string> AusgewaehlteKulturNr() {
  const State& s = state();
  const KulturSatz* k = At(s.masters.KulturListe, s.selection.KulturIndex);
  if (k == nullptr) return std::nullopt;
  return k->KulturNr;
}

// Whether table `tabelle` of `datenbank` has every column of `spalten` (names ignoring ASCII
// case). A loader asks before it reads: a column the table lacks would read as Null. Without
// it, *fehler (when given) names the first missing column as the engine would ("table T has no
// column named C"), so the message of a save gives the German cause.
template <typename Satz, std::size_t N>
bool SpaltenVorhanden(const db::Database& datenbank, std::string_view tabelle, const Kulturspalte<Satz> (&spalten)[N],
                      std::string* fehler = nullptr) {
  const auto name = datenbank.TableName(tabelle);
  std::vector<std::string> gespeichert;
  std::string grund;
  if (!name || !datenbank.ReadColumns(*name, &gespeichert, &grund)) {
    if (fehler) *fehler = grund.empty() ? "no such table: " + std::string(tabelle) : grund;
    return false;
  }
  for (const Kulturspalte<Satz>& spalte : spalten) {
    const bool da = std::any_of(gespeichert.begin(), gespeichert.end(),
                                [&](const std::string& g) { return base::AsciiEqualsNoCase(g, spalte.name); });
    if (da) continue;
    if (fehler) *fehler = "table " + std::string(tabelle) + " has no column named " + std::string(spalte.name);
    return false;
  }
  return true;
}

// Reads the current row of `rs` into `satz` through the column table: each column by its name
// into its member, a text as `text` gives the stored value, a date as the day `datum` gives it
// (a day cut from a moment) or base::kNoDate where `datum` gives none. Gives the date members
// whose column held no date, for the loader to judge.
template <typename Satz, std::size_t N, typename Text, typename Datum>
std::vector<base::Date Satz::*> SatzLesen(const db::Rows& rs, const Kulturspalte<Satz> (&spalten)[N], Satz& satz,
                                          const Text& text, const Datum& datum) {
  std::vector<base::Date Satz::*> ohneDatum;
  for (const Kulturspalte<Satz>& spalte : spalten) {
    const db::Value& wert = rs.Field(spalte.name);
    if (spalte.text != nullptr) satz.*spalte.text = text(wert);
    if (spalte.datum == nullptr) continue;
    const std::optional<base::Date> tag = datum(wert);
    satz.*spalte.datum = tag ? base::DateOnly(*tag) : base::kNoDate;
    if (!tag) ohneDatum.push_back(spalte.datum);
  }
  return ohneDatum;
}

// Appends `saetze` in their order to table `tabelle` of `datenbank` through the column table:
// one INSERT whose column names come from one walk of the table, run for each record with the
// values of the same walk, each column with its member, a text as it is and a date as its day
// (db::Value::Day). The statement is made once for all records. Stops at the first failed
// write: false (and LastError()), among others for a column the table lacks.
template <typename Satz, std::size_t N>
bool SaetzeEinfuegen(db::Database& datenbank, std::string_view tabelle, const Kulturspalte<Satz> (&spalten)[N],
                     std::type_identity_t<std::span<const Satz>> saetze) {
  std::string namen;
  std::string platz;
  for (const Kulturspalte<Satz>& spalte : spalten) {
    namen += (namen.empty() ? "" : ", ") + db::QuoteIdentifier(spalte.name);
    platz += platz.empty() ? "?" : ", ?";
  }
  const std::string sql = "INSERT INTO " + db::QuoteIdentifier(tabelle) + " (" + namen + ") VALUES (" + platz + ")";
  std::vector<db::Value> werte;
  werte.reserve(N);
  for (const Satz& satz : saetze) {
    werte.clear();
    for (const Kulturspalte<Satz>& spalte : spalten) {
      werte.push_back(spalte.text != nullptr ? db::Value(satz.*spalte.text) : db::Value::Day(satz.*spalte.datum));
    }
    if (!datenbank.Execute(sql, werte)) return false;
  }
  return true;
}

}  // namespace tolvar::culture
