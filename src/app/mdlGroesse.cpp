/*
 * Checks the screen against a minimum width and height, warning the user and storing 0 in
 * AufloesungOk when either falls short, else 1.
 */
#include "app/mdlGroesse.h"

#include "data/state.h"
#include "platform/sys/screen.h"
#include "platform/ui/prompts.h"

namespace tolvar::mdlGroesse {

void BildschirmaufloesungPruefen() {
  const sys::Screen& screen = sys::CurrentScreen();
  if (screen.Width() < kMindestBreite || screen.Height() < kMindestHoehe) {
    ui::MsgBox(QStringLiteral("Für die Nutzung von Tolvar benötigen Sie eine Mindestauflösung von "
                              "768 x 1024 Pixeln."),
               ui::msgbox::Critical | ui::msgbox::OkOnly, QStringLiteral("Tolvar-Information"));
    // The start-up screen reads this 0 and unloads without opening the main window.
    state().windows.AufloesungOk = 0;
    return;
  }
  state().windows.AufloesungOk = 1;
}

}  // namespace tolvar::mdlGroesse
