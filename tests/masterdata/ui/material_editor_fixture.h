#pragma once
// Fixture of the material editor window tests: a fresh data root with its material database
// loaded into the lists, scripted prompts, messages routed to the prompts, helpers to find a
// material in the list and read the database back, and the saves of the editors by a click on
// their "Speichern", each through its writer.

#include <gtest/gtest.h>

#include <QPushButton>
#include <source_location>
#include <string>

#include "app/message_sink.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlTopfSubstrate.h"
#include "data/messages.h"
#include "data/state.h"
#include "door/write_key.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTopf.h"
#include "masterdata/ui/frmTopfSubstrat.h"
#include "masterdata/ui/frmVolumen.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/ui_forms.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"

namespace tolvar::test {

class MaterialEditorFixture : public testing::Test {
 protected:
  void SetUp() override {
    UnloadAllWindows();
    ResetState();
    state().enterprise.AktuelleEinstellungen.MaterialPfad = root_.Join("Tolvar_DB/Material.mdb");
    mdlDatenLaden::MaterialienLaden();
    mdlTopfSubstrate::GefaesseLaden();
  }
  void TearDown() override {
    UnloadAllWindows();
    ResetState();
  }

  // The position of material `nr` in MaterialListe.
  static int Index(const std::string& nr) {
    const auto& liste = state().masters.MaterialListe;
    for (std::size_t i = 0; i < liste.size(); ++i) {
      if (liste[i].MaterialNr == nr) return static_cast<int>(i);
    }
    ADD_FAILURE() << nr << " not in MaterialListe";
    return -1;
  }
  std::string Wert(const std::string& sql) {
    auto database = OpenDatabase(state().enterprise.AktuelleEinstellungen.MaterialPfad);
    return database ? database->Scalar(sql).text() : std::string("?");
  }
  // The rows of `tabelle` (Material when not named) with MaterialNr `nr`.
  int Anzahl(const std::string& tabelle, const std::string& nr) {
    return std::stoi(Wert("SELECT COUNT(*) FROM " + tabelle + " WHERE MaterialNr = '" + nr + "'"));
  }
  int Anzahl(const std::string& nr) { return Anzahl("Material", nr); }

  // The writers of the editors' saves, as they are declared.
  static constexpr const char* kMaterialSpeichern = "Material bearbeiten: Speichern";
  static constexpr const char* kTopfSpeichern = "Topf bearbeiten: Speichern";
  static constexpr const char* kSubstratSpeichern = "Substrat bearbeiten: Speichern";
  static constexpr const char* kKombinationSpeichern = "Topf-Substrat bearbeiten: Speichern";
  static constexpr const char* kGroesseSpeichern = "Standardgefäße: Speichern";

  // A click on "Speichern" of the open editor stores its record: a run of the editor's writer
  // that wrote, or the step fails at the caller's line naming the writer.
  static void MaterialSpeichern(std::source_location where = std::source_location::current()) {
    ClickFor(frmMaterial4opt::instanz().cmbSpeichern, StoresThrough(kMaterialSpeichern), where);
  }
  static void TopfSpeichern(std::source_location where = std::source_location::current()) {
    ClickFor(frmTopf::instanz().cmbSpeichern, StoresThrough(kTopfSpeichern), where);
  }
  static void SubstratSpeichern(std::source_location where = std::source_location::current()) {
    ClickFor(frmSubstrat::instanz().cmbSpeichern, StoresThrough(kSubstratSpeichern), where);
  }
  static void KombinationSpeichern(std::source_location where = std::source_location::current()) {
    ClickFor(frmTopfSubstrat::instanz().cmbSpeichern, StoresThrough(kKombinationSpeichern), where);
  }
  // A click on `knopf` of the standard sizes ("Speichern" where not named, or "OK") stores the
  // size the boxes show.
  static void GroesseSpeichern(QPushButton* knopf = nullptr,
                               std::source_location where = std::source_location::current()) {
    ClickFor(knopf != nullptr ? knopf : frmVolumen::instanz().cmbSpeichern, StoresThrough(kGroesseSpeichern), where);
  }
  // A click on "Löschen" of the standard sizes deletes the size chosen in the tree.
  static void GroesseLoeschen(std::source_location where = std::source_location::current()) {
    ClickFor(frmVolumen::instanz().cmbLoeschen, StoresThrough("Standardgefäße: Löschen"), where);
  }

  FreshDataRoot root_;
  ScopedPrompts prompts_;
  app::PromptMessageSink sink_;
  ScopedMessageSink sinkInUse_{&sink_};
};

}  // namespace tolvar::test
