// The comparison-culture store over a small result database built in code: listing for the
// detail windows, appending the calculation window's figures, renumbering, and failures
// that must leave the table as it was.

#include "calculation/mdlkulturVergleich.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/mdlKalkulation_formeln.h"
#include "data/comparison_table.h"
#include "data/messages.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/schema.h"
#include "support/tables.h"
#include "support/writer_runs.h"

namespace tolvar::mdlkulturVergleich {
namespace {

// Takes year, month and day in that order and dereferences the result of MakeDate without a check,
// so only real calendar dates may be passed.
base::Date D(int y, int m, int d) { return *base::MakeDate(y, m, d); }

// A clock with one fixed moment, so the remark a save writes from the current date is known in
// advance; RandomDigit gives 0 on every call.
class FesteUhr : public base::Clock {
 public:
  base::Date Now() const override { return base::MakeDateTime(2024, 12, 10, 14, 5, 9); }
  int RandomDigit() override { return 0; }
};

// Each test gets its own temporary folder with a result database holding only the
// Vergleichskulturen table, the fixed clock installed and a sink that records every message the
// code under test shows.
class VergleichskulturTest : public testing::Test {
 protected:
  test::TempDir dir;
  // Members are initialised in declaration order, so dir must stay declared above pfad: pfad is
  // built from dir.Join.
  std::string pfad = dir.Join("Ergebnisse.mdb");
  FesteUhr uhr;
  // Tests read count, style, title and text of the recorded messages; the failure tests clear it
  // before each case so only that case's messages are counted.
  test::ScopedRecordingSink meldungen;

  // State is reset first so nothing from an earlier test leaks in; the clock is set before any
  // code under test can read the time.
  void SetUp() override {
    ResetState();
    base::SetClock(&uhr);
    // The creating connection is local and closes at the end of SetUp, so the code under test and
    // the helpers open the file themselves.
    auto datenbank = db::Database::Create(test::WriteKeyForTests(), pfad);
    ASSERT_TRUE(datenbank && datenbank->ExecuteScript(test::SchemaOf("Vergleichskulturen")));
    // Pointing the settings at this file is what makes the listing and saving functions use it.
    state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = pfad;
  }
  void TearDown() override {
    // Removes the pointer to uhr, which is a member destroyed with the fixture, before the next
    // test can read the clock.
    base::SetClock(nullptr);
    ResetState();
  }

