// The settings window's wage-group tab and the energy tab's own controls (electricity price,
// switching between the fuel and the covering editor).
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/state.h"
#include "settings/mdlTarif.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/frmEinstellungen_hilfen.h"
#include "settings/ui/mdlExcel_rechner.h"
#include "settings/ui/vantel_editors.h"
#include "settings/vantel_materials.h"

namespace tolvar {

using ui::Q;
using ui::S;

// ------------------------------------------------------------------------- wage groups

void frmEinstellungen::Auffuellen() {
  // Refills the list from scratch in the order the wage-group names come from the settings.
  comLohn->clear();
  for (const std::string& name : mdlTarif::Lohngruppennamen(state().settings)) comLohn->addItem(Q(name));
}

void frmEinstellungen::LohnWaehlen(int index) {
  // An index outside the list is ignored, so choosing entry 0 of an empty list does nothing;
  // otherwise the choice acts like a click on the list.
  if (index < 0 || index >= comLohn->count()) return;
  comLohn->setCurrentIndex(index);
  comLohn_Click();
}

void frmEinstellungen::LohngruppenAktivieren() {
  // The tariff is loaded before the list is filled, then the first group is shown in edit mode.
  mdlTarif::TarifLaden();
  Auffuellen();
  LohnWaehlen(0);
  opbLohngruppeBearbeiten->setChecked(true);
}

void frmEinstellungen::opbLohngruppeBearbeiten_Click() {
  // The button's caption doubles as the mode flag that cmbLoeschen_Click tests.
  cmbLoeschen->setText(QStringLiteral("Entfernen"));
  LohnWaehlen(0);
  lblBezeichnung[1]->setText(QStringLiteral("Aktuelle Lohngruppe:"));
}

void frmEinstellungen::opbNeueLohngruppe_Click() {
  cmbLoeschen->setText(QStringLiteral("Abbrechen"));
  txtLohnB->clear();
  txtLohngruppeB->clear();
  lblBezeichnung[1]->setText(QStringLiteral("Neue Lohngruppe:"));
}

void frmEinstellungen::comLohn_Click() {
  // Only edit mode loads a group; an unknown name (Index below 0) leaves the boxes as they are.
  // txtloeschen gets the id that changing and removing use.
  if (!opbLohngruppeBearbeiten->isChecked()) return;
  const mdlTarif::LohngruppeAuswahl gruppe = mdlTarif::LohngruppeNachName(S(comLohn->currentText()), state().settings);
  if (gruppe.Index < 0) return;
  state().windows.Merkwert = gruppe.Index;
  txtLohngruppeB->setText(Q(gruppe.Tarif));
  txtLohnB->setText(Q(gruppe.Lohn));
  txtloeschen->setText(Q(gruppe.IdText));
}

void frmEinstellungen::cmbSpeichern_Click() {
  if (opbNeueLohngruppe->isChecked()) {
    const mdlTarif::LohngruppenStatus r =
        mdlTarif::LohngruppeAnlegen(S(txtLohngruppeB), S(txtLohnB), mdlTarif::Pruefreihenfolge::NameZuerst);
    // Ungueltig sends the focus to the wage box; only Gespeichert reloads the tariff and refreshes
    // the list.
    if (r == mdlTarif::LohngruppenStatus::Ungueltig) txtLohnB->setFocus();
    if (r != mdlTarif::LohngruppenStatus::Gespeichert) return;
    mdlTarif::TarifLaden();
    Auffuellen();
    opbLohngruppeBearbeiten->setChecked(true);
    return;
  }
  // Taken before the reload so the same position is chosen again; if the list got shorter,
  // LohnWaehlen ignores it.
  const int gewaehlt = comLohn->currentIndex();
  const mdlTarif::LohngruppenStatus r = mdlTarif::LohngruppeAendern(S(txtloeschen), S(txtLohngruppeB), S(txtLohnB));
  if (r == mdlTarif::LohngruppenStatus::Ungueltig) txtLohnB->setFocus();
  if (r != mdlTarif::LohngruppenStatus::Gespeichert) return;
  mdlTarif::TarifLaden();
  Auffuellen();
  LohnWaehlen(gewaehlt);
  opbLohngruppeBearbeiten->setChecked(true);
}

void frmEinstellungen::cmbLoeschen_Click() {
  if (cmbLoeschen->text() == QStringLiteral("Abbrechen")) {
    opbLohngruppeBearbeiten->setChecked(true);
    return;
  }
  // Set on every removal attempt and not cleared here.
  state().windows.AufrufAusEinstellungen = true;
  // A removal that failed has said so; the tab keeps the group shown.
  if (mdlTarif::LohngruppeEntfernen(S(txtloeschen)) == mdlTarif::LohngruppenStatus::Fehler) return;
  // Any status other than Fehler reloads the tariff and shows the first group.
  mdlTarif::TarifLaden();
  Auffuellen();
  LohnWaehlen(0);
  opbLohngruppeBearbeiten->setChecked(true);
}

void frmEinstellungen::cmbLohnkalkulationxls_Click() { mdlExcel::LohnkostenInExcelErmitteln(*this); }

// ------------------------------------------------------------------------- energy

void frmEinstellungen::ElektrischeEnergieLaden() { txtKWH->setText(Q(state().enterprise.AktuelleEinstellungen.Strom)); }

void frmEinstellungen::BrennstoffLaden() { brennstoff->BrennstoffLaden(); }

void frmEinstellungen::BrennstoffEintragen() { brennstoff->BrennstoffEintragen(); }

void frmEinstellungen::cmbWechsel_Click() {
  // The caption names the editor the button switches to; the editor made visible restarts with
  // VonVorn.
  if (cmbWechsel->text() == QStringLiteral("GWH-Materialverwaltung")) {
    fraHeizung->setVisible(false);
    fraEindeckung->setVisible(true);
    eindeckung->VonVorn();
    cmbWechsel->setText(QStringLiteral("Brennstoff-Verwaltung"));
  } else {
    fraHeizung->setVisible(true);
    fraEindeckung->setVisible(false);
    brennstoff->VonVorn();
    cmbWechsel->setText(QStringLiteral("GWH-Materialverwaltung"));
  }
}

void frmEinstellungen::cmbStromOK_Click() { settings::StromSpeichern(S(txtKWH)); }

}  // namespace tolvar
