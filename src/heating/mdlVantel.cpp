/*
 * Reads and writes the site editor's heating data: the site's rows of table Vantel in the
 * Tolvar-Datenbank, the covering and fuel choice lists from the Vantel database, and the group's
 * houses from table Standort of the Morvin5-Datenbank. The form helpers fill a StandortFormular
 * from stored rows and build a VantelSatz back from it. Both saves run through data::Schreiben
 * under a writer declared here, so the Vantel rows and the master record step are committed
 * together or not at all. GruppeSpeichern also copies the group-wide fields to the houses that
 * HaeuserDerGruppe listed before the run.
 */
#include "heating/mdlVantel.h"

#include <algorithm>
#include <memory>

#include "base/values.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlVantel {

namespace {

// Quoted once at namespace scope and pasted into the SQL of ZeileErsetzen and HaeuserUebernehmen;
// the column name comes from the member's entry in the Vantel column table.
const std::string kVantel = db::QuoteIdentifier("Vantel");
const std::string kStandortNr = db::QuoteIdentifier(data::Vantelspalte(&VantelSatz::StandortNr));

// The houses of a group could not be read from the Morvin5-Datenbank at `pfad`: nothing is stored.
void Melden(std::string* ziel, const std::string& pfad, const std::string& grund) {
  // With no target the message is dropped; the caller still sees the failure through the nullopt
  // it gets back.
  if (ziel) {
    *ziel = data::Datenbankfehler("Die Häuser der Gruppe konnten nicht gelesen werden. Es wurde nichts gespeichert.",
                                  data::Datenbank::Morvin5, pfad, grund);
  }
}

// A missing field is passed as a default db::Value and a present flag through Value::Bool, so the
// insert keeps the difference between an absent value and a stored one.
db::Value WertAus(const std::optional<std::string>& v) { return v ? db::Value(*v) : db::Value(); }
db::Value WertAus(const std::optional<bool>& v) { return v ? db::Value::Bool(*v) : db::Value(); }

// Surface part of the load: the flag selects the option; a boundary surface shows its
// temperature by the zero rule, after the option's handler has emptied the box.
void FlaecheAnzeigen(StandortFormular& f, Flaeche flaeche, const std::optional<bool>& aussen,
                     const std::optional<std::string>& temperatur, std::string& box) {
  // A row without the flag leaves both the option and the box as the form had them.
  if (!aussen) return;
  // The option is chosen first because FlaecheWaehlen clears the box for an outer surface; the
  // temperature must be written after that.
  FlaecheWaehlen(f, flaeche, *aussen ? kAussenflaeche : kGrenzflaeche);
  if (!*aussen) box = Nullregel(temperatur);
}

// Steps shared by the load and the group defaults: type, coverings, surfaces, heating data.
void HeizdatenAnzeigen(StandortFormular& f, const VantelSatz& z) {
  // Example: "2" gives type 2 and shows the bay count, "3" gives type 3, and a missing, unparsable
  // or other value gives type 1.
  const std::optional<double> bauart = z.Bauart ? base::ParseNumber(*z.Bauart) : std::nullopt;
  if (bauart && *bauart == 2.0) {
    f.opbTyp = 2;
    f.txtKappenzahl = Nullregel(z.Kappenzahl);
  } else if (bauart && *bauart == 3.0) {
    f.opbTyp = 3;
  } else {
    f.opbTyp = 1;
  }

  // An empty stored name takes the list's first entry; a stored name missing from the list is kept
  // as it stands.
  f.comEinDach = Auswaehlen(f.DachListe, z.EinDach.value_or(""));
  f.comEinGiebelH = Auswaehlen(f.WandListe, z.EinGiebelH.value_or(""));
  f.comEinGiebelV = Auswaehlen(f.WandListe, z.EinGiebelV.value_or(""));
  f.comEinStehL = Auswaehlen(f.WandListe, z.EinStehL.value_or(""));
  f.comEinStehR = Auswaehlen(f.WandListe, z.EinStehR.value_or(""));

  FlaecheAnzeigen(f, Flaeche::GiebelH, z.AFGiebelH, z.GTGiebelH, f.txtGrenzGiebelH);
  FlaecheAnzeigen(f, Flaeche::GiebelV, z.AFGiebelV, z.GTGiebelV, f.txtGrenzGiebelV);
  FlaecheAnzeigen(f, Flaeche::StehL, z.AFStehL, z.GTStehL, f.txtGrenzStehL);
  FlaecheAnzeigen(f, Flaeche::StehR, z.AFStehR, z.GTStehR, f.txtGrenzStehR);

  f.comBrennstoff = Auswaehlen(f.BrennstoffListe, z.Brennstoff.value_or(""));
  f.chbBrennwert = z.Brennwert.value_or(false);
  // A stored "0" or a missing efficiency keeps what the box shows (the default "75").
  if (z.Wirkungsgrad && *z.Wirkungsgrad != "0") f.txtWirkungsgrad = *z.Wirkungsgrad;
  // A stored "0" or a missing factor leaves the box empty.
  f.txtFaktor = z.Anpassung && *z.Anpassung != "0" ? *z.Anpassung : "";
  // With the energy screen off, the savings box is emptied whatever is stored; with it on, a "0"
  // or missing saving also shows an empty box.
  if (z.ESchirm.value_or(false)) {
    f.chbEnergieschirm = true;
    f.txtEinsparung = z.Einsparung && *z.Einsparung != "0" ? *z.Einsparung : "";
  } else {
    f.chbEnergieschirm = false;
    f.txtEinsparung.clear();
  }
}

// A group shows only wall height, roof and paths in its own boxes; its length and width are not
// shown, and HeizdatenAusFormular writes "0" for them.
void MassAnzeigen(StandortFormular& f, bool gruppe, const VantelSatz& z) {
  if (gruppe) {
    f.txtGruStehwand = Nullregel(z.Stehwand);
    f.txtGruHaus = Nullregel(z.Dach);
    f.txtGruWege = Nullregel(z.Wege);
  } else {
    f.txtLaenge = Nullregel(z.Laenge);
    f.txtBreite = Nullregel(z.Breite);
    f.txtStehwand = Nullregel(z.Stehwand);
    f.txtHaus = Nullregel(z.Dach);
    f.txtWege = Nullregel(z.Wege);
  }
}

std::string ErsterEintrag(const std::vector<std::string>& liste) { return liste.empty() ? "" : liste.front(); }

}  // namespace

