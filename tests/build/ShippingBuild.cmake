# The 32-bit build is what ships, and it cannot run here: its staged folder is checked on
# the build machine itself (objdump, no Wine) as part of this tree's tests.

# By default the 32-bit tree beside this one: build/win32 for build/win64, build/x-win32
# for build/x-win64.
get_filename_component(k3307_tree_name ${CMAKE_BINARY_DIR} NAME)
get_filename_component(k3307_tree_parent ${CMAKE_BINARY_DIR} DIRECTORY)
string(REGEX REPLACE "win64$" "win32" k3307_shipping_tree ${k3307_tree_name})
if(k3307_shipping_tree STREQUAL k3307_tree_name)
  set(k3307_shipping_tree win32)
endif()
set(K3307_SHIPPING_STAGE ${k3307_tree_parent}/${k3307_shipping_tree}/stage CACHE PATH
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
