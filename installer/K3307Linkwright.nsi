; The per-user installer of the setup wizard. The build runs makensis with
;   -DVERSION=1.2.3        the project's version
;   -DTARGET=amd64-unicode or x86-unicode (the stub of the build's architecture)
;   -DSHIPPED=PATH         the generated include that lists the shipped files: the stage's,
;                          and the stand-ins' or the device maker's own components
;   -DOUTFILE=PATH         the installer to write
;   -DUNINSTALLER_COPY=PATH where to keep a copy of the uninstaller that it writes
;   -DSIGN_COMMAND=WORDS   when the build signs: the command that signs the file it is given
;   -DQUIT_WAIT_MS=N -DSETUP_WAIT_MS=N
;                          shorter bounds for a test's own build, so that a test sees them run
;                          out without waiting minutes; what ships keeps the values below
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
!include "FileFunc.nsh"
!include "MUI2.nsh"
!include "${SHIPPED}"

!define PRODUCT "K3307 Linkwright"
!define PUBLISHER "TAVI"
!define UNINSTALLER "uninstall.exe"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; In the user's own Programs folder (SetShellVarContext current): the way back to the
; wizard once it has been ended. With the wizard running, -setting opens its Wi-Fi
; password step; without it, the wizard starts as at logon.
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define SHORTCUT_ARGUMENT "-setting"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

; Exit codes of the installer and the uninstaller, as the README lists them. NSIS itself
; gives 0 when the run ended normally and 1 when the person cancelled it.
!define EXIT_WIZARD_STILL_RUNNING 2   ; the running wizard did not end: nothing was changed
!define EXIT_FILES_LEFT 3             ; a file could not be written or removed
!define EXIT_SETUP_BUSY 4             ; another setup ran on past the wait: nothing was changed
!define EXIT_FOLDER_REFUSED 5         ; the folder is not under the user's profile: nothing was written

; A running wizard is found by its main window's title and ended by a second start with -q.
!define INSTANCE_MARKER "K3307MainForm"
!define QUIT_ARGUMENT "-q"
; The wizard takes a request between synchronous calls. The longest of them waits up to
; 60 s for the access-point host to list the adapters; past this bound, which covers it
; with room for the rest of that step, the wizard is taken as hung and nothing is touched.
!ifndef QUIT_WAIT_MS
  !define QUIT_WAIT_MS 90000
!endif

; One setup at a time for the user's session: installers and uninstallers hold this
; mutex from their start to their end. The bound covers a silent upgrade that waits the
; whole QUIT_WAIT_MS for the wizard and then writes its files.
!define SETUP_MUTEX "Local\${PRODUCT} setup"
!ifndef SETUP_WAIT_MS
  !define SETUP_WAIT_MS 120000
!endif

; A running program cannot delete its own file, so the uninstaller started by the entry's
; commands (from the folder, with _?=) leaves its own file to a copy of itself in the
; temporary folder, started with this switch and the uninstaller's process id, which
; deletes it and the folder once that process has ended.
!define REMOVE_AFTER_SWITCH "/RemoveAfter="
!define REMOVE_AFTER_WAIT_MS 60000
!define CLEANUP_COPY_NAME "${PRODUCT} cleanup"

!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0
!define WAIT_ABANDONED 128

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An upgrade goes where the installed version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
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

; 1 once this run has ended a running wizard, which it then starts again.
Var WizardEnded

!define MUI_DIRECTORYPAGE_TEXT_TOP "${PRODUCT} is installed for you alone, into a folder under your user profile ($PROFILE). A folder elsewhere cannot be chosen."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT} now"
!define MUI_FINISHPAGE_RUN_FUNCTION StartWizard
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowFinishPage
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Waits for the setup mutex at most SETUP_WAIT_MS and keeps it until the process ends;
; stops the run when another setup holds it longer. An abandoned mutex (a setup that
; ended without letting go) is owned all the same.
!macro DefineTakeSetupLock prefix
Function ${prefix}TakeSetupLock
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0'
  StrCpy $1 -1
  ${IfNot} $0 P= 0
    System::Call 'kernel32::WaitForSingleObject(p r0, i ${SETUP_WAIT_MS}) i .r1'
  ${EndIf}
  ${If} $1 != ${WAIT_OBJECT_0}
  ${AndIf} $1 != ${WAIT_ABANDONED}
    MessageBox MB_OK|MB_ICONSTOP "Another setup of ${PRODUCT} is still running.$\r$\nRun this again once it has ended. Nothing was changed." /SD IDOK
    SetErrorLevel ${EXIT_SETUP_BUSY}
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro DefineTakeSetupLock ""
!insertmacro DefineTakeSetupLock "un."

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
    SetErrorLevel ${EXIT_WIZARD_STILL_RUNNING}
    Quit
  ${EndIf}
  StrCpy $WizardEnded 1
FunctionEnd
!macroend
!insertmacro DefineEndRunningWizard ""
!insertmacro DefineEndRunningWizard "un."

