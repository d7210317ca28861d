; The Windows installer: Brindlecot for the current user alone, without
; administrator rights. makensis is given
;   VERSION   the project's version (major.minor.patch)
;   STAGE     the folder holding the program folder's files, as the zip has them
;   FILES     an include that lists them (ForEachFile, ForEachFolder)
;   ICON      the program's icon
;   OUTFILE   the installer to write

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestSupportedOS all

!include LogicLib.nsh
!include WinMessages.nsh
!include ${FILES}

!define PRODUCT "Brindlecot"
!define PUBLISHER "Marrowfen"
!define CONSOLE_CLASS "BrindlecotConsole"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The time each installed file had when it was put in place: a file whose
; time differs has been changed by the user since, and is left alone.
!define FILES_KEY "${UNINSTALL_KEY}\Files"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\${PRODUCT}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The Brindlecot developers, MIT licence"

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Asks every running console to close (it saves its settings as it goes) and
; waits for its process to end, so that its files can be replaced or removed.
!macro CloseConsoles PREFIX
Function ${PREFIX}CloseConsoles
    ${Do}
        FindWindow $0 "${CONSOLE_CLASS}"
        ${If} $0 == 0
            Return
        ${EndIf}
        System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
        System::Call "kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2"
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
        StrCpy $3 258 ; WAIT_TIMEOUT, when the process could not be opened
        ${If} $2 P<> 0
            System::Call "kernel32::WaitForSingleObject(p r2, i 10000) i .r3"
            System::Call "kernel32::CloseHandle(p r2)"
        ${Else}
            Sleep 500
        ${EndIf}
        FindWindow $0 "${CONSOLE_CLASS}"
        ${If} $0 <> 0
        ${AndIf} $3 <> 0
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "${PRODUCT} is still running. Close it, then choose Retry." /SD IDCANCEL IDRETRY +2
            Abort "${PRODUCT} is still running."
        ${EndIf}
    ${Loop}
FunctionEnd
!macroend
!insertmacro CloseConsoles ""
!insertmacro CloseConsoles "un."

; A file of the program folder. One that is there already is replaced only
; when it is as this installer's last run left it: a skin or page the user
; changed, or one of theirs under the same name, stays. The program itself
; is always replaced.
!macro InstallFile PATH FOLDER
    StrCpy $1 "keep"
    ${If} ${FileExists} "$INSTDIR\${PATH}"
    ${AndIf} "${PATH}" != "brindlecot.exe"
        ReadRegStr $1 HKCU "${FILES_KEY}" "${PATH}"
        GetFileTime "$INSTDIR\${PATH}" $2 $3
        ${If} $1 == "$2 $3"
            StrCpy $1 "replace"
        ${EndIf}
    ${Else}
        StrCpy $1 "replace"
    ${EndIf}
    ${If} $1 == "replace"
        SetOutPath "$INSTDIR\${FOLDER}"
        File "/oname=$INSTDIR\${PATH}" "${STAGE}\${PATH}"
        GetFileTime "$INSTDIR\${PATH}" $2 $3
        WriteRegStr HKCU "${FILES_KEY}" "${PATH}" "$2 $3"
    ${EndIf}
!macroend

!macro RemoveFile PATH FOLDER
    ReadRegStr $1 HKCU "${FILES_KEY}" "${PATH}"
    ClearErrors
    GetFileTime "$INSTDIR\${PATH}" $2 $3
    ${IfNot} ${Errors}
    ${AndIf} $1 == "$2 $3"
        Delete "$INSTDIR\${PATH}"
    ${EndIf}
!macroend

; Only an empty folder goes: what the user put there keeps it.
!macro RemoveFolder FOLDER
    RMDir "$INSTDIR\${FOLDER}"
!macroend

Section "${PRODUCT}" ProgramSection
    SectionIn RO
    Call CloseConsoles
    !insertmacro ForEachFile InstallFile
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\brindlecot.exe" "" "$INSTDIR\brindlecot.exe" 0
    ; Unticked on this run, the start at login goes.
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brindlecot.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    SectionGetSize ${ProgramSection} $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Start ${PRODUCT} when I log in" LoginSection
    WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\brindlecot.exe"'
SectionEnd

Section "Uninstall"
    Call un.CloseConsoles
    !insertmacro ForEachFile RemoveFile
    Delete "$INSTDIR\${UNINSTALLER}"
    !insertmacro ForEachFolder RemoveFolder
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Remove your ${PRODUCT} settings and launches as well?" /SD IDNO IDNO +2
    DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd
