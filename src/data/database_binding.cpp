/*
 * Maps the database names windows declare to the files in use now, read from the enterprise state
 * and its current settings row. DatenbankZustand builds a text from each file's resolved path and
 * its DateiStand count, so comparing two texts tells whether rows came from other files;
 * DatenbankVon maps a path back to its name.
 */
#include "data/database_binding.h"

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "data/messages.h"
#include "data/state.h"

namespace tolvar::data {

namespace {

bool Gleich(const std::string& a, const std::string& b) {
  // An empty path is no file in use, so it matches nothing, not even another empty path.
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  // When equivalent fails, as for a file that does not exist, the paths are compared as written
  // after normalising: "a/./b.db" equals "a/b.db".
  return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

// A file's part of a state: its path as the file system resolves it, and its renewals.
std::string Zustand(const std::string& pfad) {
  // An unset file still adds its separator, so the two parts of a pair stay apart.
  if (pfad.empty()) return "|";
  std::error_code ec;
  std::filesystem::path datei = std::filesystem::weakly_canonical(pfad, ec);
  if (ec) datei = std::filesystem::path(pfad).lexically_normal();
  return datei.string() + "#" + std::to_string(DateiStand(pfad)) + "|";
}

}  // namespace

std::string DatenbankZustand(std::string_view name) {
  const State& s = state();
  const EinstellungenSatz& e = s.enterprise.AktuelleEinstellungen;
  if (name == kBetriebsdatenbank)
    return Zustand(s.enterprise.AktuellerBetrieb) + Zustand(s.enterprise.TolvarDatenbankPfad);
  if (name == kErgebnisdatenbank) return Zustand(e.Ergebnisdatenbank);
  if (name == kMaterialdatenbank) return Zustand(e.MaterialPfad);
  if (name == kHeizmodell) return Zustand(e.VantelPfad) + Zustand(e.KlimaPfad);
  return {};
}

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
