// Working values of the last model evaluation.
#pragma once

#include <cstdint>

#include "state/one_based.h"

namespace tolv {

struct ModelWork {
  OneBased<double, 5> gamma;         // exponents of the last evaluation
  OneBased<double, 5> species_conc;  // species concentrations of the last evaluation
  int32_t model_error = 0;           // the last evaluation failed
  double gx_conc = 0.0;              // GX's trial concentration
  int32_t gx_set = 0;                // GX's data set
  double sig2mw = 1.0;               // sigma-to-molecular-weight divisor
};

}  // namespace tolv