  std::unique_ptr<db::Database> Oeffnen() {
    // Each call opens a new connection, so the helpers see what the code under test wrote through
    // its own connections.
    auto datenbank = tolvar::test::OpenWritable(pfad);
    EXPECT_TRUE(datenbank);
    return datenbank;
  }
  void Ausfuehren(const std::string& sql, const std::vector<db::Value>& werte = {}) {
    // The database's last error is streamed into the failure, so a rejected statement shows why.
    auto datenbank = Oeffnen();
    ASSERT_TRUE(datenbank->Execute(sql, werte)) << datenbank->LastError();
  }
  // A stored culture: name, number (Null when empty), heating cost text and its grade,
  // marketing grade.
  void Zeile(const std::string& kultur, db::Value nr, const std::string& heizung = "12,5", db::Value dqHeizung = 1,
             db::Value dqVermarktung = 2) {
    // The fixed columns shape the listing expectations: Strom is an empty text, Maschinen and
    // Arbeit are not given and stay Null, Vermarktung '3,333' is rounded on listing,
    // DQGemeinkosten is Null, and DQMaterial, DQStrom and DQPSM are 2, 3 and 4.
    Ausfuehren(
        "INSERT INTO \"Vergleichskulturen\" (\"Nr\", \"Kultur\", \"Beginn\", \"Ende\", \"Menge\", \"Preis\", "
        "\"Heizung\", \"Material\", \"Strom\", \"Vermarktung\", \"Gemeinkosten\", \"DQHeizung\", \"DQMaterial\", "
        "\"DQStrom\", \"DQPSM\", \"DQVermarktung\", \"DQGemeinkosten\") "
        "VALUES (?, ?, '01.03.2024', '30.04.2024', '250', '1,5', ?, '7', '', '3,333', '0,5', ?, 2, 3, 4, ?, NULL)",
        {std::move(nr), db::Value(kultur), db::Value(heizung), std::move(dqHeizung), std::move(dqVermarktung)});
  }
  std::vector<std::string> Spalte(const std::string& spalte) {
    // Null is written as "<Null>" so an expectation can tell a Null cell from an empty text.
    std::vector<std::string> werte;
    auto datenbank = Oeffnen();
    db::Recordset rs = datenbank->OpenTable("Vergleichskulturen");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      werte.push_back(rs[spalte].isNull() ? "<Null>" : rs[spalte].text());
    }
    return werte;
  }
};

// ------------------------------------------------------------------ listing

TEST_F(VergleichskulturTest, EmptyTableListsOnlyThePlaceholder) {
  // With no rows the list still holds one empty element after the rows, so its size is the count
  // plus one.
  const VergleichskulturAnzeige a = VergleichskulturenLaden("frmEnergieInfo");
  EXPECT_EQ(state().comparison.AnzahlVergleichskulturen, 0);
  ASSERT_EQ(state().comparison.VergleichskulturListe.size(), 1u);
  EXPECT_EQ(state().comparison.VergleichskulturListe[0].Kultur, "");
  EXPECT_EQ(a.Eintraege, std::vector<std::string>{"Kein Datensatz vorhanden"});
  EXPECT_EQ(a.ListIndex, 0);
  EXPECT_EQ(a.txtErgebnisdatenbank, pfad);
  // frmEnergieInfo sets the cost box even with no rows; the box is empty and no stars are shown.
  EXPECT_TRUE(a.KostenSetzen);
  EXPECT_EQ(a.txtKostenVergleichskultur, "");
  EXPECT_EQ(a.txtQualitaet, std::nullopt);
  EXPECT_TRUE(meldungen.messages.empty());
}

TEST_F(VergleichskulturTest, RowsAreListedInTableOrderWithFormattedFigures) {
  // The second row's Nr is Null, so the listing gives its 0-based position in the table, here 1.
  Zeile("Primel", 7);
  Zeile("Cyclamen", db::Value::Null());
  VergleichskulturenLaden("frmArbeitInfo");

  ASSERT_EQ(state().comparison.AnzahlVergleichskulturen, 2);
  ASSERT_EQ(state().comparison.VergleichskulturListe.size(), 3u);
  const VergleichskulturSatz& erste = state().comparison.VergleichskulturListe[0];
  EXPECT_EQ(erste.Nr, "7");
  EXPECT_EQ(state().comparison.VergleichskulturListe[1].Nr, "1");  // Null gives its position
  EXPECT_EQ(erste.Kultur, "Primel");
  EXPECT_EQ(erste.Beginn, "01.03.2024");
  EXPECT_EQ(erste.Menge, "250");
  // Stored figures are listed with two decimals: "1,5" becomes "1,50", "12,5" becomes "12,50", "7"
  // becomes "7,00" and "3,333" is rounded to "3,33".
  EXPECT_EQ(erste.Preis, "1,50");
  EXPECT_EQ(data::Kosten(erste, Kostenart::Heizung), "12,50");
  EXPECT_EQ(data::Kosten(erste, Kostenart::Material), "7,00");
  // The cost type Energie is read from the column Strom, which Zeile fills with an empty text.
  EXPECT_EQ(data::Kosten(erste, Kostenart::Energie), "");    // an empty cost stays empty
  EXPECT_EQ(data::Kosten(erste, Kostenart::Maschinen), "");  // so does a Null one
  EXPECT_EQ(data::Kosten(erste, Kostenart::Vermarktung), "3,33");
  EXPECT_EQ(data::Datenqualitaet(erste, Kostenart::Heizung), "1");
  EXPECT_EQ(data::Datenqualitaet(erste, Kostenart::PSM), "4");
  // DQGemeinkosten is inserted as NULL, which lists as an empty grade.
  EXPECT_EQ(data::Datenqualitaet(erste, Kostenart::Gemeinkosten), "");
  EXPECT_EQ(state().comparison.VergleichskulturListe[2].Kultur, "");  // the empty element after the rows
}

// Each window is tied to one cost type and shows that cost and grade of the first row, Primel; the
// entries are the culture names in table order for every window.
TEST_F(VergleichskulturTest, EachWindowShowsTheFirstCultureOfItsCostType) {
  // Primel gets heating grade 1 and marketing grade 0; Cyclamen's figures never show, since only
  // the first row is read for the boxes.
  Zeile("Primel", 0, "12,5", 1, 0);
  Zeile("Cyclamen", 1, "9", 3, 3);
  struct Fall {
    const char* fenster;
    bool kostenSetzen;
    const char* kosten;
    std::optional<std::string> sterne;
  };
  // Traced for Primel: Heizung "12,5" grade 1 gives "12,50" and three stars; Material "7" grade 2
  // gives "7,00" and two stars; Strom empty grade 3 gives "" and one star; PSM is Null and its
  // grade 4 gives no stars; Gemeinkosten "0,5" gives "0,50".
  const Fall faelle[] = {
      {"frmVantelInfo", true, "12,50", "***"},
      {"frmMaterialInfo", true, "7,00", "**"},
      {"frmEnergieInfo", true, "", "*"},
      {"frmPSMInfo", true, "", std::nullopt},               // grade "4"
      {"frmVermarktungInfo", true, "3,33", std::nullopt},   // grade "0" keeps the stars shown
      {"frmGemeinkostenInfo", true, "0,50", std::nullopt},  // no grade
      {"frmMaschinenInfo", false, "", std::nullopt},        // its selection handler shows the culture
      {"frmArbeitInfo", false, "", std::nullopt},
      {"frmKalkulation", false, "", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.fenster);
    const VergleichskulturAnzeige a = VergleichskulturenLaden(f.fenster);
    EXPECT_EQ(a.Eintraege, (std::vector<std::string>{"Primel", "Cyclamen"}));
    EXPECT_EQ(a.KostenSetzen, f.kostenSetzen);
    EXPECT_EQ(a.txtKostenVergleichskultur, f.kosten);
    EXPECT_EQ(a.txtQualitaet, f.sterne);
  }
}

TEST_F(VergleichskulturTest, ChoosingAnEntryShowsItsCostAndStars) {
  Zeile("Primel", 0, "12,5", 2);
  VergleichskulturenLaden("frmVantelInfo");
  // Index 0 is Primel with heating grade 2, so two stars.
  const auto gewaehlt = VergleichskulturZeigen(Kostenart::Heizung, 0, state().comparison);
  ASSERT_TRUE(gewaehlt);
  EXPECT_EQ(gewaehlt->Kosten, "12,50");
  EXPECT_EQ(gewaehlt->Qualitaet, "**");
  // The empty element after the rows, and indices that name no element (typed-in text).
  const auto leer = VergleichskulturZeigen(Kostenart::Heizung, 1, state().comparison);
  ASSERT_TRUE(leer);
  EXPECT_EQ(leer->Kosten, "");
  EXPECT_EQ(leer->Qualitaet, std::nullopt);
  EXPECT_EQ(VergleichskulturZeigen(Kostenart::Heizung, -1, state().comparison), std::nullopt);
  EXPECT_EQ(VergleichskulturZeigen(Kostenart::Heizung, 2, state().comparison), std::nullopt);
}

TEST(VergleichskulturSterne, GradesGiveStarsOnlyForOneToThree) {
  // A grade maps to stars in reverse, 1 giving three and 3 giving one; only these exact texts
  // count, so a leading space or "1,0" gives nothing.
  EXPECT_EQ(Sterne("1"), "***");
  EXPECT_EQ(Sterne("2"), "**");
  EXPECT_EQ(Sterne("3"), "*");
  for (const char* dq : {"", "0", "4", "10", " 1", "1,0"}) EXPECT_EQ(Sterne(dq), std::nullopt) << dq;
}

// After a good listing of two rows, a missing file and a database without the table must both drop
// the old entries, not keep them.
TEST_F(VergleichskulturTest, UnreadableDatabaseListsNothingInsteadOfStaleEntries) {
  Zeile("Primel", 0);
  Zeile("Cyclamen", 1);
  VergleichskulturenLaden("frmEnergieInfo");
  ASSERT_EQ(state().comparison.AnzahlVergleichskulturen, 2);

  for (const std::string& kaputt : {dir.Join("fehlt.mdb"), dir.Join("leer.mdb")}) {
    SCOPED_TRACE(kaputt);
    if (kaputt == dir.Join("leer.mdb")) {
      // The created database is returned as a temporary and closed at the end of this statement,
      // leaving a file that opens but lacks the table.
      ASSERT_TRUE(db::Database::Create(test::WriteKeyForTests(), kaputt));  // a database without the table
    }
    state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = kaputt;
    meldungen.messages.clear();
    const VergleichskulturAnzeige a = VergleichskulturenLaden("frmEnergieInfo");
    EXPECT_EQ(state().comparison.AnzahlVergleichskulturen, 0);
    EXPECT_EQ(state().comparison.VergleichskulturListe.size(), 1u);
    EXPECT_EQ(a.Eintraege, std::vector<std::string>{"Kein Datensatz vorhanden"});
    EXPECT_EQ(a.txtErgebnisdatenbank, kaputt);
    ASSERT_EQ(meldungen.messages.size(), 1u);
    // The single Critical message must name the path that could not be read.
    EXPECT_NE(meldungen.messages[0].text.find(kaputt), std::string::npos);
    EXPECT_EQ(meldungen.messages[0].style, data::MessageStyle::Critical);
  }
}

TEST(VergleichskulturLesen, ShippedResultDatabaseHoldsTheThreeSamples) {
  std::vector<VergleichskulturSatz> liste;
  // Reads the result database from the shipped tree directly, without the state or a window.
  ASSERT_TRUE(data::VergleichskulturenLesen(test::ShippedTreeForTests() + "/Tolvar_DB/Ergebnisse.mdb", liste));
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0].Kultur, "Weihnachtsstern 13 cm");
  EXPECT_EQ(data::Kosten(liste[0], Kostenart::Heizung), "412,50");
  EXPECT_EQ(liste[2].Nr, "2");
  EXPECT_EQ(data::Datenqualitaet(liste[2], Kostenart::Vermarktung), "0");

  std::string fehler;
  // A failing read empties the list given to it and fills the error text.
  EXPECT_FALSE(data::VergleichskulturenLesen(test::ShippedTreeForTests() + "/Tolvar_DB/fehlt.mdb", liste, &fehler));
  EXPECT_TRUE(liste.empty());
  EXPECT_FALSE(fehler.empty());
}

