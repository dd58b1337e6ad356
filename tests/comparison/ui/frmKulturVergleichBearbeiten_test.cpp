// The comparison-culture editor on result databases built in code: the tree, the modes,
// saving, deleting, the cost boxes' key filter, and import and export by drag and drop.
#include "comparison/ui/frmKulturVergleichBearbeiten.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <source_location>

#include "comparison/comparison_cultures.h"
#include "comparison/ui/vergleich_fenster_fixture.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "support/file_faults.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"

namespace tolvar::test {
namespace {

using Texte = std::vector<std::string>;
// Builds the tree's key for a culture through comparison::Schluessel, with the number passed as
// text, so Key("K1", 1) is Schluessel("K1", "1"). A stored row's key changes whenever a save or
// delete renumbers the table.
QString Key(const std::string& kultur, int nr) { return ui::Q(comparison::Schluessel(kultur, std::to_string(nr))); }
// The root node's key. It shows the text "Kulturen"; clicking it loads nothing, deleting it
// deletes nothing, and dropping it onto a list lists every culture under it.
const QString kWurzel = QStringLiteral("Kultur");
// The writer of the editor's save, as it is declared.
constexpr const char* kSpeichern = "Vergleichskulturen bearbeiten: Speichern";

// Each test starts from the base fixture's own result database `eigene` holding K0, K1 and K2 with
// Nr 0, 1 and 2. The click helpers fail at the caller's line unless the click ran the named writer
// and it wrote.
class BearbeitenTest : public VergleichFensterTest {
 protected:
  // The base setup runs first because the rows go into its file `eigene`.
  void SetUp() override {
    VergleichFensterTest::SetUp();
    for (int i = 0; i < 3; ++i) ZeileEinfuegen(eigene, Beispielkultur(i, "K" + std::to_string(i)));
  }
  // Returns the form from frmKulturVergleichBearbeiten::instanz() after showing it, not a new
  // object; the loops below call Unload at the end of each case before opening it again.
  frmKulturVergleichBearbeiten& Oeffnen() {
    frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
    f.Show();
    return f;
  }
  static void Klicken(frmKulturVergleichBearbeiten& f, const QString& key) {
    // ui::S turns the key into text for the failure message.
    ASSERT_TRUE(ClickNode(f.trvKulturvergleich, key)) << ui::S(key);
  }
  // Drags the node `key` of the tree onto `liste` with the mouse.
  static void Ziehen(frmKulturVergleichBearbeiten& f, const QString& key, ui::Grid* liste) {
    // Dropping the root lists every culture of the tree; dropping a single node lists that one
    // culture, once for each drop.
    ASSERT_TRUE(DragNodeTo(f.trvKulturvergleich, key, liste)) << ui::S(key);
  }
  // A click on "Speichern" stores the culture the boxes show: a run of the editor's writer that
  // wrote, or the step fails at the caller's line naming the writer.
  static void Speichern(frmKulturVergleichBearbeiten& f, std::source_location where = std::source_location::current()) {
    // StoresThrough(kSpeichern) requires a run of the editor's save that wrote, so a click
    // answered by a refusal message fails this step. `where` reports the test's own line, not this
    // one.
    ClickFor(f.cmbSpeichern, StoresThrough(kSpeichern), where);
  }
  // A click on "Löschen" deletes the culture chosen in the tree.
  static void Loeschen(frmKulturVergleichBearbeiten& f, std::source_location where = std::source_location::current()) {
    // Requires a run of the delete's writer; a click that deletes nothing is done with a plain
    // Click instead.
    ClickFor(f.cmbLoeschen, StoresThrough("Vergleichskulturen bearbeiten: Löschen"), where);
  }
  // A click on the import's or the export's button transfers the cultures listed for it.
  static void Importieren(frmKulturVergleichBearbeiten& f,
                          std::source_location where = std::source_location::current()) {
    // The list must hold at least one culture or the click writes nothing; the empty list at the
    // end of the double-drop test uses a plain Click for that reason.
    ClickFor(f.cmbAuswahlImport, StoresThrough("Vergleichskulturen bearbeiten: Import"), where);
  }
  static void Exportieren(frmKulturVergleichBearbeiten& f,
                          std::source_location where = std::source_location::current()) {
    // Like Importieren, for the export's list and writer.
    ClickFor(f.cmbAuswahlExport, StoresThrough("Vergleichskulturen bearbeiten: Export"), where);
  }
  // The other result database for import and export; each test creates it when it needs it, and
  // the looping tests delete it first so that every case starts from a new file.
  std::string fremde = root.Join("Tolvar_DB/Fremde.mdb");
};

// On opening, the tree holds the own cultures in table order under an expanded root, no mode is
// chosen (-1), and delete, abort and the import frame are hidden.
TEST_F(BearbeitenTest, OpensWithTheTreeAndNoModeChosen) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), (QStringList{Key("K0", 0), Key("K1", 1), Key("K2", 2)}));
  EXPECT_EQ(f.trvKulturvergleich->Text(kWurzel), QStringLiteral("Kulturen"));
  EXPECT_TRUE(f.trvKulturvergleich->Expanded(kWurzel));
  EXPECT_EQ(f.opbKultur->Selected(), -1);
  EXPECT_TRUE(f.cmbLoeschen->isHidden());
  EXPECT_TRUE(f.cmbAbbruch->isHidden());
  EXPECT_TRUE(f.fraImport->isHidden());
  // Three stars are the mark of grade 1; grade 3 shows one star, as the later tests show.
  EXPECT_EQ(f.Zeichen[0]->text(), QStringLiteral("* * *"));
}

