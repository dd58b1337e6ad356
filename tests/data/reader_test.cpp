// The reader door: a database of the program's own in its shipped place, found damaged as a
// reader opens it or reads its rows, is restored once and read again at once by the same
// reader; the enterprise pair, the result database and a file chosen elsewhere are named with
// their advice and never replaced, and read no second time.

#include "data/reader.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "data/data_fixture.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlTopfSubstrate.h"
#include "data/paths.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/file_faults.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

// The rows of `tabelle` of the database `art` in use, counted through the door; "nicht gelesen"
// when they were not read.
std::string ZeilenZaehlen(data::Datenbank art, std::string_view tabelle) {
  std::int64_t zeilen = 0;
  const bool gelesen = data::Lesen(art, [&](const db::Database& datenbank) {
    db::Rows rs = datenbank.OpenTable(tabelle);
    zeilen = rs.RecordCount();
    return rs.ok();
  });
  return gelesen ? std::to_string(zeilen) + " Zeilen" : "nicht gelesen";
}

class LeserTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    Einstellen();
  }

  // The program's own databases in their shipped places, the default station and result
  // database; the messages of the case before forgotten.
  void Einstellen() {
    ResetState();
    sink_.messages.clear();
    EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
    e.MaterialPfad = data::InstallPath(data::kStandardMaterialdatenbank);
    e.VantelPfad = data::InstallPath(data::kStandardVanteldatenbank);
    e.KlimaPfad = data::InstallPath(data::kStandardWetterdatenbank);
    e.Wetterstation = std::string(data::kStandardStation);
    e.Ergebnisdatenbank = data::InstallPath(data::kStandardErgebnisdatenbank);
  }

  // The shipped file `relativ` copied to `ziel`.
  static void Ausliefern(std::string_view relativ, const std::string& ziel) {
    ASSERT_TRUE(sys::CreateFolder(sys::FolderOf(ziel)));
    ASSERT_TRUE(sys::SafeCopy(FileKeyForTests(), sys::JoinPath(sys::ShippedTree(), std::string(relativ)), ziel));
  }

  // The root page of `tabelle` in the file at `pfad` made no page: the file opens, the table's
  // rows do not read.
  static void TabellenseiteZerstoeren(const std::string& pfad, std::string_view tabelle) {
    std::int64_t seite = 0;
    std::int64_t groesse = 0;
    {
      auto datenbank = OpenWritable(pfad);
      ASSERT_TRUE(datenbank);
      seite = datenbank
                  ->Scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?",
                           {db::Value(std::string(tabelle))})
                  .integerOr(0);
      groesse = datenbank->Scalar("PRAGMA page_size").integerOr(0);
      ASSERT_GT(seite, 1);
      ASSERT_GT(groesse, 0);
    }
    std::fstream datei(pfad, std::ios::binary | std::ios::in | std::ios::out);
    datei.seekp((seite - 1) * groesse);
    datei.put(static_cast<char>(0x7f));
  }

  std::string Meldungen() const {
    std::string text;
    for (const auto& m : Messages()) text += m.text + "\n";
    return text;
  }
};

// A reader of a database of the program's own, and the table it reads.
struct EigenerLeser {
  const char* name;
  std::string_view relativ;
  std::string_view tabelle;
  std::function<std::string()> lesen;
};

