// The culture data window in material mode: materials dragged onto the phases with their
// quantities, rows edited, deleted and saved.
#include <algorithm>

#include "culture/ui/bewegungsdaten_fixture.h"
#include "platform/ui/builders.h"
#include "platform/ui/datecontrols.h"
#include "support/ui_input.h"

namespace tolvar::test {
namespace {

// Dereferences what MakeDate returns without a check, so every call in this file passes a real
// calendar day such as the phase bounds 01.07.2024 and 06.12.2024.
base::Date Tag(int j, int m, int t) { return *base::MakeDate(j, m, t); }

// Steps of the material mode of the culture data window, built on the shared window fixture with
// the sample enterprise open.
class Materialmodus : public BewegungsdatenFenster {
 protected:
  // Culture K1003 is the default because its phases give the stored material rows and dates
  // checked below. The frame check makes a click that leaves the window in phase mode fail here
  // rather than in a later step.
  void Betreten(const char* kultur = "K1003") {
    KulturWaehlen(kultur);
    ASSERT_TRUE(test::Click(form->cmbMaterial));
    ASSERT_TRUE(form->fraMaterial->isVisibleTo(form)) << "a click on cmbMaterial shows fraMaterial";
  }
  // Rows come back as "MaNr|Menge|Datum", for example "M1025|0,06|2024-07-01". Ordering by date
  // and then rowid keeps rows of the same day in the order they were stored.
  std::vector<std::string> Gespeichert(const char* kultur = "K1003") {
    return Abfragezeilen(Tolvar(), std::string("SELECT MaNr, Menge, Datum FROM Material WHERE KulturNr = '") + kultur +
                                       "' ORDER BY Datum, rowid");
  }
  // Returned by reference so a test can change Bezug or Einheit in the shared master list before a
  // drop reads them. An unknown number records a failure and hands back the first record, so the
  // list must not be empty.
  MaterialSatz& Material(const char* nr) {
    for (MaterialSatz& m : state().masters.MaterialListe) {
      if (m.MaterialNr == nr) return m;
    }
    ADD_FAILURE() << nr;
    return state().masters.MaterialListe.front();
  }
  // The material grid: row 0 is the header; the sample culture K1003 gives 6 stored data rows, so
  // 7 rows in all.
  ui::Grid* Gitter() { return form->dtgMaterial; }
};

// With a group chosen, cmbMaterial keeps the phase info frame shown and empties the culture label.
// A culture with phases then fills the boxes from its first phase.
TEST_F(Materialmodus, EnteredOnlyForACultureWithPhases) {
  KulturWaehlen("K1001");
  form->lblKultur->setText(QStringLiteral("alt"));
  ASSERT_TRUE(test::Click(form->cmbMaterial));
  EXPECT_TRUE(form->fraPhasenInfo->isVisibleTo(form));
  EXPECT_TRUE(form->lblKultur->text().isEmpty()) << "a click on cmbMaterial with a group chosen empties lblKultur";

  Betreten();
  EXPECT_EQ(form->lblPhasenUeberschriftMaterial->text(), QStringLiteral("Weihnachtsstern 13 cm"));
  EXPECT_EQ(form->txtNameMaterial->text(), QStringLiteral("Bewurzelung"));
  EXPECT_EQ(form->txtMengeMaterial->text(), QStringLiteral("6000"));
  EXPECT_EQ(form->txtMaterialFlaeche->text(), QStringLiteral("60"));
  EXPECT_EQ(GitterZeile(Gitter(), 0, 4), "Materialien|Datum|Einheiten|Bezugsgröße");
  EXPECT_EQ(Gitter()->Rows(), 7);
  EXPECT_EQ(GitterZeile(Gitter(), 1, 4), "Topf 13 cm mit ED73|29.07.2024|6000|je Pflanze");
}

// bezug picks the reference kind and einheit the units per reference; pflanzen and flaeche go into
// the boxes, menge and text are the expected cells. For example 1,5 × 5000 plants gives 7500, 2 ×
// 5000 / 1000 gives 10, 2 × 250 / 1000 gives 0,5, and 0,05 × 200 Nm² gives 10.
TEST_F(Materialmodus, DroppedQuantityByReferenceUnit) {
  struct Fall {
    const char* nr;
    int bezug;
    const char* einheit;
    const char* pflanzen;
    const char* flaeche;
    const char* menge;
    const char* text;
  };
  const std::vector<Fall> faelle = {
      {"M1014", 1, "1,5", "5000", "", "7500", "Liter"},
      {"M1014", 2, "2", "5000", "", "10", "m³"},
      {"M1010", 2, "2", "5000", "", "10", "je 1000 Pflanzen"},
      {"M1010", 4, "2", "", "250", "0,5", "je 1000 Nm²"},
      {"M1022", 3, "0,05", "", "200", "10", "je Nm²"},
      {"M1020", 1, "1", "", "250", "", "je Pflanze"},  // no plants: no quantity
      {"M1020", 0, "1", "5000", "250", "", ""},
  };
  Betreten();
  // Each drop appends one row at the end, so the next case's row is one further down.
  int zeile = Gitter()->Rows();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.nr) + " " + std::to_string(f.bezug));
    // Changed in the state before the drop, so the drop reads these values and not the stored
    // ones.
    Material(f.nr).Bezug = static_cast<int16_t>(f.bezug);
    Material(f.nr).Einheit = f.einheit;
    ASSERT_TRUE(test::TypeInto(form->txtMengeMaterial, QString::fromLatin1(f.pflanzen)));
    ASSERT_TRUE(test::TypeInto(form->txtMaterialFlaeche, QString::fromLatin1(f.flaeche)));
    Ziehen(form->trvMaterial, QString::fromLatin1(f.nr), Gitter());
    // The date of a dropped row is the start of the phase shown, here 01.07.2024 of the first
    // phase.
    EXPECT_EQ(Gitter()->TextMatrix(zeile, 1), QStringLiteral("01.07.2024"));
    EXPECT_EQ(ui::S(Gitter()->TextMatrix(zeile, 2)), f.menge);
    EXPECT_EQ(ui::S(Gitter()->TextMatrix(zeile, 3)), f.text);
    EXPECT_TRUE(Markiert(Gitter(), zeile, 3));
    EXPECT_EQ(Gitter()->Col(), 0);
    ++zeile;
  }
  // Six rows were loaded, and each case adds one, so 13.
  EXPECT_EQ(state().culture.AnzahlKulturMaterialien, 6 + static_cast<int>(faelle.size()));
}

