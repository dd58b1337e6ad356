// The settings window's overheads tab: the overheads, year, occupancy and net area, and the
// distribution per site with its tree, grid and sums.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "base/values.h"
#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "platform/ui/grid.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "settings/mdlGemeinkosten.h"
#include "settings/mdlMaterial.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/frmEinstellungen_hilfen.h"
#include "settings/ui/mdlExcel_rechner.h"
#include "trees/ui/mdlFormen.h"

namespace tolvar {

using ui::Q;
using ui::S;
namespace gk = mdlGemeinkosten;

namespace {

const QColor kWeiss(255, 255, 255);
// Marks the one row a drop or double-click picked; cmbFlaecheLoeschen_Click finds the row to
// delete by comparing column 2's background with exactly this colour, so marking and deleting
// depend on the same value.
const QColor kMarkiert(255, 255, 128);  // &H80FFFF

// Reads every data row from 1 to Rows()-1 (row 0 is the header) as name, overheads and site
// number, blank rows included, so the result has one entry per data row.
std::vector<gk::GemeinkostenZeile> Zeilen(const ui::Grid& grid) {
  std::vector<gk::GemeinkostenZeile> zeilen;
  for (int r = 1; r < grid.Rows(); ++r) {
    zeilen.push_back({S(grid.TextMatrix(r, 0)), S(grid.TextMatrix(r, 1)), S(grid.TextMatrix(r, 2))});
  }
  return zeilen;
}

// Writes the rows from data row 1 on; the grid grows when they need more rows than it has.
void ZeilenSetzen(ui::Grid& grid, const std::vector<gk::GemeinkostenZeile>& zeilen) {
  // The grid never shrinks here: with 3 rows to write and a grid of 2 rows (header plus one), it
  // becomes 4 rows; rows beyond the written ones keep their old text.
  if (static_cast<int>(zeilen.size()) + 1 > grid.Rows()) grid.SetRows(static_cast<int>(zeilen.size()) + 1);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid.SetTextMatrix(r, 0, Q(zeilen[i].Standortname));
    grid.SetTextMatrix(r, 1, Q(zeilen[i].Gemeinkosten));
    grid.SetTextMatrix(r, 2, Q(zeilen[i].StandortNr));
  }
}

// Only data rows are repainted; the header row 0 keeps its colour. Each marking in this file is
// preceded by this, so only one row shows the marker afterwards.
void AlleWeiss(ui::Grid& grid) {
  for (int r = 1; r < grid.Rows(); ++r) {
    for (int c = 0; c <= 2; ++c) grid.SetCellBackColor(r, c, kWeiss);
  }
}

void Markieren(ui::Grid& grid, int r) {
  for (int c = 0; c <= 2; ++c) grid.SetCellBackColor(r, c, kMarkiert);
}

// True only for text that parses to exactly zero; empty or unparsable text gives false, so callers
// test emptiness separately.
bool IstNull(const std::string& text) {
  const std::optional<double> wert = base::ParseNumber(text);
  return wert && *wert == 0;
}

}  // namespace

// Fills the tab from the current settings; an empty occupancy shows 75. Type 0 shows the
// single-area box, type 1 the per-site distribution; any other or unparsable type leaves the
// options and frames as they are.
void frmEinstellungen::GemeinkostenAnzeigen() {
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  txtGemeinkosten->setText(Q(e.Gemeinkosten));
  txtJahr->setText(Q(e.Jahr));
  txtBelegung->setText(e.Belegung.empty() ? QStringLiteral("75") : Q(e.Belegung));
  const std::optional<double> typ = base::ParseNumber(e.Gemeinkostentyp);
  if (typ && *typ == 0) {
    opbGemeinkostenGruppe->SetValue(0, true);
    fraFlaeche->setVisible(true);
    fraFlaechenSpezifisch->setVisible(false);
    txtFlaeche->setText(Q(e.Flaeche));
  } else if (typ && *typ == 1) {
    opbGemeinkostenGruppe->SetValue(1, true);
    fraFlaeche->setVisible(false);
    fraFlaechenSpezifisch->setVisible(true);
    // An empty stored area keeps whatever the box already shows.
    if (!e.Flaeche.empty()) txtAktuelleFlaeche->setText(Q(e.Flaeche));
    // Order matters: the sites are loaded before the tree shows them, the table is sized from the
    // tree's node count, then filled with the stored rows, then summed.
    mdlDatenLaden::StandorteLaden();
    mdlFormen::AktuelleStandorteAnzeigen(*this);
    GemeinkostenTabelleEinrichten();
    FlaechenSpezifischeGemeinkostenLaden();
    FlaechenSpezifischeGemeinkostenSummieren();
  }
}