// ---------------------------------------------------------------- database

std::optional<std::vector<VantelSatz>> StandortzeilenLesen(const std::string& tolvarPfad, const std::string& standortNr,
                                                           std::string* fehler) {
  // Both the open and the row read write their cause into grund, and it reaches `fehler` only on
  // failure; an empty vector means a site without rows, not an error.
  std::string grund;
  auto datenbank = data::Oeffnen(data::Datenbank::Tolvar, tolvarPfad, &grund);
  std::vector<VantelSatz> zeilen;
  if (!datenbank || !data::VantelZeilenLesen(*datenbank, zeilen, standortNr, &grund)) {
    if (fehler) *fehler = grund;
    return std::nullopt;
  }
  return zeilen;
}

// The lambda resets the lists at the start of each call, so a repeated read by data::Lesen keeps
// no entries from an earlier try.
Auswahllisten AuswahllistenLaden(const std::string& vantelPfad) {
  Auswahllisten listen;
  listen.ok = data::Lesen(
      data::Datenbank::Vantel,
      [&listen](const db::Database& datenbank) {
        listen = Auswahllisten{};
        // Without either table the result is false and every list stays empty.
        if (!datenbank.HasTable("GWHMaterial") || !datenbank.HasTable("Heizmaterialien")) return false;
        db::Rows eindeckungen = datenbank.OpenTable("GWHMaterial");
        for (eindeckungen.MoveFirst(); eindeckungen.ok() && !eindeckungen.Eof(); eindeckungen.MoveNext()) {
          const std::string name = eindeckungen["Material"].text();
          // A covering with a positive Eignung also goes into the roof list; a missing Eignung
          // counts as 0. Every covering goes into the wall list.
          if (eindeckungen["Eignung"].numberOr(0.0) > 0.0) listen.Dach.push_back(name);
          listen.Wand.push_back(name);
        }
        db::Rows brennstoffe = datenbank.OpenTable("Heizmaterialien");
        for (brennstoffe.MoveFirst(); brennstoffe.ok() && !brennstoffe.Eof(); brennstoffe.MoveNext()) {
          listen.Brennstoffe.push_back(brennstoffe["Brennstoffart"].text());
        }
        // True only when both walks ended without a read error; a failed walk leaves its list
        // partly filled.
        return eindeckungen.ok() && brennstoffe.ok();
      },
      vantelPfad);
  return listen;
}

