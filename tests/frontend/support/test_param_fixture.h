// A loaded analysis for the main-window tests: a fresh store with the
// installation's model sizes, the example scans read through the real engine
// library, the fit log open and the main window loaded and shown.  Message
// boxes and modal dialogs are answered by the test instead of a user, and
// the engine calls the window makes can be recorded on their way to the
// engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QLabel>
#include <QTextStream>

#include "common/number_text.h"

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "main/dialogs/new_sc_fac.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "common/loading.h"
#include "main/main_menus.h"
#include "main/param_window.h"
#include "main/parameter_table.h"
#include "app/command_wiring.h"
#include "app/startup.h"
#include "common/command_context.h"
#include "common/main_window_hook.h"
#include "twips.h"

namespace tolv::front::testing {

inline QString examples_dir() {
#ifdef TOLV_SOURCE_DIR
  return QStringLiteral(TOLV_SOURCE_DIR) + QStringLiteral("/examples");
#else
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../../examples");
#endif
}

inline QString example(const QString& name) { return QDir(examples_dir()).filePath(name); }

inline QStringList three_scans() {
  return {example(QStringLiteral("monomer_dimer_20k.dat")),
          example(QStringLiteral("monomer_dimer_25k.dat")),
          example(QStringLiteral("monomer_dimer_30k.dat"))};
}

// The lines of the fit log as they stand.
inline QStringList fit_log_lines() {
  QStringList lines;
  if (Fitting* log = fit_log())
    for (int i = 0; i < log->list()->count(); ++i) lines << log->list()->item(i)->text();
  return lines;
}

// Every message box shown, answered with OK (or the given answer for a
// yes/no box).
struct MessageLog {
  std::vector<desktop::MessageRequest> shown;
  desktop::MsgAnswer yes_no_answer = desktop::MsgAnswer::No;

  void install() {
    desktop::set_message_responder([this](const desktop::MessageRequest& r) {
      shown.push_back(r);
      return r.buttons == desktop::MsgButtons::YesNo ? yes_no_answer : desktop::MsgAnswer::Ok;
    });
  }
  QStringList texts() const {
    QStringList t;
    for (const auto& r : shown) t << r.text;
    return t;
  }
};

// The engine calls made from the moment of install, by name, in order.
struct CallLog {
  QStringList calls;

  void install() {
    EngineLibrary::instance().set_call_observer(
        [this](const char* name) { calls << QString::fromLatin1(name); });
  }
  static void uninstall() { EngineLibrary::instance().set_call_observer(nullptr); }
};

// A program as start-up leaves it before any data: a fresh store with the
// installation's model sizes and captions, the engine started, the output
// file OUT created with its title lines.  No window is open.
inline Module1& started_program(const QString& out, int maximum_ds = 50) {
  tolv::test::reset_program_state();
  Module1& m = the_store();
  set_builtin_defaults(m, desktop::screen_size_twips());
  m.ProgramTitle = fixed_text(QStringLiteral("Tolvane V1.08"), 16);
  m.MaximumDS = maximum_ds;
  m.ParamsPerDS = 6;
  m.GeneralParams = 6;
  const QStringList ds{"DeltaY", "Ln A", "Ln K2", "Ln K3", "Ln K4", "Ln K5"};
  const QStringList gen{"Sigma", "N2", "N3", "N4", "N5", "B"};
  for (int i = 0; i < 6; ++i) {
    m.DSLabel(i) = fixed_text(ds[i], 12);
    m.GenLabel(i) = fixed_text(gen[i], 12);
  }
  m.FirstGeneralParam = kFirstGeneralSlot;
  BuildParamNames(m);
  engine::set_istat(&m.ErrorStatsMode);
  start_engine_analysis(m);

  m.OutFileName = out;
  QFile file(m.OutFileName);
  if (file.open(QIODevice::WriteOnly)) file.write("Tolvane V1.08    \r\nCurrent Revision V1.08.0000\r\n");
  file.close();
  return m;
}

// The analysis of the tests: FILES loaded as data sets 1, 2, ... in a scratch
// working folder, the main window open.
class LoadedAnalysis {
 public:
  // BEFORE_WINDOW runs in the working folder just before the main window loads.
  explicit LoadedAnalysis(const QStringList& files, int maximum_ds = 50,
                          const std::function<void(const QString& work)>& before_window = {}) {
    close_windows();
    QDir::setCurrent(work_.path());
    Module1& m = started_program(work_.filePath(QStringLiteral("out.log")), maximum_ds);

    for (int i = 0; i < files.size(); ++i) m.FileNames(i) = files[i];
    m.NumDataSets = static_cast<int32_t>(files.size());
    m.NumActiveSets = m.NumDataSets;
    m.NumPoints = 0;
    load_fit_log();
    hand_output_name_to_engine();
    LoadDataFiles(m.NumDataSets);
    start_analysis();
    if (before_window) before_window(work_.path());
    install_program_wiring();
    window_ = &static_cast<Param1&>(load_main_window().window);
    window_->show();
  }

