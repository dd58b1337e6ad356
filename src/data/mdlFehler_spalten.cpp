/*
 * Lists, for each database kind, the tables and columns the opening's check requires. Each list is
 * a function-local static built on first use, so BedarfVon can hand out references that stay
 * valid. Tables read through a column table of their own take their names from it through Spalten;
 * the others are spelled out here. BedarfVon chooses by kind, except that NurVergleichskulturen
 * overrides every kind with the comparison table alone. Kinds without requirements get an empty
 * list, so only their pages are read.
 */
#include "data/mdlFehler_spalten.h"

#include <string_view>
#include <vector>

#include "data/comparison_table.h"
#include "data/records_culture.h"
#include "data/settings_row.h"
#include "data/vantel_row.h"

namespace tolvar::mdlFehler {

namespace {

// The columns of a table's column table (data/records_culture.h, data/vantel_row.h).
template <typename Liste>
std::vector<std::string_view> Spalten(const Liste& liste) {
  // Takes the name member of each entry in table order; the views point into the column table,
  // which has to outlive the returned list.
  std::vector<std::string_view> namen;
  for (const auto& spalte : liste) namen.push_back(spalte.name);
  return namen;
}

const Bedarf& Morvin5Bedarf() {
  // Built on the first call only; every later call returns this same object.
  static const Bedarf bedarf = {
      {"Kulturen",
       {"KulturNr", "UeberPNr", "Kulturname", "Kuerzel", "Barcode", "Arbeitsbeginn", "Arbeitsende", "Bemerkungen",
        "Aktuell", "Gliederungspunkt", "ID", "LetzteAenderung"}},
      {"StdTaetigkeiten",
       {"StdTaetigkeitNr", "UeberPNr", "Tätigkeiten", "Kuerzel", "Bemerkungen", "Barcode", "Aktuell",
        "Gliederungspunkt", "ID", "LetzteAenderung"}},
      {"Standort",
       {"StandortNr", "UeberPNr", "Standortname", "Kuerzel", "Barcode", "Bemerkungen", "Fläche", "Aktuell",
        "Gliederungspunkt", "ID", "LetzteAenderung"}},
      {"Personal",
       {"PersonalNr", "UeberPNr", "Name", "Vorname", "Kuerzel", "Strasse", "Postleitzahl", "Ort", "Telefon",
        "Geburtstag", "Bemerkungen", "Barcode", "Aktuell", "Gliederungspunkt", "ID", "LetzteAenderung"}},
      {"KulturStandorte", Spalten(kKulturStandorteSpalten)},
      {"Taetigkeiten", {"KulturNr", "Datum", "StdTaetigkeitNr", "Zeitdauer", "PersonalNr"}},
      {"Lohn", {"LohngruppenID", "Tarif", "Beispiel", "ID", "LetzteAenderung"}},
      {"Lohneinteilung", {"PersonalNr", "LohngruppenID", "DatumAb", "LetzteAenderung", "ID"}},
      {"Wochenarbeitszeit", {"PersonalNr", "Wochenarbeitszeit", "DatumAb", "LetzteAenderung", "ID"}},
  };
  return bedarf;
}

const Bedarf& TolvarBedarf() {
  static const Bedarf bedarf = {
      {"BetriebEinstellungen", data::EinstellungenSpalten()},
      {"KulturPhasen", Spalten(kKulturPhasenSpalten)},
      {"Material", Spalten(kKulturMaterialSpalten)},
      {"ArbeitMaterial", {"TaetigkeitNr", "Kosten je Stunde"}},
      {"Tarif", {"Lohngruppe", "Lohn"}},
      {"Vantel", Spalten(data::kVantelSpalten)},
  };
  return bedarf;
}

const Bedarf& MaterialBedarf() {
  static const Bedarf bedarf = {
      {"Material",
       {"MaterialNr", "UeberPNr", "Materialname", "Kuerzel", "Barcode", "Gliederungspunkt", "Bezug", "Einheit", "Preis",
        "Wdh", "Aktuell", "Bemerkungen", "ID", "LetzteAenderung"}},
  };
  return bedarf;
}

const Bedarf& VantelBedarf() {
  static const Bedarf bedarf = {
      {"GWHMaterial", {"Nummer", "Material", "k-Wert", "Durchlässigkeit", "Eignung"}},
      {"Heizmaterialien", {"Nummer", "Brennstoffart", "Unterer Brennwert", "Oberer Brennwert", "Preis"}},
  };
  return bedarf;
}

const Bedarf& ErgebnisBedarf() {
  // The result database's single table, with every column that VergleichskulturSpalten lists.
  static const Bedarf bedarf = {{data::kVergleichskulturTabelle, data::VergleichskulturSpalten()}};
  return bedarf;
}

const Bedarf& VergleichstabelleBedarf() {
  // The column list is empty, so Maengel's column loop finds nothing missing and only the table's
  // presence and page reads are checked.
  static const Bedarf bedarf = {{data::kVergleichskulturTabelle, {}}};
  return bedarf;
}

}  // namespace

const Bedarf& BedarfVon(data::Datenbank datenbank, Pruefumfang umfang) {
  // An empty list with static lifetime, so the reference returned for kinds without requirements
  // stays valid.
  static const Bedarf kein;
  // This is tested before the kind, so the narrow scope applies to whatever kind is passed.
  if (umfang == Pruefumfang::NurVergleichskulturen) return VergleichstabelleBedarf();
  switch (datenbank) {
    case data::Datenbank::Morvin5:
      return Morvin5Bedarf();
    case data::Datenbank::Tolvar:
      return TolvarBedarf();
    case data::Datenbank::Material:
      return MaterialBedarf();
    case data::Datenbank::Vantel:
      return VantelBedarf();
    case data::Datenbank::Ergebnis:
      return ErgebnisBedarf();
    // These enumerators require no table and fall through to the empty list.
    case data::Datenbank::Wetter:
    case data::Datenbank::Stationen:
    case data::Datenbank::System:
    case data::Datenbank::Anzahl:
      break;
  }
  return kein;
}

}  // namespace tolvar::mdlFehler
