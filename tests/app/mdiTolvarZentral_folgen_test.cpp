// Every window of the catalogue that takes typing follows each database it declares: opened as a
// person opens it and typed into, it keeps what was typed, or closes with the message naming it,
// when another file of a database of the settings is chosen there, and when the same file of any
// database it declares is put in place anew. A window that reads a database it does not declare
// while it loads is named too.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "data/databases.h"
#include "data/messages.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/form.h"
#include "platform/ui/forms.h"
#include "platform/ui/tabstrip.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

// How a database changes while windows show it.
enum class Aenderung {
  AndereDatei,  // another file chosen in the settings
  NeuAmPlatz,   // the same file put in place anew (a restore, a copy over it)
};

const char* Name(Aenderung aenderung) {
  return aenderung == Aenderung::AndereDatei ? "another file chosen in the settings"
                                             : "the same file put in place anew";
}

// The text of a box typed into.
QString Text(const QWidget* box) {
  if (const auto* zeile = qobject_cast<const QLineEdit*>(box)) return zeile->text();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(box)) return text->toPlainText();
  if (const auto* text = qobject_cast<const QTextEdit*>(box)) return text->toPlainText();
  return {};
}

// Whether a person can type into `box`: a text box of the window's own, shown, enabled and not
// read-only.
bool Tippbar(const QWidget* box) {
  if (!box->objectName().startsWith(QLatin1String("txt")) || !box->isVisible() || !box->isEnabled()) return false;
  if (const auto* zeile = qobject_cast<const QLineEdit*>(box)) return !zeile->isReadOnly();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(box)) return !text->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(box)) return !text->isReadOnly();
  return false;
}

// Types into the first box of `fenster` that takes what is typed and gives it; null when none
// does.
QWidget* Eintippen(ui::Form& fenster) {
  for (QWidget* box : fenster.findChildren<QWidget*>()) {
    if (!Tippbar(box)) continue;
    const QString vorher = Text(box);
    if (!TypeInto(box, vorher == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7"))) continue;
    if (Text(box) != vorher) return box;
  }
  return nullptr;
}

// The windows of the catalogue in this many parts, each a case of its own (every kTeile-th
// window): one case holding every window with every change would run for minutes.
constexpr int kTeile = 6;

class FollowWalkTest : public AppTest, public ::testing::WithParamInterface<int> {
 protected:
  // Changes `datenbank` as `wie` says, answering through `antworten`; the follow has run when
  // it returns. The messages it shows are answered.
  void Aendern(ScriptedPrompts& antworten, data::Datenbank datenbank, Aenderung wie) {
    const auto beantworten = [&antworten] {
      for (int i = 0; i < 3; ++i) antworten.AnswerMsgBox(ui::msgbox::Ok);
    };
    const std::string pfad = data::Pfad(datenbank);
    ASSERT_FALSE(pfad.empty()) << data::Name(datenbank);
    if (wie == Aenderung::NeuAmPlatz) {
      // What the placement of a file command does once it wrote the file.
      beantworten();
      data::DateiErneuert(pfad);
      ProcessEvents();
      return;
    }
    const std::string andere = root.Join("Andere/" + std::to_string(++m_kopien) + ".mdb");
    sys::CreateFolder(root.Join("Andere"));
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), pfad, andere, true));
    antworten.AnswerFile(ui::Q(andere));
    beantworten();
    InDenEinstellungenDurchsuchen(datenbank);
    ASSERT_TRUE(sys::SameFile(data::Pfad(datenbank), andere)) << "the settings did not choose " << andere;
  }

  // Unloads every window but the main window, which is no window of the registry.
  static void AndereFensterSchliessen() {
    ui::Forms::UnloadAllExcept();
    ProcessEvents();
  }

  int m_kopien = 0;
};

// Every window that takes typing, with every change of each database it declares, each on the
// window opened afresh: it keeps the typing or closes saying so.
TEST_P(FollowWalkTest, EveryWindowKeepsTheTypingOrClosesWithTheMessage) {
  MusterOeffnen();
  QStringList faults;
  QStringList gelesen;
  const std::vector<WindowEntry> fenster = NamingUndeclaredReads(AllWindows(), &gelesen);
  int gegangen = 0;
  for (std::size_t n = 0; n < fenster.size(); ++n) {
    if (static_cast<int>(n % kTeile) != GetParam()) continue;
    const WindowEntry& eintrag = fenster[n];
    if (eintrag.showsOnly) continue;
    const QString name = ui::Q(eintrag.name);
    // Opened once to learn what it declares and whether it takes typing.
    std::vector<data::Datenbank> datenbanken;
    {
      const ScopedPrompts offen;
      const Opened geoeffnet = Open(eintrag);
      if (!geoeffnet.fault.isEmpty()) {
        faults << name + QStringLiteral(": ") + geoeffnet.fault;
        AndereFensterSchliessen();
        continue;
      }
      for (const ui::DatabaseUse& nutzung : geoeffnet.window->DatabaseUses()) datenbanken.push_back(nutzung.database);
      const bool tippbar = Eintippen(*geoeffnet.window) != nullptr;
      AndereFensterSchliessen();
      if (!tippbar) continue;
    }
    for (const data::Datenbank datenbank : datenbanken) {
      std::vector<Aenderung> aenderungen = {Aenderung::NeuAmPlatz};
      if (InDenEinstellungenWaehlbar(datenbank)) aenderungen.insert(aenderungen.begin(), Aenderung::AndereDatei);
      for (const Aenderung wie : aenderungen) {
        const QString fall = name + QStringLiteral(", ") + ui::Q(data::Name(datenbank)) + QStringLiteral(", ") +
                             QString::fromLatin1(Name(wie)) + QStringLiteral(": ");
        SCOPED_TRACE(ui::S(fall));
        ++gegangen;
        // The case's own answers: the messages the follow shows, as many as come.
        ScopedPrompts antworten;
        antworten->SetExpectAllUsed(false);
        const Opened geoeffnet = Open(eintrag);
        ASSERT_TRUE(geoeffnet.fault.isEmpty()) << ui::S(fall + geoeffnet.fault);
        const QPointer<ui::Form> form = geoeffnet.window;
        const QString titel = form->Caption();
        const QPointer<QWidget> box = Eintippen(*form);
        ASSERT_FALSE(box.isNull()) << ui::S(fall) << "takes no typing when opened afresh";
        const QString getippt = Text(box);
        const QString boxname = box->objectName();
        Aendern(*antworten, datenbank, wie);
        bool gesagt = false;
        for (const ShownPrompt& gezeigt : antworten->messageBoxes()) {
          const QString& text = gezeigt.text;
          if (text.contains(QStringLiteral(" geschlossen, weil "))) {
            gesagt = gesagt || text.contains(QLatin1Char('"') + titel + QLatin1Char('"'));
          } else {
            faults << fall + QStringLiteral("shows \"") + text + QLatin1Char('"');
          }
        }
        if (form.isNull() || form->IsUnloaded()) {
          if (!gesagt) faults << fall + QStringLiteral("closes without a word, with what was typed in ") + boxname;
        } else if (gesagt) {
          faults << fall + QStringLiteral("says it closed, but stays open");
        } else if (box.isNull() || Text(box) != getippt) {
          faults << fall + QStringLiteral("stays open, but lost what was typed in ") + boxname;
        }
        AndereFensterSchliessen();
      }
    }
  }
  faults << gelesen;
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
  EXPECT_GT(gegangen, 0);
}

INSTANTIATE_TEST_SUITE_P(Teil, FollowWalkTest, ::testing::Range(0, kTeile));

}  // namespace
}  // namespace tolvar::test
