# What `cmake --install` puts in place, in the places a distribution expects,
# as two components (the two Debian packages of RavonelPackage.cmake):
#   cli      ravonelctl and ravonel-sim, their manual pages and completion
#            (bash, zsh, fish), the example udev rule;
#   desktop  ravonel-setup, its menu entry, icon, metainfo, manual page and
#            bash completion.
# Each has the licence, the Debian changelog and a lintian override in its
# own folder. project(VERSION) is the one version: the programs' --version,
# the changelog, the metainfo and the manual pages' headers take it.
include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(RAVONEL_DEB_RELEASE 1)
set(RAVONEL_DEB_VERSION "${PROJECT_VERSION}-${RAVONEL_DEB_RELEASE}")
set(RAVONEL_DEB_MAINTAINER "ravonel-setup authors <ravonel-setup@users.noreply.github.com>"
  CACHE STRING "The Maintainer of the Debian package (Name <address>)")
set(RAVONEL_CLI_PACKAGE ravonelctl)
set(RAVONEL_DESKTOP_PACKAGE ravonel-setup)

# The date of this version: $SOURCE_DATE_EPOCH when set, else the last
# commit's (else today, outside a git tree).
set(RAVONEL_RELEASE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(RAVONEL_RELEASE_EPOCH STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE RAVONEL_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${RAVONEL_RELEASE_EPOCH}")
string(TIMESTAMP RAVONEL_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP RAVONEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

set(data ${PROJECT_SOURCE_DIR}/data)
set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)

install(TARGETS ravonelctl ravonel-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
install(TARGETS ravonel-setup RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)

# The changelog, and the metainfo's releases made from its entries.
configure_file(${data}/debian/changelog.in ${generated}/changelog.Debian @ONLY)
file(STRINGS ${generated}/changelog.Debian changelog_lines)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(RAVONEL_METAINFO_RELEASES "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^[a-z0-9.+-]+ \\(([^)-]+)(-[^)]*)?\\) ")
    set(release_version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    string(LENGTH "${month}" month_digits)
    string(LENGTH "${CMAKE_MATCH_1}" day_digits)
    set(day ${CMAKE_MATCH_1})
    if(month_digits EQUAL 1)
      set(month 0${month})
    endif()
    if(day_digits EQUAL 1)
      set(day 0${day})
    endif()
    string(APPEND RAVONEL_METAINFO_RELEASES
      "    <release version=\"${release_version}\" date=\"${CMAKE_MATCH_3}-${month}-${day}\"/>\n")
  endif()
endforeach()
string(STRIP "${RAVONEL_METAINFO_RELEASES}" RAVONEL_METAINFO_RELEASES)
set(RAVONEL_METAINFO_RELEASES "    ${RAVONEL_METAINFO_RELEASES}")
configure_file(${data}/io.github.ravonel.setup.metainfo.xml.in ${generated}/io.github.ravonel.setup.metainfo.xml @ONLY)

install(FILES ${data}/ravonel-setup.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${generated}/io.github.ravonel.setup.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT desktop)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${data}/icons/ravonel-setup.svg DESTINATION ${icons}/scalable/apps COMPONENT desktop)
foreach(size 48 128)
  install(FILES ${data}/icons/ravonel-setup-${size}.png DESTINATION ${icons}/${size}x${size}/apps
    RENAME ravonel-setup.png COMPONENT desktop)
endforeach()

# Completion: bash for all three programs, zsh and fish for the command-line ones.
install(FILES ${data}/bash-completion/ravonelctl ${data}/bash-completion/ravonel-sim
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT cli)
install(FILES ${data}/bash-completion/ravonel-setup
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT desktop)
install(FILES ${data}/zsh-completion/_ravonelctl ${data}/zsh-completion/_ravonel-sim
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT cli)
install(FILES ${data}/fish-completion/ravonelctl.fish ${data}/fish-completion/ravonel-sim.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT cli)

# The manual pages with the version and date in their headers, compressed as
# Debian wants them: gzip -9n, no name or time stamp inside.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(RAVONEL_MAN_PAGES ravonelctl.1 ravonel-sim.1 ravonel-setup.1)
set(compressed "")
foreach(page IN LISTS RAVONEL_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page} @ONLY)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_BINARY_DIR}/man/${page} > ${out}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/${page} VERBATIM)
  list(APPEND compressed ${out})
  if(page STREQUAL "ravonel-setup.1")
    set(component desktop)
  else()
    set(component cli)
  endif()
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()

set(changelog ${generated}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9n -c ${generated}/changelog.Debian > ${changelog}
  DEPENDS ${generated}/changelog.Debian VERBATIM)
add_custom_target(ravonel_install_data ALL DEPENDS ${compressed} ${changelog})

foreach(component cli desktop)
  if(component STREQUAL "cli")
    set(PACKAGE ${RAVONEL_CLI_PACKAGE})
  else()
    set(PACKAGE ${RAVONEL_DESKTOP_PACKAGE})
  endif()
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/${PACKAGE})
  install(FILES ${data}/debian/copyright ${changelog} DESTINATION ${doc} COMPONENT ${component})
  configure_file(${data}/debian/lintian-overrides ${generated}/${PACKAGE}.lintian-overrides @ONLY)
  install(FILES ${generated}/${PACKAGE}.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME ${PACKAGE} COMPONENT ${component})
endforeach()
install(FILES ${data}/udev/99-ravonel.rules DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${RAVONEL_CLI_PACKAGE}/examples
  COMPONENT cli)
# The Ansible module, where Ansible looks for modules, and its playbook.
install(FILES ${data}/ansible/ravonel_settings.py DESTINATION ${CMAKE_INSTALL_DATADIR}/ansible/plugins/modules
  COMPONENT cli)
install(FILES ${data}/ansible/playbook.yml DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${RAVONEL_CLI_PACKAGE}/examples
  RENAME ansible-playbook.yml COMPONENT cli)
