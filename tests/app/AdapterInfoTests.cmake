# The adapter inventory: over records built by the test, and against Wine's IP Helper
# inside network namespaces that the test makes for itself.
k3307_add_test(app_adapterinfo_tests SOURCES
  AdapterInfoTest.cpp
  StderrCapture.cpp
  LIBS k3307_app)

# Each namespace case runs through in-network-namespace.sh, which makes the namespace and
# a Wine prefix started inside it; a case skips, with the reason, where that is impossible.
add_executable(app_adapter_namespace_tests AdapterNamespaceTest.cpp StderrCapture.cpp)
k3307_defaults(app_adapter_namespace_tests)
target_link_libraries(app_adapter_namespace_tests PRIVATE k3307_app k3307_testsupport gtest_main)
set_target_properties(app_adapter_namespace_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${K3307_TEST_DIR})
foreach(case Loopback VethWithIpv4 VethWithoutIpv4)
  add_test(NAME AdapterNamespace.${case}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/in-network-namespace.sh ${CMAKE_BINARY_DIR} ${case}
            $<TARGET_FILE:app_adapter_namespace_tests>)
  set_tests_properties(AdapterNamespace.${case} PROPERTIES
    TIMEOUT 180
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endforeach()
