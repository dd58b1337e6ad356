#pragma once
// First start: the writable data root, which stands for the installation folder, is made
// from the read-only shipped tree, so the program opens on the sample enterprise.

#include <string>

namespace tolvar::data {

// The sample enterprise below the data root, named in SystemInfo after seeding.
inline constexpr const char* kMusterbetrieb = "\\Betriebe\\Mustergärtnerei.mdb";

struct Ersteinrichtung {
  enum class Ausgang {
    SchonVorhanden,
    Angelegt,
    Fehlgeschlagen,
    // The system database was unusable and has been made again from the shipped tree.
    Wiederhergestellt,
    // The system database is unusable and could not be made again; the program runs without
    // an enterprise until one is opened.
    NichtWiederhergestellt,
  };
  Ausgang ausgang = Ausgang::SchonVorhanden;
  // Why seeding failed.
  std::string fehler;
};

// The message shown for a restored or an unrestorable system database; empty otherwise.
std::string Einrichtungsmeldung(const Ersteinrichtung& einrichtung);

// Seeds `datenwurzel` from `auslieferung` when it holds no "\Tolvar_DB\SystemInfo.mdb":
// every shipped file missing below the root is copied (files already there are never
// overwritten), and SystemInfo.AktuellerBetrieb then names the sample enterprise when the
// copy holds it. The system database comes into place last, so an interrupted seeding is
// completed on the next start. A root with a usable system database is left untouched; an
// unusable one (empty, no database, a damaged page or row, table SystemInfo or its columns
// missing) is kept beside it as "SystemInfo.mdb.beschädigt" and made again the same way, and
// used from then on as any sound file; one that cannot be made again is not opened again in
// this run, so the start's message is the only one that names it.
Ersteinrichtung DatenwurzelEinrichten(const std::string& auslieferung, const std::string& datenwurzel);

// The same for sys::ShippedTree() and sys::DataRoot().
Ersteinrichtung DatenwurzelEinrichten();

// The start before the main window opens. First every placement the program recorded and a
// kill interrupted is settled, wherever it wrote (PlatzierungenAbschliessen), and what was
// finished, or was not, is said in one message, a line for each placement; a first start's
// seeding finished says nothing. Then the data root is seeded, or its system database
// restored (DatenwurzelEinrichten, said by Einrichtungsmeldung). Last the hidden copies below
// the data root that a save killed halfway left behind go (RestkopienDerDatenwurzelEntfernen);
// copies a running save of another instance owns stay. False, once said, when the data root
// could not be set up: the program ends.
bool StartVorbereiten();

}  // namespace tolvar::data
