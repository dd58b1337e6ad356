/*
 * Lists one person's wage classifications in a grid, adds one for a chosen wage group and start
 * date, and deletes the highlighted one. PersonLaden sets m_personalNr, fills the name line,
 * reloads the wage-group list and the grid, and resets the date to today; saves and deletions use
 * m_personalNr, not the current staff selection. A click on a grid row copies its group and date
 * into the input line and records the row in m_markiert, which deletion needs. A double-click on
 * the date box shows the calendar, a chosen day fills the box and hides it, and OK reads the box,
 * falling back to the calendar's date.
 */
#include "masterdata/ui/frmLohneinteilung.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "app/mdlHilfe.h"
#include "data/databases.h"
#include "data/state.h"
#include "masterdata/ui/master_editor.h"
#include "masterdata/ui/staff_grid.h"
#include "masterdata/wage_classification.h"
#include "platform/ui/builders.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyfilters.h"
#include "settings/ui/frmTarif.h"

namespace tolvar {

using ui::MakeButton;
using ui::Q;

namespace {

// Every grid row is repainted in this colour before a row is highlighted, so at most one row shows
// as marked.
const QColor kWeiss(255, 255, 255);

// A double-click into the date box opens the calendar. What the box may hold (digits and the
// full stop, ten characters) is its date rule's.
class DatumFilter : public QObject {
 public:
  // The window is the filter's parent, so the filter is deleted with the window.
  explicit DatumFilter(frmLohneinteilung* fenster) : QObject(fenster), m_fenster(fenster) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      m_fenster->txtDatum_DblClick();
      // Returning true swallows the double-click, so the text box does not handle it as well;
      // every other event passes through.
      return true;
    }
    return false;
  }

 private:
  frmLohneinteilung* m_fenster;
};

}  // namespace

frmLohneinteilung::frmLohneinteilung() : FormOf(QStringLiteral("frmLohneinteilung"), ui::FormKind::Window) {
  setCaption(QStringLiteral("Ausbildung/Lohngruppe"));
  auto* layout = new QVBoxLayout(this);
  lblName = masterdata::ui::NamenszeileAnfuegen(this, layout, QStringLiteral("Ausbildung/Lohngruppe für:"));

  // Label, grid and calendar share one place; the label shows while the grid is hidden.
  auto* stapel = new QGridLayout;
  lblKeineEintraege =
      ui::MakeLabel(this, QStringLiteral("lblKeineEintraege"), QStringLiteral("Noch keine Einträge vorhanden!"));
  stapel->addWidget(lblKeineEintraege, 0, 0);
  // Columns: group, wage, start date.
  dtgLohn = ui::MakeGrid(this, QStringLiteral("dtgLohn"));
  dtgLohn->SetCols(3);
  stapel->addWidget(dtgLohn, 0, 0);
  // Created last of the three, the calendar lies above the grid whenever it is shown.
  movDatum = new ui::MonthCalendar(this);
  movDatum->setObjectName(QStringLiteral("movDatum"));
  stapel->addWidget(movDatum, 0, 0);
  layout->addLayout(stapel, 1);

  auto* neu = new QHBoxLayout;
  neu->addWidget(new QLabel(QStringLiteral("Neu:"), this));
  comLohngruppen = ui::MakeComboBox(this, QStringLiteral("comLohngruppen"));
  // Only listed groups can be chosen, so the current item's data is always a group ID from the
  // list.
  comLohngruppen->setEditable(false);
  neu->addWidget(comLohngruppen, 1);
  neu->addWidget(new QLabel(QStringLiteral("ab dem:"), this));
  txtDatum = ui::MakeTextBox(this, QStringLiteral("txtDatum"),
                             ui::Date(ui::DateReading::CalendarFallback, ui::TypedKeys::Rule), 10);
  txtDatum->setAlignment(Qt::AlignRight);
  txtDatum->installEventFilter(new DatumFilter(this));
  neu->addWidget(txtDatum);
  cmbOK = MakeButton(this, QStringLiteral("cmbOK"), QStringLiteral("OK"));
  neu->addWidget(cmbOK);
  layout->addLayout(neu);

  auto* knoepfe = new QHBoxLayout;
  cmbEntfernen = MakeButton(this, QStringLiteral("cmbEntfernen"), QStringLiteral("Datensatz löschen"));
  cmbLohngruppen = MakeButton(this, QStringLiteral("cmbLohngruppen"), QStringLiteral("Lohngruppen-Verwaltung"));
  cmbBeenden = MakeButton(this, QStringLiteral("cmbBeenden"), QStringLiteral("Beenden"));
  knoepfe->addWidget(cmbEntfernen);
  knoepfe->addWidget(cmbLohngruppen);
  knoepfe->addWidget(cmbBeenden);
  layout->addLayout(knoepfe);

  connect(dtgLohn, &ui::Grid::Click, this, [this] { dtgLohn_Click(); });
  connect(movDatum, &ui::MonthCalendar::DateClick, this, [this](base::Date d) { movDatum_DatumGewaehlt(d); });
  connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
  connect(cmbEntfernen, &QPushButton::clicked, this, [this] { cmbEntfernen_Click(); });
  connect(cmbLohngruppen, &QPushButton::clicked, this, [this] { cmbLohngruppen_Click(); });
  connect(cmbBeenden, &QPushButton::clicked, this, [this] { cmbBeenden_Click(); });
}

