// Builds working data for the hand-over tests: points given by data set and
// XI, handed to the engine with setup_data as the program does.
#pragma once

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "tolvcalc.h"

namespace tolv::test {

struct WorkingPoint {
  int32_t set;
  double xi;
  double y = 1.0;
};

inline PointTables point_tables(const std::vector<WorkingPoint>& points) {
  PointTables t;
  for (const WorkingPoint& p : points) {
    t.points[static_cast<std::size_t>(t.npts)] = DataPoint{p.y, 1.0, 0.0, p.xi};
    t.sets[static_cast<std::size_t>(t.npts)] = p.set;
    ++t.npts;
  }
  return t;
}

// Gives loaded data set K the file name NAME (as the reader would).
inline void name_loaded_set(int32_t k, const std::string& name) {
  NameField f = name_field(name);
  setnew_fname(&k, f.data());
}

inline void hand_over(PointTables& t, std::vector<int32_t> origds) {
  int32_t nds = static_cast<int32_t>(origds.size());
  setup_data(t.points.data(), t.sets.data(), &t.npts, &nds, origds.data());
}

}  // namespace tolv::test
