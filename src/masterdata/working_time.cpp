/*
 * Loads and saves a person's weekly working times in the Morvin table Wochenarbeitszeit. Loading
 * returns each row as the text of Wochenarbeitszeit and DatumAb, or nullopt after showing the
 * error. Saving replaces all of the person's rows: it deletes them, then adds the given entries
 * within one data::Schreiben operation.
 */
#include "masterdata/working_time.h"

#include <memory>

#include "base/values.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::masterdata {

namespace {

constexpr const char* kTabelle = "Wochenarbeitszeit";

void Fehler(const std::string& pfad, const std::string& was, const std::string& grund) {
  data::ShowCritical(data::Datenbankfehler("Die Wochenarbeitszeiten können nicht " + was + " werden.",
                                           data::Datenbank::Morvin5, pfad, grund));
}

const data::Schreiber& kSpeichern =
    data::Deklarieren({.befehl = "Personal, Wochenarbeitszeit: OK",
                       .datei = data::Datenbank::Morvin5,
                       .fehlertext = "Die Wochenarbeitszeiten können nicht gespeichert werden."});

}  // namespace

std::optional<std::vector<WochenarbeitszeitSatz>> WochenarbeitszeitLaden(const std::string& morvinPfad,
                                                                         const std::string& personalNr) {
  std::string grund;
  auto database = data::Oeffnen(data::Datenbank::Morvin5, morvinPfad, &grund);
  if (!database) {
    Fehler(morvinPfad, "gelesen", grund);
    return std::nullopt;
  }
  // No order is requested, so rows come in whatever order OpenTable yields.
  db::Rows rs = database->OpenTable(kTabelle, "\"PersonalNr\" = ?", {db::Value(personalNr)});
  if (!rs.ok()) {
    Fehler(morvinPfad, "gelesen", rs.error());
    return std::nullopt;
  }
  std::vector<WochenarbeitszeitSatz> eintraege;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    eintraege.push_back({rs.Field("Wochenarbeitszeit").text(), rs.Field("DatumAb").text()});
  }
  return eintraege;
}

bool WochenarbeitszeitSpeichern(const std::string& morvinPfad, const std::string& personalNr,
                                const std::vector<WochenarbeitszeitSatz>& eintraege) {
  // A person without a number cannot own rows, so nothing is written.
  if (personalNr.empty()) {
    data::ShowCritical("Die Wochenarbeitszeiten können erst gespeichert werden, wenn die Person eine Nummer hat.");
    return false;
  }
  return data::Schreiben(
      kSpeichern,
      [&](data::Schreibvorgang& v) {
        db::Database& database = v.Datenbank();
        // The person's old rows all go before the new ones are added.
        if (!database.Execute("DELETE FROM \"Wochenarbeitszeit\" WHERE \"PersonalNr\" = ?", {db::Value(personalNr)})) {
          return v.Fehler();
        }
        // The filter "0" matches no row; the recordset serves only for adding.
        db::Recordset rs = database.OpenTable(kTabelle, "0", {});
        if (!rs.ok()) return v.Fehler(rs.error());
        for (const WochenarbeitszeitSatz& eintrag : eintraege) {
          // The first entry with an empty time ends the list: for "40", "", "38" only "40" is
          // written.
          if (eintrag.Wochenarbeitszeit.empty()) break;
          rs.AddNew();
          const bool gesetzt = rs.SetField("PersonalNr", db::Value(personalNr)) &&
                               rs.SetField("Wochenarbeitszeit", db::Value(eintrag.Wochenarbeitszeit)) &&
                               rs.SetField("DatumAb", db::Value(eintrag.DatumAb)) &&
                               rs.SetField("LetzteAenderung", db::Value(base::GeneralDateText(base::Now()))) &&
                               rs.SetField("ID", db::Value(base::NewRecordId()));
          // "Spalte fehlt" stands for a SetField failure, which gives no engine error of its own.
          if (!gesetzt || !rs.Update()) return v.Fehler(gesetzt ? rs.error() : "Spalte fehlt");
        }
        // An empty list leaves the person with no rows at all.
        return true;
      },
      {}, morvinPfad);
}

}  // namespace tolvar::masterdata
