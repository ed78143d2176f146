# The 32-bit build is what ships. Where this machine runs 32-bit programs the tests run it,
# and its own staged folder is checked here; where it does not (scripts/tested-build.sh),
# the tests run the 64-bit tree and check the 32-bit tree beside it (build/win32 for
# build/win64, build/x-win32 for build/x-win64). Either way the 32-bit stage is checked on
# the build machine itself (objdump, no Wine) for the exports and imports that the device
# and Windows see.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(k3307_default_shipping_tree ${CMAKE_BINARY_DIR})
else()
  get_filename_component(k3307_tree_name ${CMAKE_BINARY_DIR} NAME)
  get_filename_component(k3307_tree_parent ${CMAKE_BINARY_DIR} DIRECTORY)
  string(REGEX REPLACE "win64$" "win32" k3307_shipping_tree ${k3307_tree_name})
  if(k3307_shipping_tree STREQUAL k3307_tree_name)
    set(k3307_shipping_tree win32)
  endif()
  set(k3307_default_shipping_tree ${k3307_tree_parent}/${k3307_shipping_tree})
endif()
set(K3307_SHIPPING_STAGE ${k3307_default_shipping_tree}/stage CACHE PATH
  "Staged folder of the 32-bit build whose exports and imports the tests check")

# Every DLL of the 32-bit stage with the .def file that fixes its exports.
set(k3307_shipped_exports
  BridgeInterface.dll=${CMAKE_SOURCE_DIR}/bridge/BridgeInterface.def
  TvInterface.dll=${CMAKE_SOURCE_DIR}/devicelink/TvInterface.def
  WlanScout.dll=${CMAKE_SOURCE_DIR}/wlanscan/WlanScout.def
  BoardWmi.dll=${CMAKE_SOURCE_DIR}/standins/BoardWmi/BoardWmi.def
  TvMultiLang.dll=${CMAKE_SOURCE_DIR}/standins/TvMultiLang/TvMultiLang.def
  pngfile.dll=${CMAKE_SOURCE_DIR}/standins/pngfile/pngfile.def
  wlanapi.dll=${CMAKE_SOURCE_DIR}/sim/wlanapi/wlanapi.def
  TabletSim.dll=${CMAKE_SOURCE_DIR}/sim/tablet/TabletSim.def)

add_test(NAME ShippingBuild.Win32StageExportsAndImports
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-shipping-stage.sh
          ${K3307_SHIPPING_STAGE} ${k3307_shipped_exports})
add_test(NAME ShippingBuild.CheckRefusesFaultyImages
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-shipping-stage-test.sh)
set_tests_properties(ShippingBuild.Win32StageExportsAndImports
                     ShippingBuild.CheckRefusesFaultyImages
  PROPERTIES LABELS shipping TIMEOUT 120)

# The same source gives the same bytes: the 32-bit shipping tree built again from a copy of
# the source in another folder, with no object cache, ships the same files as the 32-bit
# tree; then that second tree is signed with a throwaway certificate, which must change
# nothing but the signatures. The builds take both processors, so no other test runs
# beside them (RUN_SERIAL): a timed Wine test would miss its bounds.
get_filename_component(k3307_shipping_tree_dir ${K3307_SHIPPING_STAGE} DIRECTORY)
set(k3307_elsewhere ${CMAKE_BINARY_DIR}/elsewhere)
add_test(NAME ShippingBuild.Win32BuiltAgainElsewhere
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-elsewhere.sh ${CMAKE_SOURCE_DIR} ${k3307_elsewhere})
add_test(NAME ShippingBuild.Win32SameBytesElsewhere
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-same-bytes.sh
          ${k3307_shipping_tree_dir} ${k3307_elsewhere}/clone/build/win32)
add_test(NAME ShippingBuild.Win32SignedWithACertificate
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-signed-build.sh
          ${k3307_shipping_tree_dir} ${k3307_elsewhere})
set_tests_properties(ShippingBuild.Win32BuiltAgainElsewhere
  PROPERTIES FIXTURES_SETUP k3307_elsewhere RUN_SERIAL TRUE TIMEOUT 1800)
set_tests_properties(ShippingBuild.Win32SameBytesElsewhere
  PROPERTIES FIXTURES_REQUIRED k3307_elsewhere TIMEOUT 120)
# It builds in the tree that the comparison reads: after it.
set_tests_properties(ShippingBuild.Win32SignedWithACertificate
  PROPERTIES FIXTURES_REQUIRED k3307_elsewhere DEPENDS ShippingBuild.Win32SameBytesElsewhere
             RUN_SERIAL TRUE TIMEOUT 600)
set_tests_properties(ShippingBuild.Win32BuiltAgainElsewhere ShippingBuild.Win32SameBytesElsewhere
                     ShippingBuild.Win32SignedWithACertificate
  PROPERTIES LABELS "shipping;reproducible" RESOURCE_LOCK k3307_elsewhere)
