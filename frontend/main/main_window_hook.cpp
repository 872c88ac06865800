// Stand-in main window: shows that the data are loaded and ends the program
// through the usual exit question when closed.
#include "main_window_hook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include "data_store.h"
#include "shutdown.h"
#include "window_place.h"

namespace tolv::front {

namespace {

// The title, the counts and the window place are read from the store once, in the constructor, so
// the data must be loaded before the window is created.
class StandInMainWindow : public QMainWindow {
 public:
  StandInMainWindow() {
    Module1& m = the_store();
    setWindowTitle(m.ProgramTitle.trimmed());
    setCentralWidget(new QLabel(QStringLiteral("%1 data sets loaded, %2 points")
                                    .arg(m.NumDataSets)
                                    .arg(m.NumPoints),
                                this));
    apply_place(this, WindowPlace{m.ParamWindowTop, m.ParamWindowLeft, m.ParamWindowHeight,
                                  m.ParamWindowWidth});
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event keeps the window open when unload_main_window returns false.
    if (unload_main_window(this))
      event->accept();
    else
      event->ignore();
  }
};

// The QPointer turns null when the window is destroyed, so open_main_window then creates a new one
// and main_window returns null instead of a dangling pointer.
QPointer<QMainWindow>& the_main_window() {
  static QPointer<QMainWindow> w;
  return w;
}

}  // namespace

void open_main_window(bool) {
  if (!the_main_window()) the_main_window() = new StandInMainWindow;
  the_main_window()->show();
}

QWidget* main_window() { return the_main_window(); }

}  // namespace tolv::front