  ~LoadedAnalysis() {
    set_modal_hook(nullptr);
    desktop::set_message_responder(nullptr);
    desktop::set_file_dialog_responder(nullptr);
    CallLog::uninstall();
    QDir::setCurrent(QDir::tempPath());
    close_windows();
  }

  static void close_windows() {
    delete param_window();
    unload_fit_log();
  }

  Param1& window() { return *window_; }
  CommandContext& context() { return window_->context(); }
  Module1& m() { return the_store(); }
  QString work_path(const QString& name) const { return work_.filePath(name); }

  QLineEdit* cell(int loaded_set, int column) {
    return window_->cells().value_box(window_->cells().cell(loaded_set, column));
  }
  QCheckBox* fit(int loaded_set, int column) {
    return window_->cells().fit_box(window_->cells().cell(loaded_set, column));
  }
  QLineEdit* general(int g) { return window_->cells().value_box(window_->cells().general_cell(g)); }
  QCheckBox* general_fit(int g) {
    return window_->cells().fit_box(window_->cells().general_cell(g));
  }

  // The engine's copy of the parameter block, fetched directly.
  struct EngineBlock {
    std::vector<double> pv = std::vector<double>(3 * TOLV_SLOTS);
    std::vector<int32_t> vary = std::vector<int32_t>(TOLV_SLOTS);
    std::vector<int32_t> samek = std::vector<int32_t>(4);
    bool operator==(const EngineBlock&) const = default;
  };
  static EngineBlock engine_block() {
    EngineBlock b;
    engine::get_params(b.pv.data(), b.vary.data(), b.samek.data());
    return b;
  }

  QStringList output_lines() const {
    QFile f(the_store().OutFileName);
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& l : f.readAll().split('\n')) lines << QString::fromLatin1(l).remove(u'\r');
    return lines;
  }

 private:
  QTemporaryDir work_;
  Param1* window_ = nullptr;
};

// Answers each modal dialog by its object name; a dialog without an answer
// is closed by its window's close button.
class DialogScript {
 public:
  using Answer = std::function<void(QDialog&)>;
  std::vector<QString> opened;

  void on(const QString& name, Answer answer) { answers_.push_back({name, std::move(answer)}); }
  void install() {
    set_modal_hook([this](QDialog& d) {
      opened.push_back(d.objectName());
      for (auto& [name, answer] : answers_)
        if (name == d.objectName()) {
          answer(d);
          return;
        }
    });
  }

 private:
  std::vector<std::pair<QString, Answer>> answers_;
};

// The speed factors of the example run, typed into the factor dialog.
inline void example_factors(QDialog& dd) {
  auto& d = static_cast<NewSCFac&>(dd);
  d.speed_box(1)->setText(QStringLiteral("1.5625"));
  d.speed_box(2)->setText(QStringLiteral("2.25"));
  d.ok_button()->click();
}

// Start values near the example run, with Ln K2 common and fitted.
inline void example_start(LoadedAnalysis& a) {
  a.window().SelectTheUsual_Click();
  a.cell(1, 2)->setText(QStringLiteral("0.3"));
  a.fit(1, 2)->setChecked(true);
  a.general(0)->setText(QStringLiteral("0.7"));
  for (int s = 1; s <= 3; ++s) a.cell(s, 1)->setText(QStringLiteral("-2"));
}

}  // namespace tolv::front::testing
