# Checks of the wrapper that starts every test program under Wine: output passes through
# as it comes, a program that ends before its first line is started again at most once
# and says so, and a loader failure is shown with its cause rather than retried.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 k3307_wine_exec)

add_test(NAME TestRunner.RetriesOnceInTheOpenAndStreams
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-exec-test.sh ${k3307_wine_exec})

# A program whose import library is built to a folder the loader never searches.
add_library(k3307_absent_library SHARED ${CMAKE_CURRENT_LIST_DIR}/loader/AbsentLibrary.c)
k3307_defaults(k3307_absent_library)
set_target_properties(k3307_absent_library PROPERTIES
  PREFIX "" OUTPUT_NAME k3307_absent
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-absent)
add_executable(needs_absent_library ${CMAKE_CURRENT_LIST_DIR}/loader/NeedsAbsentLibrary.c)
k3307_defaults(needs_absent_library)
target_link_libraries(needs_absent_library PRIVATE k3307_absent_library)
set_target_properties(needs_absent_library PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${K3307_TEST_DIR}/loader-failure)

add_test(NAME TestRunner.ALoaderFailureIsShownNotRetried
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-exec-loader-test.sh
          ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:needs_absent_library>)
set_tests_properties(TestRunner.RetriesOnceInTheOpenAndStreams
                     TestRunner.ALoaderFailureIsShownNotRetried
  PROPERTIES LABELS runner TIMEOUT 120)
