#include "data/messages.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <utility>

#include "data/mdlFehler_bereitstellen.h"
#include "data/state.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace tolvar::data {

namespace {

// Without a windows layer (tools, tests that set no sink) messages still reach the user.
class StderrSink : public MessageSink {
 public:
  void Show(std::string_view text, MessageStyle, std::string_view title) override {
    std::cerr << title << ": " << text << '\n';
  }
  bool AskYesNo(std::string_view text, std::string_view title, bool /*questionIcon*/) override {
    std::cerr << title << ": " << text << " -> Nein\n";
    return false;
  }
};

StderrSink& DefaultSink() {
  static StderrSink sink;
  return sink;
}

MessageSink*& Current() {
  static MessageSink* sink = nullptr;
  return sink;
}

BeschaedigungenSammeln*& Sammler() {
  static BeschaedigungenSammeln* sammler = nullptr;
  return sammler;
}

// What a message on the damaged file at `path` tells the user to do, by the file's kind: the
// backup holds the enterprise's pair of databases; the result database and the material and
// heating-model databases are chosen in the settings; any other file is only said.
std::string NichtMehrGeoeffnet(const std::string& path) {
  const EnterpriseState& e = state().enterprise;
  const EinstellungenSatz& einstellungen = e.AktuelleEinstellungen;
  std::string text = "Sie wird in dieser Sitzung nicht mehr geöffnet";
  if (sys::SameFile(e.AktuellerBetrieb, path) || sys::SameFile(e.TolvarDatenbankPfad, path)) {
    return text + "; bitte stellen Sie eine Sicherung wieder her.";
  }
  if (sys::SameFile(einstellungen.Ergebnisdatenbank, path)) {
    return text +
           "; bitte wählen Sie in den Einstellungen eine andere Ergebnisdatenbank oder legen Sie mit \"Neue "
           "Ergebnisdatenbank anlegen\" eine neue an.";
  }
  if (sys::SameFile(einstellungen.MaterialPfad, path) || sys::SameFile(einstellungen.VantelPfad, path)) {
    return text + "; bitte wählen Sie in den Einstellungen unter \"Datenbanken\" eine andere.";
  }
  return text + ".";
}

// The cause of the damage `error` of the file at `path` in German and that the file is not
// opened again, with what to do.
std::string NichtMehrGeoeffnetWeil(const std::string& path, const std::string& error) {
  const std::string ursache = sys::Fehlermeldung("", error);
  return ursache + (ursache.empty() ? "" : " ") + NichtMehrGeoeffnet(path);
}

// The message of a damaged file, said on its own.
std::string BeschaedigtText(const std::string& path, const std::string& error) {
  return sys::Fehlermeldung(
      "Die Datenbank \"" + path + "\" kann nicht vollständig gelesen werden. " + NichtMehrGeoeffnet(path), error);
}

// A damaged page met while rows are read, or a file found cut short or no database when it is
// opened: the rows read are not the table's rows. A database of the program's own in its
// shipped place is restored from the shipped tree as at opening; any other file is said once
// and opened no more in this run, so nothing more is read from it or written into it.
void BeschaedigtMelden(const std::string& path, const std::string& error) {
  if (mdlFehler::WaehrendDesLaufsWiederherstellen(path, error)) return;
  db::BlockFile(path);
  if (!state().enterprise.GemeldeteLesefehler.insert("beschädigt|" + path).second) return;
  state().enterprise.GesagteBeschaedigungen[path] = error;
  if (BeschaedigungenSammeln::Halten(path, error)) return;
  ShowCritical(BeschaedigtText(path, error));
}

// How often each file was put in place anew in this run, by its normalised path.
std::map<std::filesystem::path, std::uint64_t>& Erneuerungen() {
  static std::map<std::filesystem::path, std::uint64_t> erneuerungen;
  return erneuerungen;
}

// The one told of each file put in place anew (SetErneuertHandler).
ErneuertHandler& ErneuertBehandlung() {
  static ErneuertHandler handler = nullptr;
  return handler;
}

}  // namespace

std::uint64_t DateiStand(const std::string& pfad) {
  if (pfad.empty()) return 0;
  const auto it = Erneuerungen().find(std::filesystem::path(pfad).lexically_normal());
  return it == Erneuerungen().end() ? 0 : it->second;
}

void BeschaedigungMeldenEinrichten() { db::SetDamageReporter(&BeschaedigtMelden); }

ErneuertHandler SetErneuertHandler(ErneuertHandler handler) { return std::exchange(ErneuertBehandlung(), handler); }

void DateiGewechselt(const std::string& pfad) {
  if (ErneuertBehandlung() != nullptr) ErneuertBehandlung()(pfad, nullptr);
}

