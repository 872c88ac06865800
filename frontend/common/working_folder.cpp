/*
 * Makes WorkDir the process's current folder again; an empty WorkDir changes nothing.
 */
#include "common/working_folder.h"

#include <QDir>

#include "common/data_store.h"

namespace tolv::front {

void return_to_working_folder(const Module1& m) {
  if (!m.WorkDir.isEmpty()) QDir::setCurrent(m.WorkDir);
}

}  // namespace tolv::front
