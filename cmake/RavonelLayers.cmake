# The protocol core links Qt Core only; the GUI layers may link Qt Widgets.
# Every library is declared through one of the two functions below, and
# ravonel_check_layers() fails the configuration when a core library reaches
# Qt Gui or Qt Widgets through any chain of links.

set_property(GLOBAL PROPERTY RAVONEL_CORE_LIBS "")

option(RAVONEL_PCH_SHARED "Share one precompiled header among the targets of a kind (GCC)" OFF)

# ravonel_precompile(target core|widgets|test): the target's precompiled Qt
# headers (cmake/pch), when RAVONEL_PCH is on. A precompiled header is only
# valid with the macros it was made with that its headers test. Targets of
# one kind link the same Qt modules, so with GCC and RAVONEL_PCH_SHARED they
# share one (six test, four core and three widgets headers become three),
# made once by a small target of its own (ravonel_pch_<kind>); GCC accepts
# macros defined beside it that its headers never test (-Winvalid-pch and
# -Werror fail the build if not). Qt Test's headers test QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR, which name each test's own folders: no test uses
# them (QFINDTESTDATA), so the test targets drop them. clang makes one per
# target. Targets of a few files gain nothing and go without.
function(ravonel_precompile name kind)
  get_target_property(sources ${name} SOURCES)
  list(LENGTH sources count)
  if(NOT RAVONEL_PCH OR count LESS 6)
    return()
  endif()
  if(NOT RAVONEL_PCH_SHARED OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
    return()
  endif()
  set(owner ravonel_pch_${kind})
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/owner.cpp)
    if(kind STREQUAL "core")
      target_link_libraries(${owner} PRIVATE Qt6::Core)
    elseif(kind STREQUAL "widgets")
      target_link_libraries(${owner} PRIVATE Qt6::Widgets)
    else()
      target_link_libraries(${owner} PRIVATE Qt6::Test Qt6::Widgets)
      target_compile_options(${owner} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    endif()
    target_precompile_headers(${owner} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
  endif()
  if(kind STREQUAL "test")
    target_compile_options(${name} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${owner})
endfunction()

function(ravonel_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  ravonel_precompile(${name} core)
  set_property(GLOBAL APPEND PROPERTY RAVONEL_CORE_LIBS ${name})
endfunction()

function(ravonel_gui_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  ravonel_precompile(${name} widgets)
endfunction()

function(_ravonel_collect_links target out)
  set(seen "${${out}}")
  if(NOT TARGET ${target})
    set(${out} "${seen}" PARENT_SCOPE)
    return()
  endif()
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND links ${iface})
  endif()
  foreach(dep IN LISTS links)
    if(dep MATCHES "^\\$<" OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    _ravonel_collect_links(${dep} seen)
  endforeach()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

function(ravonel_check_layers)
  get_property(core GLOBAL PROPERTY RAVONEL_CORE_LIBS)
  foreach(lib IN LISTS core)
    set(all "")
    _ravonel_collect_links(${lib} all)
    foreach(dep IN LISTS all)
      if(dep MATCHES "Qt6?::(Widgets|Gui)$" OR dep MATCHES "^ravonel_(shell|screens|display|update|app)$")
        message(FATAL_ERROR "${lib} is part of the protocol core and must not link ${dep}")
      endif()
    endforeach()
  endforeach()
endfunction()
