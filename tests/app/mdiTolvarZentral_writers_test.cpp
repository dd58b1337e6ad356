// The writers walk: every writer the program declares (data/writer.h) is a case of its own. Its
// cases of the writer catalogue (app/writer_catalogue.h) run on the open sample enterprise with
// the file it writes busy (another program holds the write lock) and write-protected: the
// button or menu command is pressed as a person does, the runner's record of the run is found,
// exactly one message is shown (its own failure message, with the file and the cause; none for
// upkeep the person never asked for), nothing changes on disk (rows nor schema), and memory
// keeps what it held before, which is what is on disk. A declared
// writer without a case, and a case of no declared writer, fail the walk. Where this user
// writes past a file's protection (a user namespace's superuser), the write-protected cases
// cannot be made: the busy ones run, and the case is skipped, saying so.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "app/writer_catalogue.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/ui/prompts.h"
#include "support/file_faults.h"
#include "support/tables.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

std::vector<std::string> DeklarierteBefehle() {
  std::vector<std::string> befehle;
  for (const data::Schreiber* s : data::DeklarierteSchreiber()) befehle.emplace_back(s->befehl);
  return befehle;
}

// The tables and indexes of the database at `pfad`, as it declares them.
std::vector<std::string> Schema(const std::string& pfad) {
  return Abfragezeilen(pfad, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
}

// The case's name: the command's words in the letters a test name takes (ä as ae, ß as ss),
// joined by "_" ("Einstellungen, Lohngruppen: Entfernen" is Einstellungen_Lohngruppen_Entfernen),
// so that a writer declared later renames no other case.
std::string Fallname(const std::string& befehl) {
  static const std::vector<std::pair<std::string, std::string>> kUmlaute = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
  std::string name;
  bool trennen = false;
  for (std::size_t i = 0; i < befehl.size();) {
    std::string teil;
    for (const auto& [umlaut, ersatz] : kUmlaute) {
      if (befehl.compare(i, umlaut.size(), umlaut) == 0) {
        teil = ersatz;
        i += umlaut.size();
        break;
      }
    }
    if (teil.empty()) {
      const char c = befehl[i++];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        teil = std::string(1, c);
      } else {
        trennen = !name.empty();
        continue;
      }
    }
    if (trennen) name += '_';
    trennen = false;
    name += teil;
  }
  return name;
}

// The case name of every declared writer, by its command, each given once: two declared writers
// whose commands give the same name (a command declared twice among them) end the test program
// as the cases are registered, naming both commands.
const std::map<std::string, std::string>& Fallnamen() {
  static const std::map<std::string, std::string> namen = [] {
    std::map<std::string, std::string> nachBefehl;
    std::map<std::string, std::string> nachName;
    for (const std::string& befehl : DeklarierteBefehle()) {
      const std::string name = Fallname(befehl);
      if (const auto [frueher, neu] = nachName.emplace(name, befehl); !neu) {
        std::cerr << "Two declared writers give the writers walk the case name " << name << ": \"" << frueher->second
                  << "\" and \"" << befehl << "\"" << std::endl;
        std::abort();
      }
      nachBefehl.emplace(befehl, name);
    }
    return nachBefehl;
  }();
  return namen;
}

std::string Fallnamenwahl(const testing::TestParamInfo<std::string>& info) { return Fallnamen().at(info.param); }

class WritersWalkTest : public AppTest, public testing::WithParamInterface<std::string> {};

