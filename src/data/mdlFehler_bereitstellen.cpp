#include "data/mdlFehler_bereitstellen.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/values.h"
#include "data/databases.h"
#include "data/file_commands.h"
#include "data/mdlFehler.h"
#include "data/mdlFehler_datei.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/placement.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/copy.h"
#include "platform/db/database.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"

namespace tolvar::mdlFehler {

namespace {

const data::Schreiber& kVorgabeSchreiben =
    data::Deklarieren({.befehl = "Betrieb: Betrieb öffnen (Standarddatenbank in die Einstellungen übernommen)",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = "Die Einstellungen des Betriebs konnten nicht gespeichert werden."});

// Writes fields into the first settings row; a missing database or a table without a row is
// left as it is. A write that fails is reported with its cause (the default then holds in
// memory only).
void WriteSettingsFields(std::initializer_list<std::pair<std::string_view, std::string>> fields) {
  if (!sys::FileExists(state().enterprise.TolvarDatenbankPfad)) return;
  data::Schreiben(kVorgabeSchreiben, [&fields](data::Schreibvorgang& v) {
    db::Recordset rs = v.Datenbank().OpenTable("BetriebEinstellungen");
    if (!rs.ok()) return v.Fehler(rs.error());
    if (rs.RecordCount() == 0) return v.Abbrechen();
    rs.MoveFirst();
    if (!rs.Edit()) return v.Fehler(rs.error());
    for (const auto& [column, value] : fields) {
      if (!rs.SetField(column, value)) {
        const std::string grund = rs.error();
        rs.CancelUpdate();
        return v.Fehler(grund);
      }
    }
    return rs.Update() || v.Fehler(rs.error());
  });
}

// The blocks of a detail text, one per file: each begins with its line "<kind>: <path>".
std::vector<std::string> Bloecke(const std::string& text) {
  std::vector<std::string> bloecke;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string::npos) ende = text.size();
    const std::string zeile = text.substr(anfang, ende - anfang);
    anfang = ende + 1;
    if (zeile.empty()) continue;
    if (bloecke.empty() || data::IstDateiangabe(zeile)) {
      bloecke.push_back(zeile);
    } else {
      bloecke.back() += "\n" + zeile;
    }
  }
  return bloecke;
}

// The fallback's message: the promise of the default only when the default can be used
// (`standardFehler` empty), followed by `hinweis`, what was restored from the shipped tree.
// With `belegt` the chosen file is no invalid file but one another program holds: the default
// serves this session only, and without it the setting waits until the file is free.
void FallbackMelden(std::string_view art, const std::string& detail, const std::string& standardFehler,
                    const std::string& hinweis, const std::string& zusatz = {}, bool belegt = false) {
  const std::string name(art);
  const std::string satz = "Die ausgewählte " + name + "-Datenbank " +
                           (belegt ? "kann nicht geöffnet werden" : "ist ungültig und kann nicht geöffnet werden");
  if (standardFehler.empty()) {
    std::string text = satz + ", stattdessen wird " + (belegt ? "in dieser Sitzung " : "") + "die Standard-" + name +
                       "-Datenbank geladen.";
    if (!zusatz.empty()) text += " " + zusatz;
    if (belegt)
      text +=
          " In den Einstellungen bleibt die ausgewählte Datei eingetragen; beim nächsten Öffnen des Betriebs wird sie "
          "wieder verwendet.";
    if (!hinweis.empty()) text += "\n\n" + hinweis;
    Melden(text, detail);
    return;
  }
  // Each file once with its cause, a blank line between them: the chosen file may be the
  // default itself, and the shipped copy of the default follows it.
  std::vector<std::string> bloecke = Bloecke(detail);
  bool standardEigens = false;
  for (std::string& block : Bloecke(standardFehler)) {
    if (std::find(bloecke.begin(), bloecke.end(), block) != bloecke.end()) continue;
    bloecke.push_back(std::move(block));
    standardEigens = true;
  }
  std::string text = satz + ".";
  if (standardEigens || !belegt) text += " Die Standard-" + name + "-Datenbank kann ebenfalls nicht geladen werden.";
  text += belegt ? " Die Einstellung bleibt unverändert; die Datei wird wieder gelesen, sobald sie frei ist."
                 : " Die Einstellung bleibt unverändert; aus keiner der beiden Dateien wird in dieser Sitzung etwas "
                   "geladen.";
  for (const std::string& block : bloecke) text += "\n\n" + block;
  Melden(text, {});
}

