/*
 * Resets LC_NUMERIC alone, for the whole process; other locale categories keep their settings.
 */
#include "common/number_locale.h"

#include <clocale>

namespace tolv::front {

void use_point_as_decimal_separator() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace tolv::front
