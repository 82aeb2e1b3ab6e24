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
