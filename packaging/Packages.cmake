# cpack -G DEB in a build configured with IT_INSTALL_BUILD=ON: one package a component.
set(CPACK_PACKAGE_NAME idle-trainer)
set(CPACK_PACKAGE_VENDOR "Idle Trainer developers")
set(CPACK_PACKAGE_CONTACT "Idle Trainer developers <dev@idletrainer.io>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://idletrainer.io/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The packages put the files where the programs were built to look for them.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE idle-trainer)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# conffiles and maintainer scripts keep the modes Debian asks for, whatever the checkout's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME idle-trainer)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The labels' font is found through fontconfig, which shlibdeps cannot see.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_COMPONENT_GAME_DESCRIPTION "idle clicker fitness game
Idle Trainer is an idle clicker fitness game. You own a trainer, male or
female, whose strength refills by itself every second: spend strength to
level the trainer up, earn coins every second and with every tap of the coin
button, and buy upgrades of the trainer's four functions. Time away pays
offline earnings; boosts come from rewarded videos or diamonds.

The game plays in a window with the mouse, or headless from scripts. It talks
to its own game server, in the trainer-server package.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME trainer-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# The operator's settings survive upgrades and removal as a conffile.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/generated/conffiles "${IT_SERVER_INSTALLED_CONFIG}\n")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/generated/conffiles)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "game server of Idle Trainer
trainer-server answers the requests of the Idle Trainer game: logins with
their encrypted replies, the server's time, the device's country, and the
reports of active users and ad impressions, kept in SQLite or PostgreSQL.

The package brings a hardened systemd service, trainer-server.service, that
keeps its database in /var/lib/trainer-server and reads its settings from
/etc/trainer-server/trainer-server.json.")

include(CPack)