void DateiErneuert(const std::string& pfad, const Dateibefehl* befehl) {
  if (pfad.empty()) return;
  ++Erneuerungen()[std::filesystem::path(pfad).lexically_normal()];
  db::UnblockFile(pfad);
  // The marks of the file: "beschädigt|<file>" of damage said, "<file>|<table>" of a table
  // read in part. Those of the program's own databases restored in this run stay.
  const std::filesystem::path datei = std::filesystem::path(pfad).lexically_normal();
  const auto vonDatei = [&datei](const std::string& markierung) {
    constexpr std::string_view kBeschaedigt = "beschädigt|";
    if (markierung.starts_with(kBeschaedigt))
      return std::filesystem::path(markierung.substr(kBeschaedigt.size())).lexically_normal() == datei;
    const std::size_t trenner = markierung.rfind('|');
    return trenner != std::string::npos &&
           std::filesystem::path(markierung.substr(0, trenner)).lexically_normal() == datei;
  };
  std::erase_if(state().enterprise.GemeldeteLesefehler, vonDatei);
  std::erase_if(state().enterprise.GesagteBeschaedigungen, [&datei](const auto& eintrag) {
    return std::filesystem::path(eintrag.first).lexically_normal() == datei;
  });
  if (ErneuertBehandlung() != nullptr) ErneuertBehandlung()(pfad, befehl);
}

BeschaedigungenSammeln::BeschaedigungenSammeln() : aeusserer_(Sammler()) { Sammler() = this; }

BeschaedigungenSammeln::~BeschaedigungenSammeln() {
  Sammler() = aeusserer_;
  for (const Gehalten& g : gehalten_) ShowCritical(BeschaedigtText(g.pfad, g.fehler));
}

std::string BeschaedigungenSammeln::Nehmen(const std::string& pfad) {
  const auto gleich = [&pfad](const Gehalten& g) { return sys::SameFile(g.pfad, pfad); };
  const auto it = std::find_if(gehalten_.begin(), gehalten_.end(), gleich);
  if (pfad.empty() || it == gehalten_.end()) return {};
  const std::string fehler = std::move(it->fehler);
  gehalten_.erase(it);
  return NichtMehrGeoeffnetWeil(pfad, fehler);
}

bool BeschaedigungenSammeln::Haelt(const std::string& pfad) const {
  return !pfad.empty() && std::any_of(gehalten_.begin(), gehalten_.end(),
                                      [&pfad](const Gehalten& g) { return sys::SameFile(g.pfad, pfad); });
}

bool BeschaedigungenSammeln::Halten(const std::string& pfad, const std::string& fehler) {
  if (Sammler() == nullptr) return false;
  Sammler()->gehalten_.push_back({pfad, fehler});
  return true;
}

std::string GesagteBeschaedigung(const std::string& pfad) {
  constexpr std::string_view kBeschaedigt = "beschädigt|";
  const EnterpriseState& e = state().enterprise;
  for (auto it = e.GemeldeteLesefehler.lower_bound(std::string(kBeschaedigt));
       it != e.GemeldeteLesefehler.end() && it->starts_with(kBeschaedigt); ++it) {
    const std::string datei = it->substr(kBeschaedigt.size());
    if (!sys::SameFile(datei, pfad)) continue;
    const auto fehler = e.GesagteBeschaedigungen.find(datei);
    return NichtMehrGeoeffnetWeil(pfad, fehler == e.GesagteBeschaedigungen.end() ? std::string() : fehler->second);
  }
  return {};
}

MessageSink& CurrentMessageSink() {
  MessageSink* sink = Current();
  return sink != nullptr ? *sink : DefaultSink();
}

MessageSink* SetMessageSink(MessageSink* sink) {
  MessageSink* previous = Current();
  Current() = sink;
  BeschaedigungMeldenEinrichten();
  return previous;
}

std::string Dateifehler(std::string_view was, std::string_view bezeichnung, const std::string& pfad,
                        std::string_view grund) {
  std::string ursache = sys::UrsacheAufDeutsch(grund);
  if (ursache.empty()) return sys::Fehlermeldung(was, grund);
  // A file whose damage was said fails for that damage: named as it was then.
  if (std::string gesagt = GesagteBeschaedigung(pfad); !gesagt.empty()) ursache = std::move(gesagt);
  return std::string(was) + "\n\n" + std::string(bezeichnung) + ": " + pfad + "\n" + ursache;
}

std::string Datenbankfehler(std::string_view was, Datenbank datenbank, const std::string& pfad,
                            std::string_view grund) {
  return Dateifehler(was, Name(datenbank), pfad, grund);
}

std::string Datenbankfehler(std::string_view was, Datenbank datenbank, const std::string& pfad, std::string_view grund,
                            const std::string& beschaedigt) {
  if (beschaedigt.empty()) return Datenbankfehler(was, datenbank, pfad, grund);
  return std::string(was) + "\n\n" + Dateiangabe(datenbank, pfad) + "\n" + beschaedigt;
}

void ShowCritical(std::string_view text) { CurrentMessageSink().Show(text, MessageStyle::Critical, kMeldungTitel); }

bool AskYesNo(std::string_view text, std::string_view title, bool questionIcon) {
  return CurrentMessageSink().AskYesNo(text, title, questionIcon);
}

}  // namespace tolvar::data
