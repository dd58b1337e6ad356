/*
 * Lets the user inspect or set a culture's marketing cost as a share of its market output. The
 * constructor builds the information group and the entry group, both hidden, places the comparison
 * frame at the same spot, and adds a hidden take-over button. In the entry group, option 0 opens
 * the turnover sub-frame, whose OK button turns an annual turnover and marketing cost into a
 * percentage stored in the enterprise settings; option 1 takes a flat percentage. cmbOK_Click
 * turns the percentage, or the comparison culture's cost, into text for the calculation window's
 * marketing box.
 */
#include "calculation/ui/frmVermarktungInfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "calculation/cost_breakdown.h"
#include "calculation/ui/frmKalkulation.h"
#include "data/mdlFehler.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/optiongroup.h"
#include "settings/settings_logic.h"

namespace tolvar {

frmVermarktungInfo::frmVermarktungInfo()
    : FensterOf(QStringLiteral("Vermarktungskosten"), {.art = kArt,
                                                       .wertText = "Vermarktungskosten:",
                                                       .einheitText = "€/ 1000 Stk",
                                                       .berechnenBeimSchliessen = true}) {
  resize(sys::TwipsToPixels(12840), sys::TwipsToPixels(4320));
  // The bold font is set on the window, so every child control built below inherits it unless it
  // sets its own.
  QFont fett = font();
  fett.setBold(true);
  setFont(fett);

  // Information: the percentage in use.
  fraVermarktungskostenInfo = ui::MakeGroup(this, QStringLiteral("fraVermarktungskostenInfo"),
                                            QStringLiteral("Vermarktungskosten"), 240, 240, 9360, 1800);
  fraVermarktungskostenInfo->hide();
  lblVermarktungskostenInfo[0] =
      ui::MakeLabel(fraVermarktungskostenInfo, ui::ControlName(QStringLiteral("lblVermarktungskostenInfo"), 0),
                    QStringLiteral("Vermarktungskosten"), 240, 420, 2000, 285);
  txtVermarktungskostenInfo = ui::MakeTextBox(fraVermarktungskostenInfo, QStringLiteral("txtVermarktungskostenInfo"),
                                              ui::Number(ui::TypedKeys::Any), 2280, 360, 1000, 315);
  txtVermarktungskostenInfo->setAlignment(Qt::AlignRight);
  lblVermarktungskostenInfo[1] =
      ui::MakeLabel(fraVermarktungskostenInfo, ui::ControlName(QStringLiteral("lblVermarktungskostenInfo"), 1),
                    QStringLiteral("% Marktleistung"), 3360, 420, 2000, 285);
  ui::MakeOptionButton(fraVermarktungskostenInfo, ui::ControlName(QStringLiteral("opbVermarktungskostenInfo"), 0),
                       QStringLiteral("aus den Betriebseinstellungen"), 240, 900, 4500, 285);
  ui::MakeOptionButton(fraVermarktungskostenInfo, ui::ControlName(QStringLiteral("opbVermarktungskostenInfo"), 1),
                       QStringLiteral("kulturspezifisch errechnet"), 240, 1260, 4500, 285);
  opbVermarktungskostenInfo =
      new ui::OptionGroup(fraVermarktungskostenInfo, QStringLiteral("opbVermarktungskostenInfo"));

  // Entry of the culture's own percentage.
  fraVermarktung =
      ui::MakeGroup(this, QStringLiteral("fraVermarktung"), QStringLiteral("Vermarktungskosten"), 240, 240, 9360, 3000);
  fraVermarktung->hide();
  ui::MakeOptionButton(fraVermarktung, ui::ControlName(QStringLiteral("opbVermarktung"), 0),
                       QStringLiteral("Verteilung der Vermarktungskosten über die Marktleistung bezogen auf den "
                                      "Gesamtumsatz des Betriebes"),
                       240, 300, 8900, 285);
  auto* pauschal =
      ui::MakeOptionButton(fraVermarktung, ui::ControlName(QStringLiteral("opbVermarktung"), 1),
                           QStringLiteral("Verteilung der Vermarktungskosten über einen pauschalen Prozentsatz der "
                                          "Marktleistung"),
                           240, 660, 8900, 285);
  // The flat option starts checked, matching the sub-frames' starting state: fraVermarktungskosten
  // visible and fraUmsatz hidden.
  pauschal->setChecked(true);
  opbVermarktung = new ui::OptionGroup(fraVermarktung, QStringLiteral("opbVermarktung"));
  cmbReset =
      ui::MakeButton(fraVermarktung, QStringLiteral("cmbReset"), QStringLiteral("Zurücksetzen"), 7560, 2460, 1560, 375);

  fraVermarktungskosten =
      ui::MakeGroup(fraVermarktung, QStringLiteral("fraVermarktungskosten"), QString(), 240, 1080, 7200, 660);
  lblVermarktung[4] = ui::MakeLabel(fraVermarktungskosten, ui::ControlName(QStringLiteral("lblVermarktung"), 4),
                                    QStringLiteral("Vermarktungskosten"), 120, 240, 2000, 285);
  txtVermarktung = ui::MakeTextBox(fraVermarktungskosten, QStringLiteral("txtVermarktung"),
                                   ui::Number(ui::TypedKeys::Any), 2160, 180, 1000, 315);
  lblVermarktung[5] = ui::MakeLabel(fraVermarktungskosten, ui::ControlName(QStringLiteral("lblVermarktung"), 5),
                                    QStringLiteral("% Marktleistung"), 3240, 240, 2000, 285);

  // Occupies the same place as fraVermarktungskosten; the click handlers show one and hide the
  // other.
  fraUmsatz = ui::MakeGroup(fraVermarktung, QStringLiteral("fraUmsatz"), QString(), 240, 1080, 7200, 1320);
  fraUmsatz->hide();
  lblVermarktung[0] = ui::MakeLabel(fraUmsatz, ui::ControlName(QStringLiteral("lblVermarktung"), 0),
                                    QStringLiteral("Umsatz:"), 120, 240, 2000, 285);
  txtUmsatz =
      ui::MakeTextBox(fraUmsatz, QStringLiteral("txtUmsatz"), ui::Number(ui::TypedKeys::Any), 2160, 180, 1500, 315);
  lblVermarktung[2] = ui::MakeLabel(fraUmsatz, ui::ControlName(QStringLiteral("lblVermarktung"), 2),
                                    QStringLiteral("€/ Jahr"), 3720, 240, 900, 285);
  lblVermarktung[1] = ui::MakeLabel(fraUmsatz, ui::ControlName(QStringLiteral("lblVermarktung"), 1),
                                    QStringLiteral("Vermarktungskosten:"), 120, 720, 2000, 285);
  txtVermarktungskosten = ui::MakeTextBox(fraUmsatz, QStringLiteral("txtVermarktungskosten"),
                                          ui::Number(ui::TypedKeys::Any), 2160, 660, 1500, 315);
  lblVermarktung[3] = ui::MakeLabel(fraUmsatz, ui::ControlName(QStringLiteral("lblVermarktung"), 3),
                                    QStringLiteral("€/ Jahr"), 3720, 720, 900, 285);
  cmbUmsatzOK = ui::MakeButton(fraUmsatz, QStringLiteral("cmbUmsatzOK"), QStringLiteral("OK"), 5400, 660, 1215, 375);

  // The comparison frame sits at 240/240 like the information and entry groups, so these overlap
  // whenever more than one is shown.
  fraVergleich->move(sys::TwipsToPixels(240), sys::TwipsToPixels(240));

  cmbOK = ui::MakeButton(this, QStringLiteral("cmbOK"), QStringLiteral("Vermarktungskosten übernehmen"), 7200, 3480,
                         3600, 495);
  cmbOK->hide();

  // The index sent with the click is ignored; the handler reads the option values itself.
  connect(opbVermarktung, &ui::OptionGroup::Click, this, [this](int index) { opbVermarktung_Click(index); });
  connect(cmbUmsatzOK, &QPushButton::clicked, this, [this] { cmbUmsatzOK_Click(); });
  connect(cmbReset, &QPushButton::clicked, this, [this] { cmbReset_Click(); });
  connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
  SetStartPosition(ui::StartPosition::CentreScreen);
}

void frmVermarktungInfo::opbVermarktung_Click(int /*index*/) {
  // Turnover option: both amount boxes are emptied so no earlier figures remain, and the cursor
  // goes to the turnover box.
  if (opbVermarktung->Value(0)) {
    fraUmsatz->show();
    fraVermarktungskosten->hide();
    txtVermarktungskosten->clear();
    txtUmsatz->clear();
    txtUmsatz->setFocus();
  }
  // Flat option: the percentage box is emptied and focused. The turnover boxes keep their contents
  // but are hidden.
  if (opbVermarktung->Value(1)) {
    fraUmsatz->hide();
    fraVermarktungskosten->show();
    txtVermarktung->clear();
    txtVermarktung->setFocus();
  }
}

void frmVermarktungInfo::cmbUmsatzOK_Click() {
  // This is a reference into the shared enterprise settings, so the new percentage is stored
  // there, not in a field of this window.
  std::string& anteil = state().enterprise.AktuelleEinstellungen.Vermarktungskosten;
  // Empty or non-numeric boxes, or no turnover, keep the enterprise's percentage.
  if (auto neu = calculation::VermarktungsanteilAusUmsatz(ui::S(txtVermarktungskosten), ui::S(txtUmsatz))) {
    anteil = *neu;
  }
  fraUmsatz->hide();
  fraVermarktungskosten->show();
  // Both options are cleared. The box shows the stored percentage, which is the old one when no
  // new value was worked out.
  opbVermarktung->ClearAll();
  txtVermarktung->setText(ui::Q(anteil));
}

// Returns to the flat option with an empty box; unlike the turnover OK button, it leaves the
// enterprise settings untouched.
void frmVermarktungInfo::cmbReset_Click() {
  fraUmsatz->hide();
  fraVermarktungskosten->show();
  opbVermarktung->SetValue(0, false);
  opbVermarktung->SetValue(1, true);
  txtVermarktung->clear();
  txtVermarktung->setFocus();
}

void frmVermarktungInfo::cmbOK_Click() {
  const int16_t herkunft = state().calculation.HerkunftVermarktung();
  // Only these two origins have a value to take over; for any other origin the click does nothing
  // and the window stays open.
  if (herkunft != Herkunft::KulturspezifischErrechnet && herkunft != Herkunft::Vergleichskultur) return;
  frmKalkulation* kalkulation = GeladeneKalkulation();
  // Without a calculation window there is nowhere to write the cost, so the window just closes.
  if (kalkulation == nullptr) {
    Unload();
    return;
  }
  std::optional<std::string> kosten;
  if (herkunft == Herkunft::KulturspezifischErrechnet) {
    // An empty percentage is written back as "0", visible to the user, before the conversion.
    if (txtVermarktung->text().isEmpty()) txtVermarktung->setText(QStringLiteral("0"));
    // Combines the price from the calculation window's price box with this window's percentage.
    kosten = calculation::VermarktungskostenJe1000(ui::S(kalkulation->txtPreis), ui::S(txtVermarktung));
  } else {
    if (txtKostenVergleichskultur->text().isEmpty()) txtKostenVergleichskultur->setText(QStringLiteral("0"));
    // A comparison culture's cost, negative ones included, within the largest amount.
    if (auto wert = base::ParseNumberIn(ui::S(txtKostenVergleichskultur), settings::kBetragMitVorzeichen)) {
      // The cost is kept with two decimals. A value that is not a number, or lies outside
      // kBetragMitVorzeichen, leaves kosten empty.
      kosten = base::Format(*wert, "0.00");
    }
  }
  // A price or a value that is no number cannot be taken over: in the calculation window's
  // marketing box it would leave the material costs and every margin after them empty. An
  // empty price is a value not entered; any other refusal a value to check.
  if (!kosten) {
    if (herkunft == Herkunft::KulturspezifischErrechnet && kalkulation->txtPreis->text().trimmed().isEmpty()) {
      mdlFehler::MeldungWerteFehlen();
    } else {
      // The message quotes the box in this window that fed the failed conversion: the percentage
      // box for a computed cost, or the comparison box otherwise.
      const QLineEdit* box =
          herkunft == Herkunft::KulturspezifischErrechnet ? txtVermarktung : txtKostenVergleichskultur;
      mdlFehler::MeldungWertePruefen(ui::S(box->text()));
    }
    return;
  }
  // The calculation window's marketing box gets the text only after every check has passed;
  // UebernahmeAbschliessen is called last.
  kalkulation->txtVermarktung()->setText(ui::Q(*kosten));
  UebernahmeAbschliessen();
}

}  // namespace tolvar
