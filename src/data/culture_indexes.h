#pragma once
// The indexes on the culture number of the tables that hold every culture's rows, so a
// culture's own rows are found without reading the others. The schema scripts create them in
// new files; an enterprise made before gets them when it opens.

#include <span>
#include <string>
#include <string_view>

namespace tolvar::data {

struct Kulturindex {
  std::string_view name;
  std::string_view tabelle;
  std::string_view spalte;
};

// Taetigkeiten and KulturStandorte of the labour-time database.
std::span<const Kulturindex> Morvin5Indizes();
// KulturPhasen and Material (the culture material rows) of the Tolvar-Datenbank.
std::span<const Kulturindex> TolvarIndizes();

// Creates the indexes the open enterprise's pair lacks (Morvin5Indizes in AktuellerBetrieb,
// TolvarIndizes in TolvarDatenbankPfad) in one run of the runner, both files in one commit;
// run once both have passed their checks. An index holds no data of its own and changes no
// row; a pair that has every index is not written at all, and runs nothing. A pair that
// cannot take them (write-protected, in use, a name taken) stays as it was and is only read
// more slowly: false then, with the runner's message handed back in *meldung (where given)
// and never shown. True when the pair has every index.
bool KulturIndizesAnlegen(std::string* meldung = nullptr);

}  // namespace tolvar::data