// Neither the chosen file nor its unusable default is opened again in this run, except a file
// `gruende` names as held by another program: that is no damage and is read again once it is
// free.
void Sperren(std::initializer_list<std::string> pfade, const std::string& gruende) {
  const std::vector<std::string> bloecke = Bloecke(gruende);
  for (const std::string& pfad : pfade) {
    const bool belegt = std::any_of(bloecke.begin(), bloecke.end(), [&pfad](const std::string& block) {
      return DateiBelegt(block) && block.find(": " + pfad + "\n") != std::string::npos;
    });
    if (!belegt) db::BlockFile(pfad);
  }
}

// The default serves this session in `feld` in place of a file another program holds; the
// settings row keeps what the field held (EnterpriseState::Vertretungen).
void Vertreten(std::string EinstellungenSatz::*feld, const std::string& standard) {
  EnterpriseState& u = state().enterprise;
  std::erase_if(u.Vertretungen, [feld](const EnterpriseState::Vertretung& v) { return v.feld == feld; });
  std::string& wert = u.AktuelleEinstellungen.*feld;
  if (wert != standard) u.Vertretungen.push_back({feld, wert, standard});
  wert = standard;
}

// A check of another file than the default standing in is a new choice: the row takes it.
void AbgeloesteVertretungenBeenden() {
  EnterpriseState& u = state().enterprise;
  std::erase_if(u.Vertretungen,
                [&u](const EnterpriseState::Vertretung& v) { return u.AktuelleEinstellungen.*v.feld != v.vertreter; });
}

// The default `relativ` made usable; what was restored is added to *hinweis, why it is not
// usable to *fehler.
void StandardBereitstellen(std::string_view relativ, data::Datenbank art, std::string_view was, std::string* fehler,
                           std::string* hinweis, const std::vector<std::string>& stationen = {}) {
  const Bereitstellung b = AusAuslieferungBereitstellen(relativ, art, true, stationen);
  auto anfuegen = [](std::string* ziel, const std::string& text) {
    if (text.empty()) return;
    if (!ziel->empty()) *ziel += "\n\n";
    *ziel += text;
  };
  anfuegen(fehler, b.fehler);
  if (b.erneuert) anfuegen(hinweis, WiederhergestelltHinweis(was, data::InstallPath(relativ), b));
}

const data::Dateibefehl& kAusAuslieferungWiederherstellen = data::DateibefehlDeklarieren(
    {.befehl = "Wiederherstellen einer Datenbank des Programms aus den ausgelieferten Daten",
     .quelle = "the file of the same name in the shipped tree (the kind of the file it replaces)",
     .ziel = "the material, heating-model, weather or station database or a template below the installation "
             "folder",
     .vorgang = data::Vorgang::Wiederherstellen});

