/*
 * Builds the pop-up that shows the four parts of a column's other material costs, each row a
 * caption, a number box, a "€/1000Stk." unit label and a quality mark. The comparison window's
 * cmbSachkostenInfo_Click places it, fills the boxes and marks, and shows it; the form itself only
 * reacts to F1, which opens help topic 7.3, and to its close button, which unloads it.
 */
#include "comparison/ui/frmSachkostenInfo.h"

#include "app/mdlHilfe.h"
#include "comparison/ui/quality_marks.h"
#include "data/databases.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"

namespace tolvar {

using comparison::ui::Qualitaetszeichen;

frmSachkostenInfo::frmSachkostenInfo() : FormOf(QStringLiteral("frmSachkostenInfo"), ui::FormKind::Window) {
  // It shows a column of the comparison window, read from the result database in use then.
  DeclareDatabases({ui::Closes(data::Datenbank::Ergebnis)});
  setCaption(QStringLiteral("Summe sonstige Sachkosten"));
  resize(sys::TwipsToPixels(4950), sys::TwipsToPixels(3405));
  // beschriftung and einheit are indices into lblSachkosten: 0 to 3 for captions and 5, 6, 8 and 4
  // for units, so element 7 stays null.
  struct Zeile {
    int top;
    int beschriftung;
    const char* text;
    const char* box;
    ui::TextBox** feld;
    const char* zeichen;
    QLabel** marke;
    int einheit;
  };
  const Zeile zeilen[] = {
      {.top = 120,
       .beschriftung = 1,
       .text = "elekt. Energie:",
       .box = "txtStrom",
       .feld = &txtStrom,
       .zeichen = "DQStrom",
       .marke = &DQStrom,
       .einheit = 5},
      {.top = 840,
       .beschriftung = 2,
       .text = "Maschinen:",
       .box = "txtMaschinen",
       .feld = &txtMaschinen,
       .zeichen = "DQMaschinen",
       .marke = &DQMaschinen,
       .einheit = 6},
      {.top = 1560,
       .beschriftung = 0,
       .text = "Material[Std]:",
       .box = "txtArbeitMaterial",
       .feld = &txtArbeitMaterial,
       .zeichen = "DQArbeitMaterial",
       .marke = &DQArbeitMaterial,
       .einheit = 8},
      {.top = 2400,
       .beschriftung = 3,
       .text = "Vermarktung:",
       .box = "txtVermarktung",
       .feld = &txtVermarktung,
       .zeichen = "DQVermarktung",
       .marke = &DQVermarktung,
       .einheit = 4},
  };
  // Every row uses the same columns, caption at 240, box at 1800, unit at 3000 and mark at 3840,
  // its mark raised 60 twips above the row top.
  for (const Zeile& z : zeilen) {
    lblSachkosten[static_cast<std::size_t>(z.beschriftung)] = ui::MakeLabel(
        this, ui::ControlName(QStringLiteral("lblSachkosten"), z.beschriftung), ui::Q(z.text), 240, z.top, 1500, 285);
    *z.feld =
        ui::MakeTextBox(this, QString::fromLatin1(z.box), ui::Number(ui::TypedKeys::Any), 1800, z.top, 1095, 285, true);
    lblSachkosten[static_cast<std::size_t>(z.einheit)] =
        ui::MakeLabel(this, ui::ControlName(QStringLiteral("lblSachkosten"), z.einheit), QStringLiteral("€/1000Stk."),
                      3000, z.top, 840, 285);
    *z.marke = Qualitaetszeichen(this, QString::fromLatin1(z.zeichen), 3840, z.top - 60, 18, 480);
  }
  cmbBeenden = ui::MakeButton(this, QStringLiteral("cmbBeenden"), QStringLiteral("Schließen"), 3600, 2880, 1215, 375);
  connect(cmbBeenden, &QPushButton::clicked, this, [this] { cmbBeenden_Click(); });
}

void frmSachkostenInfo::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("7.3");
}

void frmSachkostenInfo::cmbBeenden_Click() { Unload(); }

}  // namespace tolvar
