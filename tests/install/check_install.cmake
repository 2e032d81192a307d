# Installs the build into a scratch DESTDIR and checks the layout a desktop
# expects. Run as: cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=...
#   -DBINDIR=... -DDATADIR=... -DPREFIX=... -DXDG_DIR=... -DAPP_ID=... -P check_install.cmake

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

function(install_once)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("cmake --install failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

function(expect_same_file installed source)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${installed} ${source}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${installed} differs from ${source}")
  endif()
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
set(ENV{DESTDIR} ${SCRATCH})
install_once()

set(root ${SCRATCH}${PREFIX})
set(binary ${root}/${BINDIR}/verimo)
execute_process(COMMAND test -f ${binary} -a -x ${binary} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("no program at ${binary}")
endif()

set(desktop ${root}/${DATADIR}/applications/verimo.desktop)
if(NOT EXISTS ${desktop})
  fail("no desktop entry at ${desktop}")
endif()
# Read whole, because the list commands would split the lines at ";".
file(READ ${desktop} entry)
function(expect_line line)
  string(FIND "\n${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("the desktop entry lacks the line ${line}")
  endif()
endfunction()
expect_line("[Desktop Entry]")
expect_line("Type=Application")
expect_line("Name=Verimo")
expect_line("Exec=verimo")
expect_line("Icon=verimo")
expect_line("Categories=Utility;Calculator;")
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("desktop-file-validate: ${out}")
  endif()
endif()

expect_same_file(${root}/${DATADIR}/icons/hicolor/64x64/apps/verimo.png
                 ${SOURCE_DIR}/skin/pictures/icon.png)
expect_same_file(${root}/${DATADIR}/icons/hicolor/128x128/apps/verimo.png
                 ${SOURCE_DIR}/skin/pictures/icon@2x.png)
expect_same_file(${root}/${DATADIR}/doc/verimo/settings.ini.sample ${SOURCE_DIR}/dist/settings.ini)
expect_same_file(${root}/${DATADIR}/metainfo/com.example.verimo.metainfo.xml
                 ${SOURCE_DIR}/dist/com.example.verimo.metainfo.xml)

# The search service: each session service file is named by the bus name it
# gives and starts the installed service; GNOME Shell's provider file points
# at the menu entry and KRunner's plugin at the service's bus names.
function(expect_key file key value)
  if(NOT EXISTS ${file})
    fail("no file ${file}")
  endif()
  file(STRINGS ${file} line REGEX "^${key}=")
  if(NOT line STREQUAL "${key}=${value}")
    fail("${file}: '${line}' where ${key}=${value} belongs")
  endif()
endfunction()
set(services ${root}/${DATADIR}/dbus-1/services)
foreach(name SearchProvider KRunner)
  set(file ${services}/${APP_ID}.${name}.service)
  expect_key(${file} Name ${APP_ID}.${name})
  file(STRINGS ${file} exec REGEX "^Exec=")
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
  execute_process(COMMAND test -f ${SCRATCH}${program} -a -x ${SCRATCH}${program}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("${file} starts ${program}, which is not installed")
  endif()
endforeach()
set(provider ${root}/${DATADIR}/gnome-shell/search-providers/${APP_ID}.search-provider.ini)
expect_key(${provider} DesktopId verimo.desktop)
expect_key(${provider} BusName ${APP_ID}.SearchProvider)
expect_key(${root}/${DATADIR}/krunner/dbusplugins/${APP_ID}.desktop X-Plasma-DBusRunner-Service
           ${APP_ID}.KRunner)
# The catalogues, one for each .ts file, where the installed program looks
# for them.
file(GLOB catalogues ${SOURCE_DIR}/translations/verimo_*.ts)
if(NOT catalogues)
  fail("no catalogues in ${SOURCE_DIR}/translations")
endif()
foreach(ts ${catalogues})
  get_filename_component(name ${ts} NAME_WE)
  expect_same_file(${root}/${DATADIR}/verimo/translations/${name}.qm
                   ${BUILD_DIR}/translations/${name}.qm)
endforeach()

set(settings ${SCRATCH}${XDG_DIR}/verimo/settings.ini)
expect_same_file(${settings} ${SOURCE_DIR}/dist/settings.ini)

# A second installation keeps the settings an administrator has filled in and
# puts the new sample beside them.
file(WRITE ${settings} "官网地址 = www.filled-in.example\n")
install_once()
file(READ ${settings} kept)
if(NOT kept STREQUAL "官网地址 = www.filled-in.example\n")
  fail("a second installation replaced ${settings}")
endif()
expect_same_file(${settings}.sample ${SOURCE_DIR}/dist/settings.ini)

file(REMOVE_RECURSE ${SCRATCH})
