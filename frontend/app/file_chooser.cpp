/*
 * Lets the user collect data files and hands them to the analysis. Drive and folder choices go
 * through set_folder, which refills the folder and file lists. Add and Remove keep row i of the
 * chosen list in step with FileNames(i) in the shared store, so that OK needs to pass on only the
 * number of rows. The shared pointer holds the current chooser, and loaded_data_ decides whether
 * closing it ends the program.
 */
#include "app/file_chooser.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "common/data_store.h"
#include "dialogs.h"
#include "session/fit_file_reader.h"
#include "common/fit_log_window.h"
#include "common/list_file.h"
#include "common/loading.h"
#include "common/main_window_hook.h"
#include "app/path_elision.h"
#include "common/too_many_sets.h"
#include "twips.h"
#include "yields.h"

namespace tolv::front {

namespace {

// A twip is 1/1440 inch: at 96 dots per inch a pixel is 15 twips, which makes the window 386 by
// 328 pixels.
constexpr int kWidthTwips = 5790;
constexpr int kHeightTwips = 4920;
constexpr int kEntryWidth = 54;
// Three dots and this tail together fill kEntryWidth exactly: 3 + 51 = 54.
constexpr int kEntryTail = 51;

// The QPointer turns null by itself when the dialog is destroyed. It is returned by reference so
// that callers can also set it.
QPointer<FileList1>& the_chooser() {
  static QPointer<FileList1> w;
  return w;
}

}  // namespace

FileList1::FileList1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Input Data FIles"));
  // A fixed border without minimise or maximise buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(desktop::twips_to_pixels_x(kWidthTwips), desktop::twips_to_pixels_y(kHeightTwips));

  auto* outer = new QVBoxLayout(this);
  auto* menu_bar = new QMenuBar(this);
  QMenu* lists = menu_bar->addMenu(QStringLiteral("&List Files"));
  list_file_ = lists->addAction(QStringLiteral("File Names Only"));
  // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
  fit_file_ = lists->addAction(QStringLiteral("File Names && Fit"));
  outer->setMenuBar(menu_bar);

  auto* grid = new QGridLayout;
  file_list_ = new QListWidget(this);
  file_list_->setSelectionMode(QAbstractItemView::SingleSelection);
  dir_list_ = new QListWidget(this);
  drive_list_ = new QComboBox(this);
  data_files_ = new QListWidget(this);
  data_files_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  QFont buttons(QStringLiteral("Times New Roman"));
  buttons.setPointSizeF(9.75);
  add_ = new QPushButton(QStringLiteral("&Add"), this);
  remove_ = new QPushButton(QStringLiteral("&Remove"), this);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  for (QPushButton* b : {add_, remove_, ok_}) {
    b->setFont(buttons);
    // Buttons in a QDialog are auto-default, so Enter would press whichever has the focus. With
    // that off, Add stays the default.
    b->setAutoDefault(false);
  }
  add_->setDefault(true);

