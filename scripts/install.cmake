# What `make install` puts under PREFIX and `make deb` packs under /usr: the three programs, the desktop entry
# and MIME package, the icons, the manual pages and the notes that go with the program.
include(GNUInstallDirs)

install(TARGETS vantrel vantrel-cli products RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/share/applications/vantrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/share/mime/packages/vantrel.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${VANTREL_ROOT}/assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages, compressed as the system's are.
set(man_pages)
foreach(page vantrel.1 vantrel-cli.1)
  set(compressed ${CMAKE_BINARY_DIR}/share/man/man1/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man1
    COMMAND gzip -9 -n -c ${VANTREL_ROOT}/docs/man/${page} > ${compressed}
    DEPENDS ${VANTREL_ROOT}/docs/man/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND man_pages ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${VANTREL_ROOT}/docs/copyright ${VANTREL_ROOT}/assets/fonts/LICENSE-DejaVu.txt
              ${VANTREL_ROOT}/README.md ${VANTREL_ROOT}/docs/guide.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
install(DIRECTORY ${VANTREL_ROOT}/docs/images DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)

# The Debian package: `cpack -G DEB` in a build tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multitrack audio recorder and editor")
# The summary above is the first line; this is the rest, a paragraph to a line ("." between paragraphs).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Records from the audio input into one of twelve tracks while the others play, arranges clips on a tempo grid, mixes through insert effects, three aux buses and a master fader, automates with controller lanes, edits clip audio and exports the mix as WAV or MP3.\n.\nvantrel-cli renders, converts, imports and describes projects without a window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantrel developers <vantrel@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs load, as Debian 12 names them (the test suite checks them against the binaries).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsoundtouch1 (>= 2.3), libmp3lame0 (>= 3.100), libstb0, libsystemd0")
# The product page opens in the browser through xdg-open; the MIME database and the menu are refreshed by
# these packages' triggers.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, shared-mime-info, desktop-file-utils")
include(CPack)
