#include "data/placement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "base/values.h"
#include "data/messages.h"
#include "platform/db/copy.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

// The placement's hold of the key that lets the engine write its targets: the copies in one
// commit and the exclusive lock of a target replaced as a file.
class Platzierrecht {
 public:
  static db::WriteKey Schluessel() { return {}; }
};

namespace {

constexpr std::string_view kBeschaedigt = "Die Datenbank ist beschädigt.";
constexpr std::string_view kFremd =
    "Die Datenbank enthält einen Trigger oder eine Sicht. Das Programm legt keine an und übernimmt keine "
    "Datei, die eine enthält.";

// The German cause of an engine failure.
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

// The mark of a placement's commit. A placement that writes a target through a hidden copy
// writes this file beside the first such target before its commit, and syncs it: every target
// (its place, the copy it is written through or none, what stood there, whether that is kept
// as "<name>.beschädigt") in the order of the placement.
//
// Why a file written before the commit, and not a row written in it: the targets take their
// sources' contents exactly, so none can carry a row of the placement's own, and a database of
// its own attached to the copy's transaction would be one more file in each of its commits.
// The commit itself makes the mark valid instead. A hidden copy is an empty file when the
// transaction begins; the commit leaves it a whole database, and a transaction the engine did
// not commit is undone the first time the copy is opened again, down to that empty file (its
// journal is hot as long as the super-journal it names exists, and the start removes such a
// super-journal only after that, sys::RemoveLeftoverCopies). So a mark whose copies, once
// opened, hold a database stands for a commit that happened; one whose copies are empty, or
// were never made, for one that did not, and it goes with them. Synced before the commit, no
// commit happens without its mark.
constexpr std::string_view kMarkenkopf = "Tolvar-Platzierung 1";
constexpr std::string_view kMarkenende = "ende";

// One target of a mark.
struct Markeneintrag {
  std::string ziel;
  std::string kopie;  // empty: written in place
  std::string stand;
  bool beiseite = false;
};

// What stands at `pfad`: "fehlt", or the file by its device, number, size and time of change,
// so that a file put there since is told apart from the one a placement found.
std::string Stand(const std::string& pfad) {
  struct stat st {};
  if (::lstat(pfad.c_str(), &st) != 0) return errno == ENOENT ? "fehlt" : "?";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::string Absolut(const std::string& pfad) {
  std::error_code ec;
  const fs::path absolut = fs::absolute(pfad, ec);
  return ec ? pfad : absolut.string();
}

// Writes `inhalt` as the new file `pfad` and syncs it and its folder; 0, or the system's error
// number.
int SicherSchreiben(const std::string& pfad, const std::string& inhalt) {
  const int datei = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (datei < 0) return errno;
  int nummer = 0;
  for (std::size_t geschrieben = 0; nummer == 0 && geschrieben < inhalt.size();) {
    const ssize_t n = ::write(datei, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n > 0)
      geschrieben += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      nummer = errno;
  }
  if (nummer == 0 && ::fsync(datei) != 0) nummer = errno;
  ::close(datei);
  if (nummer == 0) {
    std::string ordner = sys::FolderOf(pfad);
    if (ordner.empty()) ordner = ".";
    if (const int verzeichnis = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); verzeichnis >= 0) {
      ::fsync(verzeichnis);
      ::close(verzeichnis);
    }
    return 0;
  }
  std::error_code ignored;
  fs::remove(pfad, ignored);
  return nummer;
}

// Writes the mark of the placement of `ziele` at `marke`; false with the failure in *e, named
// as a failure of `e->file`, the target beside which it lies.
bool MarkeSchreiben(const std::string& marke, const std::vector<Ziel>& ziele, bool beiseite, db::CopyError* e) {
  std::string inhalt(kMarkenkopf);
  inhalt += '\0';
  for (const Ziel& z : ziele) {
    for (const std::string& feld : {Absolut(z.pfad), z.beiseite.empty() ? std::string() : Absolut(z.beiseite),
                                    z.vorhanden ? Stand(z.pfad) : std::string("fehlt"),
                                    std::string(!z.beiseite.empty() && z.vorhanden && beiseite ? "1" : "0")}) {
      inhalt += feld;
      inhalt += '\0';
    }
  }
  inhalt += kMarkenende;
  inhalt += '\0';
  const int nummer = SicherSchreiben(marke, inhalt);
  if (nummer == 0) return true;
  e->failure = nummer == ENOSPC || nummer == EDQUOT                     ? db::Failure::Full
               : nummer == EACCES || nummer == EPERM || nummer == EROFS ? db::Failure::ReadOnly
                                                                        : db::Failure::Other;
  e->technical = "'" + marke + "': " + std::strerror(nummer);
  return false;
}

// The targets of the mark at `pfad`; none when it is not one whole mark (a kill cut it short
// while it was written, before any commit).
std::optional<std::vector<Markeneintrag>> MarkeLesen(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::vector<std::string> teile;
  for (std::string teil; std::getline(in, teil, '\0');) teile.push_back(teil);
  if (in.bad() || teile.size() < 2 || teile.front() != kMarkenkopf || teile.back() != kMarkenende ||
      (teile.size() - 2) % 4 != 0)
    return std::nullopt;
  std::vector<Markeneintrag> eintraege;
  for (std::size_t i = 1; i + 1 < teile.size(); i += 4)
    eintraege.push_back({teile[i], teile[i + 1], teile[i + 2], teile[i + 3] == "1"});
  return eintraege;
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

std::string Schreibweise(const std::string& pfad) {
  if (pfad.empty() || sys::NameTaken(pfad)) return pfad;
  const std::vector<std::string> gleich = sys::SameNameIgnoringCase(pfad);
  return gleich.size() == 1 ? gleich.front() : pfad;
}

std::string Mehrdeutigkeit(const std::string& pfad) {
  if (pfad.empty() || sys::NameTaken(pfad)) return {};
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
  return text + Dateiangabe(fehler.art, fehler.datei) + "\n" + fehler.ursache;
}

const std::vector<Platzierungslauf>& Platzierungslaeufe() { return Laeufe(); }

void PlatzierungslaeufeVergessen() { Laeufe().clear(); }

bool Platzieren(const Dateibefehl& befehl, const Platzierung& p, Platzierungsfehler* fehler) {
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

  // The mark of the commit, beside the first target written through a hidden copy.
  std::string marke;
  const auto verdeckt = std::find_if(ziele.begin(), ziele.end(), [](const Ziel& z) { return !z.beiseite.empty(); });
  if (verdeckt != ziele.end()) {
    marke = sys::HiddenPathBeside(verdeckt->pfad, "marke");
    db::CopyError m;
    m.file = verdeckt->pfad;
    if (!MarkeSchreiben(marke, ziele, p.beschaedigtBeiseite, &m)) {
      aufraeumen();
      return Fehler(p, fehler, verdeckt->pfad, UrsacheBeimZiel(m, verdeckt->pfad));
    }
  }
  auto markeEntfernen = [&marke] {
    std::error_code ignored;
    if (!marke.empty()) fs::remove(marke, ignored);
  };
  // The mark first: without it, no copy left is taken for one to put in place.
  auto verwerfen = [&] {
    markeEntfernen();
    aufraeumen();
  };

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
    verwerfen();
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
      verwerfen();
      return Fehler(p, fehler, z.pfad, sys::Fehlermeldung("", grund));
    }
    std::error_code ec;
    fs::rename(z.beiseite, z.pfad, ec);
    if (ec) {
      verwerfen();
      const std::string ursache = sys::UrsacheAufDeutsch(ec.message());
      return Fehler(p, fehler, z.pfad, ursache.empty() ? ec.message() : ursache);
    }
    z.beiseite.clear();
    z.sperre.reset();
  }
  markeEntfernen();
  for (const Ziel& z : ziele) DateiErneuert(z.pfad, &befehl);
  Laeufe()[nummer].platziert = true;
  return true;
}

