# Authenticode signing of what ships, when a certificate is given. Each setting is read
# from the environment at every configure, so a developer's build needs no key and a
# release names its own:
#   K3307_SIGN_PKCS12          the PKCS#12 file with the certificate and its private key
#   K3307_SIGN_PASSWORD_FILE   a file holding that file's password
#   K3307_SIGN_TIMESTAMP_URL   an RFC 3161 timestamp server (optional; a release needs one,
#                              or its signatures stop being trusted when the certificate ends)
# The files' paths and the server go on the build's command lines; the password stays in
# its file.
set(K3307_SIGN_PKCS12 "$ENV{K3307_SIGN_PKCS12}")
set(K3307_SIGN_PASSWORD_FILE "$ENV{K3307_SIGN_PASSWORD_FILE}")
set(K3307_SIGN_TIMESTAMP_URL "$ENV{K3307_SIGN_TIMESTAMP_URL}")
set(K3307_SIGN_SCRIPT ${CMAKE_SOURCE_DIR}/scripts/sign-file.sh)

# The command that signs one file in place, given as its last argument; empty when unsigned.
set(K3307_SIGN_COMMAND)
if(K3307_SIGN_PKCS12)
  foreach(setting K3307_SIGN_PKCS12 K3307_SIGN_PASSWORD_FILE)
    if(NOT IS_ABSOLUTE "${${setting}}" OR NOT EXISTS "${${setting}}" OR IS_DIRECTORY "${${setting}}")
      message(FATAL_ERROR "${setting} must name a file to sign with by its absolute path")
    endif()
  endforeach()
  # The settings are quoted inside the installer script's commands.
  foreach(setting K3307_SIGN_PKCS12 K3307_SIGN_PASSWORD_FILE K3307_SIGN_TIMESTAMP_URL)
    if("${${setting}}" MATCHES "[\"'`$]")
      message(FATAL_ERROR "${setting} holds a quote or a dollar sign, which cannot be passed on")
    endif()
  endforeach()
  find_program(K3307_OSSLSIGNCODE osslsigncode)
  if(NOT K3307_OSSLSIGNCODE)
    message(FATAL_ERROR "a certificate is given but osslsigncode is missing (scripts/setup.sh installs it)")
  endif()
  set(K3307_SIGN_COMMAND sh ${K3307_SIGN_SCRIPT} ${K3307_OSSLSIGNCODE}
    ${K3307_SIGN_PKCS12} ${K3307_SIGN_PASSWORD_FILE} ${K3307_SIGN_TIMESTAMP_URL})
  set(k3307_signing_state "signed with ${K3307_SIGN_PKCS12}")
  if(NOT K3307_SIGN_TIMESTAMP_URL)
    string(APPEND k3307_signing_state " without a timestamp (K3307_SIGN_TIMESTAMP_URL)")
  endif()
else()
  set(k3307_signing_state "unsigned: no certificate given (K3307_SIGN_PKCS12)")
endif()

# Said once per build tree, and again when it changes.
if(NOT "${k3307_signing_state}" STREQUAL "${K3307_SIGNING_ANNOUNCED}")
  message(NOTICE "${PROJECT_NAME} ${CMAKE_SYSTEM_PROCESSOR} build: ${k3307_signing_state}")
  set(K3307_SIGNING_ANNOUNCED "${k3307_signing_state}" CACHE INTERNAL "")
endif()

# Signs a target's image right after it is linked, so what the installer packs is signed.
function(k3307_sign_after_link target)
  if(K3307_SIGN_COMMAND)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${K3307_SIGN_COMMAND} $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()
