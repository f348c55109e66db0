# The layers of the program and what each may use. Every library and program
# under src/ has one row in RAVONEL_LAYER_TABLE: its kind (core: Qt Core and
# Qt SerialPort only; gui: Qt Widgets too) and the libraries it may use
# directly; what those may use comes with them. ravonel_check_layers() fails
# the configuration when a library or program links one it may not use, when
# one under src/ has no row, or when a core one reaches Qt Gui or Qt Widgets
# through any chain of links.
#
# Each library sees only the include folders of the layers it links: the
# library of src/<folder> gets <build>/layers/<folder>, which holds nothing
# but <folder> (a link to src/<folder>), and passes it on to whoever links
# it. An #include "<folder>/..." of a layer not linked fails to compile.
#
# Under tests/, fuzz/ and bench/: a library is test support and may use every
# library but the desktop program's (ravonel_app_core); a test program may
# use every library, the desktop program's included (its options and its
# language choice are tested there).

set(RAVONEL_LAYER_TABLE
  # library                  kind  may use
  "ravonel_command_line       core"
  "ravonel_link               core"
  "ravonel_settings           core  ravonel_link"
  "ravonel_emulator           core  ravonel_command_line"
  "ravonel_screen_writes      core  ravonel_settings"
  "ravonel_display_core       core  ravonel_settings"
  "ravonel_update_core        core  ravonel_settings"
  "ravonel_cli_core           core  ravonel_command_line ravonel_settings ravonel_update_core ravonel_display_core ravonel_settings_file_core ravonel_language"
  "ravonel_digit_text         core"
  "ravonel_language           core"
  "ravonel_widgets            gui   ravonel_digit_text ravonel_language"
  "ravonel_shell              gui   ravonel_settings ravonel_widgets ravonel_language"
  "ravonel_screens            gui   ravonel_screen_writes ravonel_shell"
  "ravonel_display            gui   ravonel_display_core ravonel_shell"
  "ravonel_update             gui   ravonel_update_core ravonel_shell"
  "ravonel_settings_file_core core  ravonel_screen_writes"
  "ravonel_settings_file_menu gui   ravonel_settings_file_core ravonel_screens"
  "ravonel_app_windows        gui   ravonel_screens ravonel_display ravonel_update ravonel_settings_file_menu"
  "ravonel_app_core           gui   ravonel_app_windows ravonel_emulator"
  # programs
  "ravonel-sim                core  ravonel_emulator"
  "ravonelctl                 core  ravonel_cli_core"
  "ravonel-setup              gui   ravonel_app_core"
)
set(RAVONEL_LAYER_LIBS "")
foreach(row IN LISTS RAVONEL_LAYER_TABLE)
  string(REGEX REPLACE " +" ";" row "${row}")
  list(POP_FRONT row lib kind)
  list(APPEND RAVONEL_LAYER_LIBS ${lib})
  set(RAVONEL_LAYER_KIND_${lib} ${kind})
  set(RAVONEL_LAYER_USES_${lib} ${row})
endforeach()

# ravonel_precompile(target core|widgets|test): the target's precompiled Qt
# headers (cmake/pch), when RAVONEL_PCH is on. Targets of a few files gain
# nothing and go without.
function(ravonel_precompile name kind)
  get_target_property(sources ${name} SOURCES)
  list(LENGTH sources count)
  if(NOT RAVONEL_PCH OR count LESS 6)
    return()
  endif()
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
endfunction()

# The include root of the layer in the calling folder, src/<folder>.
function(_ravonel_layer_include name out)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(_ravonel_declare_layer name kind)
  if(NOT name IN_LIST RAVONEL_LAYER_LIBS)
    message(FATAL_ERROR "${name} has no row in the layer table (RAVONEL_LAYER_TABLE in cmake/RavonelLayers.cmake): "
      "add its kind and the libraries it may use")
  endif()
  if(NOT RAVONEL_LAYER_KIND_${name} STREQUAL kind)
    message(FATAL_ERROR "${name} is a ${RAVONEL_LAYER_KIND_${name}} library in the layer table but declared as ${kind}")
  endif()
  _ravonel_layer_include(${name} root)
  target_include_directories(${name} PUBLIC ${root})
endfunction()

