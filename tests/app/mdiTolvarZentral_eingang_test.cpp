// Every path by which a file comes in, with the file damaged as a broken disk or an
// interrupted copy leaves it: the message names the damaged file, nothing is replaced or
// written, and the open enterprise stays open.
#include <QPushButton>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "data/mdlDatenbank.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "support/file_faults.h"
#include "support/ui_input.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

using ui::Q;

enum class Weg { Oeffnen, SicherungLaden, SicherungErsetzen, Import, ExportZiel };

struct Fall {
  Weg weg;
  Schaden schaden;
};

// Builds the case name from two name tables indexed by the enumerator's integer value, so each
// table's order must follow its enum's declaration order; for example, {Weg::Import,
// Schaden::Indexseite} prints "Import_Indexseite".
std::ostream& operator<<(std::ostream& out, const Fall& fall) {
  static const char* const kWege[] = {"Oeffnen", "SicherungLaden", "SicherungErsetzen", "Import", "ExportZiel"};
  static const char* const kSchaeden[] = {"LetzteSeite", "MittlereSeite", "EinByte",
                                          "Indexseite",  "Tabellenseite", "Seitenzahl"};
  return out << kWege[static_cast<int>(fall.weg)] << "_" << kSchaeden[static_cast<int>(fall.schaden)];
}

class Eingang : public AppTest, public ::testing::WithParamInterface<Fall> {
 public:
  // Path of the sample enterprise's backup with the given ending; ".TSD" gives
  // "Sicherungsdateien/Mustergärtnerei.TSD" below the test root.
  std::string Sicherung(const char* endung) const {
    return root.Join(std::string("Sicherungsdateien/Mustergärtnerei") + endung);
  }
  // Target for a copy of the enterprise's own result database, used as the foreign file that the
  // comparison dialog imports or exports to.
  std::string Fremde() const { return root.Join("Tolvar_DB/Fremde.mdb"); }

  // An index on the last table of `pfad`, so that the file has an index page to damage.
  static void IndexAnlegen(const std::string& pfad) {
    auto database = tolvar::test::OpenWritable(pfad);
    ASSERT_TRUE(database) << pfad;
    // Sorting by rootpage descending picks the table whose root page lies furthest into the file.
    const std::string tabelle =
        database
            ->Scalar(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                "ORDER BY rootpage DESC LIMIT 1")
            .text();
    // The first column gets the index; a table with no columns fails here instead of creating an
    // index that cannot exist.
    const std::vector<std::string> spalten = database->Columns(tabelle);
    ASSERT_FALSE(spalten.empty()) << pfad;
    ASSERT_TRUE(database->Execute("CREATE INDEX Eingang_Index ON " + db::QuoteIdentifier(tabelle) + " (" +
                                  db::QuoteIdentifier(spalten.front()) + ")"))
        << database->LastError();
  }

  // Maps each watched path to its bytes, so that a whole set of files can be compared before and
  // after with one equality check.
  std::map<std::string, std::string> Stand(const std::vector<std::string>& pfade) const {
    std::map<std::string, std::string> stand;
    for (const std::string& p : pfade) stand[p] = Inhalt(p);
    return stand;
  }
};

