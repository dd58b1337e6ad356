#include "data/placement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "data/messages.h"
#include "data/placement_detail.h"
#include "data/placement_entry.h"
#include "platform/db/copy.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

namespace {

Platzierungsbeobachter& Beobachter() {
  static Platzierungsbeobachter beobachter = nullptr;
  return beobachter;
}

constexpr std::string_view kBeschaedigt = "Die Datenbank ist beschädigt.";
constexpr std::string_view kFremd =
    "Die Datenbank enthält einen Trigger oder eine Sicht. Das Programm legt keine an und übernimmt keine "
    "Datei, die eine enthält.";

}  // namespace

std::string Ursache(const db::CopyError& e) {
  switch (e.failure) {
    case db::Failure::Damaged:
      return std::string(kBeschaedigt);
    case db::Failure::Foreign:
      return std::string(kFremd);
    case db::Failure::Busy:
      return std::string(sys::kDateiBelegt);
    case db::Failure::Full:
      return "Der Datenträger ist voll.";
    case db::Failure::ReadOnly:
      return "Die Datei ist schreibgeschützt.";
    case db::Failure::None:
    case db::Failure::Other:
      break;
  }
  const std::string ursache = sys::UrsacheAufDeutsch(e.technical);
  return ursache.empty() ? e.technical : ursache;
}

void Beobachtet::Melden(bool beginnt) {
  if (Beobachter() != nullptr) Beobachter()(beginnt);
}

namespace {

// The file at `datei` failed: a source or a target of `p`, named by its kind.
bool Fehler(const Platzierung& p, Platzierungsfehler* fehler, std::string datei, std::string ursache) {
  if (fehler == nullptr) return false;
  Datenbank art = p.plaetze.empty() ? Datenbank::Tolvar : p.plaetze.front().art;
  for (const Platz& platz : p.plaetze) {
    if (platz.quelle.path() == datei || platz.ziel == datei) art = platz.art;
  }
  *fehler = {art, std::move(datei), std::move(ursache)};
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

// Why the folder of `ziel` takes no file (missing, no folder, a loop of links, write-protected);
// empty when it takes one. Every target needs its folder to take a file: the engine's journal
// beside it, or the copy written beside and renamed into place. Decided by the folder itself, so
// that the cause is the folder's whatever error number a write in it would meet.
std::string OrdnerMangel(const std::string& ziel) {
  std::string ordner = sys::FolderOf(ziel);
  if (ordner.empty()) ordner = ".";
  struct stat st {};
  if (::stat(ordner.c_str(), &st) != 0) return sys::UrsacheAufDeutsch(sys::OrdnerFehler(ordner, std::strerror(errno)));
  if (!S_ISDIR(st.st_mode)) return sys::UrsacheAufDeutsch(sys::OrdnerFehler(ordner, std::strerror(ENOTDIR)));
  if (::access(ordner.c_str(), W_OK | X_OK) != 0)
    return sys::UrsacheAufDeutsch(sys::OrdnerFehler(ordner, std::strerror(errno)));
  return {};
}

// The cause of a failure met while a file was written beside the target `ziel` or into it: the
// folder's, where the folder takes no file (again) now, else the engine's.
std::string UrsacheBeimZiel(const db::CopyError& e, const std::string& ziel) {
  if (e.failure != db::Failure::Busy && e.failure != db::Failure::Damaged && e.failure != db::Failure::Full) {
    if (std::string m = OrdnerMangel(ziel); !m.empty()) return m;
  }
  return Ursache(e);
}

std::string Absolut(const std::string& pfad) {
  std::error_code ec;
  const fs::path absolut = fs::absolute(pfad, ec);
  return ec ? pfad : absolut.lexically_normal().string();
}

std::vector<Platzierungslauf>& Laeufe() {
  static std::vector<Platzierungslauf> laeufe;
  return laeufe;
}

// Why the source at `pfad` cannot be put in place as it is now, before it is read: no regular
// file, or none there. Empty otherwise.
std::string QuelleFehlt(const std::string& pfad) {
  if (sys::IsSpecialFile(pfad)) return std::string(sys::kKeineGewoehnlicheDatei);
  if (!sys::FileExists(pfad)) return "Die Datei wurde nicht gefunden.";
  return {};
}

}  // namespace

std::optional<db::WholeRead> QuelleLesen(const std::string& pfad, std::string* maengel) {
  if (sys::IsSpecialFile(pfad)) {
    *maengel = std::string(sys::kKeineGewoehnlicheDatei);
    return std::nullopt;
  }
  db::CopyError e;
  std::optional<db::WholeRead> gelesen = db::ReadWhole(pfad, &e);
  if (!gelesen) *maengel = Ursache(e);
  return gelesen;
}

std::string QuelleMaengel(const std::string& pfad) {
  std::string maengel;
  QuelleLesen(pfad, &maengel);
  return maengel;
}

std::optional<std::vector<db::WholeRead>> QuellenLesen(const std::vector<Quelle>& quellen, Platzierungsfehler* fehler) {
  const auto scheitern = [fehler](const Quelle& q, std::string ursache) {
    if (fehler != nullptr) *fehler = {q.art, q.pfad, std::move(ursache)};
    return std::nullopt;
  };
  for (const Quelle& q : quellen) {
    if (std::string m = QuelleFehlt(q.pfad); !m.empty()) return scheitern(q, std::move(m));
  }
  std::vector<db::WholeRead> gelesen;
  for (const Quelle& q : quellen) {
    std::string ursache;
    std::optional<db::WholeRead> g = QuelleLesen(q.pfad, &ursache);
    if (!g) return scheitern(q, std::move(ursache));
    gelesen.push_back(std::move(*g));
  }
  return gelesen;
}

void SetPlatzierungsbeobachter(Platzierungsbeobachter beobachter) { Beobachter() = beobachter; }

std::string Platzierungsmeldung(std::string_view was, const Platzierungsfehler& fehler) {
  std::string text(was);
  if (!text.empty()) text += "\n\n";
  return text + Dateiangabe(fehler.art, fehler.datei) + "\n" + fehler.ursache;
}

const std::vector<Platzierungslauf>& Platzierungslaeufe() { return Laeufe(); }

void PlatzierungslaeufeVergessen() { Laeufe().clear(); }

bool Platzieren(const Dateibefehl& befehl, const Platzierung& p, Platzierungsfehler* fehler) {
  const Beobachtet beobachtet;
  std::vector<std::string> pfade;
  for (const Platz& platz : p.plaetze) pfade.push_back(platz.ziel);
  Laeufe().push_back({.befehl = std::string(befehl.befehl()), .ziele = std::move(pfade), .platziert = false});
  const std::size_t nummer = Laeufe().size() - 1;
  // The sources, each read whole before the command asked anything: still there (one changed
  // since is read whole again in the copy, under its lock).
  for (const Platz& platz : p.plaetze) {
    if (std::string m = QuelleFehlt(platz.quelle.path()); !m.empty())
      return Fehler(p, fehler, platz.quelle.path(), std::move(m));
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
    if (sys::FolderExists(z.pfad)) return Fehler(p, fehler, z.pfad, "Der Name bezeichnet einen Ordner, keine Datei.");
    // A device or a pipe is neither read nor written as a database.
    if (sys::IsSpecialFile(z.pfad)) return Fehler(p, fehler, z.pfad, std::string(sys::kKeineGewoehnlicheDatei));
    std::error_code ec;
    z.vorhanden = fs::exists(fs::symlink_status(z.pfad, ec));
    if (std::string m = OrdnerMangel(z.pfad); !m.empty()) {
      aufraeumen();
      return Fehler(p, fehler, z.pfad, std::move(m));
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
          z.sperre = std::make_unique<db::ExclusiveLock>(Platzierrecht::Schluessel(), z.pfad);
          if (!z.sperre->Held() && z.sperre->error().failure != db::Failure::Damaged) {
            aufraeumen();
            return Fehler(p, fehler, z.pfad, Ursache(z.sperre->error()));
          }
          break;
        case db::TargetState::Busy:
        case db::TargetState::Unwritable:
          aufraeumen();
          return Fehler(p, fehler, z.pfad, Ursache(e));
      }
    }
    z.beiseite = sys::HiddenPathBeside(z.pfad, "neu");
  }

