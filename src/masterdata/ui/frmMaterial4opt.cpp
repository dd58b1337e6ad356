/*
 * The general material editor: the head boxes of Materialeditor plus amount, four reference
 * options, reuse count and price, with buttons for the calculator, the application-rate window and
 * a machine-cost calculation. Form_Load resets every box, then, by the edit mode in the state,
 * either prepares a new material in the selected group or shows the selected material; m_kontext
 * keeps the mode, the number and the parent group for the save. The save reads every box into a
 * MaterialMaske, lets MaterialSpeichern fill defaults and writes the values it settled on back
 * into the boxes. frmAufwandmenge writes its result into this editor's txtPreis and compares its
 * caption with txtName.
 */
#include "masterdata/ui/frmMaterial4opt.h"

#include <QFrame>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "masterdata/calculator.h"
#include "masterdata/material.h"
#include "masterdata/material_row.h"
#include "masterdata/mdlMorvin5_nummern.h"
#include "masterdata/ui/frmAufwandmenge.h"
#include "masterdata/ui/frmRechner.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyfilters.h"
#include "settings/ui/mdlExcel_rechner.h"

namespace tolvar {

using ui::MakeButton;
using ui::Q;
using ui::S;

namespace {

// The last four characters of a group number ("M1002" gives "1002").
std::string Gruppenziffern(const std::string& nr) { return nr.size() >= 4 ? nr.substr(nr.size() - 4) : nr; }

}  // namespace

frmMaterial4opt::frmMaterial4opt() : Materialeditor(QStringLiteral("frmMaterial4opt"), "5.3") {
  setCaption(QStringLiteral("Material"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Bezeichnung:"), txtName);
  ui::AddFormRow(form, QStringLiteral("Kürzel:"), txtKuerzel, QStringLiteral("(max. 10 Zeichen)"));
  form->addRow(chbAktuell);
  ui::AddFormRow(form, QStringLiteral("Barcode:"), txtCode, QStringLiteral("(6******)"));
  form->addRow(QStringLiteral("Bemerkungen:"), txtBemerkungen);
  layout->addLayout(form);

  // Slots 3 and 4 get no label; slot 5 is the reuse label, which is moved into its frame below.
  const char* labels[6] = {"Einheiten:", "Preis:", "€ je Einheit", nullptr, nullptr, "Wiederverwendung:"};
  for (int i = 0; i < 6; ++i) {
    if (labels[i] == nullptr) continue;
    lblKalkulation[static_cast<std::size_t>(i)] =
        ui::MakeLabel(this, ui::ControlName(QStringLiteral("lblKalkulation"), i), Q(labels[i]));
  }
  // Index 0 is unused, so opbBezug[i] is the option for Bezug i, as GewaehlterBezug and Form_Load
  // expect.
  const char* optionen[5] = {nullptr, "Einheiten je Pflanze", "Einheiten je 1000 Pflanzen", "Einheiten je Nm²",
                             "Einheiten je 1000 Nm²"};
  txtMenge = ui::MakeNumberBox(this, masterdata::kEinheiten, ui::TypedKeys::RuleEnterMovesOn);
  txtPreis = ui::MakeNumberBox(this, masterdata::kPreis, ui::TypedKeys::RuleEnterMovesOn);
  auto* kalkulation = new QGridLayout;
  kalkulation->addWidget(lblKalkulation[0], 0, 0);
  kalkulation->addWidget(txtMenge, 0, 1);
  for (int i = 1; i <= 4; ++i) {
    auto* option = ui::MakeOptionButton(this, ui::ControlName(QStringLiteral("opbBezug"), i), Q(optionen[i]));
    opbBezug[static_cast<std::size_t>(i)] = option;
    kalkulation->addWidget(option, i, 1, 1, 2);
  }
  // The reuse box: count and label inside their frame.
  Shape7 = new QFrame(this);
  Shape7->setObjectName(QStringLiteral("Shape7"));
  Shape7->setFrameShape(QFrame::Box);
  auto* wiederverwendung = new QHBoxLayout(Shape7);
  // Reparented from the window into the frame before the frame's layout takes it.
  lblKalkulation[5]->setParent(Shape7);
  txtWdh = ui::MakeNumberBox(Shape7, masterdata::kWiederverwendung, ui::TypedKeys::Any);
  wiederverwendung->addWidget(lblKalkulation[5]);
  wiederverwendung->addWidget(txtWdh);
  kalkulation->addWidget(Shape7, 5, 0, 1, 3);
  kalkulation->addWidget(lblKalkulation[1], 6, 0);
  kalkulation->addWidget(txtPreis, 6, 1);
  kalkulation->addWidget(lblKalkulation[2], 6, 2);
  layout->addLayout(kalkulation);

  cmbRechner = MakeButton(this, QStringLiteral("cmbRechner"), QStringLiteral("Taschenrechner"));
  cmbAufwandMenge = MakeButton(this, QStringLiteral("cmbAufwandMenge"), QStringLiteral("Aufwandmenge"));
  cmbMaschinenkostenxls =
      MakeButton(this, QStringLiteral("cmbMaschinenkostenxls"), QStringLiteral("Maschinenkosten.xls"));
  auto* knoepfe = new QGridLayout;
  knoepfe->addWidget(cmbSpeichern, 0, 0);
  // The two calculators share one place; the group decides which shows.
  knoepfe->addWidget(cmbRechner, 0, 1);
  // Placed in the same cell but hidden here, so the calculator button shows unless something else
  // swaps them.
  knoepfe->addWidget(cmbAufwandMenge, 0, 1);
  knoepfe->addWidget(cmbAbbruch, 0, 2);
  knoepfe->addWidget(cmbMaschinenkostenxls, 1, 0, 1, 2);
  knoepfe->addWidget(cmbHilfe, 1, 2);
  layout->addLayout(knoepfe);
  cmbAufwandMenge->hide();
  cmbMaschinenkostenxls->hide();

  // Hidden buttons stay in the list; Qt skips hidden widgets when tabbing.
  SetTabOrder({txtName, txtKuerzel, chbAktuell, txtCode, txtBemerkungen, txtMenge, opbBezug[1], opbBezug[2],
               opbBezug[3], opbBezug[4], txtWdh, txtPreis, cmbSpeichern, cmbRechner, cmbAufwandMenge, cmbAbbruch,
               cmbMaschinenkostenxls, cmbHilfe});

  masterdata::ui::EnterFuehrtZu(txtMenge, txtPreis);
  masterdata::ui::EnterFuehrtZu(txtPreis, cmbSpeichern);
  // Focus on either box sets the calculator's target to that box's constant.
  masterdata::ui::RechnerzielBeiFokus(txtMenge, masterdata::kMaterialMenge);
  masterdata::ui::RechnerzielBeiFokus(txtPreis, masterdata::kMaterialPreis);

  connect(cmbRechner, &QPushButton::clicked, this, [this] { cmbRechner_Click(); });
  connect(cmbAufwandMenge, &QPushButton::clicked, this, [this] { cmbAufwandMenge_Click(); });
  connect(cmbMaschinenkostenxls, &QPushButton::clicked, this, [this] { cmbMaschinenkostenxls_Click(); });
}

void frmMaterial4opt::Form_Load() {
  MauszeigerSetzen({opbBezug[1], opbBezug[2], opbBezug[3], opbBezug[4]});

  // Every box is reset, so a window reused for another material keeps no old values; the defaults
  // are reuse 1, current checked and option 1.
  for (QLineEdit* box : std::initializer_list<QLineEdit*>{txtName, txtKuerzel, txtMenge, txtPreis}) box->clear();
  txtBemerkungen->clear();
  txtWdh->setText(QStringLiteral("1"));
  chbAktuell->setChecked(true);
  opbBezug[1]->setChecked(true);

  tolvar::State& s = state();
  const MaterialSatz* satz = masterdata::ui::MaterialAn(s.selection.MaterialIndex);
  // Rebuilt on each load with empty number and parent; any mode other than "Neu" or "Aendern", or
  // no selected record, leaves the blank form.
  m_kontext = MaterialKontext{s.selection.Bearbeitungsmodus, std::string(), std::string()};
  if (m_kontext.Bearbeitungsmodus == "Neu" && satz != nullptr) {
    // A new material goes into the group that was right-clicked.
    m_kontext.UeberPNr = Gruppenziffern(satz->MaterialNr);
    // The barcode box stays empty when no barcode is found for the group.
    if (auto code = mdlMorvin5::MaterialBarcodeErmitteln(satz->MaterialNr)) txtCode->setText(Q(*code));
  } else if (m_kontext.Bearbeitungsmodus == "Aendern" && satz != nullptr) {
    m_kontext.MaterialNr = satz->MaterialNr;
    m_kontext.UeberPNr = satz->UeberPNr;
    const MaterialMaske e = masterdata::MaterialMaskeLaden(*satz);
    KopfZeigen(e);
    txtWdh->setText(Q(e.txtWdh));
    // A Bezug outside 1 to 4 keeps option 1 from the reset.
    if (e.opbBezug >= 1 && e.opbBezug <= 4) opbBezug[static_cast<std::size_t>(e.opbBezug)]->setChecked(true);
    txtPreis->setText(Q(e.txtPreis));
    txtMenge->setText(Q(e.txtMenge));
  }
  // The same value the amount box sets when it gets the focus.
  s.windows.Merkwert = masterdata::kMaterialMenge;
}

void frmMaterial4opt::WiederverwendungZeigen(bool zeigen) {
  txtWdh->setVisible(zeigen);
  lblKalkulation[5]->setVisible(zeigen);
  Shape7->setVisible(zeigen);
}

int frmMaterial4opt::GewaehlterBezug() const {
  for (int i = 1; i <= 4; ++i) {
    if (opbBezug[static_cast<std::size_t>(i)]->isChecked()) return i;
  }
  // With no option checked, Bezug 1 is assumed.
  return 1;
}

void frmMaterial4opt::cmbSpeichern_Click() {
  MaterialMaske e;
  KopfLesen(e);
  e.txtMenge = S(txtMenge);
  e.txtPreis = S(txtPreis);
  e.txtWdh = S(txtWdh);
  e.opbBezug = GewaehlterBezug();
  // The callback puts each default into its box the moment MaterialSpeichern fills it, so it shows
  // before any later question or refusal.
  const MaterialSpeicherergebnis ergebnis = masterdata::MaterialSpeichern(m_kontext, &e, [&](std::string_view box) {
    VorgabeZeigen(box, {{"txtKuerzel", txtKuerzel, &e.txtKuerzel},
                        {"txtMenge", txtMenge, &e.txtMenge},
                        {"txtPreis", txtPreis, &e.txtPreis},
                        {"txtWdh", txtWdh, &e.txtWdh}});
  });
  // After the save, whatever its outcome, these boxes show the values the save left in the mask.
  txtMenge->setText(Q(e.txtMenge));
  txtPreis->setText(Q(e.txtPreis));
  txtWdh->setText(Q(e.txtWdh));
  SpeichernAbschliessen(e, ergebnis);
}

void frmMaterial4opt::cmbRechner_Click() { frmRechner::instanz().Show(); }

void frmMaterial4opt::cmbAufwandMenge_Click() {
  frmAufwandmenge& rechner = frmAufwandmenge::instanz();
  // The caption is set before Show; the title change is how frmAufwandmenge notes this editor as
  // the one that takes its result.
  rechner.setCaption(QStringLiteral("Aufwandmenge für ") + txtName->text());
  // Without texts for the chosen option, the window keeps its previous unit labels.
  if (const auto texte = masterdata::BezugsgroesseBeschriften(GewaehlterBezug())) {
    rechner.lblBezug[0]->setText(Q(texte->Aufwandmenge));
    rechner.lblBezug[1]->setText(Q(texte->Kosten));
  }
  rechner.Show();
}

void frmMaterial4opt::cmbMaschinenkostenxls_Click() {
  // The machine cost worked out in the built-in calculator lands in the price box.
  mdlExcel::MaschinenkostenInExcelErmitteln();
}

}  // namespace tolvar
