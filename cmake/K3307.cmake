# Settings every target of the project shares.

function(k3307_defaults target)
  target_compile_definitions(${target} PRIVATE
    UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0602 WINVER=0x0602)
  # Not for resource scripts: windres takes none of the compilers' options.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra
    $<$<BOOL:${K3307_WERROR}>:-Werror>>)
  # Everything ships with nothing but Windows beside it.
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  # The same source gives the same bytes, wherever it is cloned and built and whenever:
  # no source or build folder in a __FILE__, and no link time in the image's header or
  # export directory (which also keeps the header's checksum fixed).
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=>)
  target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  # Each target compiles its files together, up to eight in one unit (CMake's unity
  # build): the headers and templates they share are compiled once a unit, not once a
  # file, which takes the shipping tree's compile from about 120 s to about 50 s on two
  # processors. So a file-local name (in an anonymous namespace, or static) must be unique
  # within its target, and a macro or using-directive that a file leaves behind reaches
  # the files after it in its unit.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  get_target_property(own_headers ${target} PRECOMPILE_HEADERS)
  if(NOT own_headers)
    k3307_precompiled_headers_from(${target} k3307_common)
  endif()
endfunction()

# The headers nearly every file includes, compiled once per tree instead of once per file:
# the Windows headers alone take about a second and a half of every file's compile.
# k3307_common compiles them and every other target of ours takes them over, but for the
# few that compile their own (k3307_own_precompiled_headers). GCC takes a
# compiled header made at another optimisation level or without a target's own
# definitions; where it cannot take one, -Winvalid-pch with -Werror stops the build.
# The sockets header comes first, as it must before <windows.h>. <string> (and <memory>,
# which brings it) stay out: compiled ahead, GCC 12 warns falsely of array bounds in the
# inlined copies of some short wide strings, as it does not when it reads the header
# itself.
set(K3307_PRECOMPILED_HEADERS
  <winsock2.h> <windows.h> <algorithm> <cstdint> <cstring> <cwchar> <functional> <optional> <vector>)

# k3307_own_precompiled_headers(target [HEADER...]): the target compiles the shared
# headers, and these, for itself and for the targets that take them over. Before
# k3307_defaults, which otherwise gives it k3307_common's.
function(k3307_own_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE ${K3307_PRECOMPILED_HEADERS} ${ARGN})
endfunction()

# k3307_precompiled_headers_from(target provider): the target's C++ files start from the
# provider's compiled headers (its C files have none).
function(k3307_precompiled_headers_from target provider)
  get_target_property(sources ${target} SOURCES)
  if(sources MATCHES "\\.cpp(;|$)")
    set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${provider})
  endif()
endfunction()

# The deliverables and the device maker's components played by our stand-ins: what the
# installer packs and what a certificate signs. BoardEvent.exe, the stand-in board's event
# tool, stays out: it fakes hardware events for trials and tests, and nothing that ships
# calls it.
set(K3307_SHIPPED_TARGETS
  builder BridgeInterface TvInterface WlanScout
  BoardWmi ApHost pngfile TvMultiLang)

# Everything that lands in the staged program folder; tests depend on it.
add_custom_target(k3307_stage_all ALL)

# Places a deliverable (program or DLL) into the staged program folder.
function(k3307_stage target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${K3307_STAGE_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${K3307_STAGE_DIR}
    PREFIX "")
  # No symbol table: nothing reads it, and an image that ends where its last section ends
  # takes a signature without padding, so removing the signature gives back its bytes.
  target_link_options(${target} PRIVATE -s)
  if(${target} IN_LIST K3307_SHIPPED_TARGETS)
    k3307_sign_after_link(${target})
  endif()
  add_dependencies(k3307_stage_all ${target})
endfunction()

# A DLL whose export names are fixed by a .def file, so the 32-bit build exports them
# undecorated despite the standard calling convention. The .def names the undecorated
# symbols; the 32-bit linker matching them to the decorated ones is intended, so its
# stdcall-fixup notice is silenced.
function(k3307_add_dll target def_file)
  add_library(${target} SHARED ${ARGN} ${def_file})
  k3307_defaults(${target})
  target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
  k3307_stage(${target})
endfunction()

# Copies files or folders into the staged program folder at build time.
function(k3307_stage_files target destination)
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${K3307_STAGE_DIR}/${destination}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARGN} ${K3307_STAGE_DIR}/${destination}
    DEPENDS ${ARGN}
    VERBATIM)
  add_dependencies(k3307_stage_all ${target})
endfunction()

# The names every image states in its version resource are the installer's, so that
# Explorer, the installed-programs list and the installer itself say the same.
file(STRINGS ${CMAKE_SOURCE_DIR}/installer/K3307Linkwright.nsi k3307_installer_names
  REGEX "^!define (PRODUCT|PUBLISHER) ")
foreach(name PRODUCT PUBLISHER)
  set(K3307_${name} "")
  foreach(line IN LISTS k3307_installer_names)
    if(line MATCHES "^!define ${name} \"([^\"$]+)\"$")
      set(K3307_${name} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(K3307_${name} STREQUAL "")
    message(FATAL_ERROR "installer/K3307Linkwright.nsi no longer defines ${name} as a plain text")
  endif()
endforeach()
# The installer's own version resource states the publisher as the copyright holder.
set(K3307_COPYRIGHT "${K3307_PUBLISHER}")

# k3307_version_info(target description): the version resource of a shipped image: the
# project's version, the installer's product and publisher, what the image is and its
# file name. The resource compiler writes no time into it, so the image stays the same
# bytes at every build.
function(k3307_version_info target description)
  set(version_words ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(file_type VFT_APP)
  else()
    set(file_type VFT_DLL)
  endif()
  set(internal_name ${target})
  set(file_name "$<TARGET_FILE_NAME:${target}>")
  file(READ ${CMAKE_SOURCE_DIR}/cmake/VersionInfo.rc.in template)
  string(CONFIGURE "${template}" script @ONLY)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  file(GENERATE OUTPUT ${output} CONTENT "${script}")
  target_sources(${target} PRIVATE ${output})
endfunction()
