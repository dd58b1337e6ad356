#include "data/placement.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "data/messages.h"
#include "platform/db/copy.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

namespace {

constexpr std::string_view kBeschaedigt = "Die Datenbank ist beschädigt.";
constexpr std::string_view kFremd =
    "Die Datenbank enthält einen Trigger oder eine Sicht. Das Programm legt keine an und übernimmt keine "
    "Datei, die eine enthält.";

// The German cause of an engine failure; a failure of a hidden copy beside a target is one of
// the target's folder.
std::string Ursache(const db::CopyError& e, bool ordner) {
  switch (e.failure) {
    case db::Failure::Damaged:
      return std::string(kBeschaedigt);
    case db::Failure::Foreign:
      return std::string(kFremd);
    case db::Failure::Busy:
      return "Die Datei wird von einem anderen Programm verwendet.";
    case db::Failure::Full:
      return "Der Datenträger ist voll.";
    case db::Failure::ReadOnly:
      if (ordner) return "Der Ordner \"" + sys::FolderOf(e.file) + "\" ist schreibgeschützt.";
      return "Die Datei ist schreibgeschützt.";
    case db::Failure::None:
    case db::Failure::Other:
      break;
  }
  const std::string ursache = sys::UrsacheAufDeutsch(e.technical);
  return ursache.empty() ? e.technical : ursache;
}

bool Fehler(Platzierungsfehler* fehler, std::string datei, std::string ursache) {
  if (fehler != nullptr) *fehler = {std::move(datei), std::move(ursache)};
  return false;
}

// A file and the journal the engine keeps beside it, removed.
void MitJournalEntfernen(const std::string& pfad) {
  std::error_code ignored;
  fs::remove(pfad, ignored);
  fs::remove(pfad + "-journal", ignored);
}

// Where a target is written: in place under the engine's lock, or beside and renamed into
// place (a new target, or a damaged one the engine cannot write).
struct Ziel {
  std::string pfad;
  std::string beiseite;  // the hidden copy written first; empty when written in place
  bool vorhanden = false;
  std::unique_ptr<db::ExclusiveLock> sperre;  // a damaged target's lock while it is replaced
};

// Keeps the damaged file at `pfad` as "<name>.beschädigt" beside it: a second link where the
// file system makes one, a copy otherwise. The old file stays in place until it is replaced.
bool BeschaedigtBehalten(const std::string& pfad, std::string* grund) {
  const std::string kopie = pfad + ".beschädigt";
  std::error_code ec;
  fs::remove(kopie, ec);
  ec.clear();
  fs::create_hard_link(pfad, kopie, ec);
  if (!ec) return true;
  ec.clear();
  fs::copy_file(pfad, kopie, fs::copy_options::overwrite_existing, ec);
  if (ec) *grund = "'" + kopie + "': " + ec.message();
  return !ec;
}

// Why the folder of `ziel` takes no new file (missing, no folder, a loop of links); empty when
// it is a folder.
std::string OrdnerMangel(const std::string& ziel) {
  std::string ordner = sys::FolderOf(ziel);
  if (ordner.empty()) ordner = ".";
  struct stat st {};
  if (::stat(ordner.c_str(), &st) != 0) return sys::UrsacheAufDeutsch(sys::OrdnerFehler(ordner, std::strerror(errno)));
  if (!S_ISDIR(st.st_mode)) return sys::UrsacheAufDeutsch(sys::OrdnerFehler(ordner, std::strerror(ENOTDIR)));
  return {};
}

}  // namespace

std::string QuelleMaengel(const std::string& pfad) {
  db::CopyError e;
  if (db::ReadWhole(pfad, &e)) return {};
  return Ursache(e, false);
}

std::string Schreibweise(const std::string& pfad) {
  if (pfad.empty() || sys::FileExists(pfad)) return pfad;
  const std::vector<std::string> gleich = sys::SameNameIgnoringCase(pfad);
  return gleich.size() == 1 ? gleich.front() : pfad;
}

std::string Mehrdeutigkeit(const std::string& pfad) {
  if (pfad.empty() || sys::FileExists(pfad)) return {};
  const std::vector<std::string> gleich = sys::SameNameIgnoringCase(pfad);
  if (gleich.size() < 2) return {};
  std::string text = "Für \"" + pfad +
                     "\" gibt es mehrere Dateien, deren Namen sich nur in der Groß- und "
                     "Kleinschreibung unterscheiden:";
  for (const std::string& datei : gleich) text += "\n" + datei;
  return text +
         "\nWelche gemeint ist, ist nicht eindeutig: Es wird nichts geöffnet oder ersetzt. Benennen Sie die "
         "Dateien, die nicht gemeint sind, um.";
}

bool IstDatenbank(const std::string& pfad) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::string anfang(kMagic.size(), '\0');
  std::ifstream in(pfad, std::ios::binary);
  in.read(anfang.data(), static_cast<std::streamsize>(anfang.size()));
  return in.good() && anfang == kMagic;
}