void frmLohneinteilung::Form_Load() {
  DeclareDatabases({ui::ClosesEditor(data::Datenbank::Morvin5), ui::ClosesEditor(data::Datenbank::Tolvar)});
  // On load the person comes from the current staff selection.
  PersonLaden();
}

void frmLohneinteilung::PersonLaden() {
  const tolvar::State& s = state();
  std::string nummer;
  // With no person at PersonalIndex the number stays empty, which gives an empty name line and a
  // hidden grid.
  if (const PersonalSatz* p = At(s.masters.PersonalListe, s.selection.PersonalIndex)) nummer = p->PersonalNr;
  PersonLaden(nummer);
}

void frmLohneinteilung::PersonLaden(const std::string& personalNr) {
  const tolvar::State& s = state();
  // Set first, because LohneinteilungAnzeigen reads it.
  m_personalNr = personalNr;
  lblName->clear();
  const auto person =
      std::find_if(s.masters.PersonalListe.begin(), s.masters.PersonalListe.end(),
                   [&](const PersonalSatz& p) { return !personalNr.empty() && p.PersonalNr == personalNr; });
  if (person != s.masters.PersonalListe.end())
    lblName->setText(Q(person->Name) + QStringLiteral(", ") + Q(person->Vorname));
  LohngruppenLaden();
  LohneinteilungAnzeigen();
  // Calendar and date box are reset, so no date chosen for the previous person carries over.
  movDatum->hide();
  movDatum->SetValue(base::Today());
  txtDatum->setText(Q(base::DateText(base::Today())));
}

void frmLohneinteilung::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("4.5");
}

void frmLohneinteilung::LohngruppenLaden() {
  // Cleared before reading, so a failed read leaves the list empty and OK then passes no group.
  comLohngruppen->clear();
  const auto gruppen = masterdata::LohngruppenLaden(state().enterprise.AktuellerBetrieb);
  if (!gruppen) return;
  for (const LohngruppenEintrag& gruppe : *gruppen) {
    // The item text is the tariff; the data is the group ID as qlonglong, which cmbOK_Click reads
    // back.
    comLohngruppen->addItem(Q(gruppe.Tarif), QVariant::fromValue<qlonglong>(gruppe.LohngruppenID));
  }
  if (comLohngruppen->count() > 0) comLohngruppen->setCurrentIndex(0);
}

