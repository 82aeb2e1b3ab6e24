# Unity builds: several sources of a target compiled as one unit, so the Qt,
# QCoro and JSON headers are parsed once per unit instead of once per source.
# Names at file scope (anonymous namespaces included) must then differ between
# the sources that share a unit; a source that cannot follow that is marked
# SKIP_UNITY_BUILD_INCLUSION. TANVIRO_UNITY=OFF compiles every source on its own
# (a quick check that each file includes what it uses).
option(TANVIRO_UNITY "Compile the sources of the larger targets in units of several files" ON)

# tanviro_unity(<target>): the target's sources (its generated QML caches
# included) compiled sixteen to a unit, in the order they were added.
function(tanviro_unity target)
  if(TANVIRO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    tanviro_unity_quiet(${target})
  endif()
endfunction()

# GCC takes a source included into a unit for a header, and warns of every
# coroutine frame that holds a type of the source's anonymous namespace.
function(tanviro_unity_quiet target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
endfunction()

# tanviro_own_unity(<target> <sources>...): our own sources of a target that also
# compiles generated code (a QML module's compiled QML) get our warnings, which
# the generated code does not meet. Warnings set on a source keep CMake from
# putting it into a unit, so the sources are gathered here into units of our
# own, sixteen to a unit, in the target's order; the sources themselves are no
# longer compiled on their own. Only sources of the target are taken.
function(tanviro_own_unity target)
  if(NOT TANVIRO_UNITY)
    tanviro_source_warnings(${ARGN})
    return()
  endif()
  get_target_property(target_sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(wanted)
  foreach(source IN LISTS ARGN)
    get_filename_component(source "${source}" ABSOLUTE)
    list(APPEND wanted "${source}")
  endforeach()
  set(batch)
  set(units)
  set(taken)
  foreach(source IN LISTS target_sources)
    get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${target_dir}")
    if(NOT absolute IN_LIST wanted)
      continue()
    endif()
    list(APPEND taken "${source}")
    string(APPEND batch "#include \"${absolute}\"\n")
    list(LENGTH taken count)
    math(EXPR full "${count} % 16")
    if(full EQUAL 0)
      list(APPEND units "${batch}")
      set(batch)
    endif()
  endforeach()
  if(batch)
    list(APPEND units "${batch}")
  endif()
  set_source_files_properties(${taken} PROPERTIES HEADER_FILE_ONLY ON)
  set(unit_files)
  set(index 0)
  foreach(unit IN LISTS units)
    set(unit_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_own_units/unit_${index}.cpp")
    # Written only when its list changes, so a configure rebuilds nothing else.
    file(CONFIGURE OUTPUT "${unit_file}" CONTENT "// generated: sources of ${target}\n${unit}" @ONLY)
    list(APPEND unit_files "${unit_file}")
    math(EXPR index "${index} + 1")
  endforeach()
  target_sources(${target} PRIVATE ${unit_files})
  set_source_files_properties(${unit_files} PROPERTIES SKIP_AUTOGEN ON)
  tanviro_source_warnings(${unit_files})
endfunction()