namespace {

// The site editor's two saves. Each writes the site's heating rows (table Vantel, in the
// Tolvar-Datenbank) and the site's master record (table Standort, in the Morvin5-Datenbank) in one
// commit: both are stored or neither.
const data::Schreiber& kHeizdatenSpeichern =
    data::Deklarieren({.befehl = "Standort bearbeiten: Speichern",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = "Der Standort konnte nicht gespeichert werden. Die gespeicherten Standorte "
                                     "bleiben unverändert."});
const data::Schreiber& kGruppeSpeichern =
    data::Deklarieren({.befehl = "Standort bearbeiten: Speichern und für alle Häuser in der Gruppe übernehmen",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = "Die Gruppe und ihre Häuser konnten nicht gespeichert werden. Die gespeicherten "
                                     "Standorte bleiben unverändert."});

// The master record's step, where there is one, in the run `v`.
bool StammsatzSchreiben(data::Schreibvorgang& v, const Stammsatzschritt& stammsatz) {
  // A master record step with no function counts as done, so only the Vantel rows are written.
  return !stammsatz.schreiben || stammsatz.schreiben(v);
}

// The step that replaces the rows of site `alteNr` by `satz`, in the run `v`.
bool ZeileErsetzen(data::Schreibvorgang& v, const std::string& alteNr, VantelSatz satz, bool GemeinkostenBehalten) {
  // The rows live in the Tolvar-Datenbank attached to the Morvin5 connection, inside the run's
  // transaction.
  db::Database& datenbank = v.Tolvar();
  // The old overheads are read inside the same transaction, before the delete below removes them.
  if (GemeinkostenBehalten) {
    // The overheads belong to the settings' per-site distribution: the last old row's
    // survive, Null as the empty text.
    std::vector<VantelSatz> alt;
    std::string grund;
    if (!data::VantelZeilenLesen(datenbank, alt, alteNr, &grund)) return v.TolvarFehler(grund);
    // Without an old row the overheads become "0"; otherwise the last old row's value is used,
    // with Null becoming the empty text.
    satz.Gemeinkosten = alt.empty() ? "0" : alt.back().Gemeinkosten.value_or("");
  }
  // Every row under the old number is removed, duplicates included, before the new row is inserted
  // under satz's number, which may differ from alteNr when the site is renumbered.
  if (!datenbank.Execute("DELETE FROM " + kVantel + " WHERE " + kStandortNr + " = ?", {db::Value(alteNr)})) {
    return v.TolvarFehler();
  }
  std::string spalten;
  std::string fragen;
  std::vector<db::Value> werte;
  // Column names and values are built in the same order from kVantelSpalten; each column is read
  // either through its text member or through its flag member.
  for (const data::VantelSpalte& s : data::kVantelSpalten) {
    spalten += (spalten.empty() ? "" : ", ") + db::QuoteIdentifier(s.name);
    werte.push_back(s.text ? WertAus(satz.*(s.text)) : WertAus(satz.*(s.merker)));
  }
  // One placeholder per value, for example three columns give "?, ?, ?".
  for (std::size_t i = 0; i < werte.size(); ++i) fragen += i == 0 ? "?" : ", ?";
  // TolvarFehler returns false, so the runner rolls back both files and reports the engine's
  // cause.
  return datenbank.Execute("INSERT INTO " + kVantel + " (" + spalten + ") VALUES (" + fragen + ")", werte) ||
         v.TolvarFehler();
}

// The step that copies the group-wide fields of the group's first row, as stored, into the
// first row of each of `haeuser`, in the run `v`; counts the rows changed in `geaendert`.
bool HaeuserUebernehmen(data::Schreibvorgang& v, const std::string& gruppenNr, const std::vector<std::string>& haeuser,
                        int& geaendert) {
  db::Database& datenbank = v.Tolvar();
  // In GruppeSpeichern this runs after ZeileErsetzen in the same transaction, so it reads the
  // group's new row.
  db::Recordset quelle = datenbank.OpenTable("Vantel", kStandortNr + " = ?", {db::Value(gruppenNr)});
  if (!quelle.ok()) return v.TolvarFehler(quelle.error());
  // A group without a row has nothing to copy: the step succeeds and the count stays 0.
  if (quelle.RecordCount() == 0) return true;
  quelle.MoveFirst();
  // Each field as stored, copied without a conversion.
  std::string zuweisung;
  std::vector<db::Value> werte;
  for (const data::VantelSpalte& s : data::kVantelSpalten) {
    // Only the columns marked as group-wide are copied; a house's own measurements stay untouched.
    if (!s.gruppe) continue;
    zuweisung += (zuweisung.empty() ? "" : ", ") + db::QuoteIdentifier(s.name) + " = ?";
    werte.push_back(quelle[s.name]);
  }
  // Each house's first row by rowid is updated. A house with no row matches nothing and adds 0 to
  // the count.
  const std::string sql = "UPDATE " + kVantel + " SET " + zuweisung + " WHERE rowid = (SELECT min(rowid) FROM " +
                          kVantel + " WHERE " + kStandortNr + " = ?)";
  for (const std::string& haus : haeuser) {
    std::vector<db::Value> parameter = werte;
    parameter.emplace_back(haus);
    if (!datenbank.Execute(sql, parameter)) return v.TolvarFehler();
    // Changes() counts the rows of the last statement, which here is 0 or 1 per house.
    geaendert += datenbank.Changes();
  }
  return true;
}

}  // namespace