// ------------------------------------------------------------------ appending

TEST(VergleichskulturKennzahlen, AreaDaysAndLabourHours) {
  // Phases are counted from slot 1; slot 0 is not read. Area-days are the area times the days from
  // start to end, end day not counted: 100 × 30 + 50 × 10 = 3500.
  std::vector<PhasenSatz> phasen(26);
  phasen[1].BruttoFlaeche = "100";
  phasen[1].Anfang = D(2024, 3, 1);
  phasen[1].Ende = D(2024, 3, 31);
  phasen[2].BruttoFlaeche = "50";
  phasen[2].Anfang = D(2024, 4, 1);
  phasen[2].Ende = D(2024, 4, 11);
  EXPECT_EQ(FlaechentageBerechnen(phasen, 2), 3500.0);
  // A count of zero phases gives no sum rather than 0.
  EXPECT_EQ(FlaechentageBerechnen(phasen, 0), std::nullopt);
  phasen[2].BruttoFlaeche = "";
  // An empty or unreadable area adds nothing, leaving phase 1's 3000.
  EXPECT_EQ(FlaechentageBerechnen(phasen, 2), 3000.0);
  phasen[2].BruttoFlaeche = "abc";
  EXPECT_EQ(FlaechentageBerechnen(phasen, 2), 3000.0);
  // Slots 3 to 25 are default-constructed and add nothing, so the result stays 3000.
  EXPECT_EQ(FlaechentageBerechnen(phasen, 99), 3000.0);  // slots beyond the list are not read
  // A start or end that could not be read (no date) gives no count of days, so no sum.
  for (base::Date PhasenSatz::*datum : {&PhasenSatz::Anfang, &PhasenSatz::Ende}) {
    std::vector<PhasenSatz> unlesbar = phasen;
    unlesbar[2].BruttoFlaeche = "50";
    // The area is set back to 50 so the missing sum can only come from the unreadable date.
    unlesbar[2].*datum = base::kNoDate;
    EXPECT_EQ(FlaechentageBerechnen(unlesbar, 2), std::nullopt);
  }

  std::vector<KulturArbeitSatz> arbeiten(4);
  arbeiten[0].Zeitdauer = "2,5";
  arbeiten[1].Zeitdauer = "";
  arbeiten[2].Zeitdauer = "x";
  arbeiten[3].Zeitdauer = "4";
  // Hours are summed over the list with a decimal comma; "" and "x" add nothing: 2,5 + 4 = 6,5.
  // The phases are passed only to check their dates.
  EXPECT_EQ(mdlKalkulation::Arbeitsstunden(phasen, 2, arbeiten), 6.5);
  EXPECT_EQ(mdlKalkulation::Arbeitsstunden(phasen, 2, {arbeiten[0]}), 2.5);
  EXPECT_EQ(mdlKalkulation::Arbeitsstunden(phasen, 2, {}), 0.0);
  // The work of a phase whose dates could not be read is not known, so neither is the sum.
  phasen[2].Anfang = base::kNoDate;
  EXPECT_EQ(mdlKalkulation::Arbeitsstunden(phasen, 2, arbeiten), std::nullopt);
}

