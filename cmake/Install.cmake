# Where `cmake --install` and the Debian packages put the game and the server. Two components:
# `game` (the game, its data, desktop entry, icons, AppStream metadata, man page) and `server`
# (the server, its settings in /etc, the systemd unit, man page). The installed game finds its
# data in ../share/varnok beside its bin folder, so the prefix can be anything.
include(GNUInstallDirs)

# Debian keeps games in /usr/games; the game finds its data in ../share/varnok from there too.
set(VARNOK_GAME_BINDIR games CACHE STRING "Where the game's executable is installed, under the prefix")

set(VARNOK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc)
set(VARNOK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VARNOK_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)

# Man pages and changelogs go in compressed, as Debian wants them; gzip -n keeps the bytes the
# same from build to build.
find_program(VARNOK_GZIP gzip REQUIRED)
function(varnok_gzipped source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VARNOK_GENERATED_DIR}
    COMMAND ${VARNOK_GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()
varnok_gzipped(${VARNOK_PACKAGING_DIR}/man/varnok.6 ${VARNOK_GENERATED_DIR}/varnok.6.gz)
varnok_gzipped(${VARNOK_PACKAGING_DIR}/man/varnok-server.8 ${VARNOK_GENERATED_DIR}/varnok-server.8.gz)
varnok_gzipped(${VARNOK_PACKAGING_DIR}/changelog ${VARNOK_GENERATED_DIR}/changelog.gz)
add_custom_target(varnok_packaging_files ALL DEPENDS
  ${VARNOK_GENERATED_DIR}/varnok.6.gz ${VARNOK_GENERATED_DIR}/varnok-server.8.gz ${VARNOK_GENERATED_DIR}/changelog.gz)

# The game.
install(TARGETS varnok RUNTIME DESTINATION ${VARNOK_GAME_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/config
        DESTINATION ${CMAKE_INSTALL_DATADIR}/varnok COMPONENT game)
install(FILES ${VARNOK_PACKAGING_DIR}/varnok.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${VARNOK_PACKAGING_DIR}/io.github.varnok.Varnok.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/assets/art/ui/app-icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME varnok.svg COMPONENT game)
foreach(size IN LISTS VARNOK_ICON_SIZES)
  install(FILES ${VARNOK_ICON_DIR}/${size}x${size}/apps/varnok.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${VARNOK_GENERATED_DIR}/varnok.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${VARNOK_PACKAGING_DIR}/copyright ${VARNOK_GENERATED_DIR}/changelog.gz
        DESTINATION ${VARNOK_DOC_DIR}/varnok COMPONENT game)

# The server.
install(TARGETS varnok-server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server)
install(FILES ${VARNOK_PACKAGING_DIR}/varnok-server.conf DESTINATION ${VARNOK_SYSCONFDIR}/varnok
        COMPONENT server)
install(FILES ${VARNOK_PACKAGING_DIR}/varnok-server.env DESTINATION ${VARNOK_SYSCONFDIR}/varnok
        PERMISSIONS OWNER_READ OWNER_WRITE COMPONENT server)
install(FILES ${VARNOK_PACKAGING_DIR}/varnok-server.service DESTINATION lib/systemd/system COMPONENT server)
install(FILES ${VARNOK_GENERATED_DIR}/varnok-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
install(FILES ${VARNOK_PACKAGING_DIR}/copyright ${VARNOK_GENERATED_DIR}/changelog.gz
        DESTINATION ${VARNOK_DOC_DIR}/varnok-server COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/docs/operations.md ${PROJECT_SOURCE_DIR}/server/README.md
        DESTINATION ${VARNOK_DOC_DIR}/varnok-server COMPONENT server)
