# What the window module takes from the program that loads it: the symbols
# it leaves undefined that the kit's objects define. Writes them twice:
#   EXPORTS  a dynamic list (ld --dynamic-list), so that the program
#            exports them, and only them, to the module;
#   EXTERNS  a linker script of EXTERN lines, so that the program's link
#            takes them from libbe.a even when the program itself uses
#            none of them.
# Run with cmake -DNM=... -DMODULE=... -DOBJECT_LIST=<file of object paths>
# -DEXPORTS=... -DEXTERNS=... -P ModuleImports.cmake.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${MODULE}
  OUTPUT_VARIABLE undefined_lines COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${OBJECT_LIST} objects)
execute_process(COMMAND ${NM} -g --defined-only --format=posix ${objects}
  OUTPUT_VARIABLE defined_lines COMMAND_ERROR_IS_FATAL ANY)

# posix format: "name type [value size]"; object files start with "file:".
function(symbol_names lines out)
  string(REPLACE "\n" ";" lines "${lines}")
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) [A-Za-z]( |$)")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()
symbol_names("${undefined_lines}" undefined)
symbol_names("${defined_lines}" defined)

set(imports ${undefined})
list(FILTER imports EXCLUDE REGEX "@")  # versioned: the system's libraries'
set(taken)
foreach(symbol IN LISTS imports)
  if(symbol IN_LIST defined)
    list(APPEND taken ${symbol})
  endif()
endforeach()
list(SORT taken)
if(NOT taken)
  message(FATAL_ERROR "${MODULE} takes nothing from the kit: is it the window module?")
endif()

list(JOIN taken ";\n  " export_lines)
list(JOIN taken "\n  " extern_lines)
set(exports_text "{\n  ${export_lines};\n};\n")
set(externs_text "EXTERN(\n  ${extern_lines}\n)\n")

file(WRITE ${EXPORTS} "${exports_text}")
file(WRITE ${EXTERNS} "${externs_text}")
