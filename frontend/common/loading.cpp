/*
 * Feeds the store's file names to the engine one by one and starts its analysis on what was read.
 * The engine gets pointers into the store, so the point table and its count carry on from one file
 * to the next. Names travel through one shared buffer, EngineFileName, which is refilled before
 * each call that passes it.
 */
#include "common/loading.h"

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "common/fit_log_pump.h"
#include "common/pattern_format.h"
#include "dialogs.h"
#include "common/engine_library.h"

namespace tolv::front {

namespace {

void report_point_table_full(int files) {
  desktop::exclamation(
      QStringLiteral("The maximum number of data points has been reached.\n"
                     "The number of files being used is now ") +
          format_hash(files) +
          QStringLiteral(".\nSome points probably have been ignored for the last, \ngood datafile."),
      QStringLiteral("Maximum Datapoints Reached"));
}

}  // namespace

void refuse_long_file_name(const QString& path) {
  desktop::exclamation(QStringLiteral("The file name is longer than 127 characters:\n") + path,
                       QStringLiteral("File Name Too Long"));
}

void refuse_blank_ended_file_name(const QString& path) {
  desktop::exclamation(
      QStringLiteral("The file name begins or ends with a blank:\n\"") + path + QStringLiteral("\""),
      QStringLiteral("File Name Error"));
}

bool usable_file_name(const QString& path) {
  // Length is tested first and ends the check, so a path that fails both tests brings up one
  // message, not two.
  if (!fits_name_field(path)) {
    refuse_long_file_name(path);
    return false;
  }
  if (!keeps_its_ends(path)) {
    refuse_blank_ended_file_name(path);
    return false;
  }
  return true;
}

QString output_file_line() {
  return QStringLiteral(" OUTPUT FILE :: ") + the_store().OutFileName.trimmed();
}

void hand_output_name_to_engine() {
  Module1& m = the_store();
  store_engine_file_name(m, m.OutFileName);
  engine::init_namwr(m.EngineFileName.data());
}

void LoadDataFiles(int count) {
  Module1& m = the_store();
  for (int i = 1; i <= count && i <= kMaxSets; ++i) {
    m.FileNames(i - 1) = m.FileNames(i - 1).trimmed();
    m.ReadSetNumber = i;
    // Taken before the read so that record_read_set can tell where this file's points begin; when
    // the name is refused, NumPoints still equals it and the set has no points.
    const int32_t first = m.NumPoints;
    if (store_engine_file_name(m, m.FileNames(i - 1))) {
      engine::getdatar(m.AllPoints.data(), m.FitPointSet.data(), &m.NumPoints, &m.ReadSetNumber,
                       m.EngineFileName.data());
    } else {
      // Names are refused before they get here; one that slips through
      // becomes a data set without points rather than another file's data.
      refuse_long_file_name(m.FileNames(i - 1));
    }
    pump_fit_log(2);

    record_read_set(m, i, first);

    // Tested after the set is recorded, so the file that fills the table still counts: if that is
    // file 3 of 5, both counts become 3 and files 4 and 5 are not read.
    if (m.NumPoints >= kPointLimit) {
      m.NumDataSets = i;
      m.NumActiveSets = i;
      report_point_table_full(i);
      return;
    }
  }
}

void start_analysis() {
  Module1& m = the_store();
  engine::parvex4_5();
  engine::get_scfactors(m.SpeedFactor.data(), m.ConcFactor.data());
  SetupActiveData();
}

namespace {

std::function<void()>& engine_start_options() {
  static std::function<void()> send;
  return send;
}

}  // namespace

void set_engine_start_options(std::function<void()> send_options) {
  engine_start_options() = std::move(send_options);
}

void start_engine_analysis(Module1& m) {
  engine::init_iount();
  if (m.FullOutputSwitch) {
    int32_t on = -1;
    engine::set_fflag(&on);
  }
  // The sender stays empty until one is registered, and calling an empty std::function throws.
  if (engine_start_options()) engine_start_options()();
}

}  // namespace tolv::front