// Button 0 is the edit mode, the only mode that shows the delete button.
TEST_F(BearbeitenTest, EditModeLoadsTheClickedCultureAsStored) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  EXPECT_FALSE(f.cmbLoeschen->isHidden());
  Klicken(f, Key("K1", 1));
  EXPECT_EQ(f.txtKultur->text(), QStringLiteral("K1"));
  EXPECT_EQ(f.txtPreis->text(), QStringLiteral("0,90"));
  // TQM is stored as the number 730.0 and shows as "730".
  EXPECT_EQ(f.txtTQM->text(), QStringLiteral("730"));
  EXPECT_EQ(f.txtHeizkosten->text(), QStringLiteral("150"));
  EXPECT_EQ(f.txtBemerkung->toPlainText(), QStringLiteral("Bemerkung K1"));
  EXPECT_TRUE(f.chbImport->isChecked());
  // K1 stores grades 1, 2 and 3 in its first quality columns; they show as three, two and one
  // stars.
  EXPECT_EQ(f.Zeichen[1]->text(), QStringLiteral("* *"));
  EXPECT_EQ(f.Zeichen[2]->text(), QStringLiteral("*"));
  // The root loads nothing.
  Klicken(f, kWurzel);
  EXPECT_EQ(f.txtKultur->text(), QStringLiteral("K1"));
}

// A save renumbers the table: K1 and K2 move to 0 and 1, and the edited culture becomes Nr 2.
TEST_F(BearbeitenTest, SavingAnEditedCultureMovesItLastAndKeepsFollowingIt) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  Klicken(f, Key("K0", 0));
  ASSERT_TRUE(test::TypeInto(f.txtKultur, QStringLiteral("K0 neu")));
  Speichern(f);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K1", "K2", "K0 neu"}));
  EXPECT_EQ(SpalteLesen(eigene, "Nr"), (Texte{"0", "1", "2"}));
  // The tree is rebuilt with the new key, and the form keeps that key as the culture being edited.
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel).last(), Key("K0 neu", 2));
  // A second save replaces the same culture, not the one that took over number 0.
  ASSERT_TRUE(test::TypeInto(f.txtPreis, QStringLiteral("1,10")));
  // Were the old key Key("K0", 0) still held, it would match no row, since K1 now has number 0,
  // and the save would append a fourth culture.
  Speichern(f);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K1", "K2", "K0 neu"}));
  EXPECT_EQ(SpalteLesen(eigene, "Preis")[2], "1,10");
}

// Fields without a value empty their boxes and grades: nothing of the culture shown before is
// shown or stored with the one chosen now.
TEST_F(BearbeitenTest, FieldsWithoutValueEmptyTheirBoxesAndAreStoredAsDefaults) {
  // Nulls in a date, both sums, the remark and one grade, for a culture shown after one with
  // values.
  Spalten ohne = Beispielkultur(3, "Ohne");
  for (const char* feld : {"Beginn", "TQM", "Akh", "Bemerkungen", "DQHeizung"}) ohne[feld] = db::Value();
  ZeileEinfuegen(eigene, ohne);
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(Click(f.opbKultur->Button(0)));
  // K1 is loaded first so that every box the null row must empty holds a value beforehand.
  ASSERT_TRUE(ClickNode(f.trvKulturvergleich, Key("K1", 1)));
  ASSERT_EQ(f.txtBeginn->text(), QStringLiteral("01.03.2024"));
  ASSERT_EQ(f.Zeichen[0]->text(), QStringLiteral("* * *"));
  ASSERT_TRUE(ClickNode(f.trvKulturvergleich, Key("Ohne", 3)));
  EXPECT_EQ(f.txtKultur->text(), QStringLiteral("Ohne"));
  EXPECT_TRUE(f.txtBeginn->text().isEmpty());
  EXPECT_TRUE(f.txtTQM->text().isEmpty());
  EXPECT_TRUE(f.txtAkh->text().isEmpty());
  EXPECT_TRUE(f.txtBemerkung->toPlainText().isEmpty());
  // A null grade shows one star, the mark of grade 3, which the save then stores.
  EXPECT_EQ(f.Zeichen[0]->text(), QStringLiteral("*"));
  Speichern(f);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "Ohne"}));
  // Empty boxes are stored as the writer's defaults: the date 01.01.1900, the sums 0, an empty
  // remark and grade 3; a cost with a value keeps it.
  EXPECT_EQ(SpalteLesen(eigene, "Beginn").back(), "01.01.1900");
  EXPECT_EQ(SpalteLesen(eigene, "TQM").back(), "0");
  EXPECT_EQ(SpalteLesen(eigene, "Akh").back(), "0");
  EXPECT_EQ(SpalteLesen(eigene, "Bemerkungen").back(), "");
  EXPECT_EQ(SpalteLesen(eigene, "DQHeizung").back(), "3");
  EXPECT_EQ(SpalteLesen(eigene, "Heizung").back(), "150");
}

