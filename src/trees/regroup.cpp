/*
 * Moves a record or group of one of the five master-data trees under another group by rewriting
 * the UeberPNr column of its row. Regroup first refuses in memory what cannot work: an empty or
 * identical key, a target inside the source's subtree, or keys missing from the loaded lists. It
 * then opens the kind's table inside a writer transaction on that kind's database, picks the new
 * parent value and edits the first row with the source's number. The result is empty when nothing
 * applies, Refused with a message, Written with the stored value, or Failed with the writer's
 * message.
 */
#include "trees/regroup.h"

#include <memory>

#include "base/values.h"
#include "data/messages.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::trees {

namespace {

// Table name and key column per kind; TableOf maps an unlisted kind to empty names.
struct Table {
  const char* name;
  const char* keyColumn;
};

Table TableOf(Kind kind) {
  switch (kind) {
    case Kind::Kulturen:
      return {"Kulturen", "KulturNr"};
    case Kind::Standorte:
      return {"Standort", "standortNr"};
    case Kind::Materialien:
      return {"Material", "MaterialNr"};
    case Kind::Personal:
      return {"Personal", "PersonalNr"};
    case Kind::Taetigkeiten:
      return {"StdTaetigkeiten", "StdTaetigkeitNr"};
  }
  return {"", ""};
}

struct Found {
  bool found = false;
  bool group = false;
};

// A linear search by NumberOf: the first record with the number wins, and its Gliederungspunkt
// says whether it is a group.
template <class Satz>
Found Lookup(const std::vector<Satz>& list, const std::string& nr) {
  for (const Satz& s : list) {
    if (NumberOf(s) == nr) return {true, s.Gliederungspunkt};
  }
  return {};
}

Found LookupInList(const MasterLists& masters, Kind kind, const std::string& nr) {
  switch (kind) {
    case Kind::Kulturen:
      return Lookup(masters.KulturListe, nr);
    case Kind::Standorte:
      return Lookup(masters.StandortListe, nr);
    // Materials are found through MaterialIndexMitNummer rather than the generic search.
    case Kind::Materialien: {
      const auto index = MaterialIndexMitNummer(masters, nr);
      if (!index) return {};
      return {true, masters.MaterialListe[*index].Gliederungspunkt};
    }
    case Kind::Personal:
      return Lookup(masters.PersonalListe, nr);
    case Kind::Taetigkeiten:
      return Lookup(masters.StdTaetigkeitListe, nr);
  }
  return {};
}

// The drags in the master-data trees, one writer per tree.
constexpr std::string_view kNotMoved =
    "Die Datenbank konnte nicht bearbeitet werden. Die Daten wurden nicht verschoben.";
const data::Schreiber& kKulturenWriter =
    data::Deklarieren({.befehl = "Stammdaten, Kulturen: Kultur oder Gruppe im Baum verschoben",
                       .datei = data::Datenbank::Morvin5,
                       .fehlertext = kNotMoved});
const data::Schreiber& kStandorteWriter =
    data::Deklarieren({.befehl = "Stammdaten, Standorte: Standort oder Gruppe im Baum verschoben",
                       .datei = data::Datenbank::Morvin5,
                       .fehlertext = kNotMoved});
// Materials are written to their own database; the other four trees write Morvin5.
const data::Schreiber& kMaterialienWriter =
    data::Deklarieren({.befehl = "Stammdaten, Material: Material oder Gruppe im Baum verschoben",
                       .datei = data::Datenbank::Material,
                       .fehlertext = kNotMoved});
const data::Schreiber& kPersonalWriter =
    data::Deklarieren({.befehl = "Stammdaten, Personal: Mitarbeiter oder Gruppe im Baum verschoben",
                       .datei = data::Datenbank::Morvin5,
                       .fehlertext = kNotMoved});
const data::Schreiber& kTaetigkeitenWriter =
    data::Deklarieren({.befehl = "Stammdaten, Tätigkeiten: Tätigkeit oder Gruppe im Baum verschoben",
                       .datei = data::Datenbank::Morvin5,
                       .fehlertext = kNotMoved});

const data::Schreiber& WriterOf(Kind kind) {
  switch (kind) {
    case Kind::Kulturen:
      return kKulturenWriter;
    case Kind::Standorte:
      return kStandorteWriter;
    case Kind::Materialien:
      return kMaterialienWriter;
    case Kind::Personal:
      return kPersonalWriter;
    case Kind::Taetigkeiten:
      return kTaetigkeitenWriter;
  }
  // An unlisted kind falls back to the cultures writer.
  return kKulturenWriter;
}

}  // namespace