; Sets RESULT to 1 when the full path PATH lies inside FOLDER (not FOLDER itself). StrCmp
; compares without regard to case, as the file system does.
!macro SetIfInsideFolder PATH FOLDER RESULT
  StrLen $2 "${FOLDER}\"
  StrCpy $2 ${PATH} $2
  ${If} $2 == "${FOLDER}\"
  ${AndIf} ${PATH} != "${FOLDER}\"
    StrCpy ${RESULT} 1
  ${EndIf}
!macroend

; Pushes 1 when the folder on the stack lies inside the user's profile (or the local
; application data, wherever that has been moved), else 0. The path is made full first,
; so that ".." cannot climb out of the profile.
Function IsUnderUserProfile
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetFullPathNameW(w r0, i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r2'
  StrCpy $0 0
  ${If} $2 > 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    !insertmacro SetIfInsideFolder $1 "$PROFILE" $0
    !insertmacro SetIfInsideFolder $1 "$LOCALAPPDATA" $0
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; The wizard writes its data beside itself and starts at every logon of this user: its
; folder must be one that only this user can write.
Function .onVerifyInstDir
  Push $INSTDIR
  Call IsUnderUserProfile
  Pop $0
  ${If} $0 != 1
    Abort
  ${EndIf}
FunctionEnd

Function RefuseFolderOutsideProfile
  Push $INSTDIR
  Call IsUnderUserProfile
  Pop $0
  ${If} $0 != 1
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} can only be installed into a folder under your user profile ($PROFILE), not into $INSTDIR. Nothing was written." /SD IDOK
    SetErrorLevel ${EXIT_FOLDER_REFUSED}
    Quit
  ${EndIf}
FunctionEnd

Function .onInit
  SetShellVarContext current
  StrCpy $WizardEnded 0
  ; In interactive mode the folder page refuses such a folder itself.
  ${If} ${Silent}
    Call RefuseFolderOutsideProfile
  ${EndIf}
  Call TakeSetupLock
FunctionEnd

; Starts the installed wizard as the Run value does at logon: its plain command, from the
; system folder. Once setup has been reached the wizard starts hidden in the notification area.
Function StartWizard
  Push $OUTDIR
  SetOutPath "$SYSDIR"
  ClearErrors
  Exec '"$INSTDIR\builder.exe"'
  ${If} ${Errors}
    DetailPrint "${PRODUCT} could not be started"
  ${EndIf}
  Pop $0
  SetOutPath $0
FunctionEnd

; The finish page offers to start the wizard unless this run has started it again already.
Function ShowFinishPage
  ${If} $WizardEnded == 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
  ${EndIf}
FunctionEnd

; The board library: a PC with the device maker's board has its own, and the program's
; loader looks for it in the program's folder first, then in the system folder ($SYSDIR,
; the 32-bit one for the 32-bit installer, as for the 32-bit program), nowhere else. One in
; the program's folder would shadow the machine's: none is put there then, and one that an
; earlier install put there goes.
!macro InstallBoardLibrary SOURCE
  ${If} ${FileExists} "$SYSDIR\BoardWmi.dll"
    DetailPrint "The board library of this PC is used: $SYSDIR\BoardWmi.dll"
    Delete "$INSTDIR\BoardWmi.dll"
  ${Else}
    File "${SOURCE}"
  ${EndIf}
!macroend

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
    SetErrorLevel ${EXIT_FILES_LEFT}
    Quit
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\builder.exe"'
  ; Made anew at every install, so an upgrade leaves one, naming this folder. It starts
  ; the wizard in its own folder (the working folder is the output folder).
  SetOutPath "$INSTDIR"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\builder.exe" "${SHORTCUT_ARGUMENT}" "$INSTDIR\builder.exe" 0

  ; The commands run the uninstaller where it is (_?=, which must come last and unquoted),
  ; so that they return only once it has finished; see un.RemoveUninstallerOnceEnded.
  SectionGetSize ${SecProgram} $0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\builder.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" _?=$INSTDIR'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; An upgrade must not leave the PC without its wizard until the next logon.
  ${If} $WizardEnded == 1
    Call StartWizard
  ${EndIf}
SectionEnd

; Deletes the uninstaller's file in $INSTDIR, trying for a few seconds while the process
; that ran from it lets go of it, then the folder when it is empty. Sets the error flag
; when the file stays.
Function un.DeleteUninstallerAndFolder
  Push $0
  ${For} $0 1 50
    Delete "$INSTDIR\${UNINSTALLER}"
    ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  Pop $0
  ClearErrors
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    SetErrors
    Return
  ${EndIf}
  ; Only when empty: a folder that still holds anything else stays, with it.
  RMDir "$INSTDIR"
  ClearErrors
FunctionEnd

; The run with REMOVE_AFTER_SWITCH: waits until the uninstaller with process id $0 has
; ended, then removes its file and the folder, unless a setup has installed here again
; meanwhile (it holds the setup mutex while it works, and writes builder.exe first).
Function un.RemoveAfterUninstaller
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r0) p .r1'
  ${IfNot} $1 P= 0
    System::Call 'kernel32::WaitForSingleObject(p r1, i ${REMOVE_AFTER_WAIT_MS})'
    System::Call 'kernel32::CloseHandle(p r1)'
  ${EndIf}
  Call un.TakeSetupLock
  ${If} ${FileExists} "$INSTDIR\builder.exe"
    Return
  ${EndIf}
  Call un.DeleteUninstallerAndFolder
  ; Earlier copies of this one that have ended; the running ones stay.
  Delete "$TEMP\${CLEANUP_COPY_NAME} *.exe"
