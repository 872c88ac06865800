# Fails when a test name is anything but letters, digits, underscores, dots
# and slashes, or when a parameterised case is named by its index alone: a
# suite without a name generator, whose cases `ctest -R` cannot tell apart.
# Run as: cmake -DBUILD_DIR=<build folder> -P check_test_names.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N
                WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
set(bad "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(NOT name MATCHES "^[A-Za-z0-9_./]+$")
    string(APPEND bad "\n  not plain characters: ${name}")
  elseif(name MATCHES "/[0-9]+$")
    string(APPEND bad "\n  named by its index alone: ${name}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Test names to fix:${bad}")
endif()
list(LENGTH lines count)
message(STATUS "${count} test names checked")
