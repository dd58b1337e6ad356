/*
 * Passes each calculator's result to the settings windows through a one-line text file below the
 * installation folder. The file's path is built from the calculator's sheet name.
 * ErgebnisSchreiben and ErgebnisLeeren write that file, and ErgebnisLesen takes its first line and
 * empties it straight away. The three ...Uebernehmen functions turn that line into an Uebergabe
 * that names the receiving field. The overheads result also reads the shared window state to
 * choose between a grid row and the overheads box.
 */
#include "settings/mdlExcel.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/state.h"

namespace tolvar::mdlExcel {

std::string Blattname(Rechner rechner) {
  switch (rechner) {
    case Rechner::Lohnkosten:
      return "Lohnkosten";
    case Rechner::Gemeinkosten:
      return "Gemeinkosten";
    case Rechner::Maschinenkosten:
      return "Maschinenkosten";
  }
  // Reached only for a value outside the enum; the sheet name is then empty and the result path
  // ends in "\Excel\.txt".
  return "";
}

std::string ErgebnisdateiPfad(Rechner rechner) { return data::InstallPath("\\Excel\\" + Blattname(rechner) + ".txt"); }

std::string ArbeitsmappePfad() { return data::InstallPath("\\Excel\\Tolvar.xls"); }

std::string MeldungKeinRechner() {
  return "Um diese Funktion nutzen zu können, muss auf Ihrem Rechner mindestens MS-Excel 97 "
         "installiert sein";
}

bool ErgebnisSchreiben(Rechner rechner, const std::string& wert, std::string* fehler) {
  const std::string zeile = wert + "\n";
  // errno is cleared first, so a failure that sets no errno, such as a short fwrite, is reported
  // as EIO rather than as a stale code.
  errno = 0;
  std::FILE* datei = std::fopen(ErgebnisdateiPfad(rechner).c_str(), "wb");
  bool ok = datei != nullptr && std::fwrite(zeile.data(), 1, zeile.size(), datei) == zeile.size();
  // fclose runs whenever the file was opened, even after a failed write, and a failed close also
  // makes the call fail.
  if (datei != nullptr) ok = std::fclose(datei) == 0 && ok;
  if (!ok && fehler != nullptr) *fehler = std::strerror(errno != 0 ? errno : EIO);
  return ok;
}

// Writes the line "\n" alone, which ErgebnisLesen later reads as no result.
bool ErgebnisLeeren(Rechner rechner, std::string* fehler) { return ErgebnisSchreiben(rechner, "", fehler); }

std::string MeldungErgebnisdatei(std::string_view was, Rechner rechner, std::string_view fehler) {
  return data::Dateifehler(was, "Ergebnisdatei", ErgebnisdateiPfad(rechner), fehler);
}

std::optional<std::string> ErgebnisLesen(Rechner rechner) {
  const std::string pfad = ErgebnisdateiPfad(rechner);
  std::string zeile;
  {
    std::ifstream in(pfad, std::ios::binary);
    // A missing or unreadable file means no result, and the file is then not emptied.
    if (!in) return std::nullopt;
    // An empty file yields no line, so zeile is cleared and the call ends in nullopt after the
    // file has been emptied.
    if (!std::getline(in, zeile)) zeile.clear();
  }
  // Emptied after reading, so the same result is never taken twice.
  ErgebnisLeeren(rechner);
  // Drops a leading three-byte UTF-8 byte-order mark before the line ends are trimmed.
  if (zeile.rfind("\xEF\xBB\xBF", 0) == 0) zeile.erase(0, 3);
  while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == '\n')) zeile.pop_back();
  // A line made only of line ends counts as no result.
  if (zeile.empty()) return std::nullopt;
  return zeile;
}

std::optional<Uebergabe> LohnErgebnisUebernehmen(bool neu) {
  const std::optional<std::string> zeile = ErgebnisLesen(Rechner::Lohnkosten);
  if (!zeile) return std::nullopt;
  const std::optional<double> wert = base::ParseNumber(*zeile);
  // A line that is no number is quoted in the check message and discarded; the file is already
  // emptied, so that line is not offered again.
  if (!wert) {
    mdlFehler::MeldungWertePruefen(*zeile);
    return std::nullopt;
  }
  // The parsed number is reformatted with two decimals, and row 0 because no grid row is meant.
  return Uebergabe{neu ? Ziel::LohnNeu : Ziel::LohnBearbeiten, base::Format(*wert, "0.00"), 0};
}

std::optional<Uebergabe> GemeinkostenErgebnisUebernehmen() {
  const std::optional<std::string> zeile = ErgebnisLesen(Rechner::Gemeinkosten);
  if (!zeile) return std::nullopt;
  const State& st = state();
  // While the per-site grid is the target, the row that GemeinkostenAblegen stored decides where
  // the value goes.
  if (st.windows.StandortTabelleAktiv) {
    // No data row aimed at (a drop that placed nothing): the header row takes no value.
    if (st.windows.StandortTabelleZeile <= 0) return std::nullopt;
    return Uebergabe{Ziel::GemeinkostenZeile, *zeile, st.windows.StandortTabelleZeile};
  }
  return Uebergabe{Ziel::Gemeinkosten, *zeile, 0};
}

std::optional<Uebergabe> MaschinenkostenErgebnisUebernehmen() {
  const std::optional<std::string> zeile = ErgebnisLesen(Rechner::Maschinenkosten);
  if (!zeile) return std::nullopt;
  return Uebergabe{Ziel::Maschinenpreis, *zeile, 0};
}

}  // namespace tolvar::mdlExcel