// AusAuslieferungBereitstellen; a file whose rows failed to read (`bekannterMangel`, the
// cause) is unusable whatever the checks find.
Bereitstellung Bereitstellen(std::string_view relativ, data::Datenbank art, bool missingToo,
                             const std::vector<std::string>& stationen, const std::string& bekannterMangel) {
  Bereitstellung b;
  const std::string ziel = data::InstallPath(relativ);
  // A folder of the file's name is the user's: it is named, never replaced.
  if (sys::FolderExists(ziel)) {
    b.fehler = Einzelheiten(art, ziel, "Der Name bezeichnet einen Ordner, keine Datei.");
    return b;
  }
  const bool vorhanden = sys::FileExists(ziel);
  if (!vorhanden && !missingToo) return b;
  const Bedarf& bedarf = BedarfVon(art);
  auto maengelVon = [&bedarf, &stationen](const std::string& pfad) {
    std::string m = Maengel(pfad, bedarf);
    if (m.empty()) m = KlimaMaengel(pfad, stationen);
    return m;
  };
  const std::string maengel = !vorhanden                 ? "Die Datei wurde nicht gefunden."
                              : !bekannterMangel.empty() ? bekannterMangel
                                                         : maengelVon(ziel);
  if (maengel.empty()) return b;
  // A file another program holds is sound once it is free: it is named, never replaced.
  if (maengel == sys::kDateiBelegt) {
    b.fehler = Einzelheiten(art, ziel, maengel);
    return b;
  }
  const std::string quelle = sys::JoinPath(sys::ShippedTree(), std::string(relativ));
  const std::string name = sys::FileNameOf(ziel) + ".beschädigt";
  std::string fehler;
  if (!sys::FileExists(quelle)) {
    b.fehler = Einzelheiten(art, ziel, maengel) + "\nDie ausgelieferte Datei \"" + quelle + "\" wurde nicht gefunden.";
    return b;
  }
  // The shipped file no better replaces nothing.
  std::string quelleMaengel = maengelVon(quelle);
  std::optional<db::WholeRead> gelesen;
  if (quelleMaengel.empty()) gelesen = data::QuelleLesen(quelle, &quelleMaengel);
  if (!gelesen) {
    b.fehler = Einzelheiten(art, ziel, maengel) + "\n\n" + Einzelheiten(art, quelle, quelleMaengel);
    return b;
  }
  if (!sys::CreateFolder(sys::FolderOf(ziel), &fehler)) {
    b.fehler = Einzelheiten(art, ziel, maengel) + "\n" + Zeile("", fehler);
    return b;
  }
  data::Platzierung p;
  p.plaetze = {{art, *gelesen, ziel}};
  p.beschaedigtBeiseite = vorhanden;
  data::Platzierungsfehler nicht;
  if (!data::Platzieren(kAusAuslieferungWiederherstellen, p, &nicht)) {
    b.fehler = Einzelheiten(art, ziel, maengel) + "\n" + nicht.ursache;
    return b;
  }
  b.erneuert = true;
  if (vorhanden) b.beschaedigt = name;
  return b;
}

// The file at `pfad` failed its check with `maengel`. Where it is the program's own database
// `relativ` in its shipped place, it is restored from the shipped tree (the copy passes the
// same check first) and `pruefen` runs again on the restored file; what was restored, with
// the cause that was found, is added to *hinweis. The defects left: none once restored and
// sound, `maengel` for another file or one that cannot be restored.
std::string AmPlatzWiederherstellen(const std::string& pfad, std::string_view relativ, data::Datenbank art,
                                    const std::vector<std::string>& stationen, std::string_view was,
                                    const std::string& maengel, const std::function<std::string()>& pruefen,
                                    std::string* hinweis) {
  if (maengel.empty() || !sys::SameFile(pfad, data::InstallPath(relativ))) return maengel;
  const Bereitstellung b = Bereitstellen(relativ, art, true, stationen, maengel);
  if (!b.erneuert) return maengel;
  if (std::string nachher = pruefen(); !nachher.empty()) return nachher;
  if (!hinweis->empty()) *hinweis += "\n\n";
  *hinweis += WiederhergestelltHinweis(was, pfad, b);
  // A missing file says all in that sentence; a damaged one says what was found.
  if (!b.beschaedigt.empty()) *hinweis += "\n\n" + Einzelheiten(art, pfad, maengel);
  return {};
}

}  // namespace

Bereitstellung AusAuslieferungBereitstellen(std::string_view relativ, data::Datenbank art, bool missingToo,
                                            const std::vector<std::string>& stationen) {
  return Bereitstellen(relativ, art, missingToo, stationen, {});
}

std::string WiederhergestelltHinweis(std::string_view was, const std::string& pfad, const Bereitstellung& b) {
  const std::string wer = std::string(was) + " \"" + pfad + "\"";
  if (b.beschaedigt.empty()) return wer + " fehlte und wurde aus den ausgelieferten Daten wiederhergestellt.";
  return wer +
         " war beschädigt und wurde aus den ausgelieferten Daten wiederhergestellt. Die beschädigte Datei liegt als "
         "\"" +
         b.beschaedigt + "\" daneben.";
}

