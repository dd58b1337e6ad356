/*
 * Checks a database file before the program takes it in. Maengel refuses folders, special files,
 * missing files and empty files, then opens the file. For each table BedarfVon requires, it checks
 * that the table is present, its columns and pages read, and the listed columns exist, and then it
 * reads the pages of every other table. KlimaMaengel separately checks that each station's climate
 * tables hold a number in every hour and week. DateiMaengel joins Maengel with an optional whole
 * read and puts the kind and path in front through Einzelheiten; DateiBelegt recognises a result
 * whose only cause is a held file.
 */
#include "data/mdlFehler_datei.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/values.h"
#include "data/paths.h"
#include "data/placement.h"
#include "data/reader.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace tolvar::mdlFehler {

namespace {

// Wraps a table or column name in double quotes for the message lines.
std::string Angefuehrt(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string Zeile(std::string_view was, std::string_view technisch) {
  std::string zeile = sys::Fehlermeldung(was, technisch);
  // Each paragraph break that sys::Fehlermeldung puts between text and cause becomes one space, so
  // the result stays a single line among the newline-separated lines Maengel collects.
  for (std::size_t absatz = zeile.find("\n\n"); absatz != std::string::npos; absatz = zeile.find("\n\n", absatz)) {
    zeile.replace(absatz, 2, " ");
  }
  return zeile;
}

std::string Maengel(const std::string& path, const Bedarf& bedarf) {
  // What is wrong is said by the caller's message, not as damage met during the run.
  const db::DamageLeftToCheck selbstGenannt;
  // The folder and special-file tests come before any open, so a device or pipe is refused without
  // being read.
  if (sys::FolderExists(path)) return "Der Name bezeichnet einen Ordner, keine Datei.";
  if (sys::IsSpecialFile(path)) return std::string(sys::kKeineGewoehnlicheDatei);
  if (!sys::FileExists(path)) return "Die Datei wurde nicht gefunden.";
  // The engine takes an empty file for an empty database: every table would be named missing.
  std::error_code ec;
  // Only a size of 0 read without error counts as empty; when file_size itself fails, ec is set
  // and the open below names the cause.
  if (std::filesystem::file_size(path, ec) == 0 && !ec) return "Die Datei ist leer.";
  std::string grund;
  std::unique_ptr<const db::Database> database = data::SchlichtOeffnen(path, &grund);
  // A file another program holds is no damage: that is its one cause, wherever it was met.
  if (!database && sys::Belegt(grund)) return std::string(sys::kDateiBelegt);
  if (!database) return Zeile("Die Datei kann nicht als Datenbank geöffnet werden.", grund);
  const std::vector<std::string> tabellen = database->Tables();
  std::string maengel;
  std::vector<std::string> spalten;
  std::vector<std::string> geprueft;
  // Names are compared case-insensitively, so a stored "material" satisfies "Material"; the stored
  // spelling is what is read and recorded.
  for (const Tabellenbedarf& t : bedarf) {
    const auto gespeichert = std::find_if(tabellen.begin(), tabellen.end(), [&t](const std::string& name) {
      return base::AsciiEqualsNoCase(name, t.tabelle);
    });
    if (gespeichert == tabellen.end()) {
      maengel += "Es fehlt die Tabelle " + Angefuehrt(t.tabelle) + ".\n";
      continue;
    }
    std::string fehler;
    // Recorded so that the final pass reads only the pages of tables not already read here.
    geprueft.push_back(*gespeichert);
    // ReadColumns refills spalten for each table, and the pages are read only once the columns
    // could be. A held-file cause met here returns at once in place of the defects collected so
    // far.
    if (!database->ReadColumns(*gespeichert, &spalten, &fehler) || !database->CheckPages({*gespeichert}, &fehler)) {
      if (sys::Belegt(fehler)) return std::string(sys::kDateiBelegt);
      maengel += Zeile("Die Tabelle " + Angefuehrt(t.tabelle) + " kann nicht gelesen werden.", fehler) + "\n";
      continue;
    }
    std::string fehlend;
    for (std::string_view spalte : t.spalten) {
      const bool vorhanden = std::any_of(spalten.begin(), spalten.end(), [spalte](const std::string& name) {
        return base::AsciiEqualsNoCase(name, spalte);
      });
      if (vorhanden) continue;
      if (!fehlend.empty()) fehlend += ", ";
      fehlend += Angefuehrt(spalte);
    }
    // For example, if Lohn lacked Tarif and ID, the line reads: In der Tabelle "Lohn" fehlt:
    // "Tarif", "ID".
    if (!fehlend.empty()) maengel += "In der Tabelle " + Angefuehrt(t.tabelle) + " fehlt: " + fehlend + ".\n";
  }
  // Any defect in the required tables ends the check before the other tables are read; pop_back
  // drops the last line's trailing newline.
  if (!maengel.empty()) {
    maengel.pop_back();
    return maengel;
  }
  // The other tables too, since the program reads more tables than it requires and a
  // damaged page would otherwise read as rows that are not there.
  std::vector<std::string> uebrige;
  // The tables left over are found by their exact stored names, as geprueft recorded them.
  for (const std::string& tabelle : tabellen) {
    if (std::find(geprueft.begin(), geprueft.end(), tabelle) == geprueft.end()) uebrige.push_back(tabelle);
  }
  std::string fehler;
  // A file whose tables are all required ones skips this read.
  if (!uebrige.empty() && !database->CheckPages(uebrige, &fehler))
    return sys::Belegt(fehler) ? std::string(sys::kDateiBelegt)
                               : Zeile("Die Datei kann nicht vollständig gelesen werden.", fehler);
  return {};
}

std::string KlimaMaengel(const std::string& path, const std::vector<std::string>& stationen) {
  const db::DamageLeftToCheck selbstGenannt;
  std::unique_ptr<const db::Database> database = data::SchlichtOeffnen(path);
  if (!database) return {};
  std::string maengel;
  for (const std::string& station : stationen) {
    for (std::string_view art : {data::kKlimaTemperatur, data::kKlimaEinstrahlung}) {
      // TableName gives the stored name of the station's table of this kind; a station lacking
      // that table is skipped.
      const std::optional<std::string> tabelle = database->TableName(station + std::string(art));
      if (!tabelle) continue;
      // Rows are taken in rowid order, so the n-th row is read as the n-th hour.
      db::Rows rs = database->Query("SELECT * FROM " + db::QuoteIdentifier(*tabelle) + " ORDER BY rowid");
      if (!rs.ok()) {
        // A table whose rows fail to read is not a table that lacks values.
        maengel += Zeile("Die Klimatabelle " + Angefuehrt(*tabelle) + " der Wetterstation " + Angefuehrt(station) +
                             " kann nicht gelesen werden.",
                         rs.error()) +
                   "\n";
        continue;
      }
      const int spalten = rs.ok() ? static_cast<int>(rs.ColumnNames().size()) : 0;
      int stunden = 0;
      // Weeks are read from columns 1 to kKlimaWochen and column 0 is not read, so the table needs
      // more than kKlimaWochen columns.
      bool vollstaendig = spalten > data::kKlimaWochen;
      // The loop stops at the first missing number, at the last row, or after kKlimaStunden rows;
      // any rows after that are not read.
      for (rs.MoveFirst(); rs.ok() && vollstaendig && !rs.Eof() && stunden < data::kKlimaStunden; rs.MoveNext()) {
        for (int w = 1; w <= data::kKlimaWochen && vollstaendig; ++w) vollstaendig = rs.Field(w).number().has_value();
        ++stunden;
      }
      // The table passes only with every field a number and exactly kKlimaStunden rows read. With
      // one row fewer, stunden stays below kKlimaStunden and the table is named.
      if (vollstaendig && stunden == data::kKlimaStunden) continue;
      maengel += "Die Klimatabelle " + Angefuehrt(*tabelle) + " der Wetterstation " + Angefuehrt(station) +
                 " hat nicht für jede der 24 Stunden und 52 Wochen einen Wert.\n";
    }
  }
  if (!maengel.empty()) maengel.pop_back();
  return maengel;
}

// The kind and path go on the first line, and the defect lines go below it.
std::string Einzelheiten(data::Datenbank datenbank, const std::string& path, const std::string& maengel) {
  return data::Dateiangabe(datenbank, path) + "\n" + maengel;
}

std::string DateiMaengel(const std::string& pfad, data::Datenbank datenbank, bool ganz, Pruefumfang umfang) {
  std::optional<db::WholeRead> gelesen;
  // With ganz, a local optional takes the whole read and is then dropped; only the defects it
  // finds count.
  return DateiMaengel(pfad, datenbank, ganz ? &gelesen : nullptr, umfang);
}

std::string DateiMaengel(const std::string& pfad, data::Datenbank datenbank, std::optional<db::WholeRead>* gelesen,
                         Pruefumfang umfang) {
  std::string maengel = Maengel(pfad, BedarfVon(datenbank, umfang));
  // The whole read runs only after the structural check passed, and it writes its defects into
  // maengel.
  if (maengel.empty() && gelesen != nullptr) *gelesen = data::QuelleLesen(pfad, &maengel);
  return maengel.empty() ? maengel : Einzelheiten(datenbank, pfad, maengel);
}

// True only when the detail's last line is exactly kDateiBelegt; since DateiMaengel puts the kind
// and path line in front, that cause follows a newline.
bool DateiBelegt(std::string_view maengel) { return maengel.ends_with("\n" + std::string(sys::kDateiBelegt)); }

}  // namespace tolvar::mdlFehler
