/*
 * Builds the comparison frame that every cost detail window shares and wires it to the result
 * database through mdlkulturVergleich. The constructor, or a derived window through RahmenBauen,
 * creates the frame hidden. VergleichskulturenLaden fills the list and shows the chosen culture
 * through comVergleichskulturen_Click. A take-over writes the shown cost into the calculation
 * window, sets the origin flag and recalculates, and m_uebernommen then keeps Form_Unload from
 * running a second calculation. The breakdown windows must call ReiterBauen before
 * AufschluesselungBauen and VergleichsrahmenBauen, and TabelleFuellen and Aufschluesselung fill
 * their grids.
 */
#include "calculation/ui/cost_info.h"

#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/mdlHilfe.h"
#include "base/values.h"
#include "calculation/mdlkulturVergleich.h"
#include "calculation/ui/frmKalkulation.h"
#include "data/databases.h"
#include "data/state.h"
#include "platform/sys/screen.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/tabstrip.h"

namespace tolvar {

// All places are in twips relative to the frame, 9000 x 2640 in all, with a bold group box and a
// read-only database path; it has a place for the in-frame "Beenden" button.
const KostenInfoFenster::Gestalt KostenInfoFenster::kStandardGestalt = {
    .breite = 9000,
    .hoehe = 2640,
    .gruppe = true,
    .datenbankNurLesen = true,
    .herkunft = {{
        {.links = 120, .oben = 300, .breite = 1800, .hoehe = 285},    // "Vergleichskultur:"
        {.links = 120, .oben = 780, .breite = 1800, .hoehe = 285},    // "Ergebnisdatenbank:"
        {.links = 5160, .oben = 1260, .breite = 1400, .hoehe = 285},  // "Datenqualität:"
        {.links = 120, .oben = 1260, .breite = 1800, .hoehe = 285},   // the value
        {.links = 3480, .oben = 1260, .breite = 1500, .hoehe = 285},  // the unit
    }},
    .liste = {.links = 1980, .oben = 240, .breite = 4500, .hoehe = 315},
    .datenbank = {.links = 1980, .oben = 720, .breite = 6840, .hoehe = 315},
    .kosten = {.links = 1980, .oben = 1200, .breite = 1440, .hoehe = 315},
    .qualitaet = {.links = 6600, .oben = 1080, .breite = 1440, .hoehe = 540},
    .uebernahme = {.links = 120, .oben = 1920, .breite = 4200, .hoehe = 495},
    .beenden = {.links = 7440, .oben = 1920, .breite = 1215, .hoehe = 495},
};

// IsLoaded is checked first, so instanz() is only reached for a window that already exists and is
// never used to create one.
frmKalkulation* GeladeneKalkulation() { return frmKalkulation::IsLoaded() ? &frmKalkulation::instanz() : nullptr; }

// Does nothing while the calculation window is not loaded.
void KalkulationAktualisieren() {
  if (frmKalkulation* kalkulation = GeladeneKalkulation()) {
    kalkulation->Kalkulieren();
    kalkulation->BeschriftungSetzen();
  }
}

KostenInfoFenster::KostenInfoFenster(const QString& caption, const Rahmen& rahmen)
    : ui::Form(ui::Q(Daten(rahmen.art).detailfenster), ui::FormKind::Window), m_rahmen(rahmen) {
  setCaption(caption);
  // A window that sets imFensterBauen must call RahmenBauen itself before it loads the list,
  // because VergleichskulturenLaden uses the frame's boxes without checking them.
  if (!rahmen.imFensterBauen) RahmenBauen(this, 0, 0);
  // The comparison frame lists the cultures of the result database in use: on another one a
  // shown frame reads its list afresh (a hidden one reads it whenever it is shown).
  DeclareDatabases({ui::RefreshesWith(data::Datenbank::Ergebnis, [this] {
    if (fraVergleich != nullptr && !fraVergleich->isHidden()) VergleichskulturenLaden();
  })});
}

void KostenInfoFenster::RahmenBauen(QWidget* eltern, int links, int oben) {
  const Rahmen& rahmen = m_rahmen;
  // rahmen.gestalt is dereferenced unchecked; it defaults to kStandardGestalt.
  const Gestalt& g = *rahmen.gestalt;
  if (g.gruppe) {
    fraVergleich = ui::MakeGroup(eltern, QStringLiteral("fraVergleich"), QString(), links, oben, g.breite, g.hoehe);
    QFont fett = fraVergleich->font();
    fett.setBold(true);
    fraVergleich->setFont(fett);
  } else {
    fraVergleich = ui::MakeFrame(eltern, QStringLiteral("fraVergleich"), links, oben, g.breite, g.hoehe);
  }
  // It stays hidden until a window shows it, for example VergleichAnzeigen; the refresh in the
  // constructor skips a hidden frame.
  fraVergleich->hide();

  // The order matches the label indices 0..4, so wertText goes to label 3 and einheitText to label
  // 4.
  const char* texte[] = {"Vergleichskultur:", "Ergebnisdatenbank:", "Datenqualität:", rahmen.wertText,
                         rahmen.einheitText};
  for (std::size_t i = 0; i < lblHerkunft.size(); ++i) {
    const Platz& p = g.herkunft[i];
    lblHerkunft[i] = ui::MakeLabel(fraVergleich, ui::ControlName(QStringLiteral("lblHerkunft"), static_cast<int>(i)),
                                   ui::Q(texte[i]), p.links, p.oben, p.breite, p.hoehe);
  }

  // The list and the database box come in the tab order top to bottom.
  const auto liste = [&] {
    const Platz& p = g.liste;
    comVergleichskulturen =
        ui::MakeComboBox(fraVergleich, QStringLiteral("comVergleichskulturen"), p.links, p.oben, p.breite, p.hoehe);
    // Editable at once: its text part then stands with it in the tab order, and Shift+Tab
    // does not jump from the box after it over the one before.
    comVergleichskulturen->setEditable(true);
  };
  const auto datenbank = [&] {
    const Platz& p = g.datenbank;
    txtErgebnisdatenbank = ui::MakeTextBox(fraVergleich, QStringLiteral("txtErgebnisdatenbank"), ui::FreeText(),
                                           p.links, p.oben, p.breite, p.hoehe);
  };
  // Whichever box sits higher is created first, so the tab order runs top to bottom: in
  // kStandardGestalt the list (top 240) comes before the database (720).
  if (g.datenbank.oben < g.liste.oben) {
    datenbank();
    liste();
  } else {
    liste();
    datenbank();
  }
  txtErgebnisdatenbank->setReadOnly(g.datenbankNurLesen);
  // Typed text never becomes an entry, so a mismatch between the text part and the current item
  // reliably means typing (see ListIndex).
  comVergleichskulturen->setInsertPolicy(QComboBox::NoInsert);
  comVergleichskulturen->setEditText(QStringLiteral("Combo1"));
  // currentIndexChanged also fires on changes the program makes, while activated fires only on the
  // user's choice; loading blocks both and shows the entry explicitly.
  if (rahmen.jedeAuswahlZeigen) {
    connect(comVergleichskulturen, &QComboBox::currentIndexChanged, this, [this] { comVergleichskulturen_Click(); });
  } else {
    connect(comVergleichskulturen, &QComboBox::activated, this, [this] { comVergleichskulturen_Click(); });
  }

  const Platz& k = g.kosten;
  txtKostenVergleichskultur = ui::MakeTextBox(fraVergleich, QStringLiteral("txtKostenVergleichskultur"),
                                              ui::Number(ui::TypedKeys::Any), k.links, k.oben, k.breite, k.hoehe);
  const Platz& q = g.qualitaet;
  txtQualitaet =
      ui::MakeTextBox(fraVergleich, QStringLiteral("txtQualität"), ui::FreeText(), q.links, q.oben, q.breite, q.hoehe);
  QFont gross = txtQualitaet->font();
  gross.setBold(true);
  gross.setPointSize(18);
  txtQualitaet->setFont(gross);

  // The take-over button is not connected here; the window wires it through RahmenUebernahme
  // (Aufschluesselungsfenster as cmbOk).
  if (rahmen.uebernahmeName != nullptr) {
    const Platz& u = g.uebernahme;
    m_uebernahme = ui::MakeButton(fraVergleich, ui::Q(rahmen.uebernahmeName), ui::Q(rahmen.uebernahmeText), u.links,
                                  u.oben, u.breite, u.hoehe);
  }
  if (rahmen.beendenImRahmen) {
    const Platz& e = g.beenden;
    m_beenden = ui::MakeButton(fraVergleich, ui::ControlName(QStringLiteral("cmbBeenden"), 1),
                               QStringLiteral("Beenden"), e.links, e.oben, e.breite, e.hoehe);
    connect(m_beenden, &QPushButton::clicked, this, [this] { Beenden_Click(); });
  }
}

// For example, index 2 with text equal to item 2 gives 2; after typing "Tom" over that entry the
// texts differ and the result is -1.
int KostenInfoFenster::ListIndex() const {
  const int index = comVergleichskulturen->currentIndex();
  // Text typed into the list's text part selects no entry.
  if (index < 0 || comVergleichskulturen->currentText() != comVergleichskulturen->itemText(index)) return -1;
  return index;
}

void KostenInfoFenster::VergleichskulturenLaden() {
  // The object name is the cost type's detail window name set in the constructor, which decides
  // KostenSetzen and the other fields of the result.
  const auto anzeige = mdlkulturVergleich::VergleichskulturenLaden(ui::S(objectName()));
  // The stars of a row read before (another result database) never stand beside a new row.
  txtQualitaet->clear();
  txtErgebnisdatenbank->setText(QDir::toNativeSeparators(ui::Q(anzeige.txtErgebnisdatenbank)));
  {
    // Filling the list shows nothing; the chosen entry is shown once, below.
    const QSignalBlocker stumm(comVergleichskulturen);
    comVergleichskulturen->clear();
    for (const std::string& eintrag : anzeige.Eintraege) comVergleichskulturen->addItem(ui::Q(eintrag));
    // This runs while signals are blocked, so neither connection mode fires during the refill; the
    // single explicit call below shows the entry.
    comVergleichskulturen->setCurrentIndex(anzeige.ListIndex);
  }
  // If the index names no element of the reloaded VergleichskulturListe, for example beside the
  // lone "Kein Datensatz vorhanden" entry, the cost and grade boxes keep their text.
  comVergleichskulturen_Click();
  // For the six windows that set it, element 0's cost and stars overwrite what the selection
  // handler showed; stars of nullopt keep the box cleared above.
  if (anzeige.KostenSetzen) {
    txtKostenVergleichskultur->setText(ui::Q(anzeige.txtKostenVergleichskultur));
    if (anzeige.txtQualitaet) txtQualitaet->setText(ui::Q(*anzeige.txtQualitaet));
  }
  RecordDatabaseState(data::Datenbank::Ergebnis);
}

void KostenInfoFenster::comVergleichskulturen_Click() {
  // The list entries follow VergleichskulturListe in order, so the list index addresses the
  // element directly; -1 shows nothing.
  const auto wert = mdlkulturVergleich::VergleichskulturZeigen(m_rahmen.art, ListIndex(), state().comparison);
  if (!wert) return;
  txtKostenVergleichskultur->setText(ui::Q(wert->Kosten));
  if (wert->Qualitaet) txtQualitaet->setText(ui::Q(*wert->Qualitaet));
}

// This is a virtual hook so a window can map grade and previous flag differently; by default it
// defers to mdlKalkulation.
int16_t KostenInfoFenster::HerkunftNachUebernahme(std::string_view grad, int16_t bisher) const {
  return mdlKalkulation::HerkunftNachUebernahme(grad, bisher);
}

void KostenInfoFenster::VergleichswertUebernehmen() {
  const int index = ListIndex();
  // At gives nullptr for -1 or an index past the list, and then the window stays open and nothing
  // is taken over.
  const VergleichskulturSatz* satz = At(state().comparison.VergleichskulturListe, index);
  if (satz == nullptr) return;
  if (frmKalkulation* kalkulation = GeladeneKalkulation()) {
    // The text currently in the cost box is taken over, including any edit the user made after the
    // selection.
    if (QLineEdit* feld = kalkulation->Wertfeld(m_rahmen.art)) feld->setText(txtKostenVergleichskultur->text());
    // The new origin flag comes from the culture's stored grade for this cost type together with
    // the flag the calculation held until now.
    const std::string& grad = data::Datenqualitaet(*satz, m_rahmen.art);
    mdlKalkulation::WertUebernommen(state().calculation, m_rahmen.art,
                                    HerkunftNachUebernahme(grad, state().calculation.HerkunftVon(m_rahmen.art)));
  }
  // The window closes even when the calculation window is not loaded; Form_Unload's
  // KalkulationAktualisieren then finds nothing to update.
  UebernahmeAbschliessen();
}

void KostenInfoFenster::UebernahmeAbschliessen() {
  if (frmKalkulation* kalkulation = GeladeneKalkulation()) {
    kalkulation->UebernahmeKalkulieren();
    kalkulation->BeschriftungSetzen();
    // This is set before Unload so that Form_Unload, which runs during it, skips its own
    // recalculation.
    m_uebernommen = true;
  }
  Unload();
}

// At least two columns are needed, because the total row writes into the last column and the one
// before it.
void TabelleFuellen(ui::Grid& grid, const std::vector<TabellenSpalte>& spalten,
                    const std::vector<std::vector<std::string>>& zeilen, const QString& summe) {
  const int spaltenzahl = static_cast<int>(spalten.size());
  const int zeilenzahl = static_cast<int>(zeilen.size());
  grid.SetRedraw(false);
  // Header, the data rows and the total row; never fewer rows than the window was built with.
  grid.SetRows(std::max(kTabellenZeilen, zeilenzahl + 2));
  grid.SetCols(spaltenzahl);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  // Clearing after resizing removes the texts of an earlier filling, including an old total row
  // further down.
  grid.Clear();
  for (int c = 0; c < spaltenzahl; ++c) {
    const TabellenSpalte& spalte = spalten[static_cast<std::size_t>(c)];
    grid.SetColWidth(c, spalte.breite);
    grid.SetColAlignment(c, spalte.links ? ui::kAlignLeftCenter : ui::kAlignCenterCenter);
    grid.SetTextMatrix(0, c, ui::Q(spalte.kopf));
    grid.SetCellFontBold(0, c, spalte.kopfFett);
  }
  for (int r = 0; r < zeilenzahl; ++r) {
    const auto& zeile = zeilen[static_cast<std::size_t>(r)];
    // A short row leaves its trailing cells empty, and cells beyond the column count are ignored.
    for (int c = 0; c < spaltenzahl && c < static_cast<int>(zeile.size()); ++c) {
      grid.SetTextMatrix(r + 1, c, ui::Q(zeile[static_cast<std::size_t>(c)]));
      grid.SetCellFontBold(r + 1, c, spalten[static_cast<std::size_t>(c)].fett);
    }
  }
  // The total row repeats the calculation window's figure in the last column.
  const int summenZeile = zeilenzahl + 1;
  grid.SetTextMatrix(summenZeile, spaltenzahl - 2, QStringLiteral("Summe"));
  grid.SetCellFontBold(summenZeile, spaltenzahl - 2, true);
  grid.SetTextMatrix(summenZeile, spaltenzahl - 1, summe);
  grid.SetCellFontBold(summenZeile, spaltenzahl - 1, true);
  grid.SetRedraw(true);
}

void Aufschluesselungsfenster::BeendenKnopfBauen() {
  // This sits just below the tab strip, which ReiterBauen makes 6615 twips high.
  cmbBeenden = ui::MakeButton(this, QStringLiteral("cmbBeenden"), QStringLiteral("Beenden"), 10440, 6720, 2775, 375);
  connect(cmbBeenden, &QPushButton::clicked, this, [this] { Beenden_Click(); });
}

ui::TabStrip* Aufschluesselungsfenster::ReiterBauen(const char* name, const QString& titel) {
  m_reiter = new ui::TabStrip(this);
  m_reiter->setObjectName(QString::fromLatin1(name));
  ui::PlaceTwips(m_reiter, 0, 0, 13335, 6615);
  m_reiter->AddTab(QStringLiteral("Datenherkunft"));
  m_reiter->AddTab(titel);
  return m_reiter;
}

ui::Grid* Aufschluesselungsfenster::AufschluesselungBauen(const char* name, int breite, int spalten) {
  // m_reiter must already exist (ReiterBauen); the grid goes on page 1, the breakdown tab.
  auto* grid = ui::MakeGrid(m_reiter->Page(1), QString::fromLatin1(name), 360, 600, breite, 5535);
  grid->SetCols(spalten);
  grid->SetRows(kTabellenZeilen);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  return grid;
}

KostenInfoFenster::Gestalt Aufschluesselungsfenster::Vergleichsgestalt(const Vergleichszeilen& zeilen) {
  // No place for "Beenden" is set, so a Rahmen using this layout leaves beendenImRahmen false; the
  // database box is editable here.
  return {
      .breite = 12735,
      .hoehe = 3975,
      .gruppe = false,
      .datenbankNurLesen = false,
      .herkunft = {{
          {.links = 120, .oben = 2040, .breite = 1935, .hoehe = 285},                        // "Vergleichskultur:"
          {.links = 120, .oben = zeilen.datenbankOben + 120, .breite = 1800, .hoehe = 285},  // "Ergebnisdatenbank:"
          zeilen.qualitaet,
          zeilen.wert,
          zeilen.einheit,
      }},
      .liste = {.links = 2160, .oben = 1920, .breite = zeilen.listeBreite, .hoehe = 375},
      .datenbank = {.links = 2040, .oben = zeilen.datenbankOben, .breite = 10095, .hoehe = 375},
      .kosten = zeilen.kosten,
      .qualitaet = {.links = 11400, .oben = 1920, .breite = 735, .hoehe = 495},
      .uebernahme = {.links = 7200, .oben = 3240, .breite = 4935, .hoehe = 375},
  };
}

void Aufschluesselungsfenster::VergleichsrahmenBauen(QWidget* datenrahmen, int links, int oben) {
  m_datenrahmen = datenrahmen;
  RahmenBauen(m_reiter->Page(0), links, oben);
  // cmbOk is nullptr unless the Rahmen names a take-over button, so uebernahmeName must be set for
  // windows that call this.
  cmbOk = RahmenUebernahme();
  connect(cmbOk, &QPushButton::clicked, this, [this] { cmbOk_Click(); });
}

// The frame replaces the databases frame on tab 0, and the breakdown tab is disabled before the
// list loads and tab 0 is selected.
void Aufschluesselungsfenster::VergleichAnzeigen() {
  fraVergleich->show();
  m_datenrahmen->hide();
  m_reiter->SetTabEnabled(1, false);
  VergleichskulturenLaden();
  m_reiter->SetTab(0);
}

bool& Aufschluesselungsfenster::NaechsteZurUebernahme() {
  // One flag is shared by all windows and read once per window by the initializer of
  // m_zurUebernahme; ZurUebernahmeOeffnen sets it only around instanz().
  static bool naechste = false;
  return naechste;
}

QString Zahltext(std::optional<double> wert, std::string_view muster) {
  return wert ? ui::Q(base::Format(*wert, muster)) : QString();
}

// Only the header row is written; the grid is neither cleared nor resized, so rows left by an
// earlier filling remain below.
Aufschluesselung::Aufschluesselung(ui::Grid& grid, std::vector<Spalte> spalten)
    : m_grid(grid), m_spalten(std::move(spalten)) {
  for (int c = 0; c < static_cast<int>(m_spalten.size()); ++c) {
    const Spalte& spalte = m_spalten[static_cast<std::size_t>(c)];
    m_grid.SetColWidth(c, spalte.breite);
    m_grid.SetColAlignment(c, spalte.ausrichtung);
    m_grid.SetTextMatrix(0, c, ui::Q(spalte.kopf));
    m_grid.SetCellAlignment(0, c, spalte.ausrichtung);
    m_grid.SetCellFontBold(0, c, spalte.fett);
  }
}

void Aufschluesselung::Zeile(const std::vector<QString>& texte) {
  ++m_zeile;
  // m_zeile starts at 0, so the first row is row 1; with 160 rows, row 159 grows the grid to 161
  // so the total row 160 fits.
  if (m_zeile >= m_grid.Rows() - 1) m_grid.SetRows(m_zeile + 2);
  for (std::size_t c = 0; c < texte.size(); ++c) m_grid.SetTextMatrix(m_zeile, static_cast<int>(c), texte[c]);
  for (int c = 0; c < static_cast<int>(m_spalten.size()); ++c) {
    if (m_spalten[static_cast<std::size_t>(c)].fett) m_grid.SetCellFontBold(m_zeile, c, true);
  }
}

void Aufschluesselung::Abschliessen(int spalte, const QString& summe) {
  // Only rows 1..m_zeile are sorted, and only when there are at least two; with no rows the total
  // goes into row 1.
  if (m_zeile > 1) m_grid.Sort(spalte, 1, m_zeile, ui::GridSort::GenericDescending);
  const int zeile = m_zeile + 1;
  const int letzte = static_cast<int>(m_spalten.size()) - 1;
  m_grid.SetTextMatrix(zeile, letzte - 1, QStringLiteral("Summe"));
  m_grid.SetTextMatrix(zeile, letzte, summe);
  m_grid.SetCellFontBold(zeile, letzte - 1, true);
  m_grid.SetCellFontBold(zeile, letzte, true);
}

void KostenInfoFenster::Beenden_Click() { Unload(); }

void KostenInfoFenster::Form_Unload(bool& /*cancel*/) {
  // Closing recalculates only for windows configured to do so and only when no take-over already
  // did; the flag is reset so a reopened window starts fresh.
  if (m_rahmen.berechnenBeimSchliessen && !m_uebernommen) KalkulationAktualisieren();
  m_uebernommen = false;
}

void KostenInfoFenster::Form_KeyDown(int key, int /*shift*/) {
  // F1 opens help with the key "6.2"; other keys are ignored.
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("6.2");
}

}  // namespace tolvar
