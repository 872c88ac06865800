#include "common/fit_log_window.h"

#include <cmath>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/data_store.h"
#include "common/fit_log_pump.h"
#include "common/print_job.h"
#include "common/printer_choice.h"
#include "common/window_place.h"
#include "common/engine_library.h"
#include "common/output_file_failure.h"
#include "printers.h"
#include "tolv_messages.h"
#include "twips.h"

namespace tolv::front {

namespace {

constexpr int kListOffsetTwips = 120;
constexpr int kMinHeightTwips = 2000;
constexpr int kLoadReduction = 3;
constexpr int kResizeReduction = 1;
constexpr int kLongestLine = 159;

Fitting*& the_fit_log() {
  static Fitting* w = nullptr;
  return w;
}

// Prints each of TEXT as one line in FONT, page after page.
bool print_lines(QPrinter& printer, const QStringList& text, const QFont& font) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.setFont(font);
  const QFontMetrics metrics(painter.font(), &printer);
  const int line_height = metrics.lineSpacing();
  const int page_height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  int y = metrics.ascent();
  for (const QString& line : text) {
    if (y > page_height) {
      if (!printer.newPage()) {
        painter.end();
        return false;
      }
      y = metrics.ascent();
    }
    painter.drawText(0, y, line);
    y += line_height;
  }
  return painter.end();
}

}  // namespace

Fitting::Fitting(Module1& m) : QMainWindow(nullptr), m_(m) {
  setWindowTitle(QStringLiteral("Tolvane :: Fitting"));
  // No Close: the log stays until the program ends.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);

  auto* inside = new QWidget(this);
  auto* layout = new QVBoxLayout(inside);
  const int margin = desktop::twips_to_pixels_x(kListOffsetTwips);
  layout->setContentsMargins(margin, desktop::twips_to_pixels_y(kListOffsetTwips), margin,
                             desktop::twips_to_pixels_y(kListOffsetTwips));
  list_ = new QListWidget(inside);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Lines are shown whole; the list scrolls sideways to their ends.  Every
  // line is laid out as wide as the longest a fit-log line can be, so the
  // list lays out a long log at the cost of a short one.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setUniformItemSizes(true);
  // The window's own rule sets its least height (2000 twips), not the list's
  // size hint.
  list_->setMinimumSize(1, 1);
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::Monospace);
  courier.setPointSizeF(9.75);
  list_->setFont(courier);
  const QFontMetrics metrics(courier);
  item_size_ = QSize(metrics.horizontalAdvance(QString(kLongestLine, u'M')) + 8, metrics.height() + 2);
  layout->addWidget(list_);
  setCentralWidget(inside);

  QMenu* print_menu = menuBar()->addMenu(QStringLiteral("&Print"));
  print_all_ = print_menu->addAction(QStringLiteral("&All Text"));
  print_selected_ = print_menu->addAction(QStringLiteral("&Selected Text"));
  connect(print_all_, &QAction::triggered, this, [this] { print(false); });
  connect(print_selected_, &QAction::triggered, this, [this] { print(true); });
  printer_menu_ = menuBar()->addMenu(QStringLiteral("&Select Printer"));

  hwnd_ = tolv_register_window(&Fitting::window_proc, this);
  set_live_during_engine_calls(list_);
  set_pumped_fit_log(list_);

  apply_place(this, WindowPlace{m_.FitWindowTop, m_.FitWindowLeft, m_.FitWindowHeight,
                                m_.FitWindowWidth});
  layout_list();
  // The list may scroll sideways over twice its width.
  tolv_send_message(hwnd_, TOLV_LB_SETHORIZONTALEXTENT,
                    static_cast<uintptr_t>(2 * list_->width()), 0);
  hand_list_to_engine(kLoadReduction);
  build_printer_menu();
  loaded_ = true;
}

Fitting::~Fitting() {
  set_pumped_fit_log(nullptr);
  set_live_during_engine_calls(nullptr);
  tolv_unregister_window(hwnd_);
  if (the_fit_log() == this) the_fit_log() = nullptr;
}

intptr_t Fitting::window_proc(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return static_cast<Fitting*>(context)->handle_message(message, wparam, lparam);
}

