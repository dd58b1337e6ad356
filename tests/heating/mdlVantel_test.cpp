// A site's greenhouse row between table Vantel and the editor's values: the lists, the
// new-house defaults, the load with its zero rule, the save rules, the replace and the copy
// of a group's data to its houses.

#include "heating/mdlVantel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/state.h"
#include "door/write_key.h"
#include "heating/mdlHeizkostenBerrechnung_daten.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/schema.h"
#include "support/tables.h"
#include "support/writer_runs.h"

namespace tolvar::mdlVantel {
namespace {

// Checks the site editor's greenhouse data against three databases that each test creates in a
// temporary directory: the enterprise file with table Vantel, a technical-data file with coverings
// and fuels, and a labour-time file with table Standort. Values reach a StandortFormular through
// NeuesGewaechshausVorbelegen, StandortHeizdatenAnzeigen or GruppenHeizdatenVorbelegen.
// HeizdatenAusFormular turns the form into a VantelSatz, and VantelZeileErsetzen or
// GruppeSpeichern writes it to the file named in the global state, which SetUp sets and TearDown
// resets. Rows are read back with StandortzeilenLesen, by plain SQL, and once through the heating
// run's loader. The technical data holds three coverings and two fuels.
const char* const kTechDaten = R"(
INSERT INTO "GWHMaterial" VALUES (1, 'Glas', 5.8, 90, 1);
INSERT INTO "GWHMaterial" VALUES (2, 'Mauer', 1.5, 0, 0);
INSERT INTO "GWHMaterial" VALUES (3, 'Folie', 6.8, 88, 1);
INSERT INTO "Heizmaterialien" VALUES (1, 'Öl', 10, 10.6, 0.9);
INSERT INTO "Heizmaterialien" VALUES (2, 'Gas', 10, 11.1, 0.8);)";

// A full row: site, length, width, overheads, walls "3", roof "5", paths "10", Venlo with 4
// spans, glass everywhere, left wall a boundary surface at 18 degrees, gas, screen on.
std::string Zeile(const std::string& nr, const std::string& gemeinkosten = "") {
  // Values follow the column order of the round-trip test below. The flags are stored as -1 or 0:
  // Brennwert -1 loads as checked, and AFStehL 0 with GTStehL '18' loads as a boundary surface.
  // The default overheads are the empty text, not Null.
  return "INSERT INTO \"Vantel\" VALUES ('" + nr + "', '40', '12,8', '" + gemeinkosten +
         "', '3', '5', '10', '2', '4', 'Glas', 'Glas', 'Glas', 'Glas', 'Glas', -1, -1, 0, -1, "
         "'0', '0', '18', '0', 'Gas', '90', -1, -1, '25', '1,1');";
}

class VantelTest : public testing::Test {
 protected:
  test::TempDir dir;
  std::string tolvar = dir.Join("Betrieb.Tolvar");
  std::string tech = dir.Join("TechDaten.mdb");
  std::string morvin = dir.Join("Betrieb.mdb");

  void SetUp() override {
    // Each file is created with only the tables its test reads or writes.
    auto t = db::Database::Create(test::WriteKeyForTests(), tolvar);
    ASSERT_TRUE(t && t->ExecuteScript(test::SchemaOf("Vantel")));
    auto v = db::Database::Create(test::WriteKeyForTests(), tech);
    ASSERT_TRUE(v && v->ExecuteScript(test::SchemaOf({"Heizmaterialien", "GWHMaterial"}) + kTechDaten));
    auto m = db::Database::Create(test::WriteKeyForTests(), morvin);
    ASSERT_TRUE(m && m->ExecuteScript(test::SchemaOf("Standort")));
    // The saves write the open enterprise's two files.
    ResetState();
    state().enterprise.TolvarDatenbankPfad = tolvar;
    state().enterprise.AktuellerBetrieb = morvin;
  }
  void TearDown() override { ResetState(); }

  // A failing script stops the test and shows the database's last error.
  void Ausfuehren(const std::string& pfad, const std::string& sql) {
    auto d = test::OpenWritable(pfad);
    ASSERT_TRUE(d && d->ExecuteScript(sql)) << (d ? d->LastError() : "");
  }

  // A new house with the defaults drawn from the current lists, numbered Sta1010 so that it
  // matches no inserted row.
  StandortFormular NeuesHaus() {
    StandortFormular f;
    NeuesGewaechshausVorbelegen(f, AuswahllistenLaden(tech));
    f.txtNr = "Sta1010";
    return f;
  }

