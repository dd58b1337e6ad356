#include "app/database_windows.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/values.h"
#include "data/databases.h"
#include "data/file_commands.h"
#include "data/messages.h"
#include "data/state.h"
#include "masterdata/ui/master_tree_rebuild.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/modal.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompts.h"

namespace tolvar::app {

namespace {

// Whether a follow waits for the command to end.
bool& Vorgemerkt() {
  static bool vorgemerkt = false;
  return vorgemerkt;
}

// Each database in use changed since the windows last followed, with whether the last command
// that put its file in place restored it from the shipped copy.
std::map<data::Datenbank, bool>& Geaendert() {
  static std::map<data::Datenbank, bool> geaendert;
  return geaendert;
}

// Told of each database file put in place anew or chosen in place of another: the windows
// follow once the command that did it has returned, never under a message it shows.
void Erneuert(const std::string& pfad, const data::Dateibefehl* befehl) {
  if (const std::optional<data::Datenbank> datenbank = data::DatenbankVon(pfad)) {
    Geaendert()[*datenbank] = befehl != nullptr && befehl->vorgang() == data::Vorgang::Wiederherstellen;
  }
  if (Vorgemerkt()) return;
  Vorgemerkt() = true;
  ui::AfterCommand([] {
    Vorgemerkt() = false;
    FensterFolgen();
  });
}

std::string Zustand(data::Datenbank datenbank) { return data::DatenbankZustand(datenbank); }

// An editor closed with what was typed in it, and the database it followed.
struct Geschlossen {
  QString titel;
  data::Datenbank datenbank;
};

// The one message for the editors one follow closed: a sentence for each database, naming
// every window it closed, and why ("Die Fenster "A" und "B" wurden geschlossen, weil eine
// andere Materialdatenbank verwendet wird."), then that what was typed was not saved.
QString Schliessmeldung(const std::vector<Geschlossen>& geschlossen,
                        const std::map<data::Datenbank, bool>& wiederhergestellt) {
  std::vector<data::Datenbank> datenbanken;
  for (const Geschlossen& g : geschlossen) {
    if (std::find(datenbanken.begin(), datenbanken.end(), g.datenbank) == datenbanken.end())
      datenbanken.push_back(g.datenbank);
  }
  std::string text;
  for (const data::Datenbank datenbank : datenbanken) {
    std::vector<std::string> titel;
    for (const Geschlossen& g : geschlossen) {
      if (g.datenbank == datenbank) titel.push_back(ui::S(g.titel));
    }
    const auto grund = wiederhergestellt.find(datenbank);
    const std::string name(data::Name(datenbank));
    text += (titel.size() == 1 ? "Das Fenster " : "Die Fenster ") + base::Aufzaehlung(titel) +
            (titel.size() == 1 ? " wurde" : " wurden") + " geschlossen, weil " +
            (grund != wiederhergestellt.end() && grund->second ? "die " + name + " wiederhergestellt wurde. "
                                                               : "eine andere " + name + " verwendet wird. ");
  }
  return ui::Q(text + "Die Eingaben darin wurden nicht gespeichert.");
}

// The window a person works in while the windows follow: the active one; where none is active
// yet (a window just shown while a message of the same command was answered), the top-level
// window loaded last that is shown.
QWidget* Vorn() {
  if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
  const std::vector<ui::Form*> geladen = ui::Forms::Loaded();
  for (auto fenster = geladen.rbegin(); fenster != geladen.rend(); ++fenster) {
    if ((*fenster)->isWindow() && (*fenster)->isVisible()) return *fenster;
  }
  return nullptr;
}

}  // namespace

void FensterFolgen() {
  // Why each database changed; a change told while the windows follow is followed next.
  const std::map<data::Datenbank, bool> wiederhergestellt = std::exchange(Geaendert(), {});
  // The material list in memory follows first: the windows below and the closing editors
  // read it.
  if (state().masters.MaterialListeZustand != Zustand(data::Datenbank::Material)) {
    masterdata::ui::ReloadAndRebuildMasterTree(masterdata::ui::Materialien);
  }
  std::vector<Geschlossen> geschlossen;
  // The windows loaded last follow first: a window opened from another one (a person's weekly
  // hours from the person's editor) goes with its opener, so it is closed, and named, before it.
  // The message names them in the order they were loaded.
  const std::vector<ui::Form*> geladene = ui::Forms::Loaded();
  for (auto it = geladene.rbegin(); it != geladene.rend(); ++it) {
    ui::Form* geladen = *it;
    const QPointer<ui::Form> fenster(geladen);
    for (const ui::DatabaseUse& nutzung : std::vector<ui::DatabaseUse>(geladen->DatabaseUses())) {
      if (fenster.isNull() || fenster->IsUnloaded()) break;
      if (fenster->ReadState(nutzung.database) == Zustand(nutzung.database)) continue;
      switch (nutzung.Now()) {
        case ui::Follow::Close:
          fenster->Unload();
          break;
        case ui::Follow::CloseEditor: {
          const QString titel = fenster->Caption();
          if (fenster->Unload()) geschlossen.insert(geschlossen.begin(), {titel, nutzung.database});
          break;
        }
        case ui::Follow::Reopen: {
          const bool gezeigt = fenster->isVisible();
          if (fenster->Unload() && gezeigt) nutzung.Reopen();
          break;
        }
        case ui::Follow::Refresh:
          nutzung.Refresh();
          if (!fenster.isNull() && !fenster->IsUnloaded()) fenster->RecordDatabaseState(nutzung.database);
          break;
      }
    }
  }
  if (!geschlossen.empty()) {
    // The message belongs to the window in front, and that window has the keyboard again once
    // the message is answered: the box would hand the activation to its owner, the main window
    // where none was active yet.
    const QPointer<QWidget> vorn = Vorn();
    ui::MsgBox(Schliessmeldung(geschlossen, wiederhergestellt), ui::msgbox::Information, ui::Q(data::kMeldungTitel));
    if (!vorn.isNull() && vorn->isVisible() && QApplication::activeWindow() != vorn) ui::Restore(vorn);
  }
}

void ErneuerungenFolgen() {
  ui::SetDatabaseStateSource(&Zustand);
  data::SetErneuertHandler(&Erneuert);
}

}  // namespace tolvar::app