TEST_F(Materialmodus, RootAndGroupDrops) {
  Betreten();
  int gezeigt = 0;
  // Only materials that are no heading and stand in the tree count; a drop of the root "Material"
  // adds one row for each of them.
  for (const MaterialSatz& m : state().masters.MaterialListe) gezeigt += !m.Gliederungspunkt && m.ImBaum ? 1 : 0;
  Ziehen(form->trvMaterial, QStringLiteral("Material"), Gitter());
  EXPECT_EQ(Gitter()->Rows(), 7 + gezeigt);
  EXPECT_EQ(Gitter()->TextMatrix(7, 0), QStringLiteral("Topf 9 cm"));
  EXPECT_TRUE(Markiert(Gitter(), Gitter()->Rows() - 1, 3));

  // A group drop adds its members in tree order, so the last four rows run from "Topf 9 cm" to
  // "Topf 14 cm".
  Ziehen(form->trvMaterial, QStringLiteral("M1007"), Gitter());  // the pots of the group
  const int ende = Gitter()->Rows();
  EXPECT_EQ(GitterZeile(Gitter(), ende - 4, 1), "Topf 9 cm");
  EXPECT_EQ(GitterZeile(Gitter(), ende - 1, 1), "Topf 14 cm");
  form->txtNameMaterial->clear();  // no phase shown: nothing is added
  Ziehen(form->trvMaterial, QStringLiteral("M1010"), Gitter());
  EXPECT_EQ(Gitter()->Rows(), ende);
}

TEST_F(Materialmodus, ChoosingAPhaseMarksItsRowsAndEmptiesTheBoxes) {
  Betreten();
  // Phase index 2 gets area "0", which the box shows as empty.
  state().culture.PhasenListe[2].Flaeche = "0";
  ASSERT_TRUE(test::ClickNode(form->trvPhasenMaterial, QStringLiteral("K1003_2")));
  EXPECT_EQ(form->txtNameMaterial->text(), QStringLiteral("Topfkultur eng"));
  EXPECT_TRUE(form->txtMaterialFlaeche->text().isEmpty());  // not the area of the phase shown before
  for (int r = 1; r < Gitter()->Rows(); ++r) {
    // A row is marked exactly when its date lies inside the chosen phase, 29.07.2024 to
    // 15.09.2024; GitterDatum reads the cell text as a date.
    const auto d = culture::GitterDatum(ui::S(Gitter()->TextMatrix(r, 1)));
    ASSERT_TRUE(d);
    EXPECT_EQ(Markiert(Gitter(), r, 3), *d >= Tag(2024, 7, 29) && *d <= Tag(2024, 9, 15)) << r;
  }
}

