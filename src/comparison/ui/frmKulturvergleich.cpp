/*
 * Builds a frameless child window with two identical columns, the current culture on the left and
 * the base culture on the right, each with a culture list, dates, number boxes, quality marks and
 * info buttons. An OK button resets and reloads both entries of
 * state().comparison.VergleichsspalteListe from the result database and fills the boxes from them.
 * It then redraws the quality marks, deviations and bars. The DKFL and EKFL option groups pick the
 * unit in which MargeUmrechnen shows both margins. Form_Load fills the two culture lists first,
 * because the position chosen in a list is the number each column is loaded by.
 */
#include "comparison/ui/frmKulturvergleich.h"

#include <QComboBox>
#include <QRadioButton>
#include <string>
#include <vector>

#include "app/mdlHilfe.h"
#include "app/mdlMauszeiger.h"
#include "comparison/ui/quality_marks.h"
#include "data/comparison_table.h"
#include "data/databases.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"

namespace tolvar {

using comparison::ui::Qualitaetszeichen;
using ui::Q;

namespace {

// Gives the control-array name of member `i`, so both columns share field names that differ only
// by their index.
QString Feldname(const char* name, int i) { return ui::ControlName(QString::fromLatin1(name), i); }

// Unit captions after a number box, per row Top, in the left and the right frame.
void Einheit(QWidget* rahmen, const QString& text, int top) {
  ui::MakeLabel(rahmen, QString(), text, 3600, top, 1500, 285);
}

void Setzen(QLineEdit* box, const std::string& text) { box->setText(Q(text)); }

}  // namespace

// The two frames are made before SpalteAufbauen because each column's controls are placed inside
// its frame.
frmKulturvergleich::frmKulturvergleich() : FormOf(QStringLiteral("frmKulturvergleich"), ui::FormKind::MdiChild) {
  setCaption(QString());
  // No caption: the child window shows no title row.
  SetFrameless();
  resize(sys::TwipsToPixels(15255), sys::TwipsToPixels(9900));
  fraBasisKultur = ui::MakeFrame(this, QStringLiteral("fraBasisKultur"), 240, 240, 6135, 9495);
  fraBasis = ui::MakeFrame(this, QStringLiteral("fraBasis"), 9000, 240, 6135, 9495);
  for (QFrame* f : {fraBasisKultur, fraBasis}) f->setFrameShape(QFrame::Box);
  ui::MakeLabel(fraBasisKultur, QStringLiteral("lblBasisKultur"), QStringLiteral("Aktuelle Kultur"), 120, 0, 2000, 285);
  ui::MakeLabel(fraBasis, QStringLiteral("lblBasis"), QStringLiteral("Basiskultur [100%]"), 120, 0, 2000, 285);
  SpalteAufbauen(0, fraBasisKultur);
  SpalteAufbauen(1, fraBasis);

  // Unit options of the margins in the left frame; unit labels in the right one.
  fraDKFL = ui::MakeFrame(fraBasisKultur, QStringLiteral("fraDKFL"), 4200, 4560, 1215, 1095);
  fraEKFL = ui::MakeFrame(fraBasisKultur, QStringLiteral("fraEKFL"), 4200, 6480, 1215, 1095);
  // MargeUmrechnen casts the selected option index straight to comparison::Einheit, so this order
  // is the order that cast reads.
  static const char* const kEinheiten[] = {"€/1000Stk.", "€/BJm²", "€/Akh"};
  for (int k = 0; k < 3; ++k) {
    // The options stack 360 twips apart: option 2 sits at top 720 inside its frame.
    ui::MakeOptionButton(fraDKFL, Feldname("opbDKFL", k), Q(kEinheiten[k]), 0, 360 * k, 1215, 330);
    ui::MakeOptionButton(fraEKFL, Feldname("opbEKFL", k), Q(kEinheiten[k]), 0, 360 * k, 1215, 330);
  }
  opbDKFL = new ui::OptionGroup(this, QStringLiteral("opbDKFL"));
  opbEKFL = new ui::OptionGroup(this, QStringLiteral("opbEKFL"));
  connect(opbDKFL, &ui::OptionGroup::Click, this, [this](int i) { opbDKFL_Click(i); });
  connect(opbEKFL, &ui::OptionGroup::Click, this, [this](int i) { opbEKFL_Click(i); });
  // Only the right frame has unit labels for the margins; MargeUmrechnen overwrites them with the
  // text of the chosen unit.
  lblDKFLEinheit =
      ui::MakeLabel(fraBasis, QStringLiteral("lblDKFLEinheit"), QStringLiteral("€/1000Stk."), 3600, 4920, 1200, 285);
  lblEKFLEinheit =
      ui::MakeLabel(fraBasis, QStringLiteral("lblEKFLEinheit"), QStringLiteral("€/1000Stk."), 3600, 6720, 1200, 285);
  BalkenAufbauen();
}

// Column `i` is 0 for the left frame and 1 for the right; each lambda captures `i`, so a button
// reports its own column.
void frmKulturvergleich::SpalteAufbauen(int i, QFrame* r) {
  const auto idx = static_cast<std::size_t>(i);
  ui::MakeLabel(r, QString(), QStringLiteral("Kultur:"), 240, 360, 1800, 285);
  comKultur[idx] = ui::MakeComboBox(r, Feldname("comKultur", i), 2040, 360, 3135, 315);
  // Typed text is never added as an entry; VergleichsdatenLaden treats text that matches no entry
  // as no selection.
  comKultur[idx]->setEditable(true);
  comKultur[idx]->setInsertPolicy(QComboBox::NoInsert);
  cmbOK[idx] = ui::MakeButton(r, Feldname("cmbOK", i), QStringLiteral("OK"), 5160, 360, 735, 315);
  connect(cmbOK[idx], &QPushButton::clicked, this, [this, i] { cmbOK_Click(i); });

  ui::MakeLabel(r, QString(), QStringLiteral("Beginn:"), 240, 1080, 1800, 285);
  txtBeginn[idx] =
      ui::MakeTextBox(r, Feldname("txtBeginn", i), ui::Date(ui::DateReading::Shown), 2040, 1080, 1215, 285, false);
  ui::MakeLabel(r, QString(), QStringLiteral("Ende:"), 3480, 1080, 1000, 285);
  txtEnde[idx] =
      ui::MakeTextBox(r, Feldname("txtEnde", i), ui::Date(ui::DateReading::Shown), 4560, 1080, 1215, 285, false);

  struct Zeile {
    const char* beschriftung;
    const char* name;
    Paar<ui::TextBox>* box;
    int top;
    const char* einheit;
  };
  // Tops are in twips. DKFL and EKFL get no unit caption: in the left frame the option frames sit
  // at those rows, and in the right frame lblDKFLEinheit and lblEKFLEinheit do.
  const Zeile zeilen[] = {
      {.beschriftung = "Menge:", .name = "txtMenge", .box = &txtMenge, .top = 1680, .einheit = "Stück"},
      {.beschriftung = "Preis:",
       .name = "txtPreis",
       .box = &txtPreis,
       .top = 2160,
       .einheit = i == 0 ? "€/ Stück" : "€/Stück"},
      {.beschriftung = "Heizkosten:",
       .name = "txtHeizkosten",
       .box = &txtHeizkosten,
       .top = 3000,
       .einheit = "€/1000Stk."},
      {.beschriftung = "Materialkosten:",
       .name = "txtMaterialkosten",
       .box = &txtMaterialkosten,
       .top = 3480,
       .einheit = "€/1000Stk."},
      {.beschriftung = "Sonstige Sachkosten:",
       .name = "txtSachkosten",
       .box = &txtSachkosten,
       .top = 3960,
       .einheit = "€/1000Stk."},
      {.beschriftung = "DKFL:", .name = "txtDKFL", .box = &txtDKFL, .top = 4920, .einheit = nullptr},
      {.beschriftung = "Arbeitskosten:",
       .name = "txtArbeitskosten",
       .box = &txtArbeitskosten,
       .top = 5880,
       .einheit = "€/1000Stk."},
      {.beschriftung = "EKFL:", .name = "txtEKFL", .box = &txtEKFL, .top = 6720, .einheit = nullptr},
      {.beschriftung = "Gemeinkosten:",
       .name = "txtGemeinkosten",
       .box = &txtGemeinkosten,
       .top = 7800,
       .einheit = "€/1000Stk."},
      {.beschriftung = "Gewinn [1000 Pfl]:",
       .name = "txtGewinnPflanze",
       .box = &txtGewinnPflanze,
       .top = 8400,
       .einheit = "€/1000Stk."},
      {.beschriftung = "Gewinn [Kultur]:",
       .name = "txtGewinnKultur",
       .box = &txtGewinnKultur,
       .top = 8880,
       .einheit = "€/Kultur"},
  };
  for (const Zeile& z : zeilen) {
    ui::MakeLabel(r, QString(), Q(z.beschriftung), 240, z.top, 2000, 285);
    (*z.box)[idx] =
        ui::MakeTextBox(r, Feldname(z.name, i), ui::Number(ui::TypedKeys::Any), 2400, z.top, 1095, 285, true);
    if (z.einheit != nullptr) Einheit(r, Q(z.einheit), z.top);
  }
  // The marks stand at the same tops as the heating, material, labour and overhead boxes.
  DQHeizung[idx] = Qualitaetszeichen(r, Feldname("DQHeizung", i), 5160, 3000, 13.5);
  DQMaterial[idx] = Qualitaetszeichen(r, Feldname("DQMaterial", i), 5160, 3480, 13.5);
  DQArbeit[idx] = Qualitaetszeichen(r, Feldname("DQArbeit", i), 5160, 5880, 13.5);
  DQGemein[idx] = Qualitaetszeichen(r, Feldname("DQGemein", i), 5160, 7800, 13.5);

  cmbSachkostenInfo[idx] =
      ui::MakeButton(r, Feldname("cmbSachkostenInfo", i), QStringLiteral("Info"), 5160, 3960, 735, 285);
  connect(cmbSachkostenInfo[idx], &QPushButton::clicked, this, [this, i] { cmbSachkostenInfo_Click(i); });
  cmbKulturInfo[idx] =
      ui::MakeButton(r, Feldname("cmbKulturInfo", i), QStringLiteral("Kultur- Info"), 5160, 8400, 855, 495);
  connect(cmbKulturInfo[idx], &QPushButton::clicked, this, [this, i] { cmbKulturInfo_Click(i); });
  // Index 2*i+k gives column 0 buttons 0 and 1 and column 1 buttons 2 and 3; k=0 is the DKFL row
  // (4920), k=1 the EKFL row (6720).
  for (int k = 0; k < 2; ++k) {
    const int index = 2 * i + k;
    // In the left column the option frames span 4200 to 5415 twips, so these buttons start at 5460
    // to clear them.
    const int links = i == 0 ? 5460 : 5160;
    cmbTQM[static_cast<std::size_t>(index)] =
        ui::MakeButton(r, Feldname("cmbTQM", index), QStringLiteral("Info"), links, k == 0 ? 4920 : 6720, 600, 285);
    connect(cmbTQM[static_cast<std::size_t>(index)], &QPushButton::clicked, this,
            [this, index] { cmbTQM_Click(index); });
  }
}

void frmKulturvergleich::Form_Load() {
  // Its lists and pop-ups show the rows of the result database it was opened on: on another
  // one it opens afresh, as its menu command opens it.
  DeclareDatabases({ui::ReopensWith(data::Datenbank::Ergebnis, [] { instanz().Show(); })});
  Frame()->move(sys::TwipsToPixels(-100), 0);
  const QString farbe = Q(state().windows.FarbnameTolvar);
  mdlMauszeiger::MausbildSetzen(*this, QStringLiteral("Zeiger_") + farbe);
  // The info buttons get a cursor of their own, named after the same colour as the window's
  // cursor.
  std::vector<QPushButton*> info = {cmbSachkostenInfo[0], cmbSachkostenInfo[1], cmbKulturInfo[0], cmbKulturInfo[1]};
  info.insert(info.end(), cmbTQM.begin(), cmbTQM.end());
  for (QPushButton* k : info) mdlMauszeiger::MausbildSetzen(*k, QStringLiteral("ZeigerInfo_") + farbe);

  // With no result database set, or when reading fails, both lists stay empty. Otherwise both get
  // the same entries, so a list position is the same culture in either column.
  const std::string& pfad = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  std::vector<VergleichskulturSatz> kulturen;
  if (!pfad.empty() && data::VergleichskulturenLesenOderMelden(pfad, kulturen)) {
    for (QComboBox* liste : comKultur) {
      for (const VergleichskulturSatz& k : kulturen) liste->addItem(Q(k.Kultur));
      if (liste->count() > 0) liste->setCurrentIndex(0);
    }
  }
  // The columns are reset before anything is shown, so no values left in state from earlier are
  // displayed.
  VergleichsdatenZuruecksetzen();
  DatenQualitaetAnzeigen();
  BalkenZuruecksetzen();
  EKFLBalkenAnzeigen();
  DKFLBalkenAnzeigen();
}

void frmKulturvergleich::Form_KeyDown(int key, int /*shift*/) {
  // F1 opens help topic "7.3".
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("7.3");
}

// Both OK buttons do the same thing: both columns are reloaded, whichever one was pressed.
void frmKulturvergleich::cmbOK_Click(int /*index*/) {
  VergleichsdatenZuruecksetzen();
  // The load converts the margins with the option selected before this call; the options are set
  // to index 1 only afterwards.
  VergleichsdatenLaden();
  if (const auto meldung = comparison::UngueltigeZahlenMeldung(state().comparison.VergleichsspalteListe)) {
    ui::MsgBox(Q(*meldung), ui::msgbox::Critical, QStringLiteral("Tolvar-Information"));
  }
  DatenQualitaetAnzeigen();
  BalkenZuruecksetzen();
  AbweichungenAnzeigen();
  opbDKFL->SetValue(1, true);
  opbEKFL->SetValue(1, true);
  DKFLBalkenAnzeigen();
  EKFLBalkenAnzeigen();
}

void frmKulturvergleich::VergleichsdatenZuruecksetzen() {
  // Each column is reset in place in the shared state, which the other windows' code also reads.
  for (VergleichsspalteSatz& spalte : state().comparison.VergleichsspalteListe) comparison::SpalteZuruecksetzen(spalte);
}

void frmKulturvergleich::VergleichsdatenLaden() {
  auto& paar = state().comparison.VergleichsspalteListe;
  for (std::size_t i = 0; i < 2; ++i) {
    VergleichsspalteSatz& spalte = paar[i];
    // A typed text that names no entry selects nothing.
    QComboBox* liste = comKultur[i];
    // Example: the list holds "Tomate" at 0 and the user types "Tom"; the current text no longer
    // equals item 0, so position becomes -1 and Nr becomes "-1".
    int position = liste->currentIndex();
    if (position >= 0 && liste->currentText() != liste->itemText(position)) position = -1;
    // The number is the list position as text, so it only means something as long as the lists
    // keep the order in which Form_Load filled them.
    spalte.Nr = std::to_string(position);
    // An unreadable database leaves the column at its reset values.
    comparison::SpalteLaden(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, spalte);

    const comparison::SpaltenAnzeige a = comparison::SpalteAnzeigen(spalte);
    Setzen(txtArbeitskosten[i], a.Arbeitskosten);
    txtBeginn[i]->setText(Q(a.Beginn));
    txtEnde[i]->setText(Q(a.Ende));
    Setzen(txtGemeinkosten[i], a.Gemeinkosten);
    Setzen(txtHeizkosten[i], a.Heizkosten);
    Setzen(txtMaterialkosten[i], a.Materialkosten);
    Setzen(txtPreis[i], a.Preis);
    Setzen(txtSachkosten[i], a.Sachkosten);
    Setzen(txtMenge[i], a.Menge);
    Setzen(txtGewinnKultur[i], a.GewinnKultur);
    Setzen(txtGewinnPflanze[i], a.GewinnPflanze);
  }
  // A margin that cannot be shown per m² and year or per labour hour switches both margins
  // to per 1000 plants and loads again; per 1000 plants cannot fail, so this happens once.
  if (!MargeUmrechnen(comparison::Marge::DKFL) || !MargeUmrechnen(comparison::Marge::EKFL)) {
    opbDKFL->SetValue(0, true);
    opbEKFL->SetValue(0, true);
    VergleichsdatenLaden();
  }
}

// Converts one margin for both columns into the unit selected in its option group. With no option
// selected it changes nothing and returns true. It returns false as soon as a column has no figure
// in a unit other than per 1000 plants, and a box already set by then stays set until the caller
// reloads.
bool frmKulturvergleich::MargeUmrechnen(comparison::Marge marge) {
  const bool dkfl = marge == comparison::Marge::DKFL;
  const int auswahl = (dkfl ? opbDKFL : opbEKFL)->Selected();
  if (auswahl < 0) return true;
  const auto einheit = static_cast<comparison::Einheit>(auswahl);
  const Paar<ui::TextBox>& boxen = dkfl ? txtDKFL : txtEKFL;
  for (std::size_t i = 0; i < 2; ++i) {
    const auto text = comparison::MargeUmrechnen(state().comparison.VergleichsspalteListe[i], marge, einheit);
    // Per 1000 plants a missing figure does not fail: the box is just left empty.
    if (!text && einheit != comparison::Einheit::Je1000Stueck) return false;
    boxen[i]->setText(Q(text.value_or(std::string())));  // no figure from a value that is no number
    (dkfl ? lblDKFLEinheit : lblEKFLEinheit)->setText(Q(comparison::EinheitText(einheit)));
  }
  return true;
}

}  // namespace tolvar
