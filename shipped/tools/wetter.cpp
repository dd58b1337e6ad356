// Weather data of the installation tree, all from the region list:
//   wetter klima <regionen.csv> <Klimadaten.mdb>        two climate tables per region
//   wetter stationen <regionen.csv> <Stat_Info.mdb>     one station row per region
//   wetter diagramme <regionen.csv> <folder>            monthly mean temperature chart per station (GIF)
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <iostream>
#include <map>

#include "climate.h"
#include "gif.h"
#include "sqlite_util.h"

using namespace shipped;

namespace {

// Writes two tables per region, one for temperature and one for radiation. Each table has an hour
// column "Stunde" and kWeeks REAL columns W1, W2, ..., and holds one row per hour 0 to kHours-1.
void writeClimate(const std::vector<Region>& regions, const std::filesystem::path& out) {
  NewDatabase db(out);
  // Every table first, then the rows of each: the file is laid out as the program's copy of it
  // lays out its targets, so a copy restored from it is the same file byte for byte.
  std::vector<std::pair<std::string, WeekTable>> tables;
  for (const auto& r : regions) {
    const ClimateTables climate = climateFor(r);
    tables.emplace_back(quoted(r.caption + "-Temperatur"), climate.temperature);
    tables.emplace_back(quoted(r.caption + "-Einstrahlung"), climate.radiation);
  }
  for (const auto& [name, table] : tables) {
    std::string create = "CREATE TABLE " + name + " (\"Stunde\" INTEGER";
    for (int w = 1; w <= kWeeks; ++w) create += ", \"W" + std::to_string(w) + "\" REAL";
    db.exec(create + ")");
  }
  for (const auto& [name, table] : tables) {
    std::string insert = "INSERT INTO " + name + " VALUES (?";
    for (int w = 1; w <= kWeeks; ++w) insert += ", ?";
    // One prepared statement per table is reused for every hour. Parameter 1 is the hour, and
    // parameters 2 onward are the weeks.
    sqlite3_stmt* st = db.prepare(insert + ")");
    for (int h = 0; h < kHours; ++h) {  // hours 0 to 23 in rowid order
      sqlite3_bind_int(st, 1, h);
      // Week index w goes to parameter w + 2, that is column W(w+1), so table[h][0] lands in W1.
      for (int w = 0; w < kWeeks; ++w) sqlite3_bind_double(st, w + 2, table[h][w]);
      db.step(st);
    }
    sqlite3_finalize(st);
  }
  db.commit();
}

void writeStations(const std::vector<Region>& regions, const std::filesystem::path& out) {
  NewDatabase db(out);
  db.exec(
      "CREATE TABLE \"Stat_Info\" (\"StatName\" TEXT, \"Regierungsbezirk\" TEXT, \"Lkr\" TEXT, "
      "\"Gemeinde\" TEXT, \"Höhe\" TEXT, \"Lage\" TEXT)");
  sqlite3_stmt* st = db.prepare("INSERT INTO \"Stat_Info\" VALUES (?, ?, ?, ?, ?, ?)");
  for (const auto& r : regions) {
    // The six values are in the column order of Stat_Info. The altitude becomes decimal text, and
    // latitude and longitude become one text through positionText.
    const std::string fields[] = {r.station,
                                  r.district,
                                  r.county,
                                  r.municipality,
                                  std::to_string(r.altitude),
                                  positionText(r.latitude, r.longitude)};
    // SQLITE_TRANSIENT makes SQLite copy each string before the next step, because `fields` is
    // rebuilt for every region.
    for (int i = 0; i < 6; ++i) sqlite3_bind_text(st, i + 1, fields[i].c_str(), -1, SQLITE_TRANSIENT);
    db.step(st);
  }
  sqlite3_finalize(st);
  db.commit();
}

// Monthly means of the daily mean temperature, each week assigned to the month of its middle day.
std::array<double, 12> monthlyMeans(const WeekTable& t) {
  // First day of each month in a 365-day year, counted from 0. Entry 12 closes December.
  static const int monthStart[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  std::array<double, 12> sum{};
  std::array<int, 12> count{};
  for (int w = 0; w < kWeeks; ++w) {
    // Middle day of week w: week 0 gives 3.5, which falls in January; week 4 gives 31.5, which is
    // at least 31 and so falls in February.
    const double day = w * 7.0 + 3.5;
    int m = 0;
    while (m < 11 && day >= monthStart[m + 1]) ++m;
    double mean = 0;
    // Daily mean of week w: the sum of its kHours hourly values divided by kHours on the next
    // line.
    for (int h = 0; h < kHours; ++h) mean += t[h][w];
    sum[m] += mean / kHours;
    ++count[m];
  }
  // Each month's value is the plain average of the weekly daily means assigned to it.
  for (int m = 0; m < 12; ++m) sum[m] /= count[m];
  return sum;
}

// Indices as used below: 0 is the background, 1 text and frame, 2 the grid, 3 bars below zero, 4
// bars at or above zero, 5 the plot area.
const std::vector<std::uint32_t> kChartPalette = {0xFFFFFF, 0x000000, 0xB0B0B0, 0x2060C0, 0xD03020, 0xE8EEF6};

// One decimal with a comma as separator: 9.4 gives "9,4".
QString german(double v) { return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

PaletteImage drawChart(const Region& r) {
  const int w = 360, h = 240;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(kChartPalette[0]));
  const auto means = monthlyMeans(climateFor(r).temperature);
  {
    QPainter p(&img);
    // Antialiasing is off for shapes and text, so painted pixels keep the palette colours and the
    // mapping to indices below finds them.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    const QColor black = QColor::fromRgb(kChartPalette[1]);
    const QColor grid = QColor::fromRgb(kChartPalette[2]);
    const QColor blue = QColor::fromRgb(kChartPalette[3]);
    const QColor red = QColor::fromRgb(kChartPalette[4]);
    const QRect plot(44, 30, 300, 170);
    p.fillRect(plot, QColor::fromRgb(kChartPalette[5]));
    p.setPen(black);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 4, w, 20), Qt::AlignHCenter, QString::fromUtf8("Temperaturmittelwerte " + r.station));
    font.setBold(false);
    p.setFont(font);
    const double lo = -10, hi = 25;
    // Maps -10 to 25 °C linearly onto the plot. -10 lands on plot.bottom() (199) and 25 near the
    // top; 0 gives 199 - 10/35 * 170 ≈ 150.4, rounded to 150.
    auto yOf = [&](double t) { return plot.bottom() - (t - lo) / (hi - lo) * plot.height(); };
    // A grid line and label every 5 °C from -10 to 25. The zero line is drawn black and the others
    // grey.
    for (int t = -10; t <= 25; t += 5) {
      const int y = static_cast<int>(std::lround(yOf(t)));
      p.setPen(t == 0 ? black : grid);
      p.drawLine(plot.left(), y, plot.right(), y);
      p.setPen(black);
      p.drawText(QRect(0, y - 7, plot.left() - 4, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(t));
    }
    p.drawText(QRect(2, plot.bottom() + 22, 80, 14), Qt::AlignLeft, QStringLiteral("°C"));
    static const char* months[12] = {"J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};
    // 300 px over 12 months gives 25 px per month. Each bar keeps 5 px free on both sides: month 0
    // runs from x 49 to 64.
    const double step = plot.width() / 12.0;
    for (int m = 0; m < 12; ++m) {
      const int x0 = plot.left() + static_cast<int>(m * step + 5);
      const int x1 = plot.left() + static_cast<int>((m + 1) * step - 5);
      const int y0 = static_cast<int>(std::lround(yOf(0)));
      const int y1 = static_cast<int>(std::lround(yOf(means[m])));
      // Each bar spans from the zero line to the mean, with min and max ordering the corners
      // because negative means lie below the line. It is blue below zero and red otherwise.
      p.fillRect(QRect(QPoint(x0, std::min(y0, y1)), QPoint(x1, std::max(y0, y1))), means[m] < 0 ? blue : red);
      p.setPen(black);
      p.drawText(QRect(x0 - 5, plot.bottom() + 3, x1 - x0 + 10, 14), Qt::AlignHCenter, QLatin1String(months[m]));
    }
    p.setPen(black);
    p.drawRect(plot.adjusted(0, 0, -1, -1));
    double year = 0;
    // The annual mean is the plain average of the 12 monthly means, not weighted by days.
    for (double m : means) year += m / 12.0;
    p.drawText(QRect(plot.left(), plot.bottom() + 20, plot.width(), 14), Qt::AlignRight,
               QStringLiteral("Jahresmittel ") + german(year) + QStringLiteral(" °C, Höhe ") +
                   QString::number(r.altitude) + QStringLiteral(" m"));
  }
  PaletteImage out;
  out.width = w;
  out.height = h;
  out.palette = kChartPalette;
  out.pixels.resize(static_cast<std::size_t>(w) * h);
  std::map<std::uint32_t, std::uint8_t> index;
  for (std::size_t i = 0; i < kChartPalette.size(); ++i) index[kChartPalette[i]] = static_cast<std::uint8_t>(i);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The alpha byte is masked off before the lookup. Any colour not in the palette is written
      // as index 1.
      const auto found = index.find(img.pixel(x, y) & 0xFFFFFF);
      out.pixels[static_cast<std::size_t>(y) * w + x] = found == index.end() ? 1 : found->second;
    }
  return out;
}

void writeCharts(const std::vector<Region>& regions, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& r : regions) {
    const auto bytes = encodeGif(drawChart(r));
    const auto target = folder / (r.picture + ".gif");
    // The GIF is written to a temporary path first and is handed to commitFile for the target only
    // after the write succeeded; a failed write throws before that.
    const auto tmp = tempPath(target);
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    commitFile(tmp, target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly three arguments are required after the program name; otherwise the usage is printed
  // and the exit code is 2.
  if (argc != 4) {
    std::cerr << "usage: wetter klima|stationen|diagramme <regionen.csv> <output>\n";
    return 2;
  }
  try {
    const std::string mode = argv[1];
    // The region list is read before the mode is checked, so a CSV that cannot be read fails in
    // every mode.
    const auto regions = readRegions(argv[2]);
    if (mode == "klima") {
      writeClimate(regions, argv[3]);
    } else if (mode == "stationen") {
      writeStations(regions, argv[3]);
    } else if (mode == "diagramme") {
      // Only the chart mode needs Qt for painting and fonts. The platform is set to offscreen
      // before the application object exists.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      QGuiApplication app(argc, argv);
      writeCharts(regions, argv[3]);
    } else {
      throw std::runtime_error("unknown mode " + mode);
    }
  } catch (const std::exception& e) {
    // Any exception from reading or writing ends the run with its message and exit code 1.
    std::cerr << "wetter: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
