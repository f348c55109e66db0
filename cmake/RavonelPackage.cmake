# `cpack -G DEB` (make deb): two binary packages of what RavonelInstall.cmake
# installs, under /usr, from one source:
#   ravonelctl     the command-line tool and the emulated adapter; it depends
#                  only on what they link (Qt Core, Qt SerialPort, Qt D-Bus);
#   ravonel-setup  the desktop program; it depends on ravonelctl, which runs
#                  its firmware transfer, and on one of the Japanese fonts its
#                  windows ask for, and recommends the Qt translations.
# dpkg-shlibdeps computes the libraries' packages; what the desktop program
# loads at run time without linking it is added by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli desktop)
set(CPACK_PACKAGE_NAME ravonel-setup)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${RAVONEL_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RAVONEL_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SOURCE ravonel-setup)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${RAVONEL_CLI_PACKAGE})
set(CPACK_DEBIAN_CLI_PACKAGE_SOURCE ravonel-setup)
set(CPACK_DEBIAN_CLI_DESCRIPTION
"command-line tool for the Ravonel ISDN terminal adapter
ravonelctl talks to the Ravonel ISDN terminal adapter (two telephone ports
and a data port) on a serial line without a display: it finds the adapter,
reads and backs up its registers, restores them, shows the charges and the
communication log, and upgrades the firmware.
.
The package also holds ravonel-sim, an emulated adapter on a
pseudo-terminal, to try the programs without hardware.")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME ${RAVONEL_DESKTOP_PACKAGE})
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SOURCE ravonel-setup)
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION
"setup utility for the Ravonel ISDN terminal adapter
The desktop program that sets up the Ravonel ISDN terminal adapter (two
telephone ports and a data port) over a serial line: it finds the adapter,
reads its registers, edits and writes them one window at a time, shows
charges, the communication log and product information, and upgrades the
firmware.")

# The Japanese fonts: the packages named beside the families the windows ask
# for (src/widgets/window_font.cpp), as alternatives in its order. Without
# one the Japanese windows would show empty boxes: the package depends on one.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/widgets/window_font.cpp font_lines REGEX "\"fonts-[a-z0-9-]+\"")
set(font_packages "")
foreach(line IN LISTS font_lines)
  string(REGEX REPLACE ".*\"(fonts-[a-z0-9-]+)\".*" "\\1" package "${line}")
  list(APPEND font_packages ${package})
endforeach()
if(NOT font_packages)
  message(FATAL_ERROR "no font package named in src/widgets/window_font.cpp")
endif()
list(JOIN font_packages " | " font_alternatives)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS
  "${RAVONEL_CLI_PACKAGE} (= ${RAVONEL_DEB_VERSION}), qt6-qpa-plugins, ${font_alternatives}")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
