/*
 * Edits one pot record of group "1007" beside the shared header fields of the Materialeditor base.
 * The pot has units per plant or per 1000 plants, a price per unit, a reuse count and a volume.
 * The three number boxes other than the reuse count name themselves as calculator target on focus
 * and pass Enter on to the next control. Form_Load builds m_kontext from the selection and, in
 * "Aendern", fills the form from TopfMaskeLaden. cmbSpeichern_Click packs the form into a
 * TopfMaske for TopfSpeichern and shows the values the save filled in.
 */
#include "masterdata/ui/frmTopf.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "masterdata/calculator.h"
#include "masterdata/material_row.h"
#include "masterdata/mdlMorvin5_nummern.h"
#include "masterdata/pot.h"
#include "masterdata/ui/frmRechner.h"
#include "masterdata/ui/frmVolumen.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyfilters.h"

namespace tolvar {

using ui::MakeButton;
using ui::MakeLabel;
using ui::Q;
using ui::S;
using ui::SideBySide;

frmTopf::frmTopf() : Materialeditor(QStringLiteral("frmTopf"), "5.3.1", true) {
  setCaption(QStringLiteral("Kulturgefäße"));
  cmbHilfe->hide();  // the pot editor offers help on F1 only
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  txtMenge = ui::MakeNumberBox(this, masterdata::kEinheiten, ui::TypedKeys::RuleEnterMovesOn);
  opbBezug[1] = new QRadioButton(QStringLiteral("Einheit je Pflanze"), this);
  opbBezug[2] = new QRadioButton(QStringLiteral("Einheit je 1000 Pflanzen"), this);
  opbBezug[1]->setObjectName(ui::ControlName(QStringLiteral("opbBezug"), 1));
  opbBezug[2]->setObjectName(ui::ControlName(QStringLiteral("opbBezug"), 2));
  txtPreis = ui::MakeNumberBox(this, masterdata::kPreis, ui::TypedKeys::RuleEnterMovesOn);
  // The reuse count accepts any keys and, unlike the other three boxes, gets no Enter routing and
  // no calculator target.
  txtWdh = ui::MakeNumberBox(this, masterdata::kWiederverwendung, ui::TypedKeys::Any);
  txtVolumen = ui::MakeNumberBox(this, masterdata::kVolumen, ui::TypedKeys::RuleEnterMovesOn);

  KopfzeilenAnfuegen(form);
  form->addRow(MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 0), QStringLiteral("Einheiten:")),
               txtMenge);
  form->addRow(opbBezug[1]);
  form->addRow(opbBezug[2]);
  form->addRow(MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 1), QStringLiteral("Preis:")),
               SideBySide(txtPreis, MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 2),
                                              QStringLiteral("€ je Einheit"))));
  form->addRow(
      MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 5), QStringLiteral("Wiederverwendung:")),
      txtWdh);
  form->addRow(MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 3), QStringLiteral("Volumen:")),
               SideBySide(txtVolumen, MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 4),
                                                QStringLiteral("Liter"))));
  layout->addLayout(form);

  cmbNeu = MakeButton(this, QStringLiteral("cmbNeu"), QStringLiteral("Neuer Datensatz"));
  cmbRechner = MakeButton(this, QStringLiteral("cmbRechner"), QStringLiteral("Taschenrechner"));
  cmbVolumen = MakeButton(this, QStringLiteral("cmbVolumen"), QStringLiteral("Standardvolumen"));
  auto* knoepfe = new QHBoxLayout;
  for (QPushButton* knopf : {cmbSpeichern, cmbAbbruch, cmbNeu, cmbRechner, cmbVolumen}) knoepfe->addWidget(knopf);
  knoepfe->addWidget(cmbHilfe);
  layout->addLayout(knoepfe);

  // The tab order runs through the header first, then the pot fields, then the buttons.
  SetTabOrder({txtName, txtKuerzel, chbAktuell, txtCode, txtBemerkungen, txtMenge, opbBezug[1], opbBezug[2], txtPreis,
               txtWdh, txtVolumen, cmbSpeichern, cmbAbbruch, cmbNeu, cmbRechner, cmbVolumen, cmbHilfe});

  // Enter: units to price, price to volume (past the reuse count), volume to "Speichern".
  masterdata::ui::EnterFuehrtZu(txtMenge, txtPreis);
  masterdata::ui::EnterFuehrtZu(txtPreis, txtVolumen);
  masterdata::ui::EnterFuehrtZu(txtVolumen, cmbSpeichern);
  // Focus in a box makes it the calculator's target. For example, tabbing into txtVolumen and then
  // closing the calculator writes the result there.
  masterdata::ui::RechnerzielBeiFokus(txtMenge, masterdata::kTopfMenge);
  masterdata::ui::RechnerzielBeiFokus(txtPreis, masterdata::kTopfPreis);
  masterdata::ui::RechnerzielBeiFokus(txtVolumen, masterdata::kTopfVolumen);

  connect(cmbNeu, &QPushButton::clicked, this, [this] { cmbNeu_Click(); });
  connect(cmbRechner, &QPushButton::clicked, this, [this] { cmbRechner_Click(); });
  connect(cmbVolumen, &QPushButton::clicked, this, [this] { cmbVolumen_Click(); });
}

