# Installs the build as a package is made (`DESTDIR=<folder> cmake --install --prefix`) and finds
# the program in the desktop's application menu there: share/applications/tolvar.desktop starts
# the installed program by its name and icon, and the icon it names is the program's own,
# installed in the icon theme's folder of its size. The prefix holds a space, a dollar sign and a
# percent sign, which the entry's Exec must quote, and a part of this run's own, so that an entry
# an earlier install left anywhere is not taken for this one's. The install writes below DESTDIR
# only, nothing into the build tree (it may be read-only, or serve two installs at once), and
# lists the entry in the build's install manifest. Run with -DBUILD_DIR=<build tree>
# -DSCRATCH=<folder> -DVALIDATE=<desktop-file-validate>.
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 run)
set(prefix "${SCRATCH}/Gärtnerei $HOME 100% ${run}")
set(destdir "${SCRATCH}/paket")
# Where the installed files lie: the prefix below DESTDIR.
set(root "${destdir}${prefix}")
file(REMOVE_RECURSE "${SCRATCH}")
set(ENV{DESTDIR} "${destdir}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
unset(ENV{DESTDIR})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "DESTDIR=${destdir} cmake --install --prefix ${prefix} failed (${result}):\n${output}")
endif()

# Written below DESTDIR only: nothing in the prefix itself, no desktop entry of this install in the
# build tree, and the folder of the entry holds the entry alone.
if(EXISTS "${prefix}")
  message(FATAL_ERROR "the install with DESTDIR=${destdir} wrote into the prefix ${prefix} itself")
endif()
file(GLOB_RECURSE built_entries "${BUILD_DIR}/*.desktop")
foreach(built IN LISTS built_entries)
  string(FIND "${built}" "${SCRATCH}/" in_scratch)
  if(in_scratch EQUAL 0)
    continue()
  endif()
  file(READ "${built}" text)
  string(FIND "${text}" "${run}" names_this_prefix)
  if(names_this_prefix GREATER_EQUAL 0)
    message(FATAL_ERROR "the install wrote the desktop entry ${built} into the build tree")
  endif()
endforeach()
file(GLOB applications RELATIVE "${root}/share/applications" "${root}/share/applications/*")
if(NOT applications STREQUAL "tolvar.desktop")
  message(FATAL_ERROR "${root}/share/applications holds \"${applications}\", not the desktop entry alone")
endif()

# The manifest (the list of the installed files without DESTDIR, which packages and uninstalls
# read) names the entry, and nothing outside the prefix.
file(STRINGS "${BUILD_DIR}/install_manifest.txt" manifest ENCODING UTF-8)
if(NOT "${prefix}/share/applications/tolvar.desktop" IN_LIST manifest)
  message(FATAL_ERROR "${BUILD_DIR}/install_manifest.txt does not list the desktop entry")
endif()
foreach(installed IN LISTS manifest)
  string(FIND "${installed}" "${prefix}/" in_prefix)
  if(NOT in_prefix EQUAL 0)
    message(FATAL_ERROR "${BUILD_DIR}/install_manifest.txt lists ${installed}, outside the prefix ${prefix}")
  endif()
endforeach()

set(entry "${root}/share/applications/tolvar.desktop")
if(NOT EXISTS "${entry}")
  message(FATAL_ERROR "the installation has no desktop entry ${entry}")
endif()

# The entry as the desktop reads it, checked by the freedesktop validator.
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate was not found at configuration (apt-get install desktop-file-utils)")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate refuses ${entry}:\n${output}")
endif()

file(STRINGS "${entry}" lines ENCODING UTF-8)
set(keys)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z]+)=(.*)$")
    set("value_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
    list(APPEND keys "${CMAKE_MATCH_1}")
  endif()
endforeach()
foreach(key Type Name Comment Exec Icon)
  if(NOT key IN_LIST keys)
    message(FATAL_ERROR "${entry} has no ${key}=")
  endif()
endforeach()
if(NOT value_Type STREQUAL "Application" OR NOT value_Name STREQUAL "Tolvar")
  message(FATAL_ERROR "${entry}: Type=${value_Type}, Name=${value_Name}; expected an application named Tolvar")
endif()
if(NOT value_Comment MATCHES "Kulturen")
  message(FATAL_ERROR "${entry}: the comment \"${value_Comment}\" does not say in German what the program does")
endif()

# Exec, read back as the desktop does: the string value's escapes, the doubled percent sign, then
# the quoted argument's escapes. It names the installed program and nothing else.
set(exec "${value_Exec}")
string(REPLACE "\\\\" "\\" exec "${exec}")
string(REPLACE "%%" "%" exec "${exec}")
if(NOT exec MATCHES "^\"(.*)\"$")
  message(FATAL_ERROR "${entry}: Exec=${value_Exec} is not one quoted argument")
endif()
string(REGEX REPLACE "\\\\(.)" "\\1" program "${CMAKE_MATCH_1}")
if(NOT program STREQUAL "${prefix}/bin/tolvar")
  message(FATAL_ERROR "${entry}: Exec runs \"${program}\", not the installed program ${prefix}/bin/tolvar")
endif()
if(NOT EXISTS "${destdir}${program}" OR IS_DIRECTORY "${destdir}${program}")
  message(FATAL_ERROR "the program ${program} that the desktop entry starts is not installed as ${destdir}${program}")
endif()

# The icon the entry names: the program's own (the one its windows show), a PNG whose size is
# the one of its folder in the icon theme.
set(icon "${root}/share/icons/hicolor/64x64/apps/${value_Icon}.png")
if(NOT EXISTS "${icon}")
  message(FATAL_ERROR "the icon ${value_Icon} that the desktop entry names is not installed as ${icon}")
endif()
file(SHA256 "${icon}" installed)
file(SHA256 "${root}/share/tolvar/Bilder/Tolvar.png" own)
if(NOT installed STREQUAL own)
  message(FATAL_ERROR "${icon} is not the program's own icon share/tolvar/Bilder/Tolvar.png")
endif()
# A PNG's width and height stand as 4-byte numbers at bytes 16 and 20.
file(READ "${icon}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "0000004000000040")
  message(FATAL_ERROR "${icon} is not 64 x 64 pixels (width and height ${size})")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
