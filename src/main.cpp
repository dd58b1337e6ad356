// Tolvar: the start-up screen is the entry point; it opens the main window.
#include <QApplication>

#include "app/frmBegruessung.h"
#include "app/message_sink.h"
#include "data/first_start.h"
#include "platform/ui/appearance.h"

int main(int argc, char** argv) {
  tolvar::ui::PrepareApplication();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvar"));
  tolvar::ui::SetUpApplication(app);

  tolvar::app::InstallMessageSink();
  // The writable data root stands for the installation folder; the first start fills it.
  if (!tolvar::data::StartVorbereiten()) return 1;

  tolvar::frmBegruessung::instanz();
  return QApplication::exec();
}
