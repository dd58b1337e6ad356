/*
 * Makes, reads and removes the on-disk entry of a running placement. The entry is a run of
 * zero-ended fields that EintragText builds and EintragLesen checks and splits back. ListeOeffnen
 * opens the list folder and checks it; Stand and StandIn record what stands at a target.
 * Laufeintrag::Schreiben records the target folder's device and number, creates the entry
 * exclusively, locks it, writes it and syncs it. Beenden, which the destructor also calls, syncs
 * the target folder and only then unlinks the entry, so the entry outlives the renames it covers.
 */
#include "data/placement_entry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>

#include "platform/db/copy.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace tolvar::data {

namespace {

// The first field; EintragLesen rejects any text whose first field differs.
constexpr std::string_view kEintragskopf = "Tolvar-Platzierung 2";
constexpr std::string_view kEintragsende = "ende";
// The fields before the targets: head, process, word, folder, device, number, kept aside.
constexpr std::size_t kKopffelder = 7;

// What a command does, as the start's line names it: "Das unterbrochene <wort> <vor> ...".
struct Vorgangswort {
  Vorgang vorgang;
  std::string_view wort;
  std::string_view vor;
};
// Only the word is written; EintragLesen recovers both the Vorgang's word and its `vor` from this
// table, so a Vorgang without a row here cannot have its entries read back.
constexpr Vorgangswort kVorgangsworte[] = {
    {Vorgang::Speichern, "Speichern", "von"},   {Vorgang::LadenDerSicherung, "Laden der Sicherungsdatei", "in"},
    {Vorgang::Anlegen, "Anlegen", "von"},       {Vorgang::Wiederherstellen, "Wiederherstellen", "von"},
    {Vorgang::Einrichten, "Einrichten", "von"},
};

// The cause where the list's name is no folder of this user: a file, a link (not followed), or
// a folder of another user, whose entries the start would otherwise act on.
constexpr std::string_view kKeinEigenerOrdner = "Der Name bezeichnet keinen Ordner dieses Benutzers.";

// Writes all of `inhalt` to `datei`; 0, or the system's error number.
int AllesSchreiben(int datei, std::string_view inhalt) {
  // Keeps writing after a short write and retries on EINTR, so a call only ends with every byte
  // written or an error number.
  for (std::size_t geschrieben = 0; geschrieben < inhalt.size();) {
    const ssize_t n = ::write(datei, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n > 0)
      geschrieben += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      return errno;
  }
  return 0;
}

}  // namespace

std::string_view Wort(Vorgang vorgang) {
  for (const Vorgangswort& w : kVorgangsworte) {
    if (w.vorgang == vorgang) return w.wort;
  }
  // A Vorgang missing from the table gets the first row's word.
  return kVorgangsworte[0].wort;
}

std::string Eintragsliste() { return sys::JoinPath(sys::DataRoot(), "/.platzierungen"); }

