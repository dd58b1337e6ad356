// Loading a master list from its database and building its tree, current and full view, in
// the master-data window's tree control; and the list logic alone, to show how the cost grows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/ui/keyedtree.h"
#include "trees/tree_build.h"
#include "trees/ui/frmStammdaten.h"
#include "trees/ui/mdlAllesAnzeigen.h"
#include "trees/ui/mdlFormen.h"

namespace {

using namespace tolvar;

// Reads the schema script found two folders above this source file and returns only the CREATE
// TABLE statement for "Standort", up to and including its semicolon; if the file cannot be read,
// the text stays empty and the search throws.
std::string SiteTable() {
  const auto path =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "shipped" / "sql" / "morvin_schema.sql";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string sql = text.str();
  const size_t start = sql.find("CREATE TABLE \"Standort\" (");
  if (start == std::string::npos) throw std::runtime_error("no table Standort in " + path.string());
  return sql.substr(start, sql.find(';', start) + 1 - start);
}

// A labour-time database whose site table holds `count` records: groups of about 50 sites, a
// tenth of the groups with subgroups, one record in ten not current.
std::string SiteDatabase(int count) {
  // Each record count gets its own file in the temp folder, removed first so that Create starts
  // from nothing instead of meeting a database left by an earlier run.
  const auto path = std::filesystem::temp_directory_path() / ("tolvar_bench_trees_" + std::to_string(count) + ".mdb");
  std::filesystem::remove(path);
  auto db = db::Database::Create(test::WriteKeyForTests(), path.string());
  if (!db || !db->ExecuteScript(SiteTable())) throw std::runtime_error("cannot create " + path.string());
  // All inserts run in one transaction that is committed only after the last record.
  db::Transaction tx(test::WriteKeyForTests(), db.get());
  // The fixed seed makes the same count always yield the same database, so runs can be compared.
  std::mt19937 random(42);
  // One group per 50 records, at least one: for count 1000 records 1 to 20 are groups and 21 to
  // 999 are sites.
  const int groups = std::max(1, count / 50);
  // The root record Sta1000 is written before the loop, so the loop starts at 1 and the table
  // holds exactly `count` records.
  db->Execute(
      "INSERT INTO \"Standort\" (\"StandortNr\", \"UeberPNr\", \"Standortname\", \"Aktuell\", "
      "\"Gliederungspunkt\") VALUES ('Sta1000', '0', 'Standorte', -1, -1)");
  for (int i = 1; i < count; ++i) {
    const bool group = i <= groups;
    std::string parent = "0";
    // Groups numbered above 10 and divisible by 10 hang under one of 1001 to 1010. With 20 groups
    // only record 20 does this; all other groups hang under "0".
    if (group && i > 10 && i % 10 == 0) parent = std::to_string(1000 + static_cast<int>(random() % 10) + 1);
    // Each site gets a random parent among the groups 1001 to 1000 + groups.
    if (!group) parent = std::to_string(1000 + static_cast<int>(random() % groups) + 1);
    const std::string name = (group ? "Gruppe " : "Haus ") + std::to_string(random() % 100000);
    db->Execute(
        "INSERT INTO \"Standort\" (\"StandortNr\", \"UeberPNr\", \"Standortname\", \"Aktuell\", "
        "\"Gliederungspunkt\") VALUES (?, ?, ?, ?, ?)",
        {db::Value("Sta" + std::to_string(1000 + i)), db::Value(parent), db::Value(name), db::Value::Bool(i % 10 != 3),
         db::Value::Bool(group)});
  }
  tx.Commit();
  return path.string();
}

void LoadAndBuild(benchmark::State& st, bool full) {
  const int count = static_cast<int>(st.range(0));
  // The database is built before the timed loop, so its creation is not measured.
  state().enterprise.AktuellerBetrieb = SiteDatabase(count);
  frmStammdaten& form = frmStammdaten::instanz();
  // Each iteration reloads the list from the file and builds the tree again, so the time includes
  // both steps.
  for (auto _ : st) {
    mdlDatenLaden::StandorteLaden();
    if (full) {
      mdlAllesAnzeigen::AlleStandorteAnzeigen();
    } else {
      mdlFormen::AktuelleStandorteAnzeigen(form);
    }
  }
  // The node count is read once after the last iteration, from the tree the last build left in the
  // form.
  st.counters["nodes"] = form.trvStandort->Count();
  // Together with Complexity() at registration, this fits the measured times over the three record
  // counts.
  st.SetComplexityN(count);
}

void BM_LoadAndBuildCurrent(benchmark::State& st) { LoadAndBuild(st, false); }
void BM_LoadAndBuildFull(benchmark::State& st) { LoadAndBuild(st, true); }

// Loading alone, for comparison.
void BM_Load(benchmark::State& st) {
  state().enterprise.AktuellerBetrieb = SiteDatabase(static_cast<int>(st.range(0)));
  for (auto _ : st) mdlDatenLaden::StandorteLaden();
  st.SetComplexityN(st.range(0));
}

// The list logic alone, on the list loaded once.
void Logic(benchmark::State& st, bool full) {
  const int count = static_cast<int>(st.range(0));
  state().enterprise.AktuellerBetrieb = SiteDatabase(count);
  // Loaded once outside the loop, so only the view building is timed.
  mdlDatenLaden::StandorteLaden();
  for (auto _ : st) {
    // ImBaum is cleared on every record before each build, so each timed build starts with no
    // record marked.
    for (StandortSatz& s : state().masters.StandortListe) s.ImBaum = false;
    const trees::TreeModel model =
        full ? trees::FullViewOfList(trees::Kind::Standorte, {}) : trees::CurrentViewOfList(trees::Kind::Standorte, {});
    // Using the node count keeps the compiler from discarding the build.
    benchmark::DoNotOptimize(model.Count());
  }
  st.SetComplexityN(count);
}

void BM_LogicCurrent(benchmark::State& st) { Logic(st, false); }
void BM_LogicFull(benchmark::State& st) { Logic(st, true); }

// Each benchmark runs at 1000, 10000 and 50000 records and reports milliseconds.
BENCHMARK(BM_LoadAndBuildCurrent)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadAndBuildFull)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LogicCurrent)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LogicFull)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, so the widgets can be created without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
