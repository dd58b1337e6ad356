#include "data/mdlDatenbank.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/values.h"
#include "data/file_commands.h"
#include "data/mdlFehler.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/mdlFehler_datei.h"
#include "data/paths.h"
#include "data/placement.h"
#include "data/reader.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/copy.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

namespace tolvar::data {

std::string SpeichernVorgabe() { return InstallPath("\\Tolvar_DB\\*.mdb"); }

std::string SicherungVorgabe() { return InstallPath("\\Sicherungsdateien\\*.MSD"); }

void MeldungZeigen(const Befehlsergebnis& ergebnis) {
  if (!ergebnis.meldung) return;
  CurrentMessageSink().Show(ergebnis.meldung->text, ergebnis.meldung->style, ergebnis.meldung->title);
}

std::string Zieldatei(std::string_view dialogName) {
  std::string ziel(dialogName);
  if (base::AsciiLower(base::RightChars(ziel, 4)) != ".mdb") ziel += ".mdb";
  return ziel;
}

std::string Zwillingspfad(std::string_view path, std::string_view extension) {
  const std::size_t count = base::CharCount(path);
  // A twin renamed outside the program ("hof5.tolvar") is the twin.
  return Schreibweise(base::LeftChars(path, count >= 4 ? count - 4 : 0) + std::string(extension));
}

Sicherungsnamen SicherungsnamenVon(std::string_view betrieb) {
  const std::string name = sys::FileNameOf(std::string(betrieb));
  const std::size_t count = base::CharCount(name);
  const std::string basis = base::LeftChars(name, count >= 4 ? count - 4 : 0);
  return {basis + ".MSD", basis + ".TSD"};
}

}  // namespace tolvar::data

