# The target "headers" compiles every header under Source/ and json/ on its
# own, one generated unit per header, without the precompiled header, so a
# header that leans on what its includers happened to include first fails
# here. Not part of the default build: a change to a low header would
# recompile hundreds of these units; .ci/run builds it once.
function(tarnwick_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/Source/*.h ${CMAKE_SOURCE_DIR}/json/*.h)
  set(units "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER "${rel}" id)
    set(unit ${CMAKE_BINARY_DIR}/headers/${id}.cpp)
    # Written only when its text changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${rel}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(headers OBJECT EXCLUDE_FROM_ALL ${units})
  target_link_libraries(headers PRIVATE tarnwick_deps)
  # Only the parse matters: no code worth optimising, no debug information.
  target_compile_options(headers PRIVATE -O0 -g0)
  set_target_properties(headers PROPERTIES AUTOMOC OFF DISABLE_PRECOMPILE_HEADERS ON)
endfunction()
tarnwick_header_check()
