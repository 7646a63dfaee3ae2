set(TARNWICK_LIBRARIES "" CACHE INTERNAL "")

# Two kinds of library. A GUI one is a library of TARNWICK_GUI_BASES or one
# that uses a GUI library. Every other one is compiled with Qt Core's include paths alone
# (tarnwick_deps_core), so a widget, cursor or picture below the GUI fails to
# compile. A GUI one takes Qt's GUI and widgets (tarnwick_deps_gui) and the
# other modules of Qt it names (QT). The layer check refuses the spellings
# that would reach another module through Qt's include folder all the same
# (<QtGui/QCursor>, <QtNetwork/QTcpSocket>).
#
# Precompiled headers of the Qt and standard headers most units include, each
# built once and reused, one per kind: a Core one (QtCore and the standard
# library), a GUI one (adds QtGui and QtWidgets). One header with the widgets
# in it made every unit of the lower floors load them as well.
option(TARNWICK_PCH "Use precompiled headers" ON)
set(TARNWICK_GUI_BASES Platform_TaskDialog Drawing)
set(TARNWICK_GUI_LIBRARIES "" CACHE INTERNAL "")
set(TARNWICK_DEPS_Core tarnwick_deps_core)
set(TARNWICK_DEPS_Gui tarnwick_deps_gui)
# Qt modules a library compiles with only for their headers: a module of
# the program's own links them (Qt's print support, Drawing's print module).
set(TARNWICK_QT_HEADERS_ONLY PrintSupport)
if(TARNWICK_PCH)
  foreach(kind Core Gui)
    add_library(tw_pch_${kind} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Empty.cpp)
    target_link_libraries(tw_pch_${kind} PUBLIC ${TARNWICK_DEPS_${kind}})
    target_precompile_headers(tw_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
  endforeach()
endif()
# Each library's and test binary's units are compiled in batches (one
# generated unit includes ten sources), so the precompiled header and the
# project's own headers are loaded once a batch instead of once a unit: most of
# a lone unit's compile time went there. The Release build (tools/test
# --release) turns it off, so a source that leans on an earlier one in its
# batch for an include fails there. cmake/UnityAlone.txt lists the sources
# compiled alone, each because it would clash with another in a batch.
option(TARNWICK_UNITY "Compile units in batches" ON)
set(TARNWICK_UNITY_BATCH 10)
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/UnityAlone.txt unity_alone REGEX "^[^#]")
foreach(f IN LISTS unity_alone)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
function(tarnwick_unity TARGET)
  if(TARNWICK_UNITY)
    set_target_properties(${TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TARNWICK_UNITY_BATCH})
    # A batch includes its sources, so GCC judges each source by its rule for
    # headers and warns of every class that derives from one in the source's
    # own unnamed namespace; compiled alone, the same source is fine.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${TARGET} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
# Most targets' moc units are empty (their classes' moc output is included by
# the sources): compiled against the precompiled header, each still took two
# seconds only to load it. The few that hold moc output include what they need.
function(tarnwick_automoc TARGET)
  set_target_properties(${TARGET} PROPERTIES AUTOMOC ON)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
set(TARNWICK_LIBRARY_DIRS "" CACHE INTERNAL "")
# Written at configure time: each library's folders and what it declares it
# uses, read by the layer check (cmake/LayerCheck.cmake).
set(TARNWICK_LAYER_FILE ${CMAKE_BINARY_DIR}/layers.cmake)
file(WRITE ${TARNWICK_LAYER_FILE} "# Generated: library folders, declared uses and kinds (Core or Gui).\n")
set(TARNWICK_DECLARED "" CACHE INTERNAL "")

