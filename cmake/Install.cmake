# The installed game: the program in bin/, its pictures, sounds and songs in
# share/tolvenyx/, and what a desktop needs to offer it (a menu entry, the
# AppStream description, icons, a manual page). `cpack -G DEB` wraps the
# same tree into a Debian package.

install(TARGETS tolvenyx tolvenyx-verify RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the asset build made: a game played from the build folder also
# writes its settings, scores and saved level there.
set(TOLVENYX_WRITTEN_FILES settings.dat records.dat boss.dat game.dat hero.dat
  platforms.dat bonuses.dat enemies.dat)
set(written_patterns)
foreach(file ${TOLVENYX_WRITTEN_FILES})
  list(APPEND written_patterns PATTERN ${file} EXCLUDE)
endforeach()
install(DIRECTORY ${TOLVENYX_GAME_DIR}/data ${TOLVENYX_GAME_DIR}/sound
  DESTINATION ${TOLVENYX_INSTALL_SHARE}
  ${written_patterns} PATTERN *.tmp EXCLUDE)

set(TOLVENYX_APP_ID example.tolvenyx.Tolvenyx)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TOLVENYX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/dist/${TOLVENYX_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/dist/${TOLVENYX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TOLVENYX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TOLVENYX_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${PROJECT_SOURCE_DIR}/dist/tolvenyx.6 ${CMAKE_BINARY_DIR}/dist/tolvenyx.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/tolvenyx.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME tolvenyx)
set(CPACK_PACKAGE_VENDOR "The Tolvenyx developers")
set(CPACK_PACKAGE_CONTACT "The Tolvenyx developers <games@tolvenyx.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade platform game with a small cosmonaut")
set(CPACK_PACKAGE_DESCRIPTION
  "A small cosmonaut lands in a UFO, walks and jumps across floating platforms
and collects every diamond before the level time runs out. Walking enemies
want to bite him: knock them over with missiles. Play with the keyboard, the
mouse or a gamepad, in a window of any size or in full screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.tolvenyx.example/)
# The libraries the program links come from dpkg-shlibdeps; xdg-utils opens
# the links of the menu in the player's browser and mail program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
