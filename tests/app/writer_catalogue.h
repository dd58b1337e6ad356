#pragma once
// How a person starts each writer the program declares (data/writer.h), with the file it writes
// and the message it shows when that file cannot be written. The writers walk
// (mdiTolvarZentral_writers_test.cpp) takes every declared writer, runs its cases here on the
// open sample enterprise with the file busy (another program holds the write lock) and
// write-protected, finds the runner's record of the run, and expects one message (none for
// upkeep the person never asked for), nothing changed on disk, and in memory what is on disk;
// a declared writer without a case here, or a case of no declared writer, fails it. Adding a
// writer: see docs/CONTRIBUTING.md, "Recipe: add a writer".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases.h"

namespace tolvar::test {

// The name of another result database beside the one in use, which the export writes into.
inline constexpr std::string_view kFremdeErgebnisdatenbank = "Fremde.mdb";

struct WriterEntry {
  // The command as a person starts it: window, tab and button, as its writer is declared. A
  // writer of both enterprise files may have a case per file.
  std::string befehl{};
  // The database the writer writes (the file the walk makes busy or write-protected).
  data::Datenbank datenbank = data::Datenbank::Tolvar;
  // A file chosen as that kind, named beside the file of the kind in use (the export's
  // kFremdeErgebnisdatenbank); empty: the file in use.
  std::string_view datei{};
  // Where the command has a failure message of its own, its start; empty: the message names
  // the file (its path) and the cause.
  std::string meldung{};
  // Messages the command shows besides its failure message (a check's own before it); -1 where
  // the failure message is itself the command's last question, answered by `antworten`.
  int weitereMeldungen = 0;
  // Only for upkeep the person never asked for, which a command does on the side (the culture
  // indexes an enterprise gets when it opens): its failed write costs speed alone, so the
  // command says nothing of it, and the walk expects no failure message. Every write a person
  // asks for says its failure.
  bool ungefragteWartung = false;
  // The answers to the questions the command asks before it writes, in order (Yes to a
  // deletion's "Soll der Vorgang fortgesetzt werden?").
  std::vector<int> antworten{};
  // Makes the command ready on the open sample enterprise (selects the record, loads what its
  // window shows); may be empty.
  std::function<void()> vorbereiten{};
  // Presses the command's button or menu command as a person does.
  std::function<void()> ausfuehren{};
  // What the program holds in memory of what the command writes, as text.
  std::function<std::string()> imSpeicher{};
};

// Every writer, in the order of the windows.
const std::vector<WriterEntry>& AllWriters();

// The path of the file the writer of `eintrag` writes on the open enterprise.
std::string Zieldatei(const WriterEntry& eintrag);

}  // namespace tolvar::test
