#include "fit_file_hook.h"

#include "common/not_available.h"

namespace tolv::front {

// The fit-file reader comes with a later version; until then the chooser's
// button says so and the chooser comes back.
bool LoadFitFile() {
  show_not_available(QStringLiteral("File Names && Fit"), nullptr);
  return false;
}

}  // namespace tolv::front
