// Saving cultures, sites, staff and standard activities with their groups: new rows, changes,
// the refusals and the columns each kind writes.
#include "masterdata/mdlMorvin5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/writer.h"
#include "morvin_fixture.h"

namespace tolvar {
namespace {

using masterdata::SpeicherKontext;
using masterdata::SpeicherStatus;
using Zeilen = std::vector<std::string>;

// Message text expected for every empty-name refusal.
const char* const kNameFehlt = "Sie müssen erst einen Namen vergeben";

// A run of the site's record by itself; the site editor's save writes it beside the heating rows.
const data::Schreiber& kStandortProbe =
    data::Deklarieren({.befehl = "Probe: Standort speichern", .datei = data::Datenbank::Morvin5});

// Fixture over the Morvin5 database of test::MorvinTest; morvin_, meldungen_, uhr_, Texte,
// Abfrage, Exec and dir_ come from that base.
class MasterSaveTest : public test::MorvinTest {
 protected:
  // Context order is database, mode, parent number; a new row takes its parent from here.
  SpeicherKontext Neu(const std::string& ueber = "1001") { return {morvin_, "Neu", ueber}; }
  // The parent "9999" appears in no expected row, so a change keeps each row's stored parent.
  SpeicherKontext Aendern() { return {morvin_, "Aendern", "9999"}; }
  // Rows come back with columns joined by "|" and Null shown as "<Null>", as the expected rows
  // show.
  Zeilen Tabelle(const std::string& sql) const { return Abfrage(morvin_, sql); }

