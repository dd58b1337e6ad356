#include "data/first_start.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "data/file_commands.h"
#include "data/mdlDatenbank.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/placement.h"
#include "data/reader.h"
#include "platform/db/copy.h"
#include "platform/db/database.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

// The seeding's hold of the key that copies the files of the shipped tree that are no
// database (its databases go through the placement).
class Einrichtungsrecht {
 public:
  static sys::PlainFileKey Schluessel() { return {}; }
};

namespace {

Ersteinrichtung Fehler(std::string grund) { return {Ersteinrichtung::Ausgang::Fehlgeschlagen, std::move(grund)}; }

// The system database opens with table SystemInfo and the columns the program reads.
// Every page of the file is read, so a damaged one is found before the row is trusted.
bool SystemdatenbankBrauchbar(const std::string& pfad, std::string* fehler = nullptr) {
  // The start says what it found and restored in one message of its own.
  const db::DamageLeftToCheck selbstGenannt;
  std::string grund;
  std::unique_ptr<const db::Database> database = SchlichtOeffnen(pfad, &grund);
  if (database && !database->CheckPages({}, &grund)) database.reset();
  if (!database) {
    if (fehler) *fehler = grund;
    return false;
  }
  db::Rows rs = database->OpenTable("SystemInfo");
  if (rs.ok() && rs.HasColumn("AktuellerBetrieb") && rs.HasColumn("FarbeTolvar") && rs.HasColumn("FarbeMorvin") &&
      rs.HasColumn("LetzteAenderung"))
    return true;
  if (fehler) *fehler = rs.ok() ? "SystemInfo: no such table or column" : rs.error();
  return false;
}

// The file commands of the start: the seeding of a data root, and the restore of its damaged
// system database, which seeds what is missing too.
const Dateibefehl& kErsteinrichtung =
    DateibefehlDeklarieren({.befehl = "Einrichten der Daten beim ersten Start",
                            .quelle = "every database of the shipped tree, read whole",
                            .ziel = "the same path below the data root, where none is there",
                            .vorgang = Vorgang::Einrichten});
const Dateibefehl& kSystemdatenbankWiederherstellen = DateibefehlDeklarieren(
    {.befehl = "Wiederherstellen der Systemdatenbank beim Start",
     .quelle = "the shipped \\Tolvar_DB\\SystemInfo.mdb (table SystemInfo), read whole",
     .ziel = "\\Tolvar_DB\\SystemInfo.mdb of the data root, the damaged file kept as SystemInfo.mdb.beschädigt",
     .vorgang = Vorgang::Wiederherstellen});

Ersteinrichtung Seeding(const Dateibefehl& befehl, const std::string& auslieferung, const std::string& datenwurzel,
                        const std::string& systemdatenbank, const std::string& ausgelieferteSystemdatenbank);

}  // namespace

Ersteinrichtung DatenwurzelEinrichten(const std::string& auslieferung, const std::string& datenwurzel) {
  const std::string systemdatenbank = sys::JoinPath(datenwurzel, std::string(kSystemdatenbank));
  const bool wiederherstellen = sys::FileExists(systemdatenbank);
  if (wiederherstellen && SystemdatenbankBrauchbar(systemdatenbank)) return {};
  const std::string ausgelieferteSystemdatenbank = sys::JoinPath(auslieferung, std::string(kSystemdatenbank));
  Ersteinrichtung ergebnis = Seeding(wiederherstellen ? kSystemdatenbankWiederherstellen : kErsteinrichtung,
                                     auslieferung, datenwurzel, systemdatenbank, ausgelieferteSystemdatenbank);
  if (!wiederherstellen) return ergebnis;
  if (ergebnis.ausgang == Ersteinrichtung::Ausgang::Fehlgeschlagen) {
    // Nothing restored: the damaged file stays as it was, said by the start's message alone
    // and read no more in this run.
    db::BlockFile(systemdatenbank);
    ergebnis.ausgang = Ersteinrichtung::Ausgang::NichtWiederhergestellt;
    return ergebnis;
  }
  ergebnis.ausgang = Ersteinrichtung::Ausgang::Wiederhergestellt;
  return ergebnis;
}