bool WaehrendDesLaufsWiederherstellen(const std::string& pfad, const std::string& fehler) {
  const auto eigene =
      std::find_if(base::kAlleDatenbanken.begin(), base::kAlleDatenbanken.end(), [&](data::Datenbank art) {
        return data::Eintrag(art).imLaufWiederhergestellt &&
               sys::SameFile(data::InstallPath(data::Eintrag(art).standard), pfad);
      });
  if (eigene == base::kAlleDatenbanken.end()) return false;
  // Once per file and run: a shipped copy whose rows fail to read too is not copied again
  // and again.
  std::set<std::string>& gemeldet = state().enterprise.GemeldeteLesefehler;
  if (!gemeldet.insert("wiederherstellen|" + pfad).second) return false;
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  const Bereitstellung b = Bereitstellen(data::Eintrag(*eigene).standard, *eigene, true,
                                         {e.Wetterstation, std::string(data::kStandardStation)}, Zeile("", fehler));
  if (!b.erneuert) return false;
  gemeldet.insert("wiederhergestellt|" + pfad);
  data::ShowCritical(
      sys::Fehlermeldung("Die Datenbank \"" + pfad +
                             "\" kann nicht vollständig gelesen werden. Sie wurde aus den "
                             "ausgelieferten Daten wiederhergestellt; die beschädigte Datei liegt als \"" +
                             b.beschaedigt + "\" daneben.",
                         fehler));
  return true;
}

bool WaehrendDesLaufsWiederhergestellt(const std::string& pfad) {
  return state().enterprise.GemeldeteLesefehler.contains("wiederhergestellt|" + pfad);
}

void Morvin5DatenbankPruefen() {
  State& s = state();
  if (s.enterprise.AktuellerBetrieb.empty()) return;
  const std::string maengel = DateiMaengel(s.enterprise.AktuellerBetrieb, data::Datenbank::Morvin5);
  s.enterprise.PruefungOk = maengel.empty();
  if (!s.enterprise.PruefungOk) MeldungMorvin5DatenbankUngueltig(maengel);
}

void TolvarDatenbankPruefen() {
  State& s = state();
  // A missing file is not reported: the opening creates it from the template and reports
  // when that fails.
  if (!sys::FileExists(s.enterprise.TolvarDatenbankPfad)) {
    s.enterprise.PruefungOk = false;
    return;
  }
  const std::string maengel = DateiMaengel(s.enterprise.TolvarDatenbankPfad, data::Datenbank::Tolvar);
  s.enterprise.PruefungOk = maengel.empty();
  if (!s.enterprise.PruefungOk) MeldungTolvarDatenbankUngueltig(maengel);
}