void frmTopf::Leeren() {
  // The reuse count is not cleared here, so cmbNeu_Click can keep it.
  for (QLineEdit* box : std::initializer_list<QLineEdit*>{txtName, txtKuerzel, txtMenge, txtPreis, txtVolumen}) {
    box->clear();
  }
  txtBemerkungen->clear();
  // A cleared pot starts as current and counted per plant.
  chbAktuell->setChecked(true);
  opbBezug[1]->setChecked(true);
}

void frmTopf::BarcodeVorschlagen() {
  if (auto code = mdlMorvin5::TopfBarcodeErmitteln()) txtCode->setText(Q(*code));
}

void frmTopf::Form_Load() {
  MauszeigerSetzen({opbBezug[1], opbBezug[2]});
  cmbNeu->hide();
  Leeren();
  // Focus starts on the name, which is not a calculator target.
  txtName->setFocus();

  tolvar::State& s = state();
  // MaterialNr stays empty until an "Aendern" load finds the pot.
  m_kontext = MaterialKontext{s.selection.BearbeitungsmodusTopf, std::string(), "1007"};
  if (m_kontext.Bearbeitungsmodus == "Neu") {
    BarcodeVorschlagen();
    return;
  }
  if (m_kontext.Bearbeitungsmodus != "Aendern") return;
  const MaterialSatz* topf = masterdata::ui::MaterialAn(s.selection.TopfIndex);
  if (topf == nullptr) return;
  m_kontext.MaterialNr = topf->MaterialNr;
  // TopfMaskeLaden is given the whole master data as well as the pot row.
  const TopfMaske e = masterdata::TopfMaskeLaden(*topf, state().masters);
  KopfZeigen(e);
  txtWdh->setText(Q(e.txtWdh));
  txtVolumen->setText(Q(e.txtVolumen));
  opbBezug[e.opbBezug == 2 ? 2 : 1]->setChecked(true);
  txtPreis->setText(Q(e.txtPreis));
  txtMenge->setText(Q(e.txtMenge));
  // Only an "Aendern" load resets the target to units. After a "Neu" load, Merkwert keeps its
  // earlier value until one of the three boxes takes focus.
  s.windows.Merkwert = masterdata::kTopfMenge;
}

void frmTopf::cmbSpeichern_Click() {
  TopfMaske e;
  KopfLesen(e);
  e.txtMenge = S(txtMenge);
  e.txtPreis = S(txtPreis);
  e.txtWdh = S(txtWdh);
  e.txtVolumen = S(txtVolumen);
  e.opbBezug = opbBezug[2]->isChecked() ? 2 : 1;
  // The callback shows a default in the box it names. e is captured by reference, so the value
  // shown is the one the save filled in.
  const MaterialSpeicherergebnis ergebnis = masterdata::TopfSpeichern(m_kontext, &e, [&](std::string_view box) {
    VorgabeZeigen(box, {{"txtKuerzel", txtKuerzel, &e.txtKuerzel},
                        {"txtMenge", txtMenge, &e.txtMenge},
                        {"txtPreis", txtPreis, &e.txtPreis},
                        {"txtVolumen", txtVolumen, &e.txtVolumen},
                        {"txtWdh", txtWdh, &e.txtWdh}});
  });
  // The defaults the save filled in show, also after a refusal.
  txtMenge->setText(Q(e.txtMenge));
  txtPreis->setText(Q(e.txtPreis));
  txtVolumen->setText(Q(e.txtVolumen));
  txtWdh->setText(Q(e.txtWdh));
  SpeichernAbschliessen(e, ergebnis);
}

void frmTopf::cmbNeu_Click() {
  // The reuse count survives the new record: for example, "5" stays in txtWdh while every other
  // box empties.
  const QString wdh = txtWdh->text();
  Leeren();
  txtWdh->setText(wdh);
  state().selection.BearbeitungsmodusTopf = "Neu";
  // The next save creates a new pot; the pot shown before keeps its rows.
  m_kontext = MaterialKontext{"Neu", std::string(), "1007"};
  BarcodeVorschlagen();
  txtName->setFocus();
}

void frmTopf::cmbRechner_Click() { frmRechner::instanz().Show(); }

void frmTopf::cmbVolumen_Click() { frmVolumen::instanz().Show(); }

}  // namespace tolvar