  int Zeilenzahl(const std::string& nr) { return static_cast<int>(StandortzeilenLesen(tolvar, nr).value().size()); }
};

TEST_F(VantelTest, ListsOfferRoofCoveringsOnlyWhereSuitable) {
  const Auswahllisten listen = AuswahllistenLaden(tech);
  EXPECT_TRUE(listen.ok);
  // Lists keep the table's order. The roof list leaves out Mauer, which the wall list keeps.
  EXPECT_EQ(listen.Dach, (std::vector<std::string>{"Glas", "Folie"}));
  EXPECT_EQ(listen.Wand, (std::vector<std::string>{"Glas", "Mauer", "Folie"}));
  EXPECT_EQ(listen.Brennstoffe, (std::vector<std::string>{"Öl", "Gas"}));

  // A file that cannot be opened gives ok false instead of empty lists.
  EXPECT_FALSE(AuswahllistenLaden(dir.Join("fehlt.mdb")).ok);
}

TEST_F(VantelTest, NewHouseSavedUnchangedStoresTheDefaults) {
  StandortFormular f;
  f.txtWege = "12";  // kept by the defaults
  // Leftovers of an earlier site that the defaults must clear.
  f.txtName = "alt";
  f.opbGruppe = true;
  f.opbStehL = kGrenzflaeche;
  f.txtGrenzStehL = "15";
  NeuesGewaechshausVorbelegen(f, AuswahllistenLaden(tech));
  EXPECT_TRUE(f.txtName.empty());
  EXPECT_FALSE(f.opbGruppe);
  EXPECT_TRUE(f.chbAktuell);
  EXPECT_TRUE(f.txtGrenzStehL.empty());
  f.txtNr = "Sta1010";

  // Empty overheads and keep false: the stored row takes the overheads from the form, not from an
  // earlier row.
  ASSERT_TRUE(VantelZeileErsetzen("Sta1010", HeizdatenAusFormular(f, ""), false));
  const auto zeilen = StandortzeilenLesen(tolvar, "Sta1010").value();
  ASSERT_EQ(zeilen.size(), 1u);
  const VantelSatz& z = zeilen[0];
  EXPECT_EQ(z.Bauart, "1");
  EXPECT_EQ(z.Kappenzahl, "");
  EXPECT_EQ(z.Gemeinkosten, "");
  EXPECT_EQ(z.Wege, "12");
  EXPECT_EQ(z.EinDach, "Glas");
  for (const auto& c : {z.EinGiebelH, z.EinGiebelV, z.EinStehL, z.EinStehR}) EXPECT_EQ(c, "Glas");
  for (const auto& af : {z.AFGiebelH, z.AFGiebelV, z.AFStehL, z.AFStehR}) EXPECT_EQ(af, true);
  // Outer surfaces store the boundary temperature "0", not the empty text.
  for (const auto& gt : {z.GTGiebelH, z.GTGiebelV, z.GTStehL, z.GTStehR}) EXPECT_EQ(gt, "0");
  // The first entry of the fuel list.
  EXPECT_EQ(z.Brennstoff, "Öl");
  // The new-house box holds "75", while an emptied box is stored as "85", as the next test shows.
  EXPECT_EQ(z.Wirkungsgrad, "75");
  EXPECT_EQ(z.Brennwert, false);
  EXPECT_EQ(z.ESchirm, true);
  EXPECT_EQ(z.Einsparung, "20");
  EXPECT_EQ(z.Anpassung, "1");
}

TEST_F(VantelTest, SaveRulesOfTheForm) {
  struct Fall {
    const char* name;
    std::function<void(StandortFormular&)> aendern;
    std::function<void(const VantelSatz&)> pruefen;
  };
  const std::vector<Fall> faelle = {
      {"empty efficiency stores 85", [](StandortFormular& f) { f.txtWirkungsgrad.clear(); },
       [](const VantelSatz& z) { EXPECT_EQ(z.Wirkungsgrad, "85"); }},
      {"empty saving stores 20 whatever the factor",
       [](StandortFormular& f) {
         f.txtEinsparung.clear();
         f.txtFaktor = "2";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.Einsparung, "20");
         EXPECT_EQ(z.Anpassung, "2");
       }},
      {"empty factor is stored empty", [](StandortFormular& f) { f.txtFaktor.clear(); },
       [](const VantelSatz& z) { EXPECT_EQ(z.Anpassung, ""); }},
      {"screen off still stores the saving",
       [](StandortFormular& f) {
         // The saving is stored whatever the screen flag; the heating run ignores it when the flag
         // is off.
         f.chbEnergieschirm = false;
         f.txtEinsparung = "30";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.ESchirm, false);
         EXPECT_EQ(z.Einsparung, "30");
       }},
      {"a group stores zero length, width and overheads",
       [](StandortFormular& f) {
         // For a group the Gru boxes supply wall, roof and paths, so the house box Stehwand "9" is
         // not stored.
         f.opbGruppe = true;
         f.txtLaenge = "40";
         f.txtBreite = "10";
         f.txtStehwand = "9";
         f.txtGruStehwand = "3";
         f.txtGruHaus = "5";
         f.txtGruWege = "12,5";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.Laenge, "0");
         EXPECT_EQ(z.Breite, "0");
         EXPECT_EQ(z.Gemeinkosten, "0");
         EXPECT_EQ(z.Stehwand, "3");
         EXPECT_EQ(z.Dach, "5");
         EXPECT_EQ(z.Wege, "12,5");
       }},
      {"a house stores its boxes as typed and the overheads given",
       [](StandortFormular& f) {
         // House boxes are stored as typed, even empty or not a number; checking them is left to
         // the reader.
         f.txtLaenge = "40,5";
         f.txtBreite = "";
         f.txtHaus = "abc";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.Laenge, "40,5");
         EXPECT_EQ(z.Breite, "");
         EXPECT_EQ(z.Dach, "abc");
         // The overheads come from the second argument of HeizdatenAusFormular.
         EXPECT_EQ(z.Gemeinkosten, "777");
       }},
      {"a boundary surface stores its temperature",
       [](StandortFormular& f) {
         // FlaecheWaehlen sets the option; the temperature box is filled afterwards, as in the
         // editor.
         FlaecheWaehlen(f, Flaeche::StehL, kGrenzflaeche);
         f.txtGrenzStehL = "18";
         FlaecheWaehlen(f, Flaeche::GiebelV, kGrenzflaeche);
         f.txtGrenzGiebelV = "";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.AFStehL, false);
         EXPECT_EQ(z.GTStehL, "18");
         EXPECT_EQ(z.AFGiebelV, false);
         // An empty boundary temperature stays empty; the heating run reads it as 0 °C.
         EXPECT_EQ(z.GTGiebelV, "");
         EXPECT_EQ(z.AFStehR, true);
         // The surface left alone stays an outer surface at "0".
         EXPECT_EQ(z.GTStehR, "0");
       }},
      {"switching back to outer surface stores 0",
       [](StandortFormular& f) {
         FlaecheWaehlen(f, Flaeche::GiebelH, kGrenzflaeche);
         f.txtGrenzGiebelH = "12";
         FlaecheWaehlen(f, Flaeche::GiebelH, kAussenflaeche);
         // Switching back clears the box, and the outer surface then stores "0".
         EXPECT_EQ(f.txtGrenzGiebelH, "");
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.AFGiebelH, true);
         EXPECT_EQ(z.GTGiebelH, "0");
       }},
      {"Venlo with its span count",
       [](StandortFormular& f) {
         f.opbTyp = 2;
         f.txtKappenzahl = "4";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.Bauart, "2");
         EXPECT_EQ(z.Kappenzahl, "4");
       }},
      {"selected coverings and fuel",
       [](StandortFormular& f) {
         f.comEinDach = "Folie";
         f.comEinStehR = "Mauer";
         f.comBrennstoff = "Gas";
       },
       [](const VantelSatz& z) {
         EXPECT_EQ(z.EinDach, "Folie");
         EXPECT_EQ(z.EinStehR, "Mauer");
         EXPECT_EQ(z.Brennstoff, "Gas");
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    StandortFormular f = NeuesHaus();
    fall.aendern(f);
    // Each case starts from a fresh new house and passes "777" as overheads.
    fall.pruefen(HeizdatenAusFormular(f, "777"));
  }
}