// The phases give TQM 3500 as in the key-figure test and the labour list gives Akh 3,5; every
// window box holds a valid figure, so each test changes only the box or origin it studies.
class AppendTest : public VergleichskulturTest {
 protected:
  KalkulationsFenster fenster;
  void SetUp() override {
    VergleichskulturTest::SetUp();
    State& s = state();
    s.culture.PhasenListe.assign(26, PhasenSatz{});
    s.culture.PhasenListe[1].BruttoFlaeche = "100";
    s.culture.PhasenListe[1].Anfang = D(2024, 3, 1);
    s.culture.PhasenListe[1].Ende = D(2024, 3, 31);
    s.culture.PhasenListe[2].BruttoFlaeche = "50";
    s.culture.PhasenListe[2].Anfang = D(2024, 4, 1);
    s.culture.PhasenListe[2].Ende = D(2024, 4, 11);
    s.culture.AnzahlPhasen = 2;
    s.calculation.KulturArbeitListe.assign(2, KulturArbeitSatz{});
    s.calculation.KulturArbeitListe[0].Zeitdauer = "3,5";
    s.calculation.KulturArbeitListe[1].Zeitdauer = "";
    // The origins are stored as the DQ columns: here 1, 2, 3, 1, 2, 0, 3, 1 for Heizung through
    // Gemeinkosten.
    s.calculation.HerkunftHeizung() = 1;
    s.calculation.HerkunftMaterial() = 2;
    s.calculation.HerkunftEnergie() = 3;
    s.calculation.HerkunftMaschinen() = 1;
    s.calculation.HerkunftPSM() = 2;
    s.calculation.HerkunftVermarktung() = 0;
    s.calculation.HerkunftArbeit() = 3;
    s.calculation.HerkunftGemeinkosten() = 1;
    fenster.txtName = "Primel";
    fenster.txtAnfang = "01.03.2024";
    fenster.txtEnde = "11.04.2024";
    fenster.txtMenge = "250";
    fenster.txtPreis = "1,20";
    fenster.txtHeizung() = "12,5";
    fenster.txtMaterial() = "30,00";
    fenster.txtEnergie() = "1,00";
    fenster.txtMaschinen() = "2,00";
    fenster.txtPSM() = "3,00";
    fenster.txtVermarktung() = "4,00";
    fenster.txtArbeit() = "5,00";
    fenster.txtGemein() = "6,00";
  }
};

