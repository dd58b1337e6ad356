#pragma once
// The one door of every write to a database: the runner. A writer of the program (a window's
// save, delete, new or drag, a settings tab, an editor, an import, the colour setting, the
// writes at "Beenden") is declared where its function is defined, with the command as a person
// starts it, the kind of file it writes and its own failure text, and runs its statements
// through Schreiben: the runner opens the file (for the enterprise pair the Morvin5-Datenbank
// with the Tolvar-Datenbank attached to its connection), runs the writer's steps in one
// transaction, commits them in one commit, and only then lets the writer change what the
// program holds in memory. A failure shows one message: the writer's own text, an empty line,
// the file and the cause, with a file found damaged meanwhile named there. Every run is
// recorded (command, file), so that tests find which writer a button ran.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases.h"

namespace tolvar::db {
class Database;
}  // namespace tolvar::db

namespace tolvar::data {

// What a writer is declared with: the command as a person starts it, the kind of file it writes
// and its own failure text.
struct Schreiberangaben {
  // The command as a person starts it: window, tab and button ("Standardgefäße: Speichern").
  std::string_view befehl;
  // The file it writes (a file a person chose: its kind, with the path given to the run).
  Datenbank datei = Datenbank::Tolvar;
  // The enterprise pair: the Tolvar-Datenbank attached to the Morvin5-Datenbank's connection,
  // both written in one commit.
  std::optional<Datenbank> angehaengt{};
  // The command's own failure message; empty: kNichtGespeichert.
  std::string_view fehlertext{};
};

class Schreiber;

// Declares the writer `angaben` describes and gives the declaration the runner takes. Only this
// makes a Schreiber, at namespace scope of the file that defines the writer's function:
//   const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "...", .datei = ..., ...});
const Schreiber& Deklarieren(Schreiberangaben angaben);

// A declared writer: made by Deklarieren alone and never copied, so that a run of a writer that
// was not declared does not build.
class Schreiber {
 public:
  Schreiber(const Schreiber&) = delete;
  Schreiber& operator=(const Schreiber&) = delete;

  const std::string_view befehl;
  const Datenbank datei;
  const std::optional<Datenbank> angehaengt;
  const std::string_view fehlertext;

 private:
  explicit Schreiber(const Schreiberangaben& angaben)
      : befehl(angaben.befehl), datei(angaben.datei), angehaengt(angaben.angehaengt), fehlertext(angaben.fehlertext) {}
  friend const Schreiber& Deklarieren(Schreiberangaben angaben);
};

inline constexpr std::string_view kNichtGespeichert =
    "Die Änderungen konnten nicht gespeichert werden. Die gespeicherten Daten bleiben unverändert.";

// Every declared writer, in the order of declaration.
const std::vector<const Schreiber*>& DeklarierteSchreiber();

// The open file or files of one run, in its one transaction. The steps of a writer run their
// statements on Datenbank() (and, for the pair, on Tolvar()), and say where a step failed.
class Schreibvorgang {
 public:
  // The file the writer writes; for the pair the Morvin5-Datenbank.
  db::Database& Datenbank() { return *datenbank_; }
  // The pair: the Tolvar-Datenbank attached to the same connection.
  db::Database& Tolvar() { return *tolvar_; }

  // A step failed on the file: `grund` the engine's text (empty: the connection's last error).
  // Returns false, for `return v.Fehler(...)` in the steps.
  bool Fehler(std::string grund = {});
  // A step failed on the attached Tolvar-Datenbank.
  bool TolvarFehler(std::string grund = {});
  // Nothing is to be written after all (the steps have said why before the run, or need not):
  // the transaction rolls back without a message. Returns false.
  bool Abbrechen();
  // Nothing is written, for a reason found in what the run read (a record that is not there, a
  // value the rows read give that its column's rule refuses): the transaction rolls back, the
  // file is closed, and only then the runner shows `meldung` as it stands (or hands it back where
  // the caller takes the message). Steps show no message of their own. Returns false.
  bool Verweigern(std::string meldung);

 private:
  friend bool Schreiben(const Schreiber&, const std::function<bool(Schreibvorgang&)>&, const std::function<void()>&,
                        const std::string&, std::string*);
  std::unique_ptr<db::Database> eigene_;
  db::Database* datenbank_ = nullptr;
  db::Database* tolvar_ = nullptr;
  std::string grund_;
  std::string verweigert_;
  bool tolvarFehler_ = false;
  bool abgebrochen_ = false;
  bool fehler_ = false;
};

// Runs the writer `schreiber`: opens its file (`pfad` where given, else the file of its kind in use, data::Pfad),
// begins the transaction, runs `schritte`, and commits when they return true. Only after the commit runs `uebernehmen`,
// which changes what the program holds in memory. Every failure (the file does not open, a step fails, the commit
// fails) rolls back and shows one critical message: the writer's failure text, an empty line, the file (both files for
// a failed commit of the pair) and the cause in German; a file found damaged meanwhile is named there with its damage,
// not in a message of its own. True when committed. With `meldung` the message is handed back there instead of shown,
// for a caller that asks its question with it.
bool Schreiben(const Schreiber& schreiber, const std::function<bool(Schreibvorgang&)>& schritte,
               const std::function<void()>& uebernehmen = {}, const std::string& pfad = {},
               std::string* meldung = nullptr);

// One run of the runner: the command, the file it wrote, and how it ended.
struct Schreiblauf {
  std::string befehl;
  std::string pfad;
  bool geschrieben = false;
};

// True while a run's transaction is open (from its begin to its commit or rollback): no message
// is shown then.
bool TransaktionOffen();

// The runs since the program started or since SchreiblaeufeVergessen, oldest first.
const std::vector<Schreiblauf>& Schreiblaeufe();
void SchreiblaeufeVergessen();

}  // namespace tolvar::data