// Texts are stored without number normalisation: "0,5", "" and "0" come back unchanged.
TEST_F(VantelTest, TextsRoundTripUnchanged) {
  StandortFormular f = NeuesHaus();
  f.txtLaenge = "0,5";
  f.txtBreite = "";
  f.txtStehwand = "0";
  f.txtFaktor = "";
  ASSERT_TRUE(VantelZeileErsetzen("Sta1010", HeizdatenAusFormular(f, ""), false));
  const auto z = StandortzeilenLesen(tolvar, "Sta1010").value().at(0);
  EXPECT_EQ(z.Laenge, "0,5");
  EXPECT_EQ(z.Breite, "");
  EXPECT_EQ(z.Stehwand, "0");
  EXPECT_EQ(z.Anpassung, "");
}

// Every column of table Vantel, named here as the enterprise database declares it, holds a
// value of its own: the site editor's writer stores each member in its column, read back by
// SQL by the column's name, and the one reader of the table (the editor's and the heating
// run's) gives back each member. The flags take turns being the one True.
TEST_F(VantelTest, EveryColumnRoundTripsThroughTheWriterAndTheOneReader) {
  // A column is either a text, with wert as its stored value, or a flag; exactly one of the two
  // member pointers is set.
  struct Spalte {
    const char* name;
    std::optional<std::string> VantelSatz::*text = nullptr;
    std::optional<bool> VantelSatz::*merker = nullptr;
    const char* wert = "";
  };
  using S = VantelSatz;
  // Names are the database's column names, e.g. Länge with its umlaut, since SQL reads them below.
  const std::vector<Spalte> spalten = {
      {"StandortNr", &S::StandortNr, nullptr, "Sta1099"},
      {"Länge", &S::Laenge, nullptr, "40,5"},
      {"Breite", &S::Breite, nullptr, "12,8"},
      {"Gemeinkosten", &S::Gemeinkosten, nullptr, "1200"},
      {"Stehwand", &S::Stehwand, nullptr, "3,1"},
      {"Dach", &S::Dach, nullptr, "5,2"},
      {"Wege", &S::Wege, nullptr, "10"},
      {"Bauart", &S::Bauart, nullptr, "2"},
      {"Kappenzahl", &S::Kappenzahl, nullptr, "4"},
      {"EinDach", &S::EinDach, nullptr, "Glas"},
      {"EinGiebelH", &S::EinGiebelH, nullptr, "Mauer"},
      {"EinGiebelV", &S::EinGiebelV, nullptr, "Folie"},
      {"EinStehL", &S::EinStehL, nullptr, "Doppelglas"},
      {"EinStehR", &S::EinStehR, nullptr, "Stegplatte"},
      {"AFGiebelH", nullptr, &S::AFGiebelH},
      {"AFGiebelV", nullptr, &S::AFGiebelV},
      {"AFStehL", nullptr, &S::AFStehL},
      {"AFStehR", nullptr, &S::AFStehR},
      {"GTGiebelH", &S::GTGiebelH, nullptr, "11"},
      {"GTGiebelV", &S::GTGiebelV, nullptr, "12"},
      {"GTStehL", &S::GTStehL, nullptr, "13"},
      {"GTStehR", &S::GTStehR, nullptr, "14"},
      {"Brennstoff", &S::Brennstoff, nullptr, "Gas"},
      {"Wirkungsgrad", &S::Wirkungsgrad, nullptr, "90"},
      {"Brennwert", nullptr, &S::Brennwert},
      {"ESchirm", nullptr, &S::ESchirm},
      {"Einsparung", &S::Einsparung, nullptr, "25"},
      {"Anpassung", &S::Anpassung, nullptr, "1,1"},
  };
  // The list must cover every column of data::kVantelSpalten, so an added column fails here until
  // it is listed.
  ASSERT_EQ(spalten.size(), data::kVantelSpalten.size());
  // Six flag columns: four AF flags, Brennwert and ESchirm.
  std::vector<std::size_t> merker;
  for (std::size_t i = 0; i < spalten.size(); ++i) {
    if (spalten[i].merker) merker.push_back(i);
  }
  // One pass per flag, with that flag true and the others false, so a writer that swaps two flag
  // columns fails.
  for (const std::size_t wahr : merker) {
    SCOPED_TRACE(std::string("True: ") + spalten[wahr].name);
    VantelSatz satz;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
      if (spalten[i].text) satz.*spalten[i].text = spalten[i].wert;
      if (spalten[i].merker) satz.*spalten[i].merker = i == wahr;
    }
    // keep false: the row is replaced whole, overheads included, so Gemeinkosten must come back as
    // "1200".
    ASSERT_TRUE(VantelZeileErsetzen("Sta1099", satz, false));

    auto datenbank = test::OpenDatabase(tolvar);
    ASSERT_TRUE(datenbank);
    for (std::size_t i = 0; i < spalten.size(); ++i) {
      SCOPED_TRACE(spalten[i].name);
      // Read by column name with plain SQL, apart from any of the program's readers.
      const db::Value gespeichert =
          datenbank->Scalar("SELECT " + db::QuoteIdentifier(spalten[i].name) + " FROM \"Vantel\"");
      EXPECT_EQ(gespeichert, spalten[i].text ? db::Value(spalten[i].wert) : db::Value::Bool(i == wahr));
    }

    const std::vector<VantelSatz> gelesen = StandortzeilenLesen(tolvar, "Sta1099").value();
    ASSERT_EQ(gelesen.size(), 1u);
    for (const Spalte& s : spalten) {
      SCOPED_TRACE(s.name);
      if (s.text) {
        EXPECT_EQ(gelesen[0].*s.text, satz.*s.text);
      } else {
        EXPECT_EQ(gelesen[0].*s.merker, satz.*s.merker);
      }
    }
    // Whole-record equality also catches a member that no column fills.
    EXPECT_TRUE(gelesen[0] == satz) << "a member no column of the list fills";
    std::vector<VantelSatz> alle;
    // The data layer's reader of the whole table must give the same single row.
    ASSERT_TRUE(data::VantelZeilenLesen(*datenbank, alle));
    EXPECT_EQ(alle, gelesen);
    mdlHeizkostenBerrechnung::Datenquellen quellen;
    quellen.TolvarDatenbank = tolvar;
    // The heating run's loader, given only the enterprise file, must hold the same record under
    // the site's number.
    const mdlHeizkostenBerrechnung::Heizdaten heizung = mdlHeizkostenBerrechnung::Heizdaten::Laden(quellen);
    EXPECT_TRUE(heizung.StandorteGelesen);
    ASSERT_EQ(heizung.Standorte.count("Sta1099"), 1u);
    EXPECT_TRUE(heizung.Standorte.at("Sta1099") == satz);
  }

  // A row of Null columns reads back as Null everywhere.
  VantelSatz leer;
  leer.StandortNr = "Sta1099";
  ASSERT_TRUE(VantelZeileErsetzen("Sta1099", leer, false));
  const std::vector<VantelSatz> gelesen = StandortzeilenLesen(tolvar, "Sta1099").value();
  ASSERT_EQ(gelesen.size(), 1u);
  EXPECT_TRUE(gelesen[0] == leer);
}