namespace {

// The check of a database of `art` at `path`, read whole too when a person chose it.
std::string Pruefen(const std::string& path, data::Datenbank art, bool gewaehlt) {
  std::string maengel = Maengel(path, BedarfVon(art));
  if (maengel.empty() && gewaehlt) maengel = data::QuelleMaengel(path);
  return maengel;
}

void MaterialPruefen(bool gewaehlt) {
  State& s = state();
  AbgeloesteVertretungenBeenden();
  const std::string path = s.enterprise.AktuelleEinstellungen.MaterialPfad;
  const auto pruefen = [&path, gewaehlt] { return Pruefen(path, data::Datenbank::Material, gewaehlt); };
  std::string hinweis;
  const std::string maengel =
      AmPlatzWiederherstellen(path, data::kStandardMaterialdatenbank, data::Datenbank::Material, {},
                              "Die Standard-Material-Datenbank", pruefen(), pruefen, &hinweis);
  s.enterprise.PruefungOk = maengel.empty();
  if (!s.enterprise.PruefungOk)
    return StandardMaterialDatenbankSetzen(Einzelheiten(data::Datenbank::Material, path, maengel),
                                           maengel == sys::kDateiBelegt);
  if (!hinweis.empty()) Melden(hinweis, {});
}

void VantelPruefen(bool gewaehlt) {
  State& s = state();
  AbgeloesteVertretungenBeenden();
  const EinstellungenSatz& e = s.enterprise.AktuelleEinstellungen;
  // The weather database is required to exist with every page readable, and the climate
  // tables of the chosen station to hold every hour of every week: the heating would compute
  // from a gap.
  const auto klimaPruefen = [&e, gewaehlt] {
    const std::string m = Pruefen(e.KlimaPfad, data::Datenbank::Wetter, gewaehlt);
    return m.empty() ? KlimaMaengel(e.KlimaPfad, {e.Wetterstation}) : m;
  };
  const auto vantelPruefen = [&e, gewaehlt] { return Pruefen(e.VantelPfad, data::Datenbank::Vantel, gewaehlt); };
  // The program's own files are restored in place first: the station and the paths stay, and
  // only a file that is still unusable falls back.
  std::string hinweis;
  const std::string klima =
      AmPlatzWiederherstellen(e.KlimaPfad, data::kStandardWetterdatenbank, data::Datenbank::Wetter, {e.Wetterstation},
                              "Die Standard-Wetterdatenbank", klimaPruefen(), klimaPruefen, &hinweis);
  const std::string vantel =
      AmPlatzWiederherstellen(e.VantelPfad, data::kStandardVanteldatenbank, data::Datenbank::Vantel, {},
                              "Die Standard-Vantel-Datenbank", vantelPruefen(), vantelPruefen, &hinweis);
  std::string maengel = klima.empty() ? std::string() : Einzelheiten(data::Datenbank::Wetter, e.KlimaPfad, klima);
  if (!vantel.empty())
    maengel = Einzelheiten(data::Datenbank::Vantel, e.VantelPfad, vantel) + (maengel.empty() ? "" : "\n\n" + maengel);
  s.enterprise.PruefungOk = maengel.empty();
  // Held by another program, and nothing else wrong with either file.
  const bool belegt = (klima.empty() || klima == sys::kDateiBelegt) && (vantel.empty() || vantel == sys::kDateiBelegt);
  if (!s.enterprise.PruefungOk)
    return StandardVantelDatenbankSetzen(hinweis.empty() ? maengel : maengel + "\n\n" + hinweis, belegt);
  if (!hinweis.empty()) Melden(hinweis, {});
}

void ErgebnisPruefen(bool gewaehlt) {
  State& s = state();
  AbgeloesteVertretungenBeenden();
  const std::string& path = s.enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  const std::string maengel = Pruefen(path, data::Datenbank::Ergebnis, gewaehlt);
  s.enterprise.PruefungOk = maengel.empty();
  if (!s.enterprise.PruefungOk)
    StandardErgebnisDatenbankSetzen(Einzelheiten(data::Datenbank::Ergebnis, path, maengel),
                                    maengel == sys::kDateiBelegt);
}

}  // namespace

void MaterialDatenbankPruefen() { MaterialPruefen(false); }
void VantelDatenbankPruefen() { VantelPruefen(false); }
void ErgebnisDatenbankPruefen() { ErgebnisPruefen(false); }
void GewaehlteMaterialDatenbankPruefen() { MaterialPruefen(true); }
void GewaehlteVantelDatenbankPruefen() { VantelPruefen(true); }
void GewaehlteErgebnisDatenbankPruefen() { ErgebnisPruefen(true); }

// ---------------------------------------------------------------- fallbacks

void StandardMaterialDatenbankSetzen(const std::string& detail, bool belegt) {
  std::string fehler, hinweis;
  StandardBereitstellen(data::kStandardMaterialdatenbank, data::Datenbank::Material, "Die Standard-Material-Datenbank",
                        &fehler, &hinweis);
  FallbackMelden("Material", detail, fehler, hinweis, {}, belegt);
  EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  if (!fehler.empty())
    return Sperren({e.MaterialPfad, data::InstallPath(data::kStandardMaterialdatenbank)}, detail + "\n\n" + fehler);
  if (belegt) return Vertreten(&EinstellungenSatz::MaterialPfad, data::InstallPath(data::kStandardMaterialdatenbank));
  e.MaterialPfad = data::InstallPath(data::kStandardMaterialdatenbank);
  WriteSettingsFields({{"MaterialPfad", e.MaterialPfad}});
}

