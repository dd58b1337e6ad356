#pragma once
// Fixture of the application-frame window tests: a fresh data root, a memory registry, a
// large enough screen no larger than the desktop's, scripted prompts, and the logic's messages
// shown as message boxes.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <source_location>
#include <string>

#include "app/mdiTolvarZentral.h"
#include "app/message_sink.h"
#include "data/databases.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/ui_forms.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"

namespace tolvar::test {

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;
  void TearDown() override;

  // The sample enterprise below the data root.
  std::string Muster() const;
  // Copies the sample enterprise's pair to `mdb` (folders created); without its ".Tolvar"
  // twin when `mitTolvar` is false.
  std::string MusterKopieren(const std::string& mdb, bool mitTolvar = true) const;
  // Names `betrieb` in SystemInfo, as the opening reads it.
  void SystemInfoSetzen(const std::string& betrieb) const;
  // Loads and shows the main window (runs its opening sequence).
  mdiTolvarZentral& Oeffnen();
  // Opens the sample enterprise.
  mdiTolvarZentral& MusterOeffnen();
  // Chooses the main window's menu command `befehl` (its name or text) as a person does and
  // lets its handler run (the work-area and file commands run queued).
  static void Befehl(const char* befehl);
  // The same command for `zweck` (ui_steps.h): where the command does not reach it, the step
  // fails at the caller's line naming the command and what it did not do.
  static void BefehlFuer(const char* befehl, const Purpose& zweck,
                         std::source_location where = std::source_location::current());

  // Whether the settings choose a file of `datenbank` (its tab and "Durchsuchen ..."): the
  // material, heating-model and result databases.
  static bool InDenEinstellungenWaehlbar(data::Datenbank datenbank);
  // Chooses another file of `datenbank` in the settings as a person does: "Einstellungen", the
  // tab of that choice and its "Durchsuchen ...", and lets the work it starts run. The file
  // dialog's answer, and those of the boxes that follow, are scripted before.
  static void InDenEinstellungenDurchsuchen(data::Datenbank datenbank);

  // The first row of `table` in the database at `path` (empty recordset when unreadable).
  static db::Recordset ErsteZeile(const std::string& path, const std::string& table);
  static std::string Feld(const std::string& path, const std::string& table, const std::string& column);
  static void FeldSetzen(const std::string& path, const std::string& table, const std::string& column,
                         const std::string& value);
  static std::string Inhalt(const std::string& path);
  // `relativ` below the data root.
  std::string Pfad(const std::string& relativ) const { return root.Join(relativ); }
  // The sample enterprise's backup file with `endung` (".MSD", ".TSD") in the backup folder.
  std::string Sicherung(const char* endung) const {
    return Pfad(std::string("Sicherungsdateien/Mustergärtnerei") + endung);
  }

  // The screen the program places its windows on: 1280 x 1024 where the platform's own screen
  // is smaller than the main window (offscreen), and on a desktop never larger than its real
  // screen, so that no window is placed partly off it, out of reach of a click.
  static QSize Bildschirm();

  FreshDataRoot root;
  ScopedRegistry registry;
  ScopedScreen screen{Bildschirm().width(), Bildschirm().height()};
  ScopedPrompts prompts;

 private:
  app::PromptMessageSink sink_;
  ScopedMessageSink sinkInUse_{&sink_};
};

// Texts of the message boxes shown so far.
std::vector<QString> Texte(const ScriptedPrompts& prompts);

}  // namespace tolvar::test