TEST_F(VantelTest, ReplaceKeepsOverheadsAndLeavesOneRow) {
  // Two rows for Sta1002 with overheads 900 and 1200, and one row for another site.
  Ausfuehren(tolvar, Zeile("Sta1002", "900") + Zeile("Sta1002", "1200") + Zeile("Sta1003", "50"));
  StandortFormular f = NeuesHaus();
  f.txtNr = "Sta1002";
  // keep true: the overheads come from the stored rows, and the others are replaced by a single
  // new row.
  ASSERT_TRUE(VantelZeileErsetzen("Sta1002", HeizdatenAusFormular(f, ""), true));
  const auto zeilen = StandortzeilenLesen(tolvar, "Sta1002").value();
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0].Gemeinkosten, "1200");  // the last row's
  // Another site's row is not touched.
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1003").value().at(0).Gemeinkosten, "50");

  // A site without a row gets "0" overheads in change mode.
  f.txtNr = "Sta1004";
  ASSERT_TRUE(VantelZeileErsetzen("Sta1004", HeizdatenAusFormular(f, ""), true));
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1004").value().at(0).Gemeinkosten, "0");

  // Without keeping (a new record) a stray row under the number is replaced, overheads empty.
  Ausfuehren(tolvar, Zeile("Sta1010", "300"));
  f.txtNr = "Sta1010";
  ASSERT_TRUE(VantelZeileErsetzen("Sta1010", HeizdatenAusFormular(f, ""), false));
  const auto neu = StandortzeilenLesen(tolvar, "Sta1010").value();
  ASSERT_EQ(neu.size(), 1u);
  EXPECT_EQ(neu[0].Gemeinkosten, "");
  // The new house's type "1" replaced the stray row's "2".
  EXPECT_EQ(neu[0].Bauart, "1");
}

