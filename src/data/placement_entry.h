#pragma once
// The entry of a placement. Every placement writes one before it makes its first file, in the
// list of the data root (Eintragsliste), and removes it once it has ended: the command's
// process, what it does (Vorgang), the folder it writes in with its device and number, whether
// a damaged target is kept aside, and every target (its name, the hidden copy it is written
// through or none, and what stood there) in the order of the placement. The entry is made
// exclusively, readable by the user alone, ended by an end word and synced with its folder, and
// locked while the placement runs; the start acts on nothing else (PlatzierungenAbschliessen).
// The list is a folder of this user, opened without following a link; entries are made, read
// and removed through its descriptor.
//
// Why a file written before the commit, and not a row written in it: the targets take their
// sources' contents exactly, so none can carry a row of the placement's own, and a database of
// its own attached to the copy's transaction would be one more file in each of its commits.
// The commit itself tells the start what happened instead. A hidden copy is an empty file when
// the transaction begins; the commit leaves it a whole database, and a transaction the engine
// did not commit is undone the first time the copy is opened again, down to that empty file
// (its journal is hot as long as the super-journal it names exists). So an entry whose copies,
// once opened, hold a database stands for a commit that happened; one whose copies are empty,
// or were never made, for one that did not. A target written in place is settled by opening
// it: the engine plays its journal back while the commit's super-journal exists.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_commands.h"

namespace tolvar::data {

// One target of an entry: its name in the entry's folder, the hidden copy it is written
// through (empty: written in place), and what stood there (Stand, or "fehlt").
struct Eintragsziel {
  std::string name;
  std::string kopie;
  std::string stand;
  bool operator==(const Eintragsziel&) const = default;
};

// An entry: the placement's process, what it does (the word of its Vorgang, and the word the
// start's line puts before its targets: "Speichern von", "Laden der Sicherungsdatei in"), the
// folder it writes in with its device and number, whether a damaged target is kept aside, and
// its targets in the order of the placement.
struct Eintragsinhalt {
  long pid = 0;
  std::string wort;
  std::string vor;
  std::string ordner;
  std::string geraet;
  std::string nummer;
  bool beiseite = false;
  std::vector<Eintragsziel> ziele;
  bool operator==(const Eintragsinhalt&) const = default;
};

// The word an entry and the start's line name `vorgang` by: "Speichern", "Einrichten", ...
std::string_view Wort(Vorgang vorgang);

// The entry `e` as it is written: a head, its fields each ended by a zero byte, and the end word
// last. `vor` is not written: it follows from the word.
std::string EintragText(const Eintragsinhalt& e);

// The entry `inhalt`; none when it is not one whole entry (a kill cut it short while it was
// written, before the placement made any file), or names a word no Vorgang has.
std::optional<Eintragsinhalt> EintragLesen(const std::string& inhalt);

// What stood at a target: the file by its device, number, size and time of change, so that a
// file put there since is told apart from the one a placement found.
std::string Stand(const struct stat& st);
// The same for `name` in the folder open as `ordner`, a link not followed: "fehlt" where there is
// none, "?" where it cannot be looked at.
std::string StandIn(int ordner, const std::string& name);

// The folder of the data root that lists the running placements.
std::string Eintragsliste();

// The list's folder, opened without following a link: a folder owned by this user. With
// `anlegen` a missing one is made first, readable by the user alone. -1 with the cause in
// German otherwise, and *fehlt set where it is not there.
int ListeOeffnen(bool anlegen, std::string* ursache, bool* fehlt = nullptr);

// The entry of a running placement: written before its first file, locked while it runs, and
// removed, once the folder of its targets is synced after their renames, when it ends.
class Laufeintrag {
 public:
  Laufeintrag() = default;
  Laufeintrag(const Laufeintrag&) = delete;
  Laufeintrag& operator=(const Laufeintrag&) = delete;
  ~Laufeintrag() { Beenden(); }

  // Writes the entry of the placement of `ziele` (their names and copies; what stands at each is
  // looked at here), all in the folder `ordner`; false with the cause in German in *ursache. A
  // failure of the list names the list's folder.
  bool Schreiben(Vorgang vorgang, const std::string& ordner, std::vector<Eintragsziel> ziele, bool beiseite,
                 std::string* ursache);

  // The placement has ended: the folder of its targets synced, the entry removed.
  void Beenden();

 private:
  int ordner_ = -1;
  int liste_ = -1;  // the list's folder, its entries made and removed through it
  int datei_ = -1;
  std::string name_;
};

}  // namespace tolvar::data