  // The entry of the placement, before its first file is made; removed when it returns.
  Laufeintrag eintrag;
  if (!ziele.empty()) {
    const std::string ordner = sys::FolderOf(Absolut(ziele.front().pfad));
    for (const Ziel& z : ziele) {
      if (sys::FolderOf(Absolut(z.pfad)) != ordner)
        return Fehler(p, fehler, z.pfad, "Die Dateien liegen nicht in einem Ordner.");
    }
    std::vector<Eintragsziel> eintragsziele;
    for (const Ziel& z : ziele)
      eintragsziele.push_back(
          {sys::FileNameOf(z.pfad), z.beiseite.empty() ? std::string() : sys::FileNameOf(z.beiseite), {}});
    if (std::string ursache;
        !eintrag.Schreiben(befehl.vorgang(), ordner, std::move(eintragsziele), p.beschaedigtBeiseite, &ursache))
      return Fehler(p, fehler, ziele.front().pfad, std::move(ursache));
  }
  std::vector<db::CopyJob> jobs;
  for (std::size_t i = 0; i < ziele.size(); ++i) {
    const bool beiseite = !ziele[i].beiseite.empty();
    jobs.push_back({p.plaetze[i].quelle.path(), beiseite ? ziele[i].beiseite : ziele[i].pfad, beiseite});
  }
  std::vector<db::FirstRowField> felder;
  for (const Feld& f : p.felder) felder.push_back({f.platz, f.tabelle, f.spalte, f.wert, f.zeileAnlegen});
  db::CopyError e;
  if (!db::CopyDatabases(Platzierrecht::Schluessel(), jobs, felder, &e)) {
    // The file the user knows: a hidden copy stands for its target.
    const auto ziel = std::find_if(ziele.begin(), ziele.end(),
                                   [&e](const Ziel& z) { return e.file == z.pfad || e.file == z.beiseite; });
    aufraeumen();
    if (ziel == ziele.end()) return Fehler(p, fehler, e.file, Ursache(e));
    return Fehler(p, fehler, ziel->pfad, UrsacheBeimZiel(e, ziel->pfad));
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
      return Fehler(p, fehler, z.pfad, sys::Fehlermeldung("", grund));
    }
    std::error_code ec;
    fs::rename(z.beiseite, z.pfad, ec);
    if (ec) {
      aufraeumen();
      const std::string ursache = sys::UrsacheAufDeutsch(ec.message());
      return Fehler(p, fehler, z.pfad, ursache.empty() ? ec.message() : ursache);
    }
    z.beiseite.clear();
    z.sperre.reset();
  }
  eintrag.Beenden();
  for (const Ziel& z : ziele) DateiErneuert(z.pfad, &befehl);
  Laeufe()[nummer].platziert = true;
  return true;
}

}  // namespace tolvar::data
