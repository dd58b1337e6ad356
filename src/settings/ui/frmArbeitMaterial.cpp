/*
 * Shows the activity-material editor in a window of its own. The constructor creates the editor
 * with true as its second argument, where the settings window passes false, and adopts the
 * editor's layout. Loading declares two databases, loads the editor's pictures, shows its data and
 * renames its reset button "Beenden". F1 opens help topic 4.6.
 */
#include "settings/ui/frmArbeitMaterial.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mdlHilfe.h"
#include "data/databases.h"
#include "settings/ui/activity_material_editor.h"
#include "settings/ui/frmEinstellungen_hilfen.h"

namespace tolvar {

frmArbeitMaterial::frmArbeitMaterial() : FormOf(QStringLiteral("frmArbeitMaterial"), ui::FormKind::Window) {
  setCaption(QStringLiteral("Materialkosten über Tätigkeiten zuweisen"));
  auto* layout = new QVBoxLayout(this);
  editor = new settings::ui::ArbeitMaterialEditor(this, true);
  layout->addLayout(editor->layout);
}

void frmArbeitMaterial::Form_Load() {
  DeclareDatabases({ui::Closes(data::Datenbank::Morvin5), ui::Closes(data::Datenbank::Tolvar)});
  settings::ui::Zeiger(this, "Zeiger_");
  // The pictures are loaded before Anzeigen shows the data, the same order the settings window
  // keeps.
  editor->BilderLaden();
  editor->Anzeigen();
  editor->cmbArbeitMaterialReset->setText(QStringLiteral("Beenden"));
}

void frmArbeitMaterial::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("4.6");
}

}  // namespace tolvar