TEST_F(VantelTest, FailedReplaceLeavesTheOldRows) {
  // The trigger aborts every insert, so the replacement fails after its rows were read.
  Ausfuehren(tolvar, Zeile("Sta1002", "1200") +
                         "CREATE TRIGGER kein_einfuegen BEFORE INSERT ON \"Vantel\" "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
  StandortFormular f = NeuesHaus();
  f.txtNr = "Sta1002";
  std::string fehler;
  EXPECT_FALSE(VantelZeileErsetzen("Sta1002", HeizdatenAusFormular(f, ""), true, {}, &fehler));
  EXPECT_NE(fehler.find("nicht gespeichert"), std::string::npos);
  const auto zeilen = StandortzeilenLesen(tolvar, "Sta1002").value();
  ASSERT_EQ(zeilen.size(), 1u);
  // The old row with type "2" and overheads "1200" is still there, so no deletion outlives the
  // failed insert.
  EXPECT_EQ(zeilen[0].Bauart, "2");
  EXPECT_EQ(zeilen[0].Gemeinkosten, "1200");

  // An enterprise file that does not exist is named in the message.
  state().enterprise.TolvarDatenbankPfad = dir.Join("fehlt.Tolvar");
  EXPECT_FALSE(VantelZeileErsetzen("Sta1002", HeizdatenAusFormular(f, ""), true, {}, &fehler));
  EXPECT_NE(fehler.find("Tolvar-Datenbank: " + dir.Join("fehlt.Tolvar")), std::string::npos) << fehler;
}

TEST_F(VantelTest, ZeroRule) {
  // Null becomes "0"; the text "0" and the empty text are kept, and "0,0" is not read as zero.
  EXPECT_EQ(Nullregel(std::nullopt), "0");
  EXPECT_EQ(Nullregel(std::string("0")), "0");
  EXPECT_EQ(Nullregel(std::string("")), "");
  EXPECT_EQ(Nullregel(std::string("0,0")), "0,0");
}

TEST_F(VantelTest, LoadShowsTheRowByItsRules) {
  StandortSatz haus;
  haus.StandortNr = "Sta1002";
  haus.Standortname = "Venlo-Haus 1";
  haus.Kuerzel = "Venlo 1";
  haus.Barcode = 300002;
  haus.Flaeche = "512";
  haus.Aktuell = false;

  // The stored row differs from the full row by the column named first.
  struct Fall {
    const char* sql;  // UPDATE applied to the stored row
    std::function<void(const StandortFormular&)> pruefen;
  };
  const std::vector<Fall> faelle = {
      {"",
       [](const StandortFormular& f) {
         EXPECT_EQ(f.txtName, "Venlo-Haus 1");
         // The barcode number is shown as text.
         EXPECT_EQ(f.txtCode, "300002");
         EXPECT_EQ(f.txtFlaeche, "512");
         EXPECT_EQ(f.txtNr, "Sta1002");
         EXPECT_FALSE(f.chbAktuell);
         EXPECT_FALSE(f.opbGruppe);
         EXPECT_EQ(f.txtLaenge, "40");
         EXPECT_EQ(f.txtBreite, "12,8");
         EXPECT_EQ(f.txtStehwand, "3");
         EXPECT_EQ(f.txtHaus, "5");
         EXPECT_EQ(f.txtWege, "10");
         EXPECT_EQ(f.opbTyp, 2);
         EXPECT_EQ(f.txtKappenzahl, "4");
         EXPECT_EQ(f.opbStehL, kGrenzflaeche);
         EXPECT_EQ(f.txtGrenzStehL, "18");
         EXPECT_EQ(f.opbStehR, kAussenflaeche);
         EXPECT_EQ(f.txtGrenzStehR, "");
         EXPECT_EQ(f.comBrennstoff, "Gas");
         EXPECT_TRUE(f.chbBrennwert);
         EXPECT_EQ(f.txtWirkungsgrad, "90");
         EXPECT_TRUE(f.chbEnergieschirm);
         EXPECT_EQ(f.txtEinsparung, "25");
         EXPECT_EQ(f.txtFaktor, "1,1");
       }},
      {"\"Anpassung\" = '0'", [](const StandortFormular& f) { EXPECT_EQ(f.txtFaktor, ""); }},
      {"\"Anpassung\" = NULL", [](const StandortFormular& f) { EXPECT_EQ(f.txtFaktor, ""); }},
      {"\"Wirkungsgrad\" = '0'", [](const StandortFormular& f) { EXPECT_EQ(f.txtWirkungsgrad, "75"); }},
      {"\"Länge\" = '0'", [](const StandortFormular& f) { EXPECT_EQ(f.txtLaenge, "0"); }},
      {"\"Länge\" = NULL", [](const StandortFormular& f) { EXPECT_EQ(f.txtLaenge, "0"); }},
      {"\"Länge\" = ''", [](const StandortFormular& f) { EXPECT_EQ(f.txtLaenge, ""); }},
      {"\"Kappenzahl\" = NULL", [](const StandortFormular& f) { EXPECT_EQ(f.txtKappenzahl, "0"); }},
      {"\"Bauart\" = '3'",
       [](const StandortFormular& f) {
         EXPECT_EQ(f.opbTyp, 3);
         // Type 3 clears the span count that type 2 would show.
         EXPECT_EQ(f.txtKappenzahl, "");
       }},
      {"\"Bauart\" = '2,0'", [](const StandortFormular& f) { EXPECT_EQ(f.opbTyp, 2); }},
      {"\"Bauart\" = 'x'", [](const StandortFormular& f) { EXPECT_EQ(f.opbTyp, 1); }},
      {"\"Bauart\" = NULL", [](const StandortFormular& f) { EXPECT_EQ(f.opbTyp, 1); }},
      // A name the list lacks stays the site's; an empty or missing one takes the first entry.
      {"\"EinDach\" = 'Mauer'", [](const StandortFormular& f) { EXPECT_EQ(f.comEinDach, "Mauer"); }},
      {"\"EinDach\" = ''", [](const StandortFormular& f) { EXPECT_EQ(f.comEinDach, "Glas"); }},
      {"\"EinStehR\" = 'Folie'", [](const StandortFormular& f) { EXPECT_EQ(f.comEinStehR, "Folie"); }},
      {"\"Brennstoff\" = 'Kohle'", [](const StandortFormular& f) { EXPECT_EQ(f.comBrennstoff, "Kohle"); }},
      {"\"Brennstoff\" = NULL", [](const StandortFormular& f) { EXPECT_EQ(f.comBrennstoff, "Öl"); }},
      {"\"GTStehL\" = '0'",
       [](const StandortFormular& f) {
         EXPECT_EQ(f.opbStehL, kGrenzflaeche);
         // A boundary surface at "0" stays a boundary surface; the temperature box is not emptied.
         EXPECT_EQ(f.txtGrenzStehL, "0");
       }},
      {"\"AFStehL\" = NULL",
       [](const StandortFormular& f) {  // options stay as the defaults left them
         EXPECT_EQ(f.opbStehL, kAussenflaeche);
         EXPECT_EQ(f.txtGrenzStehL, "");
       }},
      {"\"Brennwert\" = NULL", [](const StandortFormular& f) { EXPECT_FALSE(f.chbBrennwert); }},
      {"\"Einsparung\" = '0'", [](const StandortFormular& f) { EXPECT_EQ(f.txtEinsparung, ""); }},
      {"\"ESchirm\" = 0",
       [](const StandortFormular& f) {
         // With the screen off the saving box stays empty although the row holds "25".
         EXPECT_FALSE(f.chbEnergieschirm);
         EXPECT_EQ(f.txtEinsparung, "");
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.sql);
    // Each case restores the full row before its UPDATE; an empty sql skips the UPDATE.
    Ausfuehren(tolvar, "DELETE FROM \"Vantel\";" + Zeile("Sta1002"));
    if (*fall.sql) Ausfuehren(tolvar, std::string("UPDATE \"Vantel\" SET ") + fall.sql + ";");
    StandortFormular f = NeuesHaus();
    StandortHeizdatenAnzeigen(f, haus, StandortzeilenLesen(tolvar, "Sta1002").value());
    fall.pruefen(f);
  }
}

TEST_F(VantelTest, LoadOfAGroupAndOfSeveralRows) {
  StandortSatz gruppe;
  gruppe.StandortNr = "Sta1001";
  gruppe.Gliederungspunkt = true;
  // Two rows for the group; only the row with rowid 2 has its Stehwand set to '4'.
  Ausfuehren(tolvar, Zeile("Sta1001") + Zeile("Sta1001") + "UPDATE \"Vantel\" SET \"Stehwand\" = '4' WHERE rowid = 2;");
  StandortFormular f = NeuesHaus();
  StandortHeizdatenAnzeigen(f, gruppe, StandortzeilenLesen(tolvar, "Sta1001").value());
  EXPECT_TRUE(f.opbGruppe);
  EXPECT_EQ(f.txtGruStehwand, "4");  // the last row stays
  EXPECT_EQ(f.txtGruHaus, "5");
  EXPECT_EQ(f.txtLaenge, "");  // house boxes untouched

  // No row: the window keeps what it holds.
  StandortSatz ohne;
  ohne.StandortNr = "Sta1009";
  ohne.Standortname = "Ohne";
  StandortFormular g = NeuesHaus();
  StandortHeizdatenAnzeigen(g, ohne, StandortzeilenLesen(tolvar, "Sta1009").value());
  EXPECT_EQ(g.txtName, "Ohne");
  EXPECT_EQ(g.txtWirkungsgrad, "75");
  EXPECT_EQ(g.comEinDach, "Glas");
}

TEST_F(VantelTest, GroupDefaultsFollowTheKindChosenInTheForm) {
  // A group row stores length and width as "0", as the save rules require.
  Ausfuehren(tolvar, Zeile("Sta1001") + "UPDATE \"Vantel\" SET \"Länge\" = '0', \"Breite\" = '0';");
  const auto zeilen = StandortzeilenLesen(tolvar, "Sta1001").value();

  StandortFormular haus = NeuesHaus();
  haus.txtName = "Neues Haus";
  // A house form takes the group's values into its house boxes, keeping its own name and number.
  GruppenHeizdatenVorbelegen(haus, zeilen);
  EXPECT_EQ(haus.txtName, "Neues Haus");
  EXPECT_EQ(haus.txtNr, "Sta1010");
  EXPECT_EQ(haus.txtLaenge, "0");
  EXPECT_EQ(haus.txtBreite, "0");
  EXPECT_EQ(haus.txtStehwand, "3");
  EXPECT_EQ(haus.txtHaus, "5");
  EXPECT_EQ(haus.txtWege, "10");
  EXPECT_EQ(haus.opbTyp, 2);
  EXPECT_EQ(haus.opbStehL, kGrenzflaeche);
  EXPECT_EQ(haus.comBrennstoff, "Gas");

  StandortFormular gruppe = NeuesHaus();
  gruppe.opbGruppe = true;
  // A group form fills only the group boxes; the house boxes stay empty.
  GruppenHeizdatenVorbelegen(gruppe, zeilen);
  EXPECT_EQ(gruppe.txtGruStehwand, "3");
  EXPECT_EQ(gruppe.txtLaenge, "");
}

TEST_F(VantelTest, GroupCopyReachesDirectChildrenOnly) {
  // UeberPNr holds the group's number without "Sta": Sta1002 and Sta1003 belong to Sta1001,
  // Sta1004 belongs to Sta1002, and Sta1005 is a group of its own.
  Ausfuehren(morvin, R"(
    INSERT INTO "Standort" ("StandortNr", "UeberPNr") VALUES ('Sta1001', '0');
    INSERT INTO "Standort" ("StandortNr", "UeberPNr") VALUES ('Sta1002', '1001');
    INSERT INTO "Standort" ("StandortNr", "UeberPNr") VALUES ('Sta1003', '1001');
    INSERT INTO "Standort" ("StandortNr", "UeberPNr") VALUES ('Sta1004', '1002');
    INSERT INTO "Standort" ("StandortNr", "UeberPNr") VALUES ('Sta1005', '0');)");
  // The group: Folien house, foil, oil, no screen, factor empty, paths Null.
  Ausfuehren(tolvar, Zeile("Sta1001", "0") + Zeile("Sta1002", "1200") + Zeile("Sta1002", "5") + Zeile("Sta1004") +
                         Zeile("Sta1005") +
                         "UPDATE \"Vantel\" SET \"Länge\" = '0', \"Stehwand\" = '2,2', \"Dach\" = '4', "
                         "\"Wege\" = NULL, \"Bauart\" = '3', \"Kappenzahl\" = '9', \"EinDach\" = 'Folie', "
                         "\"EinGiebelV\" = 'Mauer', \"EinGiebelH\" = 'Mauer', \"EinStehL\" = 'Folie', "
                         "\"EinStehR\" = 'Folie', \"AFStehL\" = -1, \"GTStehL\" = '0', \"Brennstoff\" = 'Öl', "
                         "\"Brennwert\" = 0, \"ESchirm\" = 0, \"Wirkungsgrad\" = '80', \"Einsparung\" = '15', "
                         "\"Anpassung\" = '' WHERE \"StandortNr\" = 'Sta1001';");

  std::string fehler;
  // Direct children only, in table order; Sta1004 is left out.
  const auto haeuser = HaeuserDerGruppe(morvin, "Sta1001", &fehler);
  ASSERT_TRUE(haeuser) << fehler;
  EXPECT_EQ(*haeuser, (std::vector<std::string>{"Sta1002", "Sta1003"}));
  // 1 means saved, as -1 means not saved in the next test.
  EXPECT_EQ(GruppeSpeichern("Sta1001", StandortzeilenLesen(tolvar, "Sta1001").value().at(0), *haeuser, {}, &fehler), 1)
      << fehler;

  const auto kind = StandortzeilenLesen(tolvar, "Sta1002").value();
  ASSERT_EQ(kind.size(), 2u);
  const VantelSatz& z = kind[0];
  // Copied from the group: walls, roof, Null paths, type, coverings, fuel, flags, efficiency,
  // saving and factor.
  EXPECT_EQ(z.Stehwand, "2,2");
  EXPECT_EQ(z.Dach, "4");
  EXPECT_EQ(z.Wege, std::nullopt);
  EXPECT_EQ(z.Bauart, "3");
  EXPECT_EQ(z.EinDach, "Folie");
  EXPECT_EQ(z.EinGiebelV, "Mauer");
  EXPECT_EQ(z.EinGiebelH, "Mauer");
  EXPECT_EQ(z.EinStehL, "Folie");
  EXPECT_EQ(z.EinStehR, "Folie");
  EXPECT_EQ(z.Brennstoff, "Öl");
  EXPECT_EQ(z.Brennwert, false);
  EXPECT_EQ(z.ESchirm, false);
  EXPECT_EQ(z.Wirkungsgrad, "80");
  EXPECT_EQ(z.Einsparung, "15");
  EXPECT_EQ(z.Anpassung, "");
  // Kept: measures of the house, span count, surfaces, overheads.
  EXPECT_EQ(z.Laenge, "40");
  EXPECT_EQ(z.Kappenzahl, "4");
  EXPECT_EQ(z.AFStehL, false);
  EXPECT_EQ(z.GTStehL, "18");
  EXPECT_EQ(z.Gemeinkosten, "1200");
  // Only the first row of the child is changed.
  EXPECT_EQ(kind[1].Bauart, "2");

  // A house without a row gets none from the copy.
  EXPECT_EQ(Zeilenzahl("Sta1003"), 0);                                          // no row created
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1004").value().at(0).Bauart, "2");  // grandchild
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1005").value().at(0).Bauart, "2");  // another group's

  // A group without houses hands nothing on; a labour-time database that cannot be read is
  // named with its cause.
  EXPECT_EQ(HaeuserDerGruppe(morvin, "Sta1005").value(), std::vector<std::string>{});
  EXPECT_FALSE(HaeuserDerGruppe(dir.Join("fehlt.mdb"), "Sta1001", &fehler));
  EXPECT_NE(fehler.find("Die Häuser der Gruppe konnten nicht gelesen werden. Es wurde nichts gespeichert.\n\n"
                        "Morvin5-Datenbank: " +
                        dir.Join("fehlt.mdb")),
            std::string::npos)
      << fehler;
}

// The group's row and its houses' rows are stored together or not at all: a house whose row
// cannot be written leaves the group's row and the other houses' rows as they were.
TEST_F(VantelTest, AGroupSaveAHouseRefusesStoresNothing) {
  Ausfuehren(tolvar, Zeile("Sta1001") + Zeile("Sta1002") + Zeile("Sta1003") +
                         // Another program's rule refuses any change to the row of house Sta1003.
                         "CREATE TRIGGER Gesperrt BEFORE UPDATE ON \"Vantel\" WHEN OLD.\"StandortNr\" = 'Sta1003' "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
  // A text of the whole file's contents, compared after the failed save.
  const std::string vorher = test::Datenbankinhalt(tolvar);
  VantelSatz gruppe = StandortzeilenLesen(tolvar, "Sta1001").value().at(0);
  gruppe.Bauart = "3";
  gruppe.Brennstoff = "Öl";

  std::string fehler;
  // Sta1003's trigger makes the group save fail as a whole and return -1.
  EXPECT_EQ(GruppeSpeichern("Sta1001", gruppe, {"Sta1002", "Sta1003"}, {}, &fehler), -1);
  // The message must begin with this text, the file's path included; rfind at position 0 checks
  // the beginning.
  EXPECT_EQ(
      fehler.rfind("Die Gruppe und ihre Häuser konnten nicht gespeichert werden. Die gespeicherten Standorte bleiben "
                   "unverändert.\n\nTolvar-Datenbank: " +
                       tolvar,
                   0),
      0u)
      << fehler;
  // Nothing was written: neither the group's row nor Sta1002's changed.
  EXPECT_EQ(test::Datenbankinhalt(tolvar), vorher);

  // Without the refusing house the same save stores the group and hands its data on.
  EXPECT_EQ(GruppeSpeichern("Sta1001", gruppe, {"Sta1002"}, {}, &fehler), 1) << fehler;
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1001").value().at(0).Bauart, "3");
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1002").value().at(0).Brennstoff, "Öl");
  // Sta1003 was not in the list and keeps its own fuel.
  EXPECT_EQ(StandortzeilenLesen(tolvar, "Sta1003").value().at(0).Brennstoff, "Gas");
}

// Renewed lists keep every selection: one still offered as an entry of its list, one no longer
// offered as the name shown apart (which never joins the list), and an empty one takes the
// list's first entry.
TEST_F(VantelTest, RenewedListsKeepSelectionsStillOffered) {
  StandortFormular f = NeuesHaus();
  f.comEinDach = "Folie";
  f.comBrennstoff = "Gas";
  f.comEinStehL = "Mauer";
  f.comEinStehR.clear();
  f.txtLaenge = "33";
  // Mauer leaves the covering list and a third fuel joins; the form's selections are set first so
  // that renewing must keep them.
  Ausfuehren(tech,
             "DELETE FROM \"GWHMaterial\" WHERE \"Material\" = 'Mauer';"
             "INSERT INTO \"Heizmaterialien\" VALUES (3, 'Holz', 4.9, 5.3, 0.3);");
  ListenErneuern(f, AuswahllistenLaden(tech));
  // The renewed lists follow the new table contents and order.
  EXPECT_EQ(f.BrennstoffListe, (std::vector<std::string>{"Öl", "Gas", "Holz"}));
  EXPECT_EQ(f.WandListe, (std::vector<std::string>{"Glas", "Folie"}));
  EXPECT_EQ(f.comEinDach, "Folie");
  EXPECT_EQ(f.comBrennstoff, "Gas");
  EXPECT_EQ(f.comEinStehL, "Mauer");  // no longer offered: kept, shown apart
  EXPECT_EQ(f.comEinStehR, "Glas");   // nothing selected: the first entry
  EXPECT_EQ(f.txtLaenge, "33");
  // Zusatzeintrag gives the selected name only when its list lacks it, and the empty text
  // otherwise, including for an empty selection.
  EXPECT_EQ(Zusatzeintrag(f.WandListe, f.comEinStehL), "Mauer");
  EXPECT_EQ(Zusatzeintrag(f.DachListe, f.comEinDach), "");
  EXPECT_EQ(Zusatzeintrag(f.WandListe, f.comEinStehR), "");
  EXPECT_EQ(Zusatzeintrag(f.WandListe, ""), "");
  // The name shown apart is still saved as the site's covering.
  EXPECT_EQ(HeizdatenAusFormular(f, "").EinStehL, "Mauer");
}

}  // namespace
}  // namespace tolvar::mdlVantel