  grid->addWidget(file_list_, 0, 0, 2, 1);
  grid->addWidget(dir_list_, 0, 1);
  grid->addWidget(drive_list_, 1, 1);
  auto* buttons_row = new QVBoxLayout;
  buttons_row->addWidget(add_);
  buttons_row->addWidget(remove_);
  buttons_row->addStretch();
  buttons_row->addWidget(ok_);
  grid->addLayout(buttons_row, 0, 2, 3, 1);
  grid->addWidget(data_files_, 2, 0, 1, 2);
  // Of the width left of the buttons the file list takes the larger share:
  // file names are longer than the folder names beside them.
  const int file_width = desktop::twips_to_pixels_x(2460);
  file_list_->setFixedWidth(file_width);
  dir_list_->setMinimumWidth(desktop::twips_to_pixels_x(1500));
  // A long mount point must not widen the folder column over the file list.
  drive_list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  drive_list_->setMinimumContentsLength(4);
  // An entry too long for its list gives up the middle of its folders, not
  // its file name; the whole path is its tool tip.
  for (QListWidget* list : {file_list_, dir_list_, data_files_}) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideMiddle);
    // The view does not take ownership of its delegate, so the list is made its parent. Each list
    // gets its own, as Qt advises against sharing one between views.
    list->setItemDelegate(new PathElidingDelegate(list));
  }
  outer->addLayout(grid);

  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) drive_list_->addItem(volume.rootPath());
  // Keeps the box from being empty when no volume is ready.
  if (drive_list_->count() == 0) drive_list_->addItem(QDir::rootPath());

  connect(add_, &QPushButton::clicked, this, &FileList1::AddFile_Click);
  connect(remove_, &QPushButton::clicked, this, &FileList1::RemoveFile_Click);
  connect(ok_, &QPushButton::clicked, this, &FileList1::EndData_Click);
  connect(list_file_, &QAction::triggered, this, &FileList1::IsListFile_Click);
  connect(fit_file_, &QAction::triggered, this, &FileList1::FitFile_Click);
  connect(file_list_, &QListWidget::itemDoubleClicked, this, [this] { AddFile_Click(); });
  // The row's text is only an indented name, so the full path comes from the item's data.
  // toString() yields a separate string, which matters because set_folder clears the list and
  // deletes this item.
  connect(dir_list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    set_folder(item->data(Qt::UserRole).toString());
  });
  // This signal comes from a user's choice, not from filling the box in code.
  connect(drive_list_, &QComboBox::activated, this,
          [this](int index) { set_folder(drive_list_->itemText(index)); });

  set_folder(QDir::currentPath());

  const QSize screen = desktop::screen_size_twips();
  // A quarter of the free space goes to the left and above: on a screen 28800 twips wide, (28800 -
  // 5790) / 4 = 5752.5 twips.
  move(desktop::twips_to_pixels_x((screen.width() - kWidthTwips) / 4.0),
       desktop::twips_to_pixels_y((screen.height() - kHeightTwips) / 4.0));
}

// Stores an absolute, cleaned path, which ends in a slash only at a root; AddFile_Click builds its
// paths on that. folder_ must be set before the two fill methods, as both read it.
void FileList1::set_folder(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists() || !dir.isReadable()) return;  // an unreadable folder keeps the lists as they are
  folder_ = QDir::cleanPath(dir.absolutePath());
  fill_dir_list();
  fill_file_list();
}

void FileList1::fill_dir_list() {
  dir_list_->clear();
  // The folder's path from the root down, then its subfolders.
  QStringList chain;
  // Climbs from the open folder and prepends each step, so /srv/data gives "/", "/srv",
  // "/srv/data". A failing cdUp() also ends the loop.
  for (QDir d(folder_);; ) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& path : chain) {
    // A root has an empty dirName(), so its path is shown instead.
    const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
    auto* item = new QListWidgetItem(QString(depth * 2, u' ') + name, dir_list_);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    ++depth;
  }
  // Marks the open folder, the last of the chain. Making a row current does not activate it, so
  // set_folder is not entered again.
  dir_list_->setCurrentRow(static_cast<int>(chain.size()) - 1);
  const QDir dir(folder_);
  // depth now equals the chain's length and no longer grows: under /srv/data the chain is indented
  // by 0, 2 and 4 blanks and every subfolder by 6.
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    auto* item = new QListWidgetItem(QString(depth * 2, u' ') + sub, dir_list_);
    item->setData(Qt::UserRole, dir.absoluteFilePath(sub));
    item->setToolTip(dir.absoluteFilePath(sub));
  }
}

void FileList1::fill_file_list() {
  file_list_->clear();
  const QDir dir(folder_);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
    (new QListWidgetItem(name, file_list_))->setToolTip(dir.absoluteFilePath(name));
}

// Length is judged without the outer blanks, but a short path is returned with them. A trimmed
// path of 54 characters stays whole; one of 55 loses its first 4 and gains the dots.
QString FileList1::entry_text(const QString& path) {
  const QString trimmed = path.trimmed();
  if (trimmed.size() > kEntryWidth) return QStringLiteral("...") + trimmed.right(kEntryTail);
  return path;
}

