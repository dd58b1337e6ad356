#include "support/file_guard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <utility>

#include "data/placement.h"
#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::test {
namespace {

// A database file as the guard last saw it.
struct Stand {
  dev_t geraet = 0;
  ino_t nummer = 0;
  off_t groesse = 0;
  std::int64_t zeit = 0;          // modification time, nanoseconds
  std::uint64_t seitenBytes = 0;  // page size times the page count of its header; 0: not checked
  bool datenbank = true;          // false: empty, or held open by this process and never read
};

using Bestand = std::map<std::string, Stand>;

struct Wache {
  bool installiert = false;
  std::string wurzel;  // the data root stock was taken of; empty: none
  Bestand dateien;
  int platzierungen = 0;
  int aenderungen = 0;
};

Wache& W() {
  static Wache wache;
  return wache;
}

// The files this process holds open, by device and inode.
std::set<std::pair<dev_t, ino_t>> OffeneDateien() {
  std::set<std::pair<dev_t, ino_t>> offen;
  std::error_code ec;
  for (auto it = fs::directory_iterator("/proc/self/fd", ec); !ec && it != fs::end(it); it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode)) offen.emplace(st.st_dev, st.st_ino);
  }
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

std::int64_t Zeit(const struct stat& st) { return std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec; }

// The header of the file at `pfad`, read again only when its size or time changed. A file this
// process holds open is never opened here: closing a second descriptor of a file drops every
// lock the process holds on it, the engine's among them. Such a file keeps what was read of it
// before (its pages go unchecked once it has changed); one never read, or read as no database
// before it changed, is not known to be one.
std::optional<Kopf> KopfLesen(const std::string& pfad, const struct stat& st,
                              const std::set<std::pair<dev_t, ino_t>>& offen) {
  static std::map<std::pair<dev_t, ino_t>, Kopf> gelesen;
  const std::pair<dev_t, ino_t> datei{st.st_dev, st.st_ino};
  const auto it = gelesen.find(datei);
  const bool gleich = it != gelesen.end() && it->second.groesse == st.st_size && it->second.zeit == Zeit(st);
  if (offen.contains(datei)) {
    // What was read of a file that has changed since says nothing of it now.
    if (it == gelesen.end() || (!gleich && !it->second.datenbank)) return std::nullopt;
    Kopf kopf = it->second;
    if (!gleich) kopf.seitenBytes = 0;
    return kopf;
  }
  if (gleich) return it->second;
  Kopf kopf{.groesse = st.st_size, .zeit = Zeit(st)};
  unsigned char bytes[100] = {};
  std::ifstream in(pfad, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  static constexpr char kMagic[] = "SQLite format 3";
  if (in.gcount() == sizeof bytes && std::equal(kMagic, kMagic + sizeof kMagic, bytes)) {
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

// A rollback journal ("-journal"), a super-journal ("-mj" and hex digits) or the files of a
// write-ahead log ("-wal", "-shm") of the engine.
bool Journal(const std::string& name) {
  static const std::regex journal(R"(.*-(journal|wal|shm|mj[0-9A-F]{8,9})$)");
  return std::regex_match(name, journal);
}

Bestand Aufnehmen(const std::string& wurzel) {
  Bestand bestand;
  const std::set<std::pair<dev_t, ino_t>> offen = OffeneDateien();
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(wurzel, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::end(it); it.increment(ec)) {
    const std::string pfad = it->path().string();
    // The engine's journals beside a database come and go with its transactions.
    if (Journal(it->path().filename().string())) continue;
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const std::optional<Kopf> kopf = KopfLesen(pfad, st, offen);
    // A file held open and never read is kept as one that may be a database: it is not taken
    // for created once it is read, nor for removed when it goes. So is an empty file: the
    // engine makes a database's file empty and writes its header with the first commit.
    if (kopf && !kopf->datenbank && st.st_size != 0) continue;
    bestand[pfad] = {
        st.st_dev, st.st_ino, st.st_size, Zeit(st), kopf ? kopf->seitenBytes : 0, kopf.has_value() && kopf->datenbank};
  }
  return bestand;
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
    W().wurzel.clear();
    W().dateien.clear();
    W().platzierungen = 0;
    W().aenderungen = 0;
  }
};

}  // namespace

void InstallFileGuard() {
  W().installiert = true;
  data::SetPlatzierungsbeobachter(&Beobachten);
  SetDoorObserver(&EigeneAenderung);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Zuruecksetzen);
}

void FileGuardTakeStock() {
  Wache& w = W();
  if (!w.installiert) return;
  w.wurzel = sys::DataRoot();
  w.dateien = Aufnehmen(w.wurzel);
}

void FileGuardCheck(std::string_view wann) {
  Wache& w = W();
  if (!w.installiert || w.aenderungen > 0) return;
  if (w.wurzel.empty() || w.wurzel != sys::DataRoot()) return;
  Bestand jetzt = Aufnehmen(w.wurzel);
  Vergleichen(w.dateien, jetzt, wann);
  w.dateien = std::move(jetzt);
}

void FileGuardEnd(const std::string& root) {
  Wache& w = W();
  if (!w.installiert || w.wurzel.empty() || root.empty()) return;
  const std::string unten = root + "/";
  if (w.wurzel != root && w.wurzel.rfind(unten, 0) != 0) return;
  if (w.aenderungen == 0 && w.platzierungen == 0 && w.wurzel == sys::DataRoot()) {
    const Bestand jetzt = Aufnehmen(w.wurzel);
    Vergleichen(w.dateien, jetzt, "at the end of the test");
  }
  w.wurzel.clear();
  w.dateien.clear();
}

ScopedFileChange::ScopedFileChange() { EigeneAenderung(true); }

ScopedFileChange::~ScopedFileChange() { EigeneAenderung(false); }

}  // namespace tolvar::test
