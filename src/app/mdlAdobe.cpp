/*
 * Opens the PDF documentation below the data root through the desktop shell. The file's presence
 * is checked first, so a missing file and a missing PDF reader get different critical messages;
 * either way the result is false.
 */
#include "app/mdlAdobe.h"

#include <QDir>
#include <QString>
#include <filesystem>
#include <system_error>

#include "platform/sys/dataroot.h"
#include "platform/sys/shell.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompts.h"

namespace tolvar::mdlAdobe {

namespace {
const QString kTitel = QStringLiteral("Tolvar-Information");

QString LeserMeldung(const std::string& pfad) {
  return ui::Q(kMeldungLeser) + QLatin1Char('\n') + QDir::toNativeSeparators(ui::Q(pfad));
}
}  // namespace

std::string DokumentationsPfad() { return sys::DataPath("\\Hilfe\\Tolvar-Hilfe.pdf"); }

bool DokumentationOeffnen() {
  const std::string pfad = DokumentationsPfad();
  // With an error code, a path that cannot be examined counts as missing instead of throwing.
  std::error_code fehler;
  if (!std::filesystem::is_regular_file(pfad, fehler)) {
    // Blaming the PDF reader would send the user looking in the wrong place.
    ui::MsgBox(QStringLiteral("Die Dokumentation wurde nicht gefunden. Die Datei \"%1\" fehlt.").arg(ui::Q(pfad)),
               ui::msgbox::Critical, kTitel);
    return false;
  }
  const bool geoeffnet = sys::CurrentShell().OpenDocument(pfad);
  if (!geoeffnet) ui::MsgBox(LeserMeldung(pfad), ui::msgbox::Critical, kTitel);
  return geoeffnet;
}

}  // namespace tolvar::mdlAdobe