TEST_F(AppendTest, StoresTheWindowFiguresFlagsAndKeyFigures) {
  // Costs are stored as the boxes hold them, not reformatted: Heizung stays "12,5".
  ASSERT_TRUE(KalkulationsergebnisSpeichern(fenster));
  auto datenbank = Oeffnen();
  db::Recordset rs = datenbank->OpenTable("Vergleichskulturen");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_TRUE(rs["Nr"].isNull());
  // integerOr(99) makes a Null Import fail the check, since 99 is no stored value.
  EXPECT_EQ(rs["Import"].integerOr(99), 0);
  const std::pair<const char*, const char*> erwartet[] = {
      {"Kultur", "Primel"},     {"Beginn", "01.03.2024"},
      {"Ende", "11.04.2024"},   {"Menge", "250"},
      {"Preis", "1,20"},        {"Heizung", "12,5"},
      {"Material", "30,00"},    {"Strom", "1,00"},
      {"Maschinen", "2,00"},    {"PSM", "3,00"},
      {"Vermarktung", "4,00"},  {"Arbeit", "5,00"},
      {"Gemeinkosten", "6,00"}, {"DQHeizung", "1"},
      {"DQMaterial", "2"},      {"DQStrom", "3"},
      {"DQMaschinen", "1"},     {"DQPSM", "2"},
      {"DQVermarktung", "0"},   {"DQArbeit", "3"},
      {"DQGemeinkosten", "1"},  {"Akh", "3,5"},
      {"TQM", "3500"},          {"Bemerkungen", "Kalkulation erstellt am Dienstag, 10. Dezember 2024"},
  };
  for (const auto& [spalte, wert] : erwartet) EXPECT_EQ(rs[spalte].text(), wert) << spalte;
  EXPECT_TRUE(meldungen.messages.empty());

  // Listed again, the stored heating cost shows two decimals.
  VergleichskulturenLaden("frmVantelInfo");
  // The stored Nr is Null, so the listing numbers the row by its position, 0.
  EXPECT_EQ(data::Kosten(state().comparison.VergleichskulturListe[0], Kostenart::Heizung), "12,50");
  EXPECT_EQ(state().comparison.VergleichskulturListe[0].Nr, "0");
}

// A phase whose start could not be read: the area-days and the labour hours are not known,
// and the row keeps both empty rather than sums counted from 01.01.1900.
TEST_F(AppendTest, APhaseWhoseStartCouldNotBeReadStoresNoSums) {
  // The save still succeeds and shows no message; only the two sums are left Null.
  state().culture.PhasenListe[2].Anfang = base::kNoDate;
  ASSERT_TRUE(KalkulationsergebnisSpeichern(fenster));
  auto datenbank = Oeffnen();
  db::Recordset rs = datenbank->OpenTable("Vergleichskulturen");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_TRUE(rs["Akh"].isNull()) << rs["Akh"].text();
  EXPECT_TRUE(rs["TQM"].isNull()) << rs["TQM"].text();
  EXPECT_EQ(rs["Kultur"].text(), "Primel");
  EXPECT_TRUE(meldungen.messages.empty());
}

TEST_F(AppendTest, EmptyBoxesStoreTheirDefaultsAndShowThem) {
  // All origins are set to typed, which is stored as grade 3, so every empty cost box may take the
  // default.
  fenster = KalkulationsFenster{};
  // Empty cost boxes are stored as 0,00 only where the cost was not to be computed.
  for (Kostenart art : kKostenarten) state().calculation.HerkunftVon(art) = Herkunft::Eingegeben;
  // Zero phases give no area-days, so TQM stays Null, while the empty labour list sums to 0 and
  // Akh is stored as "0".
  state().culture.AnzahlPhasen = 0;
  state().calculation.KulturArbeitListe.clear();
  ASSERT_TRUE(KalkulationsergebnisSpeichern(fenster));

  const std::pair<std::string KalkulationsFenster::*, const char*> boxen[] = {
      {&KalkulationsFenster::txtName, "KeinNameVergeben"},
      {&KalkulationsFenster::txtAnfang, "01.01.1900"},
      {&KalkulationsFenster::txtEnde, "01.01.1900"},
      {&KalkulationsFenster::txtMenge, "0"},
      {&KalkulationsFenster::txtPreis, "0,00"},
  };
  // The save writes the defaults back into the window, so the boxes show what was stored.
  for (const auto& [box, wert] : boxen) EXPECT_EQ(fenster.*box, wert);
  for (Kostenart art : kKostenarten) EXPECT_EQ(fenster.Wertfeld(art), "0,00") << Daten(art).wertfeld;
  EXPECT_EQ(Spalte("Kultur"), std::vector<std::string>{"KeinNameVergeben"});
  EXPECT_EQ(Spalte("Ende"), std::vector<std::string>{"01.01.1900"});
  EXPECT_EQ(Spalte("Gemeinkosten"), std::vector<std::string>{"0,00"});
  EXPECT_EQ(Spalte("DQStrom"), std::vector<std::string>{"3"});
  EXPECT_EQ(Spalte("TQM"), std::vector<std::string>{"<Null>"});
  EXPECT_EQ(Spalte("Akh"), std::vector<std::string>{"0"});
}

