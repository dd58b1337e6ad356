/*
 * Moves the one SystemInfo row of the system database (the open enterprise and two colours)
 * between that database and the shared state. SystemInfoLesen fills the state and records the
 * colours it read in FarbenStand. Schreiben compares each colour with FarbenStand, so that only a
 * colour changed since then is written. It runs through data::Schreiben with a declared Schreiber
 * that carries the command and its failure text. The in-memory colours and FarbenStand are updated
 * only in the callback that follows a successful write.
 */
#include "data/mdlDatenbank_systeminfo.h"

#include <memory>
#include <string>

#include "base/values.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlDatenbank {

namespace {
constexpr std::string_view kTabelle = "SystemInfo";
}  // namespace

bool SystemInfoLesen() {
  State& s = state();
  // Reset first, so every early return leaves no current enterprise and no read colours behind.
  s.enterprise.AktuellerBetrieb = std::string(data::kKeinAktuellerBetrieb);
  s.windows.FarbenStand.reset();
  std::unique_ptr<const db::Database> database = data::Oeffnen(data::Datenbank::System);
  if (!database) return false;
  db::Rows rs = database->OpenTable(kTabelle);
  if (!rs.ok() || rs.RecordCount() == 0) return false;
  rs.MoveFirst();
  s.enterprise.AktuellerBetrieb = rs.Field("AktuellerBetrieb").text();
  // integerOr keeps the colour already in memory when the field yields no integer.
  s.windows.FarbeTolvar = static_cast<int>(rs.Field("FarbeTolvar").integerOr(s.windows.FarbeTolvar));
  s.windows.FarbeMorvin = static_cast<int>(rs.Field("FarbeMorvin").integerOr(s.windows.FarbeMorvin));
  // This pair is the baseline Schreiben compares against to decide which colour fields to write.
  s.windows.FarbenStand = WindowState::GeleseneFarben{s.windows.FarbeTolvar, s.windows.FarbeMorvin};
  return true;
}

namespace {

const data::Schreiber& kBeenden = data::Deklarieren(
    {.befehl = "Betrieb: Beenden (geöffneter Betrieb und Farbeinstellung)",
     .datei = data::Datenbank::System,
     .fehlertext = "Der geöffnete Betrieb und die Farbeinstellung konnten nicht gespeichert werden."});
const data::Schreiber& kFarbe =
    data::Deklarieren({.befehl = "Einstellungen, Tolvar-System: Farbeinstellung speichern",
                       .datei = data::Datenbank::System,
                       .fehlertext = "Die Farbeinstellung konnte nicht gespeichert werden."});

// Writes the row with the colours given; only after the commit are they the colours in memory
// and the ones last written.
bool Schreiben(const data::Schreiber& schreiber, int farbeTolvar, int farbeMorvin, std::string* meldung) {
  State& s = state();
  return data::Schreiben(
      schreiber,
      [&](data::Schreibvorgang& v) {
        const auto& stand = s.windows.FarbenStand;
        std::string grund;
        const bool ok = db::WriteSingleRow(
            v.Datenbank(), kTabelle,
            [&](db::Recordset& rs) {
              // A new row takes both colours; otherwise only a colour this program changed.
              const bool alle = !stand || rs.RecordCount() == 0;
              // Example: the row was read with Tolvar 3 and Tolvar is now 5, so it is written; an
              // unchanged Morvin is left untouched in the row.
              const bool tolvar = alle || stand->tolvar != farbeTolvar;
              const bool morvin = alle || stand->morvin != farbeMorvin;
              return rs.SetField("AktuellerBetrieb", s.enterprise.AktuellerBetrieb) &&
                     (!tolvar || rs.SetField("FarbeTolvar", farbeTolvar)) &&
                     (!morvin || rs.SetField("FarbeMorvin", farbeMorvin)) &&
                     rs.SetField("LetzteAenderung", base::GeneralDateText(base::Now()));
            },
            &grund);
        // A failed row write is handed to the Schreibvorgang with its cause; that call's result
        // becomes the result.
        return ok || v.Fehler(grund);
      },
      [&] {
        // Runs only after the write succeeded, so a refused write leaves memory as it was.
        s.windows.FarbeTolvar = farbeTolvar;
        s.windows.FarbeMorvin = farbeMorvin;
        s.windows.FarbenStand = WindowState::GeleseneFarben{farbeTolvar, farbeMorvin};
      },
      {}, meldung);
}

}  // namespace

bool SystemInfoSchreiben(std::string* meldung) {
  const State& s = state();
  // At Beenden the colours already in memory are written; a colour changed since it was read is
  // written.
  return Schreiben(kBeenden, s.windows.FarbeTolvar, s.windows.FarbeMorvin, meldung);
}

// With a null meldung the failure is shown instead of returned.
bool SystemInfoSichern() { return SystemInfoSchreiben(nullptr); }

bool FarbenSichern(int farbeTolvar, int farbeMorvin) { return Schreiben(kFarbe, farbeTolvar, farbeMorvin, nullptr); }

}  // namespace tolvar::mdlDatenbank
