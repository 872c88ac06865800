// What the plot window and the point editor do with their pictures: print
// one fitted to the page, put it on the clipboard, save it as a bitmap.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "dialogs.h"

class QAction;
class QMenu;
class QObject;
class QPrinter;
class QWidget;

namespace tolv::front {

struct Module1;
class PrinterItems;

// Where a picture of PICTURE's size lands on a printable area of PRINTABLE:
// scaled to fit the page whole, drawn at 0.8 of that size and centred.
QRect fitted_picture_rect(QSize picture, QSize printable);

// PrintPictureFitted: sets the orientation (landscape for a picture wider
// than high), then draws PICTURE on one page of PRINTER at
// fitted_picture_rect.  False when the printer cannot be started; the
// caller reports it.
bool PrintPictureFitted(QPrinter& printer, const QImage& picture);

// Clears the clipboard and puts PICTURE on it as an image.
void copy_picture_to_clipboard(const QImage& picture);

// "To File (Bitmap)": asks for a name (filter "Bitmap | *.bmp", asking
// before a file is replaced; ".bmp" added to a name without an extension),
// refusing the files the program never writes over, and saves PICTURE
// there whole.  Cancelling ends silently; a failed save is reported with its
// reason and leaves an older file of that name as it was.  The working
// folder M.WorkDir is current again afterwards.
void save_picture_as_bitmap(const QImage& picture, const Module1& m, QWidget* parent);

// Fills the printer menu of a picture window after its leading separator:
// an item per installed printer (none, and the menu greyed, when the store
// found no printer), a separator, then "Print", returned for the caller to
// connect.  The items follow the program-wide choice while OWNER lives.
QAction* fill_picture_printer_menu(QMenu* menu, PrinterItems& items, QObject* owner, const Module1& m);

// The chosen name with EXTENSION (without the dot) added when it has none.
QString with_default_extension(const QString& path, const QString& extension);

// The "Save As" dialog of a picture window for files named FILTER: it asks
// before a file is replaced, of the name with EXTENSION added, as that is
// the name written.
desktop::FileDialogRequest save_as_request(const QString& filter, const QString& extension);

}  // namespace tolv::front