std::string NotGroupMessage(Kind kind) {
  switch (kind) {
    case Kind::Kulturen:
      return "Sie können Gruppen oder Kulturen nur in andere Kultur-Gruppen verschieben.";
    case Kind::Standorte:
      return "Sie können Gruppen oder Standorte nur in andere Standort-Gruppen verschieben.";
    case Kind::Materialien:
      return "Sie können Gruppen oder Materialien nur in andere Material-Gruppen verschieben.";
    case Kind::Personal:
      return "Sie können Gruppen oder Mitarbeiter nur in andere Personal-Gruppen verschieben.";
    case Kind::Taetigkeiten:
      return "Sie können Gruppen oder Tätigkeiten nur in andere Tätigkeits-Gruppen verschieben.";
  }
  return {};
}

std::string ForeignDropMessage(Kind kind) {
  switch (kind) {
    case Kind::Kulturen:
      return "Zu verschiebende Daten sind keine Kulturen.";
    case Kind::Standorte:
      return "Zu verschiebende Daten sind keine Standorte.";
    case Kind::Materialien:
      return "Zu verschiebende Daten sind keine Materialien.";
    case Kind::Personal:
      return "Zu verschiebende Daten sind keine Mitarbeiter-Daten.";
    case Kind::Taetigkeiten:
      return "Zu verschiebende Daten sind keine Tätigkeiten.";
  }
  return {};
}

RegroupResult Regroup(Kind kind, const std::string& targetKey, const std::string& sourceKey,
                      const std::vector<std::string>& targetAncestors, const MasterLists& masters,
                      const EnterpriseState& enterprise) {
  const KindInfo& info = Info(kind);
  // A drop on the root is turned into the top record's key, so the code below treats the root and
  // the top alike.
  const std::string target = targetKey == info.rootKey ? std::string(info.top) : targetKey;
  const std::string& source = sourceKey;
  // Empty keys or a drop onto itself give an empty result: nothing is written and nothing is
  // shown.
  if (source.empty() || target.empty() || source == target) return {};

  // A group cannot go below itself: the target lies in the source's subtree.
  for (const std::string& above : targetAncestors) {
    if (above == source) return {RegroupOutcome::Refused, kSubtreeMessage, {}};
  }

  // Both must be records of the list (a drop on the root needs the top record).
  const Found targetRecord = LookupInList(masters, kind, target);
  const Found sourceRecord = LookupInList(masters, kind, source);
  if (!targetRecord.found || !sourceRecord.found) return {};

  // Materials are written at the material path of the settings and the other trees at the current
  // enterprise. The path is passed to the writer together with the buffer for its message.
  const std::string& path =
      kind == Kind::Materialien ? enterprise.AktuelleEinstellungen.MaterialPfad : enterprise.AktuellerBetrieb;
  RegroupResult result;
  std::string message;
  const bool written = data::Schreiben(
      WriterOf(kind),
      [&](data::Schreibvorgang& v) {
        const Table table = TableOf(kind);
        db::Recordset rs = v.Datenbank().OpenTable(table.name);
        if (!rs.ok()) return v.Fehler(rs.error());
        if (!rs.HasColumn(table.keyColumn) || !rs.HasColumn("UeberPNr")) return v.Fehler("no such column");
        // An empty table is aborted rather than failed, which leaves the result empty.
        if (rs.RecordCount() == 0) return v.Abbrechen();

        std::string value;
        if (target != info.top) {
          if (!targetRecord.group) {
            result = {RegroupOutcome::Refused, NotGroupMessage(kind), {}};
            return v.Abbrechen();
          }
          // Only a group can take children, and the new parent value is base::RightChars(target,
          // 4) of the group's key.
          value = base::RightChars(target, 4);
        } else {
          // At the top, materials accept only groups, while the other kinds also let plain records
          // go there; the parent value at the top is "0".
          if (kind == Kind::Materialien && !sourceRecord.group) {
            result = {RegroupOutcome::Refused, kMaterialTopMessage, {}};
            return v.Abbrechen();
          }
          value = "0";
        }

        // The first row in table order with the source's number; duplicates stay as they are.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
          if (rs.Field(table.keyColumn).text() != source) continue;
          // Edit, SetField and Update run as one chain, and the first failure reports the
          // recordset's error.
          if (!rs.Edit() || !rs.SetField("UeberPNr", db::Value(value)) || !rs.Update()) return v.Fehler(rs.error());
          result = {RegroupOutcome::Written, {}, value};
          return true;
        }
        // No row has the source number: the transaction is aborted and the result stays empty.
        return v.Abbrechen();
      },
      {}, path, &message);
  // A message from the writer takes precedence. Without one, whatever the callback set is
  // returned: a refusal, Written, or the empty result.
  if (!written && !message.empty()) return {RegroupOutcome::Failed, message, {}};
  return result;
}

}  // namespace tolvar::trees
