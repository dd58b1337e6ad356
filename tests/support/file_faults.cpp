#include "support/file_faults.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "door/write_key.h"
#include "platform/db/database.h"
#include "support/file_guard.h"

namespace tolvar::test {

namespace fs = std::filesystem;

namespace {

// The root page of the last table or index of the file, read before it is damaged; 0 when
// the file has none.
int64_t Wurzelseite(const std::string& pfad, const char* art) {
  auto database = OpenDatabase(pfad);
  if (!database) return 0;
  return database->Scalar("SELECT max(rootpage) FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%'", {art})
      .integerOr(0);
}

// The page size in the header of a database file (offset 16, big-endian; 1 stands for 65536).
std::size_t Seitengroesse(const std::string& inhalt) {
  if (inhalt.size() < 18) return 4096;
  const std::size_t groesse =
      static_cast<std::size_t>(static_cast<unsigned char>(inhalt[16])) * 256 + static_cast<unsigned char>(inhalt[17]);
  return groesse == 1 ? 65536 : groesse;
}

}  // namespace

bool Beschaedigen(const std::string& pfad, Schaden schaden) {
  const ScopedFileChange aenderung;
  std::string inhalt;
  {
    std::ifstream in(pfad, std::ios::binary);
    inhalt.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t seite = Seitengroesse(inhalt);
  const std::size_t seiten = inhalt.size() / seite;
  auto ueberschreiben = [&inhalt, seite](int64_t nummer) {
    if (nummer < 2) return false;
    const std::size_t anfang = static_cast<std::size_t>(nummer - 1) * seite;
    for (std::size_t i = 0; i < seite; ++i) inhalt[anfang + i] = static_cast<char>(0xA5);
    return true;
  };
  switch (schaden) {
    case Schaden::LetzteSeite:
      inhalt.resize((seiten - 1) * seite);
      break;
    case Schaden::MittlereSeite:
      inhalt.resize(seiten / 2 * seite);
      break;
    case Schaden::EinByte:
      inhalt.pop_back();
      break;
    case Schaden::Indexseite:
      if (!ueberschreiben(Wurzelseite(pfad, "index"))) return false;
      break;
    case Schaden::Tabellenseite:
      if (!ueberschreiben(Wurzelseite(pfad, "table"))) return false;
      break;
    case Schaden::Seitenzahl:
      // Offset 28, big-endian: one page more than the file holds.
      inhalt[31] = static_cast<char>(static_cast<unsigned char>(inhalt[31]) + 1);
      break;
  }
  std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
  out << inhalt;
  return true;
}

bool ErstenDatensatzVerstuemmeln(const std::string& pfad, const std::string& tabelle) {
  const ScopedFileChange aenderung;
  int64_t seite = 0;
  {
    auto database = OpenDatabase(pfad);
    if (!database) return false;
    seite = database->Scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {tabelle})
                .integerOr(0);
  }
  if (seite < 1) return false;
  std::fstream datei(pfad, std::ios::binary | std::ios::in | std::ios::out);
  std::string kopf(100, '\0');
  datei.read(kopf.data(), static_cast<std::streamsize>(kopf.size()));
  const std::size_t groesse = Seitengroesse(kopf);
  const auto lesen = [&datei](std::size_t at, std::size_t n) {
    std::string bytes(n, '\0');
    datei.seekg(static_cast<std::streamoff>(at));
    datei.read(bytes.data(), static_cast<std::streamsize>(n));
    uint64_t wert = 0;
    for (char c : bytes) wert = (wert << 8) | static_cast<unsigned char>(c);
    return wert;
  };
  // Down the left-most children of the table's tree to its first leaf (type 13); each cell
  // of an interior page (type 5) begins with its child's page number.
  for (int tiefe = 0; tiefe < 16; ++tiefe) {
    const std::size_t anfang = static_cast<std::size_t>(seite - 1) * groesse;
    const std::size_t kopfAnfang = anfang + (seite == 1 ? 100 : 0);
    const uint64_t art = lesen(kopfAnfang, 1);
    if (art == 5) {
      seite = static_cast<int64_t>(lesen(anfang + lesen(kopfAnfang + 12, 2), 4));
      continue;
    }
    if (art != 13 || lesen(kopfAnfang + 3, 2) == 0) return false;
    std::size_t zelle = anfang + lesen(kopfAnfang + 8, 2);
    // Past the payload's size and the rowid, two variable-length numbers.
    for (int zahl = 0; zahl < 2; ++zahl) {
      int n = 0;
      while (n < 9 && (lesen(zelle, 1) & 0x80) != 0) {
        ++zelle;
        ++n;
      }
      ++zelle;
    }
    // The record's header length becomes larger than any record: its columns cannot be found.
    datei.seekp(static_cast<std::streamoff>(zelle));
    datei.write("\xff\xff\x7f", 3);
    return datei.good();
  }
  return false;
}

namespace {

// Sets or clears the immutable flag of a file; false where the file system or the process's
// rights do not allow it.
bool Unveraenderlich(const std::string& path, bool an) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

// Whether the file opens for writing (nothing is written): a user who may write past the
// permissions (the superuser, or a user namespace's) opens a read-only file.
bool OeffnetZumSchreiben(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

ScopedWriteProtection::ScopedWriteProtection(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ec);
  if (ec) return;
  if (::geteuid() == 0) immutable_ = Unveraenderlich(path_, true);
  // Only a protection that took: the file no longer opens for writing.
  available_ = !OeffnetZumSchreiben(path_);
}

ScopedWriteProtection::~ScopedWriteProtection() {
  if (immutable_) Unveraenderlich(path_, false);
  std::error_code ec;
  fs::permissions(path_,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
}

ScopedFullDisk::ScopedFullDisk(std::string folder) : folder_(std::move(folder)) {
  if (::geteuid() != 0) return;
  // What the mount hides and shows is the test's own change of files.
  const ScopedFileChange aenderung;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  mounted_ = ::mount("tolvar-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m") == 0;
}

ScopedFullDisk::~ScopedFullDisk() {
  const ScopedFileChange aenderung;
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void ScopedFullDisk::Fill() {
  std::ofstream filler(folder_ + "/.fuellung", std::ios::binary);
  const std::vector<char> block(4096, '\0');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

}  // namespace tolvar::test