namespace {

// The kind of a shipped database by its place below the shipped tree: a default's or a
// template's place, else a file of the sample enterprise by its ending.
Datenbank AusgelieferteArt(const fs::path& relativ) {
  const std::string generisch = "/" + relativ.generic_string();
  const auto an = [&generisch](std::string_view platz) {
    std::string p(platz);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p == generisch;
  };
  for (const Datenbank datenbank : base::kAlleDatenbanken) {
    if (!Eintrag(datenbank).standard.empty() && an(Eintrag(datenbank).standard)) return datenbank;
  }
  if (an(kVorlageErgebnisse)) return Datenbank::Ergebnis;
  return relativ.extension() == ".Tolvar" ? Datenbank::Tolvar : Datenbank::Morvin5;
}

// A shipped file copied to `ziel` for the command `befehl`: a database through the one
// placement, any other file as a file.
bool AusliefernNach(const Dateibefehl& befehl, const std::string& quelle, const fs::path& relativ,
                    const std::string& ziel, std::string* fehler) {
  // A file of the shipped tree the engine does not read is copied as a file; the key for plain
  // files refuses a database.
  if (!IstDatenbank(quelle)) return sys::SafeCopy(Einrichtungsrecht::Schluessel(), quelle, ziel, fehler);
  const Datenbank art = AusgelieferteArt(relativ);
  Platzierungsfehler nicht;
  if (const std::optional<std::vector<db::WholeRead>> gelesen = QuellenLesen({{art, quelle}}, &nicht)) {
    Platzierung p;
    p.plaetze = {{art, gelesen->front(), ziel}};
    if (Platzieren(befehl, p, &nicht)) return true;
  }
  *fehler = Platzierungsmeldung("", nicht);
  return false;
}

Ersteinrichtung Seeding(const Dateibefehl& befehl, const std::string& auslieferung, const std::string& datenwurzel,
                        const std::string& systemdatenbank, const std::string& ausgelieferteSystemdatenbank) {
  if (!sys::FileExists(ausgelieferteSystemdatenbank))
    return Fehler("Die ausgelieferten Daten wurden nicht gefunden: '" + ausgelieferteSystemdatenbank + "'");

  std::string fehler;
  if (!sys::CreateFolder(datenwurzel, &fehler)) return Fehler(fehler);
  std::error_code ec;
  const fs::path quelle(auslieferung);
  for (auto it = fs::recursive_directory_iterator(quelle, ec); !ec && it != fs::end(it); it.increment(ec)) {
    const fs::path relativ = it->path().lexically_relative(quelle);
    const std::string ziel = (fs::path(datenwurzel) / relativ).string();
    if (it->is_directory(ec)) {
      if (!sys::CreateFolder(ziel, &fehler)) return Fehler(fehler);
    } else if (it->is_regular_file(ec) && ziel != systemdatenbank && !fs::exists(ziel, ec)) {
      if (!AusliefernNach(befehl, it->path().string(), relativ, ziel, &fehler)) return Fehler(fehler);
    }
  }
  if (ec) return Fehler("Die ausgelieferten Daten können nicht gelesen werden: " + ec.message());

  // The system database is put in place last: its presence marks a finished seeding. A
  // damaged shipped copy is never put in place.
  if (!SystemdatenbankBrauchbar(ausgelieferteSystemdatenbank, &fehler))
    return Fehler(sys::Fehlermeldung(
        "Die ausgelieferte Systemdatenbank \"" + ausgelieferteSystemdatenbank + "\" ist ebenfalls unbrauchbar.",
        fehler));
  const std::string musterbetrieb = sys::JoinPath(datenwurzel, kMusterbetrieb);
  const bool muster = sys::FileExists(musterbetrieb);
  Platzierungsfehler nicht;
  const std::optional<std::vector<db::WholeRead>> gelesen =
      QuellenLesen({{Datenbank::System, ausgelieferteSystemdatenbank}}, &nicht);
  if (!gelesen) return Fehler(Platzierungsmeldung("", nicht));
  Platzierung p;
  p.plaetze = {{Datenbank::System, gelesen->front(), systemdatenbank}};
  // A damaged system database is kept beside as "SystemInfo.mdb.beschädigt".
  p.beschaedigtBeiseite = true;
  // The sample enterprise is named in the commit that puts the file in place, in a row of its
  // own where the shipped table has none.
  if (muster) p.felder = {{0, "SystemInfo", "AktuellerBetrieb", musterbetrieb, true}};
  if (!Platzieren(befehl, p, &nicht)) return Fehler(Platzierungsmeldung("", nicht));
  return {Ersteinrichtung::Ausgang::Angelegt, {}};
}

}  // namespace

std::string Einrichtungsmeldung(const Ersteinrichtung& einrichtung) {
  const std::string pfad = InstallPath(kSystemdatenbank);
  switch (einrichtung.ausgang) {
    case Ersteinrichtung::Ausgang::Wiederhergestellt:
      return "Die Systemdatenbank \"" + pfad +
             "\" war beschädigt und wurde aus den ausgelieferten Daten wiederhergestellt. Die "
             "beschädigte Datei liegt als \"SystemInfo.mdb.beschädigt\" daneben. Einen anderen "
             "Betrieb öffnen Sie mit \"Betrieb öffnen\".";
    case Ersteinrichtung::Ausgang::NichtWiederhergestellt:
      return sys::Fehlermeldung("Die Systemdatenbank \"" + pfad +
                                    "\" ist beschädigt und kann nicht wiederhergestellt werden. "
                                    "Öffnen Sie einen Betrieb mit \"Betrieb öffnen\".",
                                einrichtung.fehler);
    default:
      return {};
  }
}

Ersteinrichtung DatenwurzelEinrichten() { return DatenwurzelEinrichten(sys::ShippedTree(), sys::DataRoot()); }

bool StartVorbereiten() {
  // The placements the program recorded first, wherever they wrote: the seeding and the
  // restore then find the files a kill left as the placement would have left them.
  std::string text;
  bool alle = true;
  for (const Abschluss& a : PlatzierungenAbschliessen()) {
    text += (text.empty() ? "" : "\n") + a.meldung;
    alle = alle && a.abgeschlossen;
  }
  // One message, a line for each placement finished or not.
  if (!text.empty() && alle) CurrentMessageSink().Show(text, MessageStyle::Information, kMeldungTitel);
  if (!text.empty() && !alle) ShowCritical(text);

  const Ersteinrichtung einrichtung = DatenwurzelEinrichten();
  if (einrichtung.ausgang == Ersteinrichtung::Ausgang::Fehlgeschlagen) {
    ShowCritical(sys::Fehlermeldung("Die Daten von Tolvar konnten nicht eingerichtet werden.", einrichtung.fehler));
    return false;
  }
  // A damaged system database was restored, or could not be: the main window then opens
  // without an enterprise and "Betrieb öffnen" works.
  if (const std::string meldung = Einrichtungsmeldung(einrichtung); !meldung.empty()) ShowCritical(meldung);
  // Half-written copies of a save that was killed take space and serve nothing.
  RestkopienDerDatenwurzelEntfernen();
  return true;
}

}  // namespace tolvar::data
