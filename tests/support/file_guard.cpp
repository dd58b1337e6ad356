#include "support/file_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/placement.h"
#include "door/write_key.h"
#include "platform/sys/dataroot.h"

namespace tolvar::test {
namespace {

// A database file as the guard last saw it.
struct Stand {
  dev_t geraet = 0;
  ino_t nummer = 0;
  off_t groesse = 0;
  std::int64_t zeit = 0;          // modification time, nanoseconds
  std::uint64_t seitenBytes = 0;  // page size times the page count of its header; 0: not checked
  bool datenbank = true;          // false: empty
};

using Bestand = std::map<std::string, Stand>;

// The guard's watch of one data root: its stock, and the kernel's notes of what changed below
// it since (inotify), so that a check looks only at the files named there.
struct Wache {
  bool installiert = false;
  std::string wurzel;  // the data root stock was taken of; empty: none
  Bestand dateien;
  int platzierungen = 0;
  int aenderungen = 0;
  int notizen = -1;                       // the inotify descriptor; -1: each stock walks the tree
  std::map<int, std::string> ordnerNach;  // the folder each watch of `notizen` stands for
};

Wache& W() {
  static Wache wache;
  return wache;
}

std::int64_t Zeit(const struct stat& st) { return std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec; }

// The files this process holds open, by device and inode, each with one of its descriptors.
using Offene = std::map<std::pair<dev_t, ino_t>, int>;
Offene OffeneDateien() {
  Offene offen;
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return offen;
  const int eigener = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    const int fd = std::atoi(e->d_name);
    struct stat st {};
    if (fd != eigener && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
      offen.emplace(std::pair{st.st_dev, st.st_ino}, fd);
  }
  ::closedir(d);
  return offen;
}

// What the guard read of a file's header: whether it is a database, and the bytes its pages
// fill, for the state (size, time) it was read in.
struct Kopf {
  bool datenbank = false;
  std::uint64_t seitenBytes = 0;
  off_t groesse = 0;
  std::int64_t zeit = 0;
};

// The header of the file at `pfad`, read again only when its size or time changed. A file this
// process holds open is read through the descriptor it holds, never opened anew: closing a
// second descriptor of a file drops every lock the process holds on it, the engine's among
// them. The open files are looked up once per stock, and only when a header must be read.
Kopf KopfLesen(const std::string& pfad, const struct stat& st, std::optional<Offene>& offen) {
  static std::map<std::pair<dev_t, ino_t>, Kopf> gelesen;
  const std::pair<dev_t, ino_t> datei{st.st_dev, st.st_ino};
  const auto it = gelesen.find(datei);
  if (it != gelesen.end() && it->second.groesse == st.st_size && it->second.zeit == Zeit(st)) return it->second;
  if (!offen) offen = OffeneDateien();
  Kopf kopf{.groesse = st.st_size, .zeit = Zeit(st)};
  unsigned char bytes[100] = {};
  ssize_t gelesene = 0;
  if (const auto gehalten = offen->find(datei); gehalten != offen->end()) {
    struct stat jetzt {};
    if (::fstat(gehalten->second, &jetzt) == 0 && jetzt.st_dev == st.st_dev && jetzt.st_ino == st.st_ino)
      gelesene = ::pread(gehalten->second, bytes, sizeof bytes, 0);
  } else if (const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
    gelesene = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
  }
  static constexpr char kMagic[] = "SQLite format 3";
  if (gelesene == static_cast<ssize_t>(sizeof bytes) && std::equal(kMagic, kMagic + sizeof kMagic, bytes)) {
    std::uint64_t seite = (std::uint64_t{bytes[16]} << 8) | bytes[17];
    if (seite == 1) seite = 65536;
    const std::uint64_t seiten = (std::uint64_t{bytes[28]} << 24) | (std::uint64_t{bytes[29]} << 16) |
                                 (std::uint64_t{bytes[30]} << 8) | bytes[31];
    kopf.datenbank = true;
    kopf.seitenBytes = seite * seiten;
  }
  if (gelesen.size() > 100000) gelesen.clear();
  gelesen[datei] = kopf;
  return kopf;
}

bool EndetAuf(std::string_view name, std::string_view ende) {
  return name.size() > ende.size() && name.substr(name.size() - ende.size()) == ende;
}

// A rollback journal ("-journal"), a super-journal ("-mj" and 8 or 9 hex digits) or the files
// of a write-ahead log ("-wal", "-shm") of the engine.
bool Journal(std::string_view name) {
  if (EndetAuf(name, "-journal") || EndetAuf(name, "-wal") || EndetAuf(name, "-shm")) return true;
  const std::size_t mj = name.rfind("-mj");
  if (mj == std::string_view::npos) return false;
  const std::string_view ziffern = name.substr(mj + 3);
  return (ziffern.size() == 8 || ziffern.size() == 9) && std::all_of(ziffern.begin(), ziffern.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
         });
}

// What the watch of a folder reports: an entry created, removed, renamed, written or cut short,
// and the folder itself gone.
constexpr std::uint32_t kNotizen = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

// The watch of the folders ends: no notes, no watches.
void NotizenSchliessen(Wache& w) {
  if (w.notizen >= 0) ::close(w.notizen);
  w.notizen = -1;
  w.ordnerNach.clear();
}

// Brings the stock of `w` to the files as they are now: the database files and the empty files
// (the engine makes a database's file empty and writes its header with the first commit), by
// path; the engine's journals (they come and go with its transactions) and links are not
// looked at.
class Nachfuehrung {
 public:
  explicit Nachfuehrung(Wache& w, Bestand& bestand) : w_(w), bestand_(bestand) {}

