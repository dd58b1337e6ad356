/*
 * Declares the settings window, with its controls as public member pointers grouped by tab and one
 * handler per control event. Every pointer starts null and is filled by the private Seite*
 * builders, which the constructor runs in tab order; most handlers are connected there too. The
 * fuel, covering and activity-material editors are held as members and built by the page code, so
 * the window reaches their buttons and lists directly.
 */
#pragma once
// The settings window: seven tabs ("Datenbanken", "Lohngruppen", "Energie/GWH Material",
// "Tolvar-System", "Gemeinkosten", "Sachkosten", "Kulturvergleich") over the settings of the
// open enterprise. The tab pages are built and handled in the frmEinstellungen_*.cpp files.

#include <array>

#include "platform/ui/forms.h"
#include "platform/ui/keyedtree_drag.h"
#include "platform/ui/textbox.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tolvar::ui {
class Grid;
class ImageList;
class KeyedTree;
class OptionGroup;
class TabStrip;
}  // namespace tolvar::ui

namespace tolvar::settings::ui {
class ArbeitMaterialEditor;
class BrennstoffEditor;
class EindeckungEditor;
}  // namespace tolvar::settings::ui

namespace tolvar {

class frmEinstellungen : public tolvar::ui::FormOf<frmEinstellungen> {
  Q_OBJECT

 public:
  frmEinstellungen();

  // Its current index selects what regEinstellungen_Click loads and which help topic F1 opens.
  tolvar::ui::TabStrip* regEinstellungen = nullptr;
  QPushButton* cmbAbbruch = nullptr;

  // Tab 0 "Datenbanken".
  QGroupBox* fraMaterial = nullptr;
  // Filled from the settings on each activation; cmbOK saves its text together with the Vantel
  // path and the station.
  tolvar::ui::TextBox* txtMaterialPfad = nullptr;
  QPushButton* cmbDurchsuchen = nullptr;
  // Hint line under the material path, hidden while its text is empty; lblVantelBelegt and
  // lblErgebnisBelegt work the same way.
  QLabel* lblMaterialBelegt = nullptr;
  QGroupBox* fraVantel = nullptr;
  tolvar::ui::TextBox* txtVantelPfad = nullptr;
  QPushButton* cmbVantelDurchsuchen = nullptr;
  QLabel* lblVantelBelegt = nullptr;
  QGroupBox* fraStandort = nullptr;
  // The station is shown and saved as text; the map that cmbVantel opens starts from the stored
  // station.
  tolvar::ui::TextBox* txtStation = nullptr;
  QPushButton* cmbVantel = nullptr;
  QPushButton* cmbOK = nullptr;

  // Tab 1 "Lohngruppen".
  std::array<QLabel*, 3> lblBezeichnung{};
  QComboBox* comLohn = nullptr;
  QRadioButton* opbLohngruppeBearbeiten = nullptr;
  QRadioButton* opbNeueLohngruppe = nullptr;
  tolvar::ui::TextBox* txtLohngruppeB = nullptr;
  tolvar::ui::TextBox* txtLohnB = nullptr;
  QPushButton* cmbSpeichern = nullptr;
  QPushButton* cmbLoeschen = nullptr;
  QPushButton* cmbLohnkalkulationxls = nullptr;
  // Created hidden and never added to the page layout.
  tolvar::ui::TextBox* txtloeschen = nullptr;

  // Tab 2 "Energie/GWH Material".
  QGroupBox* fraStrom = nullptr;
  tolvar::ui::NumberBox* txtKWH = nullptr;
  QPushButton* cmbStromOK = nullptr;
  // Switches between the fuel and covering frames; tab 2's click handler resets its caption.
  QPushButton* cmbWechsel = nullptr;
  // Only one of fraHeizung and fraEindeckung shows at a time, and the covering frame starts
  // hidden.
  QGroupBox* fraHeizung = nullptr;
  QGroupBox* fraEindeckung = nullptr;
  // Fuel editor inside fraHeizung, started over with VonVorn each time tab 2 is opened.
  settings::ui::BrennstoffEditor* brennstoff = nullptr;
  settings::ui::EindeckungEditor* eindeckung = nullptr;

