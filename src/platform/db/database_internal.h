#pragma once
// Internal helpers the files of the database layer share: the engine's text for damage, a file
// under any spelling of its path, the journal that may still restore a file, the damage a
// file's header shows, and the damage reporter and the files found unusable as opening a file
// meets them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar::db::detail {

// The engine's message for damage, so every cause of damage reads alike.
inline constexpr std::string_view kMalformed = "database disk image is malformed";

// The same file under any spelling of its path.
std::string FileKey(const std::string& path);

// A journal beside the file that the engine plays back on the next read: a rollback journal
// that begins with the journal's magic number, or a write-ahead log with the log's magic
// number and at least one frame after its header. An empty journal, one whose header was
// zeroed when its transaction ended, or any other file is no such journal.
bool HotJournal(const std::string& path);

// The damage HeaderDamage finds, judged from the first `read` bytes of the file's header (at
// most 100) and the file's `size`, however they were read.
std::string HeaderDamageOf(const std::array<unsigned char, 100>& header, std::size_t read, std::uintmax_t size);

// Hands damage met in the file at `path` to the damage reporter, unless a DamageLeftToCheck
// lives.
void ReportDamage(const std::string& path, const std::string& error);

// Whether the file at `path`, under any spelling of its path, was found unusable (BlockFile).
bool IsBlocked(const std::string& path);

// The handler of SetUngrantedWriteHandler (none by default).
UngrantedWriteHandler& UngrantedWrite();

}  // namespace tolvar::db::detail
