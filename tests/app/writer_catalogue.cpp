/*
 * Lists the program's commands that write to a database, each as a WriterEntry. An entry names the
 * command, the database it writes and the message it expects, and carries a preparing step, a
 * running step and a text of the in-memory state the command touches. The preparing step brings a
 * window to the state a person leaves it in before the command, mostly by opening it through the
 * window catalogue (Fenster, Offen, Stammdatenbaum). The running step then gives the one click or
 * menu command to the instance that the preparing step left open. File dialogs are answered ahead
 * through the scripted prompts; AllWriters builds the list once, and Zieldatei gives the file an
 * entry writes.
 */
#include "app/writer_catalogue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/mdiTolvarZentral.h"
#include "app/window_catalogue.h"
#include "base/values.h"
#include "calculation/ui/frmKalkulation.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "culture/ui/frmKultur.h"
#include "data/culture_indexes.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "heating/mdlVantel.h"
#include "heating/ui/frmStandort.h"
#include "masterdata/standard_sizes.h"
#include "masterdata/ui/frmLohneinteilung.h"
#include "masterdata/ui/frmMaterial.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmPersonal.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTaetigkeiten.h"
#include "masterdata/ui/frmTopf.h"
#include "masterdata/ui/frmTopfSubstrat.h"
#include "masterdata/ui/frmVolumen.h"
#include "masterdata/ui/frmWochenarbeitszeit.h"
#include "platform/db/database.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/mdlTarif.h"
#include "settings/ui/activity_material_editor.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/frmLandkarte.h"
#include "settings/ui/frmTarif.h"
#include "settings/ui/vantel_editors.h"
#include "support/file_guard.h"
#include "support/ui_fixture.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/writer_runs.h"
#include "trees/tree_build.h"
#include "trees/ui/frmStammdaten.h"