// A phase start that could not be read (damaged data) is no date in the material mode: the
// phase shows no start and no area (counted over days that are not known), marks no row, and a
// material dropped on it gets an empty date and no quantity per area.
TEST_F(Materialmodus, APhaseStartThatCouldNotBeReadGivesNoDateNoAreaAndNoMarks) {
  // Written into the table before the mode is entered, so the culture is read with the damaged
  // start.
  Exec(Tolvar(), "UPDATE KulturPhasen SET Anfang = 'kein Datum' WHERE KP_ID = 'K1003_2'");
  prompts->AnswerMsgBox(ui::msgbox::Ok);  // the unread date is said when the culture is chosen
  Betreten();
  ASSERT_TRUE(test::ClickNode(form->trvPhasenMaterial, QStringLiteral("K1003_2")));
  EXPECT_EQ(form->txtNameMaterial->text(), QStringLiteral("Topfkultur eng"));
  EXPECT_TRUE(form->txtBeginnMaterial->text().isEmpty());
  EXPECT_EQ(form->txtEndeMaterial->text(), QStringLiteral("15.09.2024"));
  EXPECT_TRUE(form->txtMaterialFlaeche->text().isEmpty()) << ui::S(form->txtMaterialFlaeche->text());
  // Column 0 alone is enough: Markiert needs every column up to the one given, and no row may have
  // even its first cell marked.
  for (int r = 1; r < Gitter()->Rows(); ++r) EXPECT_FALSE(Markiert(Gitter(), r, 0)) << r;
  Material("M1022").Bezug = 3;
  Material("M1022").Einheit = "0,05";
  const int zeile = Gitter()->Rows();
  Ziehen(form->trvMaterial, QStringLiteral("M1022"), Gitter());
  ASSERT_EQ(Gitter()->Rows(), zeile + 1);
  // Cutting off the material name leaves "|date|units|text": an empty date and empty units, while
  // the reference text stays.
  EXPECT_EQ(GitterZeile(Gitter(), zeile, 4).substr(ui::S(Gitter()->TextMatrix(zeile, 0)).size()), "|||je Nm²");
}