// A cost left empty because it could not be computed, or a computed figure its column does not
// take, refuses the save with one message naming those cost types; nothing is stored. (A
// taken-over figure is checked as the boxes are: EachStoredBoxFollowsItsRule.)
TEST_F(AppendTest, CostsThatCouldNotBeComputedOrAreNoNumberRefuseTheSave) {
  // Origins from SetUp: Heizung and Maschinen computed (1), Vermarktung worked out in its window
  // (0), Material taken over (2), Energie typed (3). Only origins 0 and 1 refuse an empty box, and
  // 1e15 is past the bound of 1e12.
  fenster.txtHeizung() = "";        // computed, but its data were missing
  fenster.txtVermarktung() = "";    // worked out in its window, missing
  fenster.txtMaschinen() = "1e15";  // computed beyond the column's bound
  fenster.txtMaterial() = "";       // taken from a comparison culture: stored as 0,00
  fenster.txtEnergie() = "";        // typed: stored as 0,00
  const KalkulationsFenster vorher = fenster;
  EXPECT_EQ(UngespeicherteKosten(fenster, state().calculation),
            (std::vector<Kostenart>{Kostenart::Heizung, Kostenart::Maschinen, Kostenart::Vermarktung}));
  std::string fokus;
  // The refusal stores no row and names no box for focus, since a missing cost has no box to
  // correct.
  EXPECT_FALSE(KalkulationsergebnisSpeichernUndNummerieren(fenster, "frmKalkulation", &fokus));
  EXPECT_TRUE(Spalte("Kultur").empty());
  EXPECT_EQ(fokus, "");
  EXPECT_EQ(fenster.txtHeizung(), vorher.txtHeizung());
  EXPECT_EQ(fenster.txtMaterial(), "");
  ASSERT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(meldungen.messages[0].text,
            "Die Kalkulation wurde nicht gespeichert. Für diese Kosten fehlt ein Wert, weil sie nicht berechnet werden "
            "konnten, oder der Wert ist keine Zahl von -1.000.000.000.000 bis 1.000.000.000.000: Heizung, "
            "Maschinen, Vermarktung.\n\nVervollständigen Sie die Daten der Kultur oder geben Sie die Kosten ein.");

  // Typed in, the values are stored with the origin "typed".
  fenster.txtHeizung() = "80";
  // With both origins typed, the empty Material box still stores 0,00 because it is taken over,
  // and DQHeizung becomes 3.
  fenster.txtMaschinen() = "2,00";
  fenster.txtVermarktung() = "4";
  state().calculation.HerkunftHeizung() = Herkunft::Eingegeben;
  state().calculation.HerkunftVermarktung() = Herkunft::Eingegeben;
  ASSERT_TRUE(KalkulationsergebnisSpeichernUndNummerieren(fenster));
  EXPECT_EQ(Spalte("Heizung"), std::vector<std::string>{"80"});
  EXPECT_EQ(Spalte("DQHeizung"), std::vector<std::string>{"3"});
  EXPECT_EQ(Spalte("Material"), std::vector<std::string>{"0,00"});
  EXPECT_EQ(Spalte("Strom"), std::vector<std::string>{"0,00"});
}

