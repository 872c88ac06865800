// The deviations file: the one stream that stays open between engine calls.
#pragma once

#include <cstdio>

#include "state/fixed_text.h"

namespace tolv {

struct DeviationFile {
  bool dev_on = false;
  FileName dev_name;
  std::FILE* stream = nullptr;  // open while dev_on
};

}  // namespace tolv
