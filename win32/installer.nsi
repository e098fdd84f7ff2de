; The per-user installer: no administrator rights, installed into
; %LOCALAPPDATA%\Programs\Marudin, a Start menu entry that opens the user's own folder, an
; uninstaller listed among the user's programs, and, when chosen, the folder on the user's PATH
; so that marudin-lookup and marudin-dict run from any command prompt. Made by
; scripts/package-windows:
;     makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DSTAGE=<files> -DOUTFILE=<setup.exe>
;              -DICON=<marudin.ico>
; Silently (/S) the PATH is left alone unless /PATH is given too.
; The programs are x86-64 only, and so is the installer: it runs wherever they do.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "WinMessages.nsh"
!include "WordFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Marudin"
!define ENVIRONMENT_KEY "Environment"

Name "Marudin ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Marudin"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Marudin'i başlat"
!define MUI_FINISHPAGE_RUN_FUNCTION StartMarudin
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_TURKISH} "ProductName" "Marudin"
VIAddVersionKey /LANG=${LANG_TURKISH} "FileDescription" "Marudin ${VERSION} kurulumu"
VIAddVersionKey /LANG=${LANG_TURKISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TURKISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TURKISH} "LegalCopyright" "Copyright (c) 2026 The Marudin authors"

Section "Marudin" SectionPrograms
    SectionIn RO
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\marudin.exe"
    File "${STAGE}\marudin-lookup.exe"
    File "${STAGE}\marudin-dict.exe"
    File "${STAGE}\idic.vux"
    File "${STAGE}\edic.vux"
    File "${STAGE}\eziv.vux"
    File "${STAGE}\iziv.vux"
    File "${STAGE}\fn0001.bmp"
    File "${STAGE}\README.txt"
    File "${STAGE}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The installed folder is the user's to read but not the place for their files: the entry
    ; opens %APPDATA%\Marudin, seeded from the sample here on first use.
    CreateShortcut "$SMPROGRAMS\Marudin.lnk" "$INSTDIR\marudin.exe" "--user-folder" \
        "$INSTDIR\marudin.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Marudin"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Marudin authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\marudin.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; What the programs take on the disk, in KiB, as the list of programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The folder added at the end of the user's own PATH, unless it is there already. Only an entry
; this installer added is recorded, and so only that one is removed on uninstalling.
Section /o "Komut satırı için PATH'e ekle" SectionPath
    ReadRegStr $0 HKCU "${ENVIRONMENT_KEY}" "Path"
    ; A PATH as long as the installer's strings may have been cut on reading: never write it back.
    StrLen $1 $0
    ${If} $1 >= ${NSIS_MAX_STRLEN}
        DetailPrint "PATH is too long to change safely; left as it was"
        Return
    ${EndIf}
    ${If} $0 == ""
        StrCpy $1 "$INSTDIR"
    ${Else}
        ${WordAdd} "$0" ";" "+$INSTDIR" $1
    ${EndIf}
    ${If} $1 != $0
        WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$1"
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" "AddedToPath" 1
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPrograms} \
        "Marudin, marudin-lookup ve marudin-dict, örnek sözlükle"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} \
        "Klasörü PATH'e ekler: marudin-lookup ve marudin-dict her komut isteminden çalışır"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ; /PATH chooses the PATH entry on the command line, for a silent install.
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/PATH" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionPath}
    ${EndIf}
FunctionEnd

Function StartMarudin
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\marudin.exe" --user-folder'
FunctionEnd

; The uninstaller runs as a copy of itself in a folder of its own in %TEMP%, which Windows would
; remove only on the next restart: a hidden command prompt removes it once the copy has ended.
Function un.onUninstSuccess
    ${If} $EXEDIR != $INSTDIR
        SetOutPath "$TEMP"
        ExpandEnvStrings $0 "%COMSPEC%"
        ExecShell "open" "$0" '/c for /l %i in (1,1,30) do @(ping -n 2 127.0.0.1 >nul & rd /s /q "$EXEDIR" 2>nul & if not exist "$EXEDIR" exit)' SW_HIDE
    ${EndIf}
FunctionEnd

; Removes what the installer put there, and nothing else: the user's %APPDATA%\Marudin stays.
Section "Uninstall"
    SetShellVarContext current
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $0 == 1
        ReadRegStr $1 HKCU "${ENVIRONMENT_KEY}" "Path"
        StrLen $2 $1
        ${If} $2 < ${NSIS_MAX_STRLEN}
            ${un.WordAdd} "$1" ";" "-$INSTDIR" $2
            ${If} $2 == ""
                DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
            ${Else}
                WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" "$2"
            ${EndIf}
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}
    Delete "$SMPROGRAMS\Marudin.lnk"
    Delete "$INSTDIR\marudin.exe"
    Delete "$INSTDIR\marudin-lookup.exe"
    Delete "$INSTDIR\marudin-dict.exe"
    Delete "$INSTDIR\idic.vux"
    Delete "$INSTDIR\edic.vux"
    Delete "$INSTDIR\eziv.vux"
    Delete "$INSTDIR\iziv.vux"
    Delete "$INSTDIR\fn0001.bmp"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