// First the Vantel row, then the master record step; if either fails, both are rolled back.
// stammsatz.uebernehmen runs only after the commit, and with `fehler` the message is handed back
// instead of shown.
bool VantelZeileErsetzen(const std::string& alteNr, VantelSatz satz, bool GemeinkostenBehalten,
                         const Stammsatzschritt& stammsatz, std::string* fehler) {
  return data::Schreiben(
      kHeizdatenSpeichern,
      [&](data::Schreibvorgang& v) {
        return ZeileErsetzen(v, alteNr, satz, GemeinkostenBehalten) && StammsatzSchreiben(v, stammsatz);
      },
      stammsatz.uebernehmen, {}, fehler);
}

std::optional<std::vector<std::string>> HaeuserDerGruppe(const std::string& morvinPfad, const std::string& gruppenNr,
                                                         std::string* fehler) {
  std::string grund;
  // This read runs on its own connection, before and outside any save's transaction.
  auto morvin = data::Oeffnen(data::Datenbank::Morvin5, morvinPfad, &grund);
  if (!morvin) {
    Melden(fehler, morvinPfad, grund);
    return std::nullopt;
  }
  // Direct children only: their UeberPNr holds the group's four digits.
  const std::string gruppe = base::RightChars(gruppenNr, 4);
  std::vector<std::string> haeuser;
  db::Rows standorte = morvin->OpenTable("Standort");
  for (standorte.MoveFirst(); standorte.ok() && !standorte.Eof(); standorte.MoveNext()) {
    if (standorte["UeberPNr"].text() == gruppe) haeuser.push_back(standorte["StandortNr"].text());
  }
  // The walk stops at the first read error; a partial list is then discarded, not returned.
  if (!standorte.ok()) {
    Melden(fehler, morvinPfad, standorte.error());
    return std::nullopt;
  }
  return haeuser;
}

// The group's own row is replaced without keeping overheads, then the master record step runs,
// then the fields are copied under the group's new number, or alteNr when satz has none.
int GruppeSpeichern(const std::string& alteNr, const VantelSatz& satz, const std::vector<std::string>& haeuser,
                    const Stammsatzschritt& stammsatz, std::string* fehler) {
  int geaendert = 0;
  const bool ok = data::Schreiben(
      kGruppeSpeichern,
      [&](data::Schreibvorgang& v) {
        return ZeileErsetzen(v, alteNr, satz, false) && StammsatzSchreiben(v, stammsatz) &&
               HaeuserUebernehmen(v, satz.StandortNr.value_or(alteNr), haeuser, geaendert);
      },
      stammsatz.uebernehmen, {}, fehler);
  // Returns the number of house rows changed (0 is a success) or -1 when nothing was committed.
  return ok ? geaendert : -1;
}

