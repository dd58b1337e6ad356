// One instance of the program for the tests that run two of them on one data folder: the
// program's main window and its windows on the data root given as the first argument, on the
// offscreen platform, taking its steps one line at a time from standard input as a person
// gives them (menu commands, a tab, typing, a click). Each step is answered by a line "ok"
// once done, or "fehler <what>"; every message box is written as a line "meldung <text>" and
// answered OK (No where it asks).
//
// Steps:
//   starten              the start before the main window (data::StartVorbereiten)
//   oeffnen              the main window opens (its opening sequence)
//   datei <path>         the next file dialog is answered with <path>
//   ja                   the next question is answered Yes
//   befehl <name>        the main window's menu command <name>
//   strom <price>        the settings window: the electricity price typed and confirmed
//   farbe <0..5>         the settings window: the pointer colour of the own windows chosen
//                        and confirmed (the restart question answered No)
//   beenden              "Beenden" (the closing sequence); the process ends
//
// With a second argument, a placement is killed at the step it names: this instance installs the
// seam of db::KillPoint (db::SetHaltHook), which the program itself leaves empty; "festschreibend"
// kills it inside its commit: once the engine has written and synced the super-journal of the
// commit over several files, every journal naming it and every file, and is about to remove the
// super-journal, which is the moment the commit takes effect; "eintragend" while it writes the
// entry of the placement, before the entry's end word.
#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <deque>
#include <iostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/mdiTolvarZentral.h"
#include "app/message_sink.h"
#include "data/first_start.h"
#include "platform/db/copy.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/registry.h"
#include "platform/ui/appearance.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/prompts.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"

namespace {

using tolvar::ui::Q;

// Message boxes are written out and answered; file dialogs take the paths given before. They
// answer at once, without the loop a real box runs: this second program is driven line by
// line by a test that watches the files the two programs share, not the windows, and writes
// each message out for that test to read.
class Antworten final : public tolvar::ui::Prompts {
 public:
  int MsgBox(const QString& text, int style, const QString& /*title*/) override {
    QString zeile = text;
    zeile.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::cout << "meldung " << tolvar::ui::S(zeile) << std::endl;
    const std::vector<int> antworten = tolvar::ui::MsgBoxAnswers(style);
    if (ja > 0 && std::find(antworten.begin(), antworten.end(), tolvar::ui::msgbox::Yes) != antworten.end()) {
      --ja;
      return tolvar::ui::msgbox::Yes;
    }
    return tolvar::ui::MsgBoxDismissAnswer(style);
  }
  std::optional<QString> OpenFileDialog(const tolvar::ui::FileDialogRequest& /*request*/) override {
    return Naechste();
  }
  std::optional<QString> SaveFileDialog(const tolvar::ui::FileDialogRequest& /*request*/) override {
    return Naechste();
  }
  void Beep() override {}

  std::deque<QString> dateien;
  int ja = 0;

