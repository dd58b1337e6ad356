/*
 * Generates a large synthetic enterprise: four SQLite databases built from the shipped schema
 * scripts, then filled with master lists, cultures with their phases, occupancies, material rows
 * and recorded work, and stored comparison cultures, with every count scaled by one fraction.
 * Verbindung keeps one transaction open per file, and Einfuegen reuses one prepared INSERT whose
 * values are bound in column order with << and written with Zeile. Zufall starts from a fixed
 * seed, so the same fraction always yields the same data. Datenwurzel copies the shipped tree into
 * a temporary folder, makes it the data root, generates the enterprise below it and names it as
 * the current one in the system database; its destructor restores the previous root and deletes
 * the folder.
 */
#include "support/grossbetrieb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/values.h"
#include "data/culture_indexes.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"

namespace tolvar::bench {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSaat = 20240101;

// The folder comes from the TOLVAR_SQL_DIR macro; a script that cannot be opened throws instead of
// yielding an empty script.
std::string Skript(const char* name) {
  const fs::path pfad = fs::path(TOLVAR_SQL_DIR) / name;
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + pfad.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A new database at `pfad` (an old file of that name goes first) built from the schema scripts.
void Neu(const std::string& pfad, std::initializer_list<const char*> skripte) {
  std::error_code ec;
  // The error_code overload makes a missing file a no-op rather than an exception.
  fs::remove(pfad, ec);
  std::string fehler;
  auto datenbank = db::Database::Create(test::WriteKeyForTests(), pfad, &fehler);
  if (!datenbank) throw std::runtime_error("cannot create " + pfad + ": " + fehler);
  for (const char* skript : skripte) {
    // Scripts run in the listed order, and the first one that fails throws with the engine's last
    // error message.
    if (!datenbank->ExecuteScript(Skript(skript))) {
      throw std::runtime_error(std::string(skript) + ": " + datenbank->LastError());
    }
  }
}

// The generator's own connection to one of its files, for the bulk inserts: one transaction,
// begun when it opens; what is not committed is rolled back when it closes.
class Verbindung {
 public:
  // A failed open throws through Fehler. Because BEGIN runs here, every insert through this
  // connection stays in one transaction until an explicit COMMIT is executed.
  explicit Verbindung(const std::string& pfad) {
    if (sqlite3_open_v2(pfad.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fehler("open " + pfad);
    Ausfuehren("BEGIN");
  }
  // Closing without a COMMIT rolls the open transaction back, so a throw during generation leaves
  // a file with only the schema that Neu committed.
  ~Verbindung() { sqlite3_close_v2(db_); }
  Verbindung(const Verbindung&) = delete;
  Verbindung& operator=(const Verbindung&) = delete;

  void Ausfuehren(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fehler(sql);
  }
  // Returns the first column of the first row, or 0 when the query yields no row.
  int64_t Zahl(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Fehler(sql);
    const int64_t zahl = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return zahl;
  }
  sqlite3* handle() const { return db_; }

  // The thrown message is the statement or action, followed by the connection's current error
  // text.
  [[noreturn]] void Fehler(const std::string& was) { throw std::runtime_error(was + ": " + sqlite3_errmsg(db_)); }

 private:
  sqlite3* db_ = nullptr;
};

// One prepared INSERT, reused for every row; values are text, integer or real.
class Einfuegen {
 public:
  // The INSERT has no column list, so `spalten` must equal the table's column count; for example,
  // 3 gives VALUES (?, ?, ?).
  Einfuegen(Verbindung& verbindung, std::string_view tabelle, int spalten) : verbindung_(verbindung) {
    std::string sql = "INSERT INTO " + db::QuoteIdentifier(tabelle) + " VALUES (?";
    for (int i = 1; i < spalten; ++i) sql += ", ?";
    sql += ")";
    if (sqlite3_prepare_v2(verbindung_.handle(), sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
      verbindung_.Fehler(sql);
  }
  ~Einfuegen() { sqlite3_finalize(stmt_); }
  Einfuegen(const Einfuegen&) = delete;
  Einfuegen& operator=(const Einfuegen&) = delete;

  Einfuegen& operator<<(const std::string& text) {
    // n_ is pre-incremented because SQLite numbers parameters from 1. SQLITE_TRANSIENT makes
    // SQLite copy the text, so the argument may be a temporary.
    sqlite3_bind_text(stmt_, ++n_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // String literals go through the std::string overload and so bind as text.
  Einfuegen& operator<<(const char* text) { return *this << std::string(text); }
  Einfuegen& operator<<(int zahl) {
    sqlite3_bind_int(stmt_, ++n_, zahl);
    return *this;
  }
  Einfuegen& operator<<(double zahl) {
    sqlite3_bind_double(stmt_, ++n_, zahl);
    return *this;
  }
  // Any result other than DONE throws. The reset and clear_bindings calls, with n_ back at 0, let
  // the next row bind again from parameter 1; a parameter left unbound in a row is NULL.
  void Zeile() {
    if (sqlite3_step(stmt_) != SQLITE_DONE) verbindung_.Fehler("insert");
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    n_ = 0;
  }

 private:
  Verbindung& verbindung_;
  sqlite3_stmt* stmt_ = nullptr;
  int n_ = 0;
};

// Deterministic draws: the raw generator output, never a distribution whose results differ
// between standard libraries.
class Zufall {
 public:
  // The result is inclusive at both ends: von + output % (bis - von + 1). For example, Zahl(1, 3)
  // with raw output 7 gives 1 + 7 % 3 = 2.
  int Zahl(int von, int bis) { return von + static_cast<int>(mt_() % static_cast<uint32_t>(bis - von + 1)); }
  // Anteil(25) is true when a draw from 1 to 100 is at most 25.
  bool Anteil(int prozent) { return Zahl(1, 100) <= prozent; }

 private:
  // Each Zufall restarts from kSaat. GrossbetriebErzeugen uses a single one, so the data depends
  // on the order of the draws: adding or moving a draw changes every value drawn after it.
  std::mt19937 mt_{kSaat};
};

// Rounds to the nearest integer with a floor of 1. With a fraction of 0.1: 200 gives 20, 20 gives
// 2.0 + 0.5 and so 2, and 5 gives 1.
int Skaliert(int anzahl, double anteil) { return std::max(1, static_cast<int>(anzahl * anteil + 0.5)); }

std::string Iso(base::Date d) { return base::IsoDateText(d); }
std::string Deutsch(base::Date d) { return base::DateText(d); }
// Rounds to cents, pads to at least three digits, then puts the comma before the last two. For
// example, 0.22 becomes 22, then "022", then "0,22", and 12.5 becomes "12,50".
std::string Komma(double wert) {
  std::string text = std::to_string(static_cast<int>(wert * 100.0 + 0.5));
  while (text.size() < 3) text.insert(0, "0");
  text.insert(text.size() - 2, ",");
  return text;
}
// A fixed prefix followed by n zero-padded to eight digits; an n with more than eight digits is
// kept whole.
std::string Kennung(int n) {
  std::string text = std::to_string(n);
  return "0103202508" + std::string(8 - std::min<std::size_t>(8, text.size()), '0') + text;
}
constexpr const char* kGeaendert = "01.03.2025 08:00:00";

// Master records: number = prefix + (1000 + i); record 0 is the top, then groups, then records.
std::string Nummer(const char* praefix, int i) { return praefix + std::to_string(1000 + i); }

struct Phase {
  base::Date Anfang;
  base::Date Ende;
};

}  // namespace

Grossbetrieb GrossbetriebErzeugen(const std::string& ordner, double anteil, bool mitIndizes) {
  fs::create_directories(ordner);
  Grossbetrieb g;
  g.Ordner = ordner;
  g.Betrieb = (fs::path(ordner) / "Grossbetrieb.mdb").string();
  g.Tolvar = (fs::path(ordner) / "Grossbetrieb.Tolvar").string();
  g.Material = (fs::path(ordner) / "Material.mdb").string();
  g.Ergebnisse = (fs::path(ordner) / "Ergebnisse.mdb").string();
  g.Kulturen = Skaliert(1000, anteil);
  g.Standorte = Skaliert(200, anteil);
  g.Materialien = Skaliert(10000, anteil);
  g.Personal = Skaliert(200, anteil);
  g.Taetigkeiten = Skaliert(100, anteil);
  g.Vergleichskulturen = Skaliert(1000, anteil);
  g.GroesstePhasen = 25;
  g.GroessteBelegungen = Skaliert(500, anteil);
  g.GroessteMaterialzeilen = Skaliert(200, anteil);
  g.GroessteArbeiten = Skaliert(1000, anteil);
  const int kulturGruppen = Skaliert(20, anteil);
  const int standortGruppen = Skaliert(10, anteil);
  const int personalGruppen = Skaliert(5, anteil);
  const int taetigkeitGruppen = Skaliert(10, anteil);
  Zufall z;

  Neu(g.Betrieb, {"morvin_schema.sql"});
  Neu(g.Tolvar, {"tolvar_schema.sql"});
  Neu(g.Material, {"material.sql"});
  Neu(g.Ergebnisse, {"ergebnisse_schema.sql"});
  Verbindung betrieb(g.Betrieb);
  Verbindung tolvar(g.Tolvar);
  Verbindung material(g.Material);
  Verbindung ergebnisse(g.Ergebnisse);

  {
    Einfuegen e(tolvar, "BetriebEinstellungen", 14);
    e << "" << 0 << "0,22" << g.Material << ""
      << "" << g.Ergebnisse << "0"
      << "45000"
      << "20000"
      << "2024"
      << "75"
      << "8" << kGeaendert;
    e.Zeile();
  }

  // Master lists: top record, groups, records (one in ten not current).
  // Record i of a master list: 0 the top, 1..gruppen the groups below it, then records in a
  // random group.
  struct Kopf {
    bool gruppe;
    std::string ueber;
    std::string name;
  };
  // A record's parent is 1000 plus a drawn group index. That is the digit part of the group's own
  // Nummer: with a draw of 3, the parent is "1003", the digits of group Sta1003. Groups and the
  // top record have parent "0".
  auto kopf = [&z](int i, int gruppen, const char* oben, const char* gruppe, const char* satz) {
    if (i == 0) return Kopf{true, "0", oben};
    if (i <= gruppen) return Kopf{true, "0", gruppe + std::to_string(i)};
    return Kopf{false, std::to_string(1000 + z.Zahl(1, gruppen)), satz + std::to_string(i)};
  };
  {
    Einfuegen e(betrieb, "Standort", 11);
    Einfuegen v(tolvar, "Vantel", 28);
    // There are 1 + groups + records rows. Every row goes into Standort, but only records get a
    // Vantel row. Groups have area 0, and every i with i % 10 == 7 writes 0 in the current column.
    for (int i = 0; i <= standortGruppen + g.Standorte; ++i) {
      const auto [gruppe, ueber, name] = kopf(i, standortGruppen, "Standorte", "Haus ", "Gewächshaus ");
      const int laenge = z.Zahl(20, 80);
      const int breite = z.Zahl(8, 40);
      e << Nummer("Sta", i) << ueber << name << name.substr(0, 10) << 300000 + i << ""
        << (gruppe ? 0.0 : laenge * breite * 1.0) << (i % 10 == 7 ? 0 : -1) << (gruppe ? -1 : 0) << Kennung(2000 + i)
        << kGeaendert;
      e.Zeile();
      if (gruppe) continue;
      // The border draw comes before the Vantel values' draws; reordering it would shift every
      // later random value.
      const bool grenze = z.Anteil(25);
      v << Nummer("Sta", i) << std::to_string(laenge) << std::to_string(breite) << "" << Komma(z.Zahl(250, 450) / 100.0)
        << Komma(z.Zahl(400, 600) / 100.0) << std::to_string(z.Zahl(5, 20)) << std::to_string(z.Zahl(1, 3))
        << std::to_string(z.Zahl(2, 8)) << "Einfachglas 4 mm"
        << "Stegdoppelplatte PC 16 mm"
        << "Isolierglas"
        << "Doppelfolie aufgeblasen"
        << "Einfachglas 4 mm" << -1 << -1 << (grenze ? 0 : -1) << -1 << "0"
        << "0" << (grenze ? "15" : "0") << "0" << (z.Anteil(50) ? "Erdgas H (m³)" : "Heizöl EL (l)") << "90"
        << (z.Anteil(20) ? -1 : 0) << (z.Anteil(50) ? -1 : 0) << "25"
        << "1";
      v.Zeile();
    }
  }
  {
    Einfuegen e(betrieb, "StdTaetigkeiten", 10);
    Einfuegen am(tolvar, "ArbeitMaterial", 2);
    for (int i = 0; i <= taetigkeitGruppen + g.Taetigkeiten; ++i) {
      const auto [gruppe, ueber, name] = kopf(i, taetigkeitGruppen, "Tätigkeiten", "Arbeitsbereich ", "Tätigkeit ");
      e << Nummer("StdT", i) << ueber << name << name.substr(0, 10) << "" << 400000 + i << (i % 10 == 7 ? 0 : -1)
        << (gruppe ? -1 : 0) << Kennung(4000 + i) << kGeaendert;
      e.Zeile();
      // About three in ten activities, and no groups, get an ArbeitMaterial row.
      if (!gruppe && z.Anteil(30)) {
        am << Nummer("StdT", i) << Komma(z.Zahl(20, 500) / 100.0);
        am.Zeile();
      }
    }
  }
  // Each wage group l gets a Tarif rate of 12 + 1.5·l: l = 1 gives "13,50" and l = 10 gives
  // "27,00".
  constexpr int kLohngruppen = 10;
  {
    Einfuegen lohn(betrieb, "Lohn", 5);
    Einfuegen tarif(tolvar, "Tarif", 2);
    for (int l = 1; l <= kLohngruppen; ++l) {
      lohn << l << "Lohngruppe " + std::to_string(l) << 1 << Kennung(5000 + l) << "2025-03-01 08:00:00";
      lohn.Zeile();
      tarif << l << Komma(12.0 + l * 1.5);
      tarif.Zeile();
    }
    Einfuegen e(betrieb, "Personal", 16);
    Einfuegen le(betrieb, "Lohneinteilung", 5);
    Einfuegen wz(betrieb, "Wochenarbeitszeit", 5);
    for (int i = 0; i <= personalGruppen + g.Personal; ++i) {
      const auto [gruppe, ueber, name] = kopf(i, personalGruppen, "Personal", "Team ", "Mitarbeiter ");
      e << Nummer("P", i) << ueber << name << (gruppe ? "" : "Vorname") << name.substr(0, 10) << ""
        << ""
        << ""
        << ""
        << "1980-01-01"
        << "" << 200000 + i << (i % 10 == 7 ? 0 : -1) << (gruppe ? -1 : 0) << Kennung(3000 + i) << kGeaendert;
      e.Zeile();
      if (gruppe) continue;
      // One to three wage steps and working times, the first from 2020.
      const int schritte = z.Zahl(1, 3);
      // Step k starts on the first day of a drawn month in year 2020 + 2k. The offsets i*3 + k
      // keep each person's up to three identifiers distinct.
      for (int k = 0; k < schritte; ++k) {
        const base::Date ab = *base::MakeDate(2020 + 2 * k, z.Zahl(1, 12), 1);
        le << Nummer("P", i) << z.Zahl(1, kLohngruppen) << Iso(ab) << "2025-03-01 08:00:00"
           << Kennung(6000 + i * 3 + k);
        le.Zeile();
        wz << Nummer("P", i) << (z.Anteil(70) ? "40" : "20") << Deutsch(ab) << kGeaendert << Kennung(7000 + i * 3 + k);
        wz.Zeile();
      }
    }
  }
  // Materials after the ten fixed groups and the script's samples (M1000..M1029), in barcode
  // order. Pots come with their volumes.
  {
    // The material script already inserts rows, so numbering continues after them. If they already
    // reach g.Materialien, nothing is added.
    const int vorhanden = static_cast<int>(material.Zahl("SELECT COUNT(*) FROM \"Material\""));
    Einfuegen e(material, "Material", 14);
    Einfuegen gef(material, "Gefaesse", 2);
    static constexpr const char* kGruppen[] = {"1002", "1003", "1004", "1005", "1006", "1007", "1009"};
    for (int i = vorhanden; i < g.Materialien; ++i) {
      // The group is drawn from seven of the fixed group numbers, and only group "1007" also gets
      // a Gefaesse row with a volume.
      const std::string ueber = kGruppen[z.Zahl(0, 6)];
      const std::string name = "Material " + std::to_string(i);
      e << Nummer("M", i) << ueber << name << name.substr(0, 10) << 60000 + i << 0 << z.Zahl(1, 4) << "1"
        << z.Zahl(1, 500) / 100.0 << "1" << (i % 10 == 7 ? 0 : -1) << "" << Kennung(10000 + i) << kGeaendert;
      e.Zeile();
      if (ueber == "1007") {
        gef << Nummer("M", i) << Komma(z.Zahl(20, 300) / 100.0);
        gef.Zeile();
      }
    }
  }
  // Cultures, their phases, occupancies, material rows and recorded work.
  {
    Einfuegen e(betrieb, "Kulturen", 12);
    Einfuegen ks(betrieb, "KulturStandorte", 5);
    Einfuegen ta(betrieb, "Taetigkeiten", 7);
    Einfuegen kp(tolvar, "KulturPhasen", 13);
    Einfuegen km(tolvar, "Material", 4);
    const base::Date start = *base::MakeDate(2024, 1, 1);
    for (int i = 0; i <= kulturGruppen + g.Kulturen; ++i) {
      const bool gruppe = i <= kulturGruppen;
      const std::string nr = Nummer("K", i);
      if (gruppe) {
        const std::string name = i == 0 ? "Kulturen" : "Kulturgruppe " + std::to_string(i);
        e << nr << "0" << name << name.substr(0, 10) << 10000000 + i << "2024-01-01"
          << "1900-01-01"
          << "" << -1 << -1 << Kennung(1000 + i) << kGeaendert;
        e.Zeile();
        continue;
      }
      // The largest culture is always the first record after the groups, at i = kulturGruppen + 1.
      const bool groesste = i == kulturGruppen + 1;
      if (groesste) g.GroessteKultur = nr;
      // Phases: the largest culture fills one year with 25 phases; the others 5-25 phases of
      // one to four weeks from a start in 2023-2025.
      std::vector<Phase> phasen;
      const int anzahlPhasen = groesste ? g.GroesstePhasen : z.Zahl(5, 25);
      base::Date anfang = groesste ? start : start + z.Zahl(-365, 365);
      for (int p = 0; p < anzahlPhasen; ++p) {
        // tage is the phase length minus one because Ende is inclusive, and the next phase starts
        // the day after. For the largest culture, 15 phases of 15 days and 10 of 14 make 365
        // consecutive days.
        const int tage = groesste ? (p < 15 ? 15 : 14) - 1 : z.Zahl(7, 28) - 1;
        phasen.push_back({anfang, anfang + tage});
        anfang = anfang + tage + 1;
      }
      const base::Date beginn = phasen.front().Anfang;
      const base::Date ende = phasen.back().Ende;
      const std::string name = "Kultur " + std::to_string(i);
      e << nr << std::to_string(1000 + z.Zahl(1, kulturGruppen)) << name << name.substr(0, 10) << 10000000 + i
        << Iso(beginn) << Iso(ende) << "" << (i % 10 == 7 ? 0 : -1) << 0 << Kennung(1000 + i) << kGeaendert;
      e.Zeile();

      const int pflanzen = z.Zahl(20, 200) * 100;
      for (int p = 0; p < anzahlPhasen; ++p) {
        // The largest culture spreads its occupancies evenly, giving one extra to each of the
        // first (total % phases) phases. At the full size, 500 over 25 gives 20 each; at a tenth,
        // 50 over 25 gives 2 each.
        const int belegungen =
            groesste ? g.GroessteBelegungen / anzahlPhasen + (p < g.GroessteBelegungen % anzahlPhasen) : z.Zahl(1, 20);
        int flaeche = 0;
        for (int b = 0; b < belegungen; ++b) {
          const int nm2 = z.Zahl(10, 200);
          flaeche += nm2;
          // Adding standortGruppen skips the top record and the groups, so only site records are
          // occupied.
          ks << nr << Nummer("Sta", standortGruppen + z.Zahl(1, g.Standorte)) << Iso(phasen[p].Anfang)
             << Iso(phasen[p].Ende) << std::to_string(nm2);
          ks.Zeile();
        }
        // A phase's area is the sum of its occupancies, and the next column is 110 % of it by
        // integer division: an area of 135 gives 148.
        kp << nr + "_" + std::to_string(p + 1) << nr << std::to_string(p + 1) << "Phase " + std::to_string(p + 1)
           << std::to_string(pflanzen) << std::to_string(flaeche) << std::to_string(flaeche * 11 / 10)
           << Iso(phasen[p].Anfang) << Iso(phasen[p].Ende) << std::to_string(z.Zahl(14, 24))
           << std::to_string(z.Zahl(10, 18)) << "0"
           << "0";
        kp.Zeile();
      }
      // This span bounds the random offsets for the material and work dates, so all of them fall
      // between the culture's start and end.
      const int tage = base::DaysBetween(beginn, ende);
      const int materialzeilen = groesste ? g.GroessteMaterialzeilen : z.Zahl(10, 200);
      for (int m = 0; m < materialzeilen; ++m) {
        // Material indexes are drawn from 10 upward, so the first ten numbers are never used as
        // material rows.
        km << nr << Nummer("M", z.Zahl(10, g.Materialien - 1)) << std::to_string(z.Zahl(1, 6000))
           << Iso(beginn + z.Zahl(0, tage));
        km.Zeile();
      }
      const int arbeiten = groesste ? g.GroessteArbeiten : z.Zahl(50, 1000);
      for (int a = 0; a < arbeiten; ++a) {
        ta << nr << Iso(beginn + z.Zahl(0, tage)) << Nummer("StdT", taetigkeitGruppen + z.Zahl(1, g.Taetigkeiten))
           << Komma(z.Zahl(25, 800) / 100.0) << std::to_string(z.Zahl(10, 400))
           << Nummer("Sta", standortGruppen + z.Zahl(1, g.Standorte))
           << Nummer("P", personalGruppen + z.Zahl(1, g.Personal));
        ta.Zeile();
      }
    }
  }
  // Stored comparison cultures: money per 1000 plants, grades 1 to 3.
  {
    Einfuegen e(ergebnisse, "Vergleichskulturen", 26);
    for (int i = 0; i < g.Vergleichskulturen; ++i) {
      const base::Date beginn = *base::MakeDate(2024, 1, 1) + z.Zahl(0, 300);
      e << i << "Vergleichskultur " + std::to_string(i) << Deutsch(beginn) << Deutsch(beginn + z.Zahl(60, 200))
        << std::to_string(z.Zahl(10, 200) * 100) << Komma(z.Zahl(50, 400) / 100.0);
      // Eight money columns, then eight grades from 1 to 3.
      for (int k = 0; k < 8; ++k) e << Komma(z.Zahl(0, 60000) / 100.0);
      for (int k = 0; k < 8; ++k) e << z.Zahl(1, 3);
      e << z.Zahl(50, 600) * 1.0 << z.Zahl(10000, 80000) * 1.0 << (z.Anteil(30) ? -1 : 0)
        << "Vergleichskultur " + std::to_string(i);
      e.Zeile();
    }
  }
  // All four files commit only after every insert has succeeded; a throw before this point rolls
  // each one back.
  for (Verbindung* v : {&betrieb, &tolvar, &material, &ergebnisse}) v->Ausfuehren("COMMIT");
  // Without indexes, the culture-number indexes named by data::Morvin5Indizes and
  // data::TolvarIndizes are dropped after the commit, each DROP running on its own.
  if (!mitIndizes) {
    auto ohne = [](Verbindung& verbindung, std::span<const data::Kulturindex> indizes) {
      for (const data::Kulturindex& index : indizes)
        verbindung.Ausfuehren("DROP INDEX " + db::QuoteIdentifier(index.name));
    };
    ohne(betrieb, data::Morvin5Indizes());
    ohne(tolvar, data::TolvarIndizes());
  }
  return g;
}

Datenwurzel::Datenwurzel(double anteil, bool mitIndizes) {
  std::random_device rd;
  // The random suffix gives every root its own folder under the temporary directory.
  ordner_ = (fs::temp_directory_path() / ("tolvar_bench_" + std::to_string(rd()))).string();
  std::string fehler;
  if (!sys::CopyFolderTree(test::FileKeyForTests(), sys::ShippedTree(), ordner_, &fehler)) {
    throw std::runtime_error("cannot copy the installation tree: " + fehler);
  }
  // SetDataRoot returns the previous root, kept for the destructor. From here on, sys::DataPath
  // resolves inside the copy, which the SystemInfo lookup below relies on.
  vorher_ = sys::SetDataRoot(ordner_);
  betrieb_ = GrossbetriebErzeugen((fs::path(ordner_) / "Betriebe").string(), anteil, mitIndizes);
  // The generator's own write: its connection is granted writes.
  auto system = test::OpenDatabase(sys::DataPath("\\Tolvar_DB\\SystemInfo.mdb"), &fehler);
  if (!system || !system->GrantWrites(test::WriteKeyForTests()) ||
      !system->Execute("UPDATE \"SystemInfo\" SET \"AktuellerBetrieb\" = ?", {db::Value(betrieb_.Betrieb)})) {
    throw std::runtime_error("cannot name the enterprise in the system database: " + fehler);
  }
}

// The previous root is restored before the folder is removed. Errors from the removal are ignored.
Datenwurzel::~Datenwurzel() {
  sys::SetDataRoot(vorher_);
  std::error_code ec;
  fs::remove_all(ordner_, ec);
}

}  // namespace tolvar::bench