// The date boxes take every date the program reads (one or two digits for day and month, two
// digits for the year: 00-29 this century, 30-99 the last) and store it dd.mm.yyyy; an empty
// box stores "01.01.1900"; a text that is no date is refused as before.
TEST_F(BearbeitenTest, TheDateBoxesTakeEveryDateTheProgramReadsAndWriteItInFull) {
  // A pair of dates typed into the boxes and what each column must hold afterwards; nullptr in
  // gespeichertBeginn means the save is refused.
  struct Fall {
    const char* beginn;
    const char* ende;
    const char* gespeichertBeginn;  // nullptr: refused
    const char* gespeichertEnde;
  };
  // Two-digit years split at 30: "3.10.29" is stored as 03.10.2029 and "01.06.30" as 01.06.1930.
  // "1.6." lacks a year and 31 June does not exist.
  const Fall faelle[] = {
      {"1.6.2024", "30.9.2024", "01.06.2024", "30.09.2024"},
      {"01.06.24", "3.10.29", "01.06.2024", "03.10.2029"},
      {"1.6.99", "01.06.30", "01.06.1999", "01.06.1930"},
      {"", "1.6.2024", "01.01.1900", "01.06.2024"},
      {"1.6.", "30.09.2024", nullptr, nullptr},
      {"31.6.2024", "30.09.2024", nullptr, nullptr},
  };
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(Click(f.opbKultur->Button(0)));
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.beginn) + " / " + fall.ende);
    const std::vector<std::string> vorher = SpalteLesen(eigene, "Beginn");
    // Each case edits the first culture of the tree; a save that succeeds moves it last, so
    // .back() reads the row just written.
    Klicken(f, f.trvKulturvergleich->Children(kWurzel).front());
    ASSERT_TRUE(TypeInto(f.txtBeginn, QString::fromLatin1(fall.beginn)));
    ASSERT_TRUE(TypeInto(f.txtEnde, QString::fromLatin1(fall.ende)));
    // Counted before the click so that only the message of this case is checked.
    const std::size_t gezeigt = prompts->messageBoxes().size();
    // The refusal opens a modal message, so its Ok is queued before the click.
    if (fall.gespeichertBeginn == nullptr) prompts->AnswerMsgBox(ui::msgbox::Ok);
    // A refused case must show a message and an accepted one must run the editor's save.
    ClickFor(f.cmbSpeichern, fall.gespeichertBeginn == nullptr ? ShowsAMessage(*prompts) : StoresThrough(kSpeichern));
    if (fall.gespeichertBeginn == nullptr) {
      ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
      EXPECT_EQ(prompts->messageBoxes().back().text,
                QStringLiteral("Die Vergleichskultur wurde nicht gespeichert. Beginn \"") +
                    QString::fromLatin1(fall.beginn) +
                    QStringLiteral("\" muss ein Datum in der Form TT.MM.JJJJ sein.\n\nBitte korrigieren Sie die "
                                   "Eingabe."));
      // A refusal puts the focus into the box it names, and the column keeps every row's text.
      EXPECT_EQ(FocusWidget(), f.txtBeginn);
      EXPECT_EQ(SpalteLesen(eigene, "Beginn"), vorher);
      continue;
    }
    EXPECT_EQ(prompts->messageBoxes().size(), gezeigt);
    EXPECT_EQ(SpalteLesen(eigene, "Beginn").back(), fall.gespeichertBeginn);
    EXPECT_EQ(SpalteLesen(eigene, "Ende").back(), fall.gespeichertEnde);
    // After saving, the boxes show the date written in full, as stored.
    EXPECT_EQ(f.txtBeginn->text(), QString::fromLatin1(fall.gespeichertBeginn));
    EXPECT_EQ(f.txtEnde->text(), QString::fromLatin1(fall.gespeichertEnde));
  }
}

// A stored culture whose dates are written short (imported so, or stored by an older build)
// opens as stored and saves with its dates written in full and every other field unchanged.
TEST_F(BearbeitenTest, AStoredShortDateOpensAndSavesWithEveryOtherFieldUnchanged) {
  // Short dates and a negative marketing cost, each of which a save must keep as a value.
  Spalten kurz = Beispielkultur(3, "Kurz");
  kurz["Beginn"] = "1.6.2024";
  kurz["Ende"] = "30.09.24";
  kurz["Vermarktung"] = "-40,5";
  ZeileEinfuegen(eigene, kurz);
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(Click(f.opbKultur->Button(0)));
  Klicken(f, Key("Kurz", 3));
  // Loading shows the date as stored; it is written in full only when the culture is saved.
  EXPECT_EQ(f.txtBeginn->text(), QStringLiteral("1.6.2024"));
  Speichern(f);
  // The streamed text is built only when the check fails, so front() is read only when a message
  // exists.
  EXPECT_TRUE(prompts->messageBoxes().empty()) << ui::S(prompts->messageBoxes().front().text);
  ASSERT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "Kurz"}));
  // Each inserted column is compared with what the save stored; only the two dates may change
  // form.
  for (const auto& [spalte, wert] : kurz) {
    SCOPED_TRACE(spalte);
    const std::string gespeichert = SpalteLesen(eigene, spalte).back();
    if (spalte == "Beginn") {
      EXPECT_EQ(gespeichert, "01.06.2024");
    } else if (spalte == "Ende") {
      EXPECT_EQ(gespeichert, "30.09.2024");
    } else {
      EXPECT_EQ(gespeichert, wert.text());
    }
  }
}

