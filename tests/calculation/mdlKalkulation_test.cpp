// The whole calculation on the shipped sample enterprise: every culture with phases is
// calculated with all origins computed and compared with the reference results in
// kalkulation_mustergaertnerei.txt, one block per culture.
//
// How the reference was checked: the file was written by a run of this test (with
// TOLVAR_REFERENZ_SCHREIBEN=1) and every figure of K1003 was then recomputed by hand from the
// sample's SQL seeds (shipped/sql/muster_*.sql, material.sql): material 0,12 + 0,03 (pots
// and labels, phase 2) + 400 x 0,02 / 5900 (fungicide) + 0,04 (sleeves) = 191,36 per 1000;
// machines 6 x 4,5 / 6000 + 5,9 x 1,8 / 5900 = 6,30; activity material (watering 0,80,
// potting 1,50, crop protection 4,20, marketing 2,00 per hour) 37,34; labour 529,30 with
// Maier at 19,80 from 01.07.2024; marketing 8 % of 3,20 = 256,00; overheads 45000 / 750 m²
// x 43620 m²-days / 365 / 5900 = 1215,32; DKFL per m²-year with 50082 gross m²-days and per
// hour with 178 h. Heating: the occupancies' costs per m² of the run (1,488103, 1,554963 and
// 12,988438 €) summed by the pairing rule, (1,1 x 60 x 1,488103 + 1,15 x 200 x 1,554963) /
// 6000 + 1,15 x 400 x 12,988438 / 5900 = 1088,63; likewise K1006 485,23 and its light
// 0,22 x 40 W x 10 h x 27 days / 100 plants per m² = 23,76. The heating model itself is
// checked by its own tests.

#include "calculation/mdlKalkulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "calculation/cost_breakdown.h"
#include "calculation/kalkulation_referenz.h"
#include "calculation/mdlkulturVergleich.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "platform/db/database.h"
#include "support/file_faults.h"
#include "support/file_guard.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/write_lock.h"
#include "support/writer_runs.h"

namespace tolvar::mdlKalkulation {
namespace {

class KalkulationTest : public ::testing::Test {
 protected:
  void SetUp() override { Einrichten(root); }
  // The sample enterprise of `wurzel` open, its settings, cultures and materials loaded.
  void Einrichten(const test::FreshDataRoot& wurzel) {
    ResetState();
    DiensteZuruecksetzen();
    State& s = state();
    s.enterprise.Programmpfad = wurzel.Path();
    s.enterprise.AktuellerBetrieb = wurzel.Join("Betriebe/Mustergärtnerei.mdb");
    s.enterprise.TolvarDatenbankPfad = wurzel.Join("Betriebe/Mustergärtnerei.Tolvar");
    ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
    ASSERT_TRUE(mdlDatenLaden::KulturenLaden());
    ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
  }
  void TearDown() override {
    DiensteZuruecksetzen();
    ResetState();
  }

  void Waehlen(const std::string& nr) {
    State& s = state();
    s.selection.KulturIndex = static_cast<int>(s.masters.KulturListe.size());
    for (std::size_t i = 0; i < s.masters.KulturListe.size(); ++i) {
      if (s.masters.KulturListe[i].KulturNr == nr) s.selection.KulturIndex = static_cast<int>(i);
    }
    ASSERT_LT(s.selection.KulturIndex, static_cast<int>(s.masters.KulturListe.size()));
  }

  // The culture chosen as the window does it, with a typed price.
  KalkulationsFenster Gewaehlt(const std::string& nr, const std::string& preis) {
    KalkulationsFenster f;
    KalkulationZuruecksetzen(f, state().calculation);
    Waehlen(nr);
    f.txtName = state().masters.KulturListe[static_cast<std::size_t>(state().selection.KulturIndex)].Kulturname;
    f.txtMenge = "5000";
    f.txtPreis = preis;
    return f;
  }

