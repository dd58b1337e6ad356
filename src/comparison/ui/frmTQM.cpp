#include "comparison/ui/frmTQM.h"

#include "app/mdlHilfe.h"
#include "data/databases.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"

namespace tolvar {

// Builds the pop-up that shows a column's start, end, area-days and labour hours in four label and
// box rows; the comparison window's cmbTQM_Click fills and shows it. F1 opens help topic 7.3 and
// the close button unloads the form.
frmTQM::frmTQM() : FormOf(QStringLiteral("frmTQM"), ui::FormKind::Window) {
  // It shows a column of the comparison window, read from the result database in use then.
  DeclareDatabases({ui::Closes(data::Datenbank::Ergebnis)});
  setCaption(QStringLiteral("Kultur-Info"));
  resize(sys::TwipsToPixels(3825), sys::TwipsToPixels(2640));
  const char* const texte[] = {"Beginn:", "Ende:", "BTQM:", "Akh:"};
  const char* const boxen[] = {"txtBeginn", "txtEnde", "txtTQM", "txtAkh"};
  ui::TextBox** felder[] = {&txtBeginn, &txtEnde, &txtTQM, &txtAkh};
  for (int i = 0; i < 4; ++i) {
    // Rows 600 twips apart: tops 240, 840, 1440 and 2040.
    const int top = 240 + 600 * i;
    lblKulturInfo[static_cast<std::size_t>(i)] = ui::MakeLabel(
        this, ui::ControlName(QStringLiteral("lblKulturInfo"), i), QString::fromLatin1(texte[i]), 240, top, 900, 285);
    // The culture's dates, then its figures.
    const ui::BoxKind art = i < 2 ? ui::Date(ui::DateReading::Shown) : ui::Number(ui::TypedKeys::Any);
    *felder[i] = ui::MakeTextBox(this, QString::fromLatin1(boxen[i]), art, 1200, top, 1095, 285, i >= 2);
  }
  cmbEnde = ui::MakeButton(this, QStringLiteral("cmbEnde"), QStringLiteral("Schließen"), 2640, 2040, 1095, 375);
  connect(cmbEnde, &QPushButton::clicked, this, [this] { cmbEnde_Click(); });
}

void frmTQM::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("7.3");
}

void frmTQM::cmbEnde_Click() { Unload(); }

}  // namespace tolvar