// The plants and area a drop computes with are those of the phase shown, on entering the mode
// and on choosing another culture while it is shown. A phase with 0 plants and area 0 shows
// both boxes empty, and a dropped material that needs them gets an empty quantity, which
// stays empty through a save and a reload.
TEST_F(Materialmodus, DropsComputeWithThePlantsAndAreaOfTheCultureShown) {
  // The first phase of K1004 gets 0 plants and area 0, so both boxes show empty.
  Exec(Tolvar(), "UPDATE KulturPhasen SET AnzahlPflanzen = '0', \"Fläche\" = '0' WHERE KP_ID = 'K1004_1'");
  MainWindowShown();
  form->Show();
  ASSERT_TRUE(ActivateWindowOf(form));
  for (const char* kultur : {"K1003", "K1004"}) form->trvKulturen->EnsureVisible(QString::fromLatin1(kultur));
  // The true pass chooses K1004 while the mode stays shown; the false pass leaves the mode and
  // enters it again. Rows stored in the first pass stay in the table for the second.
  for (const bool imModus : {true, false}) {
    SCOPED_TRACE(imModus ? "culture chosen in the mode" : "mode entered");
    ASSERT_TRUE(ClickNode(form->trvKulturen, QStringLiteral("K1003")));
    ASSERT_TRUE(Click(form->cmbMaterial));
    ASSERT_TRUE(form->fraMaterial->isVisibleTo(form)) << "a click on cmbMaterial shows fraMaterial";
    ASSERT_EQ(form->txtMaterialFlaeche->text(), QStringLiteral("60"));
    if (!imModus) {
      ASSERT_TRUE(Click(form->cmbAbbruchMaterial));
    }
    ASSERT_TRUE(ClickNode(form->trvKulturen, QStringLiteral("K1004")));
    if (!imModus) {
      ASSERT_TRUE(Click(form->cmbMaterial));
    }
    ASSERT_TRUE(form->fraMaterial->isVisibleTo(form))
        << (imModus ? "choosing a culture keeps fraMaterial shown" : "a click on cmbMaterial shows fraMaterial");
    EXPECT_EQ(form->txtNameMaterial->text(), QStringLiteral("Jungpflanzen"));
    EXPECT_TRUE(form->txtMengeMaterial->text().isEmpty());
    EXPECT_TRUE(form->txtMaterialFlaeche->text().isEmpty());
    const int zeile = Gitter()->Rows();
    for (const char* nr : {"M1024", "M1020"}) {  // 1 unit per Nm², 1 unit per plant
      form->trvMaterial->EnsureVisible(QString::fromLatin1(nr));
      ASSERT_TRUE(DragNodeTo(form->trvMaterial, QString::fromLatin1(nr), Gitter()));
    }
    EXPECT_EQ(Gitter()->TextMatrix(zeile, 2), QString());
    EXPECT_EQ(Gitter()->TextMatrix(zeile + 1, 2), QString());
    MaterialSpeichern();
    const auto gespeichert = Gespeichert("K1004");
    // An empty quantity is stored as an empty Menge. The second pass stores another M1024 row, so
    // its count rises from 1 to 2.
    EXPECT_EQ(std::count(gespeichert.begin(), gespeichert.end(), "M1024||2024-06-10"), imModus ? 1 : 2);
    ASSERT_TRUE(Click(form->cmbAbbruchMaterial));
    ASSERT_TRUE(Click(form->cmbMaterial));  // read back from the table
    int leer = 0;
    for (int r = 1; r < Gitter()->Rows(); ++r) {
      if (Gitter()->TextMatrix(r, 1) == QStringLiteral("10.06.2024")) leer += Gitter()->TextMatrix(r, 2).isEmpty();
    }
    // Each pass adds an M1024 and an M1020 row without units, so 2 empty cells after the first
    // pass and 4 after the second.
    EXPECT_EQ(leer, imModus ? 2 : 4);
    ASSERT_TRUE(Click(form->cmbAbbruchMaterial));
  }
}

TEST_F(Materialmodus, SaveDeleteAndLeavingWithoutSaving) {
  Betreten();
  // Reference kind 4 counts per 1000 Nm², so with area 60 from phase 1 the stored quantity is
  // 0,06.
  Material("M1025").Bezug = 4;
  Ziehen(form->trvMaterial, QStringLiteral("M1025"), Gitter());
  // Cancelling drops the unsaved row; the reload shows the 7 stored rows again.
  ASSERT_TRUE(test::Click(form->cmbAbbruchMaterial));
  EXPECT_TRUE(form->fraPhasenInfo->isVisibleTo(form));
  ASSERT_TRUE(test::Click(form->cmbMaterial));
  EXPECT_EQ(Gitter()->Rows(), 7);  // the unsaved row is gone

  Ziehen(form->trvMaterial, QStringLiteral("M1025"), Gitter());
  MaterialSpeichern();
  EXPECT_EQ(Gespeichert().size(), 7u);
  EXPECT_EQ(Gespeichert().front(), "M1025|0,06|2024-07-01");
  EXPECT_EQ(Gitter()->TextMatrix(1, 3), QStringLiteral("je 1000Nm²"));  // the stored form of the text

  // Without a marked row the delete button stores nothing.
  ASSERT_TRUE(test::Click(form->cmbLoeschenMaterial));  // nothing marked
  EXPECT_EQ(Gespeichert().size(), 7u);
  // A double click on column 0 marks its row. Deleting then stores the rows left without a
  // question, so the oldest remaining row, M1017 of 29.07.2024, comes first.
  ASSERT_TRUE(test::DoubleClickCell(Gitter(), 1, 0));
  EXPECT_TRUE(Markiert(Gitter(), 1, 3));
  MaterialSpeichern(form->cmbLoeschenMaterial);
  EXPECT_TRUE(prompts->shown().empty());  // no question
  const auto danach = Gespeichert();
  EXPECT_EQ(danach.size(), 6u);
  EXPECT_EQ(danach.front(), "M1017|6000|2024-07-29");
}

