#pragma once
// The settings window's data side: the database paths and the weather station (tab
// "Datenbanken", tab "Kulturvergleich"), the pointer colours, the marketing share and the
// help topics of the tabs.

#include <optional>
#include <string>
#include <string_view>

#include "base/database_kinds.h"
#include "base/field_rules.h"
#include "base/values.h"

namespace tolvar::settings {

// Help topic of tab 0..6 ("4.2", "4.5", "4.4", "4.1", "4.3", "4.6", "4.7"); "Index" for
// any other tab.
std::string HilfethemaDesTabs(int tab);

// A file chosen with a browse button for the material, heating-model or result database: puts it
// into the setting its row of the table of databases names (data/databases.h) and runs that
// database's check, whose failure reports, falls back to the default path and writes it. A
// result database that passed its check is written into the settings row at once. Returns the
// setting afterwards (what the path box shows, PfadAnzeige); for a database no browse button
// chooses, nothing is changed and `pfad` is returned. The choice ends the default's stand-in of
// that setting (mdlFehler::VertretungBeenden), whatever the file; a check that finds the file
// held starts a new one.
std::string DatenbankGewaehlt(base::Datenbank datenbank, const std::string& pfad);

// What the path box of the material, heating-model or result database shows: the setting, or
// while the default stands in for a chosen file another program held, that file, as the
// settings row keeps it. StationAnzeige the same for the weather station.
std::string PfadAnzeige(base::Datenbank datenbank);
std::string StationAnzeige();
// The line below that box while the default stands in for it ("Diese Datei wird von einem
// anderen Programm verwendet; in dieser Sitzung wird die Standard-<Art>-Datenbank geladen.");
// for the heating model when it stands in for the heating-model or the weather database. Empty
// otherwise.
std::string BelegtHinweis(base::Datenbank datenbank);

enum class DatenbankenSpeicherStatus { Gespeichert, PruefungFehlgeschlagen, Fehler };

// "Speichern" of tab "Datenbanken": takes the station and both paths over, checks the
// material and then the heating-model database (a failure ends the command after the
// check's own fallback), and writes the whole settings row. A box that still shows what the
// default stands in for (PfadAnzeige, StationAnzeige) is no new choice: that stand-in stays
// and its file is not checked again; every other text ends the stand-in of its setting (so the weather and result
// databases chosen on the tab are on disk too). Fehler when that row cannot be written, said
// in a message (the values stay in memory and are written when the program ends).
DatenbankenSpeicherStatus DatenbankenSpeichern(const std::string& station, const std::string& materialPfad,
                                               const std::string& vantelPfad);

// "Standard-Wetterstationen": KlimaPfad back to the default weather database (in memory), a
// choice that ends the stand-in of KlimaPfad.
void StandardKlimapfadSetzen();

// Stores the pointer colours 0..5: a colour not given (no option selected) or outside 0..5
// stays. The SystemInfo row is written (mdlDatenbank::FarbenSichern), and the colours hold in
// memory only when it was. False, after one message with the file and the cause, when the
// Systemdatenbank cannot be written; memory keeps the colours it held.
bool FarbeinstellungSpeichern(std::optional<int> farbeTolvar, std::optional<int> farbeMorvin);

// The restart question after the colours were stored.
std::string NeustartFrage();

// The marketing share's fields. The yearly turnover and marketing costs and the share in per
// cent of the market output take any number within ±base::kLargestAmount, negative ones
// included (marketing costs of -300 on a turnover of 30000 give -1; a share above 100 is
// allowed). A blank share is stored as "0"; the amounts are never stored.
inline constexpr base::NumberRange kBetragMitVorzeichen{.low = -base::kLargestAmount};
inline constexpr base::Feldregel kUmsatz{.feld = "txtUmsatz", .bereich = kBetragMitVorzeichen};
inline constexpr base::Feldregel kVermarktungsbetrag{.feld = "txtVermarktungskosten", .bereich = kBetragMitVorzeichen};
inline constexpr base::Feldregel kVermarktungsanteil{
    .feld = "txtVermarktung", .bereich = kBetragMitVorzeichen, .leer = "0"};

// The share from yearly marketing costs and turnover: costs / turnover × 100 as general
// number text (up to 15 significant digits). nullopt when either text is no number of its
// rule, the turnover is 0, or the share lies beyond ±base::kLargestAmount.
std::optional<std::string> AnteilAusUmsatz(std::string_view kosten, std::string_view umsatz);

// The box of the marketing share that a refusal points at.
enum class VermarktungsBox { Keine, Umsatz, Kosten, Anteil };

struct Anteilergebnis {
  std::optional<std::string> Anteil;
  VermarktungsBox Falsch = VermarktungsBox::Keine;
};

// "OK" of the turnover way: AnteilAusUmsatz. An empty box: "Sie haben nicht alle notwendigen
// Werte eingegeben"; any other refusal (a text that is no number, a turnover of 0, an amount
// or share beyond ±base::kLargestAmount): "Überprüfen Sie bitte Ihre Werte". After either
// message no share, and the box to correct.
Anteilergebnis VermarktungsanteilBerechnen(const std::string& umsatz, const std::string& kosten);

// "Speichern": Vermarktungskosten := the text, "0" when empty, and the settings row is
// written at once (a failure is reported). A text that kVermarktungsanteil refuses is refused
// with "Überprüfen Sie bitte Ihre Werte" and nothing is taken (nullopt). Returns the value taken.
std::optional<std::string> VermarktungskostenSpeichern(const std::string& text);

}  // namespace tolvar::settings
