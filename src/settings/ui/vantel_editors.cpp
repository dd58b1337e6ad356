/*
 * Builds two list editors, one for fuels and one for roof coverings, inside a group box, and
 * drives them from the settings functions that load, fill, number, save and delete entries. Each
 * editor has five rows of boxes: row 1 takes typing and rows 2 to 5 only display. Navigation
 * arrows and action buttons sit below and beside the rows. The editor has no mode field: it reads
 * the mode from row 1's background (red while a new entry is typed, yellow while browsing) and
 * from the delete button's caption. The editor object is the event filter of its boxes: display
 * rows go through Anzeigezeile first, then row 1's number columns through their key handlers.
 * Index, start row and count are kept on the editor and passed to the settings functions on every
 * refill, so a reload must come before a refill.
 */
#include "settings/ui/vantel_editors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/prompts.h"
#include "settings/ui/frmEinstellungen_hilfen.h"
#include "settings/vantel_materials.h"

namespace tolvar::settings::ui {

using tolvar::ui::Background;
using tolvar::ui::MakeButton;
using tolvar::ui::Q;
using tolvar::ui::S;
using tolvar::ui::SetBackground;

namespace {

// NeueingabeLaeuft compares row 1's background with kRot, so this colour is the new-entry flag
// itself; two of these colours must never be equal or the mode test breaks.
const QColor kGelb(255, 255, 192);
const QColor kRot(255, 192, 192);
const QColor kWeiss(255, 255, 255);
// The delete handlers compare the button's caption with this text to choose between deleting and
// ending a new entry, so the two captions must stay distinct.
const QString kLoeschen = QStringLiteral("Löschen");
const QString kNeueingabeBeenden = QStringLiteral("Neueingabe beenden");
// Element `index` of a row box array, white until its row is marked: a name, or a figure made
// from the rule that reads row 1's box, which holds what its keys type, before the editor's
// own key handler.
tolvar::ui::TextBox* Feld(QWidget* parent, const char* name, int index) {
  // The box's object name is built from `name` and the row index, and it takes free text.
  tolvar::ui::TextBox* box =
      tolvar::ui::MakeTextBox(parent, tolvar::ui::ControlName(QLatin1String(name), index), tolvar::ui::FreeText());
  SetBackground(box, kWeiss);
  return box;
}
// The number box takes its rule `regel` and the row index; the editor's own filter is installed on
// it later in the constructor.
tolvar::ui::NumberBox* Feld(QWidget* parent, const base::Feldregel& regel, int index) {
  tolvar::ui::NumberBox* box = tolvar::ui::MakeNumberBox(parent, regel, index, tolvar::ui::TypedKeys::Rule);
  SetBackground(box, kWeiss);
  return box;
}

// A column heading on two lines, broken where its caption has the run of blanks that puts
// the unit on the second line.
QLabel* Kopf(QWidget* parent, const QString& text) {
  // Example: "Preis                  in € je l [m³/ t]" becomes "Preis" and "in € je l [m³/ t]" on
  // two lines; the single blank in "m³/ t" stays, and so do leading blanks, because the pattern
  // needs a non-blank before the run.
  static const QRegularExpression kLuecke(QStringLiteral("(\\S) {2,}(\\S)"));
  QString zeilen = text;
  zeilen.replace(kLuecke, QStringLiteral("\\1\n\\2"));
  return tolvar::ui::MakeLabel(parent, QString(), zeilen);
}

// Row 1 yellow while browsing, red while a new entry is typed there.
void ZeileFaerben(std::initializer_list<QWidget*> zeile, bool neu) {
  // Every control of the row gets the same colour, so the mode read from one of them holds for all
  // of them.
  for (QWidget* control : zeile) SetBackground(control, neu ? kRot : kGelb);
}

// The buttons of a new entry (arrows off, "Neueingabe beenden", no "Neu") or of browsing.
void KnoepfeSetzen(bool neu, std::initializer_list<QPushButton*> pfeile, QPushButton* loeschen, QPushButton* neuKnopf) {
  // Arrows are disabled rather than hidden, so the layout does not shift when the mode changes.
  for (QPushButton* pfeil : pfeile) pfeil->setEnabled(!neu);
  loeschen->setText(neu ? kNeueingabeBeenden : kLoeschen);
  neuKnopf->setVisible(!neu);
}

// Digits, the comma and Backspace pass; Enter moves to `weiter`; anything else beeps.
int ZahlTaste(int keyAscii, QWidget* weiter) {
  // Enter is dropped (0) after the focus moves; with a null target it is only dropped.
  if (keyAscii == 13) {
    if (weiter != nullptr) weiter->setFocus();
    return 0;
  }
  // Only the comma passes as the decimal sign: a period (46), a minus or a letter beeps and is
  // dropped.
  if (keyAscii == 8 || keyAscii == 44 || (keyAscii >= '0' && keyAscii <= '9')) return keyAscii;
  tolvar::ui::Beep();
  return 0;
}

// Index 1..5 of `watched` in `boxes`, 0 when it is none of them.
template <class Array>
int ZeileVon(const Array& boxes, const QObject* watched) {
  // Element 0 is never compared, so an array needs at least six elements and row numbers match
  // array indices.
  for (int i = 1; i <= 5; ++i) {
    if (boxes[static_cast<std::size_t>(i)] == watched) return i;
  }
  return 0;
}

// Runs a key filter handler on a key press in one of its boxes; true when the key is dropped.
template <class Array, class Handler>
bool Filtern(const Array& boxes, QObject* watched, QEvent* event, Handler handler) {
  const int zeile = ZeileVon(boxes, watched);
  if (zeile == 0) return false;
  // The cast is valid only because the callers check for KeyPress first.
  const int code = tolvar::ui::KeyAscii(static_cast<QKeyEvent&>(*event));
  if (code == 0) return false;  // keys that type nothing pass
  // Only "dropped or not" is used: a non-zero result is not written back into the event, so a
  // handler cannot replace one key with another.
  return handler(zeile, code) == 0;
}

// Rows 2 to 5 show the entries that follow row 1 and take no typing: their boxes are read-only
// (no paste, no drop) and stay reachable by Tab and by a click. In them a key that types,
// deletes, pastes or toggles is dropped with a beep; Enter, the keys that move the focus or the
// cursor, help and copying pass. True for a key that passes.
bool AnzeigezeileNimmt(const QKeyEvent& taste) {
  // Copy and select-all pass so that text can still be taken from the read-only rows.
  if (taste.matches(QKeySequence::Copy) || taste.matches(QKeySequence::SelectAll)) return true;
  if (taste.key() >= Qt::Key_F1 && taste.key() <= Qt::Key_F35) return true;
  // The modifier keys pass on their own: each arrives as a separate key press, and dropping Ctrl
  // would beep before Ctrl+C could copy.
  switch (taste.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return true;
    default:
      return false;
  }
}

// Only called on KeyPress events; the cast depends on that.
bool IstEnter(const QEvent* event) {
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// What rows 2 to 5 do with `event` in one of their controls: a key they do not take is dropped
// with a beep; Enter in a box without a key handler of its own (`zielBeiEnter`: the name box,
// the roof check box) moves to the same column of row 1; a mouse press on a check box gives it
// the focus and changes nothing, with a beep. True when the event is taken.
bool Anzeigezeile(QObject* control, QEvent* event, QWidget* zielBeiEnter) {
  // Null for the text boxes; only the roof check boxes get the mouse handling below.
  auto* dach = qobject_cast<QCheckBox*>(control);
  switch (event->type()) {
    case QEvent::KeyPress:
      if (!AnzeigezeileNimmt(static_cast<const QKeyEvent&>(*event))) {
        tolvar::ui::Beep();
        return true;
      }
      // Number boxes pass nullptr here, so Enter goes on to their column's key handler, whose
      // focus target lies in row 1.
      if (zielBeiEnter != nullptr && IstEnter(event)) {
        zielBeiEnter->setFocus(Qt::OtherFocusReason);
        return true;
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // In a text box the press passes, so the cursor can still be placed and text selected for
      // copying.
      if (dach == nullptr) return false;
      dach->setFocus(Qt::MouseFocusReason);
      tolvar::ui::Beep();
      // The press is taken, so the check box never sees it and cannot toggle.
      return true;
    case QEvent::MouseButtonRelease:
      // The release is taken as well, because a button's click, and with it the toggle, follows
      // the release.
      return dach != nullptr;
    default:
      return false;
  }
}

// Makes the rows 2 to 5 of `boxes` show only, with `editor` watching their keys.
template <class Array>
void NurAnzeigen(const Array& boxes, QObject* editor) {
  // Row 1 is left alone; it stays editable and keeps only the filters the constructor gives it.
  for (std::size_t i = 2; i <= 5; ++i) {
    // Check boxes are not line edits and get only the filter; their clicks are handled in
    // Anzeigezeile.
    if (auto* box = qobject_cast<QLineEdit*>(boxes[i])) box->setReadOnly(true);
    boxes[i]->installEventFilter(editor);
  }
}

// Navigation row and the action buttons below the five rows.
void Knopfleiste(QGridLayout* layout, int zeile, QPushButton* fuenfZurueck, QPushButton* zurueck, QPushButton* vor,
                 QPushButton* fuenfVor, QPushButton* neu, QPushButton* loeschen, QPushButton* abbruch,
                 QPushButton* speichern) {
  // The two back arrows sit left and the two forward arrows right, with the stretch between them.
  auto* pfeile = new QHBoxLayout;
  pfeile->addWidget(fuenfZurueck);
  pfeile->addWidget(zurueck);
  pfeile->addStretch();
  pfeile->addWidget(vor);
  pfeile->addWidget(fuenfVor);
  layout->addLayout(pfeile, zeile, 0, 1, 4);
  auto* aktionen = new QGridLayout;
  aktionen->addWidget(neu, 0, 1);
  aktionen->addWidget(loeschen, 1, 1);
  aktionen->addWidget(abbruch, 2, 0);
  aktionen->addWidget(speichern, 2, 1);
  // The action grid takes column 5 from row 1 and spans `zeile` rows, e.g. rows 1 to 6 for zeile
  // 6; column 4 stays empty as a gap.
  layout->addLayout(aktionen, 1, 5, zeile, 1);
  // The names are the longest entries: their column takes the larger share of the width.
  layout->setColumnStretch(0, 3);
  // The stretch factors are 3:2:2:2, so the name column gets 3/9 of the spare width.
  for (int spalte = 1; spalte <= 3; ++spalte) layout->setColumnStretch(spalte, 2);
}

}  // namespace

// ------------------------------------------------------------------------------ fuels

settings::ui::BrennstoffEditor::BrennstoffEditor(QGroupBox* frame) : QObject(frame) {
  // The layout belongs to `frame`, and so does the editor through its QObject parent, so both go
  // away with the frame.
  auto* layout = new QGridLayout(frame);
  lblBrennstoff =
      tolvar::ui::MakeLabel(frame, QStringLiteral("lblBrennstoff"), QStringLiteral("Aktueller Brennstoff:"));
  layout->addWidget(lblBrennstoff, 0, 0);
  layout->addWidget(Kopf(frame, QStringLiteral("unterer Heizwert         in kWh je l [m³/ t]")), 0, 1);
  layout->addWidget(Kopf(frame, QStringLiteral("oberer Heizwert         in kWh je l [m³/ t]")), 0, 2);
  layout->addWidget(Kopf(frame, QStringLiteral("Preis                  in € je l [m³/ t]")), 0, 3);
  // Rows 1 to 5 fill elements 1 to 5; element 0 of every array stays null.
  for (std::size_t i = 1; i <= 5; ++i) {
    const int zeile = static_cast<int>(i);
    txtName[i] = Feld(frame, "txtName", zeile);
    txtHeizwert[i] = Feld(frame, kHeizwert, zeile);
    txtBrennwert[i] = Feld(frame, kBrennwert, zeile);
    txtPreis[i] = Feld(frame, kBrennstoffpreis, zeile);
    layout->addWidget(txtName[i], zeile, 0);
    layout->addWidget(txtHeizwert[i], zeile, 1);
    layout->addWidget(txtBrennwert[i], zeile, 2);
    layout->addWidget(txtPreis[i], zeile, 3);
    for (QLineEdit* box : {txtHeizwert[i], txtBrennwert[i], txtPreis[i]}) {
      box->installEventFilter(this);  // after the box's key rule
    }
  }
  // The name boxes get the filter only in rows 2 to 5: row 1's name has no key handler and takes
  // free text.
  NurAnzeigen(txtName, this);
  for (const auto* spalte : {&txtHeizwert, &txtBrennwert, &txtPreis}) NurAnzeigen(*spalte, this);
  // The editor starts in browse mode; the boxes stay empty until VonVorn or another fill.
  ZeileFaerben({txtName[1], txtHeizwert[1], txtBrennwert[1], txtPreis[1]}, false);
  cmb5Zurueck = MakeButton(frame, QStringLiteral("cmb5Zurueck"), QStringLiteral("<<"));
  cmbZurueck = MakeButton(frame, QStringLiteral("cmbZurueck"), QStringLiteral("<"));
  cmbVor = MakeButton(frame, QStringLiteral("cmbVor"), QStringLiteral(">"));
  cmb5Vor = MakeButton(frame, QStringLiteral("cmb5Vor"), QStringLiteral(">>"));
  cmbNeu = MakeButton(frame, QStringLiteral("cmbNeu"), QStringLiteral("Neu"));
  cmbBrennstoffLoeschen = MakeButton(frame, QStringLiteral("cmbBrennstoffLoeschen"), kLoeschen);
  cmbBrennstoffSpeichern = MakeButton(frame, QStringLiteral("cmbBrennstoffSpeichern"), QStringLiteral("Speichern"));
  cmbBrennstoffAbbruch = MakeButton(frame, QStringLiteral("cmbBrennstoffAbbruch"), QStringLiteral("Abbrechen"));
  // Row 6 is the row below the five list rows.
  Knopfleiste(layout, 6, cmb5Zurueck, cmbZurueck, cmbVor, cmb5Vor, cmbNeu, cmbBrennstoffLoeschen, cmbBrennstoffAbbruch,
              cmbBrennstoffSpeichern);

  connect(cmbZurueck, &QPushButton::clicked, this, &settings::ui::BrennstoffEditor::cmbZurueck_Click);
  connect(cmbVor, &QPushButton::clicked, this, &settings::ui::BrennstoffEditor::cmbVor_Click);
  connect(cmb5Zurueck, &QPushButton::clicked, this, &settings::ui::BrennstoffEditor::cmb5Zurueck_Click);
  connect(cmb5Vor, &QPushButton::clicked, this, &settings::ui::BrennstoffEditor::cmb5Vor_Click);
  connect(cmbNeu, &QPushButton::clicked, this, &settings::ui::BrennstoffEditor::cmbNeu_Click);
  connect(cmbBrennstoffSpeichern, &QPushButton::clicked, this,
          &settings::ui::BrennstoffEditor::cmbBrennstoffSpeichern_Click);
  connect(cmbBrennstoffLoeschen, &QPushButton::clicked, this,
          &settings::ui::BrennstoffEditor::cmbBrennstoffLoeschen_Click);
  connect(cmbBrennstoffAbbruch, &QPushButton::clicked, this,
          &settings::ui::BrennstoffEditor::cmbBrennstoffAbbruch_Click);
}

// No value from the loader gives a count of 0; navigation and the delete check use this count.
void settings::ui::BrennstoffEditor::BrennstoffLaden() { AnzahlBrennstoffe = settings::BrennstoffLaden().value_or(0); }

void settings::ui::BrennstoffEditor::BrennstoffEintragen() {
  // Element i-1 of the result fills row i, so the result must hold five rows.
  const auto zeilen = settings::BrennstoffEintragen(BrennstoffIndex, BrennstoffStartzeile, state().settings);
  for (std::size_t i = 1; i <= 5; ++i) {
    const settings::BrennstoffZeile& z = zeilen[i - 1];
    txtName[i]->setText(Q(z.Name));
    txtHeizwert[i]->setText(Q(z.Heizwert));
    txtBrennwert[i]->setText(Q(z.Brennwert));
    txtPreis[i]->setText(Q(z.Preis));
  }
}

// Kept until Speichern, which passes it for a new entry; 0 when no number is returned.
void settings::ui::BrennstoffEditor::BrennstoffID() { NeueBrennstoffNummer = settings::BrennstoffID().value_or(0); }

void settings::ui::BrennstoffEditor::VonVorn() {
  BrennstoffStartzeile = 1;
  BrennstoffIndex = 0;
  BrennstoffLaden();
  BrennstoffEintragen();
}

// Red is set only by cmbNeu_Click and cleared by Durchsuchen, so this holds from "Neu" until the
// next save, cancel or end of the new entry.
bool settings::ui::BrennstoffEditor::NeueingabeLaeuft() const { return Background(txtName[1]) == kRot; }

void settings::ui::BrennstoffEditor::Schritt(int schritt) {
  // The step goes in as an int and is cast back to settings::Schritt; NeuerIndex gets the current
  // index and the count.
  BrennstoffIndex = settings::NeuerIndex(BrennstoffIndex, AnzahlBrennstoffe, static_cast<settings::Schritt>(schritt));
  // Start row 1 is the browse layout; the arrows are disabled in new-entry mode, so steps only
  // happen while browsing.
  BrennstoffStartzeile = 1;
  BrennstoffEintragen();
}

void settings::ui::BrennstoffEditor::cmbZurueck_Click() { Schritt(static_cast<int>(settings::Schritt::Zurueck)); }
void settings::ui::BrennstoffEditor::cmbVor_Click() { Schritt(static_cast<int>(settings::Schritt::Vor)); }
void settings::ui::BrennstoffEditor::cmb5Zurueck_Click() { Schritt(static_cast<int>(settings::Schritt::FuenfZurueck)); }
void settings::ui::BrennstoffEditor::cmb5Vor_Click() { Schritt(static_cast<int>(settings::Schritt::FuenfVor)); }

void settings::ui::BrennstoffEditor::cmbNeu_Click() {
  // Buttons first, then the fill with start row 2, then the red colour that marks the mode, then
  // the new number for the save.
  KnoepfeSetzen(true, {cmb5Zurueck, cmbZurueck, cmbVor, cmb5Vor}, cmbBrennstoffLoeschen, cmbNeu);
  BrennstoffStartzeile = 2;
  BrennstoffIndex = 0;
  BrennstoffEintragen();
  ZeileFaerben({txtName[1], txtHeizwert[1], txtBrennwert[1], txtPreis[1]}, true);
  BrennstoffID();
}

// The index is left as the caller sets it: Abbrechen and the end of a new entry set 0, and a save
// of a new entry sets the old count.
void settings::ui::BrennstoffEditor::Durchsuchen() {
  ZeileFaerben({txtName[1], txtHeizwert[1], txtBrennwert[1], txtPreis[1]}, false);
  // Reload before the fill, so a saved or deleted entry shows and the count matches the list.
  BrennstoffLaden();
  BrennstoffStartzeile = 1;
  BrennstoffEintragen();
  KnoepfeSetzen(false, {cmb5Zurueck, cmbZurueck, cmbVor, cmb5Vor}, cmbBrennstoffLoeschen, cmbNeu);
}

void settings::ui::BrennstoffEditor::cmbBrennstoffSpeichern_Click() {
  // Read before anything recolours row 1, since the colour is the only record of the mode.
  const bool neu = NeueingabeLaeuft();
  const settings::BrennstoffZeile zeile{
      .Name = S(txtName[1]), .Heizwert = S(txtHeizwert[1]), .Brennwert = S(txtBrennwert[1]), .Preis = S(txtPreis[1])};
  const auto& liste = state().settings.BrennstoffListe;
  const std::size_t index = static_cast<std::size_t>(BrennstoffIndex);
  // The number of the entry at the current index, or an empty string when the index is outside the
  // list, e.g. when the list is empty.
  const std::string nummer = index < liste.size() ? liste[index].Nummer : std::string();
  // The new entry is taken to sit at the old count: with 7 entries at indices 0 to 6, the saved
  // one is shown at index 7.
  const int anzahlVorher = AnzahlBrennstoffe;
  settings::VantelFeld falsch = 0;
  switch (settings::BrennstoffSpeichern(zeile, neu, NeueBrennstoffNummer, nummer, &falsch)) {
    case settings::VantelSpeicherStatus::Ungueltig:
      (falsch == 1 ? txtHeizwert[1] : falsch == 2 ? txtBrennwert[1] : txtPreis[1])->setFocus();
      return;
    case settings::VantelSpeicherStatus::NameDoppelt:
      // The box's answer is not read; the focus goes back to the name.
      tolvar::ui::MsgBox(Q(settings::BrennstoffDoppeltMeldung()), tolvar::ui::msgbox::CancelTryAgainContinue, kTitel);
      txtName[1]->setFocus();
      return;
    case settings::VantelSpeicherStatus::Gespeichert:
      break;
    // Any other status leaves the rows and the mode as they are, with no reload.
    default:
      return;
  }
  if (neu) BrennstoffIndex = anzahlVorher;
  Durchsuchen();
  // The callback runs after the reload, so the editor is already back in browse mode when it runs.
  if (NachSpeichern) NachSpeichern();
}

void settings::ui::BrennstoffEditor::cmbBrennstoffLoeschen_Click() {
  // The caption tells the mode: "Löschen" while browsing, "Neueingabe beenden" while a new entry
  // is typed.
  if (cmbBrennstoffLoeschen->text() == kLoeschen) {
    // Null when the index is outside the list, which the check below needs.
    const BrennstoffSatz* eintrag = At(state().settings.BrennstoffListe, BrennstoffIndex);
    // Only an entry actually shown in row 1 can be deleted.
    if (BrennstoffStartzeile == 1 && BrennstoffIndex < AnzahlBrennstoffe && eintrag != nullptr) {
      settings::BrennstoffLoeschen(eintrag->Nummer);
    }
    // The index after deleting comes from the old index alone, and is computed even when nothing
    // was deleted.
    BrennstoffIndex = settings::IndexNachLoeschen(BrennstoffIndex);
    BrennstoffLaden();
    BrennstoffStartzeile = 1;
    BrennstoffEintragen();
  } else {
    BrennstoffIndex = 0;
    Durchsuchen();
  }
  // In the delete branch the button is already visible; in the other branch Durchsuchen has
  // already shown it.
  cmbNeu->setVisible(true);
}

// Going back to index 0 refills row 1 and so discards any unsaved typing there.
void settings::ui::BrennstoffEditor::cmbBrennstoffAbbruch_Click() {
  BrennstoffIndex = 0;
  Durchsuchen();
}

// The row index is ignored: whatever row the key comes from, Enter moves to the next column of row
// 1, down the chain lower heating value, upper heating value, price, "Speichern".
int settings::ui::BrennstoffEditor::txtHeizwert_KeyPress(int /*index*/, int keyAscii) {
  return ZahlTaste(keyAscii, txtBrennwert[1]);
}
int settings::ui::BrennstoffEditor::txtBrennwert_KeyPress(int /*index*/, int keyAscii) {
  return ZahlTaste(keyAscii, txtPreis[1]);
}
int settings::ui::BrennstoffEditor::txtPreis_KeyPress(int /*index*/, int keyAscii) {
  return ZahlTaste(keyAscii, cmbBrennstoffSpeichern);
}

bool settings::ui::BrennstoffEditor::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a display row's name box goes to row 1's name box.
  if (ZeileVon(txtName, watched) >= 2 && Anzeigezeile(watched, event, txtName[1])) return true;
  for (const auto* spalte : {&txtHeizwert, &txtBrennwert, &txtPreis}) {
    if (ZeileVon(*spalte, watched) >= 2 && Anzeigezeile(watched, event, nullptr)) return true;
  }
  // Non-key events in row 1, and mouse events the display rows do not take, go to the default
  // handling.
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  if (Filtern(txtHeizwert, watched, event, [this](int i, int k) { return txtHeizwert_KeyPress(i, k); })) return true;
  if (Filtern(txtBrennwert, watched, event, [this](int i, int k) { return txtBrennwert_KeyPress(i, k); })) return true;
  if (Filtern(txtPreis, watched, event, [this](int i, int k) { return txtPreis_KeyPress(i, k); })) return true;
  return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------ coverings

settings::ui::EindeckungEditor::EindeckungEditor(QGroupBox* frame) : QObject(frame) {
  auto* layout = new QGridLayout(frame);
  // The label keeps this name in both editors; only its caption differs.
  lblBrennstoff = tolvar::ui::MakeLabel(frame, QStringLiteral("lblBrennstoff"), QStringLiteral("Aktuelle Eindeckung:"));
  layout->addWidget(lblBrennstoff, 0, 0);
  // The leading blanks survive Kopf and indent the first heading line.
  layout->addWidget(Kopf(frame, QStringLiteral("    k-Wert             in W/m²*K")), 0, 1);
  layout->addWidget(Kopf(frame, QStringLiteral("Lichtdurchlässigkeit         in Prozent")), 0, 2);
  layout->addWidget(Kopf(frame, QStringLiteral("Dacheindeckung       Ja/Nein")), 0, 3);
  for (std::size_t i = 1; i <= 5; ++i) {
    const int zeile = static_cast<int>(i);
    txtEindeckung[i] = Feld(frame, "txtEindeckung", zeile);
    txtKWert[i] = Feld(frame, kKWert, zeile);
    txtLicht[i] = Feld(frame, kLicht, zeile);
    // The caption-less label behind the check box carries the row's colour.
    lblDach[i] = tolvar::ui::MakeLabel(frame, tolvar::ui::ControlName(QStringLiteral("lblDach"), zeile), QString());
    SetBackground(lblDach[i], kWeiss);
    // The check box is a child of the label, laid out inside it with 2-pixel side margins, so the
    // label's colour shows around it.
    chbDach[i] =
        tolvar::ui::MakeCheckBox(lblDach[i], tolvar::ui::ControlName(QStringLiteral("chbDach"), zeile), QString());
    auto* dach = new QHBoxLayout(lblDach[i]);
    dach->setContentsMargins(2, 0, 2, 0);
    dach->addWidget(chbDach[i]);
    SetBackground(chbDach[i], kWeiss);
    layout->addWidget(txtEindeckung[i], zeile, 0);
    layout->addWidget(txtKWert[i], zeile, 1);
    layout->addWidget(txtLicht[i], zeile, 2);
    layout->addWidget(lblDach[i], zeile, 3);
    // The key filter goes only on the number columns; the name column and the check boxes get it
    // only in rows 2 to 5, through NurAnzeigen.
    for (QLineEdit* box : {txtKWert[i], txtLicht[i]}) {
      box->installEventFilter(this);  // after the box's key rule
    }
  }
  NurAnzeigen(txtEindeckung, this);
  NurAnzeigen(txtKWert, this);
  NurAnzeigen(txtLicht, this);
  // For the check boxes this adds only the filter; Anzeigezeile then keeps clicks in rows 2 to 5
  // from toggling them.
  NurAnzeigen(chbDach, this);
  ZeileEinsFaerben(false);
  cmb5ZurueckE = MakeButton(frame, QStringLiteral("cmb5ZurueckE"), QStringLiteral("<<"));
  cmbZurueckE = MakeButton(frame, QStringLiteral("cmbZurueckE"), QStringLiteral("<"));
  cmbVorE = MakeButton(frame, QStringLiteral("cmbVorE"), QStringLiteral(">"));
  cmb5VorE = MakeButton(frame, QStringLiteral("cmb5VorE"), QStringLiteral(">>"));
  cmbNeuE = MakeButton(frame, QStringLiteral("cmbNeuE"), QStringLiteral("Neu"));
  cmbLoeschenE = MakeButton(frame, QStringLiteral("cmbLoeschenE"), kLoeschen);
  cmbSpeichernE = MakeButton(frame, QStringLiteral("cmbSpeichernE"), QStringLiteral("Speichern"));
  cmbAbbruchE = MakeButton(frame, QStringLiteral("cmbAbbruchE"), QStringLiteral("Abbrechen"));
  Knopfleiste(layout, 6, cmb5ZurueckE, cmbZurueckE, cmbVorE, cmb5VorE, cmbNeuE, cmbLoeschenE, cmbAbbruchE,
              cmbSpeichernE);

  connect(cmbZurueckE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmbZurueckE_Click);
  connect(cmbVorE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmbVorE_Click);
  connect(cmb5ZurueckE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmb5ZurueckE_Click);
  connect(cmb5VorE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmb5VorE_Click);
  connect(cmbNeuE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmbNeuE_Click);
  connect(cmbSpeichernE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmbSpeichernE_Click);
  connect(cmbLoeschenE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmbLoeschenE_Click);
  connect(cmbAbbruchE, &QPushButton::clicked, this, &settings::ui::EindeckungEditor::cmbAbbruchE_Click);
}

void settings::ui::EindeckungEditor::ZeileEinsFaerben(bool neu) {
  // The label behind the check box is coloured too, so the whole cell shows the mode.
  ZeileFaerben({txtEindeckung[1], txtKWert[1], txtLicht[1], chbDach[1], lblDach[1]}, neu);
}

void settings::ui::EindeckungEditor::EindeckungLaden() {
  AnzahlEindeckungen = settings::EindeckungLaden().value_or(0);
  // Many covering names differ only at their end: the name boxes are as wide as the longest
  // name, with the room of the box's frame and margins.
  int breite = 0;
  for (const EindeckungSatz& satz : state().settings.EindeckungListe) {
    // The widths are measured with row 1's font and applied to all five rows.
    breite = std::max(breite, txtEindeckung[1]->fontMetrics().horizontalAdvance(Q(satz.Material)));
  }
  // Example: a widest name of 180 pixels gives a minimum width of 192; an empty list gives 12.
  for (std::size_t i = 1; i <= 5; ++i) txtEindeckung[i]->setMinimumWidth(breite + 12);
}

void settings::ui::EindeckungEditor::EindeckungEintragen() {
  const auto zeilen = settings::EindeckungEintragen(EindeckungIndex, EindeckungStartzeile, state().settings);
  for (std::size_t i = 1; i <= 5; ++i) {
    const settings::EindeckungZeile& z = zeilen[i - 1];
    txtEindeckung[i]->setText(Q(z.Name));
    txtKWert[i]->setText(Q(z.kWert));
    txtLicht[i]->setText(Q(z.Licht));
    // Element i-1 of the result fills row i, as with the fuels.
    chbDach[i]->setChecked(z.Dach);
  }
}

void settings::ui::EindeckungEditor::EindeckungID() { NeueEindeckungNummer = settings::EindeckungID().value_or(0); }

void settings::ui::EindeckungEditor::VonVorn() {
  EindeckungStartzeile = 1;
  EindeckungIndex = 0;
  EindeckungLaden();
  EindeckungEintragen();
}

// The name box of row 1 is the one tested; ZeileEinsFaerben colours every control of the row
// alike.
bool settings::ui::EindeckungEditor::NeueingabeLaeuft() const { return Background(txtEindeckung[1]) == kRot; }

void settings::ui::EindeckungEditor::Schritt(int schritt) {
  EindeckungIndex = settings::NeuerIndex(EindeckungIndex, AnzahlEindeckungen, static_cast<settings::Schritt>(schritt));
  EindeckungStartzeile = 1;
  EindeckungEintragen();
}

void settings::ui::EindeckungEditor::cmbZurueckE_Click() { Schritt(static_cast<int>(settings::Schritt::Zurueck)); }
void settings::ui::EindeckungEditor::cmbVorE_Click() { Schritt(static_cast<int>(settings::Schritt::Vor)); }
void settings::ui::EindeckungEditor::cmb5ZurueckE_Click() {
  Schritt(static_cast<int>(settings::Schritt::FuenfZurueck));
}
void settings::ui::EindeckungEditor::cmb5VorE_Click() { Schritt(static_cast<int>(settings::Schritt::FuenfVor)); }

void settings::ui::EindeckungEditor::cmbNeuE_Click() {
  KnoepfeSetzen(true, {cmb5ZurueckE, cmbZurueckE, cmbVorE, cmb5VorE}, cmbLoeschenE, cmbNeuE);
  EindeckungStartzeile = 2;
  EindeckungIndex = 0;
  EindeckungEintragen();
  ZeileEinsFaerben(true);
  EindeckungID();
}

void settings::ui::EindeckungEditor::Durchsuchen() {
  ZeileEinsFaerben(false);
  EindeckungLaden();
  EindeckungStartzeile = 1;
  EindeckungEintragen();
  KnoepfeSetzen(false, {cmb5ZurueckE, cmbZurueckE, cmbVorE, cmb5VorE}, cmbLoeschenE, cmbNeuE);
}

void settings::ui::EindeckungEditor::cmbSpeichernE_Click() {
  const bool neu = NeueingabeLaeuft();
  // Not const: the save gets a pointer to it and may change the light value.
  settings::EindeckungZeile zeile{
      .Name = S(txtEindeckung[1]), .kWert = S(txtKWert[1]), .Licht = S(txtLicht[1]), .Dach = chbDach[1]->isChecked()};
  const auto& liste = state().settings.EindeckungListe;
  const std::size_t index = static_cast<std::size_t>(EindeckungIndex);
  const std::string nummer = index < liste.size() ? liste[index].Nummer : std::string();
  const int anzahlVorher = AnzahlEindeckungen;
  settings::VantelFeld falsch = 0;
  const settings::VantelSpeicherStatus ergebnis =
      settings::EindeckungSpeichern(&zeile, neu, NeueEindeckungNummer, nummer, &falsch);
  // The light value is written back before the status is checked, so row 1 shows it after a
  // rejected save too.
  txtLicht[1]->setText(Q(zeile.Licht));
  switch (ergebnis) {
    case settings::VantelSpeicherStatus::Ungueltig:
      (falsch == 1 ? txtKWert[1] : txtLicht[1])->setFocus();
      return;
    case settings::VantelSpeicherStatus::NameDoppelt:
      tolvar::ui::MsgBox(Q(settings::EindeckungDoppeltMeldung()), tolvar::ui::msgbox::CancelTryAgainContinue, kTitel);
      txtEindeckung[1]->setFocus();
      return;
    case settings::VantelSpeicherStatus::Gespeichert:
      break;
    default:
      return;
  }
  if (neu) EindeckungIndex = anzahlVorher;
  Durchsuchen();
  if (NachSpeichern) NachSpeichern();
}

void settings::ui::EindeckungEditor::cmbLoeschenE_Click() {
  if (cmbLoeschenE->text() == kLoeschen) {
    const EindeckungSatz* eintrag = At(state().settings.EindeckungListe, EindeckungIndex);
    if (EindeckungStartzeile == 1 && EindeckungIndex < AnzahlEindeckungen && eintrag != nullptr) {
      settings::EindeckungLoeschen(eintrag->Nummer);
    }
    EindeckungIndex = settings::IndexNachLoeschen(EindeckungIndex);
    EindeckungLaden();
    EindeckungStartzeile = 1;
    EindeckungEintragen();
  } else {
    EindeckungIndex = 0;
    Durchsuchen();
  }
  cmbNeuE->setVisible(true);
}

void settings::ui::EindeckungEditor::cmbAbbruchE_Click() {
  // When a host sets Abbruch, that callback replaces the reset, and the index and rows stay as
  // they are.
  if (Abbruch) {
    Abbruch();
    return;
  }
  EindeckungIndex = 0;
  Durchsuchen();
}

int settings::ui::EindeckungEditor::txtKWert_KeyPress(int /*index*/, int keyAscii) {
  // Enter moves down the chain k value, light transmission, row 1's check box; the row index is
  // ignored, as with the fuels.
  return ZahlTaste(keyAscii, txtLicht[1]);
}
int settings::ui::EindeckungEditor::txtLicht_KeyPress(int /*index*/, int keyAscii) {
  return ZahlTaste(keyAscii, chbDach[1]);
}

bool settings::ui::EindeckungEditor::eventFilter(QObject* watched, QEvent* event) {
  if (ZeileVon(txtEindeckung, watched) >= 2 && Anzeigezeile(watched, event, txtEindeckung[1])) return true;
  // A display row's check box sends Enter to row 1's check box, which has no key handler of its
  // own.
  if (ZeileVon(chbDach, watched) >= 2 && Anzeigezeile(watched, event, chbDach[1])) return true;
  for (const auto* spalte : {&txtKWert, &txtLicht}) {
    if (ZeileVon(*spalte, watched) >= 2 && Anzeigezeile(watched, event, nullptr)) return true;
  }
  // Only key presses reach the number handlers below.
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  if (Filtern(txtKWert, watched, event, [this](int i, int k) { return txtKWert_KeyPress(i, k); })) return true;
  if (Filtern(txtLicht, watched, event, [this](int i, int k) { return txtLicht_KeyPress(i, k); })) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace tolvar::settings::ui
