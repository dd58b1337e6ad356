#include "app/frmBegruessung.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "app/mdiTolvarZentral.h"
#include "app/mdlGroesse.h"
#include "app/mdlHilfe.h"
#include "app/version.h"
#include "data/state.h"
#include "platform/sys/dataroot.h"
#include "platform/ui/builders.h"

namespace tolvar {

namespace {
std::chrono::milliseconds g_wartezeit{5000};

// Follows, while the main window opens, whether the user stays in the program. It starts
// from whether the program is the active one; a window of the program that takes the
// activation (a message of the opening) keeps the user there; the activation leaving a window
// of the program that is still shown means that the user went to another program. A window
// that closes (a message confirmed) leaves the answer as it was: the window manager hands the
// activation on by itself, late or not at all.
class ImProgrammGeblieben : public QObject {
 public:
  ImProgrammGeblieben() : m_fenster(QGuiApplication::focusWindow()), m_imProgramm(m_fenster != nullptr) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* fenster) {
      if (fenster != nullptr) {
        m_imProgramm = true;
      } else if (m_fenster && m_fenster->isVisible()) {
        m_imProgramm = false;
      }
      m_fenster = fenster;
    });
  }
  bool Antwort() const { return m_imProgramm; }

 private:
  QPointer<QWindow> m_fenster;
  bool m_imProgramm;
};

}  // namespace

std::chrono::milliseconds frmBegruessung::Wartezeit() { return g_wartezeit; }
void frmBegruessung::SetWartezeit(std::chrono::milliseconds wartezeit) { g_wartezeit = wartezeit; }

frmBegruessung::frmBegruessung() : FormOf(QStringLiteral("frmBegruessung"), ui::FormKind::Window) {
  setWindowFlag(Qt::FramelessWindowHint);
  pcbBegruessung = ui::MakeLabel(this, QStringLiteral("pcbBegruessung"), QString());
  pcbBegruessung->installEventFilter(this);
}

void frmBegruessung::Form_Load() {
  const QPixmap bild(ui::Q(sys::DataPath("\\Bilder\\Begruessung.png")));
  pcbBegruessung->setPixmap(bild);
  pcbBegruessung->resize(bild.isNull() ? QSize(480, 320) : bild.size());
  setFixedSize(pcbBegruessung->size());
  Show();

  // Recorded before the wait: a double-click opens the main window at once, and its closing
  // writes these values to the registry.
  tolvar::State& s = state();
  s.enterprise.Programmpfad = sys::DataRoot();
  s.enterprise.Programmversion = app::Programmversion();

  mdlGroesse::BildschirmaufloesungPruefen();
  if (state().windows.AufloesungOk == 0) {
    Unload();
    return;
  }
  // The wait hands control back to the event loop, so the screen stays responsive.
  m_warten = new QTimer(this);
  m_warten->setSingleShot(true);
  connect(m_warten, &QTimer::timeout, this, [this] { Unload(); });
  m_warten->start(g_wartezeit);
}

void frmBegruessung::Form_Unload(bool& /*cancel*/) {
  if (m_warten) m_warten->stop();
  if (state().windows.AufloesungOk == 0) return;
  // The main window is the active one afterwards when the user was in the program at the end
  // of the start (the start-up screen or a message of the opening was the last active window);
  // it never takes the focus from another program the user went to meanwhile.
  const ImProgrammGeblieben imProgramm;
  mdiTolvarZentral& haupt = mdiTolvarZentral::instanz();
  haupt.Show(imProgramm.Antwort());
}

void frmBegruessung::pcbBegruessung_DblClick() { Unload(); }

void frmBegruessung::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) mdlHilfe::HilfeAufrufen("Index");
}

bool frmBegruessung::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pcbBegruessung && event->type() == QEvent::MouseButtonDblClick) {
    pcbBegruessung_DblClick();
    return true;
  }
  return FormOf::eventFilter(watched, event);
}

}  // namespace tolvar
