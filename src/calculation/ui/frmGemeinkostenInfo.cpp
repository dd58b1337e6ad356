/*
 * Builds the overheads window: an overview frame with the distribution type, yearly overheads,
 * year and area, and a comparison frame placed over it at the same spot. frmKalkulation's
 * GemeinkostenVorbereiten fills the overview by finding its controls by object name and then
 * disables the frame. frmGemeinkostenMenu instead hides that frame and Beenden, so that only the
 * comparison remains. The constructor only lays the window out; it reads no data.
 */
#include "calculation/ui/frmGemeinkostenInfo.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/builders.h"
#include "platform/ui/optiongroup.h"

namespace tolvar {

frmGemeinkostenInfo::frmGemeinkostenInfo()
    : FensterOf(QStringLiteral("Gemeinkostenverteilung"), {.art = kArt,
                                                           .wertText = "Gemeinkosten:",
                                                           .einheitText = "€/ 1000 Stk",
                                                           .uebernahmeName = "cmbVergleichOK",
                                                           .uebernahmeText = "Gemeinkosten übernehmen",
                                                           .berechnenBeimSchliessen = true}) {
  // The whole window is bold; the two headings below are set larger, at 9.75 points.
  resize(sys::TwipsToPixels(9405), sys::TwipsToPixels(4515));
  QFont fett = font();
  fett.setBold(true);
  setFont(fett);

  fraGemeinkostenInfo = ui::MakeGroup(this, QStringLiteral("fraGemeinkostenInfo"), QString(), 120, 120, 9165, 3600);
  QFont ueberschrift = fett;
  ueberschrift.setPointSizeF(9.75);
  Label1[0] = ui::MakeLabel(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("Label1"), 0),
                            QStringLiteral("Übersicht Gemeinkosten:"), 120, 120, 4000, 285);
  Label1[1] = ui::MakeLabel(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("Label1"), 1),
                            QStringLiteral("Art der Gemeinkostenverteilung:"), 120, 540, 4000, 285);
  for (QLabel* label : Label1) label->setFont(ueberschrift);
  // Uniform distribution stays checked until GemeinkostenVorbereiten selects the option that the
  // setting Gemeinkostentyp names.
  auto* einheitlich = ui::MakeOptionButton(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("opbGemeinkosten"), 0),
                                           QStringLiteral("Einheitliche Gemeinkostenverteilung"), 360, 900, 5000, 285);
  einheitlich->setChecked(true);
  ui::MakeOptionButton(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("opbGemeinkosten"), 1),
                       QStringLiteral("Flächenspezifische Gemeinkostenverteilung"), 360, 1260, 5000, 285);
  // Made after both option buttons that carry its name.
  opbGemeinkosten = new ui::OptionGroup(fraGemeinkostenInfo, QStringLiteral("opbGemeinkosten"));

  lblGemeinkosten[0] = ui::MakeLabel(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("lblGemeinkosten"), 0),
                                     QStringLiteral("Zu verteilenden Gemeinkosten"), 120, 1860, 2800, 285);
  // GemeinkostenVorbereiten finds txtGemeinkosten, txtJahr and txtGemeinkostenTQM by these object
  // names; a renamed box would stay empty.
  txtGemeinkosten = ui::MakeTextBox(fraGemeinkostenInfo, QStringLiteral("txtGemeinkosten"),
                                    ui::Number(ui::TypedKeys::Any), 3000, 1800, 1500, 315);
  lblGemeinkosten[1] = ui::MakeLabel(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("lblGemeinkosten"), 1),
                                     QStringLiteral("€/ Jahr"), 4560, 1860, 900, 285);
  lblJahr = ui::MakeLabel(fraGemeinkostenInfo, QStringLiteral("lblJahr"), QStringLiteral("für das Jahr"), 5520, 1860,
                          1300, 285);
  txtJahr = ui::MakeTextBox(fraGemeinkostenInfo, QStringLiteral("txtJahr"), ui::Number(ui::TypedKeys::Any), 6840, 1800,
                            800, 315);
  // The year box takes at most four characters.
  txtJahr->setMaxLength(4);
  lblGemeinkostenTQM = ui::MakeLabel(fraGemeinkostenInfo, QStringLiteral("lblGemeinkostenTQM"),
                                     QStringLiteral("Fläche"), 120, 2400, 2800, 285);
  txtGemeinkostenTQM = ui::MakeTextBox(fraGemeinkostenInfo, QStringLiteral("txtGemeinkostenTQM"),
                                       ui::Number(ui::TypedKeys::Any), 3000, 2340, 1500, 315);
  lblGemeinkosten[2] = ui::MakeLabel(fraGemeinkostenInfo, ui::ControlName(QStringLiteral("lblGemeinkosten"), 2),
                                     QStringLiteral("m²"), 4560, 2400, 900, 285);

  // The comparison frame takes the overview's place.
  fraVergleich->move(sys::TwipsToPixels(120), sys::TwipsToPixels(120));

  // Beenden sits in the window outside both frames, while the take-over button comes from the
  // comparison frame.
  cmbBeenden = ui::MakeButton(this, QStringLiteral("cmbBeenden"), QStringLiteral("Beenden"), 7920, 3900, 1215, 435);
  cmbVergleichOK = RahmenUebernahme();
  connect(cmbBeenden, &QPushButton::clicked, this, [this] { cmbBeenden_Click(); });
  connect(cmbVergleichOK, &QPushButton::clicked, this, [this] { cmbVergleichOK_Click(); });
  SetStartPosition(ui::StartPosition::CentreScreen);
}

// Both handlers pass on to the shared info window's end and take-over actions.
void frmGemeinkostenInfo::cmbBeenden_Click() { Beenden_Click(); }

void frmGemeinkostenInfo::cmbVergleichOK_Click() { VergleichswertUebernehmen(); }

}  // namespace tolvar
