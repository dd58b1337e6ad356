/*
 * Keeps the weekly working hours of the person open in the personnel editor, as a grid of hours
 * and start dates with row 0 as the header. The grid is the working copy:
 * WochenarbeitszeitAnzeigen loads the entries into it, OK appends a row and Datensatz löschen
 * removes the selected one. After each change, WochenarbeitszeitSpeichern saves every row up to
 * the first empty hours cell at once, for the current enterprise and person. The person number is
 * read from the personnel editor when this window loads.
 */
#include "masterdata/ui/frmWochenarbeitszeit.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/mdlHilfe.h"
#include "data/databases.h"
#include "data/state.h"
#include "masterdata/ui/frmPersonal.h"
#include "masterdata/ui/master_editor.h"
#include "masterdata/ui/staff_grid.h"
#include "masterdata/working_time.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"

namespace tolvar {

using ui::MakeButton;
using ui::Q;
using ui::S;

namespace {

// 49 entry rows below the header; the grid grows beyond them when a person has more entries,
// and always keeps one empty row for the next entry.
constexpr int kMindestZeilen = 50;
// A light yellow that marks the clicked row.
const QColor kMarkiert(255, 255, 128);

// Unmarked rows take the base color of the application palette.
QColor Hintergrund() { return QApplication::palette().color(QPalette::Base); }

}  // namespace

frmWochenarbeitszeit::frmWochenarbeitszeit() : FormOf(QStringLiteral("frmWochenarbeitszeit"), ui::FormKind::Window) {
  setCaption(QStringLiteral("Wochenarbeitszeiten"));
  auto* layout = new QVBoxLayout(this);
  lblName = masterdata::ui::NamenszeileAnfuegen(this, layout, QStringLiteral("Wochenarbeitszeiten für:"));

  // The label lies behind the grid and stays hidden by it.
  auto* stapel = new QGridLayout;
  // Shares the grid's cell, so it shows only where the grid does not cover it.
  auto* keine = new QLabel(QStringLiteral("Noch keine Einträge vorhanden!"), this);
  stapel->addWidget(keine, 0, 0);
  dtgWochenarbeitszeit = ui::MakeGrid(this, QStringLiteral("dtgWochenarbeitszeit"));
  // 50 rows in all: the header and 49 for entries; 2 columns, hours and start date.
  dtgWochenarbeitszeit->SetRows(kMindestZeilen);
  dtgWochenarbeitszeit->SetCols(2);
  stapel->addWidget(dtgWochenarbeitszeit, 0, 0);
  layout->addLayout(stapel, 1);

  auto* neu = new QHBoxLayout;
  neu->addWidget(new QLabel(QStringLiteral("Neu:"), this));
  txtStunden = ui::MakeTextBox(this, QStringLiteral("txtStunden"), ui::Number(ui::TypedKeys::Any));
  txtStunden->setAlignment(Qt::AlignRight);
  neu->addWidget(txtStunden);
  neu->addWidget(new QLabel(QStringLiteral("h        ab dem:"), this));
  txtDatum = ui::MakeTextBox(this, QStringLiteral("txtDatum"), ui::Date(ui::DateReading::AsTyped), 10);
  txtDatum->setAlignment(Qt::AlignRight);
  neu->addWidget(txtDatum);
  cmbOK = MakeButton(this, QStringLiteral("cmbOK"), QStringLiteral("OK"));
  neu->addWidget(cmbOK);
  layout->addLayout(neu);

  auto* knoepfe = new QHBoxLayout;
  cmbEntfernen = MakeButton(this, QStringLiteral("cmbEntfernen"), QStringLiteral("Datensatz löschen"));
  cmdBeenden = MakeButton(this, QStringLiteral("cmdBeenden"), QStringLiteral("Beenden"));
  knoepfe->addWidget(cmbEntfernen);
  knoepfe->addWidget(cmdBeenden);
  layout->addLayout(knoepfe);

  connect(dtgWochenarbeitszeit, &ui::Grid::Click, this, [this] { dtgWochenarbeitszeit_Click(); });
  connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
  connect(cmbEntfernen, &QPushButton::clicked, this, [this] { cmbEntfernen_Click(); });
  connect(cmdBeenden, &QPushButton::clicked, this, [this] { cmdBeenden_Click(); });
}

void frmWochenarbeitszeit::Form_Load() {
  DeclareDatabases({ui::ClosesEditor(data::Datenbank::Morvin5), ui::ClosesEditor(data::Datenbank::Tolvar)});
  masterdata::ui::MausbildSetzen(this, "Zeiger_", true);
  // Without a loaded personnel editor, the number and name are not set, and an empty number loads
  // no entries.
  if (frmPersonal::IsLoaded()) {
    const frmPersonal& personal = frmPersonal::instanz();
    m_personalNr = S(personal.txtNr);
    lblName->setText(personal.txtName->text() + QStringLiteral(", ") + personal.txtVorname->text());
  }
  // The start date defaults to today; the hours box starts empty.
  txtDatum->setText(Q(base::DateText(base::Today())));
  txtStunden->clear();
  WochenarbeitszeitAnzeigen();
}

void frmWochenarbeitszeit::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("5.4");
}