  // Tab 3 "Tolvar-System": pointer colours by index 0..5.
  std::array<QRadioButton*, 6> opbTolvar{};
  // The same index picks caption and background in both arrays, so opbTolvar[i] and opbMorvin[i]
  // show the same colour.
  std::array<QRadioButton*, 6> opbMorvin{};
  QPushButton* cmbFarbeOK = nullptr;

  // Tab 4 "Gemeinkosten".
  tolvar::ui::NumberBox* txtGemeinkosten = nullptr;
  tolvar::ui::TextBox* txtJahr = nullptr;
  tolvar::ui::NumberBox* txtBelegung = nullptr;
  // Index 0 is the uniform distribution and index 1 the area-specific one; opbGemeinkostenGruppe
  // reports clicks with that index.
  std::array<QRadioButton*, 2> opbGemeinkosten{};
  tolvar::ui::OptionGroup* opbGemeinkostenGruppe = nullptr;
  QPushButton* cmbGemeinkostenxls = nullptr;
  QPushButton* cmbGemeikostenSpeichern = nullptr;
  QGroupBox* fraFlaeche = nullptr;
  tolvar::ui::NumberBox* txtFlaeche = nullptr;
  // Indexes 0 and 1 are the net-area caption and unit; 2 to 5 belong to the Wege and Brutto rows
  // and start hidden.
  std::array<QLabel*, 6> lblFlaeche{};
  // Index 0 sits in fraFlaeche and index 1 in fraFlaechenSpezifisch; both carry the same caption
  // and call chbFlaeche_Click with their index.
  std::array<QCheckBox*, 2> chbFlaeche{};
  tolvar::ui::TextBox* txtWege = nullptr;
  tolvar::ui::TextBox* txtBrutto = nullptr;
  QFrame* Line1 = nullptr;
  QGroupBox* fraFlaechenSpezifisch = nullptr;
  // Site tree that draws from imlStandort, which holds the "open" and "drag-standort" pictures;
  // its mouse and drag signals go to the trvStandort_* handlers.
  tolvar::ui::KeyedTree* trvStandort = nullptr;
  tolvar::ui::ImageList* imlStandort = nullptr;
  // Three-column grid that takes drops and forwards double clicks and key presses to the
  // dtgStandort_* handlers.
  tolvar::ui::Grid* dtgStandort = nullptr;
  QPushButton* cmbFlaecheLoeschen = nullptr;
  tolvar::ui::NumberBox* txtAktuelleFlaeche = nullptr;
  tolvar::ui::TextBox* txtGemeinkostenFlache = nullptr;
  tolvar::ui::TextBox* txtGemeinkostenRest = nullptr;
  int LoeschZeile = 1000;

  // Tab 5 "Sachkosten": marketing share and material cost per activity hour.
  QGroupBox* fraVermarktung = nullptr;
  // Index 0 spreads marketing costs by turnover and index 1 by a flat percentage;
  // opbVermarktungGruppe reports the index.
  std::array<QRadioButton*, 2> opbVermarktung{};
  tolvar::ui::OptionGroup* opbVermarktungGruppe = nullptr;
  QPushButton* cmbReset = nullptr;
  // Shares its cell with fraVermarktungsanteil and starts hidden.
  QGroupBox* fraUmsatz = nullptr;
  tolvar::ui::NumberBox* txtUmsatz = nullptr;
  tolvar::ui::NumberBox* txtVermarktungskosten = nullptr;
  QPushButton* cmbUmsatzOK = nullptr;
  QGroupBox* fraVermarktungsanteil = nullptr;
  tolvar::ui::NumberBox* txtVermarktung = nullptr;
  QPushButton* cmbVermarktungskostenSpeichern = nullptr;
  // Built with false as its second argument, unlike the stand-alone frmArbeitMaterial window.
  settings::ui::ArbeitMaterialEditor* arbeitMaterial = nullptr;

