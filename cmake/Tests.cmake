# GoogleTest from Debian's source, built with the same toolchain, and every test run
# through Wine in the build's own prefix.

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Optimised as lightly as the test code (tests/CMakeLists.txt).
foreach(lib gtest gtest_main gmock)
  target_compile_options(${lib} PRIVATE -w -Og)
  target_link_options(${lib} INTERFACE -static)
endforeach()

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-exec ${K3307_WINEPREFIX})
set(K3307_TEST_DIR ${CMAKE_BINARY_DIR}/tests-bin)

enable_testing()
include(GoogleTest)

# k3307_add_test(name SOURCES ... [LIBS ...] [LABELS ...] [SERIAL])
# Test programs sit in one folder beside the staged program folder; a test finds the stage
# as "..\stage" from its own location.
function(k3307_add_test name)
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  k3307_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} k3307_testsupport gmock gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${K3307_TEST_DIR})
  add_dependencies(${name} k3307_stage_all)
  set(properties TIMEOUT 300)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  # Tests that look for the single instance's window share one desktop: one at a time.
  # Together they are the run's longest chain, so a run without the timings of an earlier
  # one (a clean clone) starts them first (their cost) and fills the other processor
  # with the rest.
  if(T_SERIAL)
    list(APPEND properties RESOURCE_LOCK desktop COST 60)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${K3307_TEST_DIR}
    PROPERTIES ${properties})
endfunction()

# k3307_add_bench(name SOURCES ... [LIBS ...]): a benchmark program beside the tests,
# built with them and run by scripts/bench.sh.
function(k3307_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  k3307_defaults(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} k3307_common)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
  add_dependencies(${name} k3307_stage_all)
endfunction()

# Checks beside the Wine tests: the 32-bit shipping build (on the build machine itself),
# and the wrapper that starts every test program.
include(${CMAKE_SOURCE_DIR}/tests/build/ShippingBuild.cmake)
include(${CMAKE_SOURCE_DIR}/tests/build/TestRunner.cmake)