# tarnwick_library(Name FOLDERS dir... [USES lib...] [QT module...]): one
# static library of the folders' sources, linked to the libraries it uses and
# to nothing else; a GUI library also to the modules of Qt beyond its GUI and
# widgets that it names (Svg, Network, DBus, PrintSupport), which its users
# do not see through it.
# A library may only use libraries declared before it: the order of the calls
# is the order of the floors. A library without sources yet is recorded (its
# users keep their declaration) but not built.
function(tarnwick_library NAME)
  cmake_parse_arguments(A "" "" "FOLDERS;USES;QT" ${ARGN})
  foreach(u IN LISTS A_USES)
    if(NOT u IN_LIST TARNWICK_DECLARED)
      message(FATAL_ERROR "Library ${NAME} uses ${u}, which is not declared below it")
    endif()
  endforeach()
  set(TARNWICK_DECLARED ${TARNWICK_DECLARED} ${NAME} CACHE INTERNAL "")
  # The GUI bases and whatever uses a GUI library are GUI libraries.
  set(kind Core)
  if(NAME IN_LIST TARNWICK_GUI_BASES)
    set(kind Gui)
  endif()
  foreach(u IN LISTS A_USES)
    if(u IN_LIST TARNWICK_GUI_LIBRARIES)
      set(kind Gui)
    endif()
  endforeach()
  set(qt Core)
  if(kind STREQUAL Gui)
    set(TARNWICK_GUI_LIBRARIES ${TARNWICK_GUI_LIBRARIES} ${NAME} CACHE INTERNAL "")
    list(APPEND qt Gui Widgets ${A_QT})
  elseif(A_QT)
    message(FATAL_ERROR "Library ${NAME} names Qt modules (${A_QT}) but is compiled with Qt Core alone")
  endif()
  file(APPEND ${TARNWICK_LAYER_FILE}
       "set(LAYER_${NAME}_DIRS \"${A_FOLDERS}\")\nset(LAYER_${NAME}_USES \"${A_USES}\")\n"
       "set(LAYER_${NAME}_KIND ${kind})\nset(LAYER_${NAME}_QT \"${qt}\")\nlist(APPEND LAYER_NAMES ${NAME})\n")
  set(sources "")
  foreach(dir IN LISTS A_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(target tw_${NAME})
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${TARNWICK_DEPS_${kind}})
  foreach(m IN LISTS A_QT)
    if(m IN_LIST TARNWICK_QT_HEADERS_ONLY)
      target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Qt6::${m},INTERFACE_INCLUDE_DIRECTORIES>)
    else()
      target_link_libraries(${target} PRIVATE Qt6::${m})
    endif()
  endforeach()
  foreach(u IN LISTS A_USES)
    if(TARGET tw_${u})
      target_link_libraries(${target} PUBLIC tw_${u})
    endif()
  endforeach()
  tarnwick_automoc(${target})
  tarnwick_unity(${target})
  if(TARNWICK_PCH)
    target_precompile_headers(${target} REUSE_FROM tw_pch_${kind})
  endif()
  set(TARNWICK_LIBRARIES ${TARNWICK_LIBRARIES} ${target} CACHE INTERNAL "")
  list(GET A_FOLDERS 0 first)
  set_target_properties(${target} PROPERTIES TARNWICK_FOLDER ${first} TARNWICK_KIND ${kind})
  set(TARNWICK_LIBRARY_DIRS ${TARNWICK_LIBRARY_DIRS} "${NAME}=${first}" CACHE INTERNAL "")
endfunction()

# tarnwick_module(Library Source NAME name [LIBS lib...] [HEADERS] [EXPORTS file]): a
# library loaded on first use. Source, of the library's first folder, is
# built apart from the library as a loadable module (lib<name>.so in the
# program's library folder), which alone links LIBS; the library opens it
# when first needed (Source/Collections/ProgramModule_y.h). The module's own
# symbols stay inside; what it needs of the program binds to the program's
# exports when it is loaded: every program that links the library exports
# the symbols of EXPORTS (a linker dynamic list) for it. With HEADERS the
# library and its users see the LIBS' headers (the module's table is typed
# with their declarations); the LIBS are not linked to them all the same.
function(tarnwick_module LIBRARY SOURCE)
  cmake_parse_arguments(A "HEADERS" "NAME;EXPORTS" "LIBS" ${ARGN})
  set(target tw_${LIBRARY})
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(folder ${target} TARNWICK_FOLDER)
  get_target_property(kind ${target} TARNWICK_KIND)
  set(source ${CMAKE_SOURCE_DIR}/${folder}/${SOURCE})
  get_target_property(sources ${target} SOURCES)
  list(REMOVE_ITEM sources ${source})
  set_target_properties(${target} PROPERTIES SOURCES "${sources}")
  set(module ${target}_${A_NAME})
  add_library(${module} MODULE ${source})
  target_link_libraries(${module} PRIVATE ${TARNWICK_DEPS_${kind}} ${A_LIBS})
  set_target_properties(${module} PROPERTIES OUTPUT_NAME ${A_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${TARNWICK_MODULE_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_dependencies(${target} ${module})
  if(A_HEADERS)
    foreach(lib IN LISTS A_LIBS)
      target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY TARNWICK_MODULES ${module})
  if(A_EXPORTS)
    target_link_options(${target} INTERFACE "LINKER:--dynamic-list=${CMAKE_SOURCE_DIR}/${folder}/${A_EXPORTS}")
    # A changed list links its programs again.
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/${A_EXPORTS})
  endif()
endfunction()

# The program and the benchmarks take every library; CMake orders them by
# their declared uses.
function(tarnwick_link_all TARGET)
  target_link_libraries(${TARGET} PRIVATE ${TARNWICK_LIBRARIES} tarnwick_deps)
endfunction()

function(tarnwick_copy_data_folders)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}")
      file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*")
      set(outputs "")
      foreach(f IN LISTS files)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
        set(out "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${rel}")
        add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy_if_different "${f}" "${out}"
                           DEPENDS "${f}" VERBATIM)
        list(APPEND outputs "${out}")
      endforeach()
      string(MAKE_C_IDENTIFIER "${dir}" id)
      add_custom_target(data_${id} ALL DEPENDS ${outputs})
      set_property(GLOBAL APPEND PROPERTY TARNWICK_DATA_TARGETS data_${id})
    endif()
  endforeach()