// A save with no mode chosen and the boxes untouched appends a culture named "0" with default
// dates and costs, and the boxes then show what was stored.
TEST_F(BearbeitenTest, SavingRightAfterOpeningAppendsTheDefaults) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  Speichern(f);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "0"}));
  EXPECT_EQ(SpalteLesen(eigene, "Ende")[3], "01.01.1900");
  EXPECT_EQ(f.txtKultur->text(), QStringLiteral("0"));
  EXPECT_EQ(f.txtBeginn->text(), QStringLiteral("01.01.1900"));
  EXPECT_EQ(f.txtGemeinkosten->text(), QStringLiteral("0"));
}

// A box the table's rules refuse is named with its text and what it takes, and gets the
// focus; nothing is stored.
TEST_F(BearbeitenTest, RefusedBoxesAreNamedAndFocusedAndNothingIsLost) {
  // K0 is loaded and the file's bytes are taken before any refused save.
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  Klicken(f, Key("K0", 0));
  const std::string vorher = FileContents(eigene);
  struct Fall {
    QLineEdit* box;
    QString text;
    QString meldung;
  };
  // Akh is named "Summe Akh" in the message; "6.000" also gets the hint about decimal commas and
  // thousands points, "1,5" only the range.
  const Fall faelle[] = {
      {f.txtAkh, QStringLiteral("viele"),
       QStringLiteral("Summe Akh \"viele\" muss ein Betrag von 0 bis 1.000.000.000.000 sein.")},
      {f.txtMenge, QStringLiteral("1,5"),
       QStringLiteral("Menge \"1,5\" muss eine ganze Zahl von 0 bis 1.000.000.000.000 sein.")},
      {f.txtMenge, QStringLiteral("6.000"),
       QStringLiteral("Menge \"6.000\" muss eine ganze Zahl von 0 bis 1.000.000.000.000 sein. Bitte geben Sie "
                      "Dezimalstellen mit Komma und die Zahl ohne Tausenderpunkte ein.")},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(ui::S(fall.text));
    // Reloading K0 restores every box, so each case starts with only one box changed.
    Klicken(f, Key("K0", 0));
    // Cleared first so that the typed text is the box's whole content.
    fall.box->clear();
    ASSERT_TRUE(test::TypeInto(fall.box, fall.text));
    // The focus is moved away so the check below shows that the refusal brought it back to the
    // box.
    f.txtBemerkung->setFocus();
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(test::Click(f.cmbSpeichern));
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(prompts->messageBoxes().back().text, QStringLiteral("Die Vergleichskultur wurde nicht gespeichert. ") +
                                                       fall.meldung +
                                                       QStringLiteral("\n\nBitte korrigieren Sie die Eingabe."));
    EXPECT_EQ(QApplication::focusWidget(), fall.box);
    // A refusal leaves the file byte for byte as it was.
    EXPECT_TRUE(FileContents(eigene) == vorher);
  }
}

// A culture the result save stored with a negative marketing cost (from a negative turnover)
// is saved unchanged by the editor.
TEST_F(BearbeitenTest, AStoredNegativeMarketingCostSavesUnchanged) {
  // -2500000,00 lies inside the marketing cost's range of -1.000.000.000.000 to 1.000.000.000.000.
  Spalten zeile = Beispielkultur(3, "Negativ");
  zeile["Vermarktung"] = "-2500000,00";
  ZeileEinfuegen(eigene, zeile);
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  Klicken(f, Key("Negativ", 3));
  Speichern(f);
  EXPECT_TRUE(prompts->messageBoxes().empty());
  EXPECT_EQ(SpalteLesen(eigene, "Kultur").back(), "Negativ");
  EXPECT_EQ(SpalteLesen(eigene, "Vermarktung").back(), "-2500000,00");
}

// K1 is loaded before the root is chosen, so the empty boxes after the delete show that choosing
// the root cleared them.
TEST_F(BearbeitenTest, DeletingTheRootDeletesNothingButEmptiesTheBoxes) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  Klicken(f, Key("K1", 1));
  Klicken(f, kWurzel);
  ASSERT_TRUE(test::Click(f.cmbLoeschen));
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2"}));
  EXPECT_TRUE(f.txtKultur->text().isEmpty());
  Klicken(f, Key("K1", 1));
  Loeschen(f);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K2"}));
  // K2 is renumbered from 2 to 1, and its key in the tree changes with it.
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), (QStringList{Key("K0", 0), Key("K2", 1)}));
  // The deleted culture's key went with it: a second delete removes nothing.
  ASSERT_TRUE(test::Click(f.cmbLoeschen));
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K2"}));
}

// The cost box refuses a period with a beep and keeps its text and grade; a comma and digits are
// taken.
TEST_F(BearbeitenTest, CostBoxesTakeDigitsAndCommaAndMarkThemTypedIn) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  Klicken(f, Key("K0", 0));
  ASSERT_TRUE(test::FocusByClick(f.txtHeizkosten));
  f.txtHeizkosten->end(false);
  ASSERT_TRUE(test::Press(Qt::Key_Period));
  EXPECT_EQ(prompts->beeps(), 1);
  EXPECT_EQ(f.txtHeizkosten->text(), QStringLiteral("150"));
  EXPECT_EQ(f.Zeichen[0]->text(), QStringLiteral("* * *"));
  f.txtHeizkosten->end(false);
  ASSERT_TRUE(test::Type(QStringLiteral(",5")));
  EXPECT_EQ(f.txtHeizkosten->text(), QStringLiteral("150,5"));
  // Typing a value sets the box's grade to 3, which shows one star.
  EXPECT_EQ(f.Zeichen[0]->text(), QStringLiteral("*"));
  EXPECT_EQ(f.Qualitaet[0], 3);
  // Return in the last cost box moves the focus on to the remark, and that box's grade stays 3.
  ASSERT_TRUE(test::PressIn(f.txtGemeinkosten, Qt::Key_Return));
  EXPECT_EQ(test::FocusWidget(), f.txtBemerkung);
  EXPECT_EQ(f.Qualitaet[7], 3);
  Speichern(f);
  // The edited K0 is now the last row at index 2: the typed cost stored grade 3, the untouched
  // material cost kept grade 2.
  EXPECT_EQ(SpalteLesen(eigene, "DQHeizung")[2], "3");
  EXPECT_EQ(SpalteLesen(eigene, "DQMaterial")[2], "2");
}

