#pragma once
// Fixture of the settings windows' tests: the sample enterprise as the open one, with
// settings of its own set in code.

#include <source_location>
#include <string>
#include <vector>

#include "support/ui_fixture.h"

namespace tolvar {
class frmEinstellungen;
}

namespace tolvar::test {

class EinstellungenTest : public FensterTest {
 protected:
  void SetUp() override;

  // Shows the settings window as the menu command does, waits for its activation (which
  // fills it) and clicks the tab `tab` when it is not the first.
  frmEinstellungen& Oeffnen(int tab = 0);

  // The writers behind the overheads tab's "Speichern": the uniform distribution and the one per
  // site.
  static constexpr const char* kGleichmaessigSpeichern =
      "Einstellungen, Gemeinkosten: Speichern (Einheitliche Gemeinkostenverteilung)";
  static constexpr const char* kJeStandortSpeichern =
      "Einstellungen, Gemeinkosten: Speichern (Flächenspezifische Gemeinkostenverteilung)";
  // Stores the overheads tab by a click on its "Speichern" (cmbGemeikostenSpeichern): a run of
  // the writer `befehl` that wrote, or the step fails at the caller's line naming the writer.
  static void GemeinkostenSpeichern(frmEinstellungen& f, const char* befehl,
                                    std::source_location where = std::source_location::current());

  // The texts of `column` over the rows of `table`, in table order.
  static std::vector<std::string> Spalte(const std::string& path, const std::string& table, const std::string& column);
  std::string Vantel() const;
};

}  // namespace tolvar::test
