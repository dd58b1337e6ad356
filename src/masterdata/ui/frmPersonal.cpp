/*
 * Builds and runs the editor for one person or one staff group on top of the shared Morvineditor
 * base. The constructor lays out a person frame and a group frame with the base's builders and
 * wires the buttons. Form_Load takes the mode and, in "Aendern", fills the boxes from the record
 * the selection points at in the state's PersonalListe. Speichern packs the person-only fields
 * into a PersonalMaske and hands it, with PersonalSpeichern, to MaskeSpeichern. The wage and
 * weekly-hours buttons may store the record before they open their own windows.
 */
#include "masterdata/ui/frmPersonal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "masterdata/ui/frmLohneinteilung.h"
#include "masterdata/ui/frmWochenarbeitszeit.h"
#include "platform/ui/builders.h"
#include "platform/ui/datecontrols.h"

namespace tolvar {

using ui::MakeButton;
using ui::MakeMultiLineBox;
using ui::MakeTextBox;
using ui::Q;
using ui::S;

// Besides the window name, the base gets the editor kind, the help topic "5.4" and the name
// "Personal".
frmPersonal::frmPersonal() : Morvineditor(QStringLiteral("frmPersonal"), masterdata::ui::Personal, "5.4", "Personal") {
  setCaption(QStringLiteral("Personal"));
  auto* layout = new QVBoxLayout(this);
  opbPerson = OptionenBauen(layout, "opbPerson", QStringLiteral("Neue Arbeitskraft eingeben"));

  fraPersonal = SatzrahmenBauen("fraPersonal", QStringLiteral("Personaldaten"));
  auto* p = new QFormLayout(fraPersonal);
  // The last argument caps the length; the hints beside Kürzel and Postleitzahl repeat the caps of
  // 10 and 5.
  txtName = MakeTextBox(fraPersonal, QStringLiteral("txtName"), ui::FreeText(), 100);
  txtVorname = MakeTextBox(fraPersonal, QStringLiteral("txtVorname"), ui::FreeText(), 100);
  txtKuerzel = MakeTextBox(fraPersonal, QStringLiteral("txtKuerzel"), ui::FreeText(), 10);
  txtCode = MakeTextBox(fraPersonal, QStringLiteral("txtCode"), ui::FreeText(), 6);
  txtStrasse = MakeTextBox(fraPersonal, QStringLiteral("txtStrasse"), ui::FreeText());
  txtPostleitzahl = MakeTextBox(fraPersonal, QStringLiteral("txtPostleitzahl"), ui::FreeText(), 5);
  txtOrt = MakeTextBox(fraPersonal, QStringLiteral("txtOrt"), ui::FreeText());
  txtTelefon = MakeTextBox(fraPersonal, QStringLiteral("txtTelefon"), ui::FreeText());
  dtpGeburtstag = new ui::DatePicker(fraPersonal);
  dtpGeburtstag->setObjectName(QStringLiteral("dtpGeburtstag"));
  cmdAusbildung = MakeButton(fraPersonal, QStringLiteral("cmdAusbildung"), QStringLiteral("Anzeigen und/oder ändern"));
  cmbWochenarbeitszeit =
      MakeButton(fraPersonal, QStringLiteral("cmbWochenarbeitszeit"), QStringLiteral("Anzeigen und/oder ändern"));
  txtBemerkungen = MakeMultiLineBox(fraPersonal, QStringLiteral("txtBemerkungen"));
  chbAktuell = ui::MakeCheckBox(fraPersonal, QStringLiteral("chbAktuell"), QStringLiteral("Aktueller Datensatz"));
  p->addRow(QStringLiteral("Name:"), txtName);
  p->addRow(QStringLiteral("Vorname:"), txtVorname);
  ui::AddFormRow(p, QStringLiteral("Namenskürzel:  "), txtKuerzel, QStringLiteral("(max. 10 Zeichen)"));
  ui::AddFormRow(p, QStringLiteral("Barcode:"), txtCode, QStringLiteral("(2******)"));
  p->addRow(QStringLiteral("Straße:"), txtStrasse);
  ui::AddFormRow(p, QStringLiteral("Postleitzahl:"), txtPostleitzahl, QStringLiteral("(max. 5 Zeichen)"));
  p->addRow(QStringLiteral("Ort:"), txtOrt);
  p->addRow(QStringLiteral("Telefon:"), txtTelefon);
  ui::AddFormRow(p, QStringLiteral("Geburtstag:"), dtpGeburtstag, QStringLiteral("(tt.mm.jjjj)"));
  p->addRow(QStringLiteral("Ausbildung/Lohn:"), cmdAusbildung);
  p->addRow(QStringLiteral("Wochenarbeitszeit:"), cmbWochenarbeitszeit);
  p->addRow(QStringLiteral("Bemerkungen:"), txtBemerkungen);
  p->addRow(chbAktuell);
  layout->addWidget(fraPersonal);

  // The group frame reuses the person labels and barcode hint; the returned box is the group
  // remark that Speichern reads.
  txtGruBemerkung = GruppenrahmenBauen(
      layout, {.name = "Name:", .kuerzel = "Namenskürzel:  ", .barcode = "(2******)", .bemerkung = "txtGruBemerkung"});
  NummerBauen();

  cmbSpeichern = MakeButton(this, QStringLiteral("cmbSpeichern"), QStringLiteral("Speichern"));
  cmbAbbrechen = MakeButton(this, QStringLiteral("cmbAbbrechen"), QStringLiteral("Abbrechen"));
  KnopfzeileBauen(layout, cmbSpeichern, cmbAbbrechen);

  // Only the controls of the person frame get a set tab order.
  TabfolgeSetzen({txtName, txtVorname, txtKuerzel, txtCode, txtStrasse, txtPostleitzahl, txtOrt, txtTelefon,
                  dtpGeburtstag, cmdAusbildung, cmbWochenarbeitszeit, txtBemerkungen, chbAktuell});
  // "Hilfe" is the default button: Enter in any box shows the help and does nothing else.
  SetDefaultButton(cmbHilfe);
  Verbinden();
  connect(cmdAusbildung, &QPushButton::clicked, this, [this] { cmdAusbildung_Click(); });
  connect(cmbWochenarbeitszeit, &QPushButton::clicked, this, [this] { cmbWochenarbeitszeit_Click(); });
}

void frmPersonal::Form_Load() {
  // The mode is taken before anything else, because every Modus() check below reads it.
  ModusUebernehmen();
  masterdata::ui::MausbildSetzen(this, "Zeiger_", true);
  masterdata::ui::MausbildSetzen(chbAktuell, "Hand_", true);
  masterdata::ui::MausbildSetzen(chbGruAktuell, "Hand_", true);
  Zuruecksetzen();
  // The person-only boxes are cleared here and the birthday starts at today, so a new person
  // begins blank and a reopened window shows no stale values.
  for (QLineEdit* box : {txtVorname, txtOrt, txtPostleitzahl, txtStrasse, txtTelefon}) box->clear();
  dtpGeburtstag->SetValue(base::Today());

  if (Modus() == "Neu") {
    NeuVorbereiten();
    return;
  }
  // Any mode other than "Neu" or "Aendern" leaves the cleared form as it is.
  if (Modus() != "Aendern") return;
  const tolvar::State& s = state();
  const PersonalSatz* gewaehlt = At(s.masters.PersonalListe, s.selection.PersonalIndex);
  // With no record at the selected index the form stays cleared.
  if (gewaehlt == nullptr) return;
  const PersonalSatz& satz = *gewaehlt;
  GespeichertZeigen({.gruppe = satz.Gliederungspunkt,
                     .nr = satz.PersonalNr,
                     .barcode = satz.Barcode,
                     .name = satz.Name,
                     .kuerzel = satz.Kuerzel,
                     .bemerkungen = satz.Bemerkungen,
                     .aktuell = satz.Aktuell});
  // A group record has no address or birthday: only the shared fields show, and the person boxes
  // stay empty.
  if (satz.Gliederungspunkt) return;
  txtVorname->setText(Q(satz.Vorname));
  txtOrt->setText(Q(satz.Ort));
  txtPostleitzahl->setText(Q(satz.Postleitzahl));
  txtStrasse->setText(Q(satz.Strasse));
  txtTelefon->setText(Q(satz.Telefon));
  // 01.01.1900 (or an empty date) means no birthday: the picker keeps today.
  if (satz.Geburtstag > base::kNoDate) dtpGeburtstag->SetValue(satz.Geburtstag);
}

void frmPersonal::Form_Unload(bool& cancel) {
  // The weekly working time belongs to the person of this window; it closes with it.
  if (frmWochenarbeitszeit::IsLoaded()) frmWochenarbeitszeit::instanz().Unload();
  Morvineditor::Form_Unload(cancel);
}

void frmPersonal::Form_KeyDown(int key, int shift) {
  // "Abbrechen" is the cancel button.
  if (key == Qt::Key_Escape) {
    cmbAbbrechen_Click();
  } else {
    Morvineditor::Form_KeyDown(key, shift);
  }
}

// Fills only the fields this window adds. MaskeSpeichern takes the mask together with
// PersonalSpeichern and returns the result that callers test with abgelehnt() or status.
masterdata::StammdatenSpeicherergebnis frmPersonal::Speichern() {
  masterdata::PersonalMaske e;
  e.opbPerson = opbPerson->isChecked();
  e.txtVorname = S(txtVorname);
  e.txtStrasse = S(txtStrasse);
  e.txtPostleitzahl = S(txtPostleitzahl);
  e.txtOrt = S(txtOrt);
  e.txtTelefon = S(txtTelefon);
  // An untouched picker stores today's date for a new person, as Form_Load set it.
  e.dtpGeburtstag = dtpGeburtstag->Value();
  e.txtGruBemerkung = S(txtGruBemerkung->toPlainText());
  return MaskeSpeichern(e, &masterdata::PersonalSpeichern);
}

void frmPersonal::cmbSpeichern_Click() {
  // A refused save keeps the window open with the entered values.
  if (Speichern().abgelehnt()) return;
  Unload();
}

void frmPersonal::cmdAusbildung_Click() {
  Speichern();
  // The reload after storing lets the search below find the record by the number it now has.
  mdlDatenLaden::PersonalLaden();
  // The person is found by its number: barcodes need not be unique.
  tolvar::State& s = state();
  const std::string nummer = S(txtNr);
  // An empty number matches no entry, so gefunden stays -1 and nothing opens. Example: txtNr "17"
  // and a list whose third entry has PersonalNr "17" select index 2.
  int gefunden = -1;
  for (int i = 0; i < static_cast<int>(s.masters.PersonalListe.size()); ++i) {
    if (!nummer.empty() && s.masters.PersonalListe[static_cast<std::size_t>(i)].PersonalNr == nummer) {
      gefunden = i;
      break;
    }
  }
  if (gefunden < 0) return;
  s.selection.PersonalIndex = gefunden;
  // IsLoaded is read before instanz(): only a window that was already open is told to load the
  // newly selected person. In both cases the window is then shown.
  const bool warOffen = frmLohneinteilung::IsLoaded();
  frmLohneinteilung& fenster = frmLohneinteilung::instanz();
  if (warOffen) fenster.PersonLaden();
  fenster.Show();
}

void frmPersonal::cmbWochenarbeitszeit_Click() {
  // A new person is stored first, so its hours never hang on a number nobody owns.
  if (Modus() == "Neu") {
    const masterdata::StammdatenSpeicherergebnis ergebnis = Speichern();
    // Only a completed save opens the hours; a refusal or any other status stops here. In
    // "Aendern" the window opens without storing.
    if (ergebnis.status != masterdata::SpeicherStatus::Gespeichert) return;
  }
  frmWochenarbeitszeit::instanz().Show();
}

}  // namespace tolvar
