// Every number box of every window, as the catalogue opens it, takes a pasted number as the same
// number typed: the blanks and the line end at the ends of the pasted text are dropped.
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "support/ui_input.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

// The boxes that take every key and whose text a saver or calculation reads as a number, by the
// window (every presentation of it).
const std::map<std::string, std::vector<std::string>>& ZahlenfelderJeFenster() {
  static const std::map<std::string, std::vector<std::string>> felder = {
      {"frmStandort",
       {"txtFlaeche", "txtLaenge", "txtBreite", "txtStehwand", "txtHaus", "txtWege", "txtGruStehwand", "txtGruHaus",
        "txtGruWege", "txtKappenzahl", "txtGrenzStehL", "txtGrenzStehR", "txtGrenzGiebelV", "txtGrenzGiebelH",
        "txtWirkungsgrad", "txtEinsparung", "txtFaktor"}},
      {"frmKalkulation", {"txtMenge", "txtPreis", "txtAnfang", "txtEnde"}},
      {"frmMaterial4opt", {"txtWdh"}},
      {"frmTopf", {"txtWdh"}},
      {"frmVolumen", {"txtVolumen"}},
      {"frmBewegungsdaten", {"txtMenge"}},
      {"frmVantelInfo", {"txtKostenVergleichskultur"}},
      {"frmMaterialInfo", {"txtKostenVergleichskultur"}},
      {"frmEnergieInfo", {"txtKostenVergleichskultur"}},
      {"frmMaschinenInfo", {"txtKostenVergleichskultur"}},
      {"frmPSMInfo", {"txtKostenVergleichskultur"}},
      {"frmArbeitInfo", {"txtKostenVergleichskultur"}},
      {"frmGemeinkostenInfo", {"txtKostenVergleichskultur"}},
      {"frmKulturVergleichBearbeiten", {"txtTQM", "txtAkh", "txtMenge", "txtPreis"}},
      {"frmEinstellungen",
       {"txtLohnB", "txtKWH", "txtGemeinkosten", "txtBelegung", "txtFlaeche", "txtAktuelleFlaeche", "txtUmsatz",
        "txtVermarktungskosten", "txtVermarktung"}},
      {"frmTarif", {"txtLohnB", "txtLohn"}},
      {"frmVermarktungInfo", {"txtVermarktung", "txtUmsatz", "txtVermarktungskosten", "txtKostenVergleichskultur"}},
  };
  return felder;
}

// The number boxes the window `entry` names ("frmEinstellungen Flaechen" is frmEinstellungen).
std::vector<std::string> Zahlenfelder(const WindowEntry& entry) {
  const std::string fenster = entry.name.substr(0, entry.name.find(' '));
  const auto it = ZahlenfelderJeFenster().find(fenster);
  return it == ZahlenfelderJeFenster().end() ? std::vector<std::string>{} : it->second;
}

class NumberPasteTest : public AppTest {
 protected:
  // Pastes " 12,5" and a line end by Ctrl+V into `box`, which a person clicked first; a fault
  // where the box does not hold "12,5" (" 12" and "12" in a box that takes no comma).
  static void PasteInto(QLineEdit* box, QStringList& faults) {
    Click(box);
    Settle();
    if (!box->hasFocus()) return;  // a box that hands the focus on at once takes no keys
    const QString held = box->text();
    const ui::KeyRule* rule = ui::KeyRuleOf(box);
    const bool komma =
        rule == nullptr || (rule->character(QLatin1Char(',')) && (rule->maxLength <= 0 || rule->maxLength >= 4));
    const QString expected = komma ? QStringLiteral("12,5") : QStringLiteral("12");
    box->setText(QString());
    SetClipboardText(QLatin1Char(' ') + expected + QLatin1Char('\n'));
    Press(Qt::Key_V, Qt::ControlModifier);
    if (box->text() != expected) {
      QString shown = box->text();
      shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
      faults << QStringLiteral("%1: Ctrl+V of \" %2\\n\" holds \"%3\"").arg(box->objectName(), expected, shown);
    }
    box->setText(held);
  }
};

TEST_F(NumberPasteTest, EveryNumberBoxTakesAPastedNumberWithoutItsBlanksAndLineEnd) {
  MusterOeffnen();
  QStringList faults;
  CheckEveryWindow(
      [this](const WindowEntry& entry, ui::Form& window) {
        QStringList own;
        // A box read as a number that keeps the blanks of a pasted text.
        QSet<QString> zahlenfelder;
        for (const std::string& name : Zahlenfelder(entry)) {
          zahlenfelder.insert(ui::Q(name));
          auto* box = window.findChild<QLineEdit*>(ui::Q(name));
          if (box == nullptr) {
            own << ui::Q(name) + QStringLiteral(": missing");
          } else if (!ui::TrimsPastedText(box)) {
            own << ui::Q(name) + QStringLiteral(": read as a number, but a pasted text keeps its blanks");
          }
        }
        // Every number box, declared or read as one, that shows on one of the window's tabs
        // takes the pasted number.
        QSet<QLineEdit*> done;
        ForEachView(window, ui::Q(entry.name), [&](QWidget&, const QString&) {
          for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
            if (done.contains(box)) continue;
            if (!ui::TrimsPastedText(box) && !zahlenfelder.contains(box->objectName())) continue;
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            done.insert(box);
            PasteInto(box, own);
          }
        });
        return own;
      },
      &faults);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
}

}  // namespace
}  // namespace tolvar::test
