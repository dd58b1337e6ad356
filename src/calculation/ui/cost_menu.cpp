/*
 * Builds the menu dialogs in which the user picks where a cost of the calculation comes from, and
 * applies that pick. KostenMenue lays out its option buttons from a Beschreibung, either with a
 * measure computed from the number of options or with a fixed Gestalt. Anwenden stores the checked
 * option's index as the cost's origin in the shared state and clears its taken-over flag. While
 * the calculation window is loaded, it then relabels that window's cost button and recalculates,
 * clears the value box, or opens a window. When the choice is applied depends on the menu's
 * Anwendung: on OK, on OK or the close box, or on every unload.
 */
#include "calculation/ui/cost_menu.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "app/mdlHilfe.h"
#include "app/mdlMauszeiger.h"
#include "calculation/ui/cost_info.h"
#include "calculation/ui/frmArbeitInfo.h"
#include "calculation/ui/frmArbeitskostenMenu.h"
#include "calculation/ui/frmEnergieInfo.h"
#include "calculation/ui/frmEnergiekostenMenu.h"
#include "calculation/ui/frmGemeinkostenInfo.h"
#include "calculation/ui/frmGemeinkostenMenu.h"
#include "calculation/ui/frmHeizkostenMenu.h"
#include "calculation/ui/frmKalkulation.h"
#include "calculation/ui/frmMaschinenInfo.h"
#include "calculation/ui/frmMaschinenkostenMenu.h"
#include "calculation/ui/frmMaterialInfo.h"
#include "calculation/ui/frmMaterialkostenMenu.h"
#include "calculation/ui/frmPSMInfo.h"
#include "calculation/ui/frmPSMKostenMenu.h"
#include "calculation/ui/frmVantelInfo.h"
#include "calculation/ui/frmVermarktungInfo.h"
#include "calculation/ui/frmVermarktungskostenMenu.h"
#include "data/state.h"
#include "platform/sys/screen.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/tabstrip.h"

