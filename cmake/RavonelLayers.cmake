# The protocol core links Qt Core only; the GUI layers may link Qt Widgets.
# Every library is declared through one of the two functions below, and
# ravonel_check_layers() fails the configuration when a core library reaches
# Qt Gui or Qt Widgets through any chain of links.

set_property(GLOBAL PROPERTY RAVONEL_CORE_LIBS "")

# ravonel_precompile(target core|widgets|test): the target's precompiled Qt
# headers (cmake/pch), when RAVONEL_PCH is on. Each target compiles its own:
# a precompiled header is only valid with the macros it was made with, and
# those differ with the Qt modules a target links. Targets of a few files
# gain nothing and go without.
function(ravonel_precompile name kind)
  get_target_property(sources ${name} SOURCES)
  list(LENGTH sources count)
  if(RAVONEL_PCH AND count GREATER_EQUAL 6)
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
  endif()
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
