/*
 * Keeps one row per database kind: its display name and where its path comes from, either a member
 * of the enterprise state, a member of the current settings row, or a fixed file under the
 * installation folder. The static checks tie the rows to the order of base::Datenbank, which
 * Eintrag relies on. Pfad resolves a kind from the shared state, and the state text, the "Name:
 * path" lines and the lookup from a path build on it.
 */
#include "data/databases.h"

#include <array>
#include <filesystem>

#include "data/messages.h"
#include "data/paths.h"
#include "data/state.h"
#include "platform/sys/files.h"

namespace tolvar::data {

namespace {

constexpr auto kDatenbanken = std::to_array<Datenbankeintrag>({
    {Datenbank::Morvin5, "Morvin5-Datenbank", &EnterpriseState::AktuellerBetrieb, nullptr, {}, false},
    {Datenbank::Tolvar, "Tolvar-Datenbank", &EnterpriseState::TolvarDatenbankPfad, nullptr, {}, false},
    {Datenbank::Material, "Materialdatenbank", nullptr, &EinstellungenSatz::MaterialPfad, kStandardMaterialdatenbank,
     true},
    {Datenbank::Vantel, "Vanteldatenbank", nullptr, &EinstellungenSatz::VantelPfad, kStandardVanteldatenbank, true},
    {Datenbank::Wetter, "Wetterdatenbank", nullptr, &EinstellungenSatz::KlimaPfad, kStandardWetterdatenbank, true},
    {Datenbank::Stationen, "Stationsdatenbank", nullptr, nullptr, kStationsdatenbank, true},
    {Datenbank::Ergebnis, "Ergebnisdatenbank", nullptr, &EinstellungenSatz::Ergebnisdatenbank,
     kStandardErgebnisdatenbank, false},
    {Datenbank::System, "Systemdatenbank", nullptr, nullptr, kSystemdatenbank, false},
});

// Eintrag indexes the array by the enum value without a check, so a missing or misplaced row would
// yield another database's entry; these asserts stop that when compiling.
static_assert(kDatenbanken.size() == base::kAnzahlDatenbanken, "one row per value of base::Datenbank");

constexpr bool InDerReihe() {
  for (std::size_t i = 0; i < kDatenbanken.size(); ++i) {
    if (kDatenbanken[i].datenbank != base::kAlleDatenbanken[i]) return false;
  }
  return true;
}
static_assert(InDerReihe(), "one row per database, in the order of base::Datenbank");

// A row names one place of its path at most: a field of the enterprise, a field of the settings
// row, or else its fixed place below the installation folder.
constexpr bool EinOrtJeZeile() {
  for (const Datenbankeintrag& eintrag : kDatenbanken) {
    if (eintrag.betrieb != nullptr && eintrag.einstellung != nullptr) return false;
    if (eintrag.betrieb == nullptr && eintrag.einstellung == nullptr && eintrag.standard.empty()) return false;
  }
  return true;
}
static_assert(EinOrtJeZeile(), "each row names where its path comes from");

}  // namespace

const Datenbankeintrag& Eintrag(Datenbank datenbank) { return kDatenbanken[static_cast<std::size_t>(datenbank)]; }

std::string_view Name(Datenbank datenbank) { return Eintrag(datenbank).name; }

std::string Dateiangabe(Datenbank datenbank, const std::string& pfad) {
  return std::string(Name(datenbank)) + ": " + pfad;
}

bool IstDateiangabe(std::string_view zeile) {
  for (const Datenbankeintrag& eintrag : kDatenbanken) {
    // The ": " must follow a row's name directly: "Tolvar-Datenbank: x.db" matches,
    // "Tolvar-Datenbankx: x.db" does not.
    if (zeile.starts_with(eintrag.name) && zeile.substr(eintrag.name.size()).starts_with(": ")) return true;
  }
  return false;
}

std::string Pfad(Datenbank datenbank) {
  const Datenbankeintrag& eintrag = Eintrag(datenbank);
  const EnterpriseState& e = state().enterprise;
  if (eintrag.betrieb != nullptr) return e.*eintrag.betrieb;
  // A settings field is taken even when empty; the fixed file is used only by rows with neither
  // pointer, such as Stationen and System.
  if (eintrag.einstellung != nullptr) return e.AktuelleEinstellungen.*eintrag.einstellung;
  return InstallPath(eintrag.standard);
}

void EinstellungsPfadeUebernehmen(EinstellungenSatz& nach, const EinstellungenSatz& von) {
  for (const Datenbankeintrag& eintrag : kDatenbanken) {
    // Only the path fields of the settings rows (Material, Vantel, Wetter, Ergebnis) are copied;
    // the rest of nach stays.
    if (eintrag.einstellung != nullptr) nach.*eintrag.einstellung = von.*eintrag.einstellung;
  }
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
    // The first kind in enum order whose path is the same file wins, so if two kinds share a file
    // the earlier one is named.
    if (sys::SameFile(Pfad(datenbank), pfad)) return datenbank;
  }
  return std::nullopt;
}

}  // namespace tolvar::data
