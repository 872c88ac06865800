// Helpers of the program's tests: answers for the message boxes and file
// dialogs, a fresh program state per test, example files.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "dialogs.h"
#include "front_test_main.h"
#include "printers.h"

namespace tolv::test {

// Answers every message box and file dialog at once, records the requests.
// Message boxes get the queued answers, then OK/No; file dialogs get the
// queued paths, then a cancel.
class DialogAnswers {
 public:
  DialogAnswers();
  ~DialogAnswers();

  void answer_message(desktop::MsgAnswer a) { message_answers_.push_back(a); }
  void answer_file(std::optional<QString> path) { file_answers_.push_back(std::move(path)); }

  const std::vector<desktop::MessageRequest>& messages() const { return messages_; }
  const std::vector<desktop::FileDialogRequest>& file_dialogs() const { return file_dialogs_; }
  QStringList message_texts() const;
  void clear() {
    messages_.clear();
    file_dialogs_.clear();
  }

 private:
  std::deque<desktop::MsgAnswer> message_answers_;
  std::deque<std::optional<QString>> file_answers_;
  std::vector<desktop::MessageRequest> messages_;
  std::vector<desktop::FileDialogRequest> file_dialogs_;
};

// A program as it is at its start: an empty store, no windows, a scratch
// settings folder (TOLVANE_SETTINGS_DIR) and a scratch working folder made
// current, printers as given, the engine library from the program's folder.
class FreshProgram {
 public:
  explicit FreshProgram(desktop::PrinterSet printers = {});
  ~FreshProgram();

  QString settings_file() const;
  QString work_file(const QString& name) const { return work_.filePath(name); }
  QString work_dir() const { return work_.path(); }
  DialogAnswers& answers() { return *answers_; }

 private:
  QTemporaryDir settings_;
  QTemporaryDir work_;
  QString previous_dir_;
  QByteArray previous_settings_env_;
  std::unique_ptr<DialogAnswers> answers_;
};

// Clears the program's state to its start: the store, the plot state, the
// editor's state, the saved parameter sets and the output files whose
// failures were reported.
void reset_program_state();

// Unloads every window the program has opened (the fit log, the chooser, the
// main window) so that the next test starts without them.
void close_program_windows();

QString example_file(const QString& name);
QStringList file_lines(const QString& path);
void write_text(const QString& path, const QByteArray& text);

// The number of pages of the PDF document in the file PATH; -1 when the
// file is no whole PDF document (its start or its end-of-file mark missing).
int pdf_page_count(const QString& path);

// Starts the engine's analysis afresh (init_iount) with the store's output
// file handed over; creates that file in the working folder.
void start_engine_with_output(FreshProgram& p);

}  // namespace tolv::test