// A value pasted by the context menu is the user's as a typed one is; "-5" is refused whole.
TEST_F(BearbeitenTest, PastedCostsPassTheFilterAndMarkThemTypedIn) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(0)));
  Klicken(f, Key("K0", 0));
  // K0's material grade is 2, so a 3 after pasting shows that the paste set it.
  ASSERT_NE(f.Qualitaet[1], 3);
  const QString vorher = f.txtMaterialkosten->text();
  // The paste is refused whole: the text and the grade stay as they were.
  ASSERT_TRUE(test::PasteByContextMenu(f.txtMaterialkosten, QStringLiteral("-5")));
  EXPECT_EQ(f.txtMaterialkosten->text(), vorher);
  EXPECT_NE(f.Qualitaet[1], 3);
  f.txtMaterialkosten->clear();
  ASSERT_TRUE(test::PasteByContextMenu(f.txtMaterialkosten, QStringLiteral("12,5")));
  EXPECT_EQ(f.txtMaterialkosten->text(), QStringLiteral("12,5"));
  EXPECT_EQ(f.Qualitaet[1], 3);
  EXPECT_EQ(f.Zeichen[1]->text(), QStringLiteral("*"));
  Speichern(f);
  EXPECT_EQ(SpalteLesen(eigene, "DQMaterial")[2], "3");
}

// Button 1 is the new mode: it hides the quality frame and shows the abort button.
TEST_F(BearbeitenTest, NewModeAppendsEachSaveAndAbbruchReturnsToEditing) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(1)));
  EXPECT_TRUE(f.fraDatenqualitaet->isHidden());
  EXPECT_FALSE(f.cmbAbbruch->isHidden());
  ASSERT_TRUE(test::TypeInto(f.txtKultur, QStringLiteral("Hand")));
  Speichern(f);
  // Each save in the new mode appends another culture, here two rows named "Hand", with Import 0.
  Speichern(f);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "Hand", "Hand"}));
  EXPECT_EQ(SpalteLesen(eigene, "Import")[3], "0");
  // Abort returns to the edit mode, clears the new-culture flag and empties the boxes.
  ASSERT_TRUE(test::Click(f.cmbAbbruch));
  EXPECT_EQ(f.opbKultur->Selected(), 0);
  EXPECT_FALSE(state().comparison.NeueVergleichskultur);
  EXPECT_TRUE(f.txtKultur->text().isEmpty());
}

// Button 2 is the import. Choosing the own database as the source is refused: no mode is chosen,
// and the import frame stays shown with its button disabled.
TEST_F(BearbeitenTest, ImportRefusesTheOwnDatabaseAndFilesWithoutTheTable) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(eigene)).AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts->messageBoxes()[0].text, QStringLiteral("Die Zieldatenbank entspricht der Herkunftsdatenbank.\n\n"
                                                            "Der Vorgang konnte deshalb nicht ausgeführt werden."));
  EXPECT_EQ(f.opbKultur->Selected(), -1);
  EXPECT_FALSE(f.fraImport->isHidden());
  EXPECT_FALSE(f.cmbAuswahlImport->isEnabled());

  const std::string leer = root.Join("Tolvar_DB/Leer.mdb");
  {
    // A database with a table of its own, but not the comparison cultures'.
    auto andere = db::Database::Create(test::WriteKeyForTests(), leer);
    ASSERT_TRUE(andere);
    ASSERT_TRUE(andere->Execute("CREATE TABLE Andere (Nr INTEGER)"));
  }
  prompts->AnswerFile(ui::Q(leer)).AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  ASSERT_EQ(prompts->messageBoxes().size(), 2u);
  EXPECT_EQ(
      prompts->messageBoxes()[1].text,
      QStringLiteral(
          "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden.\n\nErgebnisdatenbank: ") +
          ui::Q(leer) + QStringLiteral("\nEs fehlt die Tabelle \"Vergleichskulturen\"."));
  EXPECT_EQ(f.opbKultur->Selected(), -1);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur").size(), 3u);
}

