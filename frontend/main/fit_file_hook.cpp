#include "fit_file_hook.h"

namespace tolv::front {

bool LoadFitFile() { return false; }

}  // namespace tolv::front
