// Every window of the window index declares, when it loads, the databases it reads rows of: the
// walk opens each window as a person does and records every database file opened while a
// window runs its loading; a file of a database the loading window did not declare is a fault.
// A window another one opens and fills (the comparison window's pop-ups) reads nothing while it
// loads, so it is held to its feeder instead: it declares every database its feeder declares.
#include <QStringList>
#include <vector>

#include "app_fixture.h"
#include "platform/ui/builders.h"
#include "platform/ui/form.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

class DatabaseDeclarationTest : public AppTest {};

TEST_F(DatabaseDeclarationTest, EveryWindowDeclaresTheDatabasesItReadsWhileItLoads) {
  MusterOeffnen();
  QStringList faults;
  QStringList gelesen;
  CheckWindows(
      NamingUndeclaredReads(AllWindows(), &gelesen), [&](const WindowEntry&, ui::Form&) { return QStringList(); },
      &faults);
  faults << gelesen;
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
}

}  // namespace
}  // namespace tolvar::test
