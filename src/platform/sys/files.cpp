#include "platform/sys/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <system_error>

#include "platform/sys/fehlertext.h"

namespace fs = std::filesystem;

namespace tolvar::sys {
namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

bool Fail(std::string* error, const std::string& text, const std::error_code& ec) {
  return Fail(error, text + ": " + ec.message());
}

// The longest name `folder` takes, in bytes.
std::size_t NameMax(const fs::path& folder) {
  const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// At most `bytes` bytes of `name`, cut before a UTF-8 character, never inside one.
std::string Cut(const std::string& name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  std::size_t n = bytes;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

// The names HiddenPathBeside gives, with the target's name, the kind and the process id, and
// the journal the engine keeps beside such a copy while it writes it, or the super-journal of
// a commit whose first file it is (the engine names it "-mj", six hex digits, "9" and two hex
// digits). Copies made before the random part was added end with the counter.
const std::regex& HiddenName() {
  static const std::regex name(
      R"(^\.(.+)\.(tmp|neu|alt|marke)-([0-9]{1,10})-[0-9]{1,10}(-[0-9a-f]{8})?(-journal|-mj[0-9A-F]{6}9[0-9A-F]{2})?$)");
  return name;
}

// Why a helper called with the key for plain files leaves a database alone: a database is put
// in place by the placement only, under the engine's locks.
std::string DatabaseRefused(const std::string& path) {
  return "'" + path + "' ist eine Datenbank und wird nur über die Platzierung kopiert oder entfernt";
}

// The time the machine was started, from /proc/stat.
std::optional<std::time_t> BootTime() {
  std::ifstream proc("/proc/stat");
  std::string key;
  long long value = 0;
  while (proc >> key) {
    if (key == "btime" && proc >> value) return static_cast<std::time_t>(value);
    proc.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::nullopt;
}

// A running save owns the hidden copy `path` written by process `pid`: that process runs, is
// not this one, and the copy was last changed since the machine started (so the process id is
// not one of an earlier run).
bool Owned(const fs::path& path, long pid) {
  if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  static const std::optional<std::time_t> boot = BootTime();
  struct stat st {};
  if (boot && ::lstat(path.c_str(), &st) == 0 && st.st_ctime < *boot) return false;
  return true;
}

// Calls `look` with each file of `folder` (and below it when `recursive`) that HiddenPathBeside
// named and no running save owns, with the parts of its name.
template <typename Look>
void ForEachLeftover(const std::string& folder, bool recursive, Look look) {
  auto visit = [&look](const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return;
    const std::string name = entry.path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, HiddenName())) return;
    if (Owned(entry.path(), std::stol(m[3].str()))) return;
    look(entry.path(), m);
  };
  std::error_code ec;
  const auto options = fs::directory_options::skip_permission_denied;
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(fs::path(folder), options, ec); !ec && it != fs::end(it);
         it.increment(ec))
      visit(*it);
  } else {
    for (auto it = fs::directory_iterator(fs::path(folder), options, ec); !ec && it != fs::end(it); it.increment(ec))
      visit(*it);
  }
}

// The journals a super-journal lists, each a path ended by a zero byte; none when the file
// does not read.
std::optional<std::vector<std::string>> ListedJournals(const fs::path& superJournal) {
  std::ifstream in(superJournal, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> journals;
  std::string journal;
  while (std::getline(in, journal, '\0')) {
    if (!journal.empty()) journals.push_back(journal);
  }
  if (in.bad()) return std::nullopt;
  return journals;
}

// Something is at `path`, or it cannot be told.
bool Left(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  return !fs::status_known(status) || status.type() != fs::file_type::not_found;
}

}  // namespace

bool NameTooLong(const std::string& path) {
  const fs::path p(path);
  return p.filename().string().size() > NameMax(p.parent_path());
}