// A file whose pages are sound but whose first comparison culture is garbled is refused where
// it is chosen (the file is read whole), for an import as for an export, with one message
// naming it and the cause:
// nothing selected, no path shown, nothing to transfer, the tree left as it was.
TEST_F(BearbeitenTest, AFileWithAGarbledCultureIsRefusedWhereItIsChosen) {
  // The same garbled file is chosen once as the import's source (button 2) and once as the
  // export's target (button 3).
  for (const bool import : {true, false}) {
    SCOPED_TRACE(import ? "Import" : "Export");
    // Deleted first so that each round builds its file anew.
    sys::DeleteFile(FileKeyForTests(), fremde);
    ErgebnisdatenbankAnlegen(fremde);
    ZeileEinfuegen(fremde, Beispielkultur(0, "F0"));
    ZeileEinfuegen(fremde, Beispielkultur(1, "F1"));
    // Only the first record is garbled; the check reads the whole file, so the refusal comes when
    // the file is chosen.
    ASSERT_TRUE(ErstenDatensatzVerstuemmeln(fremde, "Vergleichskulturen"));
    const std::string vorher = FileContents(fremde);
    frmKulturVergleichBearbeiten& f = Oeffnen();
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerFile(ui::Q(fremde)).AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(test::Click(f.opbKultur->Button(import ? 2 : 3)));
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(ui::S(prompts->messageBoxes().back().text),
              "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden.\n\nErgebnisdatenbank: " +
                  fremde + "\nDie Datenbank ist beschädigt.");
    EXPECT_EQ(f.opbKultur->Selected(), -1);
    EXPECT_TRUE((import ? f.txtImport : f.txtExport)->text().isEmpty());
    EXPECT_FALSE((import ? f.cmbAuswahlImport : f.cmbAuswahlExport)->isEnabled());
    // The tree and the current database stay the own ones.
    EXPECT_EQ(f.AktuelleDatenbank, eigene);
    EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel).size(), 3);
    EXPECT_EQ(FileContents(fremde), vorher);

    // The next case takes a new file of the same name, as in a new session.
    f.Unload();
    db::UnblockAllFiles();
    state().enterprise.GemeldeteLesefehler.clear();
  }
}

TEST_F(BearbeitenTest, ImportingAllCulturesOfAnotherDatabase) {
  ErgebnisdatenbankAnlegen(fremde);
  ZeileEinfuegen(fremde, Beispielkultur(0, "F0"));
  ZeileEinfuegen(fremde, Beispielkultur(1, "F1"));
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(fremde));
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  // Choosing a valid source shows its path and lists its cultures in the tree; the import list
  // starts with three empty rows.
  EXPECT_EQ(f.txtImport->text(), ui::Q(fremde));
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), (QStringList{Key("F0", 0), Key("F1", 1)}));
  EXPECT_EQ(f.dtgImport->Rows(), 3);

  // Dropping the root lists both cultures, the name in column 0 and the number in column 1.
  Ziehen(f, kWurzel, f.dtgImport);
  EXPECT_EQ(f.dtgImport->TextMatrix(0, 0), QStringLiteral("F0"));
  EXPECT_EQ(f.dtgImport->TextMatrix(1, 1), QStringLiteral("1"));

  // The success message is answered before the click that shows it.
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Importieren(f);
  EXPECT_EQ(prompts->messageBoxes().back().text, QStringLiteral("Import erfolgreich beendet."));
  EXPECT_EQ(prompts->messageBoxes().back().style, ui::msgbox::Information);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "F0", "F1"}));
  // Imported cultures are appended after the own ones, renumbered 3 and 4 and marked with Import
  // -1.
  EXPECT_EQ(SpalteLesen(eigene, "Nr"), (Texte{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(SpalteLesen(eigene, "Import"), (Texte{"0", "0", "0", "-1", "-1"}));
  // After the import the editor returns to the edit mode with its own five cultures and an empty
  // list.
  EXPECT_EQ(f.opbKultur->Selected(), 0);
  EXPECT_TRUE(f.fraImport->isHidden());
  EXPECT_TRUE(f.fraDatenqualitaet->isHidden());
  EXPECT_TRUE(f.chbImport->isHidden());
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel).size(), 5);
  EXPECT_EQ(f.dtgImport->TextMatrix(0, 0), QString());
}

// A row the editor would refuse (a cost that is no amount, a date that is no date) is not
// imported; one message names each culture with the column and the value refused, and the
// other rows are imported as they stand, a date written short included.
TEST_F(BearbeitenTest, ImportRefusesRowsTheEditorWouldRefuse) {
  // Four source rows: a cost that is no amount, short dates, a negative quantity and 31 June.
  ErgebnisdatenbankAnlegen(fremde);
  Spalten text = Beispielkultur(0, "Text");
  text["Heizung"] = "abc";
  ZeileEinfuegen(fremde, text);
  Spalten gut = Beispielkultur(1, "Gut");
  gut["Beginn"] = "1.6.2024";
  gut["Ende"] = "30.09.24";
  ZeileEinfuegen(fremde, gut);
  Spalten negativ = Beispielkultur(2, "Negativ");
  negativ["Menge"] = "-5";
  ZeileEinfuegen(fremde, negativ);
  Spalten datum = Beispielkultur(3, "Datum");
  datum["Ende"] = "31.6.2024";
  ZeileEinfuegen(fremde, datum);
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(fremde));
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  // The drag is done step by step: the root is highlighted, the drag begins in the tree and the
  // drop lands inside the import list, listing all four cultures.
  f.trvKulturvergleich->SetDropHighlight(kWurzel);
  ui::DragController::Begin(f.trvKulturvergleich);
  ui::DragController::Drop(f.dtgImport, QPoint(5, 5));
  // Two messages follow: the refusal list, then the success.
  prompts->AnswerMsgBox(ui::msgbox::Ok).AnswerMsgBox(ui::msgbox::Ok);
  Importieren(f);
  ASSERT_EQ(prompts->messageBoxes().size(), 2u);
  EXPECT_EQ(
      prompts->messageBoxes()[0].text,
      QStringLiteral("Diese Vergleichskulturen enthalten ein Datum oder eine Zahl, die keine gültigen Werte sind, "
                     "und werden nicht importiert:\n\n"
                     "\"Text\": Heizung \"abc\" muss ein Betrag von -1.000.000.000.000 bis 1.000.000.000.000 sein.\n"
                     "\"Negativ\": Menge \"-5\" muss eine ganze Zahl von 0 bis 1.000.000.000.000 sein.\n"
                     "\"Datum\": Ende \"31.6.2024\" muss ein Datum in der Form TT.MM.JJJJ sein."));
  EXPECT_EQ(prompts->messageBoxes()[1].text, QStringLiteral("Import erfolgreich beendet."));
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "Gut"}));
  // The import copies the accepted row's texts as they stand; short dates are not rewritten in
  // full.
  EXPECT_EQ(SpalteLesen(eigene, "Beginn").back(), "1.6.2024");
  EXPECT_EQ(SpalteLesen(eigene, "Ende").back(), "30.09.24");
}