void FileList1::AddFile_Click() {
  Module1& m = the_store();
  for (QListWidgetItem* selected : file_list_->selectedItems()) {
    // Tested for each file before it is stored, so the row count never passes the limit through
    // this method.
    if (data_files_->count() >= m.MaximumDS) {
      report_too_many_sets(m.MaximumDS);
      return;
    }
    // Avoids a double slash at a root: "/" gives "/a.dat", "/srv" gives "/srv/a.dat".
    const QString path = folder_ + (folder_.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                         selected->text();
    if (!usable_file_name(path)) continue;
    // The count is read before the row is added, so it is the index of the new row. A skipped name
    // uses no slot.
    m.FileNames(data_files_->count()) = path;
    (new QListWidgetItem(entry_text(path), data_files_))->setToolTip(path);
  }
  desktop::do_events();
  // Brings the third row from the end towards the top, so the newest entries show: with 10 rows
  // that is row 7.
  if (data_files_->count() >= 3)
    data_files_->scrollToItem(data_files_->item(data_files_->count() - 3),
                              QAbstractItemView::PositionAtTop);
  desktop::do_events();
}

void FileList1::RemoveFile_Click() {
  Module1& m = the_store();
  // Runs from the end so that a removal does not shift rows still to be visited.
  for (int i = data_files_->count() - 1; i >= 0; --i) {
    if (!data_files_->item(i)->isSelected()) continue;
    // takeItem() gives up ownership, so the item is deleted here.
    delete data_files_->takeItem(i);
    // Closes the gap to match the list: removing row 1 of A, B, C leaves A, C in slots 0 and 1.
    // The last slot has no successor and is emptied separately.
    for (int slot = i; slot < kMaxSets; ++slot) m.FileNames(slot) = m.FileNames(slot + 1);
    m.FileNames(kMaxSets) = QString();
  }
}

void FileList1::EndData_Click() {
  Module1& m = the_store();
  m.NumPoints = 0;
  const int n = data_files_->count();
  if (n == 0) {
    desktop::exclamation(QStringLiteral("NO Files Were Chosen! Try Again."), QStringLiteral("Data Error"), this);
    return;
  }
  // The counts come from the rows, whose paths already stand in FileNames(0) to FileNames(n - 1).
  m.NumActiveSets = n;
  m.NumDataSets = n;
  Fitting* log = load_fit_log();
  log->add_line(output_file_line());
  hand_output_name_to_engine();
  LoadDataFiles(n);
  start_analysis();
  log->scroll_down(5);
  open_main_window(false);
  finish();
}

// Runs inside the OK button's click, so the dialog is deleted later rather than at once. Until
// then it still exists, which is why the shared pointer is cleared here: show_file_chooser would
// otherwise show a dialog about to vanish.
void FileList1::finish() {
  loaded_data_ = true;
  hide();
  if (the_chooser() == this) the_chooser() = nullptr;
  deleteLater();
}

// A result of 0 brings the chooser back with its lists unchanged. Otherwise it stays hidden but
// alive, and file_chooser() still returns it.
void FileList1::IsListFile_Click() {
  hide();
  if (LoadListFile() == 0) {
    show();
    return;
  }
  loaded_data_ = true;
}

void FileList1::FitFile_Click() {
  hide();
  if (!LoadFitFile()) {
    show();
    return;
  }
  loaded_data_ = true;
}

void FileList1::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closed before any data are loaded, the program's only window is gone and
  // the program ends, without writing the settings.
  if (!loaded_data_) QCoreApplication::exit(0);
}

void FileList1::keyPressEvent(QKeyEvent* event) {
  // Escape does not put the chooser away: only its close button ends it.
  if (event->key() == Qt::Key_Escape) {
    // QDialog's own handler would reject the dialog on Escape; other keys still reach it,
    // including Enter for the default button.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Reuses a hidden chooser with its chosen files, and creates one only when the pointer is null.
FileList1* show_file_chooser() {
  if (!the_chooser()) the_chooser() = new FileList1;
  the_chooser()->show();
  return the_chooser();
}

FileList1* file_chooser() { return the_chooser(); }

}  // namespace tolv::front
