#include "data/placement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <system_error>

#include "base/values.h"
#include "data/messages.h"
#include "platform/db/copy.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

// The placement's hold of the key that lets the engine write its targets: the copies in one
// commit and the exclusive lock of a target replaced as a file.
class Platzierrecht {
 public:
  static db::WriteKey Schluessel() { return {}; }
  static sys::DatabaseFileKey Dateischluessel() { return {}; }
};

namespace {

Platzierungsbeobachter& Beobachter() {
  static Platzierungsbeobachter beobachter = nullptr;
  return beobachter;
}

// Tells the observer, where one is installed, that files are put in place for its lifetime.
class Beobachtet {
 public:
  Beobachtet() {
    if (Beobachter() != nullptr) Beobachter()(true);
  }
  ~Beobachtet() {
    if (Beobachter() != nullptr) Beobachter()(false);
  }
  Beobachtet(const Beobachtet&) = delete;
  Beobachtet& operator=(const Beobachtet&) = delete;
};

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

// The entry of a placement. Every placement writes one before it makes its first file, in the
// list of the data root (Eintragsliste), and removes it once it has ended: the command's
// process, what it does (Vorgang), the folder it writes in with its device and number, whether
// a damaged target is kept aside, and every target (its name, the hidden copy it is written
// through or none, and what stood there) in the order of the placement. The entry is made
// exclusively, readable by the user alone, ended by an end word and synced with its folder, and
// locked while the placement runs; the start acts on nothing else (PlatzierungenAbschliessen).
//
// Why a file written before the commit, and not a row written in it: the targets take their
// sources' contents exactly, so none can carry a row of the placement's own, and a database of
// its own attached to the copy's transaction would be one more file in each of its commits.
// The commit itself tells the start what happened instead. A hidden copy is an empty file when
// the transaction begins; the commit leaves it a whole database, and a transaction the engine
// did not commit is undone the first time the copy is opened again, down to that empty file
// (its journal is hot as long as the super-journal it names exists). So an entry whose copies,
// once opened, hold a database stands for a commit that happened; one whose copies are empty,
// or were never made, for one that did not. A target written in place is settled by opening
// it: the engine plays its journal back while the commit's super-journal exists.
constexpr std::string_view kEintragskopf = "Tolvar-Platzierung 2";
constexpr std::string_view kEintragsende = "ende";

// What a command does, as the start's line names it: "Das unterbrochene <wort> <vor> ...".
struct Vorgangswort {
  Vorgang vorgang;
  std::string_view wort;
  std::string_view vor;
};
constexpr Vorgangswort kVorgangsworte[] = {
    {Vorgang::Speichern, "Speichern", "von"},   {Vorgang::LadenDerSicherung, "Laden der Sicherungsdatei", "in"},
    {Vorgang::Anlegen, "Anlegen", "von"},       {Vorgang::Wiederherstellen, "Wiederherstellen", "von"},
    {Vorgang::Einrichten, "Einrichten", "von"},
};

std::string_view Wort(Vorgang vorgang) {
  for (const Vorgangswort& w : kVorgangsworte) {
    if (w.vorgang == vorgang) return w.wort;
  }
  return kVorgangsworte[0].wort;
}

// The folder of the data root that lists the running placements.
std::string Eintragsliste() { return sys::JoinPath(sys::DataRoot(), "/.platzierungen"); }

// The cause where the list's name is no folder of this user: a file, a link (not followed), or
// a folder of another user, whose entries the start would otherwise act on.
constexpr std::string_view kKeinEigenerOrdner = "Der Name bezeichnet keinen Ordner dieses Benutzers.";

// The list's folder, opened without following a link: a folder owned by this user. With
// `anlegen` a missing one is made first, readable by the user alone. -1 with the cause in
// German otherwise, and *fehlt set where it is not there.
int ListeOeffnen(bool anlegen, std::string* ursache, bool* fehlt = nullptr) {
  const std::string liste = Eintragsliste();
  const auto deutsch = [](const std::string& technisch) {
    const std::string text = sys::UrsacheAufDeutsch(technisch);
    return text.empty() ? technisch : text;
  };
  if (anlegen) {
    std::string grund;
    if (!sys::CreateFolder(sys::FolderOf(liste), &grund)) {
      *ursache = deutsch(grund);
      return -1;
    }
    if (::mkdir(liste.c_str(), 0700) != 0 && errno != EEXIST) {
      *ursache = deutsch(sys::OrdnerFehler(liste, std::strerror(errno)));
      return -1;
    }
  }
  const int ordner = ::open(liste.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (ordner < 0) {
    if (fehlt != nullptr) *fehlt = errno == ENOENT;
    *ursache = errno == ENOTDIR || errno == ELOOP ? std::string(kKeinEigenerOrdner)
                                                  : deutsch(sys::OrdnerFehler(liste, std::strerror(errno)));
    return -1;
  }
  struct stat st {};
  if (::fstat(ordner, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(ordner);
    *ursache = std::string(kKeinEigenerOrdner);
    return -1;
  }
  return ordner;
}

// What stood at a target: "fehlt", or the file by its device, number, size and time of change,
// so that a file put there since is told apart from the one a placement found.
std::string Stand(const struct stat& st) {
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}
std::string StandIn(int ordner, const std::string& name) {
  struct stat st {};
  if (::fstatat(ordner, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? "fehlt" : "?";
  return Stand(st);
}

std::string Absolut(const std::string& pfad) {
  std::error_code ec;
  const fs::path absolut = fs::absolute(pfad, ec);
  return ec ? pfad : absolut.lexically_normal().string();
}

// Writes all of `inhalt` to `datei`; 0, or the system's error number.
int AllesSchreiben(int datei, std::string_view inhalt) {
  for (std::size_t geschrieben = 0; geschrieben < inhalt.size();) {
    const ssize_t n = ::write(datei, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n > 0)
      geschrieben += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      return errno;
  }
  return 0;
}

// The entry of a running placement: written before its first file, locked while it runs, and
// removed, once the folder of its targets is synced after their renames, when it ends.
class Laufeintrag {
 public:
  Laufeintrag() = default;
  Laufeintrag(const Laufeintrag&) = delete;
  Laufeintrag& operator=(const Laufeintrag&) = delete;
  ~Laufeintrag() { Beenden(); }

  // Writes the entry of the placement of `ziele`, all in the folder `ordner`; false with the
  // cause in German in *ursache.
  bool Schreiben(Vorgang vorgang, const std::string& ordner, const std::vector<Ziel>& ziele, bool beiseite,
                 std::string* ursache) {
    const auto gescheitert = [ursache](const std::string& technisch) {
      const std::string deutsch = sys::UrsacheAufDeutsch(technisch);
      *ursache = deutsch.empty() ? technisch : deutsch;
      return false;
    };
    const auto scheitern = [&gescheitert](const std::string& wo, int nummer) {
      return gescheitert(sys::OrdnerFehler(wo, std::strerror(nummer)));
    };
    ordner_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat o {};
    if (ordner_ < 0 || ::fstat(ordner_, &o) != 0) return scheitern(ordner, errno);
    // A failure of the list is its own, not the target's: the cause names the list's folder.
    const std::string liste = Eintragsliste();
    const auto listeScheitert = [ursache, &liste](const std::string& deutsch) {
      *ursache = "Der Vorgang kann nicht in \"" + liste + "\" eingetragen werden. " + deutsch;
      return false;
    };
    const auto listeScheitertMit = [&listeScheitert](int nummer) {
      const std::string technisch = std::strerror(nummer);
      const std::string deutsch = sys::UrsacheAufDeutsch(technisch);
      return listeScheitert(deutsch.empty() ? technisch : deutsch);
    };
    std::string inhalt;
    const auto feld = [&inhalt](std::string_view text) {
      inhalt += text;
      inhalt += '\0';
    };
    feld(kEintragskopf);
    feld(std::to_string(::getpid()));
    feld(Wort(vorgang));
    feld(ordner);
    feld(std::to_string(o.st_dev));
    feld(std::to_string(o.st_ino));
    feld(beiseite ? "1" : "0");
    for (const Ziel& z : ziele) {
      feld(sys::FileNameOf(z.pfad));
      feld(z.beiseite.empty() ? std::string() : sys::FileNameOf(z.beiseite));
      feld(StandIn(ordner_, sys::FileNameOf(z.pfad)));
    }
    std::string grund;
    liste_ = ListeOeffnen(true, &grund);
    if (liste_ < 0) return listeScheitert(grund);
    static std::atomic<unsigned> zaehler{0};
    static thread_local std::mt19937 zufall{std::random_device{}()};
    name_ = std::to_string(::getpid()) + "-" + std::to_string(zaehler.fetch_add(1)) + "-" + std::to_string(zufall());
    datei_ = ::openat(liste_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (datei_ < 0) return listeScheitertMit(errno);
    int nummer = ::flock(datei_, LOCK_EX) == 0 ? AllesSchreiben(datei_, inhalt) : errno;
    db::KillPoint("eintragend");
    if (nummer == 0) nummer = AllesSchreiben(datei_, std::string(kEintragsende) + '\0');
    if (nummer == 0 && ::fsync(datei_) != 0) nummer = errno;
    if (nummer != 0) {
      Beenden();
      return listeScheitertMit(nummer);
    }
    ::fsync(liste_);
    return true;
  }

  // The placement has ended: the folder of its targets synced, the entry removed.
  void Beenden() {
    if (ordner_ >= 0) {
      if (datei_ >= 0) ::fsync(ordner_);
      ::close(ordner_);
      ordner_ = -1;
    }
    if (datei_ >= 0) {
      ::unlinkat(liste_, name_.c_str(), 0);
      ::fsync(liste_);
      ::close(datei_);
      datei_ = -1;
    }
    if (liste_ >= 0) {
      ::close(liste_);
      liste_ = -1;
    }
  }

 private:
  int ordner_ = -1;
  int liste_ = -1;  // the list's folder, its entries made and removed through it
  int datei_ = -1;
  std::string name_;
};

// One target of an entry.
struct Eintragsziel {
  std::string name;
  std::string kopie;  // empty: written in place
  std::string stand;
};

// An entry as the start reads it.
struct Eintragsinhalt {
  long pid = 0;
  std::string wort;
  std::string vor;
  std::string ordner;
  std::string geraet;
  std::string nummer;
  bool beiseite = false;
  std::vector<Eintragsziel> ziele;
};

// The entry `inhalt`; none when it is not one whole entry (a kill cut it short while it was
// written, before the placement made any file).
std::optional<Eintragsinhalt> EintragLesen(const std::string& inhalt) {
  std::vector<std::string> teile;
  for (std::size_t von = 0; von < inhalt.size();) {
    const std::size_t bis = inhalt.find('\0', von);
    if (bis == std::string::npos) return std::nullopt;
    teile.push_back(inhalt.substr(von, bis - von));
    von = bis + 1;
  }
  constexpr std::size_t kKopf = 7;
  if (teile.size() < kKopf + 1 || teile.front() != kEintragskopf || teile.back() != kEintragsende ||
      (teile.size() - kKopf - 1) % 3 != 0)
    return std::nullopt;
  Eintragsinhalt e;
  char* ende = nullptr;
  e.pid = std::strtol(teile[1].c_str(), &ende, 10);
  if (ende == teile[1].c_str() || *ende != '\0') return std::nullopt;
  const auto wort = std::find_if(std::begin(kVorgangsworte), std::end(kVorgangsworte),
                                 [&teile](const Vorgangswort& w) { return w.wort == teile[2]; });
  if (wort == std::end(kVorgangsworte)) return std::nullopt;
  e.wort = std::string(wort->wort);
  e.vor = std::string(wort->vor);
  e.ordner = teile[3];
  e.geraet = teile[4];
  e.nummer = teile[5];
  e.beiseite = teile[6] == "1";
  for (std::size_t i = kKopf; i + 1 < teile.size(); i += 3) e.ziele.push_back({teile[i], teile[i + 1], teile[i + 2]});
  return e;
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

bool IstDatenbank(const std::string& pfad) { return sys::HasDatabaseHeader(pfad); }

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
    if (std::string ursache; !eintrag.Schreiben(befehl.vorgang(), ordner, ziele, p.beschaedigtBeiseite, &ursache))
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

namespace {

// A descriptor closed when it ends.
class Deskriptor {
 public:
  explicit Deskriptor(int fd) : fd_(fd) {}
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  ~Deskriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The path through which the engine opens `name` of the folder open as `ordner`: the folder the
// entry's checks found, whatever its path names since.
std::string ImOrdner(int ordner, const std::string& name) {
  return "/proc/self/fd/" + std::to_string(ordner) + "/" + name;
}

bool Vorhanden(int ordner, const std::string& name, struct stat* st) {
  return ::fstatat(ordner, name.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

// A file the program wrote: a regular file, no link, owned by this user, with one name; a
// target kept aside as "<name>.beschädigt" may have that second name.
bool Eigen(int ordner, const std::string& name, const struct stat& st, bool beiseite) {
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if (st.st_nlink == 1) return true;
  struct stat b {};
  return beiseite && st.st_nlink == 2 && Vorhanden(ordner, name + ".beschädigt", &b) && b.st_dev == st.st_dev &&
         b.st_ino == st.st_ino;
}

// A name of a file right in the folder.
bool Dateiname(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// `name` of the folder open as `ordner`, a regular file, begins with the engine's header.
bool DatenbankIn(int ordner, const std::string& name) { return sys::HasDatabaseHeader(ImOrdner(ordner, name)); }

// The files of entry `e` in the folder open as `ordner` are the ones the placement wrote: the
// folder is the one it recorded, every copy is of the hidden name the placement gives its
// target (kind "neu", its process), each copy and target a file of the program's, and a target
// whose copy is still there what stood there, one written in place the same file. Each target
// there is a database, or the damaged file the entry sets aside; each copy a database, or the
// empty file a commit that did not happen leaves.
bool Gepruefte(int ordner, const Eintragsinhalt& e) {
  struct stat o {};
  if (::fstat(ordner, &o) != 0 || std::to_string(o.st_dev) != e.geraet || std::to_string(o.st_ino) != e.nummer)
    return false;
  for (const Eintragsziel& z : e.ziele) {
    if (!Dateiname(z.name)) return false;
    struct stat ziel {};
    const bool zielDa = Vorhanden(ordner, z.name, &ziel);
    if (!zielDa && errno != ENOENT) return false;
    if (zielDa && !Eigen(ordner, z.name, ziel, e.beiseite)) return false;
    if (zielDa && !e.beiseite && !DatenbankIn(ordner, z.name)) return false;
    if (z.kopie.empty()) {
      // Written in place: the same file, its content the commit's or the old one.
      const std::string gleich = std::to_string(ziel.st_dev) + ":" + std::to_string(ziel.st_ino) + ":";
      if (!zielDa || !z.stand.starts_with(gleich)) return false;
      continue;
    }
    const std::optional<sys::HiddenNameParts> teile = sys::HiddenNameOf(z.kopie);
    if (!Dateiname(z.kopie) || !teile || teile->kind != "neu" || teile->pid != e.pid || teile->target.empty() ||
        !z.name.starts_with(teile->target))
      return false;
    struct stat kopie {};
    if (!Vorhanden(ordner, z.kopie, &kopie)) {
      if (errno != ENOENT) return false;
      continue;  // renamed into place before the kill, or never made
    }
    if (!Eigen(ordner, z.kopie, kopie, false)) return false;
    if (kopie.st_size != 0 && !DatenbankIn(ordner, z.kopie)) return false;
    if ((zielDa ? Stand(ziel) : std::string("fehlt")) != z.stand) return false;
  }
  return true;
}

// Removes `name` of the folder open as `ordner` where it is a file of the program's.
void EigeneEntfernen(int ordner, const std::string& name) {
  struct stat st {};
  if (Vorhanden(ordner, name, &st) && Eigen(ordner, name, st, false)) ::unlinkat(ordner, name.c_str(), 0);
}

// Removes the super-journals of the commit of entry `e` the engine left in the folder open as
// `ordner` (named after a copy or a target of the entry) once no journal they list is there:
// a kill while the commit wrote them leaves one that no journal names.
void SuperjournaleEntfernen(int ordner, const Eintragsinhalt& e) {
  static const std::regex superjournal(R"(-mj[0-9A-F]{6}9[0-9A-F]{2}$)");
  std::vector<std::string> namen;
  for (const Eintragsziel& z : e.ziele) {
    namen.push_back(z.name);
    if (!z.kopie.empty()) namen.push_back(z.kopie);
  }
  DIR* verzeichnis = ::fdopendir(::dup(ordner));
  if (verzeichnis == nullptr) return;
  std::vector<std::string> gefunden;
  while (const dirent* d = ::readdir(verzeichnis)) {
    const std::string name = d->d_name;
    std::smatch m;
    if (!std::regex_search(name, m, superjournal)) continue;
    const std::string datenbank = name.substr(0, static_cast<std::size_t>(m.position(0)));
    if (std::find(namen.begin(), namen.end(), datenbank) != namen.end()) gefunden.push_back(name);
  }
  ::closedir(verzeichnis);
  for (const std::string& name : gefunden) {
    struct stat st {};
    if (!Vorhanden(ordner, name, &st) || !Eigen(ordner, name, st, false)) continue;
    std::ifstream in(ImOrdner(ordner, name), std::ios::binary);
    bool offen = false;
    for (std::string journal; std::getline(in, journal, '\0');) {
      struct stat j {};
      offen = offen || (!journal.empty() && ::lstat(journal.c_str(), &j) == 0);
    }
    if (!offen && !in.bad()) ::unlinkat(ordner, name.c_str(), 0);
  }
}

// Keeps the damaged file `name` of the folder open as `ordner` as "<name>.beschädigt" beside it,
// as BeschaedigtBehalten does.
bool BeschaedigtBehaltenIn(int ordner, const std::string& name, std::string* grund) {
  const std::string kopie = name + ".beschädigt";
  ::unlinkat(ordner, kopie.c_str(), 0);
  if (::linkat(ordner, name.c_str(), ordner, kopie.c_str(), 0) == 0) return true;
  std::error_code ec;
  fs::copy_file(ImOrdner(ordner, name), ImOrdner(ordner, kopie), fs::copy_options::overwrite_existing, ec);
  if (ec) *grund = "'" + kopie + "': " + ec.message();
  return !ec;
}

// The hot journal `name` of the folder open as `ordner` belongs to the commit of entry `e`: a
// file of the program's whose tail names a super-journal of that commit (in the entry's folder,
// named after a target or a copy of the entry), or, where the entry wrote one file in place and
// its commit needed none, no super-journal at all. A journal someone else put there is left to
// whoever made it: the start does not play it back.
bool JournalDesEintrags(int ordner, const std::string& name, const Eintragsinhalt& e) {
  struct stat st {};
  if (!Vorhanden(ordner, name, &st) || !Eigen(ordner, name, st, false)) return false;
  const int datei = ::openat(ordner, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (datei < 0) return false;
  const Deskriptor offen(datei);
  // The tail the engine writes after the pages of a commit over several files: the length of
  // the super-journal's name, its checksum and the journal's magic, the name before them.
  constexpr unsigned char kMagie[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  const auto lesen = [datei](off_t wo, std::size_t n) {
    std::string puffer(n, '\0');
    const ssize_t gelesen = wo >= 0 ? ::pread(datei, puffer.data(), n, wo) : -1;
    if (gelesen != static_cast<ssize_t>(n)) puffer.clear();
    return puffer;
  };
  const std::string schluss = st.st_size >= 16 ? lesen(st.st_size - 16, 16) : std::string();
  const bool mitSuperjournal = schluss.size() == 16 && std::memcmp(schluss.data() + 8, kMagie, 8) == 0;
  if (!mitSuperjournal) {
    return std::count_if(e.ziele.begin(), e.ziele.end(), [](const Eintragsziel& z) { return z.kopie.empty(); }) == 1;
  }
  const auto zahl = [](const std::string& t, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(t[i])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[i + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[i + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(t[i + 3]));
  };
  const std::uint32_t laenge = zahl(schluss, 0);
  if (laenge == 0 || laenge > 4096 || static_cast<off_t>(laenge) + 16 > st.st_size) return false;
  const std::string superjournal = lesen(st.st_size - 16 - static_cast<off_t>(laenge), laenge);
  if (superjournal.empty()) return false;
  const std::string sname = sys::FileNameOf(superjournal);
  struct stat sordner {};
  if (::stat(sys::FolderOf(superjournal).c_str(), &sordner) != 0 || std::to_string(sordner.st_dev) != e.geraet ||
      std::to_string(sordner.st_ino) != e.nummer)
    return false;
  return std::any_of(e.ziele.begin(), e.ziele.end(), [&sname](const Eintragsziel& z) {
    return sname.starts_with(z.name + "-mj") || (!z.kopie.empty() && sname.starts_with(z.kopie + "-mj"));
  });
}

// What the entry `e` wrote, as the start's lines name it: "Speichern von "<ziel>" und ...".
std::string Vorgangsangabe(const Eintragsinhalt& e) {
  std::vector<std::string> ziele;
  for (const Eintragsziel& z : e.ziele) ziele.push_back(e.ordner + "/" + z.name);
  return e.wort + " " + e.vor + " " + base::Aufzaehlung(ziele);
}

// Settles entry `e`, whose files passed the checks, in the folder open as `ordner`: each target
// written in place with a journal beside it opened once, so that the engine plays it back; the
// copies still there read whole, which settles their journals, and put in place where the
// commit happened, removed otherwise. The start's line for it, or none where there is nothing
// to say.
std::optional<Abschluss> Abschliessen(int ordner, const Eintragsinhalt& e) {
  const auto pfad = [&e](const std::string& name) { return e.ordner + "/" + name; };
  for (const Eintragsziel& z : e.ziele) {
    struct stat st {};
    if (Vorhanden(ordner, z.name, &st) && JournalDesEintrags(ordner, z.name + "-journal", e)) {
      // Opened, never created: the file is there.
      db::CopyError ignoriert;
      db::InspectTarget(ImOrdner(ordner, z.name), &ignoriert);
    }
  }
  std::vector<const Eintragsziel*> offen;
  for (const Eintragsziel& z : e.ziele) {
    struct stat st {};
    if (!z.kopie.empty() && Vorhanden(ordner, z.kopie, &st)) offen.push_back(&z);
  }
  std::optional<Abschluss> abschluss;
  const std::string was = "Das unterbrochene " + Vorgangsangabe(e);
  // Each copy read whole, which lets the engine settle its journal first: a commit that did not
  // happen leaves every copy empty.
  std::vector<std::string> beschaedigt;
  bool festgeschrieben = false;
  for (const Eintragsziel* z : offen) {
    const std::string maengel = QuelleMaengel(ImOrdner(ordner, z->kopie));
    struct stat st {};
    const bool leer = !Vorhanden(ordner, z->kopie, &st) || st.st_size == 0;
    festgeschrieben = festgeschrieben || !leer;
    if (leer || !maengel.empty()) beschaedigt.push_back(pfad(z->name));
  }
  if (festgeschrieben && !beschaedigt.empty()) {
    const bool eine = beschaedigt.size() == 1;
    abschluss =
        Abschluss{false, was + " wurde nicht abgeschlossen: Die neue" + (eine ? " Fassung von " : "n Fassungen von ") +
                             base::Aufzaehlung(beschaedigt) + (eine ? " ist" : " sind") + " beschädigt. " +
                             base::Aufzaehlung(beschaedigt) + (eine ? " bleibt" : " bleiben") + " unverändert."};
  } else if (festgeschrieben) {
    // Into place as the placement puts them, the twin first, each existing target under its
    // exclusive lock.
    std::string nicht;
    for (auto it = offen.rbegin(); nicht.empty() && it != offen.rend(); ++it) {
      const Eintragsziel& z = **it;
      std::unique_ptr<db::ExclusiveLock> sperre;
      if (z.stand != "fehlt") {
        sperre = std::make_unique<db::ExclusiveLock>(Platzierrecht::Schluessel(), ImOrdner(ordner, z.name));
        if (!sperre->Held() && sperre->error().failure != db::Failure::Damaged) {
          nicht = "\"" + pfad(z.name) + "\": " + Ursache(sperre->error());
          break;
        }
      }
      std::string grund;
      if (e.beiseite && z.stand != "fehlt" && !BeschaedigtBehaltenIn(ordner, z.name, &grund)) {
        nicht = "\"" + pfad(z.name) + "\": " + sys::Fehlermeldung("", grund);
        break;
      }
      if (::renameat(ordner, z.kopie.c_str(), ordner, z.name.c_str()) != 0) {
        const std::string technisch = std::strerror(errno);
        const std::string ursache = sys::UrsacheAufDeutsch(technisch);
        nicht = "\"" + pfad(z.name) + "\": " + (ursache.empty() ? technisch : ursache);
        break;
      }
      DateiErneuert(pfad(z.name));
    }
    // The first start's seeding is the program's own: the start that finishes it says nothing.
    if (!nicht.empty()) {
      abschluss = Abschluss{false, was + " wurde nicht abgeschlossen. " + nicht};
    } else if (e.wort != Wort(Vorgang::Einrichten)) {
      abschluss = Abschluss{true, was + " wurde abgeschlossen."};
    }
  }
  // What was not put in place goes, with the journals beside the copies.
  for (const Eintragsziel& z : e.ziele) {
    if (z.kopie.empty()) continue;
    EigeneEntfernen(ordner, z.kopie);
    EigeneEntfernen(ordner, z.kopie + "-journal");
  }
  SuperjournaleEntfernen(ordner, e);
  ::fsync(ordner);
  return abschluss;
}

// The process `pid` runs and is not this one.
bool Laeuft(long pid) {
  return pid > 0 && pid != static_cast<long>(::getpid()) && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Settles the entry `name` of the list open as `liste`, adding the start's line for it to
// *abschluesse.
void EintragAbschliessen(int liste, const std::string& name, std::vector<Abschluss>* abschluesse) {
  const std::string pfad = Eintragsliste() + "/" + name;
  const auto unlesbar = [&](const std::string& technisch) {
    const std::string ursache = sys::UrsacheAufDeutsch(technisch);
    abschluesse->push_back({false, "Der Eintrag \"" + pfad +
                                       "\" eines unterbrochenen Vorgangs kann nicht gelesen werden: " +
                                       (ursache.empty() ? technisch : ursache) + " Es wird nichts verändert."});
  };
  const auto entfernen = [liste, &name] {
    ::unlinkat(liste, name.c_str(), 0);
    ::fsync(liste);
  };
  const Deskriptor datei(::openat(liste, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (datei.get() < 0) return unlesbar(std::strerror(errno));
  // A placement that runs holds the lock of its entry: it is left to it.
  if (::flock(datei.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) unlesbar(std::strerror(errno));
    return;
  }
  struct stat st {};
  if (::fstat(datei.get(), &st) != 0) return unlesbar(std::strerror(errno));
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    return unlesbar("'" + pfad + "': " + std::string(sys::kKeineDateiTechnisch));
  std::string inhalt;
  char puffer[4096];
  for (ssize_t n = 0; (n = ::read(datei.get(), puffer, sizeof puffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return unlesbar(std::strerror(errno));
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  const std::optional<Eintragsinhalt> e = EintragLesen(inhalt);
  if (!e) {
    // Cut short while it was written, before the placement made any file; a placement that is
    // only now taking the lock of the entry it made is left to it.
    if (!Laeuft(std::strtol(name.c_str(), nullptr, 10))) entfernen();
    return;
  }
  const Deskriptor ordner(::open(e->ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (ordner.get() < 0) {
    // A disk or a share absent at this start: the person decides whether the entry waits for a
    // later start, where it is asked again, or goes, leaving every file where it is.
    const std::string frage = "Das unterbrochene " + e->wort + " in \"" + e->ordner +
                              "\" kann erst abgeschlossen werden, wenn der Ordner erreichbar ist. Soll es bei einem "
                              "späteren Start abgeschlossen werden? Mit \"Nein\" bleiben die Dateien dort, wie sie "
                              "sind.";
    if (!CurrentMessageSink().AskYesNo(frage, kMeldungTitel, true)) entfernen();
    return;
  }
  if (!Gepruefte(ordner.get(), *e)) {
    abschluesse->push_back({false, "Das unterbrochene " + Vorgangsangabe(*e) +
                                       " wurde nicht abgeschlossen, weil die Dateien dort nicht die sind, die das "
                                       "Programm geschrieben hat. Die Dateien bleiben unverändert."});
  } else if (std::optional<Abschluss> a = Abschliessen(ordner.get(), *e)) {
    abschluesse->push_back(std::move(*a));
  }
  entfernen();
}

}  // namespace

std::vector<Abschluss> PlatzierungenAbschliessen() {
  const Beobachtet beobachtet;
  std::vector<Abschluss> abschluesse;
  std::string ursache;
  bool fehlt = false;
  const Deskriptor liste(ListeOeffnen(false, &ursache, &fehlt));
  if (liste.get() < 0) {
    if (fehlt) return abschluesse;
    abschluesse.push_back({false, "Die unterbrochenen Vorgänge in \"" + Eintragsliste() +
                                      "\" können nicht gelesen werden: " + ursache + " Es wird nichts verändert."});
    return abschluesse;
  }
  std::vector<std::string> eintraege;
  if (DIR* verzeichnis = ::fdopendir(::dup(liste.get()))) {
    while (const dirent* d = ::readdir(verzeichnis)) {
      const std::string name = d->d_name;
      if (name != "." && name != "..") eintraege.push_back(name);
    }
    ::closedir(verzeichnis);
  }
  std::sort(eintraege.begin(), eintraege.end());
  for (const std::string& name : eintraege) EintragAbschliessen(liste.get(), name, &abschluesse);
  return abschluesse;
}

std::vector<std::string> RestkopienDerDatenwurzelEntfernen() {
  const Beobachtet beobachtet;
  return sys::RemoveLeftoverCopies(Platzierrecht::Dateischluessel(), sys::DataRoot(), true);
}

}  // namespace tolvar::data