FunctionEnd

; Arranges that the uninstaller's own file and the folder go. Run from the folder (the
; entry's commands), it cannot delete its own file: a copy of it in the temporary folder
; does that once this process has ended. Run from NSIS's own temporary copy (started
; without _?=), the file in the folder is no longer running and goes at once. Sets the
; error flag when the file will stay.
Function un.RemoveUninstallerOnceEnded
  ${If} "$EXEPATH" != "$INSTDIR\${UNINSTALLER}"
    Call un.DeleteUninstallerAndFolder
    Return
  ${EndIf}
  System::Call 'kernel32::GetCurrentProcessId() i .r0'
  StrCpy $1 "$TEMP\${CLEANUP_COPY_NAME} $0.exe"
  System::Call 'kernel32::CopyFileW(w "$EXEPATH", w r1, i 0) i .r2'
  ${If} $2 == 0
    SetErrors
    Return
  ${EndIf}
  ; Its working folder must not be the one it removes.
  SetOutPath "$TEMP"
  ClearErrors
  Exec '"$1" /S ${REMOVE_AFTER_SWITCH}$0 _?=$INSTDIR'
FunctionEnd

; Sets $0 to the program that the Start menu's shortcut starts, read as the shell reads
; it; empty when there is no shortcut or it cannot be read.
!define CLSID_ShellLink "{00021401-0000-0000-C000-000000000046}"
!define IID_IShellLinkW "{000214F9-0000-0000-C000-000000000046}"
!define IID_IPersistFile "{0000010B-0000-0000-C000-000000000046}"
!define CLSCTX_INPROC_SERVER 1
!define STGM_READ 0
Function un.ShortcutTarget
  Push $1
  Push $2
  Push $3
  StrCpy $0 ""
  System::Call 'ole32::CoCreateInstance(g "${CLSID_ShellLink}", p 0, i ${CLSCTX_INPROC_SERVER}, g "${IID_IShellLinkW}", *p .r1) i .r3'
  ${If} $3 == 0
    ; IUnknown::QueryInterface (0) and Release (2), IPersistFile::Load (5),
    ; IShellLinkW::GetPath (3).
    System::Call '$1->0(g "${IID_IPersistFile}", *p .r2) i .r3'
    ${If} $3 == 0
      System::Call '$2->5(w "${SHORTCUT}", i ${STGM_READ}) i .r3'
      ${If} $3 == 0
        System::Call '$1->3(w .r0, i ${NSIS_MAX_STRLEN}, p 0, i 0)'
      ${EndIf}
      System::Call '$2->2()'
    ${EndIf}
    System::Call '$1->2()'
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

Function un.onInit
  SetShellVarContext current
  ${un.GetParameters} $1
  ClearErrors
  ${un.GetOptions} $1 "${REMOVE_AFTER_SWITCH}" $0
  ${IfNot} ${Errors}
    SetSilent silent
    Call un.RemoveAfterUninstaller
    Quit
  ${EndIf}
  Call un.TakeSetupLock
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndRunningWizard

  ; The Run value and the entry are shared by name: leave them to another copy they name.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${If} $0 == '"$INSTDIR\builder.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}
  ; So is the shortcut.
  Call un.ShortcutTarget
  ${If} $0 == "$INSTDIR\builder.exe"
    Delete "${SHORTCUT}"
  ${EndIf}

  ClearErrors
  !insertmacro RemoveShippedFiles
  ; What the wizard and the stand-ins write beside themselves, and the stand-ins' settings.
  Delete "$INSTDIR\ConnectInfo.ini"
  Delete "$INSTDIR\ApHost.ini"
  Delete "$INSTDIR\ApHost.log"
  Delete "$INSTDIR\BoardWmi.log"
  Delete "$INSTDIR\BoardWmi.ini"
  Delete "$INSTDIR\TvMultiLang.ini"
  ${If} ${Errors}
    ; The entry and the uninstaller stay, so that the uninstall can be run again.
    DetailPrint "Some files of ${PRODUCT} could not be removed"
    MessageBox MB_OK|MB_ICONSTOP "Some files of ${PRODUCT} in $INSTDIR could not be removed.$\r$\nRun the uninstall again once nothing uses them." /SD IDOK
    SetErrorLevel ${EXIT_FILES_LEFT}
    Quit
  ${EndIf}
  ; Only folders left empty go.
  !insertmacro RemoveShippedFolders

  ClearErrors
  Call un.RemoveUninstallerOnceEnded
  ${If} ${Errors}
    DetailPrint "$INSTDIR\${UNINSTALLER} could not be removed"
    SetErrorLevel ${EXIT_FILES_LEFT}
    Return
  ${EndIf}
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
