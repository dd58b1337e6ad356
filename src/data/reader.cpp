#include "data/reader.h"

#include "data/mdlFehler_bereitstellen.h"
#include "data/messages.h"
#include "platform/db/database.h"

namespace tolvar::data {

// The friend of db::OpenKey that makes the reader door's keys.
class Leserecht {
 public:
  static db::OpenKey Schluessel() { return {}; }
};

namespace {

// Whether a reader of `datenbank` at `pfad` gets its second try: the file is one of the
// program's own, restored from the shipped tree since the first try began (`vorher`, whether it
// was restored before). Any other file is never replaced, so there is nothing new to read.
bool ZweiterVersuch(Datenbank datenbank, const std::string& pfad, bool vorher) {
  return !vorher && Eintrag(datenbank).imLaufWiederhergestellt && mdlFehler::WaehrendDesLaufsWiederhergestellt(pfad);
}

// Opens the file of `datenbank` (at `pfad` where given), with its second try.
std::unique_ptr<db::Database> MitZweitemVersuch(Datenbank datenbank, const std::string& pfad, std::string* grund) {
  const std::string datei = pfad.empty() ? Pfad(datenbank) : pfad;
  const bool vorher = mdlFehler::WaehrendDesLaufsWiederhergestellt(datei);
  std::unique_ptr<db::Database> database = db::Database::Open(Leserecht::Schluessel(), datei, grund);
  if (!database && ZweiterVersuch(datenbank, datei, vorher))
    database = db::Database::Open(Leserecht::Schluessel(), datei, grund);
  return database;
}

}  // namespace

std::unique_ptr<const db::Database> Oeffnen(Datenbank datenbank, const std::string& pfad, std::string* grund) {
  return MitZweitemVersuch(datenbank, pfad, grund);
}

std::unique_ptr<db::Database> ZumSchreibenOeffnen(db::WriteKey /*schluessel*/, Datenbank datenbank,
                                                  const std::string& pfad, std::string* grund) {
  return MitZweitemVersuch(datenbank, pfad, grund);
}

std::unique_ptr<const db::Database> OeffnenOderMelden(Datenbank datenbank, std::string_view was,
                                                      const std::string& pfad) {
  const std::string datei = pfad.empty() ? Pfad(datenbank) : pfad;
  BeschaedigungenSammeln beschaedigungen;
  std::string grund;
  std::unique_ptr<const db::Database> database = Oeffnen(datenbank, datei, &grund);
  if (!database) ShowCritical(Datenbankfehler(was, datenbank, datei, grund, beschaedigungen.Nehmen(datei)));
  return database;
}

bool Lesen(Datenbank datenbank, const std::function<bool(const db::Database&)>& lesen, const std::string& pfad,
           std::string* grund) {
  const std::string datei = pfad.empty() ? Pfad(datenbank) : pfad;
  const bool vorher = mdlFehler::WaehrendDesLaufsWiederhergestellt(datei);
  for (int versuch = 0; versuch < 2; ++versuch) {
    const std::unique_ptr<const db::Database> database = db::Database::Open(Leserecht::Schluessel(), datei, grund);
    if (database && lesen(*database)) return true;
    if (!ZweiterVersuch(datenbank, datei, vorher)) return false;
  }
  return false;
}

std::unique_ptr<const db::Database> SchlichtOeffnen(const std::string& pfad, std::string* grund) {
  return db::Database::Open(Leserecht::Schluessel(), pfad, grund);
}

}  // namespace tolvar::data