TEST_P(WritersWalkTest, MeetingABusyOrWriteProtectedFileSaysSoOnceAndChangesNothing) {
  const std::string& befehl = GetParam();
  std::vector<const WriterEntry*> faelle;
  for (const WriterEntry& w : AllWriters()) {
    if (w.befehl == befehl) faelle.push_back(&w);
  }
  ASSERT_FALSE(faelle.empty()) << "a declared writer the walk cannot press: \"" << befehl << "\"";
  MusterOeffnen();
  enum class Fehler { Belegt, Schreibgeschuetzt };
  bool ungeschuetzt = false;
  for (const WriterEntry* w : faelle) {
    for (const Fehler fehler : {Fehler::Belegt, Fehler::Schreibgeschuetzt}) {
      SCOPED_TRACE(w->befehl + " / " + Zieldatei(*w) + (fehler == Fehler::Belegt ? " / busy" : " / write-protected"));
      // Prompts of the case's own: a message that never came fails the case, not the next one.
      ScopedPrompts eigene;
      if (w->vorbereiten) w->vorbereiten();
      const std::string pfad = Zieldatei(*w);
      const std::string vorher = Datenbankinhalt(pfad);
      const std::vector<std::string> schemaVorher = Schema(pfad);
      const std::string imSpeicher = w->imSpeicher();
      const std::size_t gezeigt = eigene->messageBoxes().size();
      const std::size_t fehlermeldung = w->ungefragteWartung ? 0 : 1;
      data::SchreiblaeufeVergessen();
      {
        std::unique_ptr<ScopedWriteLock> sperre;
        std::unique_ptr<ScopedWriteProtection> schutz;
        if (fehler == Fehler::Belegt) {
          sperre = std::make_unique<ScopedWriteLock>(pfad);
          ASSERT_TRUE(sperre->Held());
        } else {
          schutz = std::make_unique<ScopedWriteProtection>(pfad);
          // Where the file cannot be kept from this user, the write-protected case cannot be
          // made: the busy cases still run, and the test is skipped after them.
          if (!schutz->Available()) {
            ungeschuetzt = true;
            continue;
          }
        }
        for (const int antwort : w->antworten) eigene->AnswerMsgBox(antwort);
        for (std::size_t i = 0; i < fehlermeldung + static_cast<std::size_t>(w->weitereMeldungen); ++i)
          eigene->AnswerMsgBox(ui::msgbox::Ok);
        w->ausfuehren();
      }
      const auto& laeufe = data::Schreiblaeufe();
      EXPECT_TRUE(std::any_of(laeufe.begin(), laeufe.end(),
                              [&](const data::Schreiblauf& l) { return l.befehl == befehl && !l.geschrieben; }))
          << "no run of \"" << befehl << "\": its button or menu command did not reach the writer";
      const auto meldungen = eigene->messageBoxes();
      EXPECT_EQ(meldungen.size(),
                gezeigt + w->antworten.size() + fehlermeldung + static_cast<std::size_t>(w->weitereMeldungen))
          << (w->ungefragteWartung ? "no message" : "one message");
      if (!w->ungefragteWartung) {
        const std::string text = meldungen.empty() ? std::string() : meldungen.back().text.toStdString();
        if (!w->meldung.empty()) {
          EXPECT_NE(text.find(w->meldung), std::string::npos) << text;
        }
        EXPECT_NE(text.find(pfad), std::string::npos) << text;
        EXPECT_NE(text.find(fehler == Fehler::Belegt ? "von einem anderen Programm verwendet" : "schreibgeschützt"),
                  std::string::npos)
            << text;
      }
      EXPECT_EQ(Datenbankinhalt(pfad), vorher);
      EXPECT_EQ(Schema(pfad), schemaVorher);
      EXPECT_EQ(w->imSpeicher(), imSpeicher);
    }
  }
  if (ungeschuetzt) GTEST_SKIP() << "this user writes into any folder";
}

INSTANTIATE_TEST_SUITE_P(Declared, WritersWalkTest, testing::ValuesIn(DeklarierteBefehle()), Fallnamenwahl);

TEST(WriterCatalogue, EveryCaseIsOfADeclaredWriter) {
  const std::vector<std::string> befehle = DeklarierteBefehle();
  const std::set<std::string> deklariert(befehle.begin(), befehle.end());
  for (const WriterEntry& w : AllWriters()) {
    EXPECT_TRUE(deklariert.count(w.befehl) > 0) << "a case of no declared writer: \"" << w.befehl << "\"";
  }
}

}  // namespace
}  // namespace tolvar::test
