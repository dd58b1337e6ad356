// Every window of the window index declares, when it loads, the databases it reads rows of: the
// walk opens each window as a person does and records every database file opened while a
// window runs its loading; a file of a database the loading window did not declare is a fault.
#include <QPointer>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "data/databases.h"
#include "platform/db/database.h"
#include "platform/ui/builders.h"
#include "platform/ui/form.h"
#include "platform/ui/forms.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

// The files opened while a window loaded, with the window.
std::vector<std::pair<QPointer<ui::Form>, std::string>>& Gelesen() {
  static std::vector<std::pair<QPointer<ui::Form>, std::string>> gelesen;
  return gelesen;
}

void Mitschreiben(const std::string& pfad) {
  if (ui::Form* laedt = ui::Forms::Loading()) Gelesen().emplace_back(laedt, pfad);
}

// The faults found while the windows opened.
QStringList& Fehler() {
  static QStringList fehler;
  return fehler;
}

// Records the files opened while windows load, as long as it lives.
class DateienMitschreiben {
 public:
  DateienMitschreiben() : m_vorher(db::SetOpenWatcher(&Mitschreiben)) { Gelesen().clear(); }
  ~DateienMitschreiben() { db::SetOpenWatcher(m_vorher); }
  DateienMitschreiben(const DateienMitschreiben&) = delete;
  DateienMitschreiben& operator=(const DateienMitschreiben&) = delete;

 private:
  db::OpenWatcher m_vorher;
};

class DatabaseDeclarationTest : public AppTest {};

TEST_F(DatabaseDeclarationTest, EveryWindowDeclaresTheDatabasesItReadsWhileItLoads) {
  MusterOeffnen();
  QStringList faults;
  std::vector<WindowEntry> fenster = AllWindows();
  for (WindowEntry& eintrag : fenster) {
    // The window's loading is recorded while its steps run; a window its steps load on the way
    // (the calculation window before a detail window) answers for its own reads.
    eintrag.open = [open = eintrag.open](Steps& steps) -> ui::Form& {
      DateienMitschreiben mitschreiben;
      ui::Form& form = open(steps);
      for (const auto& [leser, pfad] : Gelesen()) {
        const std::optional<data::Datenbank> datenbank = data::DatenbankVon(pfad);
        if (!datenbank || leser.isNull()) continue;
        if (leser->Declares(*datenbank)) continue;
        const QString art = ui::Q(data::Name(*datenbank));
        const QString fault = leser->objectName() + QStringLiteral(" reads the database \"") + art +
                              QStringLiteral("\" while it loads, but does not declare it");
        if (!Fehler().contains(fault)) Fehler() << fault;
      }
      return form;
    };
  }
  Fehler().clear();
  CheckWindows(
      fenster, [&](const WindowEntry&, ui::Form&) { return QStringList(); }, &faults);
  faults << Fehler();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
}

}  // namespace
}  // namespace tolvar::test