intptr_t Fitting::handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case TOLV_LB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lparam);
      const QString line = text ? QString::fromLocal8Bit(text) : QString();
      add_line(line);
      note_engine_fit_log_line(line);
      return list_->count() - 1;
    }
    case TOLV_LB_GETCOUNT:
      return list_->count();
    case TOLV_LB_SETTOPINDEX: {
      const int index = static_cast<int>(wparam);
      last_top_index_ = index;
      if (index >= 0 && index < list_->count())
        list_->scrollToItem(list_->item(index), QAbstractItemView::PositionAtTop);
      return 0;
    }
    case TOLV_LB_SETHORIZONTALEXTENT:
      horizontal_extent_ = static_cast<int>(wparam);
      return 0;
    case TOLV_WM_PAINT:
      // The engine holds the event loop: lay the new lines out now, then paint.
      list_->doItemsLayout();
      list_->viewport()->repaint();
      return 0;
    default:
      return 0;
  }
}

void Fitting::layout_list() {
  ensurePolished();
  menuBar()->ensurePolished();
  layout()->activate();
  centralWidget()->layout()->activate();
}

int32_t Fitting::visible_lines(int reduction) const {
  // The engine's idea of a full list is measured in lines of the window's own
  // font, as the list was first laid out, not in the list's Courier lines.
  const int line_height = QFontMetrics(font()).height();
  if (line_height <= 0) return 0;
  return static_cast<int32_t>(
      std::lround(static_cast<double>(list_->height()) / line_height - reduction));
}

void Fitting::hand_list_to_engine(int reduction) {
  int32_t handle = static_cast<int32_t>(hwnd_);
  lines_ = visible_lines(reduction);
  engine::init_lbhandle(&handle, &lines_);
}

void Fitting::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!loaded_ || resizing_ || isMinimized()) return;
  WindowPlace place = place_of(this);
  if (place.Height < kMinHeightTwips) {
    place.Top = place.Top - kMinHeightTwips / 2 + place.Height / 2;
    place.Height = kMinHeightTwips;
    resizing_ = true;
    apply_place(this, place);
    resizing_ = false;
  }
  layout_list();
  hand_list_to_engine(kResizeReduction);
}

void Fitting::closeEvent(QCloseEvent* event) {
  // The user cannot close the log; the program unloads it at its end.
  if (event->spontaneous()) event->ignore();
}

void Fitting::add_line(const QString& text) {
  auto* item = new QListWidgetItem(text);
  item->setSizeHint(item_size_);
  list_->addItem(item);
}

void Fitting::clear() { list_->clear(); }

void Fitting::scroll_down(int n) { scroll_list_down(*list_, n); }

QAction* Fitting::select_printer_action() const { return printer_menu_->menuAction(); }

void Fitting::build_printer_menu() {
  if (m_.PrintersPresent == 0) {
    print_all_->setEnabled(false);
    printer_menu_->menuAction()->setEnabled(false);
    return;
  }
  printer_menu_->addSeparator();
  printers_.build(printer_menu_, this, desktop::installed_printers().names, m_.DefaultPrinterName);
  printer_menu_->addSeparator();
}

void Fitting::check_printer(int index) { printers_.check(index); }

void Fitting::choose_printer(int index) { printer_chosen(index); }

QStringList Fitting::lines(bool selected_only) const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i)
    if (!selected_only || list_->item(i)->isSelected()) out << list_->item(i)->text();
  return out;
}

void Fitting::print(bool selected_only) {
  const QString printer_name = printers_.current_name();
  if (printer_name.isEmpty()) return;  // no printer at all: nothing to print on
  const QStringList text = lines(selected_only);
  const std::unique_ptr<PrintJob> job = PrintJob::start(printer_name, this);
  if (!job) return;  // the PDF file's dialog was cancelled
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool printed = job->finish(job->printer() && print_lines(*job->printer(), text, list_->font()));
  QGuiApplication::restoreOverrideCursor();
  if (!printed) job->report_failure(QStringLiteral("The Fit Log"), this);
}

Fitting* fit_log() { return the_fit_log(); }

Fitting* load_fit_log() {
  if (!the_fit_log()) {
    the_fit_log() = new Fitting(the_store());
  }
  the_fit_log()->show();
  return the_fit_log();
}

void unload_fit_log() {
  delete the_fit_log();
  the_fit_log() = nullptr;
}


}  // namespace tolv::front