  // Tab 6 "Kulturvergleich".
  QGroupBox* Frame3 = nullptr;
  tolvar::ui::TextBox* txtErgebnisdatenbank = nullptr;
  QPushButton* cmbErgebnisdatenbank = nullptr;
  QLabel* lblErgebnisBelegt = nullptr;

  // Frame and tabs 0, 3 and 6.
  void regEinstellungen_Click();
  void cmbAbbruch_Click();
  void cmbDurchsuchen_Click();
  void cmbVantelDurchsuchen_Click();
  void cmbErgebnisdatenbank_Click();
  void cmbVantel_Click();
  void cmbOK_Click();
  void cmbFarbeOK_Click();

  // Tab 1.
  void opbLohngruppeBearbeiten_Click();
  void opbNeueLohngruppe_Click();
  void LohnWaehlen(int index);
  void comLohn_Click();
  void cmbSpeichern_Click();
  void cmbLoeschen_Click();
  void cmbLohnkalkulationxls_Click();
  void LohngruppenAktivieren();

  // Tab 2 (the list editors carry their own handlers).
  void ElektrischeEnergieLaden();
  void BrennstoffLaden();
  void BrennstoffEintragen();
  void cmbWechsel_Click();
  void cmbStromOK_Click();

  // Tab 4.
  void GemeinkostenAnzeigen();
  void opbGemeinkosten_Click(int index);
  void chbFlaeche_Click(int index);
  void GesamtflaecheBerechnen(int ziel);
  void GemeinkostenTabelleEinrichten();
  void FlaechenSpezifischeGemeinkostenLaden();
  void FlaechenSpezifischeGemeinkostenSummieren();
  void GemeinkostenUeberschreitungMelden();
  void trvStandort_MouseDown(int button, int shift, int x, int y);
  void trvStandort_MouseMove(int button, int shift, int x, int y);
  void trvStandort_DragOver(const tolvar::ui::DragSource& source, int x, int y, tolvar::ui::DragState dragState);
  void trvStandort_DragDrop(const tolvar::ui::DragSource& source, int x, int y);
  void dtgStandort_DragDrop(const tolvar::ui::DragSource& source, int x, int y);
  void dtgStandort_DblClick();
  void dtgStandort_KeyPress(int keyAscii);
  void dtgStandort_GotFocus();
  void dtgStandort_LostFocus();
  void txtGemeinkosten_GotFocus();
  void txtGemeinkosten_LostFocus();
  void cmbFlaecheLoeschen_Click();
  void cmbGemeikostenSpeichern_Click();
  void cmbGemeinkostenxls_Click();

  // Tab 5.
  void VermarktungAnzeigen();
  void opbVermarktung_Click(int index);
  void cmbUmsatzOK_Click();
  void cmbVermarktungskostenSpeichern_Click();
  void cmbReset_Click();

 protected:
  // Form_Load sets the pointers and loads pictures, Form_Activate refills tab 0 and returns to it,
  // and Form_KeyDown opens help for the open tab on F1.
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int key, int shift) override;

 private:
  // Tab pages (frmEinstellungen_aufbau.cpp).
  void SeiteDatenbanken(QWidget* seite);
  void SeiteLohngruppen(QWidget* seite);
  void SeiteEnergie(QWidget* seite);
  void SeiteFarben(QWidget* seite);
  void SeiteGemeinkosten(QWidget* seite);
  void SeiteSachkosten(QWidget* seite);
  void SeiteKulturvergleich(QWidget* seite);
  // The lines below the path boxes that say a file shown there is held by another program.
  void BelegtZeilenZeigen();
  void Auffuellen();
};

}  // namespace tolvar