namespace tolvar {

namespace {

// The computed layout's window width and the height each option row takes; kRand is the margin on
// every side, in the same twips.
constexpr int kBreite = 8400;      // twips
constexpr int kOptionHoehe = 480;  // twips per option
constexpr int kRand = 240;
constexpr const char* kManuell = "Manuelle Eingabe von Standardwerten aus einer Datensammlung o.ä.";

// The heating and material menus keep their own measure.
constexpr KostenMenue::Gestalt kHeizkostenGestalt = {.breite = 5760,
                                                     .hoehe = 3165,
                                                     .optionLinks = 480,
                                                     .optionOben = 360,
                                                     .optionAbstand = 720,
                                                     .optionBreite = 4815,
                                                     .optionHoehe = 495,
                                                     .okLinks = 4440,
                                                     .okOben = 2520,
                                                     .okBreite = 855,
                                                     .okHoehe = 495};
constexpr KostenMenue::Gestalt kMaterialkostenGestalt = {.breite = 5670,
                                                         .hoehe = 3270,
                                                         .optionLinks = 360,
                                                         .optionOben = 360,
                                                         .optionAbstand = 720,
                                                         .optionBreite = 4815,
                                                         .optionHoehe = 495,
                                                         .okLinks = 4320,
                                                         .okOben = 2520,
                                                         .okBreite = 855,
                                                         .okHoehe = 495};

}  // namespace

// Places the options one row of kOptionHoehe apart and OK 120 twips below the last row, aligned to
// the right margin. With three options: okOben = 240 + 3·480 + 120 = 1800, the height is 1800 +
// 375 + 240 = 2415, the options are 8400 − 480 = 7920 wide and OK starts at 8400 − 240 − 1215 =
// 6945.
KostenMenue::Gestalt KostenMenue::StandardGestalt(int optionen) {
  const int okOben = kRand + optionen * kOptionHoehe + 120;
  return {.breite = kBreite,
          .hoehe = okOben + 375 + kRand,
          .optionLinks = kRand,
          .optionOben = kRand,
          .optionAbstand = kOptionHoehe,
          .optionBreite = kBreite - 2 * kRand,
          .optionHoehe = kOptionHoehe - 60,
          .okLinks = kBreite - kRand - 1215,
          .okOben = okOben,
          .okBreite = 1215,
          .okHoehe = 375};
}

// The window's object name is the cost type's menuefenster from Daten; m_b holds the description
// that Form_Load, the OK and unload handlers and Anwenden read later.
KostenMenue::KostenMenue(const Beschreibung& beschreibung)
    : ui::Form(ui::Q(Daten(beschreibung.art).menuefenster), ui::FormKind::Dialog),
      m_b(beschreibung),
      m_art(beschreibung.art) {
  setCaption(ui::Q(m_b.caption));
  std::vector<int> optionen;
  // Only indices 0 to 3 that have a text are shown, in the order reihenfolge gives; -1 and indices
  // with a null text are skipped, so {1, 2, 3, -1} with no text at 0 yields three rows.
  for (int index : m_b.reihenfolge) {
    if (index >= 0 && index <= 3 && m_b.optionen[static_cast<std::size_t>(index)] != nullptr) optionen.push_back(index);
  }
  const Gestalt g = m_b.gestalt != nullptr ? *m_b.gestalt : StandardGestalt(static_cast<int>(optionen.size()));
  const auto okBauen = [&] {
    cmbOK =
        ui::MakeButton(this, QStringLiteral("cmbOK"), QStringLiteral("OK"), g.okLinks, g.okOben, g.okBreite, g.okHoehe);
    connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
  };
  // The computed menu has OK first in the tab order, so it has the focus when the window
  // opens; a measured menu has its options first.
  if (m_b.gestalt == nullptr) okBauen();
  // A row's vertical place comes from its position in the display order, while its name carries
  // the option's own index: for marketing, index 1 is drawn in the first row and index 0 in the
  // second.
  for (std::size_t zeile = 0; zeile < optionen.size(); ++zeile) {
    const int index = optionen[zeile];
    ui::MakeOptionButton(this, ui::ControlName(QStringLiteral("opbHerkunft"), index),
                         ui::Q(m_b.optionen[static_cast<std::size_t>(index)]), g.optionLinks,
                         g.optionOben + static_cast<int>(zeile) * g.optionAbstand, g.optionBreite, g.optionHoehe);
  }
  // Made after the option buttons that carry its name; Form_Load and Anwenden reach the options
  // only through it, each button paired with its index.
  opbHerkunft = new ui::OptionGroup(this, QStringLiteral("opbHerkunft"));
  // A measured menu gets OK after its options in the tab order and a bold 8.25-point font for the
  // whole window.
  if (m_b.gestalt != nullptr) {
    okBauen();
    QFont schrift = font();
    schrift.setPointSizeF(8.25);
    schrift.setBold(true);
    setFont(schrift);
  }
  setFixedSize(sys::TwipsToPixels(g.breite), sys::TwipsToPixels(g.hoehe));
}

// Every menu starts with option 1 checked, whatever origin the cost has now; for marketing that is
// the enterprise-settings option, which is also listed first.
void KostenMenue::Form_Load() {
  const QString farbe = ui::Q(state().windows.FarbnameTolvar);
  mdlMauszeiger::MausbildSetzen(*this, QStringLiteral("Zeiger_") + farbe);
  // Only the measured menus give their options the hand cursor in the program's colour.
  if (m_b.gestalt != nullptr) {
    for (const auto& [index, option] : opbHerkunft->Buttons()) {
      mdlMauszeiger::MausbildSetzen(*option, QStringLiteral("Hand_") + farbe);
    }
  }
  opbHerkunft->SetValue(1, true);
  if (m_b.gestalt != nullptr) return;  // the heating and material menus: centred on the owner
  // The computed menus are centred on the screen, and the focus starts on OK.
  SetStartPosition(ui::StartPosition::CentreScreen);
  cmbOK->setFocus();
}

// A menu that applies with OK applies here, before unloading, and Form_Unload then leaves the
// choice alone because the flag stays false. The other menus only mark the choice here, and
// Form_Unload applies it once.
void KostenMenue::cmbOK_Click() {
  if (m_b.anwendung != Anwendung::MitOK) {
    m_anwenden = true;  // unloading applies the choice
  } else {
    Anwenden();
  }
  Unload();
}

void KostenMenue::closeEvent(QCloseEvent* event) {
  // The user's close box applies the choice in the menus that apply on closing; closing all
  // windows from the program (Unload without a close event) applies nothing there.
  if (m_b.anwendung != Anwendung::MitOK) m_anwenden = true;
  ui::Form::closeEvent(event);
}

// Applies when OK or the close box set the flag, and on every unload, even one started by the
// program, in a menu that applies on unloading. The flag is cleared first, so a later unload does
// not apply the same choice again.
void KostenMenue::Form_Unload(bool& /*cancel*/) {
  if (m_anwenden || m_b.anwendung == Anwendung::BeimEntladen) {
    m_anwenden = false;
    Anwenden();
  }
}

// F1 opens the help at the same topic as the calculation window.
void KostenMenue::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("6.2");
}

