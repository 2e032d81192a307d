# Installation as a native desktop program (GNUInstallDirs):
#   bin/verimo                                   (app/CMakeLists.txt)
#   share/applications/verimo.desktop            the menu entry
#   share/icons/hicolor/{64x64,128x128}/apps/verimo.png    its icon, both sizes drawn
#   share/metainfo/com.example.verimo.metainfo.xml          what software centres show
#   <sysconfdir>/xdg/verimo/settings.ini         the settings, at first the commented sample
#   share/doc/verimo/settings.ini.sample         the sample, for reference
#   libexec/verimo-search                        the desktop search's service, with its
#   share/dbus-1/services/*.service              D-Bus service files, GNOME Shell's
#   share/gnome-shell/search-providers/*.ini     provider file and KRunner's plugin file
#   share/krunner/dbusplugins/*.desktop          (search/CMakeLists.txt)
#   share/verimo/translations/verimo_*.qm        the catalogues (translations/CMakeLists.txt)
# The settings file is where the program looks for it: /etc/xdg under the
# prefix /usr, and the installation's own <sysconfdir>/xdg otherwise, which
# the program searches after $XDG_CONFIG_DIRS.

install(FILES ${PROJECT_SOURCE_DIR}/dist/verimo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/skin/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        RENAME verimo.png)
install(FILES ${PROJECT_SOURCE_DIR}/skin/pictures/icon@2x.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME verimo.png)
install(FILES ${PROJECT_SOURCE_DIR}/dist/settings.ini DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME settings.ini.sample)
set(VERIMO_METAINFO ${PROJECT_SOURCE_DIR}/dist/com.example.verimo.metainfo.xml)
install(FILES ${VERIMO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The desktop files against the desktop's own validators, where installed.
find_program(APPSTREAMCLI appstreamcli)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(APPSTREAMCLI)
  add_test(NAME metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net ${VERIMO_METAINFO})
else()
  message(STATUS "appstreamcli not found: the metainfo is not validated")
endif()
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME desktop_entry_valid
           COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/dist/verimo.desktop)
else()
  message(STATUS "desktop-file-validate not found: the desktop entry is not validated")
endif()

set(VERIMO_INSTALL_XDG_DIR "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/settings/settings.cpp TARGET_DIRECTORY verimo_settings
             APPEND PROPERTY
             COMPILE_DEFINITIONS VERIMO_INSTALL_XDG_DIR="${VERIMO_INSTALL_XDG_DIR}")

# An installed settings file holds the real mail account once the
# administrator has filled it in, so installing again keeps it and leaves
# the new sample beside it. (file(INSTALL) puts DESTDIR in front of an
# absolute destination itself; the test for an existing file must do so by
# hand.)
set(verimo_sample ${PROJECT_SOURCE_DIR}/dist/settings.ini)
set(verimo_settings_dir ${VERIMO_INSTALL_XDG_DIR}/verimo)
install(CODE "
  set(dir \"${verimo_settings_dir}\")
  if(EXISTS \"\$ENV{DESTDIR}\${dir}/settings.ini\")
    message(STATUS \"Keeping: \$ENV{DESTDIR}\${dir}/settings.ini\")
    file(INSTALL DESTINATION \"\${dir}\" TYPE FILE RENAME settings.ini.sample
         FILES \"${verimo_sample}\")
  else()
    file(INSTALL DESTINATION \"\${dir}\" TYPE FILE FILES \"${verimo_sample}\")
  endif()
")

# The installation itself, into a scratch DESTDIR.
if(BUILD_TESTING)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/install_layout
                   -DBINDIR=${CMAKE_INSTALL_BINDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR}
                   -DPREFIX=${CMAKE_INSTALL_PREFIX} -DXDG_DIR=${VERIMO_INSTALL_XDG_DIR}
                   -DAPP_ID=${VERIMO_APP_ID}
                   -P ${PROJECT_SOURCE_DIR}/tests/install/check_install.cmake)
endif()
