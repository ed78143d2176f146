# Settings every target of the project shares.

function(k3307_defaults target)
  target_compile_definitions(${target} PRIVATE
    UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0602 WINVER=0x0602)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    $<$<BOOL:${K3307_WERROR}>:-Werror>)
  # Everything ships with nothing but Windows beside it.
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

# Everything that lands in the staged program folder; tests depend on it.
add_custom_target(k3307_stage_all ALL)

# Places a deliverable (program or DLL) into the staged program folder.
function(k3307_stage target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${K3307_STAGE_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${K3307_STAGE_DIR}
    PREFIX "")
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
