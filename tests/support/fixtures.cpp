/*
 * Provides test fixtures: a temporary folder removed with its tree, a fresh data root copied from
 * the shipped tree, and scopes that install an environment variable, registry, shell or screen and
 * put back the previous one when they end. FreshDataRoot copies the shipped tree into its own
 * TempDir, makes that the data root and takes the file guard's stock. Both destructors run the
 * guard's end check before the folder goes.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/file_guard.h"

namespace fs = std::filesystem;

namespace tolvar::test {

std::string FileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tolvar-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of `pattern` in place; on failure path_ stays empty, so the
  // destructor does nothing.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
    return;
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  // Checked while the files still exist; once they are removed, the guard would report each
  // database as removed.
  FileGuardEnd(path_);
  // Tests make folders read-only; give write access back so everything can go.
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec)) {
    // Symlinks are skipped, so no folder outside the tree gets its permissions changed.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  ec.clear();
  fs::remove_all(path_, ec);
}

std::string TempDir::Join(const std::string& relative) const { return sys::JoinPath(path_, relative); }

std::string ShippedTreeForTests() {
  // A non-empty TOLVAR_SHARE_DIR wins over the built-in default.
  if (const char* env = std::getenv("TOLVAR_SHARE_DIR"); env && *env) return env;
  return TOLVAR_SHARE_DIR_DEFAULT;
}

FreshDataRoot::FreshDataRoot() {
  const std::string shipped = ShippedTreeForTests();
  std::string error;
  // The tree may still be sparse; whatever is there is copied.
  if (!sys::FolderExists(shipped))
    ADD_FAILURE() << "installation tree missing: " << shipped;
  else if (!sys::CopyFolderTree(FileKeyForTests(), shipped, dir_.Path(), &error))
    ADD_FAILURE() << error;
  previous_ = sys::SetDataRoot(dir_.Path());
  // Stock is taken after SetDataRoot because the guard reads the data root that is set now.
  FileGuardTakeStock();
}

FreshDataRoot::~FreshDataRoot() {
  FileGuardEnd(dir_.Path());
  sys::SetDataRoot(previous_);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  // old_ stays empty when the variable was unset, so the destructor unsets it rather than setting
  // it to an empty value.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

ScopedRegistry::ScopedRegistry() : previous_(sys::SetRegistry(&registry_)) {}
ScopedRegistry::~ScopedRegistry() { sys::SetRegistry(previous_); }

ScopedShell::ScopedShell(bool result) : shell_(result), previous_(sys::SetShell(&shell_)) {}
ScopedShell::~ScopedShell() { sys::SetShell(previous_); }

ScopedScreen::ScopedScreen(int width, int height) : screen_(width, height), previous_(sys::SetScreen(&screen_)) {}
ScopedScreen::~ScopedScreen() { sys::SetScreen(previous_); }

}  // namespace tolvar::test
