# What a Linux desktop expects besides the program folder: commands on the
# path, the menu entry with the .vmi file association, icons, the MIME type,
# the AppStream description and the manual page; and a Debian package of it
# all (cpack -G DEB).
include(GNUInstallDirs)

set(_desktop "${CMAKE_SOURCE_DIR}/data/desktop")
install(FILES "${_desktop}/velmora.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_desktop}/com.aldermoor.velmora.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "${_desktop}/icons/velmora-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME velmora.png)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/src/gui/resources/velmora.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# The file manager shows .vmi files with the program's icon.
install(FILES "${CMAKE_SOURCE_DIR}/src/gui/resources/velmora.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes"
        RENAME application-x-velmora-specification.svg)

# The manual page, made from velmora-cli --help at build time.
set(VELMORA_MANPAGE "${CMAKE_BINARY_DIR}/man/velmora-cli.1")
add_custom_command(OUTPUT "${VELMORA_MANPAGE}"
  COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:velmora-cli> -DOUT=${VELMORA_MANPAGE}
          -DVERSION=${PROJECT_VERSION} -P "${CMAKE_SOURCE_DIR}/cmake/make_manpage.cmake"
  DEPENDS velmora-cli "${CMAKE_SOURCE_DIR}/cmake/make_manpage.cmake"
  COMMENT "Writing the velmora-cli manual page")
add_custom_target(velmora-manpage ALL DEPENDS "${VELMORA_MANPAGE}")
install(FILES "${VELMORA_MANPAGE}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Commands on the path: links into the program folder. The programs find
# their folders from their own resolved path, so the links work from anywhere.
set(_programs velmora-cli)
if(VELMORA_BUILD_GUI)
  list(APPEND _programs velmora)
endif()
foreach(p IN LISTS _programs)
  install(CODE "
    set(_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${_bin}\")
    file(RELATIVE_PATH _target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${VELMORA_INSTALL_PROGRAM_DIR}/${p}\")
    message(STATUS \"Linking: \${_bin}/${p} -> \${_target}\")
    file(CREATE_LINK \"\${_target}\" \"\${_bin}/${p}\" SYMBOLIC)
  ")
endforeach()

# Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velmora")
set(CPACK_PACKAGE_VENDOR "Aldermoor Software")
set(CPACK_PACKAGE_CONTACT "Aldermoor Software <support@aldermoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "airconditioning specification manager")
set(CPACK_PACKAGE_DESCRIPTION "Specifies the cooling coil of an air-handling unit and draws the process on a
 psychrometric chart; reports as print, PDF and text; velmora-cli for scripts.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# xdg-utils: mail through xdg-email and the browser for the help pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-calculator | kcalc | galculator, qalculate-gtk")
include(CPack)
