# Debian packages of the two install components: `cpack -G DEB` in a build tree writes
# varnok_<version>_<arch>.deb and varnok-server_<version>_<arch>.deb. Dependencies are read off
# the binaries (dpkg-shlibdeps), binaries are stripped, files in /etc are configuration files.
set(CPACK_PACKAGE_NAME varnok)
set(CPACK_PACKAGE_VENDOR "The Varnok developers")
set(CPACK_PACKAGE_CONTACT "The Varnok developers <developers@varnok.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://varnok.example.org/")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME varnok)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_COMPONENT_GAME_DESCRIPTION "ball-throwing physics game
Ninety short games in which you drag upward to throw a ball at baskets, cans,
boxes, holes, covers, breakable and moving targets, in nine arcade cups, with
practice, stars and trophies, and an online part (duels, friends,
leaderboards, events) against a varnok-server, in five languages.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME varnok-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "game server of Varnok's online game
Serves the online endpoints of Varnok (duels, friends, leaderboards, events,
notification banners) over HTTP with its data in SQLite or PostgreSQL, with
health, readiness and Prometheus metrics endpoints, as a systemd service.")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/conffiles
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/prerm
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
