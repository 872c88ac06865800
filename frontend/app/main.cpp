// Tolvane-2: the program's entry.
#include <QApplication>
#include <QStringList>

#include "single_instance.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvane-2"));
  // The program ends through its own commands (the exit question, or the
  // chooser closed before loading), never because a window was hidden.
  QApplication::setQuitOnLastWindowClosed(false);

  tolv::desktop::SingleInstanceLock lock;
  tolv::front::StartupOptions options;
  options.command_line = QApplication::arguments().mid(1).join(u' ');
  if (!tolv::front::Main(options, lock)) return 0;
  return QApplication::exec();
}