  // The tree below `pfad` read anew, each folder watched before it is read.
  void Einlesen(const std::string& pfad, bool wurzel = false) {
    struct stat st {};
    if ((wurzel ? ::stat(pfad.c_str(), &st) : ::lstat(pfad.c_str(), &st)) != 0 || !S_ISDIR(st.st_mode)) return;
    if (w_.notizen >= 0) {
      const int beobachtung = ::inotify_add_watch(w_.notizen, pfad.c_str(), kNotizen);
      if (beobachtung >= 0) {
        w_.ordnerNach[beobachtung] = pfad;
      } else {
        Aufgeben();
      }
    }
    DIR* d = ::opendir(pfad.c_str());
    if (d == nullptr) return;
    std::vector<std::string> ordner;
    while (const dirent* e = ::readdir(d)) {
      const std::string_view name = e->d_name;
      if (name == "." || name == "..") continue;
      if (e->d_type == DT_DIR) {
        ordner.emplace_back(name);
      } else if (e->d_type == DT_REG || e->d_type == DT_UNKNOWN) {
        Eintrag(pfad + "/" + std::string(name));
      }
    }
    ::closedir(d);
    for (const std::string& name : ordner) Einlesen(pfad + "/" + name);
  }

  // The entry at `pfad` as it is now: a file taken into the stock or out of it, a folder read
  // anew with what lies below it, or nothing there any more.
  void Eintrag(const std::string& pfad) {
    const std::size_t schnitt = pfad.rfind('/');
    if (Journal(std::string_view(pfad).substr(schnitt + 1))) return;
    struct stat st {};
    const bool da = ::lstat(pfad.c_str(), &st) == 0;
    if (!da || !S_ISREG(st.st_mode)) {
      bestand_.erase(pfad);
      // What lay below a folder of that name goes; a folder there now is read with its tree.
      const std::string unten = pfad + "/";
      for (auto it = bestand_.lower_bound(unten); it != bestand_.end() && it->first.starts_with(unten);)
        it = bestand_.erase(it);
      if (da && S_ISDIR(st.st_mode)) Einlesen(pfad);
      return;
    }
    const Kopf kopf = KopfLesen(pfad, st, offen_);
    // An empty file is kept as one that may become a database: it is not taken for created once
    // the engine writes its header.
    if (!kopf.datenbank && st.st_size != 0) {
      bestand_.erase(pfad);
      return;
    }
    bestand_[pfad] = {st.st_dev, st.st_ino, st.st_size, Zeit(st), kopf.seitenBytes, kopf.datenbank};
  }

