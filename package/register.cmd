@echo off
rem Registers Plintavo's COM servers where they lie. Run it as an administrator.
rem   register.cmd      registers them
rem   register.cmd /u   unregisters them
setlocal
set "folder=%~dp0"
set "failed="

rem The DLLs are 32-bit, and 64-bit Windows keeps the regsvr32 for those in SysWOW64.
set "regsvr32=%SystemRoot%\SysWOW64\regsvr32.exe"
if not exist "%regsvr32%" set "regsvr32=%SystemRoot%\System32\regsvr32.exe"

if "%~1"=="" goto register
if /i "%~1"=="/u" goto unregister
echo usage: register.cmd [/u]
exit /b 2

:register
set "switch="
set "done=registered"
for %%S in (HarbrixSatellite_01 Quelbridge Quelcore Quelwidget Quelview Quellog) do call :server %%S
goto report

:unregister
set "switch=/u"
set "done=unregistered"
for %%S in (Quellog Quelview Quelwidget Quelcore Quelbridge HarbrixSatellite_01) do call :server %%S
goto report

:server
"%regsvr32%" /s %switch% "%folder%%1.dll"
if "%errorlevel%"=="0" goto :eof
echo %1.dll could not be %done%: regsvr32 ended with code %errorlevel%.
set "failed=yes"
goto :eof

:report
if defined failed goto failure
echo Plintavo is %done%.
exit /b 0

:failure
echo Plintavo is NOT completely %done%. Is this command prompt run as an administrator?
exit /b 1
