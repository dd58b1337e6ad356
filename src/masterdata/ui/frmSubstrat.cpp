/*
 * Edits one substrate record of group "1008": a price and whether it is per litre or per m³,
 * beside the shared header fields of the Materialeditor base. Form_Load builds m_kontext from the
 * selection and, in "Aendern", fills the form from SubstratMaskeLaden. cmbSpeichern_Click packs
 * the form into a SubstratMaske and lets SubstratSpeichern store it, showing through VorgabeZeigen
 * any default that the save fills in.
 */
#include "masterdata/ui/frmSubstrat.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "masterdata/calculator.h"
#include "masterdata/material_row.h"
#include "masterdata/mdlMorvin5_nummern.h"
#include "masterdata/substrate.h"
#include "masterdata/ui/frmRechner.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyfilters.h"

namespace tolvar {

using ui::MakeButton;
using ui::MakeLabel;
using ui::Q;
using ui::S;

frmSubstrat::frmSubstrat() : Materialeditor(QStringLiteral("frmSubstrat"), "5.3.2", true) {
  setCaption(QStringLiteral("Substrate"));
  cmbHilfe->hide();  // the substrate editor offers help on F1 only
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  txtPreis = ui::MakeNumberBox(this, masterdata::kPreis, ui::TypedKeys::RuleEnterMovesOn);
  opbBezug[1] = new QRadioButton(QStringLiteral("€ je Liter"), this);
  opbBezug[2] = new QRadioButton(QStringLiteral("€ je m³"), this);
  opbBezug[1]->setObjectName(ui::ControlName(QStringLiteral("opbBezug"), 1));
  opbBezug[2]->setObjectName(ui::ControlName(QStringLiteral("opbBezug"), 2));

  KopfzeilenAnfuegen(form);
  form->addRow(MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), 1), QStringLiteral("Preis:")),
               txtPreis);
  form->addRow(opbBezug[1]);
  form->addRow(opbBezug[2]);
  layout->addLayout(form);

  cmbNeu = MakeButton(this, QStringLiteral("cmbNeu"), QStringLiteral("Neuer Datensatz"));
  cmbRechner = MakeButton(this, QStringLiteral("cmbRechner"), QStringLiteral("Taschenrechner"));
  auto* knoepfe = new QHBoxLayout;
  for (QPushButton* knopf : {cmbNeu, cmbSpeichern, cmbAbbruch, cmbRechner}) knoepfe->addWidget(knopf);
  knoepfe->addWidget(cmbHilfe);
  layout->addLayout(knoepfe);

  SetTabOrder({cmbNeu, cmbSpeichern, cmbAbbruch, cmbRechner, opbBezug[1], opbBezug[2], txtPreis, txtBemerkungen,
               txtCode, txtKuerzel, txtName, chbAktuell, cmbHilfe});

  // Enter in the price box moves focus to Speichern and never reaches the box.
  masterdata::ui::EnterFuehrtZu(txtPreis, cmbSpeichern);

  connect(cmbNeu, &QPushButton::clicked, this, [this] { cmbNeu_Click(); });
  connect(cmbRechner, &QPushButton::clicked, this, [this] { cmbRechner_Click(); });
}

void frmSubstrat::Leeren() {
  for (QLineEdit* box : std::initializer_list<QLineEdit*>{txtName, txtKuerzel, txtPreis}) box->clear();
  txtBemerkungen->clear();
  // The price basis defaults to € per litre; the current flag and the barcode keep their values.
  opbBezug[1]->setChecked(true);
}

void frmSubstrat::BarcodeVorschlagen() {
  if (auto code = mdlMorvin5::SubstratBarcodeErmitteln()) txtCode->setText(Q(*code));
}

void frmSubstrat::Form_Load() {
  MauszeigerSetzen({opbBezug[1], opbBezug[2]});
  tolvar::State& s = state();
  // The price is this window's only calculator target, so it is set once on load rather than on
  // focus.
  s.windows.Merkwert = masterdata::kSubstratPreis;
  cmbNeu->hide();
  Leeren();
  chbAktuell->setChecked(false);

  // MaterialNr stays empty until an "Aendern" load finds the record.
  m_kontext = MaterialKontext{s.selection.BearbeitungsmodusSubstrat, std::string(), "1008"};
  if (m_kontext.Bearbeitungsmodus == "Neu") {
    BarcodeVorschlagen();
    return;
  }
  if (m_kontext.Bearbeitungsmodus != "Aendern") return;
  const MaterialSatz* substrat = masterdata::ui::MaterialAn(s.selection.SubstratIndex);
  if (substrat == nullptr) return;
  m_kontext.MaterialNr = substrat->MaterialNr;
  const SubstratMaske e = masterdata::SubstratMaskeLaden(*substrat);
  KopfZeigen(e);
  txtPreis->setText(Q(e.txtPreis));
  // Any stored basis other than 2 shows as € per litre.
  opbBezug[e.opbBezug == 2 ? 2 : 1]->setChecked(true);
}

void frmSubstrat::cmbSpeichern_Click() {
  SubstratMaske e;
  KopfLesen(e);
  e.txtPreis = S(txtPreis);
  e.opbBezug = opbBezug[2]->isChecked() ? 2 : 1;
  // e is captured by reference, so VorgabeZeigen sees the value the save wrote into the mask for
  // the named box.
  const MaterialSpeicherergebnis ergebnis = masterdata::SubstratSpeichern(m_kontext, &e, [&](std::string_view box) {
    VorgabeZeigen(box, {{"txtKuerzel", txtKuerzel, &e.txtKuerzel}, {"txtPreis", txtPreis, &e.txtPreis}});
  });
  // The price shown is the one in the mask after the save, whether the save was refused or not.
  txtPreis->setText(Q(e.txtPreis));
  SpeichernAbschliessen(e, ergebnis);
}

void frmSubstrat::cmbNeu_Click() {
  // The current flag keeps its state and the focus stays where it is.
  Leeren();
  // The selection mode is set as well, so the state matches m_kontext, whose empty MaterialNr
  // starts a new record on the next save.
  state().selection.BearbeitungsmodusSubstrat = "Neu";
  m_kontext = MaterialKontext{"Neu", std::string(), "1008"};
  BarcodeVorschlagen();
}

void frmSubstrat::cmbRechner_Click() { frmRechner::instanz().Show(); }

}  // namespace tolvar