  test::FreshDataRoot root;
  test::ScopedRecordingSink meldungen;
};

// Overwrites the first byte of the page that holds `tabelle` of the database at `pfad`: the
// file opens, the table's rows do not read. Returns the damaged file's bytes.
std::string TabellenseiteZerstoeren(const std::string& pfad, const std::string& tabelle) {
  std::string schaden;
  {
    auto datenbank = tolvar::test::OpenWritable(pfad);
    EXPECT_TRUE(datenbank);
    if (!datenbank) return schaden;
    const int64_t seite =
        datenbank->Scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {db::Value(tabelle)}).integerOr(0);
    EXPECT_GT(seite, 1);
    if (seite <= 1) return schaden;
    std::ifstream in(pfad, std::ios::binary);
    schaden.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    schaden[static_cast<std::size_t>(seite - 1) * 4096] = static_cast<char>(0x7f);
  }
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << schaden;
  return schaden;
}

std::vector<std::pair<std::string, std::string>> Boxen(const KalkulationsFenster& f) {
  std::vector<std::pair<std::string, std::string>> boxen;
  for (Kostenart art : kKostenarten) boxen.emplace_back(Daten(art).wertfeld, f.Wertfeld(art));
  boxen.insert(boxen.end(), {{"txtMarktleistung", f.txtMarktleistung},
                             {"txtErloes1000", f.txtErloes1000},
                             {"txtSachkosten", f.txtSachkosten},
                             {"txtDB", f.txtDB},
                             {"txtDBJQM", f.txtDBJQM},
                             {"txtDBAkh", f.txtDBAkh},
                             {"txtEKFL", f.txtEKFL},
                             {"txtEKFLJQM", f.txtEKFLJQM},
                             {"txtEKFLAkh", f.txtEKFLAkh},
                             {"txtGewinn(1)", f.txtGewinn[1]},
                             {"txtGewinn(2)", f.txtGewinn[2]}});
  return boxen;
}

TEST_F(KalkulationTest, SampleCulturesMatchTheirReference) {
  std::vector<test::Referenzwert> ergebnis;
  for (const test::ReferenzKultur& k : test::kReferenzKulturen) {
    KalkulationsFenster f = Gewaehlt(k.nr, k.preis);
    f.txtMenge = k.menge;
    ASSERT_TRUE(KulturKalkulieren(f));
    EXPECT_TRUE(f.KostenknoepfeAktiv && f.MenueknoepfeAktiv && f.cmbErgebnisSpeichernAktiv);
    for (const auto& [name, text] : Boxen(f)) ergebnis.push_back({k.nr, name, text});
  }
  if (std::getenv("TOLVAR_REFERENZ_SCHREIBEN")) test::ReferenzSchreiben(ergebnis);
  // Compared line by line so a difference names its culture and box.
  const std::vector<test::Referenzwert> soll = test::ReferenzLesen();
  ASSERT_FALSE(soll.empty());
  for (std::size_t i = 0; i < soll.size(); ++i) {
    ASSERT_LT(i, ergebnis.size()) << "fehlt: " << test::Referenzzeile(soll[i]);
    EXPECT_EQ(test::Referenzzeile(ergebnis[i]), test::Referenzzeile(soll[i]));
  }
  for (std::size_t i = soll.size(); i < ergebnis.size(); ++i) {
    ADD_FAILURE() << "überzählig: " << test::Referenzzeile(ergebnis[i]);
  }
  EXPECT_TRUE(meldungen.messages.empty());
}

TEST_F(KalkulationTest, EmptyPriceOrQuantityChangesNoBox) {
  for (const char* feld : {"txtPreis", "txtMenge"}) {
    SCOPED_TRACE(feld);
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    (std::string(feld) == "txtPreis" ? f.txtPreis : f.txtMenge).clear();
    f.txtHeizung() = "alt";
    const KalkulationsFenster vorher = f;
    EXPECT_FALSE(KulturKalkulieren(f));
    EXPECT_EQ(f.txtHeizung(), "alt");
    EXPECT_EQ(f.txtDB, vorher.txtDB);
    EXPECT_FALSE(f.KostenknoepfeAktiv);
  }
}

TEST_F(KalkulationTest, TypedAndTakenOverValuesAreKeptAndEnterTheMargins) {
  KalkulationsFenster f = Gewaehlt("K1003", "3,20");
  f.txtMenge = "5900";
  state().calculation.HerkunftHeizung() = Herkunft::Eingegeben;
  state().calculation.HerkunftGemeinkosten() = Herkunft::Vergleichskultur;
  state().calculation.HerkunftVermarktung() = Herkunft::KulturspezifischErrechnet;
  f.txtHeizung() = "12,346";
  f.txtGemein() = "100,00";
  f.txtVermarktung() = "300,00";
  for (int lauf = 0; lauf < 2; ++lauf) {
    ASSERT_TRUE(KulturKalkulieren(f));
    EXPECT_EQ(f.txtHeizung(), "12,346");
    EXPECT_EQ(f.txtGemein(), "100,00");
    EXPECT_EQ(f.txtVermarktung(), "300,00");
  }
  const double sach = base::NumberOr(f.txtSachkosten);
  const double summe = 12.346 + base::NumberOr(f.txtMaterial()) + base::NumberOr(f.txtEnergie()) +
                       base::NumberOr(f.txtMaschinen()) + base::NumberOr(f.txtPSM()) + 300.0;
  EXPECT_NEAR(sach, summe, 0.005);
  EXPECT_EQ(f.txtGewinn[1], base::Format(base::NumberOr(f.txtEKFL) - 100.0, "0.00"));
}

TEST_F(KalkulationTest, MissingDataEmptiesOnlyTheTypeChecked) {
  KalkulationsFenster f = Gewaehlt("K1003", "3,20");
  f.txtMenge = "5900";
  std::vector<std::string> geprueft;
  Dienste().DatenFehlen = [&](std::string_view schluessel) {
    geprueft.emplace_back(schluessel);
    return schluessel == "HeizkostenKalkulation";
  };
  ASSERT_TRUE(KulturKalkulieren(f));
  EXPECT_EQ(f.txtHeizung(), "");
  EXPECT_NE(f.txtMaterial(), "");
  EXPECT_NE(f.txtArbeit(), "");
  EXPECT_EQ(f.txtSachkosten, "");
  EXPECT_NE(f.txtMarktleistung, "");
  const std::vector<std::string> reihenfolge = {
      "HeizkostenKalkulation", "MaterialkostenKalkulation",     "EnergiekostenKalkulation", "MaterialkostenKalkulation",
      "PSMKostenKalkulation",  "VermarktungskostenKalkulation", "ArbeitskostenKalkulation", "GemeinkostenKalkulation"};
  EXPECT_EQ(geprueft, reihenfolge);
}

// A phase start that cannot be read ("no date" in the phase list): that phase takes in no
// recorded work, no piece of work is counted twice, and the figures over the phases' days and
// the culture's labour hours stay empty, on screen and in the stored row.
TEST_F(KalkulationTest, APhaseStartThatCannotBeReadCountsNoWorkTwiceAndLeavesItsFiguresEmpty) {
  {
    auto datenbank = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
    ASSERT_TRUE(datenbank);
    ASSERT_TRUE(datenbank->Execute("UPDATE KulturPhasen SET Anfang = '1.6.202x' WHERE KP_ID = 'K1003_2'"));
  }
  KalkulationsFenster f = Gewaehlt("K1003", "3,20");
  for (Kostenart art : kKostenarten) {
    state().calculation.HerkunftVon(art) = Herkunft::Eingegeben;
    f.Wertfeld(art) = "10,00";
  }
  ASSERT_TRUE(KulturKalkulieren(f));
  const State& s = state();
  const std::vector<KulturArbeitSatz>& arbeiten = s.calculation.KulturArbeitListe;
  ASSERT_EQ(s.culture.PhasenListe[2].Anfang, base::kNoDate);
  // Phase 2 ran from 29.07. to 15.09.2024; phases 1 and 3 take their work in date order.
  const base::Date anfangZwei = *base::MakeDate(2024, 7, 29);
  ASSERT_FALSE(arbeiten.empty());
  for (std::size_t i = 0; i < arbeiten.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(arbeiten[i].Datum >= anfangZwei && arbeiten[i].Datum <= s.culture.PhasenListe[2].Ende)
        << "work of the phase whose start is unknown";
    if (i > 0) {
      EXPECT_GE(arbeiten[i].Datum, arbeiten[i - 1].Datum) << "a piece of work listed a second time";
    }
  }
  for (const std::string* box : {&f.txtDBJQM, &f.txtDBAkh, &f.txtEKFLJQM, &f.txtEKFLAkh}) EXPECT_EQ(*box, "");
  EXPECT_EQ(f.txtDB, "3140,00");

  ASSERT_TRUE(mdlkulturVergleich::KalkulationsergebnisSpeichern(f));
  std::vector<data::VergleichskulturZeile> zeilen;
  ASSERT_TRUE(data::VergleichskulturZeilenLesen(s.enterprise.AktuelleEinstellungen.Ergebnisdatenbank, zeilen));
  ASSERT_FALSE(zeilen.empty());
  EXPECT_TRUE(zeilen.back().Akh.isNull()) << zeilen.back().Akh.text();
  EXPECT_TRUE(zeilen.back().TQM.isNull()) << zeilen.back().TQM.text();
}

// Each input of the calculation made unreadable in turn, as the enterprise's files break: a
// list that could not be read is no empty list. The costs that need it stay empty as missing
// data, every other box shows its figure as before, one message names what was not read and
// the empty costs, and the result save refuses them without writing.
TEST_F(KalkulationTest, AnInputThatCouldNotBeReadLeavesTheCostsThatNeedItEmpty) {
  const auto referenz = test::ReferenzJeKultur().at("K1003");
  const auto ausfuehren = [](const std::string& pfad, const char* sql) {
    auto datenbank = tolvar::test::OpenWritable(pfad);
    ASSERT_TRUE(datenbank);
    ASSERT_TRUE(datenbank->Execute(sql));
  };
  const auto kuerzen = [](const std::string& pfad) {
    const test::ScopedFileChange aenderung;
    const auto groesse = std::filesystem::file_size(pfad);
    std::filesystem::resize_file(pfad, groesse - 3000);
    std::ofstream(pfad + "-journal", std::ios::binary | std::ios::trunc).flush();
  };
  // A copy of a database the user chose in place of the program's own (which the program
  // cannot restore), set in the settings.
  const auto eigeneKopie = [](std::string& pfad) {
    const std::string kopie = std::filesystem::path(pfad).parent_path().parent_path().string() + "/eigene_" +
                              std::filesystem::path(pfad).filename().string();
    const test::ScopedFileChange aenderung;
    std::filesystem::copy_file(pfad, kopie);
    pfad = kopie;
  };
  struct Fall {
    const char* name;
    Eingabe eingabe;  // the input made unreadable, which the message names
    std::function<void(EnterpriseState&)> zerstoeren;
    const char* ungelesen;  // the line of the message
    std::vector<Kostenart> leer;
    const char* ursache = nullptr;  // said after the list, for a file found damaged while it was read
    const char* auch = nullptr;     // another line of the message
  };
  const std::vector<Kostenart> alleAusserVermarktung = {Kostenart::Heizung,     Kostenart::Material, Kostenart::Energie,
                                                        Kostenart::Maschinen,   Kostenart::PSM,      Kostenart::Arbeit,
                                                        Kostenart::Gemeinkosten};
  const Fall faelle[] = {
      {"master materials: a garbled record",
       Eingabe::Stammmaterial,
       [&](EnterpriseState& e) {
         ausfuehren(e.AktuelleEinstellungen.MaterialPfad,
                    "UPDATE Material SET Bezug = 'abc' WHERE rowid = (SELECT max(rowid) FROM Material)");
         EXPECT_FALSE(mdlDatenLaden::MaterialienLaden());
       },
       "die Materialliste der Stammdaten",
       {Kostenart::Material, Kostenart::Maschinen}},
      {"master materials: the file blocked after a failed fallback",
       Eingabe::Stammmaterial,
       [](EnterpriseState& e) { db::BlockFile(e.AktuelleEinstellungen.MaterialPfad); },
       "die Materialliste der Stammdaten",
       {Kostenart::Material, Kostenart::Maschinen}},
      {"master materials: a folder in place of the default, its fallback failed",
       Eingabe::Stammmaterial,
       [](EnterpriseState& e) {
         std::filesystem::remove(e.AktuelleEinstellungen.MaterialPfad);
         std::filesystem::create_directory(e.AktuelleEinstellungen.MaterialPfad);
         mdlFehler::MaterialDatenbankPruefen();
         EXPECT_FALSE(mdlDatenLaden::MaterialienLaden());
       },
       "die Materialliste der Stammdaten",
       {Kostenart::Material, Kostenart::Maschinen}},
      {"culture sites: the table unreadable",
       Eingabe::Standorte,
       [&](EnterpriseState& e) { ausfuehren(e.AktuellerBetrieb, "ALTER TABLE KulturStandorte RENAME TO Weg"); },
       "die Standorte der Kultur",
       {Kostenart::Heizung}},
      {"material rows: the table unreadable",
       Eingabe::Materialzeilen,
       [&](EnterpriseState& e) { ausfuehren(e.TolvarDatenbankPfad, "ALTER TABLE Material RENAME TO Weg"); },
       "das Material der Kultur",
       {Kostenart::Material, Kostenart::Maschinen}},
      {"phases: the enterprise's Tolvar-Datenbank blocked", Eingabe::Phasen,
       [](EnterpriseState& e) { db::BlockFile(e.TolvarDatenbankPfad); }, "die Kulturphasen der Kultur",
       alleAusserVermarktung},
      // The table with its file, the phase and the value, as the recorded work is named.
      {"phases: a date that is no date", Eingabe::Phasen,
       [&](EnterpriseState& e) {
         ausfuehren(e.TolvarDatenbankPfad, "UPDATE KulturPhasen SET Anfang = '31.13.2024' WHERE KP_ID = 'K1003_2'");
       },
       "die Kulturphasen der Kultur (Tabelle \"KulturPhasen\", Datei: ", alleAusserVermarktung, nullptr,
       ".Tolvar; der Beginn \"31.13.2024\" der Kulturphase \"Topfkultur eng\" ist kein Datum)\n"},
      // 01.01.1900 is the program's "no date": no cost is worked out over days counted from it.
      {"phases: an end on the program's no date", Eingabe::Phasen,
       [&](EnterpriseState& e) {
         ausfuehren(e.TolvarDatenbankPfad, "UPDATE KulturPhasen SET Ende = '1900-01-01' WHERE KP_ID = 'K1003_3'");
       },
       "die Kulturphasen der Kultur (Tabelle \"KulturPhasen\", Datei: ", alleAusserVermarktung, nullptr,
       ".Tolvar; das Ende \"1900-01-01\" der Kulturphase \"Topfkultur weit\" ist kein Datum)\n"},
      {"phases: an empty start", Eingabe::Phasen,
       [&](EnterpriseState& e) {
         ausfuehren(e.TolvarDatenbankPfad, "UPDATE KulturPhasen SET Anfang = NULL WHERE KP_ID = 'K1003_1'");
       },
       "die Kulturphasen der Kultur (Tabelle \"KulturPhasen\", Datei: ", alleAusserVermarktung, nullptr,
       ".Tolvar; der Beginn der Kulturphase \"Bewurzelung\" ist leer)\n"},
      {"recorded work: the table unreadable",
       Eingabe::Arbeiten,
       [&](EnterpriseState& e) { ausfuehren(e.AktuellerBetrieb, "ALTER TABLE Taetigkeiten RENAME TO Weg"); },
       "die erfassten Arbeiten der Kultur",
       {Kostenart::PSM, Kostenart::Arbeit}},
      {"heating model: the file blocked",
       Eingabe::Heizmodell,
       [](EnterpriseState& e) { db::BlockFile(e.AktuelleEinstellungen.VantelPfad); },
       "das Heizungsmodell",
       {Kostenart::Heizung}},
      {"heating model: a folder in place of the default, its fallback failed",
       Eingabe::Heizmodell,
       [](EnterpriseState& e) {
         std::filesystem::remove(e.AktuelleEinstellungen.VantelPfad);
         std::filesystem::create_directory(e.AktuelleEinstellungen.VantelPfad);
         mdlFehler::VantelDatenbankPruefen();
       },
       "das Heizungsmodell",
       {Kostenart::Heizung}},
      // The program's own files cut short are restored as they are found (tests/app).
      {"heating model: a file of the user's cut short with an empty journal beside it",
       Eingabe::Heizmodell,
       [&](EnterpriseState& e) {
         eigeneKopie(e.AktuelleEinstellungen.VantelPfad);
         kuerzen(e.AktuelleEinstellungen.VantelPfad);
       },
       "das Heizungsmodell",
       {Kostenart::Heizung},
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet"},
      {"climate: a file of the user's cut short with an empty journal beside it",
       Eingabe::Klima,
       [&](EnterpriseState& e) {
         eigeneKopie(e.AktuelleEinstellungen.KlimaPfad);
         kuerzen(e.AktuelleEinstellungen.KlimaPfad);
       },
       "die Klimadaten der Wetterstation",
       {Kostenart::Heizung},
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet"},
      {"climate: a file of the user's found damaged while the heating reads it",
       Eingabe::Klima,
       [&](EnterpriseState& e) {
         eigeneKopie(e.AktuelleEinstellungen.KlimaPfad);
         TabellenseiteZerstoeren(e.AktuelleEinstellungen.KlimaPfad,
                                 e.AktuelleEinstellungen.Wetterstation + "-Temperatur");
       },
       "die Klimadaten der Wetterstation",
       {Kostenart::Heizung},
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet"},
      {"heating model: a file of the user's found damaged while the heating reads it",
       Eingabe::Heizmodell,
       [&](EnterpriseState& e) {
         eigeneKopie(e.AktuelleEinstellungen.VantelPfad);
         TabellenseiteZerstoeren(e.AktuelleEinstellungen.VantelPfad, "Heizmaterialien");
       },
       "das Heizungsmodell",
       {Kostenart::Heizung},
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet"},
      {"phases: a page of the enterprise's Tolvar-Datenbank found damaged while they are read", Eingabe::Phasen,
       [](EnterpriseState& e) { TabellenseiteZerstoeren(e.TolvarDatenbankPfad, "KulturPhasen"); },
       "die Kulturphasen der Kultur", alleAusserVermarktung,
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet"},
      // The wages and the recorded work then find the file blocked: each is named in the same
      // form, the cause once after the list.
      {"sites: a page of the enterprise's Morvin5-Datenbank found damaged while they are read",
       Eingabe::Standorte,
       [](EnterpriseState& e) { TabellenseiteZerstoeren(e.AktuellerBetrieb, "KulturStandorte"); },
       "die Standorte der Kultur (Datei: ",
       {Kostenart::Heizung, Kostenart::PSM, Kostenart::Arbeit},
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet",
       "\n- die erfassten Arbeiten der Kultur (Datei: "},
      {"overheads by site: table Vantel unreadable",
       Eingabe::Standortdaten,
       [&](EnterpriseState& e) {
         e.AktuelleEinstellungen.Gemeinkostentyp = "1";
         ausfuehren(e.TolvarDatenbankPfad, "ALTER TABLE Vantel RENAME TO Weg");
       },
       "die Standorte der Kultur",
       {Kostenart::Heizung, Kostenart::Gemeinkosten}},
      // The site occupancies are read before the damage is found; the greenhouse rows and the
      // sites' overheads after it.
      {"overheads by site: the Tolvar-Datenbank found damaged after the site occupancies were read",
       Eingabe::Standortdaten,
       [](EnterpriseState& e) {
         e.AktuelleEinstellungen.Gemeinkostentyp = "1";
         TabellenseiteZerstoeren(e.TolvarDatenbankPfad, "ArbeitMaterial");
       },
       "das Material je Arbeitsstunde der Tätigkeiten",
       {Kostenart::Heizung, Kostenart::PSM, Kostenart::Gemeinkosten},
       "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet",
       "\n- die Gewächshaus- und Gemeinkostendaten der Standorte (Tabelle \"Vantel\", Datei: "},
      {"recorded work: a date of the culture's that is no date",
       Eingabe::Arbeiten,
       [&](EnterpriseState& e) {
         ausfuehren(e.AktuellerBetrieb,
                    "UPDATE Taetigkeiten SET Datum = 'abc' WHERE rowid = (SELECT min(rowid) FROM Taetigkeiten WHERE "
                    "KulturNr = 'K1003')");
       },
       "die erfassten Arbeiten der Kultur (Tabelle \"Taetigkeiten\", Datei: ",
       {Kostenart::PSM, Kostenart::Arbeit}},
      {"wage lists: table Lohneinteilung unreadable",
       Eingabe::Loehne,
       [&](EnterpriseState& e) { ausfuehren(e.AktuellerBetrieb, "ALTER TABLE Lohneinteilung RENAME TO Weg"); },
       "die Lohneinteilung der Mitarbeiter und ihre Löhne",
       {Kostenart::Arbeit}},
      {"material per hour of the activities: table ArbeitMaterial unreadable",
       Eingabe::Arbeitsmaterial,
       [&](EnterpriseState& e) { ausfuehren(e.TolvarDatenbankPfad, "ALTER TABLE ArbeitMaterial RENAME TO Weg"); },
       "das Material je Arbeitsstunde der Tätigkeiten",
       {Kostenart::PSM}},
  };
  // The price and the quantity are boxes of the window, read from no file (Lesetabelle): one
  // is not read when the recalculation leaves it out for a text its rule refuses. The costs
  // worked out from it stay empty, every other cost keeps its figure, and nothing is said.
  struct Boxfall {
    Eingabe eingabe;
    std::string KalkulationsFenster::*box;
    const char* text;
    std::vector<Kostenart> leer;
  };
  const Boxfall boxfaelle[] = {
      {Eingabe::Preis, &KalkulationsFenster::txtPreis, "abc", {Kostenart::Vermarktung}},
      {Eingabe::Menge, &KalkulationsFenster::txtMenge, "1,5", {Kostenart::Gemeinkosten}},
  };

  // Every input has its reader and a case here: a box of the window a case above, any other
  // input a case that makes its file or table unreadable. An input added without either fails.
  const auto leser = [](Eingabe e) -> const Leser* {
    for (const Leser& l : Lesetabelle()) {
      if (l.eingabe == e) return &l;
    }
    return nullptr;
  };
  for (Eingabe e : kEingaben) {
    const Leser* l = leser(e);
    ASSERT_NE(l, nullptr) << "input " << static_cast<int>(e) << " has no reader";
    SCOPED_TRACE(l->was);
    const bool box = l->box != nullptr;
    EXPECT_EQ(std::any_of(std::begin(boxfaelle), std::end(boxfaelle), [e](const Boxfall& f) { return f.eingabe == e; }),
              box);
    EXPECT_EQ(std::any_of(std::begin(faelle), std::end(faelle), [e](const Fall& f) { return f.eingabe == e; }), !box);
  }

  for (const Boxfall& fall : boxfaelle) {
    SCOPED_TRACE(leser(fall.eingabe)->was);
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    f.txtMenge = "5900";
    f.*fall.box = fall.text;
    ASSERT_TRUE(KulturKalkulieren(f, Verweigerte::Auslassen));
    EXPECT_TRUE(meldungen.messages.empty());
    for (Kostenart art : kKostenarten) {
      const bool leer = std::find(fall.leer.begin(), fall.leer.end(), art) != fall.leer.end();
      EXPECT_EQ(f.Wertfeld(art), leer ? "" : referenz.at(std::string(Daten(art).wertfeld))) << Daten(art).wertfeld;
    }
  }

  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    test::FreshDataRoot eigene;
    Einrichten(eigene);
    {
      const test::ScopedFileChange aenderung;
      fall.zerstoeren(state().enterprise);
    }
    meldungen.messages.clear();
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    f.txtMenge = "5900";
    ASSERT_TRUE(KulturKalkulieren(f));

    std::string namen;
    for (Kostenart art : fall.leer) namen += (namen.empty() ? "" : ", ") + Kostenname(art);
    EXPECT_EQ(meldungen.messages.size(), 1u);
    const std::string text = meldungen.messages.empty() ? std::string() : meldungen.messages[0].text;
    EXPECT_EQ(
        text.rfind("Nicht alle Daten der Kalkulation konnten gelesen werden:\n\n- " + std::string(fall.ungelesen), 0),
        0u)
        << text;
    EXPECT_NE(text.find("\n\nDiese Kosten werden nicht berechnet und bleiben leer: " + namen + "."), std::string::npos)
        << text;
    // Every item one line in one form, naming its files as "Datei: "; a damaged file's cause
    // on its own after the list, led by its kind and the file.
    const std::size_t listenende = text.find("\n\n", text.find("\n- "));
    std::size_t zeile = text.find("\n- ");
    for (; zeile < listenende; zeile = text.find('\n', zeile + 1)) {
      const std::string eintrag = text.substr(zeile + 1, text.find('\n', zeile + 1) - zeile - 1);
      EXPECT_EQ(eintrag.rfind("- ", 0), 0u) << text;
      EXPECT_NE(eintrag.find("Datei: "), std::string::npos) << text;
      EXPECT_EQ(eintrag.find("Datenbank \""), std::string::npos) << text;
    }
    const std::size_t kosten = text.find("\n\nDiese Kosten");
    if (fall.ursache) {
      const std::size_t datei = listenende;
      ASSERT_TRUE(data::IstDateiangabe(std::string_view(text).substr(datei + 2))) << text;
      const std::size_t ursache = text.find('\n', datei + 2) + 1;
      EXPECT_EQ(text.compare(ursache, std::strlen(fall.ursache), fall.ursache), 0) << text;
      EXPECT_LT(ursache, kosten) << text;
    } else {
      EXPECT_EQ(listenende, kosten) << text;
    }
    if (fall.auch) {
      EXPECT_NE(text.find(fall.auch), std::string::npos) << text;
    }
    EXPECT_NE(text.find("\n- " + std::string(leser(fall.eingabe)->was)), std::string::npos) << text;
    bool sachkostenLeer = false;
    for (Kostenart art : kKostenarten) {
      const bool leer = std::find(fall.leer.begin(), fall.leer.end(), art) != fall.leer.end();
      sachkostenLeer = sachkostenLeer || (leer && Daten(art).stufe == Kostenstufe::Sachkosten);
      EXPECT_EQ(f.Wertfeld(art), leer ? "" : referenz.at(std::string(Daten(art).wertfeld))) << Daten(art).wertfeld;
    }
    EXPECT_EQ(f.txtSachkosten, sachkostenLeer ? "" : referenz.at("txtSachkosten"));
    EXPECT_EQ(f.txtGewinn[1], "");
    EXPECT_EQ(f.txtMarktleistung, referenz.at("txtMarktleistung"));

    // The recalculation when a box is left keeps the same boxes empty and says nothing again.
    meldungen.messages.clear();
    KalkulationsFenster wieder = f;
    ASSERT_TRUE(KulturKalkulieren(wieder, Verweigerte::Auslassen));
    EXPECT_TRUE(meldungen.messages.empty()) << meldungen.messages.front().text;
    for (Kostenart art : fall.leer) EXPECT_EQ(wieder.Wertfeld(art), "") << Daten(art).wertfeld;

    meldungen.messages.clear();
    const std::string ergebnisse = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
    const auto vorher = std::filesystem::last_write_time(ergebnisse);
    const auto groesse = std::filesystem::file_size(ergebnisse);
    EXPECT_FALSE(mdlkulturVergleich::KalkulationsergebnisSpeichern(f));
    ASSERT_FALSE(meldungen.messages.empty());
    EXPECT_EQ(
        meldungen.messages.back().text.rfind("Die Kalkulation wurde nicht gespeichert. Für diese Kosten fehlt "
                                             "ein Wert, weil sie nicht berechnet werden konnten, oder der Wert ist "
                                             "keine Zahl von -1.000.000.000.000 bis 1.000.000.000.000: " +
                                                 namen + ".",
                                             0),
        0u)
        << meldungen.messages.back().text;
    EXPECT_EQ(std::filesystem::last_write_time(ergebnisse), vorher);
    EXPECT_EQ(std::filesystem::file_size(ergebnisse), groesse);
  }
}

// A material, heating-model or weather database another program holds is no damage: the
// calculation names the input it could not read and, after the list, the file in its kind with
// the cause that another program holds it, once.
TEST_F(KalkulationTest, AHeldDatabaseIsNamedAsHeldAfterTheList) {
  struct Fall {
    const char* was;
    std::string EinstellungenSatz::*pfad;
    const char* art;
  };
  const Fall faelle[] = {
      {"die Materialliste der Stammdaten", &EinstellungenSatz::MaterialPfad, "Materialdatenbank"},
      {"das Heizungsmodell", &EinstellungenSatz::VantelPfad, "Vanteldatenbank"},
      {"die Klimadaten der Wetterstation", &EinstellungenSatz::KlimaPfad, "Wetterdatenbank"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    meldungen.messages.clear();
    const std::string datei = state().enterprise.AktuelleEinstellungen.*fall.pfad;
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    {
      test::ScopedWriteLock anderes(datei, true);
      ASSERT_TRUE(anderes.Held());
      ASSERT_TRUE(KulturKalkulieren(f));
    }
    ASSERT_EQ(meldungen.messages.size(), 1u);
    const std::string& text = meldungen.messages[0].text;
    EXPECT_NE(text.find("\n- " + std::string(fall.was)), std::string::npos) << text;
    const std::string belegt =
        "\n\n" + std::string(fall.art) + ": " + datei + "\nDie Datei wird von einem anderen Programm verwendet.";
    const std::size_t stelle = text.find(belegt);
    EXPECT_NE(stelle, std::string::npos) << text;
    EXPECT_EQ(text.find(belegt, stelle + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("beschädigt"), std::string::npos) << text;
  }
}

// A climate table whose rows fail to read while the heating is computed: the program's own
// weather database is restored from the shipped tree as at opening, said once with the cause
// that happened, and the restored file serves this run; the damaged copy lies beside it.
TEST_F(KalkulationTest, AWeatherDatabaseFoundDamagedWhileReadIsRestoredAndUsed) {
  const std::string klima = state().enterprise.AktuelleEinstellungen.KlimaPfad;
  const std::string station = state().enterprise.AktuelleEinstellungen.Wetterstation;
  const std::string schaden = TabellenseiteZerstoeren(klima, station + "-Temperatur");
  ASSERT_FALSE(schaden.empty());
  const auto referenz = test::ReferenzJeKultur().at("K1003");
  for (int lauf = 0; lauf < 2; ++lauf) {
    SCOPED_TRACE(lauf);
    meldungen.messages.clear();
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    f.txtMenge = "5900";
    ASSERT_TRUE(KulturKalkulieren(f));
    EXPECT_EQ(f.txtHeizung(), referenz.at("txtHeizung"));
    EXPECT_EQ(f.txtGewinn[2], referenz.at("txtGewinn(2)"));
    if (lauf == 0) {
      ASSERT_EQ(meldungen.messages.size(), 1u);
      EXPECT_EQ(meldungen.messages[0].text.rfind("Die Datenbank \"" + klima +
                                                     "\" kann nicht vollständig gelesen werden. Sie wurde aus den "
                                                     "ausgelieferten Daten wiederhergestellt; die beschädigte Datei "
                                                     "liegt als \"Klimadaten.mdb.beschädigt\" daneben.",
                                                 0),
                0u)
          << meldungen.messages[0].text;
    } else {
      EXPECT_TRUE(meldungen.messages.empty());
    }
  }
  std::ifstream kopie(klima + ".beschädigt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kopie), std::istreambuf_iterator<char>()), schaden);
}

// The program's weather database with the first row of the station's temperature table
// garbled when the enterprise opens: the opening's check restores it from the shipped tree and
// checks the restored file again, says so once with the read failure that happened, keeps the
// station in memory and in the settings row, and the heating is the intact file's.
TEST_F(KalkulationTest, AWeatherDatabaseRestoredAtOpeningKeepsTheStationAndTheHeating) {
  const auto referenz = test::ReferenzJeKultur().at("K1006");
  const std::string klima = state().enterprise.AktuelleEinstellungen.KlimaPfad;
  const std::string station = state().enterprise.AktuelleEinstellungen.Wetterstation;
  ASSERT_NE(station, data::kStandardStation);
  const std::string tabelle = station + "-Temperatur";
  ASSERT_TRUE(test::ErstenDatensatzVerstuemmeln(klima, tabelle));
  std::ifstream beschaedigt(klima, std::ios::binary);
  const std::string schaden{std::istreambuf_iterator<char>(beschaedigt), std::istreambuf_iterator<char>()};
  beschaedigt.close();

  mdlFehler::VantelDatenbankPruefen();
  EXPECT_TRUE(state().enterprise.PruefungOk);
  ASSERT_EQ(meldungen.messages.size(), 1u);
  const std::string text = meldungen.messages[0].text;
  EXPECT_EQ(text.rfind("Die Standard-Wetterdatenbank \"" + klima +
                           "\" war beschädigt und wurde aus den ausgelieferten Daten wiederhergestellt. Die "
                           "beschädigte Datei liegt als \"Klimadaten.mdb.beschädigt\" daneben.\n\nWetterdatenbank: " +
                           klima + "\nDie Klimatabelle \"" + tabelle + "\" der Wetterstation \"" + station +
                           "\" kann nicht gelesen werden. Die Datenbank ist beschädigt.",
                       0),
            0u)
      << text;
  EXPECT_EQ(text.find("24 Stunden"), std::string::npos) << text;
  EXPECT_EQ(text.find(std::string(data::kStandardStation)), std::string::npos) << text;
  std::ifstream kopie(klima + ".beschädigt", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kopie), std::istreambuf_iterator<char>()) == schaden);

  // The opening loads the settings row again: the station stands there as before.
  ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Wetterstation, station);
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.KlimaPfad, klima);
  meldungen.messages.clear();
  KalkulationsFenster f = Gewaehlt("K1006", "1,60");
  f.txtMenge = "4000";
  ASSERT_TRUE(KulturKalkulieren(f));
  EXPECT_EQ(f.txtHeizung(), referenz.at("txtHeizung"));
  EXPECT_EQ(f.txtHeizung(), "485,23");
  EXPECT_TRUE(meldungen.messages.empty()) << meldungen.messages.front().text;
}

// A material row whose quantity is text but no number adds nothing; every other row of
// material and machines is computed, and so is everything after them.
TEST_F(KalkulationTest, AMaterialRowWithATextQuantityAddsNothing) {
  {
    auto datenbank = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
    ASSERT_TRUE(datenbank);
    // The fungicide (400 units at 0,02 €) and the second machine row (5,9 hours at 1,80 €).
    ASSERT_TRUE(datenbank->Execute("UPDATE Material SET Menge = 'abc' WHERE KulturNr = 'K1003' AND MaNr = 'M1024'"));
    ASSERT_TRUE(datenbank->Execute("UPDATE Material SET Menge = 'NaN' WHERE KulturNr = 'K1003' AND MaNr = 'M1029'"));
  }
  KalkulationsFenster f = Gewaehlt("K1003", "3,20");
  f.txtMenge = "5900";
  ASSERT_TRUE(KulturKalkulieren(f));
  EXPECT_EQ(f.txtMaterial(), "190,00");  // 191,36 less 400 x 0,02 / 5900 per 1000 plants
  EXPECT_EQ(f.txtMaschinen(), "4,50");   // 6,30 less 5,9 x 1,8 / 5900 per 1000 plants
  for (const auto& [box, text] : Boxen(f)) EXPECT_NE(text, "") << box;
  EXPECT_TRUE(meldungen.messages.empty());
}

// A material row stored with an empty quantity (a drop on a phase without plants or area) is
// missing data: the material and machine boxes stay empty instead of costing it at zero.
TEST_F(KalkulationTest, AMaterialRowWithAnEmptyQuantityIsMissingData) {
  for (const char* menge : {"''", "NULL"}) {
    SCOPED_TRACE(menge);
    {
      auto datenbank = tolvar::test::OpenWritable(state().enterprise.TolvarDatenbankPfad);
      ASSERT_TRUE(datenbank);
      ASSERT_TRUE(datenbank->Execute(std::string("UPDATE Material SET Menge = ") + menge +
                                     " WHERE KulturNr = 'K1003' AND MaNr = 'M1024'"));
    }
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    f.txtMenge = "5900";
    ASSERT_TRUE(KulturKalkulieren(f));
    EXPECT_EQ(f.txtMaterial(), "");
    EXPECT_EQ(f.txtMaschinen(), "");
    EXPECT_NE(f.txtArbeit(), "");
  }
}

TEST_F(KalkulationTest, OverheadsBySiteWithoutSiteOverheadsEqualUniform) {
  std::string gleichmaessig;
  for (const char* typ : {"0", "1", "7"}) {
    SCOPED_TRACE(typ);
    KalkulationsFenster f = Gewaehlt("K1004", "2,40");
    state().enterprise.AktuelleEinstellungen.Gemeinkostentyp = typ;
    ASSERT_TRUE(KulturKalkulieren(f));
    if (std::string(typ) == "0") gleichmaessig = f.txtGemein();
    // The sample's sites carry no overheads of their own.
    if (std::string(typ) == "1") {
      EXPECT_EQ(f.txtGemein(), gleichmaessig);
    }
    if (std::string(typ) == "7") {
      EXPECT_EQ(f.txtGemein(), "0,00");
      EXPECT_EQ(f.txtGewinn[1], "");
    }
  }
  EXPECT_NE(gleichmaessig, "0,00");
}

TEST_F(KalkulationTest, NoCultureSelectedCalculatesNothing) {
  KalkulationsFenster f = Gewaehlt("K1003", "3,20");
  state().selection.KulturIndex = static_cast<int>(state().masters.KulturListe.size()) + 1;
  EXPECT_FALSE(KulturKalkulieren(f));
  EXPECT_EQ(f.txtMaterial(), "");
}

// A price the calculation cannot carry, a culture without phases and a stored electricity
// price that is no amount are refused with a message; no box is computed from them and the
// result cannot be stored.
TEST_F(KalkulationTest, RefusedInputSaysWhyAndComputesNothing) {
  struct Fall {
    const char* name;
    const char* kultur;
    const char* preis;
    const char* strom;  // the stored electricity price
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Preis abc", "K1003", "abc", "0,22",
       "Es wurde nicht kalkuliert. Diese Eingaben sind nicht gültig:\n\nPreis \"abc\""},
      {"Preis 1e308", "K1003", "1e308", "0,22",
       "Es wurde nicht kalkuliert. Diese Eingaben sind nicht gültig:\n\nPreis \"1e308\""},
      {"Preis 1,2,3", "K1003", "1,2,3", "0,22",
       "Es wurde nicht kalkuliert. Diese Eingaben sind nicht gültig:\n\nPreis \"1,2,3\""},
      {"Preis -1", "K1003", "-1", "0,22",
       "Es wurde nicht kalkuliert. Diese Eingaben sind nicht gültig:\n\nPreis \"-1\""},
      {"ohne Phasen", "K1008", "3,20", "0,22", "Für die Kultur \"Fuchsien 12 cm\" sind keine Kulturphasen erfasst."},
      {"Strom abc", "K1006", "1,60", "abc",
       "Es wurde nicht kalkuliert. Der in den Einstellungen gespeicherte Strompreis \"abc\" ist kein Betrag"},
      {"Strom -5", "K1006", "1,60", "-5",
       "Es wurde nicht kalkuliert. Der in den Einstellungen gespeicherte Strompreis \"-5\" ist kein Betrag"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    meldungen.messages.clear();
    state().enterprise.AktuelleEinstellungen.Strom = fall.strom;
    KalkulationsFenster f = Gewaehlt(fall.kultur, fall.preis);
    f.cmbErgebnisSpeichernAktiv = true;  // left on by an earlier run
    EXPECT_FALSE(KulturKalkulieren(f));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text.rfind(fall.meldung, 0), 0u) << meldungen.messages[0].text;
    EXPECT_EQ(meldungen.messages[0].style, data::MessageStyle::Critical);
    for (const auto& [name, text] : Boxen(f)) EXPECT_EQ(text, "") << name;
    EXPECT_FALSE(f.KostenknoepfeAktiv || f.cmbErgebnisSpeichernAktiv);
  }
}

// An empty electricity price is one the settings store on purpose ("Speichern" with an empty
// box): it is missing energy data, as a phase without light hours is. The energy cost and the
// sums built from it stay empty without a word; every other cost is computed as with a price.
TEST_F(KalkulationTest, AnEmptyStoredElectricityPriceIsMissingEnergyData) {
  for (const char* kultur : {"K1003", "K1006"}) {
    SCOPED_TRACE(kultur);
    state().enterprise.AktuelleEinstellungen.Strom = "0,22";
    KalkulationsFenster mitPreis = Gewaehlt(kultur, "3,20");
    ASSERT_TRUE(KulturKalkulieren(mitPreis));
    for (const char* strom : {"", " "}) {
      SCOPED_TRACE("Strom \"" + std::string(strom) + "\"");
      meldungen.messages.clear();
      state().enterprise.AktuelleEinstellungen.Strom = strom;
      KalkulationsFenster f = Gewaehlt(kultur, "3,20");
      ASSERT_TRUE(KulturKalkulieren(f));
      EXPECT_TRUE(meldungen.messages.empty()) << meldungen.messages.front().text;
      EXPECT_EQ(f.txtEnergie(), "");
      for (Kostenart art : kKostenarten) {
        if (art == Kostenart::Energie) continue;
        EXPECT_EQ(f.Wertfeld(art), mitPreis.Wertfeld(art)) << Daten(art).wertfeld;
        EXPECT_NE(f.Wertfeld(art), "") << Daten(art).wertfeld;
      }
      EXPECT_EQ(f.txtMarktleistung, mitPreis.txtMarktleistung);
      EXPECT_NE(f.txtMarktleistung, "");
      for (const std::string* summe : {&f.txtSachkosten, &f.txtDB, &f.txtEKFL, &f.txtGewinn[1]}) {
        EXPECT_EQ(*summe, "");
      }
      EXPECT_TRUE(f.KostenknoepfeAktiv);
    }
  }
}

// The quantity, the price and every cost box whose value was typed are read through their
// rules: "Kalkulation" refuses any other text with one message naming the boxes and computes
// nothing; an empty typed box, "0" and the largest amount pass.
TEST_F(KalkulationTest, TypedValuesOutsideTheirRulesRefuseTheRun) {
  struct Fall {
    const char* menge;
    const char* preis;
    const char* energie;              // typed
    const char* arbeit;               // typed
    std::vector<std::string> zeilen;  // empty: calculated
    const char* fokus;
  };
  const std::string betrag = ": ein Betrag von 0 bis 1.000.000.000.000";
  const std::string ganz = ": eine ganze Zahl von 0 bis 1.000.000.000.000";
  // 1e308 as a box shows it with two decimals: 309 digits, quoted by its first 40.
  const std::string riesig = "1" + std::string(308, '0') + ",00";
  const Fall faelle[] = {
      {"5000", "3,20", riesig.c_str(), "1", {"elek.Energie \"1" + std::string(39, '0') + "…\"" + betrag}, "txtEnergie"},
      {"5000", "3,20", "-5", "1", {"elek.Energie \"-5\"" + betrag}, "txtEnergie"},
      {"5000", "3,20", "1e308", "1", {"elek.Energie \"1e308\"" + betrag}, "txtEnergie"},
      {"5000", "3,20", "1,2,3", "1", {"elek.Energie \"1,2,3\"" + betrag}, "txtEnergie"},
      {"5000", "3,20", "1000000000001", "1", {"elek.Energie \"1000000000001\"" + betrag}, "txtEnergie"},
      {"5000", "3,20", "1", "abc", {"Arbeitskosten \"abc\"" + betrag}, "txtArbeit"},
      {"abc", "3,20", "1", "1", {"Menge \"abc\"" + ganz}, "txtMenge"},
      {"12,5", "3,20", "1", "1", {"Menge \"12,5\"" + ganz}, "txtMenge"},
      {"-5", "3,20", "1", "1", {"Menge \"-5\"" + ganz}, "txtMenge"},
      {"1e308", "3,20", "1", "1", {"Menge \"1e308\"" + ganz}, "txtMenge"},
      {"5000",
       "-1",
       "-5",
       "x",
       {"Preis \"-1\"" + betrag, "elek.Energie \"-5\"" + betrag, "Arbeitskosten \"x\"" + betrag},
       "txtPreis"},
      {"0", "0", "", "0", {}, ""},
      {"1000000000000", "1000000000000", "1000000000000", "0,5", {}, ""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.menge) + " / " + fall.preis + " / " + fall.energie + " / " + fall.arbeit);
    meldungen.messages.clear();
    KalkulationsFenster f = Gewaehlt("K1003", fall.preis);
    f.txtMenge = fall.menge;
    state().calculation.HerkunftEnergie() = Herkunft::Eingegeben;
    state().calculation.HerkunftArbeit() = Herkunft::Eingegeben;
    f.txtEnergie() = fall.energie;
    f.txtArbeit() = fall.arbeit;
    f.cmbErgebnisSpeichernAktiv = true;  // left on by an earlier run
    std::string fokus;
    const bool berechnet = KulturKalkulieren(f, Verweigerte::Melden, &fokus);
    EXPECT_EQ(fokus, fall.fokus);
    if (fall.zeilen.empty()) {
      EXPECT_TRUE(berechnet);
      EXPECT_TRUE(meldungen.messages.empty());
      EXPECT_NE(f.txtHeizung(), "");
      continue;
    }
    EXPECT_FALSE(berechnet);
    std::string text = "Es wurde nicht kalkuliert. Diese Eingaben sind nicht gültig:\n";
    for (const std::string& zeile : fall.zeilen) text += "\n" + zeile;
    text += "\n\nBitte korrigieren Sie die Eingaben.";
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text, text);
    EXPECT_EQ(f.txtEnergie(), fall.energie);
    EXPECT_EQ(f.txtHeizung(), "");
    EXPECT_EQ(f.txtSachkosten, "");
    EXPECT_FALSE(f.cmbErgebnisSpeichernAktiv);
  }
}

// Leaving a value box recalculates with the same rules but without a word: a refused box keeps
// its text and is left out, every figure that needs it stays empty, the others are computed.
TEST_F(KalkulationTest, RecalculationLeavesRefusedBoxesOutSilently) {
  const auto referenz = test::ReferenzJeKultur().at("K1003");
  struct Fall {
    const char* was;
    const char* preis;
    const char* menge;
    const char* energie;  // typed
    std::vector<std::string> leer;
    std::vector<std::string> berechnet;
  };
  const Fall faelle[] = {
      {"typed energy -5",
       "3,20",
       "5900",
       "-5",
       {"txtSachkosten", "txtDB", "txtDBAkh", "txtEKFL", "txtGewinn(1)", "txtGewinn(2)"},
       {"txtMarktleistung", "txtErloes1000", "txtHeizung", "txtVermarktung", "txtGemein"}},
      {"price abc",
       "abc",
       "5900",
       "0",
       {"txtVermarktung", "txtMarktleistung", "txtErloes1000", "txtSachkosten", "txtDB", "txtGewinn(1)"},
       {"txtHeizung", "txtMaterial", "txtArbeit", "txtGemein"}},
      {"quantity 1,5",
       "3,20",
       "1,5",
       "0",
       {"txtGemein", "txtMarktleistung", "txtDBJQM", "txtGewinn(1)", "txtGewinn(2)"},
       {"txtErloes1000", "txtSachkosten", "txtDB", "txtEKFL", "txtVermarktung"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    KalkulationsFenster f = Gewaehlt("K1003", fall.preis);
    f.txtMenge = fall.menge;
    state().calculation.HerkunftEnergie() = Herkunft::Eingegeben;
    f.txtEnergie() = fall.energie;
    std::string fokus;
    ASSERT_TRUE(KulturKalkulieren(f, Verweigerte::Auslassen, &fokus));
    EXPECT_TRUE(meldungen.messages.empty());
    EXPECT_EQ(fokus, "");
    EXPECT_EQ(f.txtPreis, fall.preis);
    EXPECT_EQ(f.txtMenge, fall.menge);
    EXPECT_EQ(f.txtEnergie(), fall.energie);
    EXPECT_TRUE(f.cmbErgebnisSpeichernAktiv);
    const auto boxen = Boxen(f);
    const auto text = [&boxen](const std::string& name) {
      for (const auto& [box, wert] : boxen) {
        if (box == name) return wert;
      }
      ADD_FAILURE() << name;
      return std::string("?");
    };
    for (const std::string& box : fall.leer) EXPECT_EQ(text(box), "") << box;
    for (const std::string& box : fall.berechnet) EXPECT_NE(text(box), "") << box;
    EXPECT_EQ(text("txtHeizung"), referenz.at("txtHeizung"));
  }
}

// The stored electricity price is needed only while the energy cost is computed: taken from
// a comparison culture, the energy cost is used as it stands.
TEST_F(KalkulationTest, UnusableElectricityPriceDoesNotStopAnEnergyCostTakenOver) {
  state().enterprise.AktuelleEinstellungen.Strom = "abc";
  KalkulationsFenster f = Gewaehlt("K1006", "1,60");
  state().calculation.HerkunftEnergie() = Herkunft::Vergleichskultur;
  f.txtEnergie() = "20,00";
  ASSERT_TRUE(KulturKalkulieren(f));
  EXPECT_TRUE(meldungen.messages.empty());
  EXPECT_EQ(f.txtEnergie(), "20,00");
  EXPECT_FALSE(f.txtSachkosten.empty());
}

// The energy breakdown lists the lit phase of "Pelargonien 12 cm" (40 W/m² for 10 h) with the
// cost the calculation shows.
TEST_F(KalkulationTest, EnergyBreakdownListsEveryLitPhase) {
  KalkulationsFenster f = Gewaehlt("K1006", "1,60");
  f.txtMenge = "4000";
  ASSERT_TRUE(KulturKalkulieren(f));
  ASSERT_EQ(f.txtEnergie(), "23,76");
  const State& s = state();
  const auto zeilen = calculation::EnergieZeilen(s.culture.PhasenListe, s.culture.AnzahlPhasen,
                                                 s.enterprise.AktuelleEinstellungen.Strom);
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen[0][0], "Bewurzelung");
  EXPECT_EQ(zeilen[0][1], "40,0");
  EXPECT_EQ(zeilen[0][2], "10,0");
  EXPECT_EQ(zeilen[0][4], "23,76");
}

// A box holds nothing or a number with a decimal comma: digits, one comma, a leading minus.
bool LeerOderEndlich(const std::string& text) {
  if (text.empty()) return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && c != ',' && !(c == '-' && i == 0)) return false;
  }
  const auto zahl = base::ParseNumber(text);
  return zahl && std::isfinite(*zahl);
}