void frmEinstellungen::opbGemeinkosten_Click(int index) {
  const std::string& flaeche = state().enterprise.AktuelleEinstellungen.Flaeche;
  // An area of "0" counts as unset and, like an empty one, leaves the box's current text; text
  // that does not parse counts as set.
  const bool flaecheGesetzt = !flaeche.empty() && !IstNull(flaeche);
  fraFlaeche->setVisible(index == 0);
  fraFlaechenSpezifisch->setVisible(index == 1);
  if (index == 0) {
    if (flaecheGesetzt) txtFlaeche->setText(Q(flaeche));
    return;
  }
  if (flaecheGesetzt) txtAktuelleFlaeche->setText(Q(flaeche));
  mdlDatenLaden::StandorteLaden();
  mdlFormen::AktuelleStandorteAnzeigen(*this);
  GemeinkostenTabelleEinrichten();
  FlaechenSpezifischeGemeinkostenLaden();
  FlaechenSpezifischeGemeinkostenSummieren();
}

void frmEinstellungen::chbFlaeche_Click(int index) {
  // Only a checked box computes; unchecking box 0 hides the paths and gross figures that
  // GesamtflaecheBerechnen shows for any target other than 1.
  if (chbFlaeche[static_cast<std::size_t>(index)]->isChecked()) GesamtflaecheBerechnen(index);
  if (!chbFlaeche[0]->isChecked()) {
    for (QWidget* teil : std::initializer_list<QWidget*>{Line1, lblFlaeche[2], lblFlaeche[3], lblFlaeche[4],
                                                         lblFlaeche[5], txtWege, txtBrutto}) {
      teil->setVisible(false);
    }
  }
}

void frmEinstellungen::GesamtflaecheBerechnen(int ziel) {
  mdlDatenLaden::StandorteLaden();
  mdlFormen::AktuelleStandorteAnzeigen(*this);
  const std::optional<gk::Flaechen> f = gk::GesamtflaecheBerechnen();
  // With no result from the module every box keeps its text.
  if (!f) return;
  const QString netto = Q(base::Format(f->Netto, "0"));
  // Target 1 is the per-site mode: only the net area goes into its box, and the paths and gross
  // boxes and their visibility stay as they are.
  if (ziel == 1) {
    txtAktuelleFlaeche->setText(netto);
    return;
  }
  txtFlaeche->setText(netto);
  txtWege->setText(Q(base::Format(f->Wege, "0")));
  txtBrutto->setText(Q(base::Format(f->Brutto, "0")));
  for (QWidget* teil : std::initializer_list<QWidget*>{Line1, lblFlaeche[2], lblFlaeche[3], lblFlaeche[4],
                                                       lblFlaeche[5], txtWege, txtBrutto}) {
    teil->setVisible(true);
  }
}

void frmEinstellungen::GemeinkostenTabelleEinrichten() {
  ui::Grid& g = *dtgStandort;
  g.SetCols(3);
  g.SetColWidth(0, 1600);
  g.SetColAlignment(0, ui::kAlignLeftCenter);
  g.SetColWidth(1, 1700);
  g.SetColAlignment(1, ui::kAlignLeftCenter);
  // The site number is bookkeeping: the user does not see it.
  g.SetColWidth(2, 0);
  g.SetColAlignment(2, ui::kAlignLeftBottom);
  g.SetTextMatrix(0, 0, QStringLiteral("Standort"));
  g.SetTextMatrix(0, 1, QStringLiteral("Gemeinkosten"));
  // The row count comes from the module given the number of tree nodes, so the table is resized on
  // each setup.
  g.SetRows(gk::GemeinkostenTabellenZeilen(trvStandort->Count()));
  // Unsaved drops and amounts of an earlier visit must not come back as if they were stored.
  for (int r = 1; r < g.Rows(); ++r) {
    for (int c = 0; c <= 2; ++c) g.SetTextMatrix(r, c, QString());
  }
  AlleWeiss(g);
}