namespace tolvar::mdlDatenbank {

namespace {

using data::Befehlsergebnis;
using data::Meldung;
using data::MessageStyle;

Befehlsergebnis Nichts() { return {}; }

Befehlsergebnis Mit(std::string text, MessageStyle style, std::string_view title) {
  Befehlsergebnis ergebnis;
  ergebnis.meldung = Meldung{std::move(text), style, std::string(title)};
  return ergebnis;
}

Befehlsergebnis Laufzeitfehler(const std::string& grund, std::string_view was = {}) {
  return Mit(sys::Fehlermeldung(was, grund), MessageStyle::Critical, data::kLaufzeitfehlerTitel);
}

// A failed backup or restore says so first, then why.
constexpr std::string_view kNichtErstellt = "Die Sicherungsdatei konnte nicht erstellt werden.";
constexpr std::string_view kNichtGeladen = "Die Sicherungsdatei konnte nicht geladen werden.";
constexpr std::string_view kNichtGespeichert = "Der Betrieb konnte nicht gespeichert werden.";
constexpr std::string_view kNichtAngelegt = "Die Ergebnisdatenbank konnte nicht angelegt werden.";
std::string NichtGefunden(const std::string& pfad) { return "Die Datei '" + pfad + "' wurde nicht gefunden."; }

Befehlsergebnis SicherungNichtErstellt(const std::string& grund) { return Laufzeitfehler(grund, kNichtErstellt); }

// The first of `paar` that fails the checks of its kind or does not read whole, as the runtime
// error of `was`: the kind, the file and the German cause. Nothing when both pass; then the
// proofs of their whole reads are in *gelesen, which the copy takes.
std::optional<Befehlsergebnis> PaarUngueltig(std::string_view was, const std::array<std::string, 2>& paar,
                                             std::vector<db::WholeRead>* gelesen) {
  const std::array<data::Datenbank, 2> arten = {data::Datenbank::Morvin5, data::Datenbank::Tolvar};
  gelesen->clear();
  for (std::size_t i = 0; i < 2; ++i) {
    std::optional<db::WholeRead> ganz;
    // The check's text is German already: it stands as it is, with the file it names.
    if (const std::string m = mdlFehler::DateiMaengel(paar[i], arten[i], &ganz); !m.empty())
      return Mit(std::string(was) + "\n\n" + m, MessageStyle::Critical, data::kLaufzeitfehlerTitel);
    gelesen->push_back(std::move(*ganz));
  }
  return std::nullopt;
}

// The open enterprise's pair as the source of a copy: both files there and passing the checks
// of their kinds (a pair damaged since it was opened is copied nowhere), the proofs of their
// whole reads in *gelesen. Otherwise the runtime error of `was`, naming the file and the cause.
std::optional<Befehlsergebnis> OffenesPaarUngueltig(std::string_view was, std::vector<db::WholeRead>* gelesen) {
  const EnterpriseState& e = state().enterprise;
  for (const std::string& quelle : {e.AktuellerBetrieb, e.TolvarDatenbankPfad}) {
    if (!sys::NameTaken(quelle)) return Laufzeitfehler(NichtGefunden(quelle), was);
  }
  return PaarUngueltig(was, {e.AktuellerBetrieb, e.TolvarDatenbankPfad}, gelesen);
}

Befehlsergebnis Hinweis(std::string_view text) {
  return Mit(std::string(text), MessageStyle::Exclamation, data::kMeldungTitel);
}

Befehlsergebnis Erfolg() {
  return Mit(std::string(data::kSicherungErfolgreich), MessageStyle::Information, data::kMeldungTitel);
}

// A dialog closed without a choice. A name still holding the dialog's wildcard preset counts
// as no choice too, so no file named "*.mdb" can come into being.
bool Abgebrochen(const std::optional<std::string>& name) {
  if (!name || name->empty()) return true;
  return sys::FileNameOf(*name).find_first_of("*?") != std::string::npos;
}

bool EndetAufMdb(const std::string& name) { return data::Zieldatei(name) == name; }

// A failed placement as the runtime error of `was`: the file and the cause.
Befehlsergebnis NichtPlatziert(std::string_view was, const data::Platzierungsfehler& fehler) {
  return Mit(data::Platzierungsmeldung(was, fehler), MessageStyle::Critical, data::kLaufzeitfehlerTitel);
}

// Replaces the pair `ziele` by copies of `quellen`, read whole before anything was asked,
// all or nothing (data::Platzieren, as the command `befehl`); `felder` are written in the same
// commit.
bool PaarErsetzen(const data::Dateibefehl& befehl, const std::vector<db::WholeRead>& quellen,
                  const std::array<std::string, 2>& ziele, std::vector<data::Feld> felder,
                  data::Platzierungsfehler* fehler) {
  data::Platzierung p;
  p.plaetze = {{data::Datenbank::Morvin5, quellen[0], ziele[0]}, {data::Datenbank::Tolvar, quellen[1], ziele[1]}};
  p.felder = std::move(felder);
  return data::Platzieren(befehl, p, fehler);
}

// The ".mdb" target of a save dialog and its ".Tolvar" twin.
struct Zielpaar {
  std::string z;
  std::string z2;
};

Zielpaar ZielpaarVon(const std::string& dialogName) {
  Zielpaar paar;
  paar.z = data::Schreibweise(data::Zieldatei(dialogName));
  paar.z2 = data::Zwillingspfad(paar.z, ".Tolvar");
  return paar;
}

// The message of `was` when a file of the pair is not one file but several that differ by
// letter case only; nothing otherwise.
std::optional<Befehlsergebnis> Mehrdeutig(std::string_view was, const std::vector<std::string>& pfade) {
  for (const std::string& pfad : pfade) {
    if (std::string m = data::Mehrdeutigkeit(pfad); !m.empty())
      return Mit(std::string(was) + "\n\n" + m, MessageStyle::Critical, data::kLaufzeitfehlerTitel);
  }
  return std::nullopt;
}

// The twin of `pfad` spelt as the program spells it, for the ambiguity check.
std::string Programmschreibweise(const std::string& pfad, std::string_view extension) {
  const std::size_t count = base::CharCount(pfad);
  return base::LeftChars(pfad, count >= 4 ? count - 4 : 0) + std::string(extension);
}

std::optional<Befehlsergebnis> ZielpaarMehrdeutig(std::string_view was, const std::string& dialogName) {
  const std::string z = data::Zieldatei(dialogName);
  return Mehrdeutig(was, {z, Programmschreibweise(data::Schreibweise(z), ".Tolvar")});
}

// Either name is longer than the file system takes (the ".Tolvar" twin is the longer one).
bool NameZuLang(const Zielpaar& ziel) { return sys::NameTooLong(ziel.z) || sys::NameTooLong(ziel.z2); }

// Copies the pair `quellen` onto Z, Z2 for the command `befehl`, with the proofs of their whole
// reads in `gelesen` (none where the check found a file of the pair missing: they are read
// here). An existing Z whose twin is missing is an error before anything changes, as is a
// missing source.
bool PaarKopieren(const data::Dateibefehl& befehl, const std::array<std::string, 2>& quellen,
                  std::vector<db::WholeRead> gelesen, const Zielpaar& ziel, data::Platzierungsfehler* fehler) {
  if (sys::FileExists(ziel.z) && !sys::FolderExists(ziel.z2) && !sys::NameTaken(ziel.z2)) {
    *fehler = {data::Datenbank::Tolvar, ziel.z2, "Die Datei wurde nicht gefunden."};
    return false;
  }
  if (gelesen.empty()) {
    std::optional<std::vector<db::WholeRead>> jetzt =
        data::QuellenLesen({{data::Datenbank::Morvin5, quellen[0]}, {data::Datenbank::Tolvar, quellen[1]}}, fehler);
    if (!jetzt) return false;
    gelesen = std::move(*jetzt);
  }
  return PaarErsetzen(befehl, gelesen, {ziel.z, ziel.z2}, {}, fehler);
}

// The template `relativ` passes the checks of the database it becomes. A damaged one is
// restored from the shipped tree first, which is said; false when it stays damaged, with the
// message "Die Vorlage … ist beschädigt." and why in *meldung. A missing template is left to
// the caller.
bool VorlagePruefen(std::string_view relativ, data::Datenbank art, std::string* meldung) {
  const mdlFehler::Bereitstellung b = mdlFehler::AusAuslieferungBereitstellen(relativ, art, false);
  const std::string vorlage = data::InstallPath(relativ);
  if (!b.fehler.empty()) {
    *meldung = "Die Vorlage \"" + vorlage + "\" ist beschädigt.\n\n" + b.fehler;
    return false;
  }
  if (b.erneuert)
    data::CurrentMessageSink().Show(mdlFehler::WiederhergestelltHinweis("Die Vorlage", vorlage, b),
                                    MessageStyle::Information, data::kMeldungTitel);
  return true;
}

const data::Dateibefehl& kErgebnisdatenbankAnlegen = data::DateibefehlDeklarieren(
    {.befehl = "Neue Ergebnisdatenbank anlegen",
     .quelle =
         "the template \\Tolvar_DB\\VorlageErgebnisse.tvd (Ergebnis), restored from the shipped tree when damaged",
     .ziel = "the chosen result database",
     .vorgang = data::Vorgang::Anlegen});

Befehlsergebnis ErgebnisvorlageKopieren(const std::string& zieldatei) {
  const std::string vorlage = data::InstallPath(data::kVorlageErgebnisse);
  std::string fehler;
  if (!sys::FileExists(vorlage)) return Laufzeitfehler(NichtGefunden(vorlage));
  if (!VorlagePruefen(data::kVorlageErgebnisse, data::Datenbank::Ergebnis, &fehler))
    return Mit(fehler, MessageStyle::Critical, data::kMeldungTitel);
  data::Platzierungsfehler nicht;
  const std::optional<std::vector<db::WholeRead>> gelesen =
      data::QuellenLesen({{data::Datenbank::Ergebnis, vorlage}}, &nicht);
  if (!gelesen) return NichtPlatziert(kNichtAngelegt, nicht);
  data::Platzierung p;
  p.plaetze = {{data::Datenbank::Ergebnis, gelesen->front(), zieldatei}};
  if (!data::Platzieren(kErgebnisdatenbankAnlegen, p, &nicht)) return NichtPlatziert(kNichtAngelegt, nicht);
  mdlFehler::VertretungBeenden(&EinstellungenSatz::Ergebnisdatenbank);
  state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = zieldatei;
  return Nichts();
}

const data::Dateibefehl& kTolvarDatenbankAnlegen = data::DateibefehlDeklarieren(
    {.befehl = "Öffnen eines Betriebs ohne seine Tolvar-Datenbank",
     .quelle = "the template \\Tolvar_DB\\Vorlage.Tolvar (Tolvar), restored from the shipped tree when damaged",
     .ziel = "the enterprise's .Tolvar",
     .vorgang = data::Vorgang::Anlegen});

}  // namespace

bool TolvarDatenbankAnlegen(std::string* meldung) {
  const std::string vorlage = data::InstallPath(data::kVorlageTolvar);
  const std::string ziel = data::Zwillingspfad(state().enterprise.AktuellerBetrieb, ".Tolvar");
  std::string fehler;
  std::string ursache;
  if (const std::string m = data::Mehrdeutigkeit(ziel); !m.empty()) {
    // Which of the twins renamed outside the program is meant is left to the user: no empty
    // one is made beside them.
    ursache = m;
  } else if (!sys::FileExists(vorlage)) {
    ursache = "Die Vorlage der Tolvar-Datenbank '" + vorlage + "' wurde nicht gefunden.";
  } else if (!VorlagePruefen(data::kVorlageTolvar, data::Datenbank::Tolvar, &fehler)) {
    // Nothing is created from a damaged template.
    ursache = fehler;
  } else {
    data::Platzierungsfehler nicht;
    if (const std::optional<std::vector<db::WholeRead>> gelesen =
            data::QuellenLesen({{data::Datenbank::Tolvar, vorlage}}, &nicht)) {
      data::Platzierung p;
      p.plaetze = {{data::Datenbank::Tolvar, gelesen->front(), ziel}};
      if (data::Platzieren(kTolvarDatenbankAnlegen, p, &nicht)) return true;
    }
    ursache = nicht.ursache;
  }
  if (meldung)
    *meldung = std::string(data::kTolvarDatenbankNichtAngelegt) + "\n\n" +
               mdlFehler::Einzelheiten(data::Datenbank::Tolvar, ziel, ursache);
  return false;
}

namespace {

// The chosen enterprise file and its existing ".Tolvar" twin pass their checks; a failure is
// reported. A file that does not exist is left to the opening, which then opens nothing; a name
// that exists but is no regular file is refused by the check like a damaged file.
bool PaarBrauchbar(const std::string& mdb) {
  if (!sys::NameTaken(mdb)) return true;
  if (const std::string m = mdlFehler::DateiMaengel(mdb, data::Datenbank::Morvin5); !m.empty()) {
    mdlFehler::MeldungMorvin5DatenbankUngueltig(m);
    return false;
  }
  if (const std::string m = data::Mehrdeutigkeit(Programmschreibweise(mdb, ".Tolvar")); !m.empty()) {
    mdlFehler::MeldungTolvarDatenbankUngueltig(m);
    return false;
  }
  const std::string twin = data::Zwillingspfad(mdb, ".Tolvar");
  if (!sys::NameTaken(twin)) return true;
  if (const std::string m = mdlFehler::DateiMaengel(twin, data::Datenbank::Tolvar); !m.empty()) {
    mdlFehler::MeldungTolvarDatenbankUngueltig(m);
    return false;
  }
  return true;
}

// The commands that write the open enterprise's settings row before they leave or copy it.
const data::Schreiber& kOeffnen = data::Deklarieren({.befehl = "Betrieb: Betrieb öffnen",
                                                     .datei = data::Datenbank::Tolvar,
                                                     .fehlertext = kEinstellungenNichtGespeichert});
const data::Schreiber& kSpeichernUnter = data::Deklarieren({.befehl = "Betrieb: Betrieb speichern unter ...",
                                                            .datei = data::Datenbank::Tolvar,
                                                            .fehlertext = kEinstellungenNichtGespeichert});
const data::Schreiber& kSicherungLaden = data::Deklarieren({.befehl = "Datensicherung: Sicherungsdatei laden",
                                                            .datei = data::Datenbank::Tolvar,
                                                            .fehlertext = kEinstellungenNichtGespeichert});

// The file commands of the enterprise's menu.
const data::Dateibefehl& kBetriebOeffnen = data::DateibefehlDeklarieren(
    {.befehl = "Betrieb öffnen",
     .quelle = "the chosen .mdb (Morvin5) and its .Tolvar twin where it exists (Tolvar)",
     .ziel = "opens the pair: SystemInfo and the open enterprise change only for a sound pair"});
const data::Dateibefehl& kBetriebSpeichernUnter =
    data::DateibefehlDeklarieren({.befehl = "Betrieb speichern unter ...",
                                  .quelle = "the open pair (Morvin5, Tolvar)",
                                  .ziel = "the chosen .mdb and its .Tolvar twin, replaced unasked",
                                  .vorgang = data::Vorgang::Speichern});
const data::Dateibefehl& kSicherungsdateiLaden =
    data::DateibefehlDeklarieren({.befehl = "Sicherungsdatei laden",
                                  .quelle = "the chosen .MSD (Morvin5) and its .TSD twin (Tolvar)",
                                  .ziel = "the chosen .mdb and its .Tolvar twin",
                                  .vorgang = data::Vorgang::LadenDerSicherung});

}  // namespace

Befehlsergebnis BetriebOeffnen(const std::optional<std::string>& gewaehlt) {
  if (Abgebrochen(gewaehlt)) return Nichts();
  if (!EndetAufMdb(*gewaehlt)) return Hinweis(data::kKeineMdbDatei);
  // A file that fails the checks is not switched to: the open enterprise stays open, and
  // nothing (neither SystemInfo nor an empty twin) is written for the broken one.
  if (!PaarBrauchbar(*gewaehlt)) return Nichts();
  State& s = state();
  // Settings typed in this session would be lost once the enterprise is switched.
  if (s.enterprise.BetriebOffen && !EinstellungenSichernOderFragen(kOeffnen, data::kTrotzdemOeffnen)) return Nichts();
  s.enterprise.AktuellerBetrieb = *gewaehlt;
  s.enterprise.TolvarDatenbankPfad = data::Zwillingspfad(*gewaehlt, ".Tolvar");
  s.enterprise.BetriebOffen = false;
  Befehlsergebnis ergebnis;
  ergebnis.hauptfensterNeuLaden = true;
  return ergebnis;
}

bool GespeicherterBetriebDa(const std::string& mdb) {
  if (sys::FileExists(mdb)) return true;
  if (sys::NameTaken(mdb) || sys::FolderExists(mdb))
    mdlFehler::MeldungMorvin5DatenbankUngueltig(mdlFehler::DateiMaengel(mdb, data::Datenbank::Morvin5));
  return false;
}

Befehlsergebnis BetriebSpeichernUnter(const std::optional<std::string>& dialogName) {
  State& s = state();
  if (!s.enterprise.BetriebOffen || Abgebrochen(dialogName)) return Nichts();
  const Zielpaar ziel = ZielpaarVon(*dialogName);
  if (NameZuLang(ziel)) return Hinweis(data::kNameZuLang);
  if (std::optional<Befehlsergebnis> m = ZielpaarMehrdeutig(kNichtGespeichert, *dialogName)) return *m;
  if (sys::SameFile(ziel.z, s.enterprise.AktuellerBetrieb) || sys::SameFile(ziel.z2, s.enterprise.TolvarDatenbankPfad))
    return Hinweis(data::kEigenerName);
  // A pair damaged since it was opened never replaces a sound pair, and nothing is asked for it.
  std::vector<db::WholeRead> gelesen;
  if (std::optional<Befehlsergebnis> ungueltig = OffenesPaarUngueltig(kNichtGespeichert, &gelesen)) return *ungueltig;
  // The copy carries the settings of this session.
  if (!EinstellungenSichernOderFragen(kSpeichernUnter, data::kTrotzdemSpeichern)) return Nichts();
  data::Platzierungsfehler fehler;
  if (!PaarKopieren(kBetriebSpeichernUnter, {s.enterprise.AktuellerBetrieb, s.enterprise.TolvarDatenbankPfad},
                    std::move(gelesen), ziel, &fehler))
    return NichtPlatziert(kNichtGespeichert, fehler);
  // BetriebOffen stays set: the closing writes the settings once more into the source.
  s.enterprise.AktuellerBetrieb = ziel.z;
  Befehlsergebnis ergebnis;
  ergebnis.hauptfensterNeuLaden = true;
  return ergebnis;
}

Befehlsergebnis SicherungLaden(const std::optional<std::string>& sicherung,
                               const std::optional<std::string>& dialogName) {
  State& s = state();
  if (!s.enterprise.BetriebOffen || Abgebrochen(sicherung) || Abgebrochen(dialogName)) return Nichts();
  // The backup pair stays in locals: the state names it nowhere, so a failure keeps the
  // open enterprise open and nothing ever writes into the backup.
  const std::string quelleM = *sicherung;
  const std::string quelleT = data::Zwillingspfad(quelleM, ".TSD");
  const Zielpaar ziel = ZielpaarVon(*dialogName);
  if (NameZuLang(ziel)) return Hinweis(data::kNameZuLang);
  if (std::optional<Befehlsergebnis> m = Mehrdeutig(kNichtGeladen, {Programmschreibweise(quelleM, ".TSD")})) return *m;
  if (std::optional<Befehlsergebnis> m = ZielpaarMehrdeutig(kNichtGeladen, *dialogName)) return *m;
  // The backup pair passes the checks of an enterprise pair before anything is written or
  // replaced: a damaged backup never replaces the open enterprise, nor becomes a pair that
  // cannot be opened. A missing file is left to the copy, which says so.
  std::vector<db::WholeRead> gelesen;
  if (sys::NameTaken(quelleM) && sys::NameTaken(quelleT)) {
    if (std::optional<Befehlsergebnis> ungueltig = PaarUngueltig(kNichtGeladen, {quelleM, quelleT}, &gelesen))
      return *ungueltig;
  }
  if (!EinstellungenSichernOderFragen(kSicherungLaden, data::kTrotzdemLaden)) return Nichts();
  data::Platzierungsfehler fehler;
  if (!PaarKopieren(kSicherungsdateiLaden, {quelleM, quelleT}, std::move(gelesen), ziel, &fehler))
    return NichtPlatziert(kNichtGeladen, fehler);
  s.enterprise.AktuellerBetrieb = ziel.z;
  s.enterprise.TolvarDatenbankPfad = ziel.z2;
  s.enterprise.BetriebOffen = false;
  Befehlsergebnis ergebnis;
  ergebnis.hauptfensterNeuLaden = true;
  return ergebnis;
}

namespace {

const data::Dateibefehl& kSicherungsdateiErstellen =
    data::DateibefehlDeklarieren({.befehl = "Sicherungsdatei erstellen",
                                  .quelle = "the open pair (Morvin5, Tolvar)",
                                  .ziel = "the backup pair .MSD and .TSD in the backup folder",
                                  .vorgang = data::Vorgang::Speichern});

// Copies the open pair `offen`, as its check read it whole, onto the backup pair in `ordner` and
// stamps the ".TSD" before it replaces anything.
Befehlsergebnis SicherungSchreiben(const std::string& ordner, const data::Sicherungsnamen& namen,
                                   const std::vector<db::WholeRead>& offen) {
  data::Platzierungsfehler fehler;
  // The stamp is written in the commit of the copy.
  const data::Feld stempel{1, "BetriebEinstellungen", "LetzteAenderung", base::GeneralDateText(base::Now())};
  if (!PaarErsetzen(kSicherungsdateiErstellen, offen,
                    {data::Schreibweise(sys::JoinPath(ordner, namen.morvin5)),
                     data::Schreibweise(sys::JoinPath(ordner, namen.tolvar))},
                    {stempel}, &fehler))
    return NichtPlatziert(kNichtErstellt, fehler);
  return Erfolg();
}

}  // namespace

Befehlsergebnis BetriebSichern() {
  const State& s = state();
  if (!s.enterprise.BetriebOffen) return Nichts();
  // A pair damaged since it was opened never replaces a sound backup.
  std::vector<db::WholeRead> gelesen;
  if (std::optional<Befehlsergebnis> ungueltig = OffenesPaarUngueltig(kNichtErstellt, &gelesen)) return *ungueltig;
  const data::Sicherungsnamen namen = data::SicherungsnamenVon(s.enterprise.AktuellerBetrieb);
  const std::string ordner = data::InstallPath(data::kSicherungsordner);
  std::string fehler;
  if (!sys::CreateFolder(ordner, &fehler)) return SicherungNichtErstellt(fehler);
  if (std::optional<Befehlsergebnis> m =
          Mehrdeutig(kNichtErstellt, {sys::JoinPath(ordner, namen.morvin5), sys::JoinPath(ordner, namen.tolvar)}))
    return *m;
  // A name of the backup pair that is no regular file is neither asked about nor replaced.
  for (const std::string& name : {namen.morvin5, namen.tolvar}) {
    const std::string ziel = data::Schreibweise(sys::JoinPath(ordner, name));
    const data::Datenbank art = name == namen.morvin5 ? data::Datenbank::Morvin5 : data::Datenbank::Tolvar;
    if (sys::IsSpecialFile(ziel))
      return NichtPlatziert(kNichtErstellt, {art, ziel, std::string(sys::kKeineGewoehnlicheDatei)});
  }
  // Only the ".TSD" decides whether a backup exists (".tsd" too, as renamed outside the program).
  if (sys::FileExists(data::Schreibweise(sys::JoinPath(ordner, namen.tolvar))))
    return SicherungErsetzen(ordner, namen, gelesen);
  return SicherungSchreiben(ordner, namen, gelesen);
}

Befehlsergebnis SicherungErsetzen(const std::string& ordner, const data::Sicherungsnamen& namen,
                                  const std::vector<db::WholeRead>& offen) {
  const std::string tsd = data::Schreibweise(sys::JoinPath(ordner, namen.tolvar));
  // The stamp of the old backup; nullopt when it fails the checks of a Tolvar-Datenbank or
  // has no settings row, so that it shows no stamp.
  std::optional<std::string> stempel;
  std::string maengel = mdlFehler::DateiMaengel(tsd, data::Datenbank::Tolvar);
  if (maengel.empty()) {
    // A stamp that fails to read is damage the question names: it is not said on its own.
    const db::DamageLeftToCheck selbstGenannt;
    std::string grund;
    std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::Tolvar, tsd, &grund);
    db::Rows rs = database ? database->OpenTable("BetriebEinstellungen") : db::Rows();
    if (database && !rs.ok()) grund = rs.error();
    if (sys::Belegt(grund)) {
      maengel = mdlFehler::Einzelheiten(data::Datenbank::Tolvar, tsd, std::string(sys::kDateiBelegt));
    } else if (rs.ok() && rs.RecordCount() > 0) {
      rs.MoveFirst();
      stempel = rs.Field("LetzteAenderung").text();
    }
  }
  // An old backup another program holds is not damaged, and cannot be replaced now: the command
  // ends before the question.
  if (mdlFehler::DateiBelegt(maengel))
    return Mit(std::string(kNichtErstellt) + "\n\n" + maengel, MessageStyle::Critical, data::kLaufzeitfehlerTitel);
  constexpr std::string_view kErsetzen = " Soll diese Sicherungsdatei mit der aktuellen Datei ersetzt werden?";
  // A damaged old backup is named and may be replaced, so it never blocks a new one.
  const std::string frage =
      stempel
          ? "Von diesem Betrieb existiert eine Sicherungsdatei vom " + *stempel + "\n\r\n\r" + std::string(kErsetzen)
          : "Die vorhandene Sicherungsdatei \"" + sys::FileNameOf(tsd) + "\" ist beschädigt." + std::string(kErsetzen);
  if (!data::AskYesNo(frage, data::kMeldungTitel)) return Nichts();
  return SicherungSchreiben(ordner, namen, offen);
}