// A phase without plants ("0", as the phase saver stores an empty Menge) in a whole
// calculation: heating and labour report their data as missing, every other term that would
// divide by the plants is left out, and no box shows a figure that is no finite number.
TEST_F(KalkulationTest, APhaseWithoutPlantsLeavesHeatingAndLabourMissingAndNoFigureInfinite) {
  State& s = state();
  {
    auto datenbank = tolvar::test::OpenWritable(s.enterprise.TolvarDatenbankPfad);
    ASSERT_TRUE(datenbank);
    // Phase 2 of K1003 begins within an occupancy and holds recorded work and material rows.
    ASSERT_TRUE(datenbank->Execute("UPDATE KulturPhasen SET AnzahlPflanzen = '0' WHERE KP_ID = 'K1003_2'"));
  }
  KalkulationsFenster f = Gewaehlt("K1003", "3,20");
  f.txtMenge = "5900";
  ASSERT_TRUE(KulturKalkulieren(f));
  ASSERT_EQ(s.culture.PhasenListe[2].AnzahlPflanzen, "0");

  EXPECT_EQ(f.txtHeizung(), "");
  EXPECT_EQ(f.txtArbeit(), "");
  for (Kostenart art : kKostenarten) {
    if (art == Kostenart::Heizung || art == Kostenart::Arbeit) continue;
    EXPECT_NE(f.Wertfeld(art), "") << Daten(art).wertfeld;
  }
  for (const auto& [box, text] : Boxen(f)) EXPECT_TRUE(LeerOderEndlich(text)) << box << " " << text;
  for (const KulturMaterialSatz& zeile : s.culture.KulturMaterialListe) {
    EXPECT_TRUE(LeerOderEndlich(zeile.KostenJePflanze)) << zeile.MaNr << " " << zeile.KostenJePflanze;
  }
  EXPECT_TRUE(meldungen.messages.empty());
}