TEST_F(Materialmodus, CellsTakeCalendarDatesAndTypedValues) {
  Betreten();
  ASSERT_TRUE(test::DoubleClickCell(Gitter(), 2, 1));
  EXPECT_TRUE(form->movMaterial->isVisibleTo(form));
  // The calendar is bounded by the culture's first start and last end.
  EXPECT_EQ(form->movMaterial->MinDate(), Tag(2024, 7, 1));
  EXPECT_EQ(form->movMaterial->MaxDate(), Tag(2024, 12, 6));
  ASSERT_TRUE(test::ClickDate(form->movMaterial, Tag(2024, 8, 2)));
  EXPECT_EQ(Gitter()->TextMatrix(2, 1), QStringLiteral("02.08.2024"));
  EXPECT_EQ(Gitter()->Col(), 2);
  EXPECT_FALSE(form->movMaterial->isVisibleTo(form));

  ASSERT_TRUE(test::DoubleClickCell(Gitter(), 2, 2));  // column 2 is emptied
  EXPECT_TRUE(Gitter()->TextMatrix(2, 2).isEmpty());
  // Only digits and the comma pass the key filter, so "/", "." and "x" are dropped and "12,5" is
  // left.
  GitterTippen("1/2.,5x");
  EXPECT_EQ(Gitter()->TextMatrix(2, 2), QStringLiteral("12,5"));
  // Enter in the units column goes on to column 0 of the next row.
  GitterTippen("\r");
  EXPECT_EQ(Gitter()->Row(), 3);
  EXPECT_EQ(Gitter()->Col(), 0);
  ASSERT_TRUE(test::ClickCell(Gitter(), 3, 1));
  GitterTippen("\b\b\b\b\b\b\b\b\b\b");
  // The date column lets digits and the period through but not the comma, and it has no length
  // limit, so the text becomes "0108.20245". Enter there moves on to column 2.
  GitterTippen("01,08.20245");
  EXPECT_EQ(Gitter()->TextMatrix(3, 1), QStringLiteral("0108.20245"));
  GitterTippen("\r");
  EXPECT_EQ(Gitter()->Col(), 2);
}

// The units cell takes digits and the comma; a save refuses what is then no amount and
// stores nothing, naming the material. An emptied cell is missing data and is stored.
TEST_F(Materialmodus, SaveRefusesUnitsThatAreNoAmount) {
  struct Fall {
    const char* getippt;
    const char* angezeigt;
    bool abgelehnt;
  };
  Betreten();
  const QString name = Gitter()->TextMatrix(2, 0);
  // "abc" passes nothing and leaves an empty cell; "-5" loses its sign; "1e308" loses the "e".
  // Only "1,2,3" passes the filter and still is no number, so only it is refused.
  for (const Fall& f : {Fall{"abc", "", false}, Fall{"1,2,3", "1,2,3", true}, Fall{"-5", "5", false},
                        Fall{"1e308", "1308", false}, Fall{"", "", false}, Fall{"12,5", "12,5", false}}) {
    SCOPED_TRACE(f.getippt);
    ASSERT_TRUE(test::DoubleClickCell(Gitter(), 2, 2));  // column 2 is emptied
    GitterTippen(f.getippt);
    ASSERT_EQ(Gitter()->TextMatrix(2, 2), QString::fromUtf8(f.angezeigt));
    // A snapshot of the whole table, so a refused save can be shown to have written nothing.
    const std::string vorher = Tabelleninhalt(Tolvar(), "Material");
    const std::size_t gezeigt = Meldungen().size();
    if (f.abgelehnt) {
      prompts->AnswerMsgBox(ui::msgbox::Ok);
      ClickFor(form->cmbSpeichernMaterial, ShowsAMessage(*prompts));
    } else {
      MaterialSpeichern();
    }
    if (!f.abgelehnt) {
      EXPECT_EQ(Meldungen().size(), gezeigt);
      EXPECT_EQ(Gitter()->TextMatrix(2, 2), QString::fromUtf8(f.angezeigt));  // an empty cell stays empty
      continue;
    }
    ASSERT_EQ(Meldungen().size(), gezeigt + 1);
    EXPECT_EQ(Meldungen().back(), QStringLiteral("Die Einheiten des Materials \"") + name +
                                      QStringLiteral("\" müssen eine Zahl von 0 bis 1.000.000.000.000 sein. Die "
                                                     "Materialien wurden nicht gespeichert."));
    EXPECT_EQ(Tabelleninhalt(Tolvar(), "Material"), vorher);
    // The refused text stays in the cell for the user to correct.
    EXPECT_EQ(Gitter()->TextMatrix(2, 2), QStringLiteral("1,2,3"));
  }
}

}  // namespace
}  // namespace tolvar::test
