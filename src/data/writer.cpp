#include "data/writer.h"

#include <optional>
#include <utility>

#include "data/messages.h"
#include "data/paths.h"
#include "data/reader.h"
#include "data/state.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"

namespace tolvar::data {

// The runner's hold of the key that lets a connection write: the one place of the program that
// grants writes, attaches the twin and begins the transaction of a run.
class Schreibrecht {
 public:
  static db::WriteKey Schluessel() { return {}; }
};

namespace {

std::vector<const Schreiber*>& Deklarationen() {
  static std::vector<const Schreiber*> deklariert;
  return deklariert;
}

std::vector<Schreiblauf>& Laeufe() {
  static std::vector<Schreiblauf> laeufe;
  return laeufe;
}

int& TransaktionenOffen() {
  static int offen = 0;
  return offen;
}

// A file named in a message: its kind and its path.
struct Datei {
  Datenbank art;
  std::string pfad;
};

// The one message of a failed write: the writer's text, an empty line, the files the failure
// lies with and the cause in German (a damage held for the failed file is its cause, and so is
// one said before in this run, for which the file is not opened again: each try says the same);
// then each other file of the run found damaged meanwhile, with its damage.
std::string Meldung(std::string_view was, const std::vector<Datei>& fehlerhaft, const std::string& grund,
                    const std::vector<Datei>& alle, BeschaedigungenSammeln& sammler) {
  std::string beschaedigt;
  for (const Datei& d : fehlerhaft) {
    const std::string b = sammler.Nehmen(d.pfad);
    if (beschaedigt.empty()) beschaedigt = b;
  }
  if (beschaedigt.empty() && !sys::UrsacheAufDeutsch(grund).empty()) {
    for (const Datei& d : fehlerhaft) {
      if (beschaedigt.empty()) beschaedigt = GesagteBeschaedigung(d.pfad);
    }
  }
  // The cause in German where it is known; a reason of the program's own, or one the program
  // does not know, as it stands.
  std::string ursache = beschaedigt.empty() ? sys::UrsacheAufDeutsch(grund) : beschaedigt;
  if (ursache.empty()) ursache = grund;
  std::string text = std::string(was) + "\n";
  for (const Datei& d : fehlerhaft) text += "\n" + Dateiangabe(d.art, d.pfad);
  if (!ursache.empty()) text += "\n" + ursache;
  for (const Datei& d : alle) {
    const std::string b = sammler.Nehmen(d.pfad);
    if (!b.empty()) text += "\n\n" + Dateiangabe(d.art, d.pfad) + "\n" + b;
  }
  return text;
}

}  // namespace

const Schreiber& Deklarieren(Schreiberangaben angaben) {
  // Declarations live as long as the program; their addresses identify them.
  const Schreiber* deklariert = new Schreiber(angaben);
  Deklarationen().push_back(deklariert);
  return *deklariert;
}

const std::vector<const Schreiber*>& DeklarierteSchreiber() { return Deklarationen(); }

bool Schreibvorgang::Fehler(std::string grund) {
  fehler_ = true;
  tolvarFehler_ = false;
  grund_ = grund.empty() ? datenbank_->LastError() : std::move(grund);
  return false;
}

bool Schreibvorgang::TolvarFehler(std::string grund) {
  fehler_ = true;
  tolvarFehler_ = true;
  grund_ = grund.empty() ? tolvar_->LastError() : std::move(grund);
  return false;
}

bool Schreibvorgang::Abbrechen() {
  abgebrochen_ = true;
  return false;
}

bool Schreibvorgang::Verweigern(std::string meldung) {
  verweigert_ = std::move(meldung);
  return Abbrechen();
}

bool Schreiben(const Schreiber& schreiber, const std::function<bool(Schreibvorgang&)>& schritte,
               const std::function<void()>& uebernehmen, const std::string& pfad, std::string* meldung) {
  const Datei haupt{schreiber.datei, pfad.empty() ? Pfad(schreiber.datei) : pfad};
  const bool paar = schreiber.angehaengt.has_value();
  const Datei tolvar{schreiber.angehaengt.value_or(Datenbank::Tolvar),
                     paar ? Pfad(*schreiber.angehaengt) : std::string()};
  std::vector<Datei> alle{haupt};
  if (paar) alle.push_back(tolvar);

  Laeufe().push_back({.befehl = std::string(schreiber.befehl), .pfad = haupt.pfad});

  BeschaedigungenSammeln sammler;
  const std::string_view was = schreiber.fehlertext.empty() ? kNichtGespeichert : schreiber.fehlertext;
  const auto scheitern = [&](const std::vector<Datei>& fehlerhaft, const std::string& grund) {
    std::string text = Meldung(was, fehlerhaft, grund, alle, sammler);
    if (meldung != nullptr) {
      *meldung = std::move(text);
    } else {
      ShowCritical(text);
    }
    return false;
  };

  Schreibvorgang v;
  std::string grund;
  // The one place the program lets a connection write: this run's, which ends with it.
  const db::WriteKey schluessel = Schreibrecht::Schluessel();
  v.eigene_ = ZumSchreibenOeffnen(schluessel, schreiber.datei, haupt.pfad, &grund);
  if (!v.eigene_) return scheitern({haupt}, grund);
  v.datenbank_ = v.eigene_.get();
  if (!v.datenbank_->GrantWrites(schluessel)) return scheitern({haupt}, v.datenbank_->LastError());
  if (paar) {
    v.tolvar_ = v.datenbank_->Attach(schluessel, tolvar.pfad, &grund);
    if (v.tolvar_ == nullptr) return scheitern({tolvar}, grund);
  }
  std::optional<db::Transaction> tx(v.datenbank_->BeginTransaction(schluessel));
  if (!tx->active()) return scheitern({haupt}, v.datenbank_->LastError());
  struct Offen {
    Offen() { ++TransaktionenOffen(); }
    ~Offen() { --TransaktionenOffen(); }
  };
  std::optional<Offen> offen(std::in_place);
  if (!schritte(v)) {
    tx.reset();
    offen.reset();
    if (v.abgebrochen_ && !v.fehler_) {
      if (v.verweigert_.empty()) return false;
      // The refusal is said with the file closed, nothing of the run held.
      v.tolvar_ = nullptr;
      v.datenbank_ = nullptr;
      v.eigene_.reset();
      if (meldung != nullptr) {
        *meldung = std::move(v.verweigert_);
      } else {
        ShowCritical(v.verweigert_);
      }
      return false;
    }
    if (!v.fehler_) v.grund_ = v.datenbank_->LastError();
    return scheitern({v.tolvarFehler_ ? tolvar : haupt}, v.grund_);
  }
  const bool festgeschrieben = tx->Commit();
  offen.reset();
  if (!festgeschrieben) {
    const std::string ursache = v.datenbank_->LastError();
    tx.reset();
    // A failed commit of the pair may lie with either file.
    std::vector<Datei> fehlerhaft{haupt};
    if (paar) fehlerhaft.push_back(tolvar);
    return scheitern(fehlerhaft, ursache);
  }
  tx.reset();
  Laeufe().back().geschrieben = true;
  if (uebernehmen) uebernehmen();
  return true;
}

bool TransaktionOffen() { return TransaktionenOffen() > 0; }

const std::vector<Schreiblauf>& Schreiblaeufe() { return Laeufe(); }

void SchreiblaeufeVergessen() { Laeufe().clear(); }

}  // namespace tolvar::data
