// The data-file chooser "Input Data FIles", the program's first window: data
// files are picked one by one from drive, folder and file lists, or named in
// a list file, or restored with a fit-file; OK loads the chosen files.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QAction;

namespace tolv::front {

class FileList1 : public QDialog {
  Q_OBJECT
 public:
  explicit FileList1(QWidget* parent = nullptr);

  // The folder whose files the file list shows.
  void set_folder(const QString& folder);
  QString folder() const { return folder_; }

  QListWidget* file_list() const { return file_list_; }
  QListWidget* dir_list() const { return dir_list_; }
  QComboBox* drive_list() const { return drive_list_; }
  QListWidget* data_files() const { return data_files_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* remove_button() const { return remove_; }
  QPushButton* ok_button() const { return ok_; }
  QAction* list_file_action() const { return list_file_; }
  QAction* fit_file_action() const { return fit_file_; }

  // The commands of the buttons and menu items.
  void AddFile_Click();
  void RemoveFile_Click();
  void EndData_Click();
  void IsListFile_Click();
  void FitFile_Click();

  // The text of a chosen-files entry for a path: whole up to 54 characters,
  // else "..." and its last 51.  A list too narrow for it paints it through
  // elide_path (path_elision.h); its tool tip is the whole path.
  static QString entry_text(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fill_dir_list();
  void fill_file_list();
  void finish();

  QString folder_;
  QListWidget* file_list_ = nullptr;
  QListWidget* dir_list_ = nullptr;
  QComboBox* drive_list_ = nullptr;
  QListWidget* data_files_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* ok_ = nullptr;
  QAction* list_file_ = nullptr;
  QAction* fit_file_ = nullptr;
  bool loaded_data_ = false;
};

// Loads and shows the chooser (modeless) at a quarter of the free screen.
FileList1* show_file_chooser();
// The chooser while it is loaded (shown or hidden); nullptr after loading
// from the chosen files has unloaded it.
FileList1* file_chooser();

}  // namespace tolv::front