// Writes the description's label for an origin onto the cost's button in the calculation window. A
// missing window, an origin outside 0 to 3 or a null label leaves the button as it is. A heating
// cost set to computed keeps its text, because its label at index 1 is null.
void KostenMenue::BeschriftungSchreiben(int16_t herkunft) {
  frmKalkulation* kalkulation = GeladeneKalkulation();
  if (kalkulation == nullptr || herkunft < 0 || herkunft > 3) return;
  const char* text = m_b.beschriftung[static_cast<std::size_t>(herkunft)];
  if (text == nullptr) return;
  if (QPushButton* knopf = kalkulation->Kostenknopf(m_art)) knopf->setText(ui::Q(text));
}

// The option index is stored unchanged as the origin, so the position of a text in optionen
// decides which case below runs. If no option is checked, the origin stays as it was, but the flag
// is still cleared and the case for the old origin runs.
void KostenMenue::Anwenden() {
  int16_t& herkunft = state().calculation.HerkunftVon(m_art);
  for (const auto& [index, option] : opbHerkunft->Buttons()) {
    if (option->isChecked()) herkunft = static_cast<int16_t>(index);
  }
  // The box is computed, taken over anew or emptied for typing: what it held is gone.
  state().calculation.Uebernommen[KostenIndex(m_art)] = false;
  // Without the calculation window only the flag changes.
  frmKalkulation* kalkulation = GeladeneKalkulation();
  if (kalkulation == nullptr) return;
  // The order differs by case: computed relabels before recalculating, the comparison case opens
  // its window before relabelling, and culture-specific relabels before opening.
  switch (herkunft) {
    case Herkunft::Errechnet:
      BeschriftungSchreiben(herkunft);
      KalkulationAktualisieren();
      break;
    case Herkunft::Vergleichskultur:
      VergleichOeffnen();
      BeschriftungSchreiben(herkunft);
      break;
    // A typed cost starts from an empty box that holds the focus, ready for the user's value.
    case Herkunft::Eingegeben:
      if (QLineEdit* feld = kalkulation->Wertfeld(m_art)) {
        feld->clear();
        feld->setFocus();
      }
      BeschriftungSchreiben(herkunft);
      break;
    case Herkunft::KulturspezifischErrechnet:
      BeschriftungSchreiben(herkunft);
      KulturspezifischOeffnen();
      break;
    default:
      break;
  }
}

// ------------------------------------------------------------------------- the eight menus

frmHeizkostenMenu::frmHeizkostenMenu()
    : FensterOf({.art = kArt,
                 .caption = "Heizkosten-Menu",
                 .optionen = {nullptr, "Heizkosten aus den eingegebenen Kulturdaten und Standorten errechnen.",
                              "Heizkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.", kManuell},
                 .reihenfolge = {1, 2, 3, -1},
                 .beschriftung = {nullptr, nullptr, "+ Heizkosten **", "+ Heizkosten *"},
                 .anwendung = Anwendung::BeimEntladen,
                 .gestalt = &kHeizkostenGestalt}) {}

// Heating and material open their comparison through
// Aufschluesselungsfenster::ZurUebernahmeOeffnen, with the window type as argument, instead of
// setting the window up here.
void frmHeizkostenMenu::VergleichOeffnen() { Aufschluesselungsfenster::ZurUebernahmeOeffnen<frmVantelInfo>(); }