void frmLohneinteilung::LohneinteilungAnzeigen() {
  ui::Grid& g = *dtgLohn;
  // Rows are rebuilt, so an earlier highlight no longer points at a classification.
  m_markiert = -1;
  // Only the header row stays while the header is set and the rows are refilled.
  g.SetRows(1);
  masterdata::ui::KopfzeileSetzen(g, {{QStringLiteral("Lohngruppe"), ui::kAlignLeftCenter, 2},
                                      {QStringLiteral("Lohn"), ui::kAlignCenterCenter, 6},
                                      {QStringLiteral("ab Datum"), ui::kAlignCenterCenter, 3}});

  std::vector<LohneinteilungZeile> zeilen;
  if (!m_personalNr.empty()) {
    const tolvar::State& s = state();
    if (auto gelesen = masterdata::LohneinteilungenLaden(s.enterprise.AktuellerBetrieb,
                                                         s.enterprise.TolvarDatenbankPfad, m_personalNr)) {
      zeilen = std::move(*gelesen);
    }
  }
  // A failed read counts as no entries: the grid is hidden and the label beneath it shows.
  if (zeilen.empty()) {
    g.SetRows(2);
    g.hide();
    return;
  }
  g.show();
  // One empty row always follows the last entry.
  g.SetRows(static_cast<int>(zeilen.size()) + 2);
  int row = 1;
  for (const LohneinteilungZeile& z : zeilen) {
    g.SetTextMatrix(row, 0, Q(z.Lohngruppe));
    g.SetTextMatrix(row, 1, Q(z.Lohn));
    g.SetTextMatrix(row, 2, Q(z.DatumAb));
    ++row;
  }
  masterdata::ui::ZeilenFaerben(g, kWeiss);
  // The cursor goes to the first entry without marking it, so deleting still needs a click.
  g.SetRow(1);
  g.SetCol(0);
}

void frmLohneinteilung::dtgLohn_Click() {
  ui::Grid& g = *dtgLohn;
  const int row = g.Row();
  // Row 0 is the header.
  if (row < 1) return;
  masterdata::ui::ZeilenFaerben(g, kWeiss);
  // The highlight is cleared first, so a click on the trailing empty row leaves nothing marked.
  m_markiert = -1;
  const QString gruppe = g.TextMatrix(row, 0);
  const QString datum = g.TextMatrix(row, 2);
  if (gruppe.isEmpty()) return;
  masterdata::ui::ZeileFaerben(g, row, QApplication::palette().color(QPalette::Button));
  m_markiert = row;
  const int item = comLohngruppen->findText(gruppe, Qt::MatchExactly);
  // A group no longer in the list leaves the combo box as it was.
  if (item >= 0) comLohngruppen->setCurrentIndex(item);
  txtDatum->setText(datum);
  // A date text that does not parse leaves the calendar on its previous day.
  if (auto tag = base::ParseDate(ui::S(datum))) movDatum->SetValue(*tag);
}

void frmLohneinteilung::txtDatum_DblClick() { movDatum->show(); }

void frmLohneinteilung::movDatum_DatumGewaehlt(base::Date datum) {
  txtDatum->setText(Q(base::DateText(datum)));
  movDatum->hide();
}

void frmLohneinteilung::cmbOK_Click() {
  // The box is read as every date box reads a typed date (1.5.2024, 01.05.24, 01052024), and
  // 01.01.1900 is a date here: a classification from the earliest day the wage lookup knows. A
  // text that is no date takes the calendar's date, without a message.
  base::Date datum = movDatum->Value();
  if (auto getippt = base::ParseTypedDateFrom1900(ui::S(txtDatum))) datum = *getippt;
  // The box is rewritten with the date actually used, so a text that was no date now shows the
  // calendar's date.
  txtDatum->setText(Q(base::DateText(datum)));
  std::optional<int64_t> gruppe;
  // An empty list gives no group, passed on as nullopt.
  if (comLohngruppen->currentIndex() >= 0) gruppe = comLohngruppen->currentData().toLongLong();
  // When the save fails, the grid is not redrawn.
  if (!masterdata::LohneinteilungSpeichern(state().enterprise.AktuellerBetrieb, m_personalNr, gruppe, datum)) return;
  LohneinteilungAnzeigen();
}

void frmLohneinteilung::cmbEntfernen_Click() {
  // Only the classification the user highlighted in the grid is deleted.
  if (m_markiert < 1) return;
  // The date to delete is read from the marked row's third column; a text that does not parse
  // deletes nothing.
  const auto datum = base::ParseDate(ui::S(dtgLohn->TextMatrix(m_markiert, 2)));
  if (!datum) return;
  // The grid is read afresh whatever the deletion returned.
  masterdata::LohneinteilungLoeschen(state().enterprise.AktuellerBetrieb, m_personalNr, *datum);
  LohneinteilungAnzeigen();
}

void frmLohneinteilung::cmbLohngruppen_Click() {
  // The wage-group window closes this one while it is open and shows it again when it
  // closes, so the list here shows the groups as changed.
  frmTarif::instanz().Show();
}

void frmLohneinteilung::cmbBeenden_Click() { Unload(); }

}  // namespace tolvar