Befehlsergebnis ErgebnisdatenbankAnlegen(const std::optional<std::string>& dialogName) {
  const State& s = state();
  if (!s.enterprise.BetriebOffen || Abgebrochen(dialogName)) return Nichts();
  const std::string gewaehlt = data::Zieldatei(*dialogName);
  if (sys::NameTooLong(gewaehlt)) return Hinweis(data::kNameZuLang);
  // The target as the other commands take it: the name as typed, else its one twin of another
  // letter case, which is then the file the replace question asks about.
  if (std::optional<Befehlsergebnis> m = Mehrdeutig(kNichtAngelegt, {gewaehlt})) return *m;
  const std::string zieldatei = data::Schreibweise(gewaehlt);
  const EinstellungenSatz& e = s.enterprise.AktuelleEinstellungen;
  for (const std::string& inBenutzung :
       {s.enterprise.AktuellerBetrieb, s.enterprise.TolvarDatenbankPfad, data::InstallPath(data::kSystemdatenbank),
        e.MaterialPfad, e.VantelPfad, e.KlimaPfad}) {
    if (sys::SameFile(zieldatei, inBenutzung)) return Hinweis(data::kDateiInBenutzung);
  }
  const std::string vorlage = data::InstallPath(data::kVorlageErgebnisse);
  if (!sys::FileExists(vorlage)) return Laufzeitfehler(NichtGefunden(vorlage));
  // Before the replace question: nothing is asked or replaced for a damaged template.
  std::string fehler;
  if (!VorlagePruefen(data::kVorlageErgebnisse, data::Datenbank::Ergebnis, &fehler))
    return Mit(fehler, MessageStyle::Critical, data::kMeldungTitel);
  if (sys::FileExists(zieldatei)) return ErgebnisdatenbankErsetzen(zieldatei);
  return ErgebnisvorlageKopieren(zieldatei);
}

Befehlsergebnis ErgebnisdatenbankErsetzen(const std::string& zieldatei) {
  const std::string frage = std::string("Eine Ergebnisdatenbank unter diesem Namen besteht bereits.") + "\n\r\n\r" +
                            " Soll diese Datei ersetzt werden?";
  if (!data::AskYesNo(frage, data::kMeldungTitel)) return Nichts();
  return ErgebnisvorlageKopieren(zieldatei);
}

}  // namespace tolvar::mdlDatenbank