std::string Platzierungsmeldung(std::string_view was, const Platzierungsfehler& fehler) {
  std::string text(was);
  if (!text.empty()) text += "\n\n";
  return text + "Datei: " + fehler.datei + "\n" + fehler.ursache;
}

bool Platzieren(const Platzierung& p, Platzierungsfehler* fehler) {
  // The sources: there, and read whole unless the caller did so before it asked anything.
  for (const Platz& platz : p.plaetze) {
    if (!sys::FileExists(platz.quelle)) return Fehler(fehler, platz.quelle, "Die Datei wurde nicht gefunden.");
    if (p.quellenGeprueft) continue;
    if (std::string m = QuelleMaengel(platz.quelle); !m.empty()) return Fehler(fehler, platz.quelle, std::move(m));
  }
  // The targets: each existing one locked and read, with a short wait for another program.
  std::vector<Ziel> ziele(p.plaetze.size());
  auto aufraeumen = [&ziele] {
    for (Ziel& z : ziele) {
      if (!z.beiseite.empty()) MitJournalEntfernen(z.beiseite);
    }
  };
  for (std::size_t i = 0; i < p.plaetze.size(); ++i) {
    Ziel& z = ziele[i];
    z.pfad = p.plaetze[i].ziel;
    if (sys::FolderExists(z.pfad)) return Fehler(fehler, z.pfad, "Der Name bezeichnet einen Ordner, keine Datei.");
    std::error_code ec;
    z.vorhanden = fs::exists(fs::symlink_status(z.pfad, ec));
    if (!z.vorhanden) {
      if (std::string m = OrdnerMangel(z.pfad); !m.empty()) {
        aufraeumen();
        return Fehler(fehler, z.pfad, std::move(m));
      }
    }
    if (z.vorhanden) {
      db::CopyError e;
      switch (db::InspectTarget(z.pfad, &e)) {
        case db::TargetState::Sound:
          // A file kept aside is replaced as a file too.
          if (!p.beschaedigtBeiseite) continue;
          [[fallthrough]];
        case db::TargetState::Damaged:
          // Replaced as a file, under the engine's exclusive lock once its journal is played
          // back; a file that is no database at all holds no lock to wait for.
          z.sperre = std::make_unique<db::ExclusiveLock>(z.pfad);
          if (!z.sperre->Held() && z.sperre->error().failure != db::Failure::Damaged) {
            aufraeumen();
            return Fehler(fehler, z.pfad, Ursache(z.sperre->error(), false));
          }
          break;
        case db::TargetState::Busy:
        case db::TargetState::Unwritable:
          aufraeumen();
          return Fehler(fehler, z.pfad, Ursache(e, false));
      }
    }
    z.beiseite = sys::HiddenPathBeside(z.pfad, "neu");
  }

  std::vector<db::CopyJob> jobs;
  for (std::size_t i = 0; i < ziele.size(); ++i) {
    const bool beiseite = !ziele[i].beiseite.empty();
    jobs.push_back({p.plaetze[i].quelle, beiseite ? ziele[i].beiseite : ziele[i].pfad, beiseite});
  }
  std::vector<db::FirstRowField> felder;
  for (const Feld& f : p.felder) felder.push_back({f.platz, f.tabelle, f.spalte, f.wert, f.zeileAnlegen});
  db::CopyError e;
  if (!db::CopyDatabases(jobs, felder, &e)) {
    // The file the user knows: a hidden copy stands for its target.
    std::string datei = e.file;
    bool ordner = false;
    for (const Ziel& z : ziele) {
      if (!z.beiseite.empty() && e.file == z.beiseite) {
        datei = z.pfad;
        ordner = !z.vorhanden && e.failure == db::Failure::ReadOnly;
      }
    }
    aufraeumen();
    db::CopyError genannt = e;
    genannt.file = datei;
    return Fehler(fehler, datei, Ursache(genannt, ordner));
  }
  // The copies written beside go into place, the twin first: no ".mdb" stands without its
  // ".Tolvar", no ".TSD" without its ".MSD".
  db::KillPoint("festgeschrieben");
  bool erste = true;
  for (std::size_t n = ziele.size(); n-- > 0;) {
    Ziel& z = ziele[n];
    if (z.beiseite.empty()) continue;
    if (!erste) db::KillPoint("umbenannt");
    erste = false;
    std::string grund;
    if (z.vorhanden && p.beschaedigtBeiseite && !BeschaedigtBehalten(z.pfad, &grund)) {
      aufraeumen();
      return Fehler(fehler, z.pfad, sys::Fehlermeldung("", grund));
    }
    std::error_code ec;
    fs::rename(z.beiseite, z.pfad, ec);
    if (ec) {
      aufraeumen();
      const std::string ursache = sys::UrsacheAufDeutsch(ec.message());
      return Fehler(fehler, z.pfad, ursache.empty() ? ec.message() : ursache);
    }
    z.beiseite.clear();
    z.sperre.reset();
  }
  for (const Ziel& z : ziele) DateiErneuert(z.pfad);
  return true;
}

}  // namespace tolvar::data