void StandardVantelDatenbankSetzen(const std::string& detail, bool belegt) {
  std::string fehler, hinweis;
  StandardBereitstellen(data::kStandardVanteldatenbank, data::Datenbank::Vantel, "Die Standard-Vantel-Datenbank",
                        &fehler, &hinweis);
  // The shipped tables of the station that failed come back too, and those of the standard
  // station that is set now.
  StandardBereitstellen(data::kStandardWetterdatenbank, data::Datenbank::Wetter, "Die Standard-Wetterdatenbank",
                        &fehler, &hinweis,
                        {state().enterprise.AktuelleEinstellungen.Wetterstation, std::string(data::kStandardStation)});
  EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  // The station changes with the default, and every heating cost with it.
  std::string station;
  if (e.Wetterstation != data::kStandardStation)
    station = "Die Wetterstation wird dabei " + std::string(belegt ? "für diese Sitzung " : "") + "von \"" +
              e.Wetterstation + "\" auf \"" + std::string(data::kStandardStation) + "\" umgestellt.";
  FallbackMelden("Vantel", detail, fehler, hinweis, station, belegt);
  if (!fehler.empty())
    return Sperren({e.VantelPfad, e.KlimaPfad, data::InstallPath(data::kStandardVanteldatenbank),
                    data::InstallPath(data::kStandardWetterdatenbank)},
                   detail + "\n\n" + fehler);
  if (belegt) {
    Vertreten(&EinstellungenSatz::VantelPfad, data::InstallPath(data::kStandardVanteldatenbank));
    Vertreten(&EinstellungenSatz::KlimaPfad, data::InstallPath(data::kStandardWetterdatenbank));
    Vertreten(&EinstellungenSatz::Wetterstation, std::string(data::kStandardStation));
    return;
  }
  e.VantelPfad = data::InstallPath(data::kStandardVanteldatenbank);
  e.KlimaPfad = data::InstallPath(data::kStandardWetterdatenbank);
  e.Wetterstation = std::string(data::kStandardStation);
  e.StandardStation = base::kTrue;
  // StandardStation stays in memory only.
  WriteSettingsFields({{"KlimaPfad", e.KlimaPfad}, {"VantelPfad", e.VantelPfad}, {"Wetterstation", e.Wetterstation}});
}

void StandardErgebnisDatenbankSetzen(const std::string& detail, bool belegt) {
  std::string fehler, hinweis;
  StandardBereitstellen(data::kStandardErgebnisdatenbank, data::Datenbank::Ergebnis, "Die Standard-Ergebnis-Datenbank",
                        &fehler, &hinweis);
  FallbackMelden("Ergebnis", detail, fehler, hinweis, {}, belegt);
  EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  if (!fehler.empty())
    return Sperren({e.Ergebnisdatenbank, data::InstallPath(data::kStandardErgebnisdatenbank)},
                   detail + "\n\n" + fehler);
  if (belegt)
    return Vertreten(&EinstellungenSatz::Ergebnisdatenbank, data::InstallPath(data::kStandardErgebnisdatenbank));
  e.Ergebnisdatenbank = data::InstallPath(data::kStandardErgebnisdatenbank);
  WriteSettingsFields({{"Ergebnisdatenbank", e.Ergebnisdatenbank}});
}

void VertretungBeenden(std::string EinstellungenSatz::*feld) {
  std::erase_if(state().enterprise.Vertretungen,
                [feld](const EnterpriseState::Vertretung& v) { return v.feld == feld; });
}

std::optional<std::string> VertreteneWahl(std::string EinstellungenSatz::*feld) {
  const EnterpriseState& u = state().enterprise;
  for (const EnterpriseState::Vertretung& v : u.Vertretungen) {
    if (v.feld == feld && u.AktuelleEinstellungen.*feld == v.vertreter) return v.gespeichert;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- standard messages

}  // namespace tolvar::mdlFehler