void frmEinstellungen::FlaechenSpezifischeGemeinkostenLaden() {
  if (const auto zeilen = gk::FlaechenSpezifischeGemeinkostenLaden()) ZeilenSetzen(*dtgStandort, *zeilen);
}

void frmEinstellungen::FlaechenSpezifischeGemeinkostenSummieren() {
  const gk::Summen summen = gk::FlaechenSpezifischeGemeinkostenSummieren(S(txtGemeinkosten), Zeilen(*dtgStandort));
  // Any status other than Ok leaves both sum boxes with their previous text.
  if (summen.Status != gk::GemeinkostenStatus::Ok) return;
  txtGemeinkostenFlache->setText(Q(summen.Flaeche));
  txtGemeinkostenRest->setText(Q(summen.Rest));
}

void frmEinstellungen::GemeinkostenUeberschreitungMelden() { gk::GemeinkostenUeberschreitungMelden(); }

void frmEinstellungen::trvStandort_MouseDown(int /*button*/, int /*shift*/, int x, int y) {
  // The node under the pointer, possibly empty, is kept in shared state as the dragged node; the
  // drop on the tree tests it.
  const QString knoten = trvStandort->HitTest(QPoint(x, y));
  state().windows.ZiehKnoten = S(knoten);
  trvStandort->SetDropHighlight(knoten);
}

void frmEinstellungen::trvStandort_MouseMove(int button, int /*shift*/, int /*x*/, int /*y*/) {
  // Only button 1 drags, and every move with it held starts the drag again with the same icon.
  if (button != 1) return;
  state().windows.ZiehenAktiv = true;
  trvStandort->SetDragIcon(imlStandort->Picture(QStringLiteral("drag-standort")));
  trvStandort->Drag();
}

void frmEinstellungen::trvStandort_DragOver(const ui::DragSource& /*source*/, int x, int y,
                                            ui::DragState /*dragState*/) {
  if (state().windows.ZiehenAktiv) trvStandort->SetDropHighlight(trvStandort->HitTest(QPoint(x, y)));
}

void frmEinstellungen::trvStandort_DragDrop(const ui::DragSource& /*source*/, int /*x*/, int /*y*/) {
  // A drop onto the tree itself resets the drag only when nothing is highlighted or no node was
  // picked; otherwise highlight and flag stay.
  if (trvStandort->DropHighlight().isEmpty() || state().windows.ZiehKnoten.empty()) {
    trvStandort->ClearDropHighlight();
    state().windows.ZiehenAktiv = false;
  }
}

void frmEinstellungen::dtgStandort_DragDrop(const ui::DragSource& source, int /*x*/, int /*y*/) {
  ui::Grid& g = *dtgStandort;
  int platziert = 0;
  const QString key = trvStandort->SelectedItem();
  // Only this window's own site tree: its selection is what the drop places.
  if (source.Is(trvStandort) && !key.isEmpty()) {
    std::vector<gk::GemeinkostenZeile> zeilen = Zeilen(g);
    // The module returns the row it placed the site in, or 0 when it placed none; the grid is then
    // rewritten from the changed rows.
    platziert = gk::GemeinkostenAblegen(&zeilen, S(key));
    ZeilenSetzen(g, zeilen);
  }
  AlleWeiss(g);
  // With platziert 0 no row is marked and the remembered table row becomes 0.
  if (platziert > 0) Markieren(g, platziert);
  g.SetCol(0);
  state().windows.StandortTabelleAktiv = true;
  state().windows.StandortTabelleZeile = platziert;
}

void frmEinstellungen::dtgStandort_DblClick() {
  ui::Grid& g = *dtgStandort;
  const int r = g.RowSel();
  const int c = g.ColSel();
  g.SetRow(r);
  g.SetCol(c);
  state().windows.StandortTabelleZeile = r;
  state().windows.StandortTabelleAktiv = true;
  AlleWeiss(g);
  // A row without a site name is only unmarked, so it can never be picked for deletion.
  if (g.TextMatrix(r, 0).isEmpty()) return;
  Markieren(g, r);
  // A double-click on the amount clears it for typing a new one.
  if (c == 1) g.SetTextMatrix(r, 1, QString());
}