// Each reader reads what the sound file holds, whether the file is found cut short as it opens
// or a page of its table fails as the rows are read: the restored file is read at once, the
// restore said once, the damaged file kept beside it. The pot list read the file plainly and
// stayed empty until the next load.
TEST_F(LeserTest, EinEigenerBeschaedigterLeserLiestNachDerWiederherstellungNochEinmal) {
  const auto gefaesse = [] {
    const bool gelesen = mdlTopfSubstrate::GefaesseLaden();
    const auto& liste = state().masters.GefaessListe;
    return std::string(gelesen ? "gelesen, " : "nicht gelesen, ") + std::to_string(liste.size()) + " Gefäße" +
           (liste.empty() ? "" : ", erstes " + liste.front().MaterialNr + " " + liste.front().Volumen);
  };
  const auto materialien = [] {
    const bool gelesen = mdlDatenLaden::MaterialienLaden();
    return std::string(gelesen ? "gelesen, " : "nicht gelesen, ") +
           std::to_string(state().masters.MaterialListe.size()) + " Materialien";
  };
  const std::string klima = std::string(data::kStandardStation) + std::string(data::kKlimaTemperatur);
  const EigenerLeser kLeser[] = {
      {"Gefäßliste", data::kStandardMaterialdatenbank, "Gefaesse", gefaesse},
      {"Materialliste", data::kStandardMaterialdatenbank, "Material", materialien},
      {"Eindeckungen des Heizmodells", data::kStandardVanteldatenbank, "GWHMaterial",
       [] { return ZeilenZaehlen(data::Datenbank::Vantel, "GWHMaterial"); }},
      {"Klimatabelle", data::kStandardWetterdatenbank, klima,
       [&klima] { return ZeilenZaehlen(data::Datenbank::Wetter, klima); }},
      {"Stationsinformation", data::kStationsdatenbank, "Stat_Info",
       [] { return ZeilenZaehlen(data::Datenbank::Stationen, "Stat_Info"); }},
  };
  for (const EigenerLeser& leser : kLeser) {
    for (const bool beimOeffnen : {true, false}) {
      SCOPED_TRACE(std::string(leser.name) + (beimOeffnen ? ", gekürzt" : ", Tabellenseite"));
      Einstellen();
      const std::string pfad = data::InstallPath(leser.relativ);
      sys::DeleteFile(FileKeyForTests(), pfad + ".beschädigt");
      Ausliefern(leser.relativ, pfad);
      // Materials first: the pot list names its pots by them.
      if (leser.relativ == data::kStandardMaterialdatenbank) {
        ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
      }
      const std::string gesund = leser.lesen();
      ASSERT_EQ(gesund.find("nicht gelesen"), std::string::npos) << gesund;
      ASSERT_FALSE(gesund.starts_with("0 ") || gesund.find(", 0 ") != std::string::npos) << gesund;

      if (beimOeffnen) {
        ASSERT_TRUE(Beschaedigen(pfad, Schaden::LetzteSeite));
      } else {
        TabellenseiteZerstoeren(pfad, leser.tabelle);
      }
      EXPECT_EQ(leser.lesen(), gesund);
      ASSERT_EQ(Messages().size(), 1u) << Meldungen();
      EXPECT_NE(Messages()[0].text.find("Sie wurde aus den ausgelieferten Daten wiederhergestellt"), std::string::npos)
          << Meldungen();
      EXPECT_TRUE(sys::FileExists(pfad + ".beschädigt"));
    }
  }
}

// A file the program does not own, damaged in a table: the door reads it once, names it with
// what to do, and leaves it as it is; it is not opened again in this run.
struct FremderLeser {
  const char* name;
  data::Datenbank art;
  std::string_view ausgeliefert;  // the shipped file copied into place
  std::string_view tabelle;
  const char* rat;
};

TEST_F(LeserTest, PaarErgebnisUndGewaehlteDateiWerdenNieErsetzt) {
  const FremderLeser kLeser[] = {
      {"Morvin5-Datenbank", data::Datenbank::Morvin5, "Betriebe/Mustergärtnerei.mdb", "Kulturen",
       "bitte stellen Sie eine Sicherung wieder her."},
      {"Tolvar-Datenbank", data::Datenbank::Tolvar, "Betriebe/Mustergärtnerei.Tolvar", "KulturPhasen",
       "bitte stellen Sie eine Sicherung wieder her."},
      // The default result database in its shipped place is the person's own data.
      {"Ergebnisdatenbank", data::Datenbank::Ergebnis, data::kStandardErgebnisdatenbank, "Vergleichskulturen",
       "bitte wählen Sie in den Einstellungen eine andere Ergebnisdatenbank"},
      {"gewählte Materialdatenbank", data::Datenbank::Material, data::kStandardMaterialdatenbank, "Gefaesse",
       "bitte wählen Sie in den Einstellungen unter \"Datenbanken\" eine andere."},
  };
  for (const FremderLeser& leser : kLeser) {
    SCOPED_TRACE(leser.name);
    Einstellen();
    State& s = state();
    s.enterprise.AktuellerBetrieb = Path("Betriebe/Mustergärtnerei.mdb");
    s.enterprise.TolvarDatenbankPfad = Path("Betriebe/Mustergärtnerei.Tolvar");
    s.enterprise.AktuelleEinstellungen.MaterialPfad = Path("Gewählt/Material.mdb");
    const std::string pfad = data::Pfad(leser.art);
    Ausliefern(leser.ausgeliefert, pfad);
    TabellenseiteZerstoeren(pfad, leser.tabelle);
    const std::string beschaedigt = FileContents(pfad);

    int versuche = 0;
    EXPECT_FALSE(data::Lesen(leser.art, [&](const db::Database& datenbank) {
      ++versuche;
      return datenbank.OpenTable(leser.tabelle).ok();
    }));
    EXPECT_EQ(versuche, 1);
    EXPECT_EQ(FileContents(pfad), beschaedigt);
    EXPECT_FALSE(sys::FileExists(pfad + ".beschädigt"));
    ASSERT_EQ(Messages().size(), 1u) << Meldungen();
    EXPECT_NE(Messages()[0].text.find(pfad), std::string::npos) << Meldungen();
    EXPECT_NE(Messages()[0].text.find(leser.rat), std::string::npos) << Meldungen();
    EXPECT_EQ(data::Oeffnen(leser.art), nullptr);
    EXPECT_EQ(Messages().size(), 1u) << Meldungen();
  }
}

}  // namespace
}  // namespace tolvar::test
