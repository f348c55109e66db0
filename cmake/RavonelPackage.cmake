# `cpack -G DEB` (make deb): one binary package of what RavonelInstall.cmake
# installs, under /usr. dpkg-shlibdeps computes the libraries' packages; what
# the programs load at run time without linking it is added by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravonel-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "setup utility for the Ravonel ISDN terminal adapter")
set(CPACK_PACKAGE_DESCRIPTION
"The setup utility of the Ravonel ISDN terminal adapter (two telephone ports
and a data port): it finds the adapter on a serial line, reads its registers
with AT commands, edits and writes them, shows charges, the communication log
and product information, and upgrades the firmware.
.
The package holds the desktop program ravonel-setup, the command-line tool
ravonelctl (backup and restore of the settings without a display) and
ravonel-sim, an emulated adapter on a pseudo-terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${RAVONEL_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RAVONEL_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