// The export checks each row by the import's rule: a row the import of the other file would
// refuse (a date that is no date, a day before 01.01.1900) is named in the same message and
// not copied; 01.01.1900, what the editor stores for an empty date box, is copied.
TEST_F(BearbeitenTest, ExportCopiesOnlyRowsTheImportTakes) {
  // Own rows with a three-digit year, a year before 1900 and the editor's default date,
  // 01.01.1900.
  ErgebnisdatenbankAnlegen(fremde);
  Spalten kurz = Beispielkultur(3, "Kurz");
  kurz["Beginn"] = "1.6.202";
  ZeileEinfuegen(eigene, kurz);
  Spalten alt = Beispielkultur(4, "Alt");
  alt["Beginn"] = "1.10.0202";
  ZeileEinfuegen(eigene, alt);
  Spalten leer = Beispielkultur(5, "Leer");
  leer["Ende"] = "01.01.1900";
  ZeileEinfuegen(eigene, leer);
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(fremde));
  ASSERT_TRUE(test::Click(f.opbKultur->Button(3)));
  Ziehen(f, kWurzel, f.dtgExport);
  prompts->AnswerMsgBox(ui::msgbox::Ok).AnswerMsgBox(ui::msgbox::Ok);
  Exportieren(f);
  ASSERT_EQ(prompts->messageBoxes().size(), 2u);
  EXPECT_EQ(
      prompts->messageBoxes()[0].text,
      QStringLiteral("Diese Vergleichskulturen enthalten ein Datum oder eine Zahl, die keine gültigen Werte sind, "
                     "und werden nicht exportiert:\n\n"
                     "\"Kurz\": Beginn \"1.6.202\" muss ein Datum in der Form TT.MM.JJJJ sein.\n"
                     "\"Alt\": Beginn \"1.10.0202\" muss ein Datum in der Form TT.MM.JJJJ sein."));
  // The message of refused rows is shown as critical.
  EXPECT_EQ(prompts->messageBoxes()[0].style, ui::msgbox::Critical);
  EXPECT_EQ(prompts->messageBoxes()[1].text, QStringLiteral("Export erfolgreich beendet."));
  EXPECT_EQ(SpalteLesen(fremde, "Kultur"), (Texte{"K0", "K1", "K2", "Leer"}));
  EXPECT_EQ(SpalteLesen(fremde, "Ende").back(), "01.01.1900");
  // The export leaves the own database's six rows in place.
  EXPECT_EQ(SpalteLesen(eigene, "Kultur").size(), 6u);
}

TEST_F(BearbeitenTest, OneCultureDroppedTwiceIsImportedTwiceAndAnEmptyListStillSucceeds) {
  ErgebnisdatenbankAnlegen(fremde);
  ZeileEinfuegen(fremde, Beispielkultur(0, "F0"));
  ZeileEinfuegen(fremde, Beispielkultur(1, "F1"));
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(fremde));
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  // Each culture is dropped twice, so the list holds F1, F1, F0 and F0 in that order.
  for (const QString& key : {Key("F1", 1), Key("F1", 1), Key("F0", 0), Key("F0", 0)}) {
    Ziehen(f, key, f.dtgImport);
  }
  // More listings than rows: the list grows.
  EXPECT_EQ(f.dtgImport->Rows(), 4);
  EXPECT_EQ(f.dtgImport->TextMatrix(3, 0), QStringLiteral("F0"));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Importieren(f);
  // Each listing is copied once, in the order of the list.
  EXPECT_EQ(SpalteLesen(eigene, "Kultur"), (Texte{"K0", "K1", "K2", "F1", "F1", "F0", "F0"}));

  // Choosing the source again gives an empty list; the import still reports success and adds
  // nothing.
  prompts->AnswerFile(ui::Q(fremde)).AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  ASSERT_TRUE(test::Click(f.cmbAuswahlImport));
  EXPECT_EQ(prompts->messageBoxes().back().text, QStringLiteral("Import erfolgreich beendet."));
  EXPECT_EQ(SpalteLesen(eigene, "Kultur").size(), 7u);
}