// Material applies only with OK, while heating applies on every unload; both keep their measured
// layout.
frmMaterialkostenMenu::frmMaterialkostenMenu()
    : FensterOf({.art = kArt,
                 .caption = "Materialkosten",
                 .optionen = {nullptr, "Materialkosten aus den eingegebenen Kulturdaten und Materialien errechnen.",
                              "Materialkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.", kManuell},
                 .reihenfolge = {1, 2, 3, -1},
                 .beschriftung = {nullptr, nullptr, "+ Material **", "+ Material *"},
                 .anwendung = Anwendung::MitOK,
                 .gestalt = &kMaterialkostenGestalt}) {}

void frmMaterialkostenMenu::VergleichOeffnen() { Aufschluesselungsfenster::ZurUebernahmeOeffnen<frmMaterialInfo>(); }

frmEnergiekostenMenu::frmEnergiekostenMenu()
    : FensterOf(
          {.art = kArt,
           .caption = "elektrische Energie",
           .optionen = {nullptr, "Kosten für Zusatzbelichtung aus den eingegebenen Kulturdaten errechnen.",
                        "Kosten für Zusatzbelichtung einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.",
                        kManuell},
           .reihenfolge = {1, 2, 3, -1},
           .beschriftung = {nullptr, "+ elek.Energie ***", "+ elek.Energie **", "+ elek.Energie *"},
           .anwendung = Anwendung::MitOK}) {}

// The energy window is shown first and then switched to its comparison view: the grid and the
// first Beenden button are hidden, the comparison frame is shown and its cultures are loaded.
void frmEnergiekostenMenu::VergleichOeffnen() {
  frmEnergieInfo& info = frmEnergieInfo::instanz();
  info.Show();
  info.dtgEnergie->hide();
  info.cmbBeenden[0]->hide();
  info.fraVergleich->show();
  info.VergleichskulturenLaden();
}

frmMaschinenkostenMenu::frmMaschinenkostenMenu()
    : FensterOf({.art = kArt,
                 .caption = "Maschinenkosten",
                 .optionen = {nullptr, "Maschinenkosten aus den eingegebenen Kulturdaten errechnen.",
                              "Maschinenkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.", kManuell},
                 .reihenfolge = {1, 2, 3, -1},
                 .beschriftung = {nullptr, "+ Maschinen ***", "+ Maschinen **", "+ Maschinen *"},
                 .anwendung = Anwendung::BeimSchliessen}) {}

// The comparison view ends on tab 0, with tab 1 disabled.
void frmMaschinenkostenMenu::VergleichOeffnen() {
  frmMaschinenInfo& info = frmMaschinenInfo::instanz();
  info.Show();
  info.fraVergleich->show();
  info.regMaschinenkosten->SetTabEnabled(1, false);
  info.VergleichskulturenLaden();
  info.regMaschinenkosten->SetTab(0);
}

frmPSMKostenMenu::frmPSMKostenMenu()
    : FensterOf({.art = kArt,
                 .caption = "Über Tätigkeiten zugewiesene Materialien",
                 .optionen =
                     {nullptr,
                      "Über Tätigkeiten zugewiesene Materialkosten aus den in Morvin erfassten Tätigkeiten errechnen.",
                      "Über Tätigkeiten zugewiesene Materialkosten einer vergleichbaren Kultur aus der "
                      "Ergebnisdatenbank laden.",
                      kManuell},
                 .reihenfolge = {1, 2, 3, -1},
                 .beschriftung = {nullptr, "+ Material[Std] ***", "+ Material[Std] **", "+ Material[Std] *"},
                 .anwendung = Anwendung::MitOK}) {}

void frmPSMKostenMenu::VergleichOeffnen() {
  frmPSMInfo& info = frmPSMInfo::instanz();
  info.Show();
  info.dtgArbeitMaterial->hide();
  info.cmbBeenden[0]->hide();
  info.fraVergleich->show();
  info.VergleichskulturenLaden();
}