void frmEinstellungen::dtgStandort_KeyPress(int keyAscii) {
  ui::Grid& g = *dtgStandort;
  g.SetRow(g.RowSel());
  g.SetCol(g.ColSel());
  state().windows.StandortTabelleZeile = g.Row();
  state().windows.StandortTabelleAktiv = true;
  // Column 0 is tested first, so Enter in the name column beeps instead of moving on.
  if (g.Col() == 0) {
    ui::Beep();
  } else if (keyAscii == 13) {
    g.SetCol(0);
    // Enter goes to column 0 of the next row, but stays on the last row.
    if (g.Row() < g.Rows() - 1) g.SetRow(g.Row() + 1);
    FlaechenSpezifischeGemeinkostenSummieren();
  } else if (g.Col() == 1) {
    // Other keys in the amount column go through mdlMaterial::KostenTaste, which returns the
    // cell's new text; keys in column 2 change nothing.
    g.SetText(Q(mdlMaterial::KostenTaste(S(g.Text()), keyAscii)));
  }
  g.setFocus();
}

void frmEinstellungen::dtgStandort_GotFocus() { state().windows.StandortTabelleAktiv = true; }

void frmEinstellungen::dtgStandort_LostFocus() { FlaechenSpezifischeGemeinkostenSummieren(); }

void frmEinstellungen::txtGemeinkosten_GotFocus() { state().windows.StandortTabelleAktiv = false; }

void frmEinstellungen::txtGemeinkosten_LostFocus() {
  // Sums are redone only while the per-site option is chosen.
  if (opbGemeinkosten[1]->isChecked()) FlaechenSpezifischeGemeinkostenSummieren();
}

void frmEinstellungen::cmbFlaecheLoeschen_Click() {
  ui::Grid& g = *dtgStandort;
  // 1000 means no marked row. The scan starts at row 0 and stops at the first row whose column 2
  // has the marker colour; with row 3 marked, the site number in cell (3, 2) is handed to the
  // deletion.
  LoeschZeile = 1000;
  for (int k = 0; k < g.Rows(); ++k) {
    if (g.CellBackColor(k, 2) == kMarkiert) {
      LoeschZeile = k;
      break;
    }
  }
  if (LoeschZeile == 1000) return;
  // A deletion that failed has said so; the row stays.
  if (!gk::FlaechenSpezifischeGemeinkostenLoeschen(S(dtgStandort->TextMatrix(LoeschZeile, 2)))) return;
  // One row out, an empty one in at the end: the row count stays.
  g.AddItem(QString());
  g.RemoveItem(LoeschZeile);
  FlaechenSpezifischeGemeinkostenSummieren();
}

void frmEinstellungen::cmbGemeikostenSpeichern_Click() {
  // The module checks all boxes and the table and names the box it refused; Keins means there is
  // nothing to focus.
  gk::GemeinkostenMaske maske;
  maske.Gemeinkosten = S(txtGemeinkosten);
  maske.Jahr = S(txtJahr);
  maske.Belegung = S(txtBelegung);
  maske.Typ = opbGemeinkostenGruppe->Selected();
  maske.Flaeche = S(txtFlaeche);
  maske.AktuelleFlaeche = S(txtAktuelleFlaeche);
  // A refused box keeps its text and gets the focus.
  switch (gk::GemeinkostenSpeichern(maske, Zeilen(*dtgStandort)).Box) {
    case gk::Feld::Gemeinkosten:
      txtGemeinkosten->setFocus();
      break;
    case gk::Feld::Belegung:
      txtBelegung->setFocus();
      break;
    case gk::Feld::Flaeche:
      txtFlaeche->setFocus();
      break;
    case gk::Feld::AktuelleFlaeche:
      txtAktuelleFlaeche->setFocus();
      break;
    case gk::Feld::Tabelle:
      dtgStandort->setFocus();
      break;
    case gk::Feld::Keins:
      break;
  }
}

void frmEinstellungen::cmbGemeinkostenxls_Click() { mdlExcel::GemeinkostenInExcelErmitteln(*this); }

}  // namespace tolvar