// ---------------------------------------------------------------- editor values

std::string Nullregel(const std::optional<std::string>& wert) { return wert ? *wert : "0"; }

// An empty selection takes the first entry, or the empty text for an empty list; any other name is
// kept even when the list lacks it.
std::string Auswaehlen(const std::vector<std::string>& liste, const std::string& name) {
  return name.empty() ? ErsterEintrag(liste) : name;
}

// Returns the selection only when it is non-empty and missing from the list; otherwise returns the
// empty text.
std::string Zusatzeintrag(const std::vector<std::string>& liste, const std::string& auswahl) {
  return auswahl.empty() || std::find(liste.begin(), liste.end(), auswahl) != liste.end() ? std::string() : auswahl;
}

void FlaecheWaehlen(StandortFormular& f, Flaeche flaeche, int element) {
  int* option = nullptr;
  std::string* box = nullptr;
  switch (flaeche) {
    case Flaeche::GiebelH:
      option = &f.opbGiebelH;
      box = &f.txtGrenzGiebelH;
      break;
    case Flaeche::GiebelV:
      option = &f.opbGiebelV;
      box = &f.txtGrenzGiebelV;
      break;
    case Flaeche::StehL:
      option = &f.opbStehL;
      box = &f.txtGrenzStehL;
      break;
    case Flaeche::StehR:
      option = &f.opbStehR;
      box = &f.txtGrenzStehR;
      break;
  }
  *option = element == kGrenzflaeche ? kGrenzflaeche : kAussenflaeche;
  if (*option == kAussenflaeche) box->clear();
}

// Defaults for a new greenhouse: type 1, every wall an outer surface, the first entry of each
// list, efficiency 75, saving 20, factor 1, screen on.
void NeuesGewaechshausVorbelegen(StandortFormular& f, const Auswahllisten& listen) {
  f.opbGruppe = false;
  for (std::string* box :
       {&f.txtName, &f.txtCode, &f.txtKuerzel, &f.txtBreite, &f.txtLaenge, &f.txtHaus, &f.txtStehwand, &f.txtBemerkung,
        &f.txtKappenzahl, &f.txtGruHaus, &f.txtGruStehwand, &f.txtGruWege}) {
    box->clear();
  }
  f.chbAktuell = true;
  f.opbTyp = 1;

  f.DachListe = listen.Dach;
  f.WandListe = listen.Wand;
  f.BrennstoffListe = listen.Brennstoffe;
  f.comEinDach = ErsterEintrag(f.DachListe);
  f.comEinGiebelH = f.comEinGiebelV = f.comEinStehL = f.comEinStehR = ErsterEintrag(f.WandListe);
  for (Flaeche fl : {Flaeche::GiebelH, Flaeche::GiebelV, Flaeche::StehL, Flaeche::StehR}) {
    FlaecheWaehlen(f, fl, kAussenflaeche);
  }
  f.comBrennstoff = ErsterEintrag(f.BrennstoffListe);

  f.txtWirkungsgrad = "75";
  f.txtEinsparung = "20";
  f.txtFaktor = "1";
  f.chbBrennwert = false;
  f.chbEnergieschirm = true;
}

// Current selections are kept when they are non-empty, even if the new lists lack them; empty ones
// take the new first entry.
void ListenErneuern(StandortFormular& f, const Auswahllisten& listen) {
  f.DachListe = listen.Dach;
  f.WandListe = listen.Wand;
  f.BrennstoffListe = listen.Brennstoffe;
  f.comEinDach = Auswaehlen(f.DachListe, f.comEinDach);
  f.comEinGiebelH = Auswaehlen(f.WandListe, f.comEinGiebelH);
  f.comEinGiebelV = Auswaehlen(f.WandListe, f.comEinGiebelV);
  f.comEinStehL = Auswaehlen(f.WandListe, f.comEinStehL);
  f.comEinStehR = Auswaehlen(f.WandListe, f.comEinStehR);
  f.comBrennstoff = Auswaehlen(f.BrennstoffListe, f.comBrennstoff);
}