TEST_P(Eingang, DerBeschaedigteWirdGenanntUndNichtsErsetzt) {
  const Fall fall = GetParam();
  mdiTolvarZentral& haupt = MusterOeffnen();
  const std::string tolvar = state().enterprise.TolvarDatenbankPfad;
  const std::string eigene = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  const std::string kaputt = root.Join("Betriebe/Kaputt.mdb");

  // The file a person takes in, sound until damaged here.
  std::string datei;
  // Prepares a sound file for the chosen route. Backups are made by running the backup command
  // once, and its confirmation box is answered in advance.
  switch (fall.weg) {
    case Weg::Oeffnen:
      datei = MusterKopieren(kaputt);
      break;
    case Weg::SicherungLaden:
    case Weg::SicherungErsetzen:
      prompts->AnswerMsgBox(ui::msgbox::Ok);
      Befehl("mnuBetriebSichern");
      datei = Sicherung(".TSD");
      break;
    case Weg::Import:
    case Weg::ExportZiel:
      ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), eigene, Fremde(), true));
      datei = Fremde();
      break;
  }
  ASSERT_TRUE(sys::FileExists(datei)) << datei;
  // Index-page damage needs an index page in the file, so one is created before the file is
  // damaged.
  if (fall.schaden == Schaden::Indexseite) IndexAnlegen(datei);
  ASSERT_TRUE(Beschaedigen(datei, fall.schaden));

  // The damaged file plus every file that a route could read, replace or write: the sample pair,
  // the result database, the system database, both backups and the twin that opening Kaputt.mdb
  // would use.
  const std::vector<std::string> dateien = {Muster(),
                                            tolvar,
                                            eigene,
                                            datei,
                                            root.Join("Tolvar_DB/SystemInfo.mdb"),
                                            Sicherung(".MSD"),
                                            Sicherung(".TSD"),
                                            data::Zwillingspfad(kaputt, ".Tolvar")};
  const auto vorher = Stand(dateien);
  // Counting the boxes already shown lets the check below count only the box raised by taking the
  // file in.
  const std::size_t gezeigt = prompts->messageBoxes().size();

  // The path as a person takes it, through the menus, dialogs and buttons.
  QPushButton* uebertragen = nullptr;
  switch (fall.weg) {
    case Weg::Oeffnen:
      prompts->AnswerFile(Q(datei)).AnswerMsgBox(ui::msgbox::Ok);
      Befehl("mnuoeffnen");
      break;
    case Weg::SicherungLaden:
      // Loading a backup asks for two files: the .MSD backup and the target. The damaged .TSD
      // travels with the chosen .MSD.
      prompts->AnswerFile(Q(Sicherung(".MSD"))).AnswerFile(Q(Muster())).AnswerMsgBox(ui::msgbox::Ok);
      Befehl("mnuSicherungLaden");
      break;
    case Weg::SicherungErsetzen:
      // Backing up again meets the damaged .TSD, and answering No to the replace question must
      // leave it untouched.
      prompts->AnswerMsgBox(ui::msgbox::No);
      Befehl("mnuBetriebSichern");
      break;
    case Weg::Import:
    case Weg::ExportZiel: {
      Befehl("mnuVergleichNeu");
      frmKulturVergleichBearbeiten& v = frmKulturVergleichBearbeiten::instanz();
      const bool import = fall.weg == Weg::Import;
      prompts->AnswerFile(Q(datei)).AnswerMsgBox(ui::msgbox::Ok);
      // Option 2 imports and option 3 exports. Once the chosen file is refused, no option stays
      // selected (-1).
      ASSERT_TRUE(Click(v.opbKultur->Button(import ? 2 : 3)));
      EXPECT_EQ(v.opbKultur->Selected(), -1);
      // Kept so that the button's disabled state can be checked after the message.
      uebertragen = import ? v.cmbAuswahlImport : v.cmbAuswahlExport;
      break;
    }
  }
  // Runs queued events so that every box raised by the command is recorded before the boxes are
  // read.
  ProcessEvents();

  // One message, naming the damaged file, with the German cause only.
  const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
  ASSERT_EQ(boxen.size(), gezeigt + 1);
  const std::string text = ui::S(boxen.back().text);
  const std::map<Weg, std::string> anfang = {
      {Weg::Oeffnen, "Die ausgewählte Morvin5-Datenbank ist ungültig"},
      {Weg::SicherungLaden, "Die Sicherungsdatei konnte nicht geladen werden.\n\nTolvar-Datenbank: "},
      {Weg::SicherungErsetzen,
       "Die vorhandene Sicherungsdatei \"Mustergärtnerei.TSD\" ist beschädigt. Soll diese "
       "Sicherungsdatei mit der aktuellen Datei ersetzt werden?"},
      {Weg::Import, "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden."},
      {Weg::ExportZiel, "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden."},
  };
  // rfind with start position 0 only matches at offset 0, so this is a prefix test.
  EXPECT_EQ(text.rfind(anfang.at(fall.weg), 0), 0u) << text;
  if (fall.weg != Weg::SicherungErsetzen) {
    // The damaged file must appear as ": <path>" on its own line. The replace question names the
    // backup by file name instead, so it is excluded.
    EXPECT_NE(text.find(": " + datei + "\n"), std::string::npos) << text;
  }
  for (const std::string& gesund : {Muster(), tolvar, eigene}) {
    EXPECT_EQ(text.find(": " + gesund), std::string::npos) << text;
  }
  // The message must carry no raw database engine wording.
  EXPECT_EQ(text.find("malformed"), std::string::npos) << text;
  if (uebertragen) {
    EXPECT_FALSE(uebertragen->isEnabled());
  }

  // Nothing replaced or written; the open enterprise stays open.
  EXPECT_TRUE(Stand(dateien) == vorher) << "a file changed";
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_FALSE(state().masters.KulturListe.empty());
  EXPECT_EQ(haupt.Caption(), QStringLiteral("Tolvar - Mustergärtnerei"));
}

// Five routes times three kinds of damage gives 15 cases, each distinct, so the generated names
// stay unique.
std::vector<Fall> Faelle() {
  std::vector<Fall> faelle;
  for (Weg weg : {Weg::Oeffnen, Weg::SicherungLaden, Weg::SicherungErsetzen, Weg::Import, Weg::ExportZiel}) {
    for (Schaden schaden : {Schaden::EinByte, Schaden::Tabellenseite, Schaden::Indexseite})
      faelle.push_back({weg, schaden});
  }
  return faelle;
}

// The name generator reuses operator<<, giving names such as "SicherungLaden_EinByte".
INSTANTIATE_TEST_SUITE_P(WegeUndSchaeden, Eingang, ::testing::ValuesIn(Faelle()),
                         [](const ::testing::TestParamInfo<Fall>& param) {
                           std::ostringstream name;
                           name << param.param;
                           return name.str();
                         });

}  // namespace
}  // namespace tolvar::test
