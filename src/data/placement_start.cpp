// The start's settling of the placements a kill interrupted, from the entries they left in the
// data root's list (data/placement_entry.h): PlatzierungenAbschliessen, and the removal of the
// copies left below the data root after it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <system_error>

#include "base/values.h"
#include "data/messages.h"
#include "data/placement.h"
#include "data/placement_detail.h"
#include "data/placement_entry.h"
#include "platform/db/copy.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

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
