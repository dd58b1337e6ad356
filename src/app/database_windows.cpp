#include "app/database_windows.h"

#include <QPointer>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases.h"
#include "data/messages.h"
#include "data/state.h"
#include "masterdata/ui/master_tree_rebuild.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompts.h"

namespace tolvar::app {

namespace {

// Whether a follow waits for the command to end.
bool& Vorgemerkt() {
  static bool vorgemerkt = false;
  return vorgemerkt;
}

// Told of each database file put in place anew or chosen in place of another: the windows
// follow once the command that did it has returned, never under a message it shows.
void Erneuert(const std::string& /*pfad*/) {
  if (Vorgemerkt()) return;
  Vorgemerkt() = true;
  ui::AfterCommand([] {
    Vorgemerkt() = false;
    FensterFolgen();
  });
}

std::string Zustand(data::Datenbank datenbank) { return data::DatenbankZustand(datenbank); }

QString Geschlossen(const QString& titel, data::Datenbank datenbank) {
  return QStringLiteral(
             "Das Fenster \"%1\" wurde geschlossen, weil eine andere %2 verwendet wird. Die Eingaben "
             "darin wurden nicht gespeichert.")
      .arg(titel, ui::Q(data::Name(datenbank)));
}

}  // namespace

void FensterFolgen() {
  // The material list in memory follows first: the windows below and the closing editors
  // read it.
  if (state().masters.MaterialListeZustand != Zustand(data::Datenbank::Material)) {
    masterdata::ui::ReloadAndRebuildMasterTree(masterdata::ui::Materialien);
  }
  std::vector<QString> meldungen;
  for (ui::Form* geladen : ui::Forms::Loaded()) {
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
          if (fenster->Unload()) meldungen.push_back(Geschlossen(titel, nutzung.database));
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
  for (const QString& meldung : meldungen) {
    ui::MsgBox(meldung, ui::msgbox::Information, ui::Q(data::kMeldungTitel));
  }
}

void ErneuerungenFolgen() {
  ui::SetDatabaseStateSource(&Zustand);
  data::SetErneuertHandler(&Erneuert);
}

}  // namespace tolvar::app