void frmWochenarbeitszeit::WochenarbeitszeitAnzeigen() {
  ui::Grid& g = *dtgWochenarbeitszeit;
  masterdata::ui::KopfzeileSetzen(g, {{QStringLiteral("Stunden"), ui::kAlignCenterCenter, 2},
                                      {QStringLiteral("ab Datum"), ui::kAlignCenterCenter, 2}});

  std::vector<WochenarbeitszeitSatz> eintraege;
  if (!m_personalNr.empty()) {
    if (auto gelesen = masterdata::WochenarbeitszeitLaden(state().enterprise.AktuellerBetrieb, m_personalNr)) {
      eintraege = std::move(*gelesen);
    }
  }
  // Shrinking to the header first drops old rows and their colors before the grid grows again.
  g.SetRows(1);
  // Entries plus header plus one empty row: with 60 entries, max(50, 62) gives 62 rows, rows 1 to
  // 60 filled and row 61 empty; with 3 entries, 50 rows.
  g.SetRows(std::max(kMindestZeilen, static_cast<int>(eintraege.size()) + 2));
  masterdata::ui::ZeilenFaerben(g, Hintergrund());
  int row = 1;
  for (const WochenarbeitszeitSatz& e : eintraege) {
    g.SetTextMatrix(row, 0, Q(e.Wochenarbeitszeit));
    g.SetTextMatrix(row, 1, Q(e.DatumAb));
    ++row;
  }
  // The cursor starts on the first data cell.
  g.SetRow(1);
  g.SetCol(0);
}

void frmWochenarbeitszeit::Markieren(int row) {
  ui::Grid& g = *dtgWochenarbeitszeit;
  masterdata::ui::ZeilenFaerben(g, Hintergrund());
  // Row 0 or no row only clears the marks.
  if (row < 1) return;
  masterdata::ui::ZeileFaerben(g, row, kMarkiert);
}

void frmWochenarbeitszeit::dtgWochenarbeitszeit_Click() {
  // Clicks on the header row are ignored.
  if (dtgWochenarbeitszeit->Row() < 1) return;
  Markieren(dtgWochenarbeitszeit->Row());
}

void frmWochenarbeitszeit::WochenarbeitszeitSpeichern() {
  const ui::Grid& g = *dtgWochenarbeitszeit;
  std::vector<WochenarbeitszeitSatz> eintraege;
  // Stops at the first empty hours cell, so rows after a gap are not saved; both cells are saved
  // as text, as typed.
  for (int row = 1; row < g.Rows() && !g.TextMatrix(row, 0).isEmpty(); ++row) {
    eintraege.push_back({S(g.TextMatrix(row, 0)), S(g.TextMatrix(row, 1))});
  }
  masterdata::WochenarbeitszeitSpeichern(state().enterprise.AktuellerBetrieb, m_personalNr, eintraege);
}

void frmWochenarbeitszeit::cmbOK_Click() {
  ui::Grid& g = *dtgWochenarbeitszeit;
  // The new entry goes into the first row with an empty hours cell.
  int row = 1;
  while (row < g.Rows() && !g.TextMatrix(row, 0).isEmpty()) ++row;
  // Keep one empty row after the one filled now.
  if (row >= g.Rows() - 1) g.SetRows(row + 2);
  // Hours and date go in as typed; no check is made here.
  g.SetTextMatrix(row, 0, txtStunden->text());
  g.SetTextMatrix(row, 1, txtDatum->text());
  g.SetCellAlignment(row, 0, ui::kAlignCenterCenter);
  g.SetCellAlignment(row, 1, ui::kAlignCenterCenter);
  masterdata::ui::ZeileFaerben(g, row, Hintergrund());
  WochenarbeitszeitSpeichern();
}

void frmWochenarbeitszeit::cmbEntfernen_Click() {
  ui::Grid& g = *dtgWochenarbeitszeit;
  const int row = g.Row();
  if (row < 1 || row >= g.Rows()) return;
  // An empty row is added before the selected one is removed, so the number of rows stays the
  // same.
  g.AddItem(QString());
  g.RemoveItem(row);
  WochenarbeitszeitSpeichern();
  // The row that moved up into the removed one's place is now marked.
  Markieren(row);
}

void frmWochenarbeitszeit::cmdBeenden_Click() { Unload(); }

}  // namespace tolvar