namespace tolvar::test {

namespace {

// Shared by the save cases of the settings' wage tab and of the wage-group window, which expect
// the same text.
constexpr const char* kLohngruppeGespeichert =
    "Die Lohngruppe konnte nicht gespeichert werden. Die gespeicherten Lohngruppen bleiben unverändert.";
// Shared by the removal cases of both wage-group editors.
constexpr const char* kLohngruppeEntfernt =
    "Die Lohngruppe konnte nicht entfernt werden. Die gespeicherten Lohngruppen bleiben unverändert.";

// The index of the first record of `liste` that is no group.
template <class Satz>
int ErsterSatz(const std::vector<Satz>& liste) {
  // Scans from the front and stops at the first record whose Gliederungspunkt is false.
  for (std::size_t i = 0; i < liste.size(); ++i) {
    if (!liste[i].Gliederungspunkt) return static_cast<int>(i);
  }
  // With every record a group, or with an empty list, this gives 0. Callers that pass it to at()
  // then get the first group, or std::out_of_range on an empty list.
  return 0;
}

// One line per wage-group slot that UsedSlots picks by AnzahlLohngruppen, as
// LohngruppenID|Tarif|Lohn|ID. Texts taken before and after a command differ where one of these
// fields changed.
std::string Lohngruppen() {
  std::string text;
  // Both the list and its count come from the settings in memory, so a slot beyond
  // AnzahlLohngruppen is left out of the text.
  for (const LohngruppeSatz& g : UsedSlots(state().settings.LohngruppeListe, state().settings.AnzahlLohngruppen)) {
    text += std::to_string(g.LohngruppenID) + "|" + g.Tarif + "|" + g.Lohn + "|" + g.ID + "\n";
  }
  return text;
}

// The open culture in memory as text: a "P" line per phase, an "M" line per material and an "S"
// line per site. The prefixes keep lines of the three lists apart where their fields match.
std::string Kulturdaten() {
  const CultureData& k = state().culture;
  std::string text;
  for (const PhasenSatz& p : k.PhasenListe) {
    // Dates go through GeneralDateText, so the text compares them as they would be shown, not as
    // stored values.
    text += "P " + p.KP_ID + "|" + p.Phasennamen + "|" + p.AnzahlPflanzen + "|" + p.Flaeche + "|" + p.BruttoFlaeche +
            "|" + base::GeneralDateText(p.Anfang) + "|" + base::GeneralDateText(p.Ende) + "\n";
  }
  for (const KulturMaterialSatz& m : k.KulturMaterialListe) text += "M " + m.MaNr + "|" + m.Menge + "\n";
  for (const KulturStandortSatz& b : k.KulturStandortListe) {
    text += "S " + b.StandortNr + "|" + b.Flaeche + "|" + base::GeneralDateText(b.Beginn) + "\n";
  }
  return text;
}

// The fuels in memory, one line per record with number, kind, both heating values and price.
std::string Brennstoffe() {
  std::string text;
  for (const BrennstoffSatz& b : state().settings.BrennstoffListe) {
    text +=
        b.Nummer + "|" + b.Brennstoffart + "|" + b.UntererBrennwert + "|" + b.ObererBrennwert + "|" + b.Preis + "\n";
  }
  return text;
}

// The coverings in memory, one line per record with number, material, k value, transmission and
// suitability.
std::string Eindeckungen() {
  std::string text;
  for (const EindeckungSatz& e : state().settings.EindeckungListe) {
    text += e.Nummer + "|" + e.Material + "|" + e.kWert + "|" + e.Durchlaessigkeit + "|" + e.Eignung + "\n";
  }
  return text;
}

// The first stored material (no group) of material group `gruppe` ("1002" ... "1009").
const MaterialSatz& MaterialDerGruppe(const std::string& gruppe) {
  // Matches on the end of UeberPNr. With `gruppe` "1002", an UeberPNr "X1002" or "1002" matches,
  // while "10021" does not. Group records are skipped, so the result is always a plain material.
  for (const MaterialSatz& m : state().masters.MaterialListe) {
    if (!m.Gliederungspunkt && m.UeberPNr.size() >= gruppe.size() &&
        m.UeberPNr.compare(m.UeberPNr.size() - gruppe.size(), gruppe.size(), gruppe) == 0) {
      return m;
    }
  }
  // No match ends the preparing step with an exception that names the group.
  throw std::runtime_error("no material in group " + gruppe);
}

// Materials and, after them, the vessels as "G" lines, so a change to either list changes the
// text.
std::string Materialien() {
  std::string text;
  for (const MaterialSatz& m : state().masters.MaterialListe) {
    text += m.MaterialNr + "|" + m.Materialname + "|" + m.Preis + "|" + m.Einheit + "|" + m.Wdh + "\n";
  }
  for (const GefaessSatz& g : state().masters.GefaessListe) text += "G " + g.MaterialNr + "|" + g.Volumen + "\n";
  return text;
}

// The staff in memory, one line each with number, name and short name.
std::string Personal() {
  std::string text;
  for (const PersonalSatz& p : state().masters.PersonalListe)
    text += p.PersonalNr + "|" + p.Name + "|" + p.Kuerzel + "\n";
  return text;
}

// The standard activities in memory, one line each with number, name and short name.
std::string Taetigkeiten() {
  std::string text;
  for (const StdTaetigkeitSatz& t : state().masters.StdTaetigkeitListe) {
    text += t.StdTaetigkeitNr + "|" + t.Taetigkeit + "|" + t.Kuerzel + "\n";
  }
  return text;
}

// The settings the program goes on with, as the tabs write them.
std::string Einstellungen() {
  // The weather station is not part of this text. The databases entry appends it itself, since
  // that is the field it changes.
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  return e.Gemeinkosten + "|" + e.Gemeinkostentyp + "|" + e.Flaeche + "|" + e.Jahr + "|" + e.Belegung + "|" + e.Strom +
         "|" + e.Vermarktungskosten + "|" + e.Ergebnisdatenbank;
}

// The settings the program goes on with and the open enterprise.
std::string OffenerBetrieb() { return Einstellungen() + "|" + state().enterprise.AktuellerBetrieb; }

// The settings row in memory but the result database, which a failed write leaves in use
// until it is stored.
std::string EinstellungenOhneErgebnisdatenbank() {
  // Leaves the result database out, so the text stays the same whether or not the chosen file was
  // taken. It adds the weather station and the material and Vantel paths instead.
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  return e.Jahr + "|" + e.Gemeinkosten + "|" + e.Strom + "|" + e.Wetterstation + "|" + e.MaterialPfad + "|" +
         e.VantelPfad;
}

// A setting changed in this session and not yet on disk, which a command that leaves or copies
// the open enterprise writes first, and the closing writes.
void EinstellungGeaendert() { state().enterprise.AktuelleEinstellungen.Jahr = "2031"; }

// The settings row's failure text, which each of its commands shows.
const std::string kEinstellungen(mdlDatenbank::kEinstellungenNichtGespeichert);

// A reference dynamic_cast throws std::bad_cast where the current prompts are not scripted ones.
// The queued answers therefore only go to a ScriptedPrompts.
ScriptedPrompts& Antworten() { return dynamic_cast<ScriptedPrompts&>(ui::CurrentPrompts()); }

// A file beside the enterprise's own (`name`, a copy of `quelle` unless it is that file).
std::string Daneben(const std::string& name, const std::string& quelle = {}) {
  // The path in the enterprise file's folder with the file name replaced. For "/d/Betrieb.mdb" and
  // "Kopie" this gives "/d/Kopie".
  const std::string pfad = std::filesystem::path(state().enterprise.AktuellerBetrieb).replace_filename(name).string();
  // Copies only when a source is given and differs from the target. std::filesystem::copy_file
  // reports an error when both name the same file.
  if (!quelle.empty() && quelle != pfad) {
    const ScopedFileChange aenderung;
    std::filesystem::copy_file(quelle, pfad, std::filesystem::copy_options::overwrite_existing);
  }
  // The path is given back even when nothing was copied, so "Kopie" can serve as the name of a
  // file a command is to create.
  return pfad;
}

// The memory text of entries that record no in-memory state. Two calls always give the same empty
// text.
std::string Nichts() { return {}; }

// The comparison-culture editor in edit mode with the first stored culture clicked.
frmKulturVergleichBearbeiten& VergleichskulturWaehlen() {
  // The editor is a single instance, so the running step's instanz() reaches this same window.
  frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
  f.Show();
  // Option button 0 puts the editor in the mode whose tree lists the stored comparison cultures.
  Click(f.opbKultur->Button(0));
  // The children of the tree's "Kultur" node. When there are none, nothing is clicked and the
  // command runs with no culture chosen.
  const QStringList kulturen = f.trvKulturvergleich->Children(QStringLiteral("Kultur"));
  if (!kulturen.isEmpty()) ClickNode(f.trvKulturvergleich, kulturen.front());
  return f;
}

// Another result database beside the own one, holding a copy of its cultures.
std::string FremdeErgebnisdatenbank() {
  // A file beside the own result database, named kFremdeErgebnisdatenbank. Its path follows
  // wherever the settings keep the result database.
  const std::string& eigene = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  return std::filesystem::path(eigene).replace_filename(kFremdeErgebnisdatenbank).string();
}

std::string FremdeAnlegen() {
  // Overwrites any copy a previous run left, so each run starts from the result database as it is
  // now.
  const std::string fremde = FremdeErgebnisdatenbank();
  const ScopedFileChange aenderung;
  std::filesystem::copy_file(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, fremde,
                             std::filesystem::copy_options::overwrite_existing);
  return fremde;
}

// The window `name` of the window catalogue, opened as a person reaches it on the sample
// enterprise.
template <class T>
T& Fenster(const std::string& name) {
  // Searches a freshly built catalogue for the first entry with exactly this name, presentation
  // included ("frmEinstellungen Flaechen").
  for (const WindowEntry& w : AllWindows()) {
    if (w.name != name) continue;
    // A fresh Steps per opening, so a step missed by an earlier opening does not stop this one.
    Steps steps;
    ui::Form& f = w.open(steps);
    // A step that did not reach its state ends the preparation with the step's description.
    if (steps.Missed()) throw std::runtime_error(name + " not reached: " + steps.Missed()->toStdString());
    // Throws std::bad_cast where the entry's window is not a T.
    return dynamic_cast<T&>(f);
  }
  // A name absent from the catalogue throws, rather than running the command on a window left
  // over.
  throw std::runtime_error("no window " + name);
}

// The window T as shown, or opened as the window catalogue's `name` when it is not: a window a
// failed write left open keeps what was typed, as for the person.
template <class T>
T& Offen(const std::string& name) {
  // IsLoaded is asked first, so instanz() is only reached for a loaded window. A loaded but hidden
  // window is opened anew through the catalogue.
  return T::IsLoaded() && T::instanz().isVisible() ? T::instanz() : Fenster<T>(name);
}

// The material group whose number ends with `gruppe` ("1002").
const MaterialSatz& MaterialGruppe(const std::string& gruppe) {
  // Unlike MaterialDerGruppe, this matches group records and compares the end of MaterialNr. With
  // "1002", a group numbered "X1002" matches.
  for (const MaterialSatz& m : state().masters.MaterialListe) {
    if (m.Gliederungspunkt && m.MaterialNr.size() >= gruppe.size() &&
        m.MaterialNr.compare(m.MaterialNr.size() - gruppe.size(), gruppe.size(), gruppe) == 0) {
      return m;
    }
  }
  throw std::runtime_error("no material group " + gruppe);
}

// A site group of the sample enterprise with a house below it that has heating data; the group
// is given the house's heating data, so that there is something to hand to its houses.
std::string GruppeMitHaeusern() {
  // The Tolvar database is where StandortzeilenLesen reads each house's heating rows.
  const std::string& tolvar = state().enterprise.TolvarDatenbankPfad;
  const auto& standorte = state().masters.StandortListe;
  for (const StandortSatz& g : standorte) {
    // Skips plain sites and groups with numbers shorter than four characters, since substr below
    // takes their last four.
    if (!g.Gliederungspunkt || g.StandortNr.size() < 4) continue;
    for (const StandortSatz& h : standorte) {
      // A house belongs to the group when its UeberPNr equals the group number's last four
      // characters. For a group "AB1003", houses with UeberPNr "1003" are taken.
      if (h.Gliederungspunkt || h.UeberPNr != g.StandortNr.substr(g.StandortNr.size() - 4)) continue;
      const auto zeilen = mdlVantel::StandortzeilenLesen(tolvar, h.StandortNr);
      // A house whose rows could not be read, or that has none, is passed over for the next one.
      if (!zeilen || zeilen->empty()) continue;
      // The house's first heating row, renumbered to the group, is handed to VantelZeileErsetzen
      // as the group's row. The group then has data to pass on to its houses.
      mdlVantel::VantelSatz satz = zeilen->front();
      satz.StandortNr = g.StandortNr;
      mdlVantel::VantelZeileErsetzen(g.StandortNr, satz, false);
      // Stops at the first group and house that fit, so later groups keep their heating rows.
      return g.StandortNr;
    }
  }
  // With no group above a house that has heating rows, the preparing step fails here.
  throw std::runtime_error("no site group with houses");
}

// The first record of `liste` that is no group (`gruppe`: the first that is one) and the root
// of its tree, `wurzel`: a drag of the record onto the root puts it on the top level.
template <class Satz>
std::pair<std::string, std::string> AufDieWurzel(const std::vector<Satz>& liste, std::string Satz::*nummer,
                                                 const char* wurzel, bool gruppe = false) {
  // Starts at index 1, so the list's first record is never chosen.
  for (std::size_t i = 1; i < liste.size(); ++i) {
    // Takes a record of the wanted kind (group or not) whose number is not empty. The root's key
    // `wurzel` is given as it was passed.
    if (liste[i].Gliederungspunkt == gruppe && !(liste[i].*nummer).empty()) return {liste[i].*nummer, wurzel};
  }
  // Where nothing fits, both keys are empty strings.
  return {};
}

// The master-data window's tree of `kind`, the window opened by its menu command.
ui::KeyedTree* Stammdatenbaum(trees::Kind kind) {
  // Opens the master-data window through the catalogue each time. The enum's value is the index of
  // its tree in Baum.
  return Fenster<frmStammdaten>("frmStammdaten").Baum(static_cast<int>(kind));
}

// A record of a master-data tree dragged onto the top level: pressed on its node in the tree
// of `kind` and dropped on the tree's root.
WriterEntry Ziehen(
    std::string befehl, data::Datenbank datenbank, trees::Kind kind, std::pair<std::string, std::string> (*paar)(),
    std::function<std::string()> imSpeicher = Nichts,
    std::string meldung = "Die Datenbank konnte nicht bearbeitet werden. Die Daten wurden nicht verschoben.") {
  // The record is chosen by `paar` while the command runs, not while the entry is built, so it
  // follows the state the preparing step left. A caller that passes {} as `meldung` gets an empty
  // message, not the default text.
  return {.befehl = std::move(befehl),
          .datenbank = datenbank,
          .meldung = std::move(meldung),
          .vorbereiten = [kind] { Stammdatenbaum(kind); },
          .ausfuehren =
              [kind, paar] {
                // The preparing step opened the window, and the running step takes the same
                // instance rather than opening it again.
                ui::KeyedTree* baum = frmStammdaten::instanz().Baum(static_cast<int>(kind));
                const auto [satz, wurzel] = paar();
                // Opens the record's group first, because a node inside a closed group cannot be
                // pressed on.
                baum->EnsureVisible(ui::Q(satz));  // its group opened
                // Drags from the record's node to the root node of the same tree.
                DragNode(baum, ui::Q(satz), baum, ui::Q(wurzel));
              },
          .imSpeicher = std::move(imSpeicher)};
}

// The settings window at its wage-group tab.
frmEinstellungen& LohnTab() {
  // Index 1 of the settings' tab strip holds the wage groups.
  frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
  ClickTab(f.regEinstellungen, 1);
  return f;
}

// The settings window at its energy tab, with the fuels shown.
frmEinstellungen& Energie() {
  // Index 2 is the energy tab, which opens with the fuels.
  frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
  ClickTab(f.regEinstellungen, 2);
  return f;
}

// The energy tab with the coverings shown.
frmEinstellungen& Eindeckung() {
  frmEinstellungen& f = Energie();
  // Clicked only while the covering editor's save button is hidden, so a window that already shows
  // the coverings is left as it is.
  if (!f.eindeckung->cmbSpeichernE->isVisible()) Click(f.cmbWechsel);
  return f;
}

// The settings' overheads spread per site, with every site dragged from the tree into the grid.
frmEinstellungen& ProStandort() {
  // The catalogue's "Flaechen" presentation opens the settings at the overheads spread by area.
  frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen Flaechen");
  // The "Standort" node is made visible before the drag so that it can be pressed on.
  f.trvStandort->EnsureVisible(QStringLiteral("Standort"));
  // Dropping the tree's "Standort" node on the grid brings the sites into the grid.
  DragNodeTo(f.trvStandort, QStringLiteral("Standort"), f.dtgStandort);
  return f;
}

// The activities' costs of the settings' material tab.
settings::ui::ArbeitMaterialEditor& KostenJeStunde() {
  // Index 5 of the tab strip is the material-cost tab, which embeds the activity-material editor.
  frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
  ClickTab(f.regEinstellungen, 5);
  return *f.arbeitMaterial;
}

// The wage-group window in edit mode, opened as from the wage classification, which has loaded
// the groups.
frmTarif& TarifBearbeiten() {
  // The groups are loaded before the window opens, as the wage classification does before it shows
  // the window.
  mdlTarif::TarifLaden();
  frmTarif& f = Fenster<frmTarif>("frmTarif");
  // Switches the window to editing the stored groups, which the save and remove cases choose from.
  Click(f.opbBearbeiten);
  return f;
}

// The command `befehl` ("mnuPopUp3Aendern") of the pop-up menu of the node `nr` in the
// master-data tree of `kind`, chosen as a person does, which shows the window T.
template <class T>
T& PopUpBefehl(trees::Kind kind, const std::string& nr, const char* befehl) {
  // Fails where the tree has no such command for the node, or where the command leaves T unloaded.
  if (!PopUpCommand(Stammdatenbaum(kind), ui::Q(nr), QString::fromLatin1(befehl)) || !T::IsLoaded()) {
    throw std::runtime_error(std::string(befehl) + " on " + nr + " showed no window");
  }
  // The window that the pop-up command showed, which the running step reaches again through
  // instanz().
  return T::instanz();
}

// An editor's save: the record `nr()` changed by "Ändern" in the pop-up menu of its node (a
// group's node: `gruppe`), its name typed anew in the editor T, and its "Speichern" clicked.
template <class T>
WriterEntry Editor(std::string befehl, data::Datenbank datenbank, std::string meldung, trees::Kind kind,
                   std::pair<std::string, std::string> (*satz)(), std::function<std::string()> imSpeicher,
                   bool gruppe = false) {
  // `satz` and `imSpeicher` are called at run time, so each run picks its record from memory as it
  // is then.
  return {.befehl = std::move(befehl),
          .datenbank = datenbank,
          .meldung = std::move(meldung),
          .vorbereiten =
              [kind, satz, gruppe] {
                // The record's number locates the node, and its name is the base of the new name.
                const auto [nr, name] = satz();
                // Group nodes and record nodes carry different pop-up menus, so `gruppe` chooses
                // the command's name.
                T& f = PopUpBefehl<T>(kind, nr, gruppe ? "mnuPopUp2Aendern" : "mnuPopUp3Aendern");
                // Appending " neu" makes the typed name differ from the stored one, so the save
                // has a change to write.
                TypeInto(f.txtName, ui::Q(name + " neu"));
              },
          .ausfuehren = [] { Click(T::instanz().cmbSpeichern); },
          .imSpeicher = std::move(imSpeicher)};
}

// A deletion in the master-data window: "Löschen" in the pop-up menu of the node `nr()` in the
// tree of `kind`, its question answered Yes.
WriterEntry Loeschen(std::string befehl, data::Datenbank datenbank, trees::Kind kind, std::string (*nr)()) {
  // The delete question is answered Yes ahead, so the delete goes on to its write.
  return {.befehl = std::move(befehl),
          .datenbank = datenbank,
          .antworten = {ui::msgbox::Yes},
          .vorbereiten = [kind] { Stammdatenbaum(kind); },
          .ausfuehren =
              [kind, nr] {
                // The tree of the master-data window that the preparing step opened, taken again
                // by its kind.
                ui::KeyedTree* baum = frmStammdaten::instanz().Baum(static_cast<int>(kind));
                // `nr` is called here, after the tree is shown, so the node is taken from memory
                // at the moment of the delete.
                PopUpCommand(baum, ui::Q(nr()), QStringLiteral("mnuPopUp3Loeschen"));
              },
          .imSpeicher = Nichts};
}

// A menu command `menue` of the main window that leaves or copies the open enterprise, with a
// setting changed in this session: it writes the settings row first, and its failure message
// asks whether to go on without the settings; answered No, nothing changes. `dateien` answers
// its file dialogs.
WriterEntry BetriebBefehl(std::string befehl, const char* menue, std::function<void()> dateien) {
  // The memory text, settings plus open enterprise, shows whether the command left the enterprise
  // or changed its settings.
  return {.befehl = std::move(befehl),
          .meldung = kEinstellungen,
          .weitereMeldungen = -1,
          .antworten = {ui::msgbox::No},
          .vorbereiten =
              [dateien = std::move(dateien)] {
                // The changed setting comes first, so the command has an unsaved settings row to
                // write before it leaves or copies the enterprise.
                EinstellungGeaendert();
                // Queues the answers to the command's file dialogs before the command is given.
                dateien();
              },
          .ausfuehren = [menue] { TriggerCommand(&mdiTolvarZentral::instanz(), QString::fromLatin1(menue)); },
          .imSpeicher = OffenerBetrieb};
}

// The number and name of the first record of `liste` that is no group.
template <class Satz>
std::pair<std::string, std::string> Erster(const std::vector<Satz>& liste, std::string Satz::*nummer,
                                           std::string Satz::*name) {
  // at() throws std::out_of_range on an empty list. A list of groups only gives its first group.
  const Satz& satz = liste.at(ErsterSatz(liste));
  return {satz.*nummer, satz.*name};
}

// Number and name of the first plain material below the group `gruppe`, as the material editors
// need them.
std::pair<std::string, std::string> MaterialVon(const std::string& gruppe) {
  const MaterialSatz& m = MaterialDerGruppe(gruppe);
  return {m.MaterialNr, m.Materialname};
}

// The sites in memory: number, name and parent of each.
std::string Standorte() {
  // Number, name and parent of each site, so both a renamed site and a moved one change the text.
  std::string text;
  for (const StandortSatz& st : state().masters.StandortListe) {
    text += st.StandortNr + "|" + st.Standortname + "|" + st.UeberPNr + "\n";
  }
  return text;
}

// "Speichern" of the site editor on the first site of the sample enterprise, with `datenbank`, one of
// the two files it writes, refusing the commit.
WriterEntry StandortSpeichern(data::Datenbank datenbank) {
  // Both cases use the site editor on the first site that is no group, with its name changed and
  // "Speichern" clicked.
  return Editor<frmStandort>(
      "Standort bearbeiten: Speichern", datenbank,
      "Der Standort konnte nicht gespeichert werden. Die gespeicherten Standorte bleiben unverändert.",
      trees::Kind::Standorte,
      [] { return Erster(state().masters.StandortListe, &StandortSatz::StandortNr, &StandortSatz::Standortname); },
      Standorte);
}

// "Speichern und für alle Häuser in der Gruppe übernehmen" on a group with a house that has
// heating data, opened by "Ändern" in the pop-up menu of its node, with `datenbank` refusing the commit.
WriterEntry GruppeSpeichern(data::Datenbank datenbank) {
  // The memory text is Standorte, which shows whether the group's name change stayed in memory.
  return {.befehl = "Standort bearbeiten: Speichern und für alle Häuser in der Gruppe übernehmen",
          .datenbank = datenbank,
          .meldung =
              "Die Gruppe und ihre Häuser konnten nicht gespeichert werden. Die gespeicherten Standorte bleiben "
              "unverändert.",
          .vorbereiten =
              [] {
                // GruppeMitHaeusern runs first and gives the group heating data before its editor
                // opens.
                frmStandort& f =
                    PopUpBefehl<frmStandort>(trees::Kind::Standorte, GruppeMitHaeusern(), "mnuPopUp2Aendern");
                // Extends the name the editor shows, since this case does not take the group's
                // name from a list.
                TypeInto(f.txtName, f.txtName->text() + QStringLiteral(" neu"));
              },
          .ausfuehren = [] { Click(frmStandort::instanz().cmbFuerAlle); },
          .imSpeicher = Standorte};
}

}  // namespace

// data::Pfad gives the path in use for the entry's database.
std::string Zieldatei(const WriterEntry& eintrag) {
  const std::string inGebrauch = data::Pfad(eintrag.datenbank);
  // Without its own file name, an entry writes the database in use itself.
  if (eintrag.datei.empty()) return inGebrauch;
  // Otherwise the file of that name in the same folder. The export entry's `datei` thus names the
  // copy beside the own result database.
  return std::filesystem::path(inGebrauch).replace_filename(eintrag.datei).string();
}

const std::vector<WriterEntry>& AllWriters() {
  // A function-local static is built once on the first call, in a thread-safe way, and every later
  // call gets the same list.
  static const std::vector<WriterEntry> writers = [] {
    // Shared by the lambda that captures it, so the path recorded on the first run outlives that
    // run and is there for the next one.
    auto materialPfad = std::make_shared<std::string>();
    return std::vector<WriterEntry>{
        // ------------------------------------------------------------ settings
        {.befehl = "Einstellungen, Lohngruppen: Speichern (Neue Lohngruppe anlegen)",
         .meldung = kLohngruppeGespeichert,
         .vorbereiten =
             [] {
               // A new group is typed into the settings' wage tab and saved.
               frmEinstellungen& f = LohnTab();
               Click(f.opbNeueLohngruppe);
               TypeInto(f.txtLohngruppeB, QStringLiteral("Vorarbeiter"));
               TypeInto(f.txtLohnB, QStringLiteral("17,00"));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbSpeichern); },
         .imSpeicher = Lohngruppen},
        {.befehl = "Einstellungen, Lohngruppen: Speichern (Aktuelle Lohngruppe bearbeiten)",
         .meldung = kLohngruppeGespeichert,
         .vorbereiten =
             [] {
               // Entry 1 of the wage list is chosen, so an existing group is edited rather than a
               // new one made.
               frmEinstellungen& f = LohnTab();
               ChooseEntry(f.comLohn, 1);
               TypeInto(f.txtLohngruppeB, QStringLiteral("Vorarbeiter"));
               TypeInto(f.txtLohnB, QStringLiteral("17,00"));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbSpeichern); },
         .imSpeicher = Lohngruppen},
        {.befehl = "Einstellungen, Lohngruppen: Entfernen",
         .meldung = kLohngruppeEntfernt,
         .vorbereiten = [] { ChooseEntry(LohnTab().comLohn, 1); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbLoeschen); },
         .imSpeicher = Lohngruppen},
        {.befehl = "Lohngruppenverwaltung: Speichern (Neue Lohngruppe)",
         .meldung = kLohngruppeGespeichert,
         .vorbereiten =
             [] {
               // The wage-group window's own "new" mode with its own boxes and save button.
               frmTarif& f = Fenster<frmTarif>("frmTarif");
               Click(f.opbNeu);
               TypeInto(f.txtLohngruppe, QStringLiteral("Vorarbeiter"));
               TypeInto(f.txtLohn, QStringLiteral("17,00"));
             },
         .ausfuehren = [] { Click(frmTarif::instanz().cmbNeuSpeichern); },
         .imSpeicher = Lohngruppen},
        {.befehl = "Lohngruppenverwaltung: Speichern (Lohngruppe bearbeiten)",
         .meldung = "Sie haben nicht alle notwendigen Werte eingegeben",
         .vorbereiten =
             [] {
               // TarifBearbeiten loads the groups before the window opens, so entry 1 of the list
               // exists.
               frmTarif& f = TarifBearbeiten();
               ChooseEntry(f.comLohn, 1);
               TypeInto(f.txtLohngruppeB, QStringLiteral("Vorarbeiter"));
               TypeInto(f.txtLohnB, QStringLiteral("17,00"));
             },
         .ausfuehren = [] { Click(frmTarif::instanz().cmbOK); },
         .imSpeicher = Lohngruppen},
        {.befehl = "Lohngruppenverwaltung: Entfernen",
         .meldung = kLohngruppeEntfernt,
         .vorbereiten = [] { ChooseEntry(TarifBearbeiten().comLohn, 1); },
         .ausfuehren = [] { Click(frmTarif::instanz().cmbEntfernen); },
         .imSpeicher = Lohngruppen},
        {.befehl = "Einstellungen, Datenbanken: Speichern",
         .meldung = kEinstellungen,
         // A weather station typed on the databases tab and confirmed: the row is written where it
         // changed.
         .vorbereiten =
             [] {
               // Tab 0 holds the databases and the weather station.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 0);
               TypeInto(f.txtStation, QStringLiteral("Prüfstation"));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbOK); },
         .imSpeicher = [] { return Einstellungen() + "|" + state().enterprise.AktuelleEinstellungen.Wetterstation; }},
        {.befehl = "Einstellungen, Kulturvergleich: Ergebnisdatenbank Durchsuchen...",
         .meldung = kEinstellungen,
         // A copy of the result database chosen: a file that passes its check is stored at once.
         .vorbereiten =
             [] {
               // Tab 6 holds the comparison settings with the result-database browse button.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 6);
               // The chosen file is a copy of the result database placed beside the enterprise
               // file, and it is queued as the file dialog's answer before the click.
               Antworten().AnswerFile(
                   ui::Q(Daneben("Gewählt.mdb", state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank)));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbErgebnisdatenbank); },
         .imSpeicher = EinstellungenOhneErgebnisdatenbank},
        {.befehl = "Wetterstationen: Auswahl übernehmen",
         .meldung = kEinstellungen,
         // The map opened from the databases tab, and another region than the stored one chosen.
         .vorbereiten =
             [] {
               // The map opens from the databases tab through cmbVantel.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 0);
               Click(f.cmbVantel);
               frmLandkarte& karte = frmLandkarte::instanz();
               // With München stored, station button 2 is clicked, else button 0, so the choice
               // differs from the stored region.
               const bool muenchen = state().enterprise.AktuelleEinstellungen.Wetterstation == "München";
               Click(karte.opbStation[muenchen ? 2 : 0]);
             },
         .ausfuehren = [] { Click(frmLandkarte::instanz().cmbOK); },
         .imSpeicher =
             [] {
               // The memory text holds the weather station and the standard station's number as
               // the map left them.
               const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
               return e.Wetterstation + "|" + std::to_string(e.StandardStation);
             }},
        {.befehl = "Einstellungen, Energie/GWH Material: Speichern (Elektrische Energie)",
         .vorbereiten =
             [] {
               // Tab 2's electricity price, taken by its own OK button.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 2);
               TypeInto(f.txtKWH, QStringLiteral("0,55"));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbStromOK); },
         .imSpeicher = Einstellungen},
        {.befehl = "Einstellungen, Sachkosten: Speichern (Vermarktungskosten)",
         .vorbereiten =
             [] {
               // Tab 5's marketing costs, saved by their own button.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 5);
               TypeInto(f.txtVermarktung, QStringLiteral("7,5"));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbVermarktungskostenSpeichern); },
         .imSpeicher = Einstellungen},
        {.befehl = "Einstellungen, Gemeinkosten: Speichern (Einheitliche Gemeinkostenverteilung)",
         .vorbereiten =
             [] {
               // Tab 4 holds the overheads.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 4);
               // Clicked only when not yet checked, so the uniform spread is chosen whatever the
               // previous run left.
               if (!f.opbGemeinkosten[0]->isChecked()) Click(f.opbGemeinkosten[0]);
               TypeInto(f.txtGemeinkosten, QStringLiteral("5000"));
               TypeInto(f.txtJahr, QStringLiteral("2026"));
               TypeInto(f.txtBelegung, QStringLiteral("80"));
               TypeInto(f.txtFlaeche, QStringLiteral("100"));
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbGemeikostenSpeichern); },
         .imSpeicher = Einstellungen},
        {.befehl = "Einstellungen, Gemeinkosten: Speichern (Flächenspezifische Gemeinkostenverteilung)",
         .vorbereiten =
             [] {
               // ProStandort has already moved the sites into the grid, so row 1 has a site.
               frmEinstellungen& f = ProStandort();
               TypeInto(f.txtGemeinkosten, QStringLiteral("5000"));
               // Row 1, column 1 receives the typed share, and Enter takes it into the cell before
               // the save is clicked.
               ClickCell(f.dtgStandort, 1, 1);
               Type(QStringLiteral("10"));
               PressEnter();
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbGemeikostenSpeichern); },
         .imSpeicher = Einstellungen},
        {.befehl = "Einstellungen, Sachkosten: Speichern (Materialkosten der Tätigkeiten)",
         .vorbereiten = [] { KostenJeStunde(); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().arbeitMaterial->cmbArbeitMaterialSpeichern); },
         .imSpeicher = Nichts},
        // ------------------------------------------------------------ fuel and covering editors
        {.befehl = "Brennstoff-Verwaltung: Speichern",
         .datenbank = data::Datenbank::Vantel,
         .meldung = "Der Brennstoff konnte nicht gespeichert werden.",
         .vorbereiten = [] { TypeInto(Energie().brennstoff->txtPreis[1], QStringLiteral("0,99")); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().brennstoff->cmbBrennstoffSpeichern); },
         .imSpeicher = Brennstoffe},
        {.befehl = "Brennstoff-Verwaltung: Löschen",
         .datenbank = data::Datenbank::Vantel,
         .meldung = "Der Brennstoff konnte nicht gelöscht werden.",
         .vorbereiten = [] { Energie(); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().brennstoff->cmbBrennstoffLoeschen); },
         .imSpeicher = Brennstoffe},
        {.befehl = "GWH-Materialverwaltung: Speichern",
         .datenbank = data::Datenbank::Vantel,
         .meldung = "Die Eindeckung konnte nicht gespeichert werden.",
         .vorbereiten = [] { TypeInto(Eindeckung().eindeckung->txtKWert[1], QStringLiteral("9,9")); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().eindeckung->cmbSpeichernE); },
         .imSpeicher = Eindeckungen},
        {.befehl = "GWH-Materialverwaltung: Löschen",
         .datenbank = data::Datenbank::Vantel,
         .meldung = "Die Eindeckung konnte nicht gelöscht werden.",
         .vorbereiten = [] { Eindeckung(); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().eindeckung->cmbLoeschenE); },
         .imSpeicher = Eindeckungen},
        // ------------------------------------------------------------ site editor
        // Each save writes the site's heating rows and its master record in one commit: a case
        // with each of the two files refusing it.
        StandortSpeichern(data::Datenbank::Tolvar),
        StandortSpeichern(data::Datenbank::Morvin5),
        GruppeSpeichern(data::Datenbank::Tolvar),
        GruppeSpeichern(data::Datenbank::Morvin5),
        // ------------------------------------------------------------ culture data
        {.befehl = "Kulturdaten, Kulturphasen: Speichern",
         .meldung = "Die Kulturphasen konnten nicht gespeichert werden.",
         .vorbereiten = [] { Fenster<frmBewegungsdaten>("frmBewegungsdaten Phasen"); },
         .ausfuehren = [] { Click(frmBewegungsdaten::instanz().cmbSpeichern); },
         .imSpeicher = Kulturdaten},
        {.befehl = "Kulturdaten, Kulturphasen: Datensatz löschen",
         .antworten = {ui::msgbox::Yes},
         .vorbereiten = [] { Fenster<frmBewegungsdaten>("frmBewegungsdaten Phasen"); },
         .ausfuehren = [] { Click(frmBewegungsdaten::instanz().cmbLoeschen); },
         .imSpeicher = Kulturdaten},
        {.befehl = "Kulturdaten, Material: Speichern",
         .meldung = "Die Materialien der Kultur konnten nicht gespeichert werden.",
         .vorbereiten = [] { Fenster<frmBewegungsdaten>("frmBewegungsdaten Material"); },
         .ausfuehren = [] { Click(frmBewegungsdaten::instanz().cmbSpeichernMaterial); },
         .imSpeicher = Kulturdaten},
        {.befehl = "Kulturdaten, Standorte: Speichern",
         .datenbank = data::Datenbank::Morvin5,
         .meldung = "Die Standorte und Kulturphasen der Kultur konnten nicht gespeichert werden.",
         .vorbereiten = [] { Fenster<frmBewegungsdaten>("frmBewegungsdaten Standorte"); },
         .ausfuehren = [] { Click(frmBewegungsdaten::instanz().cmbSpeichernStandort); },
         .imSpeicher = Kulturdaten},
        {.befehl = "Kulturdaten, Standorte: Speichern",
         .meldung = "Die Standorte und Kulturphasen der Kultur konnten nicht gespeichert werden.",
         .vorbereiten = [] { Fenster<frmBewegungsdaten>("frmBewegungsdaten Standorte"); },
         .ausfuehren = [] { Click(frmBewegungsdaten::instanz().cmbSpeichernStandort); },
         .imSpeicher = Kulturdaten},
        // ------------------------------------------------------------ master data
        Loeschen("Stammdaten, Kulturen: Löschen (Kulturphasen und Material der Kultur)", data::Datenbank::Tolvar,
                 trees::Kind::Kulturen,
                 [] { return state().masters.KulturListe.at(ErsterSatz(state().masters.KulturListe)).KulturNr; }),
        Loeschen("Stammdaten, Standorte: Löschen (Heizungsdaten des Standorts)", data::Datenbank::Tolvar,
                 trees::Kind::Standorte,
                 [] { return state().masters.StandortListe.at(ErsterSatz(state().masters.StandortListe)).StandortNr; }),
        Loeschen("Stammdaten, Tätigkeiten: Löschen (Materialkosten der Tätigkeit)", data::Datenbank::Tolvar,
                 trees::Kind::Taetigkeiten,
                 [] {
                   // The first activity that is no group, numbered as the activity tree keys it.
                   return state()
                       .masters.StdTaetigkeitListe.at(ErsterSatz(state().masters.StdTaetigkeitListe))
                       .StdTaetigkeitNr;
                 }),
        Loeschen("Stammdaten, Material: Löschen (Material, Gefäße und Kombinationen)", data::Datenbank::Material,
                 trees::Kind::Materialien,
                 [] { return state().masters.MaterialListe.at(ErsterSatz(state().masters.MaterialListe)).MaterialNr; }),
        Ziehen(
            "Stammdaten, Standorte: Standort oder Gruppe im Baum verschoben", data::Datenbank::Morvin5,
            trees::Kind::Standorte,
            [] {
              // The first plain site, to be dropped on the tree root "Standort". Its UeberPNr is
              // the memory text, which changes when the drop moves it up.
              const StandortSatz& st = state().masters.StandortListe.at(ErsterSatz(state().masters.StandortListe));
              return std::pair<std::string, std::string>(st.StandortNr, "Standort");
            },
            [] { return state().masters.StandortListe.at(ErsterSatz(state().masters.StandortListe)).UeberPNr; }, {}),
        Editor<frmKultur>(
            "Kultur bearbeiten: Speichern", data::Datenbank::Morvin5, {}, trees::Kind::Kulturen,
            [] { return Erster(state().masters.KulturListe, &KulturSatz::KulturNr, &KulturSatz::Kulturname); },
            [] { return state().masters.KulturListe.at(ErsterSatz(state().masters.KulturListe)).Kulturname; }),
        // ------------------------------------------------------------ material editors
        Editor<frmMaterial4opt>(
            "Material bearbeiten: Speichern", data::Datenbank::Material, "Der Datensatz wurde nicht gespeichert.",
            trees::Kind::Materialien, [] { return MaterialVon("1002"); }, Materialien),
        Editor<frmTopf>(
            "Topf bearbeiten: Speichern", data::Datenbank::Material, "Der Datensatz wurde nicht gespeichert.",
            trees::Kind::Materialien, [] { return MaterialVon("1007"); }, Materialien),
        Editor<frmSubstrat>(
            "Substrat bearbeiten: Speichern", data::Datenbank::Material, "Der Datensatz wurde nicht gespeichert.",
            trees::Kind::Materialien, [] { return MaterialVon("1008"); }, Materialien),
        Editor<frmTopfSubstrat>(
            "Topf-Substrat bearbeiten: Speichern", data::Datenbank::Material, "Der Datensatz wurde nicht gespeichert.",
            trees::Kind::Materialien, [] { return MaterialVon("1001"); }, Materialien),
        Editor<frmPersonal>(
            "Personal bearbeiten: Speichern", data::Datenbank::Morvin5, {}, trees::Kind::Personal,
            [] { return Erster(state().masters.PersonalListe, &PersonalSatz::PersonalNr, &PersonalSatz::Name); },
            Personal),
        Editor<frmTaetigkeiten>(
            "Tätigkeit bearbeiten: Speichern", data::Datenbank::Morvin5, {}, trees::Kind::Taetigkeiten,
            [] {
              // Number and name of the first activity that is no group.
              return Erster(state().masters.StdTaetigkeitListe, &StdTaetigkeitSatz::StdTaetigkeitNr,
                            &StdTaetigkeitSatz::Taetigkeit);
            },
            Taetigkeiten),
        {.befehl = "Standardgefäße: Speichern",
         .datenbank = data::Datenbank::Material,
         .meldung = "Die Standardgröße wurde nicht gespeichert.",
         .vorbereiten =
             [] {
               // cmbNeu clears the standard-size editor for a new record.
               frmVolumen& f = Fenster<frmVolumen>("frmVolumen");
               Click(f.cmbNeu);
               TypeInto(f.txtBezeichnung, QStringLiteral("Prüftopf"));
               TypeInto(f.txtVolumen, QStringLiteral("1,5"));
             },
         .ausfuehren = [] { Click(frmVolumen::instanz().cmbSpeichern); },
         .imSpeicher = Nichts},
        {.befehl = "Standardgefäße: Löschen",
         .datenbank = data::Datenbank::Material,
         .meldung = "Die Standardgröße wurde nicht gelöscht.",
         .vorbereiten =
             [] {
               // The sizes are read anew to find a node to click.
               frmVolumen& f = Fenster<frmVolumen>("frmVolumen");
               const auto groessen = masterdata::StandardgroessenLaden();
               // With no stored sizes, nothing is clicked, and the delete runs with no size
               // chosen.
               if (groessen && !groessen->empty()) {
                 // The tree keys a size by its label and volume run together.
                 ClickNode(f.trvVolumen, ui::Q(groessen->front().Bezeichnung + groessen->front().Volumen));
               }
             },
         .ausfuehren = [] { Click(frmVolumen::instanz().cmbLoeschen); },
         .imSpeicher = Nichts},
        // ------------------------------------------------------------ comparison cultures
        {.befehl = "Vergleichskulturen bearbeiten: Speichern",
         .datenbank = data::Datenbank::Ergebnis,
         .meldung = "Die Vergleichskultur konnte nicht gespeichert werden:",
         .vorbereiten = [] { VergleichskulturWaehlen(); },
         .ausfuehren = [] { Click(frmKulturVergleichBearbeiten::instanz().cmbSpeichern); },
         .imSpeicher = Nichts},
        {.befehl = "Vergleichskulturen bearbeiten: Löschen",
         .datenbank = data::Datenbank::Ergebnis,
         .meldung = "Die Vergleichskultur konnte nicht gelöscht werden:",
         .vorbereiten = [] { VergleichskulturWaehlen(); },
         .ausfuehren = [] { Click(frmKulturVergleichBearbeiten::instanz().cmbLoeschen); },
         .imSpeicher = Nichts},
        {.befehl = "Vergleichskulturen bearbeiten: Import",
         .datenbank = data::Datenbank::Ergebnis,
         .vorbereiten =
             [] {
               // Another result database with the cultures of the own one, all dragged into the
               // import list.
               const std::string fremde = FremdeAnlegen();
               // The editor's single instance, shown here and reached again by the running step.
               frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
               f.Show();
               // The other database is queued as the file answer before the option button is
               // clicked, so it is ready when a file dialog asks.
               dynamic_cast<ScriptedPrompts&>(ui::CurrentPrompts()).AnswerFile(ui::Q(fremde));
               // Option button 2 is the import mode.
               Click(f.opbKultur->Button(2));
               // Dragging the "Kultur" node into the import grid takes all its cultures.
               DragNodeTo(f.trvKulturvergleich, QStringLiteral("Kultur"), f.dtgImport);
             },
         .ausfuehren = [] { Click(frmKulturVergleichBearbeiten::instanz().cmbAuswahlImport); },
         .imSpeicher = Nichts},
        {.befehl = "Vergleichskulturen bearbeiten: Export",
         .datenbank = data::Datenbank::Ergebnis,
         .datei = kFremdeErgebnisdatenbank,
         .vorbereiten =
             [] {
               // The own cultures, all dragged into the export list for another result database.
               const std::string fremde = FremdeAnlegen();
               // Same preparation as the import, with the export mode and grid.
               frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
               f.Show();
               // The file answer is queued before the mode is clicked, as for the import.
               dynamic_cast<ScriptedPrompts&>(ui::CurrentPrompts()).AnswerFile(ui::Q(fremde));
               // Option button 3 is the export mode.
               Click(f.opbKultur->Button(3));
               // Dragging "Kultur" into the export grid takes all the own cultures.
               DragNodeTo(f.trvKulturvergleich, QStringLiteral("Kultur"), f.dtgExport);
             },
         .ausfuehren = [] { Click(frmKulturVergleichBearbeiten::instanz().cmbAuswahlExport); },
         .imSpeicher = Nichts},
        {.befehl = "Personal, Wochenarbeitszeit: OK",
         .datenbank = data::Datenbank::Morvin5,
         .meldung = "Die Wochenarbeitszeiten können nicht gespeichert werden.",
         .vorbereiten =
             [] {
               // Offen reuses a window a failed save left visible, with what was typed. Otherwise
               // it opens the catalogue's presentation for the person "P1004".
               frmWochenarbeitszeit& f = Offen<frmWochenarbeitszeit>("frmWochenarbeitszeit P1004");
               // Hours and a start date are typed for the new weekly time.
               TypeInto(f.txtStunden, QStringLiteral("30"));
               TypeInto(f.txtDatum, QStringLiteral("15.09.2022"));
             },
         .ausfuehren = [] { Click(frmWochenarbeitszeit::instanz().cmbOK); },
         .imSpeicher = Nichts},
        {.befehl = "Lohneinteilung: Löschen",
         .datenbank = data::Datenbank::Morvin5,
         .meldung = "Die Lohneinteilung kann nicht gelöscht werden.",
         .vorbereiten = [] { ClickCell(Offen<frmLohneinteilung>("frmLohneinteilung P1004").dtgLohn, 1, 0); },
         .ausfuehren = [] { Click(frmLohneinteilung::instanz().cmbEntfernen); },
         .imSpeicher = Nichts},
        {.befehl = "Lohneinteilung: OK",
         .datenbank = data::Datenbank::Morvin5,
         .meldung = "Die Lohneinteilung kann nicht gespeichert werden.",
         .vorbereiten =
             [] {
               // A window left open by a failed run keeps its entries, as it does for the person.
               frmLohneinteilung& f = Offen<frmLohneinteilung>("frmLohneinteilung P1004");
               // The wage group is chosen by its shown text, not by index.
               ChooseEntry(f.comLohngruppen, QStringLiteral("Saisonkraft"));
               // A full date box takes no more characters: it is emptied first.
               TypeInto(f.txtDatum, QString());
               // The date is typed key by key into the emptied box.
               Type(QStringLiteral("1.1.2026"));
             },
         .ausfuehren = [] { Click(frmLohneinteilung::instanz().cmbOK); },
         .imSpeicher = Nichts},
        // ------------------------------------------------------------ calculation
        {.befehl = "Kalkulation: Kalkulation in Ergebnisdatenbank speichern",
         .datenbank = data::Datenbank::Ergebnis,
         .meldung = "Die Kalkulation konnte nicht in der Ergebnisdatenbank gespeichert werden.",
         .vorbereiten = [] { Fenster<frmKalkulation>("frmKalkulation"); },
         .ausfuehren = [] { Click(frmKalkulation::instanz().cmbErgebnisSpeichern); },
         .imSpeicher = Nichts},
        // ------------------------------------------------------------ colours and closing
        {.befehl = "Einstellungen, Tolvar-System: Farbeinstellung speichern",
         .datenbank = data::Datenbank::System,
         .meldung = "Die Farbeinstellung konnte nicht gespeichert werden.",
         .vorbereiten =
             [] {
               // Tab 3 holds the colour settings.
               frmEinstellungen& f = Fenster<frmEinstellungen>("frmEinstellungen");
               ClickTab(f.regEinstellungen, 3);
               // With FarbeMorvin 2, option 1 is clicked, else option 2, so the choice differs
               // from the stored colour.
               Click(f.opbMorvin[state().windows.FarbeMorvin == 2 ? 1 : 2]);
             },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbFarbeOK); },
         .imSpeicher = [] { return std::to_string(state().windows.FarbeMorvin); }},
        {.befehl = "Betrieb: Beenden (geöffneter Betrieb und Farbeinstellung)",
         .datenbank = data::Datenbank::System,
         .meldung = "Der geöffnete Betrieb und die Farbeinstellung konnten nicht gespeichert werden.",
         .vorbereiten =
             [] {
               // The main window is shown again where it is not loaded, as after an earlier run of
               // a closing command.
               if (!mdiTolvarZentral::IsLoaded()) mdiTolvarZentral::instanz().Show();
               // A colour changed in memory, so that the closing has something to write.
               state().windows.FarbeTolvar = state().windows.FarbeTolvar == 2 ? 1 : 2;
             },
         .ausfuehren = [] { TriggerCommand(&mdiTolvarZentral::instanz(), QStringLiteral("mnuEnde")); },
         .imSpeicher = Nichts},
        {.befehl = "Betrieb: Beenden (Einstellungen des Betriebs)",
         .meldung = kEinstellungen,
         .vorbereiten =
             [] {
               // The closing needs the main window, which an earlier closing may have unloaded.
               if (!mdiTolvarZentral::IsLoaded()) mdiTolvarZentral::instanz().Show();
               // An unsaved setting gives the closing a settings row to write.
               EinstellungGeaendert();
             },
         .ausfuehren = [] { TriggerCommand(&mdiTolvarZentral::instanz(), QStringLiteral("mnuEnde")); },
         .imSpeicher = Nichts},
        BetriebBefehl(
            "Betrieb: Betrieb öffnen", "mnuoeffnen",
            [] { Antworten().AnswerFile(ui::Q(Daneben("Anderer.mdb", state().enterprise.AktuellerBetrieb))); }),
        BetriebBefehl("Betrieb: Betrieb speichern unter ...", "mnuspeichernunter",
                      [] { Antworten().AnswerFile(ui::Q(Daneben("Kopie"))); }),
        BetriebBefehl("Datensicherung: Sicherungsdatei laden", "mnuSicherungLaden",
                      [] {
                        // A backup of the enterprise: its two files under the backup's names.
                        const EnterpriseState& e = state().enterprise;
                        // The enterprise file's copy is the backup file the dialog is answered
                        // with.
                        const std::string sicherung = Daneben("Sicherung.MSD", e.AktuellerBetrieb);
                        // Only its side effect is needed: the Tolvar database copied under the
                        // backup's second name.
                        Daneben("Sicherung.TSD", e.TolvarDatenbankPfad);
                        // Two dialogs are answered in turn: first the backup to load, then the
                        // file "Geladen" beside the enterprise.
                        Antworten().AnswerFile(ui::Q(sicherung)).AnswerFile(ui::Q(Daneben("Geladen")));
                      }),
        {.befehl = "Betrieb: Betrieb öffnen (Standarddatenbank in die Einstellungen übernommen)",
         .meldung = "Die Einstellungen des Betriebs konnten nicht gespeichert werden.",
         .weitereMeldungen = 1,
         .vorbereiten =
             [materialPfad] {
               // The enterprise with its own material database opened anew by "Betrieb öffnen",
               // so that it holds what is on disk; then that database goes missing from its
               // settings row: opening it once more falls back to the default one, which it
               // stores.
               const EnterpriseState& e = state().enterprise;
               // Recorded on the first run only. Later runs restore this path, even after a run
               // stored the default database in its place.
               if (materialPfad->empty()) *materialPfad = e.AktuelleEinstellungen.MaterialPfad;
               // Writes the material path into the Tolvar database's settings row on disk. A
               // failed open or update stops the preparation.
               const auto materialdatenbank = [&e](const std::string& pfad) {
                 auto tolvar = tolvar::test::OpenWritable(e.TolvarDatenbankPfad);
                 // The UPDATE has no WHERE clause, so it sets every row of BetriebEinstellungen.
                 if (!tolvar || !tolvar->Execute("UPDATE BetriebEinstellungen SET MaterialPfad = ?", {pfad})) {
                   throw std::runtime_error("the settings row takes no material database");
                 }
               };
               // The recorded path is put back first, so the following open starts from the
               // enterprise's own material database.
               materialdatenbank(*materialPfad);
               // A reference cast, so non-scripted prompts throw std::bad_cast before any dialog
               // is answered.
               auto& antworten = dynamic_cast<ScriptedPrompts&>(ui::CurrentPrompts());
               // Answers the dialog of the open below with the enterprise's own file, reopening
               // it.
               antworten.AnswerFile(ui::Q(e.AktuellerBetrieb));
               // This open brings memory to what is now on disk before the path is broken.
               TriggerCommand(&mdiTolvarZentral::instanz(), QStringLiteral("mnuoeffnen"));
               // Sets a path to "fehlt.mdb" beside the Tolvar database, so the next open falls
               // back to the default material database.
               materialdatenbank(std::filesystem::path(e.TolvarDatenbankPfad).replace_filename("fehlt.mdb"));
               // Queued for the running step's open.
               antworten.AnswerFile(ui::Q(e.AktuellerBetrieb));
             },
         .ausfuehren = [] { TriggerCommand(&mdiTolvarZentral::instanz(), QStringLiteral("mnuoeffnen")); },
         .imSpeicher = Nichts},
        // ------------------------------------------------------------ further settings writers
        {.befehl = "Einstellungen, Gemeinkosten: Auswahl löschen",
         .meldung = "Die Gemeinkosten des Standorts konnten nicht gelöscht werden.",
         // A double click marks the site's row.
         .vorbereiten = [] { DoubleClickCell(ProStandort().dtgStandort, 1, 1); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().cmbFlaecheLoeschen); },
         .imSpeicher = Nichts},
        {.befehl = "Einstellungen, Sachkosten: Löschen (Materialkosten der Tätigkeiten)",
         .meldung = "Die Kosten der Tätigkeit konnten nicht gelöscht werden.",
         // A double click marks the first activity's row.
         .vorbereiten = [] { DoubleClickCell(KostenJeStunde().dtgArbeitMaterial, 1, 0); },
         .ausfuehren = [] { Click(frmEinstellungen::instanz().arbeitMaterial->cmbArbeitMaterialLoeschen); },
         .imSpeicher = Nichts},
        // ------------------------------------------------------------ master data
        Editor<frmMaterial>(
            "Materialgruppe bearbeiten: Speichern", data::Datenbank::Material, "Der Datensatz wurde nicht gespeichert.",
            trees::Kind::Materialien,
            [] {
              // The material group whose number ends in "1002", edited through the group pop-up
              // menu.
              const MaterialSatz& g = MaterialGruppe("1002");
              return std::pair<std::string, std::string>(g.MaterialNr, g.Materialname);
            },
            Materialien, true),
        Loeschen("Stammdaten, Material: Löschen (Material der Kulturen)", data::Datenbank::Tolvar,
                 trees::Kind::Materialien,
                 [] { return state().masters.MaterialListe.at(ErsterSatz(state().masters.MaterialListe)).MaterialNr; }),
        Ziehen("Stammdaten, Kulturen: Kultur oder Gruppe im Baum verschoben", data::Datenbank::Morvin5,
               trees::Kind::Kulturen,
               [] { return AufDieWurzel(state().masters.KulturListe, &KulturSatz::KulturNr, "Kultur"); }),
        Ziehen("Stammdaten, Material: Material oder Gruppe im Baum verschoben", data::Datenbank::Material,
               trees::Kind::Materialien,
               [] { return AufDieWurzel(state().masters.MaterialListe, &MaterialSatz::MaterialNr, "Material", true); }),
        Ziehen("Stammdaten, Personal: Mitarbeiter oder Gruppe im Baum verschoben", data::Datenbank::Morvin5,
               trees::Kind::Personal,
               [] { return AufDieWurzel(state().masters.PersonalListe, &PersonalSatz::PersonalNr, "Personal"); }),
        Ziehen("Stammdaten, Tätigkeiten: Tätigkeit oder Gruppe im Baum verschoben", data::Datenbank::Morvin5,
               trees::Kind::Taetigkeiten,
               [] {
                 // The first activity that is no group, dropped on the root "Taetigkeit".
                 return AufDieWurzel(state().masters.StdTaetigkeitListe, &StdTaetigkeitSatz::StdTaetigkeitNr,
                                     "Taetigkeit");
               }),
        // ------------------------------------------------------------ upkeep at opening
        {.befehl = "Betrieb: Betrieb öffnen (fehlende Kulturindizes angelegt)",
         .datenbank = data::Datenbank::Morvin5,
         .ungefragteWartung = true,
         // The open enterprise loses its culture indexes, as a pair made before them had none;
         // opening it again gives them back.
         .vorbereiten =
             [] {
               // Both files of the open enterprise lose their culture indexes: the enterprise file
               // and the Tolvar database.
               const EnterpriseState& e = state().enterprise;
               // Each file is paired with the index list for that file.
               for (const auto& [pfad, indizes] : {std::pair{e.AktuellerBetrieb, data::Morvin5Indizes()},
                                                   std::pair{e.TolvarDatenbankPfad, data::TolvarIndizes()}}) {
                 // Each file is opened writable once for all its index drops.
                 auto database = OpenWritable(pfad);
                 for (const data::Kulturindex& index : indizes) {
                   // IF EXISTS lets a rerun drop indexes that are already gone. The name is quoted
                   // as an identifier.
                   if (!database || !database->Execute("DROP INDEX IF EXISTS " + db::QuoteIdentifier(index.name)))
                     throw std::runtime_error("the culture indexes of '" + pfad + "' stay");
                 }
               }
             },
         .ausfuehren =
             [] {
               // The enterprise file is queued as the answer before the open command is given.
               dynamic_cast<ScriptedPrompts&>(ui::CurrentPrompts())
                   .AnswerFile(ui::Q(state().enterprise.AktuellerBetrieb));
               // Opening the enterprise anew is the command whose upkeep writes the indexes back.
               TriggerCommand(&mdiTolvarZentral::instanz(), QStringLiteral("mnuoeffnen"));
             },
         .imSpeicher = Nichts},
    };
  }();
  // The same static list is given back on every call.
  return writers;
}

}  // namespace tolvar::test
