/*
 * Gives each program test a known starting point and puts scripted answers in the place of a user.
 * FreshProgram ties the parts together: its DialogAnswers member takes over the message boxes and
 * file dialogs, then its constructor closes leftover windows, resets the subsystems and switches
 * to scratch folders. The responders, the working folder and the settings variable belong to the
 * whole process, so the destructors clear or put them back. The file helpers stand apart from
 * this, as does the critical message handler, which is installed after QTest has set up its log.
 */
#include "front_test_support.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>

#include "common/data_store.h"
#include "common/printer_choice.h"
#include "datasets/editor_state.h"
#include "session/saved_sets_state.h"
#include "common/engine_library.h"
#include "app/file_chooser.h"
#include "common/fit_log_window.h"
#include "common/loading.h"
#include "common/main_window_hook.h"
#include "common/output_file_failure.h"
#include "plots/discard_mode.h"
#include "plots/plot_display.h"
#include "plots/plot_state.h"
#include "plots/plot_tables.h"
#include "settings_folder.h"
#include "app/command_wiring.h"
#include "app/shutdown.h"
#include "session/deviations_switch.h"
#include "session/output_file_viewer.h"
#include "common/program_exit.h"

namespace tolv::test {

namespace {

// Holds the handler that was in place before fail_on_critical; null until
// fail_tests_on_critical_messages() has run.
QtMessageHandler& logged_handler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void fail_on_critical(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (QtMessageHandler logged = logged_handler()) logged(type, context, message);
  // Other message types are only passed on. The failure carries the message's own file and line,
  // so the report points to where it arose and not to this handler.
  if (type == QtCriticalMsg)
    QTest::qFail(qPrintable(message), context.file, context.line);
}

}  // namespace

// Call this once per test program: a second call would get fail_on_critical back as the handler in
// place, and it would then call itself without end.
void fail_tests_on_critical_messages() { logged_handler() = qInstallMessageHandler(fail_on_critical); }

void reset_program_state() {
  front::reset_store();
  front::reset_plot_state();
  front::reset_plot_tables();
  front::forget_discard_plot_files_sent();
  front::reset_editor_state();
  front::reset_saved_sets();
  front::forget_output_file_failures();
  front::the_deviations_saving() = front::DeviationsSaving{};
  front::the_viewer_size() = front::ViewerSize{};
  // The program's start wires the subsystems together; every test program
  // starts as the program does.
  front::install_program_wiring();
}

// Both responders capture this object's address, so it has to outlive every dialog shown while
// they are installed.
DialogAnswers::DialogAnswers() {
  desktop::set_message_responder([this](const desktop::MessageRequest& r) {
    messages_.push_back(r);
    // A queued answer is used whatever buttons the box has. With one Yes queued, two yes/no boxes
    // get Yes and then No.
    if (!message_answers_.empty()) {
      const auto a = message_answers_.front();
      message_answers_.pop_front();
      return a;
    }
    return r.buttons == desktop::MsgButtons::YesNo ? desktop::MsgAnswer::No : desktop::MsgAnswer::Ok;
  });
  desktop::set_file_dialog_responder([this](const desktop::FileDialogRequest& r) {
    file_dialogs_.push_back(r);
    // An empty optional means cancel, so a test can also queue one to cancel a dialog between two
    // that get paths.
    std::optional<QString> answer;
    if (!file_answers_.empty()) {
      answer.swap(file_answers_.front());
      file_answers_.pop_front();
    }
    return answer;
  });
}

DialogAnswers::~DialogAnswers() {
  desktop::set_message_responder({});
  desktop::set_file_dialog_responder({});
}

QStringList DialogAnswers::message_texts() const {
  QStringList out;
  for (const auto& m : messages_) out << m.text;
  return out;
}

FreshProgram::FreshProgram(desktop::PrinterSet printers)
    : previous_dir_(QDir::currentPath()),
      previous_settings_env_(qgetenv(desktop::kSettingsDirVariable)),
      answers_(std::make_unique<DialogAnswers>()) {
  // Windows of an earlier test go first, so that none is open while the state behind them is
  // reset.
  close_program_windows();
  reset_program_state();
  qputenv(desktop::kSettingsDirVariable, settings_.path().toLocal8Bit());
  QDir::setCurrent(work_.path());
  // The responder keeps its own copy of the printers, as the parameter ends with this constructor.
  desktop::set_printer_source([printers] { return printers; });
  front::EngineLibrary::instance().set_call_observer({});
}

// The members are still alive in this body: windows close while the dialog answers are installed
// and the scratch folders exist. The working folder is left before work_ is destroyed and removes
// it.
FreshProgram::~FreshProgram() {
  close_program_windows();
  QDir::setCurrent(previous_dir_);
  qputenv(desktop::kSettingsDirVariable, previous_settings_env_);
  desktop::set_printer_source({});
}

QString FreshProgram::settings_file() const { return settings_.filePath(QStringLiteral("Tolvane.ini")); }

void close_program_windows() {
  front::forget_program_exit_closers();
  front::forget_printer_menus();
  front::unload_plot_window();
  front::unload_fit_log();
  if (front::FileList1* chooser = front::file_chooser()) delete chooser;
  if (QWidget* w = front::main_window()) delete w;
  // Handles events still queued after the deletions here, not in the next test.
  QCoreApplication::processEvents();
}

QString example_file(const QString& name) {
  return QStringLiteral(TOLV_SOURCE_DIR "/examples/") + name;
}

QStringList file_lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // The text "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece; dropping that piece and the
  // CRs leaves "a" and "b". An empty file gives an empty list, just like one that cannot be
  // opened.
  QStringList lines = QString::fromLocal8Bit(f.readAll()).split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  return lines;
}

void write_text(const QString& path, const QByteArray& text) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
}

int pdf_page_count(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  // The end mark is looked for in the last 32 bytes, which leaves room for line ends after it.
  if (!pdf.startsWith("%PDF-") || !pdf.right(32).contains("%%EOF")) return -1;
  // Each page is an object of type /Page; the page tree's are of type /Pages.
  static const QRegularExpression page_object(QStringLiteral("/Type\\s*/Page\\b"));
  // Latin-1 turns each byte into one character, so binary data in the file cannot upset the
  // search. The \b keeps /Pages from matching, as an "s" follows "Page" there.
  return static_cast<int>(QString::fromLatin1(pdf).count(page_object));
}

void start_engine_with_output(FreshProgram& p) {
  front::Module1& m = front::the_store();
  m.OutFileName = p.work_file(QStringLiteral("out.log"));
  write_text(m.OutFileName, QByteArray());
  front::engine::init_iount();
  front::hand_output_name_to_engine();
}

}  // namespace tolv::test
