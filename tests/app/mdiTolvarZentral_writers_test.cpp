// The writers walk: every command of the writer catalogue (app/writer_catalogue.h) runs on the
// open sample enterprise with the file it writes busy (another program holds the write lock)
// and write-protected. Each shows exactly one message (its own failure message, or one naming
// the file and the cause), changes nothing on disk, and leaves in memory what it held before,
// which is what is on disk.

#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "app/writer_catalogue.h"
#include "data/state.h"
#include "platform/ui/prompts.h"
#include "support/file_faults.h"
#include "support/tables.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

class WritersWalkTest : public AppTest {};

TEST_F(WritersWalkTest, EveryWriterMeetingABusyOrWriteProtectedFileSaysSoOnceAndChangesNothing) {
  MusterOeffnen();
  enum class Fehler { Belegt, Schreibgeschuetzt };
  for (const WriterEntry& w : AllWriters()) {
    for (const Fehler fehler : {Fehler::Belegt, Fehler::Schreibgeschuetzt}) {
      SCOPED_TRACE(w.befehl + (fehler == Fehler::Belegt ? " / busy" : " / write-protected"));
      // Prompts of the case's own: a message that never came fails the case, not the next one.
      ScopedPrompts eigene;
      if (w.vorbereiten) w.vorbereiten();
      const std::string pfad = ZielPfad(w.ziel);
      const std::string vorher = Datenbankinhalt(pfad);
      const std::string imSpeicher = w.imSpeicher();
      const std::size_t gezeigt = eigene->messageBoxes().size();
      {
        std::unique_ptr<ScopedWriteLock> sperre;
        std::unique_ptr<ScopedWriteProtection> schutz;
        if (fehler == Fehler::Belegt) {
          sperre = std::make_unique<ScopedWriteLock>(pfad);
          ASSERT_TRUE(sperre->Held());
        } else {
          schutz = std::make_unique<ScopedWriteProtection>(pfad);
          if (!schutz->Available()) continue;
        }
        eigene->AnswerMsgBox(ui::msgbox::Ok);
        w.ausfuehren();
      }
      const auto meldungen = eigene->messageBoxes();
      EXPECT_EQ(meldungen.size(), gezeigt + 1) << "one message";
      const std::string text = meldungen.empty() ? std::string() : meldungen.back().text.toStdString();
      if (!w.meldung.empty()) {
        EXPECT_NE(text.find(w.meldung), std::string::npos) << text;
      }
      if (w.meldung.empty() || text != w.meldung) {
        EXPECT_NE(text.find(pfad), std::string::npos) << text;
        EXPECT_NE(text.find(fehler == Fehler::Belegt ? "von einem anderen Programm verwendet" : "schreibgeschützt"),
                  std::string::npos)
            << text;
      }
      EXPECT_EQ(Datenbankinhalt(pfad), vorher);
      EXPECT_EQ(w.imSpeicher(), imSpeicher);
    }
  }
}

}  // namespace
}  // namespace tolvar::test
