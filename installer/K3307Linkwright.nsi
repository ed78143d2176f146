; The per-user installer of the setup wizard. The build runs makensis with
;   -DVERSION=1.2.3        the project's version
;   -DTARGET=amd64-unicode or x86-unicode (the stub of the build's architecture)
;   -DSHIPPED=PATH         the generated include that lists the shipped files of the stage
;   -DOUTFILE=PATH         the installer to write
;   -DUNINSTALLER_COPY=PATH where to keep a copy of the uninstaller that it writes
;   -DSIGN_COMMAND=WORDS   when the build signs: the command that signs the file it is given
;
; Everything goes into the user's own programs folder and registry: the wizard writes its
; data files beside itself, so its folder must stay writable by the user who runs it, and
; a user-writable folder of programs that start at every logon must never be machine-wide.

Unicode true
Target ${TARGET}

; The same script and files give the same installer: no file dates are packed, so the
; installed files are dated when they are installed. The uninstaller is signed before it is
; packed, and kept to be checked.
SetDateSave off
!ifdef SIGN_COMMAND
  !uninstfinalize '${SIGN_COMMAND} "%1"' = 0
  !finalize '${SIGN_COMMAND} "%1"' = 0
!endif
!uninstfinalize 'cp "%1" "${UNINSTALLER_COPY}"' = 0

!include "LogicLib.nsh"
!include "${SHIPPED}"

!define PRODUCT "K3307 Linkwright"
!define PUBLISHER "TAVI"
!define UNINSTALLER "uninstall.exe"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

; A running wizard is found by its main window's title and ended by a second start with -q.
!define INSTANCE_MARKER "K3307MainForm"
!define QUIT_ARGUMENT "-q"
; The wizard answers between synchronous calls (a Wi-Fi scan, a transfer to the tablet),
; which can take a while; past this it is taken as hung and nothing is touched.
!define QUIT_WAIT_MS 30000
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0
; What a silent run returns when it stopped without changing anything.
!define EXIT_NOT_DONE 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
RequestExecutionLevel user
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Ends the wizard that runs from $INSTDIR and waits until its process has gone, so no
; file of ours is in use when it is replaced or removed. Stops the run when it does not end.
!macro DefineEndRunningWizard prefix
Function ${prefix}EndRunningWizard
  System::Call 'user32::FindWindowW(p 0, w "${INSTANCE_MARKER}") p .r0'
  ${If} $0 P= 0
    Return
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\builder.exe"
    Return
  ${EndIf}
  ; Hold the process before asking it to end: its window may vanish before it has ended.
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2'
  DetailPrint "Ending the running ${PRODUCT} (process $1)"
  ExecWait '"$INSTDIR\builder.exe" ${QUIT_ARGUMENT}'
  StrCpy $3 -1
  ${IfNot} $2 P= 0
    System::Call 'kernel32::WaitForSingleObject(p r2, i ${QUIT_WAIT_MS}) i .r3'
    System::Call 'kernel32::CloseHandle(p r2)'
  ${EndIf}
  ${If} $3 != ${WAIT_OBJECT_0}
    DetailPrint "${PRODUCT} (process $1) did not end"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is still running and did not end when asked.$\r$\nEnd it, then run this again. Nothing was changed." /SD IDOK
    SetErrorLevel ${EXIT_NOT_DONE}
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro DefineEndRunningWizard ""
!insertmacro DefineEndRunningWizard "un."

Section "${PRODUCT}" SecProgram
  SetShellVarContext current
  Call EndRunningWizard

  ; The wizard's own data ("ConnectInfo.ini", "ApHost.ini", logs) is in no list here, so
  ; an upgrade leaves it as it is: the tablet keeps the access point it already knows.
  ClearErrors
  !insertmacro InstallShippedFiles
  ${If} ${Errors}
    DetailPrint "Some files of ${PRODUCT} could not be written"
    MessageBox MB_OK|MB_ICONSTOP "Some files of ${PRODUCT} could not be written to $INSTDIR.$\r$\nRun this again once nothing uses them." /SD IDOK
    SetErrorLevel ${EXIT_NOT_DONE}
    Quit
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\builder.exe"'

  SectionGetSize ${SecProgram} $0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\builder.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndRunningWizard

  ; The Run value and the entry are shared by name: leave them to another copy they name.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${If} $0 == '"$INSTDIR\builder.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}

  !insertmacro RemoveShippedFiles
  ; What the wizard and the stand-ins write beside themselves, and the stand-ins' settings.
  Delete "$INSTDIR\ConnectInfo.ini"
  Delete "$INSTDIR\ApHost.ini"
  Delete "$INSTDIR\ApHost.log"
  Delete "$INSTDIR\BoardWmi.log"
  Delete "$INSTDIR\BoardWmi.ini"
  Delete "$INSTDIR\TvMultiLang.ini"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only files named here are removed; a folder that still holds anything else stays.
  RMDir "$INSTDIR"
SectionEnd
