# Run by `cmake --install` (install(SCRIPT)): installs the desktop entry
# <prefix>/share/applications/tolvar.desktop, whose Exec names the program where this
# installation puts it, <prefix>/bin/tolvar. The prefix is the one of the install
# (`cmake --install --prefix`), known only now. The entry is written in the folder it goes to,
# below $DESTDIR and the prefix, under a name of this install's own, and put in place by
# file(INSTALL), which lists it in the install manifest; nothing is written anywhere else. Reads
# TOLVAR_DESKTOP_TEMPLATE.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/tolvar")
# The program's path as one quoted argument of Exec: a backslash, a double quote, a backquote and
# a dollar sign are escaped inside the quotes, a percent sign is doubled (it starts a field
# code), and the backslashes are escaped once more as in any text value of the entry.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(TOLVAR_DESKTOP_EXEC "\"${exec}\"")

set(applications "${CMAKE_INSTALL_PREFIX}/share/applications")
string(RANDOM LENGTH 12 own)
set(written "$ENV{DESTDIR}${applications}/.tolvar.desktop.${own}")
configure_file("${TOLVAR_DESKTOP_TEMPLATE}" "${written}" @ONLY)
file(INSTALL DESTINATION "${applications}" TYPE FILE RENAME tolvar.desktop FILES "${written}")
file(REMOVE "${written}")
