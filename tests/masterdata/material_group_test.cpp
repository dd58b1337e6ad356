// The material group editor's save (in place, by the number the editor was opened for) and
// its help topics.
#include "masterdata/material_group.h"

#include <gtest/gtest.h>

#include "material_testdb.h"
#include "support/file_faults.h"

namespace tolvar {
namespace {

using masterdata::MaterialGruppeSpeichern;

// Each test gets a fresh copy of the test::MaterialDb fixture, which supplies the material
// database, the recording sink_ and the helpers VonNr, Spalte, Inhalt and Material.
class GruppeTest : public test::MaterialDb {};

TEST_F(GruppeTest, EditsTheGroupRowInPlace) {
  // The fields are, in order, name, short name, code, remarks and the current flag, as the checks
  // below show: the empty second field is filled, "neu" lands in Bemerkungen and false in Aktuell.
  MaterialGruppeMaske e{"Spritz- und Pflanzenschutzmittel", "", "60004", "neu", false};
  ASSERT_TRUE(MaterialGruppeSpeichern("M1004", &e).gespeichert);
  // An empty short name takes the name's first ten characters, so "Spritz- und
  // Pflanzenschutzmittel" becomes "Spritz- un".
  EXPECT_EQ(e.txtKuerzel, "Spritz- un");
  EXPECT_EQ(VonNr("Material", "Materialname", "M1004"), std::vector<std::string>{"Spritz- und Pflanzenschutzmittel"});
  EXPECT_EQ(VonNr("Material", "Aktuell", "M1004"), std::vector<std::string>{"0"});
  EXPECT_EQ(VonNr("Material", "Bemerkungen", "M1004"), std::vector<std::string>{"neu"});
  EXPECT_EQ(VonNr("Material", "LetzteAenderung", "M1004"), std::vector<std::string>{"14.03.2025 09:05:07"});
  // Kept: identity, barcode, parent, group flag and place in the table.
  EXPECT_EQ(VonNr("Material", "ID", "M1004"), std::vector<std::string>{"ALTE-ID"});
  EXPECT_EQ(VonNr("Material", "Barcode", "M1004"), std::vector<std::string>{"60004"});
  EXPECT_EQ(VonNr("Material", "Gliederungspunkt", "M1004"), std::vector<std::string>{"-1"});
  // Index 4 of the unfiltered MaterialNr column is still M1004, so the group row is updated where
  // it stands rather than deleted and appended.
  EXPECT_EQ(Spalte("Material", "MaterialNr")[4], "M1004");
}

TEST_F(GruppeTest, TwoRowsWithTheNumberAreBothChanged) {
  // A second row carrying the same number but barcode 61004 is added; the save matches rows by
  // number alone, so both get the new name.
  Material("M1004", "0", "Doppelt", 61004, -1, std::nullopt, "");
  MaterialGruppeMaske e{"Spritzmittel", "Spritz", "60004", "", true};
  ASSERT_TRUE(MaterialGruppeSpeichern("M1004", &e).gespeichert);
  EXPECT_EQ(VonNr("Material", "Materialname", "M1004"), (std::vector<std::string>{"Spritzmittel", "Spritzmittel"}));
}

// One refusal for a missing name and one for a group number with no row; in each case nothing may
// be written.
TEST_F(GruppeTest, RefusalsWriteNothing) {
  const struct {
    std::string gruppe, name, meldung;
  } faelle[] = {{"M1004", "", "Sie haben nicht alle notwendigen Werte eingegeben"},
                {"M1077", "Neu",
                 "Der Datensatz wurde nicht gespeichert.\n\nDie Materialgruppe M1077 ist in der "
                 "Materialdatenbank nicht vorhanden."}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.gruppe);
    // Inhalt is a snapshot of the database, so comparing it afterwards proves the refused save
    // changed nothing.
    const std::string vorher = Inhalt();
    MaterialGruppeMaske e{f.name, "", "60004", "", true};
    // Cleared per case, so the single expected message belongs to this case only.
    sink_.messages.clear();
    EXPECT_FALSE(MaterialGruppeSpeichern(f.gruppe, &e).gespeichert);
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, f.meldung);
    EXPECT_EQ(Inhalt(), vorher);
  }
}

// A damaged material database is named once with the German cause: with several databases a
// person knows which one failed. The file is not opened again in this run.
TEST_F(GruppeTest, ADamagedMaterialDatabaseIsNamed) {
  // One byte of the database file at pfad_ is damaged before the save opens it.
  ASSERT_TRUE(test::Beschaedigen(pfad_, test::Schaden::EinByte));
  MaterialGruppeMaske e{"Neu", "", "60004", "", true};
  EXPECT_FALSE(MaterialGruppeSpeichern("M1004", &e).gespeichert);
  ASSERT_EQ(sink_.messages.size(), 1u);
  // The text names the file's path, followed by the cause and where to choose another database.
  EXPECT_EQ(sink_.messages[0].text, "Der Datensatz wurde nicht gespeichert.\n\nMaterialdatenbank: " + pfad_ +
                                        "\nDie Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr "
                                        "geöffnet; bitte wählen Sie in den Einstellungen unter \"Datenbanken\" "
                                        "eine andere.");
}

TEST(MaterialGruppe, HelpTopicByGroup) {
  const std::pair<const char*, const char*> faelle[] = {
      {"M1001", "5.3.3"}, {"M1002", "5.3.4"}, {"M1003", "5.3.5"}, {"M1004", "5.3.6"}, {"M1005", "5.3.7"},
      {"M1006", "5.3.8"}, {"M1007", "5.3.1"}, {"M1008", "5.3.2"}, {"M1009", "5.3.9"}, {"M1000", "5.3"},
  };
  // Streaming nr names the group whose topic differs.
  for (const auto& [nr, thema] : faelle) EXPECT_EQ(masterdata::GruppenHilfeThema(nr), thema) << nr;
}

}  // namespace
}  // namespace tolvar
