#include "masterdata/mdlMorvin5.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/field_rules.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/state.h"
#include "data/writer.h"
#include "masterdata/master_tables.h"
#include "masterdata/material_row.h"
#include "platform/db/database.h"

namespace tolvar::masterdata {

namespace {

constexpr std::string_view kNeu = "Neu";
constexpr std::string_view kAendern = "Aendern";

using Felder = std::vector<std::pair<std::string_view, db::Value>>;

StammdatenSpeicherergebnis Ergebnis(SpeicherStatus status, std::string fokus = {}) {
  StammdatenSpeicherergebnis e;
  e.status = status;
  e.fokus = std::move(fokus);
  return e;
}

// The master-record saves, one writer per editor, each writing the Morvin5-Datenbank. The site's
// record is written by the site editor's own writers, together with the site's heating rows.
constexpr std::string_view kNichtGespeichert = "Der Datensatz kann nicht gespeichert werden.";
const data::Schreiber& kKulturSpeichern = data::Deklarieren(
    {.befehl = "Kultur bearbeiten: Speichern", .datei = data::Datenbank::Morvin5, .fehlertext = kNichtGespeichert});
const data::Schreiber& kPersonalSpeichern = data::Deklarieren(
    {.befehl = "Personal bearbeiten: Speichern", .datei = data::Datenbank::Morvin5, .fehlertext = kNichtGespeichert});
const data::Schreiber& kTaetigkeitSpeichern = data::Deklarieren(
    {.befehl = "Tätigkeit bearbeiten: Speichern", .datei = data::Datenbank::Morvin5, .fehlertext = kNichtGespeichert});

const data::Schreiber& SchreiberVon(const StammTabelle& tabelle) {
  if (&tabelle == &kKulturen) return kKulturSpeichern;
  if (&tabelle == &kPersonal) return kPersonalSpeichern;
  return kTaetigkeitSpeichern;
}

// A name of blanks only counts as empty: it would show as a node without a name in the trees
// and lists.
bool NameLeer(const std::string& name) { return base::Trim(name).empty(); }

StammdatenSpeicherergebnis NameFehlt(std::string fokus) {
  mdlFehler::MeldungNameFehlt();
  return Ergebnis(SpeicherStatus::NameFehlt, std::move(fokus));
}

// The barcode box as the integer the column holds; an empty box stores no barcode. A text
// that is not all digits is refused with a message: the loaders and the numbering read the
// column back as a number, so any other text would come back as another barcode.
std::optional<db::Value> Barcode(const std::string& text) {
  const std::string code = base::Trim(text);
  if (code.empty()) return db::Value();
  bool ziffern = code.size() <= 18;
  for (char c : code) ziffern = ziffern && c >= '0' && c <= '9';
  if (!ziffern) {
    data::ShowCritical("Der Barcode " + base::Zitiert(code) + " ist ungültig: ein Barcode besteht nur aus Ziffern." +
                       base::Tausenderpunkthinweis(code));
    return std::nullopt;
  }
  return db::Value(static_cast<int64_t>(std::stoll(code)));
}

std::string Jetzt() { return base::GeneralDateText(base::Now()); }

// The step that adds one row with `felder`, in the run `v`.
bool NeuSchreiben(data::Schreibvorgang& v, const StammTabelle& tabelle, const Felder& felder) {
  db::Recordset rs = v.Datenbank().OpenTable(tabelle.tabelle, "0", {});
  if (!rs.ok()) return v.Fehler(rs.error());
  rs.AddNew();
  for (const auto& [spalte, wert] : felder) {
    if (!rs.SetField(spalte, wert)) return v.Fehler("Spalte \"" + std::string(spalte) + "\" fehlt");
  }
  return rs.Update() || v.Fehler(rs.error());
}

// The step that changes the rows whose number column equals `nummer` exactly: all of them, or
// only the first in table order. No such row is refused, as the changes would be lost: the run
// is given up and says so once it has rolled back, with `nichtGefunden` set where given.
bool AenderungSchreiben(data::Schreibvorgang& v, const StammTabelle& tabelle, const std::string& nummer,
                        const Felder& felder, bool alleTreffer, bool* nichtGefunden = nullptr) {
  db::Recordset rs =
      v.Datenbank().OpenTable(tabelle.tabelle, db::QuoteIdentifier(tabelle.nummerSpalte) + " = ?", {db::Value(nummer)});
  if (!rs.ok()) return v.Fehler(rs.error());
  if (rs.RecordCount() == 0) {
    if (nichtGefunden != nullptr) *nichtGefunden = true;
    return v.Verweigern("Der Datensatz \"" + nummer +
                        "\" wurde nicht gefunden. Die Änderungen können nicht gespeichert werden.");
  }
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    for (const auto& [spalte, wert] : felder) {
      if (!rs.SetField(spalte, wert)) return v.Fehler("Spalte \"" + std::string(spalte) + "\" fehlt");
    }
    if (!rs.Update()) return v.Fehler(rs.error());
    if (!alleTreffer) break;
  }
  return true;
}

// Adds one row with `felder`, in a run of the table's writer.
StammdatenSpeicherergebnis NeuSpeichern(const std::string& pfad, const StammTabelle& tabelle, const Felder& felder) {
  const bool ok = data::Schreiben(
      SchreiberVon(tabelle), [&](data::Schreibvorgang& v) { return NeuSchreiben(v, tabelle, felder); }, {}, pfad);
  return Ergebnis(ok ? SpeicherStatus::Gespeichert : SpeicherStatus::Fehler);
}

// Changes the rows of `nummer` (AenderungSchreiben), in a run of the table's writer.
StammdatenSpeicherergebnis AenderungSpeichern(const std::string& pfad, const StammTabelle& tabelle,
                                              const std::string& nummer, const Felder& felder, bool alleTreffer) {
  bool nichtGefunden = false;
  const bool ok = data::Schreiben(
      SchreiberVon(tabelle),
      [&](data::Schreibvorgang& v) {
        return AenderungSchreiben(v, tabelle, nummer, felder, alleTreffer, &nichtGefunden);
      },
      {}, pfad);
  if (ok) return Ergebnis(SpeicherStatus::Gespeichert);
  return Ergebnis(nichtGefunden ? SpeicherStatus::NichtGefunden : SpeicherStatus::Fehler);
}

// After a new save that was not refused the editor changes the stored row from now on.
StammdatenSpeicherergebnis NachNeu(SpeicherKontext& kontext, StammdatenSpeicherergebnis ergebnis) {
  if (!ergebnis.abgelehnt()) kontext.Bearbeitungsmodus = std::string(kAendern);
  return ergebnis;
}

// Length times width when both boxes hold text; nullopt when either is blank (the area is
// then left alone). Each box is checked by the rule the site editor stores it under, and the
// area by base::Produkt, in the same pass and before anything is written: a refused box, or an
// area beyond base::kLargestAmount, is refused with a message.
struct Flaeche {
  bool ok = true;
  std::optional<double> wert;
  std::string fokus;
};

Flaeche FlaecheErmitteln(const StandortMaske& e) {
  Flaeche f;
  const auto verweigert = [&f, &e](std::string_view fokus) {
    mdlFehler::MeldungWertePruefen(fokus == kStandortLaenge.feld ? e.txtLaenge : e.txtBreite);
    f.ok = false;
    f.fokus = std::string(fokus);
    return f;
  };
  if (const auto feld = base::ErsteVerweigerung({{kStandortLaenge, e.txtLaenge}, {kStandortBreite, e.txtBreite}})) {
    return verweigert(*feld);
  }
  const std::optional<double> laenge = base::FeldZahl(kStandortLaenge, e.txtLaenge);
  const std::optional<double> breite = base::FeldZahl(kStandortBreite, e.txtBreite);
  if (!laenge || !breite) return f;
  // The area stored is a number the calculation can carry, like every stored amount.
  f.wert = base::Produkt(*laenge, *breite);
  if (!f.wert) return verweigert(*breite > *laenge ? kStandortBreite.feld : kStandortLaenge.feld);  // the larger
  return f;
}

}  // namespace

