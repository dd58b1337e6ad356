// The settings window's tab pages: controls, captions and their signals.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/sys/screen.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "settings/mdlGemeinkosten.h"
#include "settings/settings_logic.h"
#include "settings/ui/activity_material_editor.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/frmEinstellungen_hilfen.h"
#include "settings/ui/vantel_editors.h"
#include "settings/vantel_materials.h"

namespace tolvar {

using ui::MakeButton;
using ui::MakeGroup;
using ui::MakeLabel;
using ui::MakeTextBox;

namespace {

// A box with its label before and its unit after, as one row of `layout`.
void Zeile(QGridLayout* layout, int row, QWidget* parent, const QString& text, QLineEdit* box,
           const QString& einheit = QString()) {
  // Column 0 takes an unnamed caption label, column 1 the box and column 2 the unit, so rows made
  // here line up in three columns; with no unit, column 2 stays empty.
  layout->addWidget(MakeLabel(parent, QString(), text), row, 0);
  layout->addWidget(box, row, 1);
  if (!einheit.isEmpty()) layout->addWidget(MakeLabel(parent, QString(), einheit), row, 2);
}

// The line below a path box that says the file shown is held by another program; hidden while
// it has no text.
QLabel* BelegtZeile(QWidget* parent, const char* name) {
  // Created hidden and empty, so a page opens without hint lines; word wrap lets a long hint break
  // across lines instead of widening its frame.
  QLabel* zeile = MakeLabel(parent, QLatin1String(name), QString());
  zeile->setWordWrap(true);
  zeile->setVisible(false);
  return zeile;
}

}  // namespace

// Builds tab 0: three path groups stacked vertically, then the save button on the right and a
// stretch that keeps the groups at the top.
void frmEinstellungen::SeiteDatenbanken(QWidget* seite) {
  auto* layout = new QVBoxLayout(seite);
  // Builds one group: the caption across two columns in row 0, box and button in row 1, and, only
  // when belegt is given, the hint line across row 2. Each new widget is written back through the
  // reference parameters, so the members are set once it returns.
  const auto pfad = [seite, layout](QGroupBox*& frame, const char* frameName, const QString& titel,
                                    const char* labelName, const QString& label, ui::TextBox*& box, const char* boxName,
                                    QPushButton*& button, const char* buttonName, const QString& knopf,
                                    QLabel** belegt = nullptr, const char* belegtName = nullptr) {
    frame = MakeGroup(seite, QLatin1String(frameName), titel);
    auto* g = new QGridLayout(frame);
    g->addWidget(MakeLabel(frame, QLatin1String(labelName), label), 0, 0, 1, 2);
    box = MakeTextBox(frame, QLatin1String(boxName), ui::FreeText());
    button = MakeButton(frame, QLatin1String(buttonName), knopf);
    g->addWidget(box, 1, 0);
    g->addWidget(button, 1, 1);
    if (belegt != nullptr) {
      *belegt = BelegtZeile(frame, belegtName);
      g->addWidget(*belegt, 2, 0, 1, 2);
    }
    layout->addWidget(frame);
  };
  // The material and Vantel groups pass their hint labels, which BelegtZeilenZeigen later fills.
  pfad(fraMaterial, "fraMaterial", QStringLiteral("Material-Datenbank"), "lblMaterial",
       QStringLiteral("Aktuelle Materialdatenbank:"), txtMaterialPfad, "txtMaterialPfad", cmbDurchsuchen,
       "cmbDurchsuchen", QStringLiteral("Durchsuchen..."), &lblMaterialBelegt, "lblMaterialBelegt");
  pfad(fraVantel, "fraVantel", QStringLiteral("Vantel-Datenbank"), "Label1",
       QStringLiteral("Aktuelle Vanteldatenbank:"), txtVantelPfad, "txtVantelPfad", cmbVantelDurchsuchen,
       "cmbVantelDurchsuchen", QStringLiteral("Durchsuchen..."), &lblVantelBelegt, "lblVantelBelegt");
  // The weather group passes no hint label, so it has only two rows, and its button opens the map
  // instead of a file dialog.
  pfad(fraStandort, "fraStandort", QStringLiteral("Wetterdaten"), "lblStation",
       QStringLiteral("Aktuelle Wetterstation:"), txtStation, "txtStation", cmbVantel, "cmbVantel",
       QStringLiteral("Standard-Wetterstationen"));
  // One save button serves the whole tab: cmbOK_Click stores the station and both paths together.
  cmbOK = MakeButton(seite, QStringLiteral("cmbOK"), QStringLiteral("Speichern"));
  layout->addWidget(cmbOK, 0, Qt::AlignRight);
  layout->addStretch();

  // The two Durchsuchen buttons share DatenbankWaehlen and differ only in the database they pass
  // on.
  connect(cmbDurchsuchen, &QPushButton::clicked, this, &frmEinstellungen::cmbDurchsuchen_Click);
  connect(cmbVantelDurchsuchen, &QPushButton::clicked, this, &frmEinstellungen::cmbVantelDurchsuchen_Click);
  connect(cmbVantel, &QPushButton::clicked, this, &frmEinstellungen::cmbVantel_Click);
  connect(cmbOK, &QPushButton::clicked, this, &frmEinstellungen::cmbOK_Click);
}

void frmEinstellungen::SeiteLohngruppen(QWidget* seite) {
  auto* layout = new QGridLayout(seite);
  // Captions in the order of lblBezeichnung, so label i gets text i.
  static const char* const kTexte[3] = {"Vorhandene Lohngruppen:", "Aktuelle Lohngruppe:", "€/ Stunde"};
  for (std::size_t i = 0; i < lblBezeichnung.size(); ++i) {
    // Each label's object name is built from "lblBezeichnung" and its index.
    lblBezeichnung[i] =
        MakeLabel(seite, ui::ControlName(QStringLiteral("lblBezeichnung"), static_cast<int>(i)), ui::Q(kTexte[i]));
  }
  comLohn = ui::MakeComboBox(seite, QStringLiteral("comLohn"));
  opbLohngruppeBearbeiten = ui::MakeOptionButton(seite, QStringLiteral("opbLohngruppeBearbeiten"),
                                                 QStringLiteral("Aktuelle Lohngruppe bearbeiten"));
  opbNeueLohngruppe =
      ui::MakeOptionButton(seite, QStringLiteral("opbNeueLohngruppe"), QStringLiteral("Neue Lohngruppe anlegen"));
  txtLohngruppeB = MakeTextBox(seite, QStringLiteral("txtLohngruppeB"), ui::FreeText());
  txtLohnB = MakeTextBox(seite, QStringLiteral("txtLohnB"), ui::Number(ui::TypedKeys::Any));
  cmbSpeichern = MakeButton(seite, QStringLiteral("cmbSpeichern"), QStringLiteral("Speichern"));
  cmbLoeschen = MakeButton(seite, QStringLiteral("cmbLoeschen"), QStringLiteral("Entfernen"));
  cmbLohnkalkulationxls =
      MakeButton(seite, QStringLiteral("cmbLohnkalkulationxls"), QStringLiteral("Lohnkalkulation.xls starten"));
  // Built but hidden and kept out of the grid below, so it takes no room on the page.
  txtloeschen = MakeTextBox(seite, QStringLiteral("txtloeschen"), ui::FreeText());
  txtloeschen->setVisible(false);
  // Rows 0 to 6 hold the list, the two options, the name, the wage with its unit, save and delete,
  // and the spreadsheet button; row 7 takes the spare height.
  layout->addWidget(lblBezeichnung[0], 0, 0);
  layout->addWidget(comLohn, 0, 1, 1, 2);
  layout->addWidget(opbLohngruppeBearbeiten, 1, 0, 1, 2);
  layout->addWidget(opbNeueLohngruppe, 2, 0, 1, 2);
  layout->addWidget(lblBezeichnung[1], 3, 0);
  layout->addWidget(txtLohngruppeB, 3, 1, 1, 2);
  layout->addWidget(txtLohnB, 4, 1);
  layout->addWidget(lblBezeichnung[2], 4, 2);
  layout->addWidget(cmbSpeichern, 5, 1);
  layout->addWidget(cmbLoeschen, 5, 2);
  layout->addWidget(cmbLohnkalkulationxls, 6, 1, 1, 2);
  layout->setRowStretch(7, 1);

  // toggled fires both when an option turns on and when it turns off; reacting only to the on edge
  // means a switch from one option to the other runs exactly one handler.
  connect(opbLohngruppeBearbeiten, &QRadioButton::toggled, this, [this](bool an) {
    if (an) opbLohngruppeBearbeiten_Click();
  });
  connect(opbNeueLohngruppe, &QRadioButton::toggled, this, [this](bool an) {
    if (an) opbNeueLohngruppe_Click();
  });
  // activated comes only from a user choice, so filling or setting the list in code does not call
  // comLohn_Click.
  connect(comLohn, &QComboBox::activated, this, [this](int) { comLohn_Click(); });
  connect(cmbSpeichern, &QPushButton::clicked, this, &frmEinstellungen::cmbSpeichern_Click);
  connect(cmbLoeschen, &QPushButton::clicked, this, &frmEinstellungen::cmbLoeschen_Click);
  connect(cmbLohnkalkulationxls, &QPushButton::clicked, this, &frmEinstellungen::cmbLohnkalkulationxls_Click);
}

void frmEinstellungen::SeiteEnergie(QWidget* seite) {
  auto* layout = new QVBoxLayout(seite);
  fraStrom = MakeGroup(seite, QStringLiteral("fraStrom"), QStringLiteral("Elektrische Energie"));
  auto* strom = new QHBoxLayout(fraStrom);
  // The price box is made from the settings::kStrompreis descriptor rather than from a name and a
  // key filter.
  txtKWH = ui::MakeNumberBox(fraStrom, settings::kStrompreis, ui::TypedKeys::Any);
  cmbStromOK = MakeButton(fraStrom, QStringLiteral("cmbStromOK"), QStringLiteral("Speichern"));
  strom->addWidget(txtKWH);
  strom->addWidget(MakeLabel(fraStrom, QStringLiteral("lblEnergie"), QStringLiteral("€/kW*h")));
  strom->addWidget(cmbStromOK);
  // The switch button sits outside the electricity frame, pushed to the right and aligned to its
  // bottom.
  cmbWechsel = MakeButton(seite, QStringLiteral("cmbWechsel"), QStringLiteral("GWH-Materialverwaltung"));
  auto* oben = new QHBoxLayout;
  oben->addWidget(fraStrom);
  oben->addStretch();
  oben->addWidget(cmbWechsel, 0, Qt::AlignBottom);
  layout->addLayout(oben);
  fraHeizung = MakeGroup(seite, QStringLiteral("fraHeizung"), QStringLiteral("Brennstoff-Verwaltung"));
  fraEindeckung = MakeGroup(seite, QStringLiteral("fraEindeckung"), QStringLiteral("GWH-Materialverwaltung"));
  // The editors take the two frames as parents; no NachSpeichern or Abbruch callback is assigned
  // here, unlike in frmBrennstoff and frmEindeckung.
  brennstoff = new settings::ui::BrennstoffEditor(fraHeizung);
  eindeckung = new settings::ui::EindeckungEditor(fraEindeckung);
  layout->addWidget(fraHeizung);
  layout->addWidget(fraEindeckung);
  // The page opens on the fuel frame, the same state regEinstellungen_Click restores each time tab
  // 2 is opened.
  fraEindeckung->setVisible(false);

  connect(cmbStromOK, &QPushButton::clicked, this, &frmEinstellungen::cmbStromOK_Click);
  connect(cmbWechsel, &QPushButton::clicked, this, &frmEinstellungen::cmbWechsel_Click);
}

void frmEinstellungen::SeiteFarben(QWidget* seite) {
  // Both tables are indexed like opbTolvar and opbMorvin, so index 3 is "Blau" with background
  // 0,0,255 in both frames.
  static const char* const kFarben[6] = {"Weiss", "Grau", "Schwarz", "Blau", "Rot", "Grün"};
  static const QColor kHintergrund[6] = {QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0),
                                         QColor(0, 0, 255),     QColor(255, 0, 0),     QColor(0, 192, 0)};
  auto* layout = new QGridLayout(seite);
  QGroupBox* frame2 = MakeGroup(seite, QStringLiteral("Frame2"), QStringLiteral("Farbeinstellung für Tolvar-Daten"));
  QGroupBox* frame1 = MakeGroup(seite, QStringLiteral("Frame1"), QStringLiteral("Farbeinstellung für Morvin-Daten"));
  auto* tolvar = new QVBoxLayout(frame2);
  auto* morvin = new QVBoxLayout(frame1);
  for (std::size_t i = 0; i < opbTolvar.size(); ++i) {
    const int index = static_cast<int>(i);
    // Called twice per index, once for each frame; it captures i and index by reference, and both
    // stay valid because it only runs inside the same loop pass.
    const auto option = [&](QGroupBox* frame, const char* name) {
      auto* button = ui::MakeOptionButton(frame, ui::ControlName(QLatin1String(name), index), ui::Q(kFarben[i]));
      ui::SetBackground(button, kHintergrund[i]);
      // Readable captions on the dark colours.
      QPalette palette = button->palette();
      // Indexes 1, 2 and 3 (grey, black, blue) get white text; 0, 4 and 5 (white, red, green) get
      // black.
      palette.setColor(QPalette::WindowText, (i == 1 || i == 2 || i == 3) ? Qt::white : Qt::black);
      button->setPalette(palette);
      return button;
    };
    // Filling both arrays in one pass keeps the Tolvar and Morvin options with the same index on
    // the same colour.
    opbTolvar[i] = option(frame2, "opbTolvar");
    opbMorvin[i] = option(frame1, "opbMorvin");
    tolvar->addWidget(opbTolvar[i]);
    morvin->addWidget(opbMorvin[i]);
  }
  cmbFarbeOK = MakeButton(seite, QStringLiteral("cmbFarbeOK"), QStringLiteral("Farbeinstellung speichern"));
  layout->addWidget(frame2, 0, 0);
  layout->addWidget(frame1, 0, 1);
  // The save button sits under the Morvin frame, on the right, and row 2 takes the spare height.
  layout->addWidget(cmbFarbeOK, 1, 1, Qt::AlignRight);
  layout->setRowStretch(2, 1);
  connect(cmbFarbeOK, &QPushButton::clicked, this, &frmEinstellungen::cmbFarbeOK_Click);
}

