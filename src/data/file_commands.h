#pragma once
// The commands that put a file in place: every command that copies a file, restores one,
// creates one from a template or opens one a person chose. Each is declared where its function
// is defined, and each follows one rule: its source passes the file check of its kind
// (mdlFehler::DateiMaengel) before anything is asked or written, so a damaged source replaces,
// feeds or opens nothing; a file it puts in place goes through data::Platzieren
// (data/placement.h), which takes the command's declaration and the proof of each source's
// whole read, writes the targets under the engine's locks and puts every path written back into
// use (data::DateiErneuert), so that a file found damaged under that name before in the run
// never blocks the sound copy.
// The walk of the declared commands (tests/app/mdiTolvarZentral_dateibefehle_test.cpp) runs
// every one with a damaged source and finds every target unchanged, and with a sound source and
// finds its run in the placement's record (Platzierungslaeufe); docs/CONTRIBUTING.md says
// how a command is added.

#include <string_view>
#include <vector>

namespace tolvar::data {

// What a command that puts files in place does to them, as the start names a placement of it
// that a kill interrupted: "Das unterbrochene Speichern von ...", "... Laden der Sicherungsdatei
// in ...", "... Anlegen von ...", "... Wiederherstellen von ...", "... Einrichten von ...".
enum class Vorgang { Speichern, LadenDerSicherung, Anlegen, Wiederherstellen, Einrichten };

// What a file command is declared with.
struct Dateibefehlsangaben {
  // The command as a person starts it (the menu command), or the step of the program that
  // runs it.
  std::string_view befehl;
  // What it reads, with the kind of database the check takes it for.
  std::string_view quelle;
  // What it writes or opens.
  std::string_view ziel;
  // What it does to the files it puts in place (a command that only opens one puts none).
  Vorgang vorgang = Vorgang::Speichern;
};

// A declared file command. Made only by DateibefehlDeklarieren, at namespace scope of the file
// that defines the command's function:
//   const data::Dateibefehl& kSpeichernUnter = data::DateibefehlDeklarieren({.befehl = "...", ...});
// data::Platzieren takes it, so a placement of an undeclared command does not build.
class Dateibefehl {
 public:
  Dateibefehl(const Dateibefehl&) = delete;
  Dateibefehl& operator=(const Dateibefehl&) = delete;

  std::string_view befehl() const { return angaben_.befehl; }
  std::string_view quelle() const { return angaben_.quelle; }
  std::string_view ziel() const { return angaben_.ziel; }
  Vorgang vorgang() const { return angaben_.vorgang; }

 private:
  explicit Dateibefehl(const Dateibefehlsangaben& angaben) : angaben_(angaben) {}
  friend const Dateibefehl& DateibefehlDeklarieren(const Dateibefehlsangaben& angaben);
  Dateibefehlsangaben angaben_;
};

// Declares a file command and gives the declaration data::Platzieren takes.
const Dateibefehl& DateibefehlDeklarieren(const Dateibefehlsangaben& angaben);

// Every declared file command, in the order of declaration.
const std::vector<const Dateibefehl*>& DeklarierteDateibefehle();

}  // namespace tolvar::data