std::vector<Abschluss> PlatzierungenAbschliessen(const std::string& ordner, bool rekursiv) {
  std::vector<Abschluss> abschluesse;
  for (const std::string& marke : sys::LeftoverCopies(ordner, rekursiv, "marke")) {
    const std::optional<std::vector<Markeneintrag>> eintraege = MarkeLesen(marke);
    if (!eintraege) continue;
    // The copies not yet renamed, in the order of the placement; a copy renamed before the
    // kill has left its target in place.
    std::vector<const Markeneintrag*> offen;
    std::vector<std::string> alle;
    for (const Markeneintrag& e : *eintraege) {
      alle.push_back(e.ziel);
      if (!e.kopie.empty() && sys::FileExists(e.kopie)) offen.push_back(&e);
    }
    if (offen.empty()) continue;
    // Each copy read whole, which lets the engine settle its journal first: a commit that did
    // not happen leaves every copy empty.
    std::vector<std::string> beschaedigt;
    bool festgeschrieben = false;
    for (const Markeneintrag* e : offen) {
      const std::string maengel = QuelleMaengel(e->kopie);
      std::error_code ec;
      const bool leer = fs::file_size(e->kopie, ec) == 0 || ec;
      festgeschrieben = festgeschrieben || !leer;
      if (leer || !maengel.empty()) beschaedigt.push_back(e->ziel);
    }
    if (!festgeschrieben) continue;
    // A file put in a target's place since is newer than what the placement wrote.
    if (std::any_of(offen.begin(), offen.end(), [](const Markeneintrag* e) { return Stand(e->ziel) != e->stand; }))
      continue;
    const std::string was = "Das unterbrochene Speichern von " + base::Aufzaehlung(alle);
    if (!beschaedigt.empty()) {
      const bool eine = beschaedigt.size() == 1;
      abschluesse.push_back({false, was + " wurde nicht abgeschlossen: Die neue" +
                                        (eine ? " Fassung von " : "n Fassungen von ") + base::Aufzaehlung(beschaedigt) +
                                        (eine ? " ist" : " sind") + " beschädigt. " + base::Aufzaehlung(beschaedigt) +
                                        (eine ? " bleibt" : " bleiben") + " unverändert."});
      continue;
    }
    // Into place as the placement puts them, the twin first, each existing target under its
    // exclusive lock.
    std::string nicht;
    for (auto it = offen.rbegin(); nicht.empty() && it != offen.rend(); ++it) {
      const Markeneintrag& e = **it;
      std::unique_ptr<db::ExclusiveLock> sperre;
      if (e.stand != "fehlt") {
        sperre = std::make_unique<db::ExclusiveLock>(Platzierrecht::Schluessel(), e.ziel);
        if (!sperre->Held() && sperre->error().failure != db::Failure::Damaged) {
          nicht = "\"" + e.ziel + "\": " + Ursache(sperre->error());
          break;
        }
      }
      std::string grund;
      if (e.beiseite && !BeschaedigtBehalten(e.ziel, &grund)) {
        nicht = "\"" + e.ziel + "\": " + sys::Fehlermeldung("", grund);
        break;
      }
      std::error_code ec;
      fs::rename(e.kopie, e.ziel, ec);
      if (ec) {
        const std::string ursache = sys::UrsacheAufDeutsch(ec.message());
        nicht = "\"" + e.ziel + "\": " + (ursache.empty() ? ec.message() : ursache);
        break;
      }
      DateiErneuert(e.ziel);
    }
    abschluesse.push_back(nicht.empty() ? Abschluss{true, was + " wurde abgeschlossen."}
                                        : Abschluss{false, was + " wurde nicht abgeschlossen. " + nicht});
  }
  return abschluesse;
}

}  // namespace tolvar::data