void frmEinstellungen::SeiteGemeinkosten(QWidget* seite) {
  auto* layout = new QGridLayout(seite);
  // The overheads and occupancy boxes are made from descriptors in mdlGemeinkosten; the year box
  // is a plain number box.
  txtGemeinkosten = ui::MakeNumberBox(seite, mdlGemeinkosten::kGemeinkosten, ui::TypedKeys::Any);
  txtJahr = MakeTextBox(seite, QStringLiteral("txtJahr"), ui::Number(ui::TypedKeys::Any));
  txtBelegung = ui::MakeNumberBox(seite, mdlGemeinkosten::kBelegungsregel, ui::TypedKeys::Any);
  Zeile(layout, 0, seite, QStringLiteral("Zu verteilenden Gemeinkosten"), txtGemeinkosten, QStringLiteral("€/ Jahr"));
  Zeile(layout, 1, seite, QStringLiteral("für das Jahr"), txtJahr);
  Zeile(layout, 2, seite, QStringLiteral("Auslastung der Nettofläche"), txtBelegung, QStringLiteral("%"));
  // These are plain radio buttons instead of MakeOptionButton; the loop below sets their names and
  // places before the group with the same base name is created.
  opbGemeinkosten[0] = new QRadioButton(QStringLiteral("Einheitliche Gemeinkostenverteilung"), seite);
  opbGemeinkosten[1] = new QRadioButton(QStringLiteral("Flächenspezifische Gemeinkostenverteilung"), seite);
  for (std::size_t i = 0; i < opbGemeinkosten.size(); ++i) {
    opbGemeinkosten[i]->setObjectName(ui::ControlName(QStringLiteral("opbGemeinkosten"), static_cast<int>(i)));
    // Rows 3 and 4 across columns 0 to 2, below the three value rows.
    layout->addWidget(opbGemeinkosten[i], 3 + static_cast<int>(i), 0, 1, 3);
  }
  opbGemeinkostenGruppe = new ui::OptionGroup(seite, QStringLiteral("opbGemeinkosten"));
  cmbGemeinkostenxls =
      MakeButton(seite, QStringLiteral("cmbGemeinkostenxls"), QStringLiteral("Gemeinkosten.xls starten"));
  cmbGemeikostenSpeichern = MakeButton(seite, QStringLiteral("cmbGemeikostenSpeichern"), QStringLiteral("Speichern"));
  // The two buttons fill column 3 beside the first two value rows.
  layout->addWidget(cmbGemeinkostenxls, 0, 3);
  layout->addWidget(cmbGemeikostenSpeichern, 1, 3);

  // Stores the label at its index in lblFlaeche and returns it, so it can go straight into
  // addWidget.
  const auto flaechenLabel = [this](QWidget* parent, int index, const QString& text) {
    lblFlaeche[static_cast<std::size_t>(index)] =
        MakeLabel(parent, ui::ControlName(QStringLiteral("lblFlaeche"), index), text);
    return lblFlaeche[static_cast<std::size_t>(index)];
  };
  // Both boxes carry the same caption, one per frame; clicked comes only from the user, so setting
  // the check state in code does not call chbFlaeche_Click.
  const auto checkbox = [this](QWidget* parent, int index) {
    auto* box = ui::MakeCheckBox(parent, ui::ControlName(QStringLiteral("chbFlaeche"), index),
                                 QStringLiteral("Gesamtfläche = Summe aller aktuellen Standorte"));
    chbFlaeche[static_cast<std::size_t>(index)] = box;
    connect(box, &QCheckBox::clicked, this, [this, index] { chbFlaeche_Click(index); });
    return box;
  };

  fraFlaeche = MakeGroup(seite, QStringLiteral("fraFlaeche"), QString());
  auto* flaeche = new QGridLayout(fraFlaeche);
  txtFlaeche = ui::MakeNumberBox(fraFlaeche, mdlGemeinkosten::kFlaeche, ui::TypedKeys::Any);
  txtWege = MakeTextBox(fraFlaeche, QStringLiteral("txtWege"), ui::Number(ui::TypedKeys::Any));
  txtBrutto = MakeTextBox(fraFlaeche, QStringLiteral("txtBrutto"), ui::Number(ui::TypedKeys::Any));
  Line1 = new QFrame(fraFlaeche);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  // From the top, the rows are the checkbox, the gross area, the path areas, a rule and the net
  // area; the label indexes do not follow the row order.
  flaeche->addWidget(checkbox(fraFlaeche, 0), 0, 0, 1, 3);
  flaeche->addWidget(flaechenLabel(fraFlaeche, 4, QStringLiteral("Brutto-Gesamtfläche:")), 1, 0);
  flaeche->addWidget(txtBrutto, 1, 1);
  flaeche->addWidget(flaechenLabel(fraFlaeche, 5, QStringLiteral("m²")), 1, 2);
  flaeche->addWidget(flaechenLabel(fraFlaeche, 3, QStringLiteral("Wegeflächen:")), 2, 0);
  flaeche->addWidget(txtWege, 2, 1);
  flaeche->addWidget(flaechenLabel(fraFlaeche, 2, QStringLiteral("m²")), 2, 2);
  flaeche->addWidget(Line1, 3, 0, 1, 3);
  flaeche->addWidget(flaechenLabel(fraFlaeche, 0, QStringLiteral("Netto-Gesamtfläche:")), 4, 0);
  flaeche->addWidget(txtFlaeche, 4, 1);
  flaeche->addWidget(flaechenLabel(fraFlaeche, 1, QStringLiteral("m²")), 4, 2);
  flaeche->setRowStretch(5, 1);
  // Only the checkbox and the net-area row show at first; the gross and path rows and the line
  // between them are hidden.
  for (QWidget* teil : std::initializer_list<QWidget*>{Line1, lblFlaeche[2], lblFlaeche[3], lblFlaeche[4],
                                                       lblFlaeche[5], txtWege, txtBrutto}) {
    teil->setVisible(false);
  }

  fraFlaechenSpezifisch = MakeGroup(seite, QStringLiteral("fraFlaechenSpezifisch"), QString());
  auto* spezifisch = new QGridLayout(fraFlaechenSpezifisch);
  // The image list is parented to the window, not the frame, and handed to the tree when the tree
  // is made; Form_Load adds its pictures later.
  imlStandort = new ui::ImageList(this);
  imlStandort->setObjectName(QStringLiteral("imlStandort"));
  trvStandort = ui::MakeTree(fraFlaechenSpezifisch, QStringLiteral("trvStandort"), imlStandort);
  dtgStandort = ui::MakeGrid(fraFlaechenSpezifisch, QStringLiteral("dtgStandort"));
  // Three columns, of which the minimum size below makes room for the first two.
  dtgStandort->SetCols(3);
  // Columns 0 and 1 (1600 and 1700 twips) in view beside the vertical scroll bar and the
  // frame, and several rows.
  dtgStandort->setMinimumSize(
      sys::TwipsToPixels(1600 + 1700) + dtgStandort->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6,
      sys::TwipsToPixels(2700));
  cmbFlaecheLoeschen =
      MakeButton(fraFlaechenSpezifisch, QStringLiteral("cmbFlaecheLoeschen"), QStringLiteral("Auswahl löschen"));
  txtAktuelleFlaeche = ui::MakeNumberBox(fraFlaechenSpezifisch, mdlGemeinkosten::kAktuelleFlaeche, ui::TypedKeys::Any);
  txtGemeinkostenFlache =
      MakeTextBox(fraFlaechenSpezifisch, QStringLiteral("txtGemeinkostenFlache"), ui::Number(ui::TypedKeys::Any));
  txtGemeinkostenRest =
      MakeTextBox(fraFlaechenSpezifisch, QStringLiteral("txtGemeinkostenRest"), ui::Number(ui::TypedKeys::Any));
  // The tree and the grid share row 0 with two columns each, and the delete button sits under the
  // grid.
  spezifisch->addWidget(trvStandort, 0, 0, 1, 2);
  spezifisch->addWidget(dtgStandort, 0, 2, 1, 2);
  spezifisch->addWidget(cmbFlaecheLoeschen, 1, 3);
  // The second area checkbox goes below the tree, next to the current-area box.
  spezifisch->addWidget(checkbox(fraFlaechenSpezifisch, 1), 2, 0, 1, 2);
  spezifisch->addWidget(txtAktuelleFlaeche, 2, 2);
  spezifisch->addWidget(MakeLabel(fraFlaechenSpezifisch, QString(), QStringLiteral("Nm²")), 2, 3);
  spezifisch->addWidget(MakeLabel(fraFlaechenSpezifisch, QString(),
                                  QStringLiteral("Summe Gemeinkosten die flächenspezifisch verteilt werden:")),
                        3, 0, 1, 2);
  spezifisch->addWidget(txtGemeinkostenFlache, 3, 2);
  spezifisch->addWidget(MakeLabel(fraFlaechenSpezifisch, QString(), QStringLiteral("€")), 3, 3);
  spezifisch->addWidget(MakeLabel(fraFlaechenSpezifisch, QString(),
                                  QStringLiteral("Summe Gemeinkosten, die über die Gesamtfläche verteilt werden:")),
                        4, 0, 1, 2);
  spezifisch->addWidget(txtGemeinkostenRest, 4, 2);
  spezifisch->addWidget(MakeLabel(fraFlaechenSpezifisch, QString(), QStringLiteral("€")), 4, 3);
  // Both frames take the same cell, row 5 across all four columns.
  layout->addWidget(fraFlaeche, 5, 0, 1, 4);
  layout->addWidget(fraFlaechenSpezifisch, 5, 0, 1, 4);
  // The two frames take turns in one place, which keeps the room of the larger one: the
  // window keeps its height whichever is shown.
  for (QWidget* rahmen : {static_cast<QWidget*>(fraFlaeche), static_cast<QWidget*>(fraFlaechenSpezifisch)}) {
    QSizePolicy politik = rahmen->sizePolicy();
    politik.setRetainSizeWhenHidden(true);
    rahmen->setSizePolicy(politik);
  }
  // The uniform-distribution frame shows first; the area-specific one stays hidden but keeps its
  // room.
  fraFlaechenSpezifisch->setVisible(false);

  // The option group reports the chosen index, 0 or 1, to opbGemeinkosten_Click.
  connect(opbGemeinkostenGruppe, &ui::OptionGroup::Click, this, &frmEinstellungen::opbGemeinkosten_Click);
  connect(cmbGemeinkostenxls, &QPushButton::clicked, this, &frmEinstellungen::cmbGemeinkostenxls_Click);
  connect(cmbGemeikostenSpeichern, &QPushButton::clicked, this, &frmEinstellungen::cmbGemeikostenSpeichern_Click);
  connect(cmbFlaecheLoeschen, &QPushButton::clicked, this, &frmEinstellungen::cmbFlaecheLoeschen_Click);
  // The tree's mouse and drag signals and the grid's drop, double-click and key signals each go to
  // their matching handler.
  connect(trvStandort, &ui::KeyedTree::MouseDown, this, &frmEinstellungen::trvStandort_MouseDown);
  connect(trvStandort, &ui::KeyedTree::MouseMove, this, &frmEinstellungen::trvStandort_MouseMove);
  connect(trvStandort, &ui::KeyedTree::DragOver, this, &frmEinstellungen::trvStandort_DragOver);
  connect(trvStandort, &ui::KeyedTree::DragDrop, this, &frmEinstellungen::trvStandort_DragDrop);
  connect(dtgStandort, &ui::Grid::DragDrop, this, &frmEinstellungen::dtgStandort_DragDrop);
  connect(dtgStandort, &ui::Grid::DblClick, this, &frmEinstellungen::dtgStandort_DblClick);
  connect(dtgStandort, &ui::Grid::KeyPress, this, &frmEinstellungen::dtgStandort_KeyPress);
  // Focus changes of the grid and of the overheads box decide where the calculator's value goes.
  ui::WatchFocus(
      dtgStandort, [this] { dtgStandort_GotFocus(); }, [this] { dtgStandort_LostFocus(); });
  ui::WatchFocus(
      txtGemeinkosten, [this] { txtGemeinkosten_GotFocus(); }, [this] { txtGemeinkosten_LostFocus(); });
}

