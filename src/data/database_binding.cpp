#include "data/database_binding.h"

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "data/state.h"

namespace tolvar::data {

namespace {

bool Gleich(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

}  // namespace

std::optional<std::string_view> DatenbankVon(const std::string& pfad) {
  const State& s = state();
  const EinstellungenSatz& e = s.enterprise.AktuelleEinstellungen;
  const std::initializer_list<std::pair<const std::string*, std::string_view>> dateien = {
      {&s.enterprise.AktuellerBetrieb, kBetriebsdatenbank},
      {&s.enterprise.TolvarDatenbankPfad, kBetriebsdatenbank},
      {&e.Ergebnisdatenbank, kErgebnisdatenbank},
      {&e.MaterialPfad, kMaterialdatenbank},
      {&e.VantelPfad, kHeizmodell},
      {&e.KlimaPfad, kHeizmodell},
  };
  for (const auto& [datei, name] : dateien) {
    if (Gleich(*datei, pfad)) return name;
  }
  return std::nullopt;
}

}  // namespace tolvar::data