// Every box the save stores, with the texts a person types or pastes: what a rule refuses
// leaves the result database byte for byte as it was, the window unchanged and the focus on the
// first refused box; what it takes is stored as the box holds it, an empty box as its default.
// Figures the program computed or took over are stored as they stand when they are numbers.
TEST_F(AppendTest, EachStoredBoxFollowsItsRule) {
  // One case per box text: the box, what is typed into it, the column it is stored in and the text
  // expected there.
  struct Fall {
    const char* feld;  // the box
    const char* text;
    const char* spalte;
    const char* gespeichert;  // nullptr: refused
  };
  // Preis takes 0 to 1e12 inclusive, Menge only whole numbers in the same range, dates are
  // rewritten as dd.mm.yyyy and a date that does not exist is refused. Negative figures are
  // refused for typed costs but stored for computed, worked-out and taken-over ones.
  const Fall faelle[] = {
      {"txtPreis", "abc", "Preis", nullptr},
      {"txtPreis", "1,2,3", "Preis", nullptr},
      {"txtPreis", "-5", "Preis", nullptr},
      {"txtPreis", "1e308", "Preis", nullptr},
      {"txtPreis", "1000000000001", "Preis", nullptr},
      {"txtPreis", "", "Preis", "0,00"},
      {"txtPreis", "0", "Preis", "0"},
      {"txtPreis", "1000000000000", "Preis", "1000000000000"},
      {"txtMenge", "abc", "Menge", nullptr},
      {"txtMenge", "1,2,3", "Menge", nullptr},
      {"txtMenge", "-5", "Menge", nullptr},
      {"txtMenge", "1e308", "Menge", nullptr},
      {"txtMenge", "12,5", "Menge", nullptr},
      {"txtMenge", "", "Menge", "0"},
      {"txtMenge", "0", "Menge", "0"},
      {"txtMenge", "1000000000000", "Menge", "1000000000000"},
      {"txtAnfang", "abc", "Beginn", nullptr},
      {"txtAnfang", "31.02.2024", "Beginn", nullptr},
      {"txtAnfang", "1.3.2024", "Beginn", "01.03.2024"},  // a date the program reads, written dd.mm.yyyy
      {"txtAnfang", "01.03.24", "Beginn", "01.03.2024"},
      {"txtAnfang", "01.03.2024 10:00", "Beginn", "01.03.2024"},
      {"txtAnfang", "", "Beginn", "01.01.1900"},
      {"txtAnfang", "29.02.2024", "Beginn", "29.02.2024"},
      {"txtEnde", "1e308", "Ende", nullptr},
      {"txtEnde", "", "Ende", "01.01.1900"},
      {"txtEnergie", "abc", "Strom", nullptr},  // typed
      {"txtEnergie", "1,2,3", "Strom", nullptr},
      {"txtEnergie", "-5", "Strom", nullptr},
      {"txtEnergie", "1e308", "Strom", nullptr},
      {"txtEnergie", "", "Strom", "0,00"},
      {"txtEnergie", "0", "Strom", "0"},
      {"txtEnergie", "1,5", "Strom", "1,5"},
      {"txtArbeit", "-0,01", "Arbeit", nullptr},    // typed
      {"txtHeizung", "-5,00", "Heizung", "-5,00"},  // computed
      {"txtHeizung", "abc", "Heizung", nullptr},
      {"txtVermarktung", "-300,00", "Vermarktung", "-300,00"},  // worked out in its window
      {"txtPSM", "abc", "PSM", nullptr},                        // taken over
      {"txtPSM", "1e308", "PSM", nullptr},
      {"txtPSM", "-2500000,00", "PSM", "-2500000,00"},
  };
  // Cost boxes are found through their box name in Daten; an unknown name records a failure and
  // returns txtName, so the reference is still valid.
  const auto box = [this](std::string_view feld) -> std::string& {
    if (feld == "txtPreis") return fenster.txtPreis;
    if (feld == "txtMenge") return fenster.txtMenge;
    if (feld == "txtAnfang") return fenster.txtAnfang;
    if (feld == "txtEnde") return fenster.txtEnde;
    for (Kostenart art : kKostenarten) {
      if (Daten(art).wertfeld == feld) return fenster.Wertfeld(art);
    }
    ADD_FAILURE() << feld;
    return fenster.txtName;
  };
  // Each case starts again from this valid window, so exactly one box differs from a save that
  // succeeds.
  const KalkulationsFenster gueltig = fenster;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.feld) + " \"" + fall.text + "\"");
    meldungen.messages.clear();
    fenster = gueltig;
    box(fall.feld) = fall.text;
    const KalkulationsFenster vorher = fenster;
    // The table content and the raw file bytes are taken before the attempt, so a refusal can be
    // shown to write nothing at all.
    const std::string inhalt = test::Datenbankinhalt(pfad);
    const std::string bytes = test::FileContents(pfad);
    std::string fokus;
    const bool gespeichert = KalkulationsergebnisSpeichernUndNummerieren(fenster, "frmKalkulation", &fokus);
    if (fall.gespeichert == nullptr) {
      EXPECT_FALSE(gespeichert);
      EXPECT_EQ(test::Datenbankinhalt(pfad), inhalt);
      EXPECT_TRUE(test::FileContents(pfad) == bytes);
      EXPECT_EQ(fenster.Wertfelder, vorher.Wertfelder);
      EXPECT_EQ(fenster.txtPreis, vorher.txtPreis);
      ASSERT_EQ(meldungen.messages.size(), 1u);
      EXPECT_EQ(meldungen.messages[0].style, data::MessageStyle::Critical);
      // A computed figure that is no number is named as a missing cost, all others by their box.
      EXPECT_EQ(fokus, std::string_view(fall.feld) == "txtHeizung" ? "" : fall.feld);
      continue;
    }
    ASSERT_TRUE(gespeichert);
    EXPECT_TRUE(meldungen.messages.empty());
    // Rows accumulate across the accepted cases, so the newest row, the last in table order, is
    // the one this case stored.
    EXPECT_EQ(Spalte(fall.spalte).back(), fall.gespeichert);
    EXPECT_EQ(box(fall.feld), fall.gespeichert);  // an empty box shows its default
  }
}

