#pragma once
// Message boxes asked for by the logic. The logic does not show windows itself: it hands the
// message to the current sink, which the windows layer connects to its prompt service.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases.h"

namespace tolvar::data {

class Dateibefehl;

// The icon of a message box.
enum class MessageStyle { Critical, Question, Exclamation, Information };

// Title of every message box of the system.
inline constexpr std::string_view kMeldungTitel = "Tolvar-Information";

// Receives the message boxes (OK button only) the logic shows.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the message and returns once the user has confirmed it.
  virtual void Show(std::string_view text, MessageStyle style, std::string_view title) = 0;
  // Asks a question with the buttons Yes and No (Yes the default), with the question icon
  // or without any; true for Yes. A sink that cannot ask answers No, so nothing is changed
  // unasked.
  virtual bool AskYesNo(std::string_view text, std::string_view title, bool questionIcon) {
    (void)text;
    (void)title;
    (void)questionIcon;
    return false;
  }
};

// The sink in use: the one set last, or one that writes to standard error.
MessageSink& CurrentMessageSink();
// Sets the sink in use; nullptr restores the default. The caller keeps ownership. Returns the
// previous sink (nullptr for the default).
MessageSink* SetMessageSink(MessageSink* sink);

// Connects the database layer's damage reports to the current sink: a file that is found cut
// short when opened, or whose rows fail to read, is reported once and not opened again in this
// run. Done by SetMessageSink too.
void BeschaedigungMeldenEinrichten();

// A file a command has just put in place from a source that passed the file check (a copy, a
// restored backup, a database made from its template): opened again from now on, though a file
// under its name was found damaged before in this run, and new damage to it is said again.
// The windows bound to a database follow it when it is put in place anew under the same path
// (DateiStand changes), as when another path is chosen. `befehl`: the file command that put it
// in place, which the windows that follow name where it says why (null: none declared).
void DateiErneuert(const std::string& pfad, const Dateibefehl* befehl = nullptr);
// A file that became a database in use in place of another (a path chosen in the settings, a
// new result database under another name): the windows bound to it are told as of a file put
// in place anew, through the same handler (SetErneuertHandler), and follow it.
void DateiGewechselt(const std::string& pfad);
// How often `pfad` was put in place anew in this run (DateiErneuert): a database a window shows
// is another one, though its path stays, when this changed since the window read it.
std::uint64_t DateiStand(const std::string& pfad);
// Told of each file put in place anew (DateiErneuert, once it is counted) or chosen in place of
// another (DateiGewechselt, with no command), so that the windows bound to it can follow: the
// window layer sets it. nullptr: none. Returns the previous one.
using ErneuertHandler = void (*)(const std::string& pfad, const Dateibefehl* befehl);
ErneuertHandler SetErneuertHandler(ErneuertHandler handler);

// While one lives, a file found damaged while its rows are read is blocked as always, but its
// message is held, so that one action says each damaged file once: the owner names the file
// in a message of its own and takes its cause (Nehmen); the messages it did not take are shown
// when it ends. A database of the program's own that is restored is said at once as before.
class BeschaedigungenSammeln {
 public:
  BeschaedigungenSammeln();
  ~BeschaedigungenSammeln();
  BeschaedigungenSammeln(const BeschaedigungenSammeln&) = delete;
  BeschaedigungenSammeln& operator=(const BeschaedigungenSammeln&) = delete;

  // The held damage of the file `pfad`, taken out: its cause in German and that the file is
  // not opened again ("Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr
  // geöffnet"), with what to do by the file's kind: for the enterprise's .mdb and .Tolvar
  // "; bitte stellen Sie eine Sicherung wieder her.", for the result database to choose or make
  // another, for the material or heating-model database to choose another under "Datenbanken"
  // in the settings, for any other file nothing more ("."); empty when none is held.
  std::string Nehmen(const std::string& pfad);

  // Whether the damage of `pfad` is held (to be said when the collector ends).
  bool Haelt(const std::string& pfad) const;

  // Holds the damage of `pfad` (the database layer's report); false when none collects.
  static bool Halten(const std::string& pfad, const std::string& fehler);

 private:
  struct Gehalten {
    std::string pfad;
    std::string fehler;
  };
  BeschaedigungenSammeln* aeusserer_;
  std::vector<Gehalten> gehalten_;
};

// The damage of the file at `pfad` said in this run (on its own, or in the message of the
// action that met it), in the words Nehmen gives: its cause and that the file is not opened
// again, with what to do; empty when none was said since the file was last put in place
// (DateiErneuert). The file is not opened again in this run: a read that fails on it has
// nothing more to say, and an operation that fails on it names its damage so, as often as it
// is tried.
std::string GesagteBeschaedigung(const std::string& pfad);

// The text of an operation on `datenbank` at `pfad` that failed: `was`, an empty line, then,
// where `grund` is a failure of the file or the database, the kind and the file before the
// German cause ("Materialdatenbank: <pfad>\nDie Datenbank ist beschädigt.", Dateiangabe), so
// that a person with several databases knows which one failed; a file whose damage was said in
// this run is named with that damage (GesagteBeschaedigung). A reason of the program's own (a
// refused value) follows `was` as it stands.
std::string Datenbankfehler(std::string_view was, Datenbank datenbank, const std::string& pfad, std::string_view grund);

// Datenbankfehler of a writer that held the damage of the files it used
// (BeschaedigungenSammeln): `beschaedigt`, the cause taken for the failed file, follows its kind
// and path; when it is empty, as Datenbankfehler above.
std::string Datenbankfehler(std::string_view was, Datenbank datenbank, const std::string& pfad, std::string_view grund,
                            const std::string& beschaedigt);

// The same form for a file of the program that is no database (a calculator's result file):
// `bezeichnung` stands where a database's kind stands.
std::string Dateifehler(std::string_view was, std::string_view bezeichnung, const std::string& pfad,
                        std::string_view grund);

// Shows a critical message titled "Tolvar-Information" through the current sink.
void ShowCritical(std::string_view text);

// Asks a Yes/No question through the current sink; true for Yes.
bool AskYesNo(std::string_view text, std::string_view title = kMeldungTitel, bool questionIcon = true);

}  // namespace tolvar::data
