#pragma once
// The standard messages several windows share: values missing or refused, a database of the
// enterprise that cannot be opened, a name missing or not unique. Each is a critical message
// with the OK button and the title "Tolvar-Information", shown through the current MessageSink.

#include <string>
#include <string_view>

namespace tolvar::mdlFehler {

void MeldungWerteFehlen();
// `text` is the refused box's text: a text with a point is told that decimals take the comma
// and numbers are typed without thousands points (base::Tausenderpunkthinweis), whichever box
// refused it.
void MeldungWertePruefen(std::string_view text);
// With `detail` (the file and what is missing) after the text. A file another program holds
// (DateiBelegt, mdlFehler_datei.h) is said to be one that cannot be opened now, not an invalid one.
void MeldungMorvin5DatenbankUngueltig(const std::string& detail = {});
void MeldungTolvarDatenbankUngueltig(const std::string& detail = {});
void MeldungNameFehlt();
void MeldungNameNichtEindeutig();
void MeldungTaetigkeitKostenDoppelt();

// `text`, then a blank line and `detail` where there is one, as a critical message.
void Melden(std::string_view text, const std::string& detail);

}  // namespace tolvar::mdlFehler
