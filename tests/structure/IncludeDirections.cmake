# Checks the include directions between the module's folders:
#   cmake -DMODULE_DIR=<source>/module -DRULE=<rule> -P IncludeDirections.cmake
# Fails naming every file and include that breaks the rule.
#
# The folders, from the bottom up:
#   framework   the form base, the guard, the session, database access and
#               the module's own dialogs
#   common      helpers that build on the framework
#   printing, interfaces
#               services any form may use
#   surgery, charging, materials, orders
#               the business folders: one job each, none uses another
#   catalogue   the menu actions, naming the forms of every business folder
#
# Rules (RULE):
#   business-folders-stay-apart        a business folder includes no other one
#   framework-and-common-know-no-business
#                                      framework and common include no business folder
#   framework-includes-no-common       common builds on the framework, never the other way
#   services-know-no-business          printing and interfaces include no business folder
#   nothing-includes-the-catalogue     the catalogue is included by no folder

if(NOT MODULE_DIR OR NOT RULE)
  message(FATAL_ERROR "usage: cmake -DMODULE_DIR=<module folder> -DRULE=<rule> -P IncludeDirections.cmake")
endif()

set(business surgery charging materials orders)

# The folders whose files the rule inspects, and the folders they must not reach.
if(RULE STREQUAL "business-folders-stay-apart")
  set(checked ${business})
  set(forbidden ${business})  # other than the file's own, below
  set(reason "a business folder never includes another one; move what both need to module/common")
elseif(RULE STREQUAL "framework-and-common-know-no-business")
  set(checked framework common)
  set(forbidden ${business})
  set(reason "framework and common never include a business folder")
elseif(RULE STREQUAL "framework-includes-no-common")
  set(checked framework)
  set(forbidden common)
  set(reason "common builds on the framework, never the other way")
elseif(RULE STREQUAL "services-know-no-business")
  set(checked printing interfaces)
  set(forbidden ${business})
  set(reason "printing and interfaces serve every form and include no business folder")
elseif(RULE STREQUAL "nothing-includes-the-catalogue")
  set(checked framework common printing interfaces ${business})
  set(forbidden catalogue)
  set(reason "only the module's entry points reach the catalogue, through the framework's declaration")
else()
  message(FATAL_ERROR "unknown rule ${RULE}")
endif()

# The module folder an include names: "module/<folder>/..." as the code writes
# it, or a path relative to the including file that lands in a module folder.
function(included_folder file include out)
  set(folder "")
  if(include MATCHES "^module/([^/]+)/")
    set(folder "${CMAKE_MATCH_1}")
  else()
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(target "${dir}/${include}" ABSOLUTE)
    file(RELATIVE_PATH relative "${MODULE_DIR}" "${target}")
    if(EXISTS "${target}" AND relative MATCHES "^([^/.][^/]*)/")
      set(folder "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(folder IN LISTS checked)
  file(GLOB_RECURSE sources "${MODULE_DIR}/${folder}/*.h" "${MODULE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" include "${line}")
      included_folder("${source}" "${include}" target)
      if(target STREQUAL "" OR target STREQUAL folder)
        continue()
      endif()
      list(FIND forbidden "${target}" hit)
      if(hit GREATER -1)
        file(RELATIVE_PATH shown "${MODULE_DIR}/.." "${source}")
        string(APPEND violations "  ${shown} includes \"${include}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Include directions broken (${RULE}): ${reason}.\n${violations}")
endif()
message(STATUS "${RULE}: no include breaks it")