int ListeOeffnen(bool anlegen, std::string* ursache, bool* fehlt) {
  const std::string liste = Eintragsliste();
  // The cause in German where it is known, else as the system gave it.
  const auto deutsch = [](const std::string& technisch) { return sys::Fehlermeldung("", technisch); };
  if (anlegen) {
    std::string grund;
    if (!sys::CreateFolder(sys::FolderOf(liste), &grund)) {
      *ursache = deutsch(grund);
      return -1;
    }
    // EEXIST is accepted because an existing list is still checked by the open and fstat below.
    if (::mkdir(liste.c_str(), 0700) != 0 && errno != EEXIST) {
      *ursache = deutsch(sys::OrdnerFehler(liste, std::strerror(errno)));
      return -1;
    }
  }
  // O_NOFOLLOW makes a link fail with ELOOP, and a file fails with ENOTDIR; both get
  // kKeinEigenerOrdner.
  const int ordner = ::open(liste.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (ordner < 0) {
    // Only ENOENT sets *fehlt, so a missing list can be told apart from one that cannot be opened.
    if (fehlt != nullptr) *fehlt = errno == ENOENT;
    *ursache = errno == ENOTDIR || errno == ELOOP ? std::string(kKeinEigenerOrdner)
                                                  : deutsch(sys::OrdnerFehler(liste, std::strerror(errno)));
    return -1;
  }
  struct stat st {};
  // The owner is compared with the effective uid, so a folder of another user is refused even when
  // it can be read.
  if (::fstat(ordner, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(ordner);
    *ursache = std::string(kKeinEigenerOrdner);
    return -1;
  }
  return ordner;
}

std::string Stand(const struct stat& st) {
  // For example, device 66306, inode 1234 and 8192 bytes give "66306:1234:8192:<sec>.<nsec>".
  // Gepruefte compares only the "dev:ino:" prefix for a target written in place.
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}
std::string StandIn(int ordner, const std::string& name) {
  struct stat st {};
  // "?" equals no later Stand and is not "fehlt", so the start's checks reject an entry holding
  // it.
  if (::fstatat(ordner, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? "fehlt" : "?";
  return Stand(st);
}

std::string EintragText(const Eintragsinhalt& e) {
  std::string inhalt;
  const auto feld = [&inhalt](std::string_view text) {
    inhalt += text;
    inhalt += '\0';
  };
  // One target yields 7 + 3 + 1 = 11 fields, the end word last and zero-ended like the rest.
  feld(kEintragskopf);
  feld(std::to_string(e.pid));
  feld(e.wort);
  feld(e.ordner);
  feld(e.geraet);
  feld(e.nummer);
  feld(e.beiseite ? "1" : "0");
  for (const Eintragsziel& z : e.ziele) {
    feld(z.name);
    feld(z.kopie);
    feld(z.stand);
  }
  feld(kEintragsende);
  return inhalt;
}

std::optional<Eintragsinhalt> EintragLesen(const std::string& inhalt) {
  std::vector<std::string> teile;
  for (std::size_t von = 0; von < inhalt.size();) {
    const std::size_t bis = inhalt.find('\0', von);
    // A last piece with no zero byte means the text was cut short, so there is no entry.
    if (bis == std::string::npos) return std::nullopt;
    teile.push_back(inhalt.substr(von, bis - von));
    von = bis + 1;
  }
  // 11 pieces pass, since 11 - 7 - 1 = 3 is a multiple of 3. 10 pieces give 2 and are rejected.
  if (teile.size() < kKopffelder + 1 || teile.front() != kEintragskopf || teile.back() != kEintragsende ||
      (teile.size() - kKopffelder - 1) % 3 != 0)
    return std::nullopt;
  Eintragsinhalt e;
  char* ende = nullptr;
  e.pid = std::strtol(teile[1].c_str(), &ende, 10);
  // The pid must be a whole decimal number: no digits, or anything after them, rejects the entry.
  if (ende == teile[1].c_str() || *ende != '\0') return std::nullopt;
  const auto wort = std::find_if(std::begin(kVorgangsworte), std::end(kVorgangsworte),
                                 [&teile](const Vorgangswort& w) { return w.wort == teile[2]; });
  if (wort == std::end(kVorgangsworte)) return std::nullopt;
  e.wort = std::string(wort->wort);
  e.vor = std::string(wort->vor);
  e.ordner = teile[3];
  e.geraet = teile[4];
  e.nummer = teile[5];
  // Any value but "1" counts as not kept aside.
  e.beiseite = teile[6] == "1";
  // The bound `i + 1 < teile.size()` stops before the end word.
  for (std::size_t i = kKopffelder; i + 1 < teile.size(); i += 3)
    e.ziele.push_back({teile[i], teile[i + 1], teile[i + 2]});
  return e;
}

bool Laufeintrag::Schreiben(Vorgang vorgang, const std::string& ordner, std::vector<Eintragsziel> ziele, bool beiseite,
                            std::string* ursache) {
  ordner_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat o {};
  // On failure ordner_ may stay open; Beenden closes it.
  if (ordner_ < 0 || ::fstat(ordner_, &o) != 0) {
    *ursache = sys::Fehlermeldung("", sys::OrdnerFehler(ordner, std::strerror(errno)));
    return false;
  }
  // A failure of the list is its own, not the target's: the cause names the list's folder.
  const std::string liste = Eintragsliste();
  const auto listeScheitert = [ursache, &liste](const std::string& deutsch) {
    *ursache = "Der Vorgang kann nicht in \"" + liste + "\" eingetragen werden. " + deutsch;
    return false;
  };
  const auto listeScheitertMit = [&listeScheitert](int nummer) {
    return listeScheitert(sys::Fehlermeldung("", std::strerror(nummer)));
  };
  // What stands at each target is recorded before the placement touches any file.
  for (Eintragsziel& z : ziele) z.stand = StandIn(ordner_, z.name);
  const std::string inhalt = EintragText({.pid = static_cast<long>(::getpid()),
                                          .wort = std::string(Wort(vorgang)),
                                          .vor = {},
                                          .ordner = ordner,
                                          .geraet = std::to_string(o.st_dev),
                                          .nummer = std::to_string(o.st_ino),
                                          .beiseite = beiseite,
                                          .ziele = std::move(ziele)});
  std::string grund;
  liste_ = ListeOeffnen(true, &grund);
  if (liste_ < 0) return listeScheitert(grund);
  static std::atomic<unsigned> zaehler{0};
  static thread_local std::mt19937 zufall{std::random_device{}()};
  // The process number comes first because the start reads it from the name of an entry it cannot
  // parse. The counter keeps names apart within one process, and O_EXCL refuses a name that
  // already exists.
  name_ = std::to_string(::getpid()) + "-" + std::to_string(zaehler.fetch_add(1)) + "-" + std::to_string(zufall());
  datei_ = ::openat(liste_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (datei_ < 0) return listeScheitertMit(errno);
  // The end word comes last, after the kill point of an entry cut short.
  const std::string_view koerper(inhalt.data(), inhalt.size() - kEintragsende.size() - 1);
  // The lock comes before any byte, so the start's non-blocking flock fails for as long as datei_
  // stays open.
  int nummer = ::flock(datei_, LOCK_EX) == 0 ? AllesSchreiben(datei_, koerper) : errno;
  // A kill here leaves an entry with no end word; EintragLesen returns none for it.
  db::KillPoint("eintragend");
  if (nummer == 0) nummer = AllesSchreiben(datei_, std::string_view(inhalt).substr(koerper.size()));
  if (nummer == 0 && ::fsync(datei_) != 0) nummer = errno;
  if (nummer != 0) {
    // Removes the partly written entry and closes every descriptor before the cause is reported.
    Beenden();
    return listeScheitertMit(nummer);
  }
  ::fsync(liste_);
  return true;
}

void Laufeintrag::Beenden() {
  if (ordner_ >= 0) {
    // The target folder is synced only when an entry exists, before the entry is unlinked, so the
    // renames are durable first.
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

}  // namespace tolvar::data