// The program's own material, heating-model or climate database cut short during a run is
// found by the press of "Kalkulation" that opens it, restored from the shipped tree and read
// in that same press: its costs show their figures at once, and the one message says what
// was restored.
TEST_F(KalkulationTest, AnOwnDatabaseCutShortIsRestoredAndReadInTheSamePress) {
  const auto referenz = test::ReferenzJeKultur().at("K1003");
  struct Fall {
    const char* name;
    std::string EinstellungenSatz::*pfad;
    const char* kopie;
  };
  const Fall faelle[] = {{"master materials", &EinstellungenSatz::MaterialPfad, "Material.mdb.beschädigt"},
                         {"heating model", &EinstellungenSatz::VantelPfad, "TechDaten.mdb.beschädigt"},
                         {"climate", &EinstellungenSatz::KlimaPfad, "Klimadaten.mdb.beschädigt"}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    test::FreshDataRoot wurzel;
    Einrichten(wurzel);
    const std::string pfad = state().enterprise.AktuelleEinstellungen.*fall.pfad;
    ASSERT_EQ(pfad.rfind(wurzel.Path(), 0), 0u) << "not the program's own file: " << pfad;
    ASSERT_TRUE(test::Beschaedigen(pfad, test::Schaden::LetzteSeite));
    meldungen.messages.clear();
    KalkulationsFenster f = Gewaehlt("K1003", "3,20");
    f.txtMenge = "5900";
    ASSERT_TRUE(KulturKalkulieren(f));
    EXPECT_EQ(f.txtHeizung(), referenz.at("txtHeizung"));
    EXPECT_EQ(f.txtMaterial(), referenz.at("txtMaterial"));
    EXPECT_EQ(f.txtGewinn[2], referenz.at("txtGewinn(2)"));
    ASSERT_FALSE(meldungen.messages.empty());
    EXPECT_EQ(meldungen.messages.size(), 1u) << meldungen.messages.back().text;
    EXPECT_EQ(meldungen.messages[0].text.rfind("Die Datenbank \"" + pfad +
                                                   "\" kann nicht vollständig gelesen werden. Sie wurde aus den "
                                                   "ausgelieferten Daten wiederhergestellt; die beschädigte Datei "
                                                   "liegt als \"" +
                                                   fall.kopie + "\" daneben.",
                                               0),
              0u)
        << meldungen.messages[0].text;
  }
}

}  // namespace
}  // namespace tolvar::mdlKalkulation
