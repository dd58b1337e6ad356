# Run by `cmake --install` (install(SCRIPT)): writes the desktop entry whose Exec names the
# program where this installation puts it, <prefix>/bin/tolvar. The prefix is the one of the
# install (`cmake --install --prefix`), known only now. Reads TOLVAR_DESKTOP_TEMPLATE and writes
# TOLVAR_DESKTOP_ENTRY.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/tolvar")
# The program's path as one quoted argument of Exec: a backslash, a double quote, a backquote and
# a dollar sign are escaped inside the quotes, a percent sign is doubled (it starts a field
# code), and the backslashes are escaped once more as in any text value of the entry.
string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(TOLVAR_DESKTOP_EXEC "\"${exec}\"")
configure_file("${TOLVAR_DESKTOP_TEMPLATE}" "${TOLVAR_DESKTOP_ENTRY}" @ONLY)
