#pragma once
// The file guard of the tests: the database files below a test's data root are created,
// renamed, removed or cut short only while the placement of files runs (data::Platzieren, the
// start's settling of placements and its removal of leftover copies), or inside a scope where a
// test changes them on purpose (ScopedFileChange). It takes stock of those files (device, inode,
// size, modification time and the bytes their header's pages fill) when a data root is made,
// when a placement ends and when such a scope ends, and compares at each placement's start and
// at the test's end: each file created, renamed, removed or left shorter than its header's pages
// since fails the running test, naming the file. So a file command that copies a database past
// the placement (a stream copy, a rename) is named by the test that runs it, at once.
//
// A check costs a glance: the guard reads the tree once, when stock is first taken of a data
// root, and watches its folders with the kernel's notes (inotify); a later stock looks again only
// at the entries the notes name (and at files not yet known to be databases), and reads a file's
// header only when its size or time changed. Where the notes cannot be had or the kernel dropped
// some, the tree is read whole. The environment variable TOLVAR_FILE_GUARD=0 leaves the guard
// out, for measuring its cost only; the test command always runs with it.
//
// What it does not see: a change of a file's bytes that keeps its identity and length (the
// engine writes so, and so does a stray stream into an existing file opened without truncation),
// and a data root a test sets itself (sys::SetDataRoot) until the first placement takes stock of
// it.

#include <string>
#include <string_view>

namespace tolvar::test {

// Installs the guard: the placement's observer and a reset at each test's start (test mains).
void InstallFileGuard();

// Takes stock of the database files below the data root now set: what the next check compares
// with (FreshDataRoot, once it has copied the shipped tree).
void FileGuardTakeStock();

// Compares the database files below the data root with the stock taken, fails the running test
// for each file changed since as a file (`when` says at which moment), and takes stock anew.
// Nothing is compared while a placement or a ScopedFileChange runs, or when the data root is not
// the one stock was taken of.
void FileGuardCheck(std::string_view when);

// The check at the end of a test whose data root `root` goes now: compared as FileGuardCheck
// does when stock was taken of `root` or of a folder below it, then the watch ends.
void FileGuardEnd(const std::string& root);

// A test's own change of database files below its data root (a file copied, damaged or removed
// to set up a case, another process that writes there): the guard compares before it begins and
// takes stock when it ends, so the change is not taken for the program's. A key of the tests'
// door (door/write_key.h) is such a change for the expression that uses it, so the file helpers
// and the engine's calls a test makes with one need no scope of their own.
class ScopedFileChange {
 public:
  ScopedFileChange();
  ~ScopedFileChange();
  ScopedFileChange(const ScopedFileChange&) = delete;
  ScopedFileChange& operator=(const ScopedFileChange&) = delete;
};

}  // namespace tolvar::test