std::string KuerzelVorgabe(const std::string& kuerzel, const std::string& name) {
  return kuerzel.empty() ? KuerzelAusName(name) : kuerzel;
}

StammdatenSpeicherergebnis KulturSpeichern(SpeicherKontext& kontext, const KulturMaske& e) {
  const bool neu = kontext.Bearbeitungsmodus == kNeu;
  if (!neu && kontext.Bearbeitungsmodus != kAendern) return Ergebnis(SpeicherStatus::Nichts);
  if (NameLeer(e.txtName)) return NameFehlt("txtName");
  Felder felder = {
      {"Kulturname", db::Value(e.txtName)},           {"Kuerzel", db::Value(KuerzelVorgabe(e.txtKuerzel, e.txtName))},
      {"Arbeitsbeginn", db::Value::Day(e.dtpAnfang)}, {"Arbeitsende", db::Value::Day(e.dtpEnde)},
      {"Bemerkungen", db::Value(e.txtBemerkung)},     {"Aktuell", db::Value::Bool(e.chbAktuell)},
      {"LetzteAenderung", db::Value(Jetzt())},
  };
  if (!neu) return AenderungSpeichern(kontext.Datenbank, kKulturen, e.txtNr, felder, true);

  std::optional<db::Value> barcode = Barcode(e.txtCode);
  if (!barcode) return Ergebnis(SpeicherStatus::WerteFalsch);
  felder.insert(felder.end(), {{"KulturNr", db::Value(e.txtNr)},
                               {"Barcode", *barcode},
                               {"UeberPNr", db::Value(kontext.UeberPNr)},
                               {"Gliederungspunkt", db::Value::Bool(e.opbGruppe)},
                               {"ID", db::Value(base::NewRecordId())}});
  return NachNeu(kontext, NeuSpeichern(kontext.Datenbank, kKulturen, felder));
}