  // The site's record of `e` for the enterprise, mode and parent of `k`: checked, then written in
  // a run; the mode afterwards back into `k`.
  static masterdata::StammdatenSpeicherergebnis StandortSpeichern(SpeicherKontext& k,
                                                                  const masterdata::StandortMaske& e) {
    // StandortStammsatz takes only the mask, so enterprise, mode and parent are handed over
    // through the global state.
    State& s = state();
    s.enterprise.AktuellerBetrieb = k.Datenbank;
    s.selection.Bearbeitungsmodus = k.Bearbeitungsmodus;
    s.selection.AktuelleUeberPNr = k.UeberPNr;
    const masterdata::StandortStammsatz satz = mdlMorvin5::StandortStammsatz(e);
    masterdata::StammdatenSpeicherergebnis ergebnis = satz.ergebnis;
    // A refused mask gives no writer, so the refusal status already in ergebnis is returned
    // unchanged.
    if (satz.schreiben) {
      // The write runs under kStandortProbe; its result decides between Gespeichert and Fehler.
      ergebnis.status = data::Schreiben(kStandortProbe, satz.schreiben, satz.uebernehmen) ? SpeicherStatus::Gespeichert
                                                                                          : SpeicherStatus::Fehler;
    }
    // A successful new site switches the state's mode to "Aendern"; copying it back lets tests
    // check the mode on the context as with the other kinds.
    k.Bearbeitungsmodus = s.selection.Bearbeitungsmodus;
    return ergebnis;
  }
};

// A culture mask with a fixed barcode, start 2025-03-01, no end date and marked current.
masterdata::KulturMaske Kultur(const std::string& nr, const std::string& name) {
  masterdata::KulturMaske e;
  e.txtNr = nr;
  e.txtName = name;
  e.txtCode = "10000008";
  e.dtpAnfang = *base::MakeDate(2025, 3, 1);
  e.dtpEnde = base::kNoDate;
  e.txtBemerkung = "Bemerkung";
  e.chbAktuell = true;
  return e;
}

// Expected row: parent 1001 from the context, short name cut to ten characters, the missing end
// date stored as 1900-01-01, -1 for current and for group, then an ID of the clock's day, month,
// year, hour, minute and second plus four digits, and the clock's time as last change.
TEST_F(MasterSaveTest, ANewCultureWritesEveryColumnAndSwitchesToChangeMode) {
  SpeicherKontext kontext = Neu();
  masterdata::KulturMaske e = Kultur("K1024", "Weihnachtsstern 13 cm");
  e.opbGruppe = true;
  EXPECT_EQ(masterdata::KulturSpeichern(kontext, e).status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(kontext.Bearbeitungsmodus, "Aendern");
  EXPECT_EQ(Tabelle("SELECT * FROM Kulturen"),
            Zeilen({"K1024|1001|Weihnachtsstern 13 cm|Weihnachts|10000008|2025-03-01|1900-01-01|Bemerkung|-1|-1|"
                    "101220241405090123|10.12.2024 14:05:09"}));
  EXPECT_TRUE(meldungen_.messages.empty());
}

// Groups check the group-name box, so a person name in a group mask does not count, and blanks
// alone count as empty; each of the six calls must be refused in both modes.
TEST_F(MasterSaveTest, AnEmptyNameIsRefusedAndNothingIsStoredForEveryKindAndFrame) {
  masterdata::PersonalMaske person;
  person.opbPerson = true;
  masterdata::PersonalMaske personalGruppe;
  personalGruppe.opbGruppe = true;
  personalGruppe.txtName = "nicht der Gruppenname";
  masterdata::TaetigkeitMaske taetigkeit;
  taetigkeit.opbTaetigkeit = true;
  masterdata::TaetigkeitMaske taetigkeitGruppe;
  taetigkeitGruppe.opbGruppe = true;
  taetigkeitGruppe.txtGruName = "   ";
  masterdata::StandortMaske standort;

  for (const char* modus : {"Neu", "Aendern"}) {
    SCOPED_TRACE(modus);
    // Each refusal: status NameFehlt, abgelehnt true, focus on the empty box, mode unchanged.
    auto pruefe = [&](masterdata::StammdatenSpeicherergebnis ergebnis, SpeicherKontext& k, const char* fokus) {
      EXPECT_EQ(ergebnis.status, SpeicherStatus::NameFehlt);
      EXPECT_TRUE(ergebnis.abgelehnt());
      EXPECT_EQ(ergebnis.fokus, fokus);
      EXPECT_EQ(k.Bearbeitungsmodus, modus);
    };
    // One context for all six calls; no refusal may change its mode.
    SpeicherKontext k{morvin_, modus, "0"};
    pruefe(masterdata::KulturSpeichern(k, Kultur("K1024", "")), k, "txtName");
    pruefe(StandortSpeichern(k, standort), k, "txtName");
    pruefe(masterdata::PersonalSpeichern(k, person), k, "txtName");
    pruefe(masterdata::PersonalSpeichern(k, personalGruppe), k, "txtGruName");
    pruefe(masterdata::TaetigkeitSpeichern(k, taetigkeit), k, "txtName");
    pruefe(masterdata::TaetigkeitSpeichern(k, taetigkeitGruppe), k, "txtGruName");
  }
  // Six refusals in each of two modes give twelve identical messages.
  EXPECT_EQ(Texte(), Zeilen(12, kNameFehlt));
  // No kind wrote a row in either mode.
  for (const char* tabelle : {"Kulturen", "Standort", "Personal", "StdTaetigkeiten"}) {
    EXPECT_TRUE(Tabelle(std::string("SELECT * FROM ") + tabelle).empty()) << tabelle;
  }
}

// An empty short name takes the first ten characters, the ü counting as one: "Grünpflanzen"
// becomes "Grünpflanz"; "Zehn Zeich" has exactly ten and stays whole; a given "Wst" is kept.
TEST_F(MasterSaveTest, ShortNameDefaultsToTheFirstTenCharactersOfTheName) {
  struct Fall {
    const char* name;
    const char* kuerzel;
    const char* erwartet;
  };
  int nr = 1000;
  for (const Fall& f :
       {Fall{"Weihnachtsstern", "", "Weihnachts"}, Fall{"Primel", "", "Primel"}, Fall{"Grünpflanzen", "", "Grünpflanz"},
        Fall{"Zehn Zeich", "", "Zehn Zeich"}, Fall{"Weihnachtsstern", "Wst", "Wst"}}) {
    SCOPED_TRACE(f.name);
    // A fresh number per case, so each save adds a new row.
    const std::string nummer = "StdT" + std::to_string(++nr);
    SpeicherKontext k = Neu();
    masterdata::TaetigkeitMaske e;
    e.opbTaetigkeit = true;
    e.txtNr = nummer;
    e.txtName = f.name;
    e.txtKuerzel = f.kuerzel;
    ASSERT_EQ(masterdata::TaetigkeitSpeichern(k, e).status, SpeicherStatus::Gespeichert);
    // Staff and activities show the default in their box; the row takes the box.
    EXPECT_EQ(e.txtKuerzel, f.erwartet);
    EXPECT_EQ(Tabelle("SELECT Kuerzel FROM StdTaetigkeiten WHERE StdTaetigkeitNr = '" + nummer + "'"),
              Zeilen({f.erwartet}));
  }
}

// The comma is the decimal sign: 12,5 × 8 gives 100 and 3,3 × 3 gives 9,9; with either box empty
// the area is Null. opbGruppe makes each row a group, Gliederungspunkt -1.
TEST_F(MasterSaveTest, SiteAreaIsLengthTimesWidthOnlyWhenBothAreGiven) {
  struct Fall {
    const char* laenge;
    const char* breite;
    const char* flaeche;  // after a new row, then after a change with the same boxes
  };
  int nr = 1000;
  for (const Fall& f :
       {Fall{"12,5", "8", "100"}, Fall{"12,5", "", "<Null>"}, Fall{"", "8", "<Null>"}, Fall{"3,3", "3", "9,9"}}) {
    SCOPED_TRACE(std::string(f.laenge) + " x " + f.breite);
    const std::string nummer = "Sta" + std::to_string(++nr);
    // Parent "0" for these new sites.
    SpeicherKontext k = Neu("0");
    masterdata::StandortMaske e;
    e.txtNr = nummer;
    e.txtName = "Haus " + nummer;
    // A distinct barcode per site.
    e.txtCode = "3" + std::to_string(nr);
    e.txtLaenge = f.laenge;
    e.txtBreite = f.breite;
    e.opbGruppe = true;
    ASSERT_EQ(StandortSpeichern(k, e).status, SpeicherStatus::Gespeichert);
    EXPECT_EQ(Tabelle("SELECT \"Fläche\", Gliederungspunkt FROM Standort WHERE StandortNr = '" + nummer + "'"),
              Zeilen({std::string(f.flaeche) + "|-1"}));
  }
  // A change with an empty width keeps the stored area.
  Exec(morvin_, "UPDATE Standort SET \"Fläche\" = 40 WHERE StandortNr = 'Sta1002'");
  // Sta1002 is the second case's row, saved with an empty width and so a Null area; the UPDATE
  // just gave it 40.
  SpeicherKontext k = Aendern();
  masterdata::StandortMaske e;
  e.txtNr = "Sta1002";
  e.txtName = "Haus neu";
  e.txtLaenge = "20";
  ASSERT_EQ(StandortSpeichern(k, e).status, SpeicherStatus::Gespeichert);
  // The name changes, but length 20 with an empty width computes no area, so the stored 40 stays.
  EXPECT_EQ(Tabelle("SELECT Standortname, \"Fläche\" FROM Standort WHERE StandortNr = 'Sta1002'"),
            Zeilen({"Haus neu|40"}));
}

TEST_F(MasterSaveTest, ALengthOrWidthThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
  // The existing row lets change mode find Sta1001, so each refusal there comes from the check and
  // not from a missing row.
  Exec(morvin_, "INSERT INTO Standort (StandortNr, Standortname, \"Fläche\") VALUES ('Sta1001', 'Haus 1', 40)");
  struct Fall {
    const char* laenge;
    const char* breite;
    const char* fokus;
    bool tausenderpunkte = false;  // the message asks for the number without thousands points
  };
  for (const char* modus : {"Neu", "Aendern"}) {
    // Two commas, a word and a lone comma are no numbers; a negative length is refused; "1e308"
    // fails in the width even with the length blank; 1e7 × 1e7 exceeds the largest amount and,
    // with equal measures, names the length; 1000000 × 1000001 names the larger width.
    for (const Fall& f :
         {Fall{"12,5,1", "8", "txtLaenge"}, Fall{"12", "acht", "txtBreite"}, Fall{",", "1", "txtLaenge"},
          // Each measure by the site editor's rule of its box, also when the other is blank.
          Fall{"-5", "8", "txtLaenge"}, Fall{"", "1e308", "txtBreite"},
          // An area beyond the largest amount: the larger measure is named.
          Fall{"1e7", "1e7", "txtLaenge"}, Fall{"1000000", "1000001", "txtBreite"},
          // A point is never read as a thousands point, and the message says so.
          Fall{"1.500", "8", "txtLaenge", true}, Fall{"12", "8.5", "txtBreite", true}}) {
      SCOPED_TRACE(std::string(modus) + " " + f.laenge + " x " + f.breite);
      // Clears the messages so Texte holds only this case's message.
      meldungen_.messages.clear();
      SpeicherKontext k{morvin_, modus, "0"};
      masterdata::StandortMaske e;
      e.txtNr = "Sta1001";
      e.txtName = "Haus geändert";
      e.txtCode = "300002";
      e.txtLaenge = f.laenge;
      e.txtBreite = f.breite;
      const masterdata::StammdatenSpeicherergebnis ergebnis = StandortSpeichern(k, e);
      EXPECT_EQ(ergebnis.status, SpeicherStatus::WerteFalsch);
      EXPECT_EQ(ergebnis.fokus, f.fokus);
      EXPECT_EQ(k.Bearbeitungsmodus, modus);
      EXPECT_EQ(Texte(),
                Zeilen(1, f.tausenderpunkte ? "Überprüfen Sie bitte Ihre Werte. Bitte geben Sie Dezimalstellen "
                                              "mit Komma und die Zahl ohne Tausenderpunkte ein."
                                            : "Überprüfen Sie bitte Ihre Werte"));
    }
  }
  // Across all cases and both modes the stored row stays as inserted.
  EXPECT_EQ(Tabelle("SELECT StandortNr, Standortname, \"Fläche\" FROM Standort"), Zeilen({"Sta1001|Haus 1|40"}));
}

TEST_F(MasterSaveTest, ABarcodeThatIsNotDigitsIsRefusedWithAMessage) {
  SpeicherKontext k = Neu();
  masterdata::KulturMaske e = Kultur("K1024", "Primel");
  // A blank inside the digits makes the barcode invalid.
  e.txtCode = "10 00";
  EXPECT_EQ(masterdata::KulturSpeichern(k, e).status, SpeicherStatus::WerteFalsch);
  // The refusal keeps mode "Neu", so the later empty-barcode save still adds a new row.
  EXPECT_EQ(k.Bearbeitungsmodus, "Neu");
  ASSERT_EQ(meldungen_.messages.size(), 1u);
  EXPECT_EQ(meldungen_.messages[0].text, "Der Barcode \"10 00\" ist ungültig: ein Barcode besteht nur aus Ziffern.");
  // A point is never read as a thousands point, and the message says so.
  e.txtCode = "4.006.381";
  EXPECT_EQ(masterdata::KulturSpeichern(k, e).status, SpeicherStatus::WerteFalsch);
  ASSERT_EQ(meldungen_.messages.size(), 2u);
  EXPECT_EQ(
      meldungen_.messages[1].text,
      "Der Barcode \"4.006.381\" ist ungültig: ein Barcode besteht nur aus Ziffern. Bitte geben Sie Dezimalstellen "
      "mit Komma und die Zahl ohne Tausenderpunkte ein.");
  // Neither refused save wrote a row.
  EXPECT_TRUE(Tabelle("SELECT * FROM Kulturen").empty());
  // An empty barcode box stores no barcode.
  e.txtCode = "";
  EXPECT_EQ(masterdata::KulturSpeichern(k, e).status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(Tabelle("SELECT Barcode FROM Kulturen"), Zeilen({"<Null>"}));
}

// A change hits every row whose number is exactly K1005, under either parent; K1006 and the
// lower-case k1005 stay. Changed rows keep their barcode (999 is not written), ID, parent and
// Gliederungspunkt (0 and -1, though opbGruppe is set), and take name, short name, start, Aktuell
// 0 and the clock's time.
TEST_F(MasterSaveTest, ChangingACultureChangesEveryRowOfItsNumberAndKeepsTheStoredKeys) {
  Exec(morvin_,
       "INSERT INTO Kulturen (KulturNr, UeberPNr, Kulturname, Barcode, Gliederungspunkt, ID, Aktuell) VALUES "
       "('K1005', '1001', 'alt', 10000005, 0, 'ID-A', -1), ('K1006', '1001', 'andere', 10000006, 0, 'ID-B', -1), "
       "('K1005', '1002', 'doppelt', 10000009, -1, 'ID-C', -1), ('k1005', '1001', 'klein', 1, 0, 'ID-D', -1)");
  SpeicherKontext k = Aendern();
  masterdata::KulturMaske e = Kultur("K1005", "Cyclamen 12 cm");
  e.txtKuerzel = "Cycl";
  e.txtCode = "999";
  e.chbAktuell = false;
  e.opbGruppe = true;
  ASSERT_EQ(masterdata::KulturSpeichern(k, e).status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(k.Bearbeitungsmodus, "Aendern");
  EXPECT_EQ(Tabelle("SELECT KulturNr, UeberPNr, Kulturname, Kuerzel, Barcode, Arbeitsbeginn, Aktuell, "
                    "Gliederungspunkt, ID, LetzteAenderung FROM Kulturen ORDER BY rowid"),
            Zeilen({"K1005|1001|Cyclamen 12 cm|Cycl|10000005|2025-03-01|0|0|ID-A|10.12.2024 14:05:09",
                    "K1006|1001|andere|<Null>|10000006|<Null>|-1|0|ID-B|<Null>",
                    "K1005|1002|Cyclamen 12 cm|Cycl|10000009|2025-03-01|0|-1|ID-C|10.12.2024 14:05:09",
                    "k1005|1001|klein|<Null>|1|<Null>|-1|0|ID-D|<Null>"}));
}

// Only the first P1001 row in rowid order changes; the second keeps every column. Barcode "1" is
// not written, ID and Gliederungspunkt stay, and the cleared current box gives 0.
TEST_F(MasterSaveTest, StaffAndActivitiesChangeOnlyTheFirstRowOfTheirNumber) {
  Exec(morvin_,
       "INSERT INTO Personal (PersonalNr, Name, Vorname, Strasse, Barcode, Aktuell, Gliederungspunkt, ID) VALUES "
       "('P1001', 'Alt', 'Anna', 'Weg 1', 200001, -1, 0, 'ID-A'), ('P1001', 'Zweit', 'Berta', 'Weg 2', 200002, -1, 0, "
       "'ID-B')");
  SpeicherKontext k = Aendern();
  masterdata::PersonalMaske e;
  e.opbPerson = true;
  e.txtNr = "P1001";
  e.txtName = "Neumann";
  e.txtVorname = "Anna";
  e.txtKuerzel = "AN";
  e.txtStrasse = "Gartenstraße 3";
  e.txtPostleitzahl = "12345";
  e.txtOrt = "Blumenau";
  e.txtTelefon = "0123 456";
  e.dtpGeburtstag = *base::MakeDate(1980, 5, 17);
  e.txtBemerkungen = "Teilzeit";
  e.txtCode = "1";
  e.chbAktuell = false;
  ASSERT_EQ(masterdata::PersonalSpeichern(k, e).status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(Tabelle("SELECT PersonalNr, Name, Vorname, Kuerzel, Strasse, Postleitzahl, Ort, Telefon, Geburtstag, "
                    "Bemerkungen, Barcode, Aktuell, Gliederungspunkt, ID FROM Personal ORDER BY rowid"),
            Zeilen({"P1001|Neumann|Anna|AN|Gartenstraße 3|12345|Blumenau|0123 456|1980-05-17|Teilzeit|200001|0|0|ID-A",
                    "P1001|Zweit|Berta|<Null>|Weg 2|<Null>|<Null>|<Null>|<Null>|<Null>|200002|-1|0|ID-B"}));
}

// New rows are current (-1) although the box is cleared. The person's short name defaults to
// "Müller", no birthday becomes 1900-01-01, the unset remark is stored as empty text and the
// group-name box is ignored; the group takes its name from txtGruName and leaves the person
// columns Null.
TEST_F(MasterSaveTest, NewStaffAndActivityRowsAreCurrentAndGroupsGetNoPersonColumns) {
  SpeicherKontext k = Neu("1000");
  masterdata::PersonalMaske person;
  person.opbPerson = true;
  person.txtNr = "P1011";
  person.txtName = "Müller";
  person.txtVorname = "Max";
  person.txtStrasse = "Am Hang 2";
  person.dtpGeburtstag = base::kNoDate;
  person.txtCode = "200011";
  person.chbAktuell = false;
  person.txtGruName = "nicht gespeichert";
  ASSERT_EQ(masterdata::PersonalSpeichern(k, person).status, SpeicherStatus::Gespeichert);
  EXPECT_EQ(k.Bearbeitungsmodus, "Aendern");

  // A new context in "Neu" mode, because the first save switched k to "Aendern".
  k = Neu("0");
  masterdata::PersonalMaske gruppe;
  gruppe.opbGruppe = true;
  gruppe.txtNr = "P1012";
  gruppe.txtName = "nicht gespeichert";
  gruppe.txtVorname = "nicht gespeichert";
  gruppe.txtGruName = "Saisonkräfte";
  gruppe.txtGruBemerkung = "Sommer";
  gruppe.txtGruCode = "200012";
  gruppe.chbGruAktuell = false;
  ASSERT_EQ(masterdata::PersonalSpeichern(k, gruppe).status, SpeicherStatus::Gespeichert);
  // The default short name is written back into the group's short-name box.
  EXPECT_EQ(gruppe.txtGruKuerzel, "Saisonkräf");

  // Both saves fall in the same clock second, so their IDs differ only in the last four digits.
  EXPECT_EQ(Tabelle("SELECT PersonalNr, UeberPNr, Name, Vorname, Kuerzel, Strasse, Geburtstag, Bemerkungen, Barcode, "
                    "Aktuell, Gliederungspunkt, ID, LetzteAenderung FROM Personal ORDER BY rowid"),
            Zeilen({"P1011|1000|Müller|Max|Müller|Am Hang 2|1900-01-01||200011|-1|0|101220241405090123|"
                    "10.12.2024 14:05:09",
                    "P1012|0|Saisonkräfte|<Null>|Saisonkräf|<Null>|<Null>|Sommer|200012|-1|-1|101220241405094567|"
                    "10.12.2024 14:05:09"}));

  k = Neu("1002");
  masterdata::TaetigkeitMaske taetigkeit;
  taetigkeit.opbGruppe = true;
  taetigkeit.txtNr = "StdT1020";
  taetigkeit.txtGruName = "Pflege";
  taetigkeit.txtGruKuerzel = "Pfl";
  taetigkeit.txtGruBemerkungen = "Gruppe";
  taetigkeit.txtGruCode = "400058";
  ASSERT_EQ(masterdata::TaetigkeitSpeichern(k, taetigkeit).status, SpeicherStatus::Gespeichert);
  // An activity group takes name, short name, remarks and barcode from its Gru boxes and is stored
  // as current and as a group.
  EXPECT_EQ(Tabelle("SELECT StdTaetigkeitNr, UeberPNr, \"Tätigkeiten\", Kuerzel, Bemerkungen, Barcode, Aktuell, "
                    "Gliederungspunkt FROM StdTaetigkeiten"),
            Zeilen({"StdT1020|1002|Pflege|Pfl|Gruppe|400058|-1|-1"}));
}

TEST_F(MasterSaveTest, SavingTwiceFromAnOpenWindowAddsOneRowAndThenChangesIt) {
  // Through the enterprise's state, as the editors call it.
  state().enterprise.AktuellerBetrieb = morvin_;
  state().selection.Bearbeitungsmodus = "Neu";
  state().selection.AktuelleUeberPNr = "1001";
  masterdata::PersonalMaske e;
  e.opbPerson = true;
  e.txtNr = "P1011";
  e.txtName = "";
  e.txtCode = "200011";
  // The refused first save keeps the state's mode at "Neu".
  EXPECT_TRUE(mdlMorvin5::StammdatensatzSpeichern(e).abgelehnt());
  EXPECT_EQ(state().selection.Bearbeitungsmodus, "Neu");
  e.txtName = "Schulz";
  // This save adds the row and writes the default short name "Schulz" into e.txtKuerzel, which the
  // third save writes again, so the short name stays "Schulz" after the name becomes "Schulze".
  EXPECT_FALSE(mdlMorvin5::StammdatensatzSpeichern(e).abgelehnt());
  EXPECT_EQ(state().selection.Bearbeitungsmodus, "Aendern");
  e.txtName = "Schulze";
  e.chbAktuell = false;
  // Moves the clock so the change's LetzteAenderung differs from the creation time kept in the ID.
  uhr_.jetzt = base::MakeDateTime(2024, 12, 11, 0, 0, 0);
  EXPECT_FALSE(mdlMorvin5::StammdatensatzSpeichern(e).abgelehnt());
  // Still one row: the third save changed it, with Aktuell 0, the first save's ID and the moved
  // clock's time.
  EXPECT_EQ(Tabelle("SELECT Name, Kuerzel, Aktuell, ID, LetzteAenderung FROM Personal"),
            Zeilen({"Schulze|Schulz|0|101220241405090123|11.12.2024 00:00:00"}));
  // Only the refused first save produced a message.
  EXPECT_EQ(Texte(), Zeilen({kNameFehlt}));
}

TEST_F(MasterSaveTest, IdsOfTheSameSecondDifferInTheirRandomDigitsAndMidnightGivesZeros) {
  // At midnight the time digits of the ID are all zeros.
  uhr_.jetzt = base::MakeDateTime(2025, 1, 2, 0, 0, 0);
  for (const char* nr : {"K1001", "K1002"}) {
    SpeicherKontext k = Neu();
    ASSERT_EQ(masterdata::KulturSpeichern(k, Kultur(nr, "Primel")).status, SpeicherStatus::Gespeichert);
  }
  // Two saves in the same second get IDs that differ only in the last four digits.
  EXPECT_EQ(Tabelle("SELECT ID FROM Kulturen ORDER BY rowid"), Zeilen({"020120250000000123", "020120250000004567"}));
}

// A change of a number with no row gives NichtGefunden, counts as a refusal and writes one message
// containing "nicht gefunden", for cultures and staff alike.
TEST_F(MasterSaveTest, AChangeWhoseRowIsGoneIsReportedInsteadOfLostSilently) {
  for (const char* baum : {"Kulturen", "Personal"}) {
    SCOPED_TRACE(baum);
    meldungen_.messages.clear();
    SpeicherKontext k = Aendern();
    masterdata::StammdatenSpeicherergebnis ergebnis;
    if (std::string(baum) == "Kulturen") {
      ergebnis = masterdata::KulturSpeichern(k, Kultur("K1077", "Primel"));
    } else {
      masterdata::PersonalMaske e;
      e.opbPerson = true;
      e.txtNr = "P1077";
      e.txtName = "Schulz";
      ergebnis = masterdata::PersonalSpeichern(k, e);
    }
    EXPECT_EQ(ergebnis.status, SpeicherStatus::NichtGefunden);
    EXPECT_TRUE(ergebnis.abgelehnt());
    ASSERT_EQ(meldungen_.messages.size(), 1u);
    EXPECT_NE(meldungen_.messages[0].text.find("nicht gefunden"), std::string::npos);
  }
}

TEST_F(MasterSaveTest, OtherModesOrNoChosenFrameStoreNothing) {
  // The mode is compared exactly: lower-case "neu" saves nothing and leaves the mode as it was.
  SpeicherKontext k{morvin_, "neu", "0"};
  EXPECT_EQ(masterdata::KulturSpeichern(k, Kultur("K1001", "Primel")).status, SpeicherStatus::Nichts);
  EXPECT_EQ(k.Bearbeitungsmodus, "neu");
  k = Neu();
  masterdata::TaetigkeitMaske e;
  e.txtName = "Topfen";
  // A mask with neither frame chosen saves nothing, yet the mode still ends as "Aendern", as
  // checked next.
  EXPECT_EQ(masterdata::TaetigkeitSpeichern(k, e).status, SpeicherStatus::Nichts);
  EXPECT_EQ(k.Bearbeitungsmodus, "Aendern");
  EXPECT_TRUE(Tabelle("SELECT * FROM StdTaetigkeiten").empty());
  EXPECT_TRUE(meldungen_.messages.empty());
}

TEST_F(MasterSaveTest, ADatabaseFailureIsReportedAndLeavesNothingHalfWritten) {
  Exec(morvin_, "INSERT INTO Kulturen (KulturNr, Kulturname) VALUES ('K1001', 'a'), ('K1001', 'b')");
  // The second row of the change fails: the first must not stay changed either.
  Exec(morvin_,
       "CREATE TRIGGER sperre BEFORE UPDATE ON Kulturen WHEN old.Kulturname = 'b' "
       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
  SpeicherKontext k = Aendern();
  // The trigger aborts the update of row 'b'; row 'a' keeps its name too, so a change of all rows
  // of a number is written all-or-nothing.
  EXPECT_EQ(masterdata::KulturSpeichern(k, Kultur("K1001", "neu")).status, SpeicherStatus::Fehler);
  EXPECT_EQ(Tabelle("SELECT Kulturname FROM Kulturen ORDER BY rowid"), Zeilen({"a", "b"}));
  // One message reports the failure.
  EXPECT_EQ(meldungen_.messages.size(), 1u);

  k = Neu();
  // A database path with no file behind it gives Fehler and keeps the mode at "Neu".
  k.Datenbank = dir_.Join("fehlt.mdb");
  EXPECT_EQ(masterdata::KulturSpeichern(k, Kultur("K1002", "neu")).status, SpeicherStatus::Fehler);
  EXPECT_EQ(k.Bearbeitungsmodus, "Neu");
}

}  // namespace
}  // namespace tolvar