// The message of refused boxes names each with its text and what it takes.
TEST_F(AppendTest, RefusedBoxesAreNamedInOneMessage) {
  // Three boxes fail at once; the focus goes to the first of them in the message order, Beginn,
  // then Preis, then the typed Energie box, listed as "elek.Energie".
  fenster.txtAnfang = "31.02.2024";
  fenster.txtPreis = "abc";
  fenster.txtEnergie() = "-5";  // typed
  std::string fokus;
  EXPECT_FALSE(KalkulationsergebnisSpeichern(fenster, "frmKalkulation", &fokus));
  EXPECT_EQ(fokus, "txtAnfang");
  ASSERT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(meldungen.messages[0].text,
            "Die Kalkulation wurde nicht gespeichert. Diese Eingaben sind nicht gültig:\n\n"
            "Beginn \"31.02.2024\": ein Datum in der Form TT.MM.JJJJ\n"
            "Preis \"abc\": ein Betrag von 0 bis 1.000.000.000.000\n"
            "elek.Energie \"-5\": ein Betrag von 0 bis 1.000.000.000.000\n\n"
            "Bitte korrigieren Sie die Eingaben.");
  EXPECT_TRUE(Spalte("Kultur").empty());
}

TEST_F(AppendTest, RemarkOnlyFromTheCalculationWindow) {
  // The remark is written only when the window name is frmKalkulation, so any other name leaves
  // Bemerkungen Null.
  ASSERT_TRUE(KalkulationsergebnisSpeichern(fenster, "frmAnderes"));
  EXPECT_EQ(Spalte("Bemerkungen"), std::vector<std::string>{"<Null>"});
}

// ------------------------------------------------------------------ renumbering

TEST_F(AppendTest, SaveCommandAppendsLastAndRenumbers) {
  // Four rows that all hold Nr 3; after the save, every row, the new one last, is numbered from 0
  // in table order.
  for (const char* k : {"a", "b", "c", "d"}) Zeile(k, 3);
  ASSERT_TRUE(KalkulationsergebnisSpeichernUndNummerieren(fenster));
  EXPECT_EQ(Spalte("Nr"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(Spalte("Kultur").back(), "Primel");
}

// ------------------------------------------------------------------ failures

TEST_F(AppendTest, FailuresAreReportedAndLeaveTableAndWindowAsTheyWere) {
  // Each case makes the save fail at a different step: no file, the new row refused, and the
  // renumbering refused once rows 0 and 1 already carry their new numbers.
  struct Fall {
    const char* name;
    const char* ausloeser;  // SQL that makes the file refuse the write
    bool fehlendeDatei;
  };
  const Fall faelle[] = {
      {"missing file", "", true},
      {"new row refused",
       "CREATE TRIGGER t BEFORE INSERT ON \"Vergleichskulturen\" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END", false},
      {"renumbering refused halfway",
       "CREATE TRIGGER t BEFORE UPDATE ON \"Vergleichskulturen\" WHEN NEW.\"Nr\" = 2 "
       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
       false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The table is emptied and refilled with three rows all numbered 5, so any insert or
    // renumbering that stays behind shows in the Nr column.
    Ausfuehren("DELETE FROM \"Vergleichskulturen\"");
    Zeile("a", 5);
    Zeile("b", 5);
    Zeile("c", 5);
    if (*f.ausloeser) Ausfuehren(f.ausloeser);
    state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = f.fehlendeDatei ? dir.Join("fehlt.mdb") : pfad;
    fenster.txtGemein() = "";
    // On success this empty typed box would be shown as 0,00; that it stays empty proves no
    // default is written back when the save fails.
    state().calculation.HerkunftGemeinkosten() = Herkunft::Eingegeben;  // an empty typed box stores 0,00
    meldungen.messages.clear();

    EXPECT_FALSE(KalkulationsergebnisSpeichernUndNummerieren(fenster));
    EXPECT_EQ(fenster.txtGemein(), "");  // no default shown for a row that was not stored
    // Even the case that fails halfway leaves 5, 5, 5 and no new row, so the insert and the
    // renumbering are undone together.
    EXPECT_EQ(Spalte("Nr"), (std::vector<std::string>{"5", "5", "5"}));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].style, data::MessageStyle::Critical);
    EXPECT_EQ(meldungen.messages[0].title, "Tolvar-Information");
    // The message must name the result database that was used, including the missing file.
    EXPECT_NE(meldungen.messages[0].text.find(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank),
              std::string::npos);

    // The trigger is dropped so that Zeile can insert the next case's rows.
    if (*f.ausloeser) Ausfuehren("DROP TRIGGER t");
  }
}

}  // namespace
}  // namespace tolvar::mdlkulturVergleich