  // The notes gathered since the last stock, each entry they name looked at again. False where
  // they cannot tell (the kernel dropped notes, or there are none): then the tree is read anew.
  bool Notizen(bool* geaendert) {
    if (w_.notizen < 0) return false;
    std::set<std::string> eintraege;
    alignas(inotify_event) char puffer[16384];
    for (;;) {
      const ssize_t n = ::read(w_.notizen, puffer, sizeof puffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(puffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_Q_OVERFLOW) return false;
        const auto ordner = w_.ordnerNach.find(e->wd);
        if (ordner == w_.ordnerNach.end()) continue;
        if (e->mask & IN_IGNORED) {
          w_.ordnerNach.erase(ordner);
          continue;
        }
        if (e->len > 0) {
          eintraege.insert(ordner->second + "/" + e->name);
        } else if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
          eintraege.insert(ordner->second);
        }
      }
    }
    // A file not yet known to be a database (empty, or its header naming no pages yet) is
    // looked at each time, until its header is read.
    for (const auto& [pfad, stand] : bestand_) {
      if (!stand.datenbank || stand.seitenBytes == 0) eintraege.insert(pfad);
    }
    *geaendert = !eintraege.empty();
    for (const std::string& pfad : eintraege) Eintrag(pfad);
    return true;
  }

  // From now on each stock walks the tree: the notes could not be had or kept.
  void Aufgeben() { NotizenSchliessen(w_); }

 private:
  Wache& w_;
  Bestand& bestand_;
  std::optional<Offene> offen_;
};

// The stock of the data root read whole into `bestand`, with a new watch of its folders.
void Neu(Wache& w, Bestand& bestand) {
  NotizenSchliessen(w);
  w.notizen = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  bestand.clear();
  Nachfuehrung(w, bestand).Einlesen(w.wurzel, true);
}

// The stock of the data root as it is now: only the entries the kernel named since the last
// stock are looked at again. `geaendert` tells whether anything may have changed.
Bestand Aufnehmen(Wache& w, bool* geaendert) {
  Bestand bestand = w.dateien;
  *geaendert = true;
  if (!Nachfuehrung(w, bestand).Notizen(geaendert)) Neu(w, bestand);
  return bestand;
}

// The watch ends: no stock, no notes.
void Beenden(Wache& w) {
  w.wurzel.clear();
  w.dateien.clear();
  NotizenSchliessen(w);
}

void Melden(const std::string& datei, const std::string& was, std::string_view wann) {
  ADD_FAILURE() << "the database file \"" << datei << "\" " << was
                << " past the placement of files (data::Platzieren) and outside a ScopedFileChange; found " << wann;
}