// Each row is shown in turn, so a later row overwrites what an earlier one set; with no rows only
// the master fields change.
void StandortHeizdatenAnzeigen(StandortFormular& f, const StandortSatz& standort,
                               const std::vector<VantelSatz>& zeilen) {
  f.txtName = standort.Standortname;
  f.txtKuerzel = standort.Kuerzel;
  f.txtCode = base::NumberText(standort.Barcode);
  f.txtBemerkung = standort.Bemerkungen;
  f.txtFlaeche = standort.Flaeche;
  f.txtNr = standort.StandortNr;
  f.chbAktuell = standort.Aktuell;
  f.opbGruppe = standort.Gliederungspunkt;
  for (const VantelSatz& z : zeilen) {
    MassAnzeigen(f, standort.Gliederungspunkt, z);
    HeizdatenAnzeigen(f, z);
  }
}

// Uses the form's current group option to choose which measurement boxes are filled.
void GruppenHeizdatenVorbelegen(StandortFormular& f, const std::vector<VantelSatz>& zeilen) {
  for (const VantelSatz& z : zeilen) {
    MassAnzeigen(f, f.opbGruppe, z);
    HeizdatenAnzeigen(f, z);
  }
}

// `gemeinkosten` is stored only for a house; a group stores "0" for length, width and overheads.
VantelSatz HeizdatenAusFormular(const StandortFormular& f, const std::string& gemeinkosten) {
  VantelSatz z;
  z.StandortNr = f.txtNr;
  if (f.opbGruppe) {
    z.Laenge = "0";
    z.Breite = "0";
    z.Gemeinkosten = "0";
    z.Stehwand = f.txtGruStehwand;
    z.Dach = f.txtGruHaus;
    z.Wege = f.txtGruWege;
  } else {
    z.Laenge = f.txtLaenge;
    z.Breite = f.txtBreite;
    z.Gemeinkosten = gemeinkosten;
    z.Stehwand = f.txtStehwand;
    z.Dach = f.txtHaus;
    z.Wege = f.txtWege;
  }
  // An option outside 1 to 3 is stored as the nearest bound, for example 0 becomes "1".
  z.Bauart = std::to_string(std::clamp(f.opbTyp, 1, 3));
  z.Kappenzahl = f.txtKappenzahl;
  z.EinDach = f.comEinDach;
  z.EinGiebelH = f.comEinGiebelH;
  z.EinGiebelV = f.comEinGiebelV;
  z.EinStehL = f.comEinStehL;
  z.EinStehR = f.comEinStehR;
  const auto flaeche = [](int option, const std::string& box, std::optional<bool>& af, std::optional<std::string>& gt) {
    af = option != kGrenzflaeche;
    // An outer surface stores "0" as its boundary temperature; a boundary surface stores the box
    // text as it stands.
    gt = option != kGrenzflaeche ? std::string("0") : box;
  };
  flaeche(f.opbGiebelH, f.txtGrenzGiebelH, z.AFGiebelH, z.GTGiebelH);
  flaeche(f.opbGiebelV, f.txtGrenzGiebelV, z.AFGiebelV, z.GTGiebelV);
  flaeche(f.opbStehL, f.txtGrenzStehL, z.AFStehL, z.GTStehL);
  flaeche(f.opbStehR, f.txtGrenzStehR, z.AFStehR, z.GTStehR);
  z.Brennstoff = f.comBrennstoff;
  // An empty efficiency box is stored as "85", and an empty saving as "20" even with the screen
  // off.
  z.Wirkungsgrad = f.txtWirkungsgrad.empty() ? "85" : f.txtWirkungsgrad;
  z.Brennwert = f.chbBrennwert;
  z.ESchirm = f.chbEnergieschirm;
  z.Einsparung = f.txtEinsparung.empty() ? "20" : f.txtEinsparung;
  z.Anpassung = f.txtFaktor;
  return z;
}

}  // namespace tolvar::mdlVantel