 private:
  std::optional<QString> Naechste() {
    if (dateien.empty()) return std::nullopt;
    const QString datei = dateien.front();
    dateien.pop_front();
    return datei;
  }
};

// The engine's own file system, below the one that halts inside a commit.
sqlite3_vfs* g_unten = nullptr;

// The placement has written every target and is about to commit (db::KillPoint "kopiert"):
// the next super-journal the engine removes is that of its commit, whether its targets are
// written beside or in place (the runner's commits of the open pair come before or after).
std::atomic<bool> g_imFestschreiben{false};

bool SuperjournalEinerPlatzierung(const char* pfad) {
  static const std::regex superjournal(R"(-mj[0-9A-F]{6}9[0-9A-F]{2}$)");
  return g_imFestschreiben && pfad != nullptr && std::regex_search(pfad, superjournal);
}

int LoeschenMitHalt(sqlite3_vfs* /*vfs*/, const char* pfad, int ordnerSynchronisieren) {
  if (SuperjournalEinerPlatzierung(pfad)) std::raise(SIGKILL);
  return g_unten->xDelete(g_unten, pfad, ordnerSynchronisieren);
}

// The step of a placement at which this instance is killed (its second argument).
std::string g_haltBei;

void HaltBeiSchritt(std::string_view schritt) {
  if (schritt == g_haltBei) std::raise(SIGKILL);
  if (g_haltBei == "festschreibend") g_imFestschreiben = schritt == "kopiert";
}

// Kills the instance at the step `bei` of a placement: at a step of db::KillPoint through its
// seam, or, with "festschreibend", through a file system that every connection of the process
// goes through, which kills it before it removes the super-journal of a placement's commit.
void HaltEinrichten(std::string_view bei) {
  if (bei.empty()) return;
  g_haltBei = std::string(bei);
  tolvar::db::SetHaltHook(HaltBeiSchritt);
  if (bei != "festschreibend") return;
  g_unten = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs halt = *g_unten;
  halt.zName = "tolvar-halt-im-festschreiben";
  halt.xDelete = LoeschenMitHalt;
  sqlite3_vfs_register(&halt, 1);
}

bool StromSetzen(const QString& preis) {
  tolvar::ui::MainForm* haupt = tolvar::ui::Forms::Main();
  if (haupt == nullptr || !tolvar::test::TriggerCommand(haupt, QStringLiteral("mnuEinstellungen"))) return false;
  tolvar::test::ProcessEvents();
  tolvar::frmEinstellungen& f = tolvar::frmEinstellungen::instanz();
  return tolvar::test::ClickTab(f.regEinstellungen, 2) && tolvar::test::TypeInto(f.txtKWH, preis) &&
         tolvar::test::Click(f.cmbStromOK);
}

bool FarbeSetzen(const QString& farbe) {
  bool zahl = false;
  const int index = farbe.toInt(&zahl);
  tolvar::ui::MainForm* haupt = tolvar::ui::Forms::Main();
  if (!zahl || index < 0 || index > 5 || haupt == nullptr ||
      !tolvar::test::TriggerCommand(haupt, QStringLiteral("mnuEinstellungen")))
    return false;
  tolvar::test::ProcessEvents();
  tolvar::frmEinstellungen& f = tolvar::frmEinstellungen::instanz();
  return tolvar::test::ClickTab(f.regEinstellungen, 3) &&
         tolvar::test::Click(f.opbTolvar[static_cast<std::size_t>(index)]) && tolvar::test::Click(f.cmbFarbeOK);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HaltEinrichten(argc > 2 ? std::string_view(argv[2]) : std::string_view());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  tolvar::ui::PrepareApplication();
  QApplication app(argc, argv);
  tolvar::ui::SetUpApplication(app);
  tolvar::sys::SetDataRoot(argv[1]);
  tolvar::sys::MemoryRegistry registry;
  tolvar::sys::SetRegistry(&registry);
  Antworten antworten;
  tolvar::ui::SetPrompts(&antworten);
  tolvar::app::InstallMessageSink();
  tolvar::ui::Forms::SetQuitHandler([] {});

  std::string zeile;
  while (std::getline(std::cin, zeile)) {
    const std::size_t leer = zeile.find(' ');
    const std::string schritt = zeile.substr(0, leer);
    const QString wert = leer == std::string::npos ? QString() : Q(zeile.substr(leer + 1));
    bool ok = true;
    if (schritt == "starten") {
      ok = tolvar::data::StartVorbereiten();
    } else if (schritt == "oeffnen") {
      tolvar::mdiTolvarZentral::instanz().Show();
    } else if (schritt == "datei") {
      antworten.dateien.push_back(wert);
    } else if (schritt == "ja") {
      ++antworten.ja;
    } else if (schritt == "befehl") {
      tolvar::ui::MainForm* haupt = tolvar::ui::Forms::Main();
      ok = haupt != nullptr && tolvar::test::TriggerCommand(haupt, wert);
    } else if (schritt == "strom") {
      ok = StromSetzen(wert);
    } else if (schritt == "farbe") {
      ok = FarbeSetzen(wert);
    } else if (schritt == "beenden") {
      tolvar::ui::MainForm* haupt = tolvar::ui::Forms::Main();
      ok = haupt != nullptr && tolvar::test::TriggerCommand(haupt, QStringLiteral("mnuEnde"));
    } else {
      ok = false;
    }
    tolvar::test::ProcessEvents();
    std::cout << (ok ? "ok" : "fehler " + zeile) << std::endl;
    if (schritt == "beenden") break;
  }
  tolvar::ui::SetPrompts(nullptr);
  tolvar::sys::SetRegistry(nullptr);
  return 0;
}