void Vergleichen(const Bestand& vorher, const Bestand& jetzt, std::string_view wann) {
  const auto gleich = [](const Stand& a, const Stand& b) { return a.geraet == b.geraet && a.nummer == b.nummer; };
  std::set<std::string> umbenannt;
  for (const auto& [pfad, stand] : jetzt) {
    if (!stand.datenbank) continue;
    const auto alt = vorher.find(pfad);
    if (alt != vorher.end() && gleich(alt->second, stand)) {
      if (static_cast<std::uint64_t>(stand.groesse) >= stand.seitenBytes) continue;
      if (alt->second.groesse == stand.groesse && alt->second.zeit == stand.zeit) continue;
      Melden(pfad,
             "was cut short: " + std::to_string(stand.groesse) + " bytes, its header's pages fill " +
                 std::to_string(stand.seitenBytes),
             wann);
      continue;
    }
    // The same file under another name was renamed here.
    std::string herkunft;
    for (const auto& [altpfad, altstand] : vorher) {
      if (altpfad != pfad && gleich(altstand, stand)) herkunft = altpfad;
    }
    if (!herkunft.empty()) {
      umbenannt.insert(herkunft);
      Melden(pfad, "was renamed from \"" + herkunft + "\"", wann);
    } else if (alt != vorher.end()) {
      Melden(pfad, "was replaced by another file", wann);
    } else {
      Melden(pfad, "was created", wann);
    }
  }
  for (const auto& [pfad, stand] : vorher) {
    if (stand.datenbank && !jetzt.contains(pfad) && !umbenannt.contains(pfad)) Melden(pfad, "was removed", wann);
  }
}

void Beobachten(bool beginnt) {
  Wache& w = W();
  if (beginnt) {
    if (w.platzierungen++ == 0) FileGuardCheck("when a placement began");
    return;
  }
  if (--w.platzierungen == 0 && w.aenderungen == 0) FileGuardTakeStock();
}

// A test's own change of files begins or ends: a ScopedFileChange, or a key of the tests' door
// (door/write_key.h) for the expression that uses it.
void EigeneAenderung(bool beginnt) {
  Wache& w = W();
  if (beginnt) {
    if (w.aenderungen == 0) FileGuardCheck("when the test began a change of its own");
    ++w.aenderungen;
    return;
  }
  if (--w.aenderungen == 0 && w.platzierungen == 0 && !w.wurzel.empty() && w.wurzel == sys::DataRoot())
    FileGuardTakeStock();
}

class Zuruecksetzen : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*info*/) override {
    Beenden(W());
    W().platzierungen = 0;
    W().aenderungen = 0;
  }
};

}  // namespace

void InstallFileGuard() {
  // Left out for measuring its cost only; the test command always runs with it.
  if (const char* wert = std::getenv("TOLVAR_FILE_GUARD"); wert != nullptr && std::string_view(wert) == "0") return;
  W().installiert = true;
  data::SetPlatzierungsbeobachter(&Beobachten);
  SetDoorObserver(&EigeneAenderung);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Zuruecksetzen);
}

void FileGuardTakeStock() {
  Wache& w = W();
  if (!w.installiert) return;
  if (w.wurzel != sys::DataRoot() || w.notizen < 0) {
    w.wurzel = sys::DataRoot();
    Neu(w, w.dateien);
    return;
  }
  bool geaendert = false;
  w.dateien = Aufnehmen(w, &geaendert);
}

void FileGuardCheck(std::string_view wann) {
  Wache& w = W();
  if (!w.installiert || w.aenderungen > 0) return;
  if (w.wurzel.empty() || w.wurzel != sys::DataRoot()) return;
  bool geaendert = false;
  Bestand jetzt = Aufnehmen(w, &geaendert);
  if (!geaendert) return;
  Vergleichen(w.dateien, jetzt, wann);
  w.dateien = std::move(jetzt);
}

void FileGuardEnd(const std::string& root) {
  Wache& w = W();
  if (!w.installiert || w.wurzel.empty() || root.empty()) return;
  const std::string unten = root + "/";
  if (w.wurzel != root && w.wurzel.rfind(unten, 0) != 0) return;
  if (w.aenderungen == 0 && w.platzierungen == 0 && w.wurzel == sys::DataRoot()) {
    bool geaendert = false;
    const Bestand jetzt = Aufnehmen(w, &geaendert);
    if (geaendert) Vergleichen(w.dateien, jetzt, "at the end of the test");
  }
  Beenden(w);
}

ScopedFileChange::ScopedFileChange() { EigeneAenderung(true); }

ScopedFileChange::~ScopedFileChange() { EigeneAenderung(false); }

}  // namespace tolvar::test