// Builds tab 5, with the marketing-cost frame on top and the activity-material editor below it.
void frmEinstellungen::SeiteSachkosten(QWidget* seite) {
  auto* layout = new QVBoxLayout(seite);
  fraVermarktung = MakeGroup(seite, QStringLiteral("fraVermarktung"), QStringLiteral("Vermarktungskosten"));
  auto* vermarktung = new QGridLayout(fraVermarktung);
  // Plain radio buttons inside fraVermarktung; the loop below names and places them before the
  // option group with the same base name is made.
  opbVermarktung[0] = new QRadioButton(
      QStringLiteral("Verteilung der Vermarktungskosten über die Marktleistung bezogen auf den Gesamtumsatz des "
                     "Betriebes"),
      fraVermarktung);
  opbVermarktung[1] = new QRadioButton(
      QStringLiteral("Verteilung der Vermarktungskosten über einen pauschalen Prozentsatz der Marktleistung"),
      fraVermarktung);
  for (std::size_t i = 0; i < opbVermarktung.size(); ++i) {
    opbVermarktung[i]->setObjectName(ui::ControlName(QStringLiteral("opbVermarktung"), static_cast<int>(i)));
    vermarktung->addWidget(opbVermarktung[i], static_cast<int>(i), 0, 1, 2);
  }
  opbVermarktungGruppe = new ui::OptionGroup(fraVermarktung, QStringLiteral("opbVermarktung"));
  // The reset button sits at the right of the first option row.
  cmbReset = MakeButton(fraVermarktung, QStringLiteral("cmbReset"), QStringLiteral("Zurücksetzen"));
  vermarktung->addWidget(cmbReset, 0, 2);

  // Both sub-frames nest inside fraVermarktung and later take the same cell, row 2 across three
  // columns.
  fraUmsatz = MakeGroup(fraVermarktung, QStringLiteral("fraUmsatz"), QString());
  auto* umsatz = new QGridLayout(fraUmsatz);
  txtUmsatz = ui::MakeNumberBox(fraUmsatz, settings::kUmsatz, ui::TypedKeys::Any);
  txtVermarktungskosten = ui::MakeNumberBox(fraUmsatz, settings::kVermarktungsbetrag, ui::TypedKeys::Any);
  cmbUmsatzOK = MakeButton(fraUmsatz, QStringLiteral("cmbUmsatzOK"), QStringLiteral("OK"));
  Zeile(umsatz, 0, fraUmsatz, QStringLiteral("Umsatz:"), txtUmsatz, QStringLiteral("€/ Jahr"));
  Zeile(umsatz, 1, fraUmsatz, QStringLiteral("Vermarktungskosten:"), txtVermarktungskosten, QStringLiteral("€/ Jahr"));
  // The OK button sits in column 3 of the cost row, one column past the unit.
  umsatz->addWidget(cmbUmsatzOK, 1, 3);

  fraVermarktungsanteil = MakeGroup(fraVermarktung, QStringLiteral("fraVermarktungsanteil"), QString());
  auto* anteil = new QGridLayout(fraVermarktungsanteil);
  // The share box comes from settings::kVermarktungsanteil, and the caption above it spans all
  // three columns.
  txtVermarktung = ui::MakeNumberBox(fraVermarktungsanteil, settings::kVermarktungsanteil, ui::TypedKeys::Any);
  cmbVermarktungskostenSpeichern =
      MakeButton(fraVermarktungsanteil, QStringLiteral("cmbVermarktungskostenSpeichern"), QStringLiteral("Speichern"));
  anteil->addWidget(
      MakeLabel(fraVermarktungsanteil, QString(), QStringLiteral("Vermarktungskosten je Euro Marktleistung")), 0, 0, 1,
      3);
  anteil->addWidget(txtVermarktung, 1, 0);
  anteil->addWidget(MakeLabel(fraVermarktungsanteil, QString(), QStringLiteral("% Marktleistung")), 1, 1);
  anteil->addWidget(cmbVermarktungskostenSpeichern, 1, 2);
  vermarktung->addWidget(fraUmsatz, 2, 0, 1, 3);
  vermarktung->addWidget(fraVermarktungsanteil, 2, 0, 1, 3);
  // fraUmsatz starts hidden, so the percentage frame shows first.
  fraUmsatz->setVisible(false);
  layout->addWidget(fraVermarktung);

  // The editor is parented to the window with false as its second argument, and its layout is
  // placed on this page below the marketing frame.
  arbeitMaterial = new settings::ui::ArbeitMaterialEditor(this, false);
  layout->addLayout(arbeitMaterial->layout);
  layout->addStretch();

  connect(opbVermarktungGruppe, &ui::OptionGroup::Click, this, &frmEinstellungen::opbVermarktung_Click);
  connect(cmbUmsatzOK, &QPushButton::clicked, this, &frmEinstellungen::cmbUmsatzOK_Click);
  connect(cmbVermarktungskostenSpeichern, &QPushButton::clicked, this,
          &frmEinstellungen::cmbVermarktungskostenSpeichern_Click);
  connect(cmbReset, &QPushButton::clicked, this, &frmEinstellungen::cmbReset_Click);
}