namespace {

// The values of one frame of the staff or activity window.
struct Rahmen {
  const std::string* name;
  std::string* kuerzel;
  const std::string* bemerkungen;
  const std::string* code;
  bool aktuell;
  bool gruppe;
  std::string_view nameBox;
};

// The common steps of the staff and activity save for one frame; `eigene` are the columns
// of a person (none for a group or an activity).
StammdatenSpeicherergebnis RahmenSpeichern(SpeicherKontext& kontext, const StammTabelle& tabelle,
                                           const std::string& nummer, const Rahmen& r, Felder eigene) {
  const bool neu = kontext.Bearbeitungsmodus == kNeu;
  if (NameLeer(*r.name)) return NameFehlt(std::string(r.nameBox));
  *r.kuerzel = KuerzelVorgabe(*r.kuerzel, *r.name);
  Felder felder = {{tabelle.nameSpalte, db::Value(*r.name)}, {"Kuerzel", db::Value(*r.kuerzel)}};
  felder.insert(felder.end(), eigene.begin(), eigene.end());
  felder.insert(felder.end(), {{"Bemerkungen", db::Value(*r.bemerkungen)}, {"LetzteAenderung", db::Value(Jetzt())}});
  if (!neu) {
    felder.push_back({"Aktuell", db::Value::Bool(r.aktuell)});
    return AenderungSpeichern(kontext.Datenbank, tabelle, nummer, felder, false);
  }
  std::optional<db::Value> barcode = Barcode(*r.code);
  if (!barcode) return Ergebnis(SpeicherStatus::WerteFalsch);
  // New persons, activities and groups are always stored as current.
  felder.insert(felder.end(), {{tabelle.nummerSpalte, db::Value(nummer)},
                               {"Barcode", *barcode},
                               {"UeberPNr", db::Value(kontext.UeberPNr)},
                               {"ID", db::Value(base::NewRecordId())},
                               {"Aktuell", db::Value::Bool(true)},
                               {"Gliederungspunkt", db::Value::Bool(r.gruppe)}});
  return NachNeu(kontext, NeuSpeichern(kontext.Datenbank, tabelle, felder));
}

// Neither option chosen: nothing is stored; a new save still switches the mode.
StammdatenSpeicherergebnis OhneRahmen(SpeicherKontext& kontext) {
  if (kontext.Bearbeitungsmodus == kNeu) kontext.Bearbeitungsmodus = std::string(kAendern);
  return Ergebnis(SpeicherStatus::Nichts);
}

}  // namespace