TEST_F(BearbeitenTest, ExportAfterImportListsTheOwnCulturesAndLeavesTheSettingAlone) {
  ErgebnisdatenbankAnlegen(fremde);
  ZeileEinfuegen(fremde, Beispielkultur(0, "F0"));
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(fremde));
  // An import mode is opened first so that the export must switch the tree back to the own
  // cultures.
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  prompts->AnswerFile(ui::Q(fremde));
  ASSERT_TRUE(test::Click(f.opbKultur->Button(3)));
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel).size(), 3);
  Ziehen(f, Key("K2", 2), f.dtgExport);
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Exportieren(f);
  EXPECT_EQ(prompts->messageBoxes().back().text, QStringLiteral("Export erfolgreich beendet."));
  EXPECT_EQ(SpalteLesen(fremde, "Kultur"), (Texte{"F0", "K2"}));
  EXPECT_EQ(SpalteLesen(fremde, "Nr"), (Texte{"0", "1"}));
  // The exported K2 follows the target's culture as Nr 1 and is marked imported.
  EXPECT_EQ(SpalteLesen(fremde, "Import")[1], "-1");
  // Exporting into another file does not make it the current result database.
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, eigene);
  EXPECT_EQ(SpalteLesen(eigene, "Kultur").size(), 3u);
}

// A file damaged after the check (the disk failed meanwhile) is found when the transfer
// begins: the message names that file, never the sound one, and nothing is written.
TEST_F(BearbeitenTest, ATransferNamesTheFileDamagedSinceTheCheck) {
  // Each case damages one byte of either side after the list is filled, before the click.
  struct Fall {
    const char* name;
    bool import;
    bool eigeneBeschaedigt;
  };
  const Fall faelle[] = {
      {"Import, Herkunft beschädigt", true, false},
      {"Import, eigene beschädigt", true, true},
      {"Export, Ziel beschädigt", false, false},
      {"Export, eigene beschädigt", false, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    sys::DeleteFile(FileKeyForTests(), fremde);
    ErgebnisdatenbankAnlegen(fremde);
    ZeileEinfuegen(fremde, Beispielkultur(0, "F0"));
    const std::string eigeneVorher = FileContents(eigene);
    frmKulturVergleichBearbeiten& f = Oeffnen();
    prompts->AnswerFile(ui::Q(fremde));
    ASSERT_TRUE(test::Click(f.opbKultur->Button(fall.import ? 2 : 3)));
    Ziehen(f, kWurzel, fall.import ? f.dtgImport : f.dtgExport);
    // The damaged file is the one the message must name; the sound one must not appear in it.
    const std::string kaputt = fall.eigeneBeschaedigt ? eigene : fremde;
    const std::string gesund = fall.eigeneBeschaedigt ? fremde : eigene;
    ASSERT_TRUE(Beschaedigen(kaputt, Schaden::EinByte));
    // Taken after the damage, so that any write by the failed transfer would show as a difference.
    const std::string fremdeVorher = FileContents(fremde), eigeneBeschaedigt = FileContents(eigene);

    prompts->AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(test::Click(fall.import ? f.cmbAuswahlImport : f.cmbAuswahlExport));
    const std::string text = ui::S(prompts->messageBoxes().back().text);
    EXPECT_EQ(text.rfind("Die Vergleichskulturen konnten nicht übertragen werden; die Zieldatenbank bleibt "
                         "unverändert.\n\nErgebnisdatenbank: " +
                             kaputt + "\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find(gesund), std::string::npos) << text;
    EXPECT_EQ(FileContents(fremde), fremdeVorher);
    EXPECT_EQ(FileContents(eigene), eigeneBeschaedigt);
    // Nothing left to transfer from or into the file that failed.
    EXPECT_EQ(f.opbKultur->Selected(), -1);
    EXPECT_FALSE((fall.import ? f.cmbAuswahlImport : f.cmbAuswahlExport)->isEnabled());

    f.Unload();
    // The own file gets its bytes back after unloading, so the next case starts from a sound
    // database.
    std::ofstream(eigene, std::ios::binary | std::ios::trunc) << eigeneVorher;
    db::UnblockAllFiles();
  }
}

TEST_F(BearbeitenTest, EndingAModeReturnsToTheOwnCultures) {
  ErgebnisdatenbankAnlegen(fremde);
  ZeileEinfuegen(fremde, Beispielkultur(0, "F0"));
  frmKulturVergleichBearbeiten& f = Oeffnen();
  prompts->AnswerFile(ui::Q(fremde));
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  // Ending the import brings the own database and its three cultures back in the edit mode.
  ASSERT_TRUE(test::Click(f.cmbBeendenImport));
  EXPECT_EQ(f.opbKultur->Selected(), 0);
  EXPECT_EQ(f.AktuelleDatenbank, eigene);
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel).size(), 3);
  EXPECT_TRUE(f.fraImport->isHidden());
  EXPECT_FALSE(f.fraBearbeiten->isHidden());
}

TEST_F(BearbeitenTest, CancelledDialogOrForeignDragListsNothing) {
  frmKulturVergleichBearbeiten& f = Oeffnen();
  // A cancelled file dialog still opens the import frame but loads no source.
  prompts->CancelFile();
  ASSERT_TRUE(test::Click(f.opbKultur->Button(2)));
  EXPECT_FALSE(f.fraImport->isHidden());
  // A node of the own tree dropped onto the import list is not listed, and the import then writes
  // nothing.
  Ziehen(f, Key("K0", 0), f.dtgImport);
  EXPECT_EQ(f.dtgImport->TextMatrix(0, 0), QString());
  ASSERT_TRUE(test::Click(f.cmbAuswahlImport));
  EXPECT_EQ(SpalteLesen(eigene, "Kultur").size(), 3u);
}

}  // namespace
}  // namespace tolvar::test
