#include "data/databases.h"

#include <array>
#include <filesystem>

#include "data/messages.h"
#include "data/paths.h"
#include "data/state.h"
#include "platform/sys/files.h"

namespace tolvar::data {

namespace {

constexpr std::array<Datenbankeintrag, base::kAlleDatenbanken.size()> kDatenbanken = {{
    {Datenbank::Morvin5, "Morvin5-Datenbank", Herkunft::Betrieb, {}, {}, false},
    {Datenbank::Tolvar, "Tolvar-Datenbank", Herkunft::Betrieb, {}, {}, false},
    {Datenbank::Material, "Materialdatenbank", Herkunft::Einstellungen, "MaterialPfad", kStandardMaterialdatenbank,
     true},
    {Datenbank::Vantel, "Vanteldatenbank", Herkunft::Einstellungen, "VantelPfad", kStandardVanteldatenbank, true},
    {Datenbank::Wetter, "Wetterdatenbank", Herkunft::Einstellungen, "KlimaPfad", kStandardWetterdatenbank, true},
    {Datenbank::Stationen, "Stationsdatenbank", Herkunft::Installation, {}, kStationsdatenbank, true},
    {Datenbank::Ergebnis, "Ergebnisdatenbank", Herkunft::Einstellungen, "Ergebnisdatenbank", kStandardErgebnisdatenbank,
     false},
    {Datenbank::System, "Systemdatenbank", Herkunft::Installation, {}, kSystemdatenbank, false},
}};

constexpr bool InDerReihe() {
  for (std::size_t i = 0; i < kDatenbanken.size(); ++i) {
    if (kDatenbanken[i].datenbank != base::kAlleDatenbanken[i]) return false;
  }
  return true;
}
static_assert(InDerReihe(), "one row per database, in the order of base::Datenbank");

}  // namespace

const Datenbankeintrag& Eintrag(Datenbank datenbank) { return kDatenbanken[static_cast<std::size_t>(datenbank)]; }

std::string_view Name(Datenbank datenbank) { return Eintrag(datenbank).name; }

std::string Dateiangabe(Datenbank datenbank, const std::string& pfad) {
  return std::string(Name(datenbank)) + ": " + pfad;
}

bool IstDateiangabe(std::string_view zeile) {
  for (const Datenbankeintrag& eintrag : kDatenbanken) {
    if (zeile.starts_with(eintrag.name) && zeile.substr(eintrag.name.size()).starts_with(": ")) return true;
  }
  return false;
}

std::string Pfad(Datenbank datenbank) {
  const EnterpriseState& e = state().enterprise;
  const EinstellungenSatz& einstellungen = e.AktuelleEinstellungen;
  switch (datenbank) {
    case Datenbank::Morvin5:
      return e.AktuellerBetrieb;
    case Datenbank::Tolvar:
      return e.TolvarDatenbankPfad;
    case Datenbank::Material:
      return einstellungen.MaterialPfad;
    case Datenbank::Vantel:
      return einstellungen.VantelPfad;
    case Datenbank::Wetter:
      return einstellungen.KlimaPfad;
    case Datenbank::Ergebnis:
      return einstellungen.Ergebnisdatenbank;
    case Datenbank::Stationen:
    case Datenbank::System:
      return InstallPath(Eintrag(datenbank).standard);
  }
  return {};
}

std::string DatenbankZustand(Datenbank datenbank) {
  const std::string pfad = Pfad(datenbank);
  if (pfad.empty()) return "|";
  std::error_code ec;
  std::filesystem::path datei = std::filesystem::weakly_canonical(pfad, ec);
  if (ec) datei = std::filesystem::path(pfad).lexically_normal();
  return datei.string() + "#" + std::to_string(DateiStand(pfad)) + "|";
}

std::optional<Datenbank> DatenbankVon(const std::string& pfad) {
  for (const Datenbank datenbank : base::kAlleDatenbanken) {
    if (sys::SameFile(Pfad(datenbank), pfad)) return datenbank;
  }
  return std::nullopt;
}

}  // namespace tolvar::data