endfunction()

# One GoogleTest binary per library: Tests/<library folder>/*.cpp -> test_<Name>,
# linked to its own library and what that declares, so a call upward fails to
# link.
function(tarnwick_tests)
  find_package(GTest REQUIRED)
  # The checkout's absolute paths reach one unit alone (Support/TestPaths.h):
  # any other test unit that saw them would miss the compiler cache in every
  # other clone.
  add_library(tw_testpaths STATIC ${CMAKE_SOURCE_DIR}/Tests/Support/TestPaths.cpp)
  target_link_libraries(tw_testpaths PRIVATE tarnwick_deps)
  target_include_directories(tw_testpaths PRIVATE ${CMAKE_SOURCE_DIR}/Tests)
  target_compile_definitions(tw_testpaths PRIVATE
    TARNWICK_TEST_DATA="${CMAKE_SOURCE_DIR}/Tests/Data"
    TARNWICK_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  add_library(tw_testsupport STATIC ${CMAKE_SOURCE_DIR}/Tests/Support/TestMain.cpp)
  target_link_libraries(tw_testsupport PUBLIC tarnwick_deps tw_Collections tw_testpaths GTest::gtest GTest::gmock)
  target_include_directories(tw_testsupport PUBLIC ${CMAKE_SOURCE_DIR}/Tests ${CMAKE_SOURCE_DIR}/cmake/pch)
  # Test code itself is compiled at -Og in the default configuration, which
  # halves its compile time; the code under test keeps -O2, and the Release
  # build compiles the tests at -O3 as well.
  target_compile_options(tw_testsupport PUBLIC $<$<CONFIG:RelWithDebInfo>:-Og>)
  # The test units' precompiled headers, one per kind as for the libraries.
  if(TARNWICK_PCH)
    foreach(kind Core Gui)
      add_library(tw_testpch_${kind} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/Empty.cpp)
      target_link_libraries(tw_testpch_${kind} PUBLIC tw_testsupport)
      target_precompile_headers(tw_testpch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/Test${kind}.h)
    endforeach()
  endif()
  foreach(entry IN LISTS TARNWICK_LIBRARY_DIRS)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 dir)
    string(REGEX REPLACE "^Source/" "" rel "${dir}")
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Tests/${rel}/*.cpp)
    if(tests)
      add_executable(test_${name} ${tests})
      tarnwick_automoc(test_${name})
      tarnwick_unity(test_${name})
      target_link_libraries(test_${name} PRIVATE tw_testsupport tw_${name})
      if(TARNWICK_PCH)
        set(kind Core)
        if(name IN_LIST TARNWICK_GUI_LIBRARIES)
          set(kind Gui)
        endif()
        target_precompile_headers(test_${name} REUSE_FROM tw_testpch_${kind})
      endif()
      # Tests read the program's data folders beside the executable.
      get_property(data_targets GLOBAL PROPERTY TARNWICK_DATA_TARGETS)
      if(data_targets)
        add_dependencies(test_${name} ${data_targets})
      endif()
      add_test(NAME ${name} COMMAND test_${name})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
    endif()
  endforeach()
  # Every #include stays inside the including library and what it declares.
  add_test(NAME Layers COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
           -DLAYER_FILE=${TARNWICK_LAYER_FILE} -P ${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
  # The check itself, over a fixture that crosses the layers in each spelling.
  add_test(NAME LayerCheck COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
           -P ${CMAKE_SOURCE_DIR}/Tests/Layers/LayerCheck.cmake)
  # HACKING.md's floor table is the one the top CMakeLists.txt declares.
  add_test(NAME Floors COMMAND bash ${CMAKE_SOURCE_DIR}/tools/floors.sh --check ${CMAKE_SOURCE_DIR}/HACKING.md)
  # The desktop entry (its MIME types and bus activation) is one the
  # desktop's own checker accepts.
  add_test(NAME DesktopFile COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/Desktop/org.tarnwick.Tarnwick.desktop)
endfunction()
