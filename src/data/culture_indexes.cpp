#include "data/culture_indexes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/reader.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::data {

namespace {

constexpr Kulturindex kMorvin5[] = {
    {"Taetigkeiten_KulturNr", "Taetigkeiten", "KulturNr"},
    {"KulturStandorte_KulturNr", "KulturStandorte", "KulturNr"},
};

constexpr Kulturindex kTolvar[] = {
    {"KulturPhasen_Kulturnummer", "KulturPhasen", "Kulturnummer"},
    {"Material_KulturNr", "Material", "KulturNr"},
};

// Upkeep the person never asked for: opening an enterprise (at the start, "Betrieb öffnen",
// "Speichern unter", "Sicherungsdatei laden", the settings' reopening) gives a pair made before
// its tables had their culture indexes those indexes. A failure only costs speed, so the
// opening takes the runner's message back and shows none: an enterprise that is
// write-protected or in use opens without a word about it.
const Schreiber& kKulturindizes = Deklarieren({
    .befehl = "Betrieb: Betrieb öffnen (fehlende Kulturindizes angelegt)",
    .datei = Datenbank::Morvin5,
    .angehaengt = Datenbank::Tolvar,
});

using Fehlend = std::vector<const Kulturindex*>;

// The indexes of `indizes` that the database `art` in use lacks; nullopt when it cannot be read.
// Index names are case-blind, as the engine compares them.
std::optional<Fehlend> FehlendeIndizes(Datenbank art, std::span<const Kulturindex> indizes) {
  std::unique_ptr<const db::Database> database = Oeffnen(art);
  if (!database) return std::nullopt;
  Fehlend fehlend;
  for (const Kulturindex& index : indizes) {
    const db::Value vorhanden = database->Scalar(
        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE", {db::Value(index.name)});
    if (vorhanden.isNull()) return std::nullopt;
    if (vorhanden.integerOr() == 0) fehlend.push_back(&index);
  }
  return fehlend;
}

// Creates `fehlend` in the file that `database` reaches on the run's connection, under the
// name `schema` the connection gives that file.
bool Anlegen(db::Database& database, const std::string& schema, const Fehlend& fehlend) {
  for (const Kulturindex* index : fehlend) {
    if (!database.Execute("CREATE INDEX IF NOT EXISTS " + db::QuoteIdentifier(schema) + "." +
                          db::QuoteIdentifier(index->name) + " ON " + db::QuoteIdentifier(index->tabelle) + " (" +
                          db::QuoteIdentifier(index->spalte) + ")"))
      return false;
  }
  return true;
}

}  // namespace

std::span<const Kulturindex> Morvin5Indizes() { return kMorvin5; }

std::span<const Kulturindex> TolvarIndizes() { return kTolvar; }

bool KulturIndizesAnlegen(std::string* meldung) {
  const std::optional<Fehlend> morvin5 = FehlendeIndizes(Datenbank::Morvin5, kMorvin5);
  const std::optional<Fehlend> tolvar = FehlendeIndizes(Datenbank::Tolvar, kTolvar);

  if (!morvin5 || !tolvar) return false;
  if (morvin5->empty() && tolvar->empty()) return true;
  std::string ungezeigt;
  return Schreiben(
      kKulturindizes,
      [&](Schreibvorgang& v) {
        if (!Anlegen(v.Datenbank(), v.Datenbank().Schema(), *morvin5)) return v.Fehler();
        if (!Anlegen(v.Tolvar(), v.Tolvar().Schema(), *tolvar)) return v.TolvarFehler();
        return true;
      },
      {}, {}, meldung != nullptr ? meldung : &ungezeigt);
}

}  // namespace tolvar::data
