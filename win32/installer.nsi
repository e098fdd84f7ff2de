; The per-user installer: no administrator rights, installed into
; %LOCALAPPDATA%\Programs\Marudin, a Start menu entry that opens the user's own folder, and an
; uninstaller listed among the user's programs. Made by scripts/package-windows:
;     makensis -DVERSION=1.0.0 -DSTAGE=<files> -DOUTFILE=<setup.exe> -DICON=<marudin.ico>
; The programs are x86-64 only, and so is the installer: it runs wherever they do.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Marudin"

Name "Marudin ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Marudin"
ShowInstDetails nevershow
ShowUninstDetails nevershow
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Turkish.nlf"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1055 "ProductName" "Marudin"
VIAddVersionKey /LANG=1055 "FileDescription" "Marudin ${VERSION} kurulumu"
VIAddVersionKey /LANG=1055 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1055 "LegalCopyright" "Copyright (c) 2026 The Marudin authors"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\marudin.exe"
    File "${STAGE}\marudin-lookup.exe"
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
SectionEnd

; Removes what the installer put there, and nothing else: the user's %APPDATA%\Marudin stays.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\Marudin.lnk"
    Delete "$INSTDIR\marudin.exe"
    Delete "$INSTDIR\marudin-lookup.exe"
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
