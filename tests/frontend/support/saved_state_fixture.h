// Helpers of the saved-state tests: answers for the file dialogs, a program
// that stands at its chooser (for the fit-file reader), and the lines of a
// file.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "test_param_fixture.h"
#include "common/data_store.h"
#include "dialogs.h"
#include "main/dialogs/errstats.h"
#include "main/dialogs/new_sc_fac.h"
#include "main/dialogs/setunits.h"
#include "common/engine_library.h"
#include "main/fit_command.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "common/loading.h"
#include "main/param_window.h"
#include "session/result_dump.h"
#include "app/startup.h"
#include "twips.h"

namespace tolv::front::testing {

// Answers the file dialogs with the queued paths, then with a cancel, and
// records each request.
struct FileAnswers {
  std::deque<std::optional<QString>> queued;
  std::vector<desktop::FileDialogRequest> asked;

  void install() {
    desktop::set_file_dialog_responder([this](const desktop::FileDialogRequest& r) {
      asked.push_back(r);
      std::optional<QString> answer;
      if (!queued.empty()) {
        answer = queued.front();
        queued.pop_front();
      }
      return answer;
    });
  }
  void answer(const QString& path) { queued.push_back(path); }
};

// A program standing at its chooser, its output file OUT.
inline Module1& program_at_chooser(const QString& out) {
  tolv::test::close_program_windows();
  return started_program(out);
}

inline QStringList lines_of(const QString& path) {
  QFile f(path);
  QStringList lines;
  if (!f.open(QIODevice::ReadOnly)) return lines;
  for (const QByteArray& l : f.readAll().split('\n')) lines << QString::fromLocal8Bit(l).remove(u'\r');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

inline QByteArray bytes_of(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// OK in the first fit's units and factor dialogs.
inline void press_ok(QDialog& d) {
  if (auto* units = qobject_cast<setunits*>(&d)) units->ok_button()->click();
  if (auto* factors = qobject_cast<NewSCFac*>(&d)) factors->ok_button()->click();
}

// One fit with full error statistics; FACTORS answers the factor dialog of
// a first fit.
inline void fit_with_statistics(Param1& w, const std::function<void(QDialog&)>& factors = press_ok) {
  DialogScript script;
  script.on("setunits", press_ok);
  script.on("NewSCFac", factors);
  script.on("Errstats", [](QDialog& d) { static_cast<Errstats&>(d).yes_option()->click(); });
  script.install();
  FitIt_Click(w.context());
  set_modal_hook(nullptr);
}

// Runs "Dump Moments or Concentrations" with the moments (0) or species
// concentrations (1) chosen; the file dialog is answered by the caller's
// responder.
inline void dump(Param1& w, int option) {
  DialogScript script;
  script.on("SaveMom", [option](QDialog& d) {
    static_cast<SaveMom&>(d).MomOpt(option)->setChecked(true);
    static_cast<SaveMom&>(d).IsOK()->click();
  });
  script.install();
  w.menus().Model1->trigger();
  set_modal_hook(nullptr);
}

}  // namespace tolv::front::testing