function(ravonel_core_library name)
  add_library(${name} STATIC ${ARGN})
  _ravonel_declare_layer(${name} core)
  ravonel_precompile(${name} core)
endfunction()

function(ravonel_gui_library name)
  add_library(${name} STATIC ${ARGN})
  _ravonel_declare_layer(${name} gui)
  ravonel_precompile(${name} widgets)
endfunction()

# What the target links directly, as written (generator expressions included).
function(_ravonel_links_of target out)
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
  set(${out} "${links}" PARENT_SCOPE)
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
  _ravonel_links_of(${target} links)
  foreach(dep IN LISTS links)
    if(dep MATCHES "^\\$<" OR dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    _ravonel_collect_links(${dep} seen)
  endforeach()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# What the library may use: its row and, through each entry, that entry's.
function(_ravonel_allowed lib out)
  set(allowed "")
  foreach(dep IN LISTS RAVONEL_LAYER_USES_${lib})
    _ravonel_allowed(${dep} below)
    list(APPEND allowed ${dep} ${below})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(${out} "${allowed}" PARENT_SCOPE)
endfunction()

# Every library (kind "_LIBRARY$") or program (kind "^EXECUTABLE$") target
# defined in dir and below.
function(_ravonel_targets dir kind out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    # Qt's resource compiler adds <library>_resources_N object libraries:
    # they are part of their library, not layers of their own.
    if(type MATCHES "${kind}" AND NOT target MATCHES "_resources_[0-9]+$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _ravonel_targets(${sub} "${kind}" below)
    list(APPEND found ${below})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The project's libraries the target links directly.
function(_ravonel_direct_links target out)
  _ravonel_links_of(${target} links)
  set(own "")
  foreach(dep IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(TARGET ${dep} AND NOT dep MATCHES "::" AND NOT dep MATCHES "^${target}_resources_[0-9]+$")
      list(APPEND own ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES own)
  set(${out} "${own}" PARENT_SCOPE)
endfunction()

function(ravonel_check_layers)
  _ravonel_targets(${PROJECT_SOURCE_DIR} "_LIBRARY$" libraries)
  _ravonel_targets(${PROJECT_SOURCE_DIR} "^EXECUTABLE$" programs)
  foreach(lib IN LISTS libraries programs)
    get_target_property(dir ${lib} SOURCE_DIR)
    file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${dir})
    if(where MATCHES "^src/")
      if(NOT lib IN_LIST RAVONEL_LAYER_LIBS)
        message(FATAL_ERROR "${lib} (${where}) has no row in the layer table (RAVONEL_LAYER_TABLE in "
          "cmake/RavonelLayers.cmake); a library must be declared with ravonel_core_library or ravonel_gui_library")
      endif()
      _ravonel_allowed(${lib} allowed)
    else()
      set(allowed ${RAVONEL_LAYER_LIBS})
      list(REMOVE_ITEM allowed ravonel-sim ravonelctl ravonel-setup)
      if(NOT lib IN_LIST programs)
        list(REMOVE_ITEM allowed ravonel_app_core)
      endif()
      list(APPEND allowed ${libraries})
    endif()
    _ravonel_direct_links(${lib} used)
    foreach(dep IN LISTS used)
      if(NOT dep IN_LIST allowed)
        string(REPLACE ";" " " shown "${allowed}")
        message(FATAL_ERROR "layer check: ${lib} (${where}) links ${dep}, which it may not use. "
          "It may use: ${shown}. See RAVONEL_LAYER_TABLE in cmake/RavonelLayers.cmake.")
      endif()
    endforeach()
    # Seeing all of src/ would let a library include any layer.
    foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(includes ${lib} ${property})
      if(includes AND "${includes}" MATCHES "(^|;)${PROJECT_SOURCE_DIR}/src/?(;|$)")
        message(FATAL_ERROR "layer check: ${lib} (${where}) has ${PROJECT_SOURCE_DIR}/src among its include "
          "directories; it sees the layers it may use through the libraries it links")
      endif()
    endforeach()
    if(RAVONEL_LAYER_KIND_${lib} STREQUAL "core")
      set(all "")
      _ravonel_collect_links(${lib} all)
      foreach(dep IN LISTS all)
        if(dep MATCHES "Qt6?::(Widgets|Gui)$")
          message(FATAL_ERROR "layer check: ${lib} is part of the protocol core and must not link ${dep}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