StammdatenSpeicherergebnis PersonalSpeichern(SpeicherKontext& kontext, PersonalMaske& e) {
  if (kontext.Bearbeitungsmodus != kNeu && kontext.Bearbeitungsmodus != kAendern) {
    return Ergebnis(SpeicherStatus::Nichts);
  }
  if (e.opbPerson) {
    Rahmen r{.name = &e.txtName,
             .kuerzel = &e.txtKuerzel,
             .bemerkungen = &e.txtBemerkungen,
             .code = &e.txtCode,
             .aktuell = e.chbAktuell,
             .gruppe = false,
             .nameBox = "txtName"};
    return RahmenSpeichern(kontext, kPersonal, e.txtNr, r,
                           {{"Vorname", db::Value(e.txtVorname)},
                            {"Strasse", db::Value(e.txtStrasse)},
                            {"Postleitzahl", db::Value(e.txtPostleitzahl)},
                            {"Ort", db::Value(e.txtOrt)},
                            {"Telefon", db::Value(e.txtTelefon)},
                            {"Geburtstag", db::Value::Day(e.dtpGeburtstag)}});
  }
  if (e.opbGruppe) {
    Rahmen r{.name = &e.txtGruName,
             .kuerzel = &e.txtGruKuerzel,
             .bemerkungen = &e.txtGruBemerkung,
             .code = &e.txtGruCode,
             .aktuell = e.chbGruAktuell,
             .gruppe = true,
             .nameBox = "txtGruName"};
    return RahmenSpeichern(kontext, kPersonal, e.txtNr, r, {});
  }
  return OhneRahmen(kontext);
}

StammdatenSpeicherergebnis TaetigkeitSpeichern(SpeicherKontext& kontext, TaetigkeitMaske& e) {
  if (kontext.Bearbeitungsmodus != kNeu && kontext.Bearbeitungsmodus != kAendern) {
    return Ergebnis(SpeicherStatus::Nichts);
  }
  if (e.opbTaetigkeit) {
    Rahmen r{.name = &e.txtName,
             .kuerzel = &e.txtKuerzel,
             .bemerkungen = &e.txtBemerkungen,
             .code = &e.txtCode,
             .aktuell = e.chbAktuell,
             .gruppe = false,
             .nameBox = "txtName"};
    return RahmenSpeichern(kontext, kTaetigkeiten, e.txtNr, r, {});
  }
  if (e.opbGruppe) {
    Rahmen r{.name = &e.txtGruName,
             .kuerzel = &e.txtGruKuerzel,
             .bemerkungen = &e.txtGruBemerkungen,
             .code = &e.txtGruCode,
             .aktuell = e.chbGruAktuell,
             .gruppe = true,
             .nameBox = "txtGruName"};
    return RahmenSpeichern(kontext, kTaetigkeiten, e.txtNr, r, {});
  }
  return OhneRahmen(kontext);
}

}  // namespace tolvar::masterdata

