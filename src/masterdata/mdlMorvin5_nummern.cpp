/*
 * Proposes the next free record number, barcode or material barcode. Each proposal reads one
 * column of a table, finds the highest value there and works up from one past it. Every result is
 * a Vorschlag whose status separates a proposal, no proposal, an exhausted range and a failure,
 * with the message for the last two. The mdlMorvin5 wrappers fill in the open enterprise's
 * database paths and show that message as a critical one.
 */
#include "masterdata/mdlMorvin5_nummern.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/values.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "masterdata/master_tables.h"
#include "masterdata/material_row.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"

namespace tolvar::masterdata {

namespace {

// The largest number part a record number may take; a proposal past it is refused as exhausted.
constexpr int64_t kHoechsteNummer = 9999;
// Modulus for the last five digits of a barcode, and the size of one leading digit's range.
constexpr int64_t kFuenfStellen = 100000;
// The code tried first when no material row holds a usable barcode.
constexpr int64_t kErsterMaterialBarcode = 60001;

Vorschlag Ergebnis(VorschlagStatus status, std::string wert = {}, std::string fehler = {}) {
  Vorschlag v;
  v.status = status;
  v.wert = std::move(wert);
  v.fehler = std::move(fehler);
  return v;
}

// The values of one column of a table of the database `art` at `pfad` in table order; nullopt
// with a reason on failure. A database of the program's own restored as it was found damaged is
// read again at once.
std::optional<std::vector<db::Value>> SpalteLesen(data::Datenbank art, const std::string& pfad,
                                                  std::string_view tabelle, std::string_view spalte,
                                                  std::string* fehler) {
  // Receives the reason from data::Lesen, or the query error, for the messages built after the
  // read.
  std::string grund;
  std::vector<db::Value> werte;
  // Set only when the callback runs, that is once the database has been opened; a failure without
  // it is an opening failure, while a failure with it already has its message in `fehler`.
  bool geoeffnet = false;
  const bool gelesen = data::Lesen(
      art,
      [&](const db::Database& database) {
        geoeffnet = true;
        // The callback may run a second time after a restore, so the values of an earlier pass
        // must not stay in the list.
        werte.clear();
        if (!database.HasTable(tabelle)) {
          *fehler = "In der Datenbank \"" + pfad + "\" fehlt die Tabelle \"" + std::string(tabelle) + "\".";
          return false;
        }
        db::Rows rs = database.Query("SELECT " + db::QuoteIdentifier(spalte) + " FROM " + db::QuoteIdentifier(tabelle) +
                                     " ORDER BY rowid");
        if (!rs.ok()) {
          grund = rs.error();
          *fehler =
              sys::Fehlermeldung("Die Tabelle \"" + std::string(tabelle) + "\" kann nicht gelesen werden.", rs.error());
          return false;
        }
        // Only the one selected column is read, as field 0.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) werte.push_back(rs.Field(0));
        return true;
      },
      pfad, &grund);
  // On failure `fehler` keeps the callback's message unless the file is held by another program or
  // could not be opened.
  if (gelesen) return werte;
  // A file another program holds is no fault of the file: it is named with its kind and that
  // cause, and the proposal is made again at the save.
  if (sys::Belegt(grund)) {
    *fehler = data::Datenbankfehler("Es kann keine Nummer vorgeschlagen werden.", art, pfad, grund);
  } else if (!geoeffnet) {
    *fehler = sys::Fehlermeldung("Die Datenbank \"" + pfad + "\" kann nicht geöffnet werden.", grund);
  }
  return std::nullopt;
}

// The number part of a record number: the digits it ends in ("K1023" gives 1023). For every
// number of four digits this is the last four characters; longer runs are read whole so a
// number beyond the range is seen as such. nullopt when it ends in no digit.
std::optional<int64_t> Nummernteil(const std::string& nummer) {
  // Walks back from the end over the trailing digits: for "K1023" `anfang` goes from 5 to 1, so
  // laenge is 4 and the result is 1023.
  std::size_t anfang = nummer.size();
  while (anfang > 0 && nummer[anfang - 1] >= '0' && nummer[anfang - 1] <= '9') --anfang;
  const std::size_t laenge = nummer.size() - anfang;
  // At most 12 digits, so std::stoll stays far inside the int64 range; a text ending in a letter
  // gives laenge 0.
  if (laenge == 0 || laenge > 12) return std::nullopt;
  return std::stoll(nummer.substr(anfang));
}

// The integer part of a barcode; nullopt for Null, a non-number or a negative value.
std::optional<int64_t> Barcodewert(const db::Value& wert) {
  if (wert.isNull()) return std::nullopt;
  std::optional<double> zahl = wert.number();
  // The cap 9.0e15 lies below 2^53, so every whole value in range is exact in a double; 60001.7
  // floors to 60001.
  if (!zahl || !std::isfinite(*zahl) || *zahl < 0 || *zahl > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(std::floor(*zahl));
}

std::string FuenfStellen(int64_t wert) {
  // Keeps the last five digits and pads them with zeros: 300042 gives "00042".
  std::string text = std::to_string(wert % kFuenfStellen);
  return std::string(5 - text.size(), '0') + text;
}

}  // namespace

Vorschlag NaechsteNummer(const std::string& morvinPfad, std::string_view baum) {
  const StammTabelle* tabelle = StammTabelleZu(baum);
  // A tree with no master table gets no proposal rather than an error.
  if (!tabelle) return Ergebnis(VorschlagStatus::Keiner);
  std::string fehler;
  auto werte = SpalteLesen(data::Datenbank::Morvin5, morvinPfad, tabelle->tabelle, tabelle->nummerSpalte, &fehler);
  if (!werte) return Ergebnis(VorschlagStatus::Fehler, {}, fehler);
  std::optional<int64_t> hoechste;
  for (const db::Value& wert : *werte) {
    // Null numbers are skipped; texts with no trailing digits drop out in Nummernteil.
    if (wert.isNull()) continue;
    std::optional<int64_t> teil = Nummernteil(wert.text());
    if (teil && (!hoechste || *teil > *hoechste)) hoechste = teil;
  }
  // An empty table, or one with no readable number, leaves the number to the user.
  if (!hoechste) return Ergebnis(VorschlagStatus::Keiner);
  // A highest number part of 1023 gives the table's prefix followed by "1024"; 9999 would need
  // 10000 and is refused.
  if (*hoechste + 1 > kHoechsteNummer) {
    return Ergebnis(VorschlagStatus::Erschoepft, {},
                    "Es ist keine freie Nummer mehr vorhanden. Ein neuer Datensatz kann nicht angelegt werden.");
  }
  return Ergebnis(VorschlagStatus::Vorgeschlagen, std::string(tabelle->praefix) + std::to_string(*hoechste + 1));
}

Vorschlag NaechsterBarcode(const std::string& morvinPfad, std::string_view baum) {
  const StammTabelle* tabelle = StammTabelleZu(baum);
  if (!tabelle) return Ergebnis(VorschlagStatus::Keiner);
  std::string fehler;
  auto werte = SpalteLesen(data::Datenbank::Morvin5, morvinPfad, tabelle->tabelle, "Barcode", &fehler);
  if (!werte) return Ergebnis(VorschlagStatus::Fehler, {}, fehler);
  std::set<int64_t> vergeben;
  for (const db::Value& wert : *werte) {
    if (std::optional<int64_t> code = Barcodewert(wert)) vergeben.insert(*code);
  }
  // With no usable barcode stored there is nothing to count up from.
  if (vergeben.empty()) return Ergebnis(VorschlagStatus::Keiner);
  const int64_t naechster = *vergeben.rbegin() + 1;
  // Tables without a leading digit simply get highest + 1.
  if (tabelle->barcodeZiffer == '\0') return Ergebnis(VorschlagStatus::Vorgeschlagen, std::to_string(naechster));

  // Leading digit and the last five digits of highest + 1; past a taken one to a free one.
  const int64_t basis = static_cast<int64_t>(tabelle->barcodeZiffer - '0') * kFuenfStellen;
  // With leading digit '3' the range is 300000 to 399999: a highest 300041 starts the scan at
  // 300042, and taken codes are stepped over. The scan only goes upward, so free codes below the
  // start are not reused.
  for (int64_t code = basis + naechster % kFuenfStellen; code < basis + kFuenfStellen; ++code) {
    if (!vergeben.count(code)) {
      return Ergebnis(VorschlagStatus::Vorgeschlagen, std::string(1, tabelle->barcodeZiffer) + FuenfStellen(code));
    }
  }
  return Ergebnis(VorschlagStatus::Erschoepft, {},
                  "Es ist kein freier Barcode mehr vorhanden. Ein neuer Datensatz kann nicht angelegt werden.");
}

Vorschlag NaechsterMaterialBarcode(const std::string& materialPfad) {
  std::string fehler;
  // Barcodes and material numbers come from two separate reads of the same table.
  auto codes = SpalteLesen(data::Datenbank::Material, materialPfad, "Material", "Barcode", &fehler);
  if (!codes) return Ergebnis(VorschlagStatus::Fehler, {}, fehler);
  auto nummern = SpalteLesen(data::Datenbank::Material, materialPfad, "Material", "MaterialNr", &fehler);
  if (!nummern) return Ergebnis(VorschlagStatus::Fehler, {}, fehler);

  std::optional<int64_t> hoechster;
  for (const db::Value& wert : *codes) {
    std::optional<int64_t> code = Barcodewert(wert);
    if (code && (!hoechster || *code > *hoechster)) hoechster = code;
  }
  std::set<std::string> belegt;
  for (const db::Value& wert : *nummern) {
    if (!wert.isNull()) belegt.insert(wert.text());
  }

  // A highest code of 60010 starts the search at 60011.
  int64_t code = hoechster ? *hoechster + 1 : kErsterMaterialBarcode;
  // At most 1000 consecutive codes are tried; a code is skipped when the material number
  // MaterialNrAusBarcode forms from it is already a MaterialNr.
  for (int versuch = 0; versuch < 1000; ++versuch, ++code) {
    if (!belegt.count(MaterialNrAusBarcode(std::to_string(code)))) {
      return Ergebnis(VorschlagStatus::Vorgeschlagen, std::to_string(code));
    }
  }
  return Ergebnis(VorschlagStatus::Erschoepft, {},
                  "Es ist keine freie Materialnummer mehr vorhanden. Ein neues Material kann nicht angelegt werden.");
}

}  // namespace tolvar::masterdata

namespace tolvar::mdlMorvin5 {

namespace {

// Turns a proposal into the text to show; an exhausted range or a failure shows its message and
// gives nullopt, while Keiner gives nullopt silently.
std::optional<std::string> Zeigen(const masterdata::Vorschlag& vorschlag) {
  switch (vorschlag.status) {
    case masterdata::VorschlagStatus::Vorgeschlagen:
      return vorschlag.wert;
    case masterdata::VorschlagStatus::Keiner:
      return std::nullopt;
    case masterdata::VorschlagStatus::Erschoepft:
    case masterdata::VorschlagStatus::Fehler:
      data::ShowCritical(vorschlag.fehler);
      return std::nullopt;
  }
  // Reached only for a status outside the named values.
  return std::nullopt;
}

}  // namespace

// Uses the open enterprise's labour-time database.
std::optional<std::string> NaechsteNummerErmitteln(std::string_view baum) {
  return Zeigen(masterdata::NaechsteNummer(state().enterprise.AktuellerBetrieb, baum));
}

std::optional<std::string> NaechstenBarcodeErmitteln(std::string_view baum) {
  return Zeigen(masterdata::NaechsterBarcode(state().enterprise.AktuellerBetrieb, baum));
}

std::optional<std::string> MaterialBarcodeErmitteln(std::string_view gruppenNr) {
  // Only these group numbers get a proposal; any other gives nullopt with no message.
  static constexpr std::string_view kGruppen[] = {"M1001", "M1002", "M1003", "M1004", "M1005", "M1006", "M1009"};
  bool bekannt = false;
  for (std::string_view gruppe : kGruppen) bekannt = bekannt || gruppe == gruppenNr;
  if (!bekannt) return std::nullopt;
  return Zeigen(masterdata::NaechsterMaterialBarcode(state().enterprise.AktuelleEinstellungen.MaterialPfad));
}

// Pots draw from the same material barcode sequence as the material groups.
std::optional<std::string> TopfBarcodeErmitteln() {
  return Zeigen(masterdata::NaechsterMaterialBarcode(state().enterprise.AktuelleEinstellungen.MaterialPfad));
}

// Substrates share that sequence as well, read from the current settings' material path.
std::optional<std::string> SubstratBarcodeErmitteln() {
  return Zeigen(masterdata::NaechsterMaterialBarcode(state().enterprise.AktuelleEinstellungen.MaterialPfad));
}

}  // namespace tolvar::mdlMorvin5
