/*
 * Sends a finished picture to a printer, the clipboard or a bitmap file, and builds the printer
 * menu that goes with it. Printing computes its target rectangle from the page as oriented for
 * that picture. Saving runs through name choice, encoding in memory and writing the whole file,
 * then returns to the working folder whatever the outcome.
 */
#include "picture/picture_output.h"

#include <algorithm>

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

#include "common/data_store.h"
#include "common/printer_menu.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "common/working_folder.h"
#include "dialogs.h"
#include "printers.h"

namespace tolv::front {

// The side that limits the fit is found by comparing width-to-height ratios. A 200 x 100 picture
// on a 1000 x 1000 area has ratio 2 against 1, so width limits: the full fit is 1000 x 500, drawn
// as 800 x 400 at left 100, top 300. An empty size returns a null rectangle before a height of 0
// can become a divisor.
QRect fitted_picture_rect(QSize picture, QSize printable) {
  if (picture.isEmpty() || printable.isEmpty()) return {};
  const double picture_ratio = static_cast<double>(picture.width()) / picture.height();
  const double page_ratio = static_cast<double>(printable.width()) / printable.height();
  double w = 0;
  double h = 0;
  if (picture_ratio >= page_ratio) {
    w = printable.width();
    h = printable.width() / picture_ratio;
  } else {
    h = printable.height();
    w = picture_ratio * printable.height();
  }
  const int drawn_w = static_cast<int>(0.8 * w);
  const int drawn_h = static_cast<int>(0.8 * h);
  const int left = std::max(0, (printable.width() - drawn_w) / 2);
  const int top = std::max(0, (printable.height() - drawn_h) / 2);
  return QRect(left, top, drawn_w, drawn_h);
}

bool PrintPictureFitted(QPrinter& printer, const QImage& picture) {
  // Set before the painter begins and before the printable area is measured, since turning the
  // page swaps its sides. A square picture prints in portrait.
  printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QSize printable = printer.pageLayout().paintRectPixels(printer.resolution()).size();
  painter.drawImage(fitted_picture_rect(picture.size(), printable), picture);
  return painter.end();
}

void copy_picture_to_clipboard(const QImage& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(picture);
}

// Any existing extension is kept, not just the wanted one: "plot" becomes "plot.bmp", but
// "plot.v2" stays as it is.
QString with_default_extension(const QString& path, const QString& extension) {
  if (!QFileInfo(path).suffix().isEmpty()) return path;
  return path + u'.' + extension;
}

desktop::FileDialogRequest save_as_request(const QString& filter, const QString& extension) {
  desktop::FileDialogRequest request;
  request.kind = desktop::FileDialogRequest::Save;
  request.title = QStringLiteral("Save As");
  request.filter = filter;
  request.confirm_overwrite = true;
  request.default_suffix = extension;
  return request;
}

namespace {

// Encoding into memory first means that a picture which cannot be encoded fails before the chosen
// file is touched.
std::optional<QByteArray> bitmap_bytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) return std::nullopt;
  return bytes;
}

}  // namespace

void save_picture_as_bitmap(const QImage& picture, const Module1& m, QWidget* parent) {
  const desktop::FileDialogRequest request = save_as_request(QStringLiteral("Bitmap | *.bmp"), QStringLiteral("bmp"));
  const auto complete = [](const QString& chosen) {
    return with_default_extension(chosen, QStringLiteral("bmp"));
  };
  const std::optional<QString> path = choose_file_to_write(
      request, m, {QStringLiteral("File Error"), QStringLiteral("Please Use Another Name.")}, parent, complete);
  if (path) {
    const std::optional<QByteArray> bytes = bitmap_bytes(picture);
    // A failed encoding is turned into a write outcome, so both kinds of failure share the one
    // message below.
    const files::WriteOutcome outcome =
        bytes ? write_whole_file(*path, *bytes)
              : files::WriteOutcome{files::WriteFailure::Failed, "The picture could not be turned into a bitmap."};
    if (!outcome.written())
      desktop::exclamation(QStringLiteral("The Bitmap Could Not Be Written To\n\r") + *path +
                               QStringLiteral("\n\r") + reason_of(outcome),
                           QStringLiteral("File Error"), parent);
  }
  // Stands outside the test of the path so that a cancelled dialog gets here too.
  return_to_working_folder(m);
}

QAction* fill_picture_printer_menu(QMenu* menu, PrinterItems& items, QObject* owner, const Module1& m) {
  if (m.PrintersPresent == 0) menu->menuAction()->setEnabled(false);
  // With no printers present the installed ones are not asked for and the list is empty, yet
  // "Print" is still added, so the caller receives an action to connect either way.
  items.build(menu, owner, m.PrintersPresent == 0 ? QStringList() : desktop::installed_printers().names,
              m.DefaultPrinterName);
  menu->addSeparator();
  return menu->addAction(QStringLiteral("Print"));
}

}  // namespace tolv::front
