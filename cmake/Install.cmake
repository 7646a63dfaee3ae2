# cmake --install: the program, its own libraries and data folders, and what a
# desktop needs to list it, show its icon and start it over D-Bus. Tests,
# benchmarks and their data are not installed. The places are fixed relative
# to each other (Source/Collections/ProgramLayout_y.h).
install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(_tarnwick_own_libraries GLOBAL PROPERTY TARNWICK_MODULES)
if(TARGET tarnwick_prefault)
  list(APPEND _tarnwick_own_libraries tarnwick_prefault)
endif()
install(TARGETS ${_tarnwick_own_libraries} LIBRARY DESTINATION lib/tarnwick)

foreach(dir IN LISTS TARNWICK_DATA_FOLDERS)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick)
endforeach()
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/JavaLib/Tarnwick.jar DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick/JavaLib)

install(FILES ${CMAKE_SOURCE_DIR}/Desktop/icons/org.tarnwick.Tarnwick.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/Desktop/icons/org.tarnwick.Tarnwick-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME org.tarnwick.Tarnwick.png)
endforeach()
# The bus starts the program as it serves its objects, and a desktop from
# its entry: both name the program by the prefix given to the install, which
# is known only then, so that they work where that prefix's bin folder is not
# on the PATH (~/.local/bin for a new user).
install(CODE "set(_desktop_source \"${CMAKE_SOURCE_DIR}/Desktop/org.tarnwick.Tarnwick.desktop\")")
install(CODE [[
  set(_applications "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
  set(_entry "${_applications}/org.tarnwick.Tarnwick.desktop")
  message(STATUS "Installing: ${_entry}")
  file(MAKE_DIRECTORY "${_applications}")
  file(READ "${_desktop_source}" _text)
  string(REGEX REPLACE "\nExec=tarnwick " "\nExec=${CMAKE_INSTALL_PREFIX}/bin/tarnwick " _text "${_text}")
  string(REGEX REPLACE "\nTryExec=tarnwick\n" "\nTryExec=${CMAKE_INSTALL_PREFIX}/bin/tarnwick\n" _text "${_text}")
  file(WRITE "${_entry}" "${_text}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_entry}")
  set(_service_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/dbus-1/services")
  set(_service "${_service_dir}/org.tarnwick.Tarnwick.service")
  message(STATUS "Installing: ${_service}")
  file(MAKE_DIRECTORY "${_service_dir}")
  file(WRITE "${_service}"
       "[D-BUS Service]\nName=org.tarnwick.Tarnwick\nExec=${CMAKE_INSTALL_PREFIX}/bin/tarnwick -Embedding\n")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_service}")
]])