namespace tolvar::mdlMorvin5 {

namespace {

template <typename Maske, typename Speichern>
masterdata::StammdatenSpeicherergebnis MitState(Maske& maske, Speichern speichern) {
  State& s = state();
  masterdata::SpeicherKontext kontext{s.enterprise.AktuellerBetrieb, s.selection.Bearbeitungsmodus,
                                      s.selection.AktuelleUeberPNr};
  masterdata::StammdatenSpeicherergebnis ergebnis = speichern(kontext, maske);
  s.selection.Bearbeitungsmodus = kontext.Bearbeitungsmodus;
  return ergebnis;
}

}  // namespace

masterdata::StammdatenSpeicherergebnis StammdatensatzSpeichern(const masterdata::KulturMaske& maske) {
  return MitState(maske, masterdata::KulturSpeichern);
}
masterdata::StammdatenSpeicherergebnis StammdatensatzSpeichern(masterdata::PersonalMaske& maske) {
  return MitState(maske, masterdata::PersonalSpeichern);
}
masterdata::StammdatenSpeicherergebnis StammdatensatzSpeichern(masterdata::TaetigkeitMaske& maske) {
  return MitState(maske, masterdata::TaetigkeitSpeichern);
}

masterdata::StandortStammsatz StandortStammsatz(const masterdata::StandortMaske& e) {
  using masterdata::Ergebnis;
  using masterdata::SpeicherStatus;
  const State& s = state();
  const bool neu = s.selection.Bearbeitungsmodus == masterdata::kNeu;
  masterdata::StandortStammsatz satz;
  if (masterdata::NameLeer(e.txtName)) {
    satz.ergebnis = masterdata::NameFehlt("txtName");
    return satz;
  }
  const masterdata::Flaeche flaeche = masterdata::FlaecheErmitteln(e);
  if (!flaeche.ok) {
    satz.ergebnis = Ergebnis(SpeicherStatus::WerteFalsch, flaeche.fokus);
    return satz;
  }
  const std::optional<db::Value> barcode = neu ? masterdata::Barcode(e.txtCode) : db::Value();
  if (!barcode) {
    satz.ergebnis = Ergebnis(SpeicherStatus::WerteFalsch);
    return satz;
  }
  // A mode that is neither stores no record.
  if (!neu && s.selection.Bearbeitungsmodus != masterdata::kAendern) return satz;
  masterdata::Felder felder = {
      {"Standortname", db::Value(e.txtName)},
      {"Kuerzel", db::Value(masterdata::KuerzelVorgabe(e.txtKuerzel, e.txtName))},
      {"Bemerkungen", db::Value(e.txtBemerkung)},
      {"Aktuell", db::Value::Bool(e.chbAktuell)},
      {"LetzteAenderung", db::Value(masterdata::Jetzt())},
  };
  if (flaeche.wert) felder.push_back({"Fläche", db::Value(*flaeche.wert)});
  if (!neu) {
    satz.schreiben = [nummer = e.txtNr, felder](data::Schreibvorgang& v) {
      return masterdata::AenderungSchreiben(v, masterdata::kStandorte, nummer, felder, true);
    };
    return satz;
  }
  felder.insert(felder.end(), {{"StandortNr", db::Value(e.txtNr)},
                               {"Barcode", *barcode},
                               {"UeberPNr", db::Value(s.selection.AktuelleUeberPNr)},
                               {"Gliederungspunkt", db::Value::Bool(e.opbGruppe)},
                               {"ID", db::Value(base::NewRecordId())}});
  satz.schreiben = [felder](data::Schreibvorgang& v) {
    return masterdata::NeuSchreiben(v, masterdata::kStandorte, felder);
  };
  // A new record stored here is changed from then on.
  satz.uebernehmen = [] { state().selection.Bearbeitungsmodus = std::string(masterdata::kAendern); };
  return satz;
}

}  // namespace tolvar::mdlMorvin5
