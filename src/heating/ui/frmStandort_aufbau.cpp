// The controls of the site editor, their arrangement on the three tabs and their signals.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "data/records.h"
#include "heating/site_editor.h"
#include "heating/ui/frmStandort.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/tabstrip.h"

namespace tolvar {

namespace {

// The option pair of one wall or gable with its temperature box, in a container of its own so
// the pair is exclusive by itself.
QWidget* Flaechenzeile(QWidget* parent, const char* name, std::array<QRadioButton*, 3>& optionen,
                       ui::NumberBox** temperatur, const base::Feldregel& regel) {
  auto* zeile = new QWidget(parent);
  auto* layout = new QHBoxLayout(zeile);
  layout->setContentsMargins(0, 0, 0, 0);
  // Elements 1 and 2 match kAussenflaeche and kGrenzflaeche, and element 0 stays nullptr. The
  // buttons take the name prefix that Aufbauen later gives this surface's OptionGroup, for example
  // opbStehL with element 1 and 2.
  optionen[1] = ui::MakeOptionButton(zeile, ui::ControlName(QLatin1String(name), 1), QStringLiteral("Außenfläche"));
  optionen[2] = ui::MakeOptionButton(zeile, ui::ControlName(QLatin1String(name), 2), QStringLiteral("Grenzfläche"));
  *temperatur = ui::MakeNumberBox(zeile, regel, ui::TypedKeys::Any);
  // This starting state is the one FlaecheWaehlen leaves for an Außenfläche: option 1 checked,
  // temperature box disabled. FormularZeigen later enables the box only for kGrenzflaeche.
  optionen[1]->setChecked(true);
  (*temperatur)->setEnabled(false);
  layout->addWidget(optionen[1]);
  layout->addWidget(optionen[2]);
  layout->addWidget(*temperatur);
  return zeile;
}

}  // namespace

// Builds every control that FormularLesen, FormularZeigen and the handlers dereference, so it runs
// from the constructor before any of them. The signals are connected only at its end, so the
// setChecked calls below run no handler on controls not yet made.
void frmStandort::Aufbauen() {
  auto* layout = new QVBoxLayout(this);
  // The three tabs are added in this order, and their pages are fetched below by index 0, 1 and 2.
  // Fokus switches to the page whose widgets contain the box it is asked to focus.
  regStandort = ui::Named(new ui::TabStrip(this), QStringLiteral("regStandort"));
  layout->addWidget(regStandort);
  regStandort->AddTab(QStringLiteral("Haus"));
  regStandort->AddTab(QStringLiteral("Eindeckung "));
  regStandort->AddTab(QStringLiteral("Heizung /Energieschirm"));

  auto* knoepfe = new QHBoxLayout;
  cmbHilfe = ui::MakeButton(this, QStringLiteral("cmbHilfe"), QStringLiteral("Hilfe"));
  cmbSpeichern = ui::MakeButton(this, QStringLiteral("cmbSpeichern"), QStringLiteral("Speichern"));
  cmbAbbruch = ui::MakeButton(this, QStringLiteral("cmbAbbruch"), QStringLiteral("Abbruch"));
  knoepfe->addWidget(cmbHilfe);
  knoepfe->addStretch();
  knoepfe->addWidget(cmbSpeichern);
  knoepfe->addStretch();
  knoepfe->addWidget(cmbAbbruch);
  layout->addLayout(knoepfe);
  // txtNr is hidden but still listed in kTextfelder, so the number that Laden proposes passes
  // through the window and back into the save. It is left out of the tab order.
  txtNr = ui::MakeTextBox(this, QStringLiteral("txtNr"), ui::FreeText());
  txtNr->hide();

  // Tab "Haus".
  QWidget* haus = regStandort->Page(0);
  auto* hausLayout = new QVBoxLayout(haus);
  auto* art = new QWidget(haus);
  auto* artLayout = new QHBoxLayout(art);
  artLayout->setContentsMargins(0, 0, 0, 0);
  opbHaus = ui::MakeOptionButton(art, QStringLiteral("opbHaus"), QStringLiteral("Neues Gewächshaus"));
  opbGruppe = ui::MakeOptionButton(art, QStringLiteral("opbGruppe"), QStringLiteral("Neue Gruppe erstellen"));
  // This matches the form's default opbGruppe false. The kind Laden decides is then set through
  // FormularZeigen.
  opbHaus->setChecked(true);
  artLayout->addWidget(opbHaus);
  artLayout->addWidget(opbGruppe);
  hausLayout->addWidget(art);

  fraBezeichnung = ui::MakeGroup(haus, QStringLiteral("fraBezeichnung"), QStringLiteral("Bezeichnung"));
  auto* bezeichnung = new QFormLayout(fraBezeichnung);
  txtName = ui::MakeTextBox(fraBezeichnung, QStringLiteral("txtName"), ui::FreeText());
  txtKuerzel = ui::MakeTextBox(fraBezeichnung, QStringLiteral("txtKuerzel"), ui::FreeText());
  txtCode = ui::MakeTextBox(fraBezeichnung, QStringLiteral("txtCode"), ui::FreeText());
  // Fläche is a plain text box that accepts number keys rather than a box made from a rule. It is
  // copied with the text fields, and no heating rule checks it.
  txtFlaeche = ui::MakeTextBox(fraBezeichnung, QStringLiteral("txtFlaeche"), ui::Number(ui::TypedKeys::Any));
  chbAktuell = ui::MakeCheckBox(fraBezeichnung, QStringLiteral("chbAktuell"), QStringLiteral("Aktueller Datensatz"));
  ui::AddFormRow(bezeichnung, QStringLiteral("Name:"), txtName);
  ui::AddFormRow(bezeichnung, QStringLiteral("Kürzel:"), txtKuerzel);
  ui::AddFormRow(bezeichnung, QStringLiteral("Barcode:"), txtCode);
  ui::AddFormRow(bezeichnung, QStringLiteral("Fläche:"), txtFlaeche, QStringLiteral("Bm²"));
  bezeichnung->addRow(chbAktuell);
  hausLayout->addWidget(fraBezeichnung);

  const QString meter = QStringLiteral("m");
  const QString wegeEinheit = QStringLiteral("% der Bruttofläche");
  fraMasseGWH = ui::MakeGroup(haus, QStringLiteral("fraMasseGWH"), QStringLiteral("Maße:"));
  auto* masse = new QFormLayout(fraMasseGWH);
  // Length and width follow the master record's rules. Speichern passes them into StandortMaske,
  // so the master record check sees them before any heating row is written.
  txtLaenge = ui::MakeNumberBox(fraMasseGWH, kStandortLaenge, ui::TypedKeys::Any);
  txtBreite = ui::MakeNumberBox(fraMasseGWH, kStandortBreite, ui::TypedKeys::Any);
  txtStehwand = ui::MakeNumberBox(fraMasseGWH, heating::kStehwand, ui::TypedKeys::Any);
  txtHaus = ui::MakeNumberBox(fraMasseGWH, heating::kHaus, ui::TypedKeys::Any);
  txtWege = ui::MakeNumberBox(fraMasseGWH, heating::kWege, ui::TypedKeys::Any);
  ui::AddFormRow(masse, QStringLiteral("Länge:"), txtLaenge, meter);
  ui::AddFormRow(masse, QStringLiteral("Breite:"), txtBreite, meter);
  ui::AddFormRow(masse, QStringLiteral("Stehwandhöhe:"), txtStehwand, meter);
  ui::AddFormRow(masse, QStringLiteral("Haushöhe:"), txtHaus, meter);
  ui::AddFormRow(masse, QStringLiteral("Anteil Wegeflächen:"), txtWege, wegeEinheit);
  hausLayout->addWidget(fraMasseGWH);

  fraMasseBlock = ui::MakeGroup(haus, QStringLiteral("fraMasseBlock"), QStringLiteral("Maße:"));
  auto* block = new QFormLayout(fraMasseBlock);
  txtGruStehwand = ui::MakeNumberBox(fraMasseBlock, heating::kGruStehwand, ui::TypedKeys::Any);
  txtGruHaus = ui::MakeNumberBox(fraMasseBlock, heating::kGruHaus, ui::TypedKeys::Any);
  txtGruWege = ui::MakeNumberBox(fraMasseBlock, heating::kGruWege, ui::TypedKeys::Any);
  cmbFuerAlle = ui::MakeButton(fraMasseBlock, QStringLiteral("cmbFuerAlle"),
                               QStringLiteral("Speichern und für alle Häuser in der Gruppe übernehmen"));
  ui::AddFormRow(block, QStringLiteral("Stehwandhöhe:"), txtGruStehwand, meter);
  ui::AddFormRow(block, QStringLiteral("Haushöhe:"), txtGruHaus, meter);
  ui::AddFormRow(block, QStringLiteral("Anteil Wegeflächen:"), txtGruWege, wegeEinheit);
  block->addRow(cmbFuerAlle);
  // This frame is hidden at start because the house kind is selected. For a group, Layout shows it
  // and hides fraMasseGWH, the Kappenzahl box and fraGrenz.
  fraMasseBlock->hide();
  hausLayout->addWidget(fraMasseBlock);

  fraTyp = ui::MakeGroup(haus, QStringLiteral("fraTyp"), QStringLiteral("Typ:"));
  auto* typ = new QVBoxLayout(fraTyp);
  // Index 0 is empty so that indexes 1 to 3 equal the opbTyp values of StandortFormular: 1
  // Breitschiff, 2 Venlo, 3 Folien.
  const QString typen[] = {QString(), QStringLiteral("Breitschiff-GWH"), QStringLiteral("Venlo-GWH  Kappenzahl"),
                           QStringLiteral("Folien-GWH")};
  for (int i = 1; i <= 3; ++i) {
    opbTyp[static_cast<std::size_t>(i)] =
        ui::MakeOptionButton(fraTyp, ui::ControlName(QStringLiteral("opbTyp"), i), typen[i]);
  }
  txtKappenzahl = ui::MakeNumberBox(fraTyp, heating::kKappenzahl, ui::TypedKeys::Any);
  auto* venlo = new QHBoxLayout;
  // The Kappenzahl box shares the Venlo option's line. The option text set here must stay equal to
  // the house text that Layout restores.
  venlo->addWidget(opbTyp[2]);
  venlo->addWidget(txtKappenzahl);
  typ->addWidget(opbTyp[1]);
  typ->addLayout(venlo);
  typ->addWidget(opbTyp[3]);
  // Type 1 is checked, the form's default. FormularLesen reads an unselected group as 1 in any
  // case through std::max.
  opbTyp[1]->setChecked(true);
  hausLayout->addWidget(fraTyp);

  fraBemerkungen = ui::MakeGroup(haus, QStringLiteral("fraBemerkungen"), QStringLiteral("Bemerkungen"));
  txtBemerkung = ui::MakeTextBox(fraBemerkungen, QStringLiteral("txtBemerkung"), ui::FreeText());
  (new QVBoxLayout(fraBemerkungen))->addWidget(txtBemerkung);
  hausLayout->addWidget(fraBemerkungen);
  hausLayout->addStretch();

  // Tab "Eindeckung ": the coverings in one frame, the surfaces in the other; each wall's and
  // gable's option pair sits on the same line as its covering list, the line of the roof stays
  // empty. Both frames use the same line height and spacing, so the lines meet across them.
  QWidget* eindeckung = regStandort->Page(1);
  auto* eindeckungLayout = new QGridLayout(eindeckung);
  fraEindeckung = ui::MakeGroup(eindeckung, QStringLiteral("fraEindeckung"), QStringLiteral("Eindeckung"));
  auto* listen = new QGridLayout(fraEindeckung);
  // Makes one label and one list in fraEindeckung, stores the label through lbl and returns the
  // list.
  auto liste = [this](const char* label, const char* labelName, QLabel** lbl, const char* name) {
    *lbl = ui::MakeLabel(fraEindeckung, QLatin1String(labelName), ui::Q(label));
    auto* box = ui::MakeComboBox(fraEindeckung, QLatin1String(name));
    return box;
  };
  comEinDach = liste("Dach:", "lblDach", &lblDach, "comEinDach");
  // The label named lblStehR goes with comEinStehL, and lblStehL goes with comEinStehR. The
  // eindeckungen array pairs them the same way, so each label stays beside its own list.
  comEinStehL = liste("Stehwand links:", "lblStehR", &lblStehR, "comEinStehL");
  comEinStehR = liste("Stehwand rechts:", "lblStehL", &lblStehL, "comEinStehR");
  comEinGiebelV = liste("Giebelseite vorne:", "lblGiebelV", &lblGiebelV, "comEinGiebelV");
  comEinGiebelH = liste("Giebelseite hinten:", "lblGiebelH", &lblGiebelH, "comEinGiebelH");
  // Row order is roof, left side wall, right side wall, front gable, back gable. The flaechen
  // array of fraGrenz uses the same order, so row i of each frame stands at one height.
  const std::pair<QLabel*, QComboBox*> eindeckungen[] = {{lblDach, comEinDach},
                                                         {lblStehR, comEinStehL},
                                                         {lblStehL, comEinStehR},
                                                         {lblGiebelV, comEinGiebelV},
                                                         {lblGiebelH, comEinGiebelH}};
  for (int zeile = 0; zeile < 5; ++zeile) {
    listen->addWidget(eindeckungen[zeile].first, zeile, 0);
    listen->addWidget(eindeckungen[zeile].second, zeile, 1);
  }
  eindeckungLayout->addWidget(fraEindeckung, 0, 0);

  fraGrenz = ui::MakeGroup(eindeckung, QStringLiteral("fraGrenz"), QStringLiteral("Grenzfläche"));
  auto* grenz = new QGridLayout(fraGrenz);
  // The roof's line: an empty control of its own, since a grid leaves out the spacing after a
  // line without one, and the walls' lines would then stand higher than their lists.
  QWidget* const flaechen[] = {
      new QWidget(fraGrenz), Flaechenzeile(fraGrenz, "opbStehL", opbStehL, &txtGrenzStehL, heating::kGrenzStehL),
      Flaechenzeile(fraGrenz, "opbStehR", opbStehR, &txtGrenzStehR, heating::kGrenzStehR),
      Flaechenzeile(fraGrenz, "opbGiebelV", opbGiebelV, &txtGrenzGiebelV, heating::kGrenzGiebelV),
      Flaechenzeile(fraGrenz, "opbGiebelH", opbGiebelH, &txtGrenzGiebelH, heating::kGrenzGiebelH)};
  // The tallest item of any row in either frame sets one minimum height for all ten rows. If a
  // list's hint were 24 pixels and a surface row's 28, every row in both grids gets 28, so the
  // lines stay level whichever frame's content is taller.
  int zeilenhoehe = 0;
  for (int zeile = 0; zeile < 5; ++zeile) {
    grenz->addWidget(flaechen[zeile], zeile, 0);
    zeilenhoehe =
        std::max({zeilenhoehe, flaechen[zeile]->sizeHint().height(), eindeckungen[zeile].first->sizeHint().height(),
                  eindeckungen[zeile].second->sizeHint().height()});
  }
  for (QGridLayout* rahmen : {listen, grenz}) {
    // Both grids take the covering grid's vertical spacing, so equal rows are also separated by
    // equal gaps.
    rahmen->setVerticalSpacing(listen->verticalSpacing());
    for (int zeile = 0; zeile < 5; ++zeile) rahmen->setRowMinimumHeight(zeile, zeilenhoehe);
    // The empty row 5 takes all spare height, so rows 0 to 4 stay packed at the top of each frame
    // instead of spreading with the frame's height.
    rahmen->setRowStretch(5, 1);
  }
  eindeckungLayout->addWidget(fraGrenz, 0, 1);
  cmbMaterialverwaltung =
      ui::MakeButton(eindeckung, QStringLiteral("cmbMaterialverwaltung"), QStringLiteral("GWH-Materialverwaltung"));
  // The material button sits under the coverings frame, and the empty row 2 takes the rest of the
  // tab's height.
  eindeckungLayout->addWidget(cmbMaterialverwaltung, 1, 0);
  eindeckungLayout->setRowStretch(2, 1);

  // Tab "Heizung /Energieschirm".
  QWidget* heizung = regStandort->Page(2);
  auto* heizungLayout = new QVBoxLayout(heizung);
  fraHeizung = ui::MakeGroup(heizung, QStringLiteral("fraHeizung"), QStringLiteral("Heizung"));
  auto* heiz = new QFormLayout(fraHeizung);
  comBrennstoff = ui::MakeComboBox(fraHeizung, QStringLiteral("comBrennstoff"));
  txtWirkungsgrad = ui::MakeNumberBox(fraHeizung, heating::kWirkungsgrad, ui::TypedKeys::Any);
  chbBrennwert =
      ui::MakeCheckBox(fraHeizung, QStringLiteral("chbBrennwert"), QStringLiteral("Brennwertgerät (Ja/Nein)"));
  ui::AddFormRow(heiz, QStringLiteral("Brennstoffart:"), comBrennstoff);
  ui::AddFormRow(heiz, QStringLiteral("Brennerwirkungsgrad (ohne Brennwertgerät)"), txtWirkungsgrad);
  heiz->addRow(chbBrennwert);
  heizungLayout->addWidget(fraHeizung);
  fraEnergieschirm = ui::MakeGroup(heizung, QStringLiteral("fraEnergieschirm"), QStringLiteral("Energieschirm"));
  auto* schirm = new QFormLayout(fraEnergieschirm);
  chbEnergieschirm =
      ui::MakeCheckBox(fraEnergieschirm, QStringLiteral("chbEnergieschirm"), QStringLiteral("Energieschirm (Ja/Nein)"));
  // Both boxes stay enabled whatever chbEnergieschirm holds, since this builder connects no signal
  // between them.
  txtEinsparung = ui::MakeNumberBox(fraEnergieschirm, heating::kEinsparung, ui::TypedKeys::Any);
  txtFaktor = ui::MakeNumberBox(fraEnergieschirm, heating::kFaktor, ui::TypedKeys::Any);
  schirm->addRow(chbEnergieschirm);
  ui::AddFormRow(schirm, QStringLiteral("Einsparung:"), txtEinsparung);
  ui::AddFormRow(schirm, QStringLiteral("Anpassungsfaktor:"), txtFaktor);
  heizungLayout->addWidget(fraEnergieschirm);
  cmbBrennstoffverwaltung =
      ui::MakeButton(heizung, QStringLiteral("cmbBrennstoffverwaltung"), QStringLiteral("Brennstoff-Verwaltung"));
  heizungLayout->addWidget(cmbBrennstoffverwaltung);
  heizungLayout->addStretch();

  // The fields first, tab by tab, then the buttons; the window opens in the name box.
  std::vector<QWidget*> folge = {txtName,        txtKuerzel,   txtCode,      txtFlaeche,  chbAktuell,  opbHaus,
                                 opbGruppe,      txtLaenge,    txtBreite,    txtStehwand, txtHaus,     txtWege,
                                 txtGruStehwand, txtGruHaus,   txtGruWege,   cmbFuerAlle, opbTyp[1],   opbTyp[2],
                                 txtKappenzahl,  opbTyp[3],    txtBemerkung, comEinDach,  comEinStehL, comEinStehR,
                                 comEinGiebelV,  comEinGiebelH};
  const std::pair<std::array<QRadioButton*, 3>*, QLineEdit*> grenzen[] = {{&opbStehL, txtGrenzStehL},
                                                                          {&opbStehR, txtGrenzStehR},
                                                                          {&opbGiebelV, txtGrenzGiebelV},
                                                                          {&opbGiebelH, txtGrenzGiebelH}};
  // Each surface adds its two options and then its temperature box, in the order of the tab's
  // lines, after the five covering lists.
  for (const auto& [optionen, temperatur] : grenzen)
    folge.insert(folge.end(), {(*optionen)[1], (*optionen)[2], temperatur});
  folge.insert(folge.end(), {cmbMaterialverwaltung, comBrennstoff, txtWirkungsgrad, chbBrennwert, chbEnergieschirm,
                             txtEinsparung, txtFaktor, cmbBrennstoffverwaltung, cmbHilfe, cmbSpeichern, cmbAbbruch});
  // A control that Layout hides, such as the group boxes while a house is shown, keeps its place
  // in this sequence and is passed over while hidden.
  SetTabOrder(folge);

  // Signals, in one place.
  m_typ = new ui::OptionGroup(fraTyp, QStringLiteral("opbTyp"));
  // The groups are made after their buttons exist, under the same name prefixes. FormularLesen
  // reads their Selected and FormularZeigen calls their SetValue. Each surface group's Click
  // index, 1 or 2, goes to FlaecheWaehlen.
  m_stehL = new ui::OptionGroup(fraGrenz, QStringLiteral("opbStehL"));
  m_stehR = new ui::OptionGroup(fraGrenz, QStringLiteral("opbStehR"));
  m_giebelV = new ui::OptionGroup(fraGrenz, QStringLiteral("opbGiebelV"));
  m_giebelH = new ui::OptionGroup(fraGrenz, QStringLiteral("opbGiebelH"));
  connect(m_stehL, &ui::OptionGroup::Click, this, &frmStandort::opbStehL_Click);
  connect(m_stehR, &ui::OptionGroup::Click, this, &frmStandort::opbStehR_Click);
  connect(m_giebelV, &ui::OptionGroup::Click, this, &frmStandort::opbGiebelV_Click);
  connect(m_giebelH, &ui::OptionGroup::Click, this, &frmStandort::opbGiebelH_Click);
  // toggled also fires for the option being switched off, and only the one turned on runs its
  // handler. FormularZeigen sets this option while m_schreiben is raised, so opbHaus_Click then
  // only lays out and loads no defaults.
  connect(opbHaus, &QRadioButton::toggled, this, [this](bool an) {
    if (an) opbHaus_Click();
  });
  // The group handler only changes the layout, and what was typed in the group boxes stays.
  connect(opbGruppe, &QRadioButton::toggled, this, [this](bool an) {
    if (an) opbGruppe_Click();
  });
  connect(cmbHilfe, &QPushButton::clicked, this, &frmStandort::cmbHilfe_Click);
  // Both save buttons end in Speichern, with fuerAlle false or true. cmbFuerAlle sits in
  // fraMasseBlock, so it can be pressed only while the group kind is shown.
  connect(cmbSpeichern, &QPushButton::clicked, this, &frmStandort::cmbSpeichern_Click);
  connect(cmbFuerAlle, &QPushButton::clicked, this, &frmStandort::cmbFuerAlle_Click);
  connect(cmbAbbruch, &QPushButton::clicked, this, &frmStandort::cmbAbbruch_Click);
  connect(cmbMaterialverwaltung, &QPushButton::clicked, this, &frmStandort::cmbMaterialverwaltung_Click);
  connect(cmbBrennstoffverwaltung, &QPushButton::clicked, this, &frmStandort::cmbBrennstoffverwaltung_Click);
}

}  // namespace tolvar