std::string HiddenPathBeside(const std::string& target, std::string_view kind) {
  static std::atomic<unsigned> counter{0};
  static thread_local std::mt19937 random{std::random_device{}()};
  char suffix[96];
  std::snprintf(suffix, sizeof suffix, ".%.*s-%ld-%u-%08x", static_cast<int>(kind.size()), kind.data(),
                static_cast<long>(::getpid()), counter.fetch_add(1), static_cast<unsigned>(random()));
  const fs::path path(target);
  const std::size_t max = NameMax(path.parent_path());
  // Room for the "-journal" and the super-journal ("-mj" and nine digits) the engine names
  // beside a copy it writes.
  constexpr std::size_t kJournal = 12;
  const std::size_t fixed = 1 + std::strlen(suffix) + kJournal;
  const std::string name = Cut(path.filename().string(), max > fixed ? max - fixed : 0);
  return (path.parent_path() / ("." + name + suffix)).string();
}

std::optional<HiddenNameParts> HiddenNameOf(const std::string& name) {
  std::smatch m;
  if (!std::regex_match(name, m, HiddenName()) || m[5].matched) return std::nullopt;
  // At most ten digits: the number fits.
  return HiddenNameParts{m[1].str(), m[2].str(), std::stol(m[3].str())};
}

std::vector<std::string> RemoveLeftoverCopies(DatabaseFileKey /*key*/, const std::string& folder, bool recursive) {
  std::vector<std::string> done;
  std::vector<fs::path> superJournals;
  ForEachLeftover(folder, recursive, [&](const fs::path& path, const std::smatch& m) {
    // The program writes no "alt" copy: one found is no leftover of it, and it stays where it
    // is, with its journals, whatever its name says of a target.
    if (m[2].str() == "alt") return;
    std::error_code ec;
    if (m[5].matched && m[5].str() != "-journal") {
      superJournals.push_back(path);
      return;
    }
    fs::remove(path, ec);
    if (!ec) done.push_back(path.string());
  });
  // The hidden copies and their journals are gone now; a super-journal that still lists a
  // journal left stays with it.
  for (const fs::path& superJournal : superJournals) {
    const std::optional<std::vector<std::string>> journals = ListedJournals(superJournal);
    if (!journals || std::any_of(journals->begin(), journals->end(), Left)) continue;
    std::error_code ec;
    fs::remove(superJournal, ec);
    if (!ec) done.push_back(superJournal.string());
  }
  return done;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool IsSpecialFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(fs::path(path), ec);
  return !path.empty() && !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

bool NameTaken(const std::string& path) { return FileExists(path) || IsSpecialFile(path); }

bool CreateFolder(const std::string& path, std::string* error) {
  if (path.empty()) return Fail(error, "Ordner ohne Namen");
  std::error_code ec;
  // A file of the folder's name is what fails.
  fs::path folder(path);
  if (!folder.has_filename()) folder = folder.parent_path();
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    return Fail(error, OrdnerFehler(folder.string(), std::strerror(ENOTDIR)));
  fs::create_directories(fs::path(path), ec);
  if (ec) {
    // The folder that refused the new one is the deepest that exists; a cause names it.
    fs::path vorhanden = folder.parent_path();
    std::error_code ignored;
    while (vorhanden.has_relative_path() && !fs::exists(vorhanden, ignored)) vorhanden = vorhanden.parent_path();
    return Fail(error, OrdnerFehler(vorhanden.string(), ec.message()));
  }
  if (!fs::is_directory(fs::path(path), ec)) return Fail(error, "'" + path + "' ist kein Ordner");
  return true;
}

bool HasDatabaseHeader(const std::string& path) {
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  std::string start(kMagic.size(), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  return in.good() && start == kMagic;
}

bool CopyFile(FileKey key, const std::string& from, const std::string& to, bool overwrite, std::string* error) {
  std::error_code ec;
  if (!overwrite && fs::exists(fs::symlink_status(fs::path(to), ec)))
    return Fail(error, "Zieldatei '" + to + "' ist bereits vorhanden");
  return SafeCopy(key, from, to, error);
}

bool DeleteFile(FileKey key, const std::string& path, std::string* error) {
  std::error_code ec;
  const fs::path file(path);
  if (!fs::is_regular_file(file, ec)) return Fail(error, "Datei '" + path + "' nicht gefunden");
  if (!key.Databases() && HasDatabaseHeader(path)) return Fail(error, DatabaseRefused(path));
  if (!fs::remove(file, ec) || ec) return Fail(error, "Datei '" + path + "' kann nicht gelöscht werden", ec);
  return true;
}

bool SafeCopy(FileKey key, const std::string& from, const std::string& to, std::string* error) {
  const std::string what = "Kopieren von '" + from + "' nach '" + to + "' fehlgeschlagen";
  std::error_code ec;
  const fs::path source(from);
  const fs::path target = fs::absolute(fs::path(to), ec);
  if (ec || to.empty()) return Fail(error, what + ": ungültiges Ziel");
  if (!fs::is_regular_file(source, ec)) return Fail(error, what + ": Quelldatei nicht gefunden");
  if (!key.Databases()) {
    if (HasDatabaseHeader(from)) return Fail(error, what + ": " + DatabaseRefused(from));
    if (HasDatabaseHeader(to)) return Fail(error, what + ": " + DatabaseRefused(to));
  }
  if (fs::is_directory(target, ec)) return Fail(error, what + ": " + std::strerror(EISDIR));
  // A folder that is missing or no folder is what failed, not the file.
  const fs::path folder = target.parent_path();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    return Fail(error, what + ": " + OrdnerFehler(folder.string(), std::strerror(errno)));
  if (!S_ISDIR(st.st_mode)) return Fail(error, what + ": " + OrdnerFehler(folder.string(), std::strerror(ENOTDIR)));

  fs::path temp;
  for (int attempt = 0;; ++attempt) {
    temp = HiddenPathBeside(target.string(), "tmp");
    ec.clear();
    fs::copy_file(source, temp, fs::copy_options::none, ec);
    if (!ec) break;
    const bool taken = ec == std::errc::file_exists;
    std::error_code ignored;
    if (!taken) fs::remove(temp, ignored);  // a partial copy must not stay behind
    if (taken && attempt < 16) continue;
    // A readable source that cannot be copied for want of rights: the folder takes no file.
    const bool ordner = (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system) &&
                        ::access(source.c_str(), R_OK) == 0;
    if (ordner) return Fail(error, what + ": " + OrdnerFehler(folder.string(), ec.message()));
    return Fail(error, what, ec);
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return Fail(error, what, ec);
  }
  return true;
}

bool CopyFolderTree(FileKey key, const std::string& from, const std::string& to, std::string* error) {
  const std::string what = "Kopieren des Ordners '" + from + "' nach '" + to + "' fehlgeschlagen";
  std::error_code ec;
  if (!fs::is_directory(fs::path(from), ec)) return Fail(error, what + ": Quellordner nicht gefunden");
  if (!key.Databases()) {
    for (auto it = fs::recursive_directory_iterator(fs::path(from), ec); !ec && it != fs::end(it); it.increment(ec)) {
      if (it->is_regular_file(ec) && HasDatabaseHeader(it->path().string()))
        return Fail(error, what + ": " + DatabaseRefused(it->path().string()));
    }
    if (ec) return Fail(error, what, ec);
  }
  if (!CreateFolder(to, error)) return false;
  fs::copy(fs::path(from), fs::path(to), fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) return Fail(error, what, ec);
  return true;
}

std::vector<std::string> SameNameIgnoringCase(const std::string& path) {
  std::vector<std::string> found;
  const fs::path file(path);
  const QString name = QString::fromStdString(file.filename().string()).toCaseFolded();
  std::error_code ec;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (auto it = fs::directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typ;
    if (!it->is_regular_file(typ)) continue;
    const std::string other = it->path().filename().string();
    if (QString::fromStdString(other).toCaseFolded() == name) found.push_back((file.parent_path() / other).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= nameStart) return path;
  return path.substr(0, dot);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  const fs::path ca = fs::weakly_canonical(fs::path(a), ec);
  if (ec) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  const fs::path cb = fs::weakly_canonical(fs::path(b), ec);
  if (ec) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
  return ca == cb;
}

std::string BaseNameOf(const std::string& path) { return WithoutExtension(FileNameOf(path)); }

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string JoinPath(const std::string& root, const std::string& relative) {
  std::string rel;
  rel.reserve(relative.size());
  for (char c : relative) {
    if (c == '\\') c = '/';
    if (c == '/' && !rel.empty() && rel.back() == '/') continue;
    rel.push_back(c);
  }
  if (root.empty()) return rel;
  std::string result = root;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  if (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
  if (rel.empty()) return result;
  if (result.back() != '/') result.push_back('/');
  return result + rel;
}

}  // namespace tolvar::sys