// Builds tab 6: one group with the result-database path, its browse button and its hint line.
void frmEinstellungen::SeiteKulturvergleich(QWidget* seite) {
  auto* layout = new QVBoxLayout(seite);
  Frame3 = MakeGroup(seite, QStringLiteral("Frame3"), QStringLiteral("Ergebnisdatenbank"));
  auto* g = new QGridLayout(Frame3);
  g->addWidget(MakeLabel(Frame3, QStringLiteral("Label3"), QStringLiteral("Aktuelle Ergebnisdatenbank:")), 0, 0, 1, 2);
  txtErgebnisdatenbank = MakeTextBox(Frame3, QStringLiteral("txtErgebnisdatenbank"), ui::FreeText());
  cmbErgebnisdatenbank = MakeButton(Frame3, QStringLiteral("cmbErgebnisdatenbank"), QStringLiteral("Durchsuchen..."));
  g->addWidget(txtErgebnisdatenbank, 1, 0);
  g->addWidget(cmbErgebnisdatenbank, 1, 1);
  // The hint line is placed by hand, in the same grid shape the path helper of tab 0 produces.
  lblErgebnisBelegt = BelegtZeile(Frame3, "lblErgebnisBelegt");
  g->addWidget(lblErgebnisBelegt, 2, 0, 1, 2);
  layout->addWidget(Frame3);
  layout->addStretch();
  connect(cmbErgebnisdatenbank, &QPushButton::clicked, this, &frmEinstellungen::cmbErgebnisdatenbank_Click);
}

}  // namespace tolvar