// Marketing is the only menu with all four options. Index 1, the enterprise settings, is listed
// first and preselected by Form_Load, and indices 0 and 1 share the same button label.
frmVermarktungskostenMenu::frmVermarktungskostenMenu()
    : FensterOf(
          {.art = kArt,
           .caption = "Vermarktungskosten",
           .optionen = {"Vermarktungskosten kulturspezifisch errechnen.",
                        "Vermarktungskosten aus den Betriebseinstellungen errechnen.",
                        "Vermarktungskosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.", kManuell},
           .reihenfolge = {1, 0, 2, 3},
           .beschriftung = {"+ Vermarktung ***", "+ Vermarktung ***", "+ Vermarktung **", "+ Vermarktung *"},
           .anwendung = Anwendung::MitOK}) {}

// Widens the marketing window to 12960 twips and moves its OK to 7200 twips, then shows the window
// after the cultures are loaded. KulturspezifischOeffnen and frmKalkulation reshape the same
// window, so each caller sets the width it needs.
void frmVermarktungskostenMenu::VergleichOeffnen() {
  frmVermarktungInfo& info = frmVermarktungInfo::instanz();
  info.resize(sys::TwipsToPixels(12960), info.height());
  info.cmbOK->move(sys::TwipsToPixels(7200), info.cmbOK->y());
  info.cmbOK->show();
  info.fraVergleich->show();
  info.VergleichskulturenLaden();
  info.Show();
}

// The culture-specific view is narrower, shows only the marketing frame and starts with neither
// marketing option checked.
void frmVermarktungskostenMenu::KulturspezifischOeffnen() {
  frmVermarktungInfo& info = frmVermarktungInfo::instanz();
  info.resize(sys::TwipsToPixels(10000), info.height());
  info.cmbOK->move(sys::TwipsToPixels(3950), info.cmbOK->y());
  info.cmbOK->show();
  info.fraVermarktung->show();
  info.fraVermarktungskostenInfo->hide();
  info.fraUmsatz->hide();
  info.opbVermarktung->SetValue(0, false);
  info.opbVermarktung->SetValue(1, false);
  info.Show();
}

frmArbeitskostenMenu::frmArbeitskostenMenu()
    : FensterOf(
          {.art = kArt,
           .caption = "Arbeitskosten",
           .optionen = {nullptr, "Arbeitskosten aus den für die Kultur in Morvin erfassten Arbeitszeiten errechnen.",
                        "Arbeitskosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.", kManuell},
           .reihenfolge = {1, 2, 3, -1},
           .beschriftung = {nullptr, "- Arbeit ***", "- Arbeit **", "- Arbeit *"},
           .anwendung = Anwendung::BeimSchliessen}) {}

// The grid is hidden and the comparison frame is shown; frmArbeitInfo places that frame where the
// grid sits.
void frmArbeitskostenMenu::VergleichOeffnen() {
  frmArbeitInfo& info = frmArbeitInfo::instanz();
  info.Show();
  info.dtgArbeit->hide();
  info.fraVergleich->show();
  info.VergleichskulturenLaden();
}

frmGemeinkostenMenu::frmGemeinkostenMenu()
    : FensterOf({.art = kArt,
                 .caption = "Gemeinkosten",
                 .optionen = {nullptr, "Gemeinkosten aus den Betriebseinstellungen und Kulturdaten errechnen",
                              "Gemeinkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden", kManuell},
                 .reihenfolge = {1, 2, 3, -1},
                 .beschriftung = {nullptr, "- Gemeinkosten ***", "- Gemeinkosten **", "- Gemeinkosten *"},
                 .anwendung = Anwendung::MitOK}) {}

// The overheads window is set up before it is shown: the overview frame and Beenden are hidden, so
// only the comparison frame, placed at the overview's spot, remains.
void frmGemeinkostenMenu::VergleichOeffnen() {
  frmGemeinkostenInfo& info = frmGemeinkostenInfo::instanz();
  info.fraGemeinkostenInfo->hide();
  info.cmbBeenden->hide();
  info.fraVergleich->show();
  info.VergleichskulturenLaden();
  info.Show();
}

}  // namespace tolvar
