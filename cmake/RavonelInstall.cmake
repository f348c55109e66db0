# What `cmake --install` puts in place, in the places a distribution expects:
# the three programs, the menu entry and its icon, the AppStream metainfo,
# the manual pages (gzipped), bash completion for ravonelctl, the licence and
# the Debian changelog.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(RAVONEL_DEB_RELEASE 1)
set(RAVONEL_DEB_VERSION "${PROJECT_VERSION}-${RAVONEL_DEB_RELEASE}")
set(RAVONEL_DEB_MAINTAINER "ravonel-setup authors <ravonel-setup@users.noreply.github.com>"
  CACHE STRING "The Maintainer of the Debian package (Name <address>)")

install(TARGETS ravonel-setup ravonelctl ravonel-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(data ${PROJECT_SOURCE_DIR}/data)
install(FILES ${data}/ravonel-setup.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/io.github.ravonel.setup.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${data}/icons/ravonel-setup.svg DESTINATION ${icons}/scalable/apps)
foreach(size 48 128)
  install(FILES ${data}/icons/ravonel-setup-${size}.png DESTINATION ${icons}/${size}x${size}/apps
    RENAME ravonel-setup.png)
endforeach()
install(FILES ${data}/bash-completion/ravonelctl ${data}/bash-completion/ravonel-setup
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Compressed as Debian wants them: gzip -9n, no name or time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(RAVONEL_MAN_PAGES ravonelctl.1 ravonel-setup.1 ravonel-sim.1)
set(compressed "")
foreach(page IN LISTS RAVONEL_MAN_PAGES)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9n -c ${PROJECT_SOURCE_DIR}/man/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page} VERBATIM)
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${data}/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian > ${changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian VERBATIM)
add_custom_target(ravonel_install_data ALL DEPENDS ${compressed} ${changelog})

install(FILES ${data}/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${data}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME ravonel-setup)
