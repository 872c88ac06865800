#include "datasets/active_set_command.h"

#include "common/not_available.h"
#include "param_window.h"

namespace tolv::front {

void DoSelectDS_Click(Param1& w) {
  show_not_available(QStringLiteral("Select Active DataSets"), &w);
}

}  // namespace tolv::front
