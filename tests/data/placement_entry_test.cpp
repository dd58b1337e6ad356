// The entry a placement writes for the start: what is written is read back as it was, for every
// word; anything but one whole entry of a known word is no entry.
#include "data/placement_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvar::data {
namespace {

Eintragsinhalt Beispiel(Vorgang vorgang) {
  return {.pid = 4242,
          .wort = std::string(Wort(vorgang)),
          .vor = {},
          .ordner = "/home/gärtner/Betriebe",
          .geraet = "2049",
          .nummer = "131",
          .beiseite = vorgang == Vorgang::Wiederherstellen,
          .ziele = {{"Hof.mdb", ".Hof.mdb.neu-4242-0-0a1b2c3d", "fehlt"}, {"Hof.Tolvar", "", "2049:77:36864:1.5"}}};
}

TEST(Platzierungseintrag, WhatIsWrittenIsReadBackForEveryWord) {
  const struct {
    Vorgang vorgang;
    const char* vor;
  } worte[] = {{Vorgang::Speichern, "von"},
               {Vorgang::LadenDerSicherung, "in"},
               {Vorgang::Anlegen, "von"},
               {Vorgang::Wiederherstellen, "von"},
               {Vorgang::Einrichten, "von"}};
  for (const auto& w : worte) {
    SCOPED_TRACE(std::string(Wort(w.vorgang)));
    Eintragsinhalt erwartet = Beispiel(w.vorgang);
    erwartet.vor = w.vor;
    EXPECT_EQ(EintragLesen(EintragText(Beispiel(w.vorgang))), erwartet);
  }
}

TEST(Platzierungseintrag, AnythingButOneWholeEntryOfAKnownWordIsNone) {
  const std::string ganz = EintragText(Beispiel(Vorgang::Speichern));
  // Cut short at every byte, as a kill while it is written leaves it.
  for (std::size_t laenge = 0; laenge < ganz.size(); ++laenge) {
    EXPECT_FALSE(EintragLesen(ganz.substr(0, laenge))) << laenge;
  }
  const auto ersetzt = [&ganz](const std::string& alt, const std::string& neu) {
    std::string text = ganz;
    text.replace(text.find(alt), alt.size(), neu);
    return text;
  };
  for (const std::string& text :
       {ersetzt("Tolvar-Platzierung 2", "Tolvar-Platzierung 1"),
        ersetzt(std::string("4242\0", 5), std::string("42x\0", 4)), ersetzt("Speichern", "Umbenennen"),
        ersetzt(std::string("fehlt\0", 6), ""), ganz + "nachher"}) {
    EXPECT_FALSE(EintragLesen(text));
  }
}

}  // namespace
}  // namespace tolvar::data
