/*
 * Built-in calculator window with three sheets on a tab strip: wage per productive hour, the sum
 * of eight yearly overhead items, and a machine's cost per unit. Every input box reruns Rechnen on
 * each text change. Rechnen recomputes all three results into read-only boxes and writes empty
 * text where a result cannot be worked out. BlattAktivieren picks the sheet whose result Ergebnis,
 * Felder and cmbUebernehmen_Click use. Übernehmen either writes that result to the sheet's result
 * file and unloads, or points at the first box at fault. Every unload emits Geschlossen.
 */
#include "settings/ui/frmTabellenrechner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/values.h"
#include "data/mdlFehler.h"
#include "platform/ui/builders.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/frmEinstellungen_hilfen.h"

namespace tolvar {

namespace {

// Captions of the eight overhead boxes, in the order of txtPosten. Each gets the suffix " (€/
// Jahr):" in the constructor.
const char* const kPosten[8] = {"Abschreibung Gebäude und Anlagen",
                                "Versicherungen und Beiträge",
                                "Verwaltung und Büro",
                                "Fahrzeuge",
                                "Energie allgemein",
                                "Instandhaltung allgemein",
                                "Löhne nicht zurechenbar",
                                "Sonstiges"};

// Boxes a result cannot do without are read through Zahl directly, so ParseNumber alone decides
// what their text gives.
std::optional<double> Zahl(const QLineEdit* box) { return base::ParseNumber(ui::S(box)); }
// An empty box counts 0; other text must be a number.
std::optional<double> ZahlOderNull(const QLineEdit* box) {
  if (box->text().trimmed().isEmpty()) return 0.0;
  return Zahl(box);
}

// No value gives empty text, which Ergebnis and cmbUebernehmen_Click take as "no result". Any
// value is formatted with the pattern 0.00.
QString Text(std::optional<double> wert) {
  if (!wert) return QString();
  return ui::Q(base::Format(*wert, "0.00"));
}

}  // namespace

frmTabellenrechner::frmTabellenrechner() : FormOf(QStringLiteral("frmTabellenrechner"), ui::FormKind::Window) {
  setCaption(QStringLiteral("Tolvar-Kalkulation"));
  // Working in the workbook and closing it returns to the caller as it was left.
  setHelperWindow(true);
  auto* layout = new QVBoxLayout(this);
  regBlatt = new ui::TabStrip(this);
  regBlatt->setObjectName(QStringLiteral("regBlatt"));
  layout->addWidget(regBlatt);

  // Input box: each text change reruns Rechnen, so the results follow every keystroke.
  const auto feld = [this](QFormLayout* form, const char* name, const QString& text) {
    ui::TextBox* box = ui::MakeTextBox(this, QLatin1String(name), ui::Number(ui::TypedKeys::RuleEnterMovesOn));
    connect(box, &QLineEdit::textChanged, this, &frmTabellenrechner::Rechnen);
    form->addRow(text, box);
    return box;
  };
  // Result box: read-only and not connected to Rechnen, so writing a result does not start another
  // calculation.
  const auto ergebnis = [this](QFormLayout* form, const char* name, const QString& text) {
    ui::TextBox* box = ui::MakeTextBox(this, QLatin1String(name), ui::Number(ui::TypedKeys::Any));
    box->setReadOnly(true);
    form->addRow(text, box);
    return box;
  };

  // BlattAktivieren uses static_cast<int>(Rechner) as the tab index. The three tabs must therefore
  // be added in the order of those enum values.
  auto* lohn = new QFormLayout(regBlatt->Page(regBlatt->AddTab(QStringLiteral("Lohnkosten"))));
  txtBruttolohn = feld(lohn, "txtBruttolohn", QStringLiteral("Bruttolohn (€/ Monat):"));
  txtArbeitgeberanteil = feld(lohn, "txtArbeitgeberanteil", QStringLiteral("Arbeitgeberanteile (%):"));
  txtSonderzahlungen = feld(lohn, "txtSonderzahlungen", QStringLiteral("Sonderzahlungen (€/ Jahr):"));
  txtStunden = feld(lohn, "txtStunden", QStringLiteral("Produktive Stunden je Jahr:"));
  txtLohnErgebnis = ergebnis(lohn, "txtLohnErgebnis", QStringLiteral("Lohnkosten (€/ Stunde):"));

  auto* gemein = new QFormLayout(regBlatt->Page(regBlatt->AddTab(QStringLiteral("Gemeinkosten"))));
  for (std::size_t i = 0; i < txtPosten.size(); ++i) {
    const QString name = QStringLiteral("txtPosten(%1)").arg(i);
    txtPosten[i] = feld(gemein, name.toLatin1().constData(), ui::Q(kPosten[i]) + QStringLiteral(" (€/ Jahr):"));
  }
  txtGemeinkostenErgebnis = ergebnis(gemein, "txtGemeinkostenErgebnis", QStringLiteral("Gemeinkosten (€/ Jahr):"));

  auto* maschine = new QFormLayout(regBlatt->Page(regBlatt->AddTab(QStringLiteral("Maschinenkosten"))));
  txtAnschaffung = feld(maschine, "txtAnschaffung", QStringLiteral("Anschaffungspreis (€):"));
  txtRestwert = feld(maschine, "txtRestwert", QStringLiteral("Restwert (€):"));
  txtNutzungsdauer = feld(maschine, "txtNutzungsdauer", QStringLiteral("Nutzungsdauer (Jahre):"));
  txtZinssatz = feld(maschine, "txtZinssatz", QStringLiteral("Zinssatz (%):"));
  txtReparaturen = feld(maschine, "txtReparaturen", QStringLiteral("Reparaturen (€/ Jahr):"));
  txtAuslastung = feld(maschine, "txtAuslastung", QStringLiteral("Auslastung (Einheiten/ Jahr):"));
  txtMaschinenErgebnis = ergebnis(maschine, "txtMaschinenErgebnis", QStringLiteral("Kosten (€/ Einheit):"));

  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  cmbUebernehmen = ui::MakeButton(this, QStringLiteral("cmbUebernehmen"), QStringLiteral("Übernehmen"));
  cmbAbbrechen = ui::MakeButton(this, QStringLiteral("cmbAbbrechen"), QStringLiteral("Abbrechen"));
  knoepfe->addWidget(cmbUebernehmen);
  knoepfe->addWidget(cmbAbbrechen);
  layout->addLayout(knoepfe);
  // The boxes of the sheet shown, then the buttons: the window opens in its first box.
  std::vector<QWidget*> folge = {txtBruttolohn, txtArbeitgeberanteil, txtSonderzahlungen, txtStunden, txtLohnErgebnis};
  folge.insert(folge.end(), txtPosten.begin(), txtPosten.end());
  folge.insert(folge.end(), {txtGemeinkostenErgebnis, txtAnschaffung, txtRestwert, txtNutzungsdauer, txtZinssatz,
                             txtReparaturen, txtAuslastung, txtMaschinenErgebnis, cmbUebernehmen, cmbAbbrechen});
  SetTabOrder(folge);
  connect(cmbUebernehmen, &QPushButton::clicked, this, &frmTabellenrechner::cmbUebernehmen_Click);
  connect(cmbAbbrechen, &QPushButton::clicked, this, &frmTabellenrechner::cmbAbbrechen_Click);
}

// The chosen tab is made visible and current before the others are hidden, so the current tab is
// never a hidden one. m_blatt keeps the choice for Ergebnis and Felder.
void frmTabellenrechner::BlattAktivieren(mdlExcel::Rechner rechner) {
  m_blatt = rechner;
  const int blatt = static_cast<int>(rechner);
  regBlatt->SetTabVisible(blatt, true);
  regBlatt->SetTab(blatt);
  for (int i = 0; i < regBlatt->Count(); ++i) {
    if (i != blatt) regBlatt->SetTabVisible(i, false);
  }
}

// All three sheets are recomputed on every change, not only the active one.
void frmTabellenrechner::Rechnen() {
  // Wage per productive hour: a year's wage with the extras, on top the employer's share.
  std::optional<double> lohn;
  const auto brutto = Zahl(txtBruttolohn);
  const auto anteil = ZahlOderNull(txtArbeitgeberanteil);
  const auto sonder = ZahlOderNull(txtSonderzahlungen);
  const auto stunden = Zahl(txtStunden);
  // The test hours > 0 keeps the division defined. Example: 2500 a month, 1000 extras, 20 %, 1600
  // hours gives (30000 + 1000) × 1.2 / 1600 = 23.25.
  if (brutto && anteil && sonder && stunden && *stunden > 0) {
    lohn = (*brutto * 12 + *sonder) * (1 + *anteil / 100) / *stunden;
  }
  txtLohnErgebnis->setText(Text(lohn));

  // Empty boxes count 0, so eight empty boxes give 0.00. The first box whose text is not a number
  // turns the sum into no value, and it stays so for the rest of the loop.
  std::optional<double> summe = 0.0;
  for (QLineEdit* posten : txtPosten) {
    const auto wert = ZahlOderNull(posten);
    summe = (summe && wert) ? std::optional<double>(*summe + *wert) : std::nullopt;
  }
  txtGemeinkostenErgebnis->setText(Text(summe));

  // Price per unit: depreciation, interest on the mean capital and repairs over the yearly use.
  std::optional<double> preis;
  const auto anschaffung = Zahl(txtAnschaffung);
  const auto rest = ZahlOderNull(txtRestwert);
  const auto jahre = Zahl(txtNutzungsdauer);
  const auto zins = ZahlOderNull(txtZinssatz);
  const auto reparatur = ZahlOderNull(txtReparaturen);
  const auto einheiten = Zahl(txtAuslastung);
  if (anschaffung && rest && jahre && zins && reparatur && einheiten && *jahre > 0 && *einheiten > 0) {
    // Example: 10000 bought, 2000 left, 8 years, 5 %, 500 repairs, 100 units gives 8000 / 8 + 6000
    // × 0.05 + 500 = 1800 a year, so 18.00 a unit.
    const double jahreskosten = (*anschaffung - *rest) / *jahre + (*anschaffung + *rest) / 2 * *zins / 100 + *reparatur;
    preis = jahreskosten / *einheiten;
  }
  txtMaschinenErgebnis->setText(Text(preis));
}

// Reads the result box's text, so the result is empty exactly when Rechnen wrote no value.
QString frmTabellenrechner::Ergebnis() const {
  switch (AktivesBlatt()) {
    case mdlExcel::Rechner::Lohnkosten:
      return txtLohnErgebnis->text();
    case mdlExcel::Rechner::Gemeinkosten:
      return txtGemeinkostenErgebnis->text();
    case mdlExcel::Rechner::Maschinenkosten:
      return txtMaschinenErgebnis->text();
  }
  return QString();
}

void frmTabellenrechner::cmbUebernehmen_Click() {
  const QString wert = Ergebnis();
  if (wert.isEmpty()) {
    // No result: a box the sheet needs is empty, or a box holds what gives no number. The
    // message is about the first such box of the sheet, which takes the cursor after it.
    const std::vector<Feld> felder = Felder(AktivesBlatt());
    // First search: a required box left empty. Second search: a filled box whose text is no
    // number, or is not above 0 where positiv is set. The Gemeinkosten sheet has no required box,
    // so only the second search can find anything there.
    const auto leer = std::find_if(felder.begin(), felder.end(),
                                   [](const Feld& f) { return f.noetig && f.box->text().trimmed().isEmpty(); });
    QLineEdit* betroffen = nullptr;
    if (leer != felder.end()) {
      betroffen = leer->box;
      mdlFehler::MeldungWerteFehlen();
    } else {
      const auto falsch = std::find_if(felder.begin(), felder.end(), [](const Feld& f) {
        if (f.box->text().trimmed().isEmpty()) return false;
        const std::optional<double> zahl = Zahl(f.box);
        return !zahl || (f.positiv && *zahl <= 0);
      });
      if (falsch != felder.end()) betroffen = falsch->box;
      // When no box is found, the message gets empty text. Otherwise it gets the offending box's
      // text.
      mdlFehler::MeldungWertePruefen(betroffen != nullptr ? ui::S(betroffen) : std::string());
    }
    if (betroffen != nullptr) betroffen->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A result file that cannot be written is said with the file and the cause; the calculator
  // stays open with what was typed, so that a second click can take it over.
  std::string fehler;
  if (!mdlExcel::ErgebnisSchreiben(AktivesBlatt(), ui::S(wert), &fehler)) {
    ui::MsgBox(ui::Q(mdlExcel::MeldungErgebnisdatei(mdlExcel::kErgebnisNichtUebernommen, AktivesBlatt(), fehler)),
               ui::msgbox::Critical, settings::ui::kTitel);
    return;
  }
  // Unloading runs Form_Unload, whose Geschlossen signal lets the waiting run go on.
  Unload();
}

// The flags must match Rechnen. Required boxes are exactly those Rechnen reads with Zahl, and
// positiv marks the divisors it tests for > 0.
std::vector<frmTabellenrechner::Feld> frmTabellenrechner::Felder(mdlExcel::Rechner blatt) const {
  switch (blatt) {
    case mdlExcel::Rechner::Lohnkosten:
      return {{txtBruttolohn, true, false},
              {txtArbeitgeberanteil, false, false},
              {txtSonderzahlungen, false, false},
              {txtStunden, true, true}};
    case mdlExcel::Rechner::Gemeinkosten: {
      std::vector<Feld> posten;
      for (QLineEdit* box : txtPosten) posten.push_back({box, false, false});
      return posten;
    }
    case mdlExcel::Rechner::Maschinenkosten:
      return {{txtAnschaffung, true, false}, {txtRestwert, false, false},    {txtNutzungsdauer, true, true},
              {txtZinssatz, false, false},   {txtReparaturen, false, false}, {txtAuslastung, true, true}};
  }
  return {};
}

// Closes without writing anything, so the result file keeps whatever the run left in it.
void frmTabellenrechner::cmbAbbrechen_Click() { Unload(); }

// Emitted on every unload, whichever button or path caused it. cancel is left untouched.
void frmTabellenrechner::Form_Unload(bool& /*cancel*/) { Q_EMIT Geschlossen(); }

}  // namespace tolvar
