/*
 * Builds the texts of the shared critical messages and hands each to data::ShowCritical. The
 * database messages go through Melden, which appends the detail after a blank line. Their wording
 * depends on whether DateiBelegt recognises the detail as a file held by another program.
 */
#include "data/mdlFehler.h"

#include <string>
#include <string_view>

#include "base/field_rules.h"
#include "data/mdlFehler_datei.h"
#include "data/messages.h"

namespace tolvar::mdlFehler {

void Melden(std::string_view text, const std::string& detail) {
  // Example: text "A" and detail "B" give "A\n\nB"; an empty detail gives "A" alone.
  data::ShowCritical(detail.empty() ? std::string(text) : std::string(text) + "\n\n" + detail);
}

void MeldungWerteFehlen() { data::ShowCritical("Sie haben nicht alle notwendigen Werte eingegeben"); }

void MeldungWertePruefen(std::string_view text) {
  const std::string hinweis = base::Tausenderpunkthinweis(text);
  // The hint is joined with a period only when Tausenderpunkthinweis returns text; otherwise the
  // sentence ends without one.
  data::ShowCritical("Überprüfen Sie bitte Ihre Werte" + (hinweis.empty() ? std::string() : "." + hinweis));
}

void MeldungMorvin5DatenbankUngueltig(const std::string& detail) {
  // The detail decides the wording: a held file reads as one that cannot be opened now, not an
  // invalid one.
  Melden(DateiBelegt(detail) ? "Die ausgewählte Morvin5-Datenbank kann zurzeit nicht geöffnet werden."
                             : "Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden",
         detail);
}

void MeldungTolvarDatenbankUngueltig(const std::string& detail) {
  const std::string_view satz = DateiBelegt(detail) ? "Die Tolvar-Datenbank des Betriebs kann zurzeit nicht geöffnet"
                                                      " werden."
                                                    : "Die Tolvar-Datenbank des Betriebs ist ungültig und kann nicht "
                                                      "geöffnet werden.";
  // Both wordings get the same closing sentence, and the detail follows after a blank line.
  Melden(std::string(satz) + " Aus ihr wird nichts geladen und nichts berechnet.", detail);
}

void MeldungNameFehlt() { data::ShowCritical("Sie müssen erst einen Namen vergeben"); }

void MeldungNameNichtEindeutig() { data::ShowCritical("Der vergebene Name ist nicht eindeutig"); }

void MeldungTaetigkeitKostenDoppelt() {
  data::ShowCritical("Sie können nicht einer Tätigkeit mehrere Kosten zuweisen.");
}

}  // namespace tolvar::mdlFehler
