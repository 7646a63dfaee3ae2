# The Java side: the bridge classes compiled into build/bin/JavaLib/Tarnwick.jar,
# the JNI headers, and the JDK whose libjvm.so the program loads when
# JAVA_HOME names none. FindJNI needs JAVA_HOME on Debian: it is taken from the
# real path of `java` when the environment does not set it.
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)

if(NOT DEFINED ENV{JAVA_HOME})
  get_filename_component(_java_real "${Java_JAVA_EXECUTABLE}" REALPATH)
  get_filename_component(_java_bin "${_java_real}" DIRECTORY)
  get_filename_component(TARNWICK_JDK_HOME "${_java_bin}" DIRECTORY)
  set(ENV{JAVA_HOME} "${TARNWICK_JDK_HOME}")
else()
  set(TARNWICK_JDK_HOME "$ENV{JAVA_HOME}")
endif()
# Only the JVM's side: nothing here uses AWT, whose library newer Debian JDK
# packages no longer put where FindJNI looks.
find_package(JNI REQUIRED COMPONENTS JVM)
find_library(TARNWICK_LIBJSIG jsig PATHS "${TARNWICK_JDK_HOME}/lib" "${TARNWICK_JDK_HOME}/lib/server"
             NO_DEFAULT_PATH REQUIRED)
get_filename_component(TARNWICK_LIBJSIG_DIR "${TARNWICK_LIBJSIG}" DIRECTORY)

# The engines' jars, as Debian installs them.
set(TARNWICK_JAVA_JARS_DIR /usr/share/java)
set(TARNWICK_ENGINE_JARS Saxon-HE.jar xercesImpl.jar jing.jar trang.jar)
set(_engine_paths "")
foreach(jar IN LISTS TARNWICK_ENGINE_JARS)
  if(NOT EXISTS "${TARNWICK_JAVA_JARS_DIR}/${jar}")
    message(FATAL_ERROR "${TARNWICK_JAVA_JARS_DIR}/${jar} is missing (tools/deps.sh installs it)")
  endif()
  list(APPEND _engine_paths "${TARNWICK_JAVA_JARS_DIR}/${jar}")
endforeach()

file(GLOB TARNWICK_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Java/*.java)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:-options -Xlint:-deprecation)
add_jar(tarnwick_jar SOURCES ${TARNWICK_JAVA_SOURCES} INCLUDE_JARS ${_engine_paths}
        OUTPUT_NAME Tarnwick OUTPUT_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/JavaLib)
# Built with the data folders, so every test and the program find it.
set_property(GLOBAL APPEND PROPERTY TARNWICK_DATA_TARGETS tarnwick_jar)

# The library that starts the JVM: JNI headers, where the JDK lies, and
# libjsig linked (with a run path to it) so that the JVM's signal handlers
# chain onto the program's crash handlers instead of replacing them.
function(tarnwick_use_java TARGET)
  string(JOIN ":" _class_path ${_engine_paths})
  target_include_directories(${TARGET} PUBLIC ${JNI_INCLUDE_DIRS})
  # Its headers compile on their own in the "headers" check too.
  if(TARGET headers)
    target_include_directories(headers PRIVATE ${JNI_INCLUDE_DIRS})
  endif()
  target_compile_definitions(${TARGET} PRIVATE TARNWICK_JDK_HOME="${TARNWICK_JDK_HOME}"
                             TARNWICK_ENGINE_CLASS_PATH="${_class_path}")
  target_link_libraries(${TARGET} PUBLIC ${TARNWICK_LIBJSIG})
  target_link_options(${TARGET} INTERFACE "LINKER:-rpath,${TARNWICK_LIBJSIG_DIR}")
endfunction()

# A processor class for the tests, defined into the running VM by the tests
# themselves (the class path is the program's).
if(TARNWICK_BUILD_TESTS)
  get_target_property(_bridge_jar tarnwick_jar JAR_FILE)
  set(_test_java ${CMAKE_SOURCE_DIR}/Tests/Data/XMLProcessor/java/TarnwickThrowingProcessor.java)
  set(_test_class ${CMAKE_BINARY_DIR}/TestJava/TarnwickThrowingProcessor.class)
  add_custom_command(OUTPUT ${_test_class}
                     COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${CMAKE_BINARY_DIR}/TestJava
                             -cp ${_bridge_jar} ${_test_java}
                     DEPENDS ${_test_java} tarnwick_jar VERBATIM)
  add_custom_target(tarnwick_test_java ALL DEPENDS ${_test_class})
  # The Java DOM view's trees.
  set(_javadom ${CMAKE_SOURCE_DIR}/Tests/Data/XMLProcessor/javadom)
  set(_javadom_classes ${CMAKE_BINARY_DIR}/TestJava/TarnwickJavaDOMFixtures.class)
  add_custom_command(OUTPUT ${_javadom_classes}
                     COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${CMAKE_BINARY_DIR}/TestJava
                             -cp ${_bridge_jar}:${TARNWICK_JAVA_JARS_DIR}/Saxon-HE.jar ${_javadom}/TarnwickJavaDOMFixtures.java
                     DEPENDS ${_javadom}/TarnwickJavaDOMFixtures.java tarnwick_jar
                     VERBATIM)
  add_custom_target(tarnwick_test_javadom ALL DEPENDS ${_javadom_classes})
  set_property(GLOBAL APPEND PROPERTY TARNWICK_DATA_TARGETS tarnwick_test_javadom)
  if(TARNWICK_BUILD_BENCH)
    # The benchmarks' Java side: the engines called straight from Java, one
    # harness class per benchmark.
    file(GLOB _bench_java CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*Harness.java)
    set(_bench_classes)
    foreach(_java IN LISTS _bench_java)
      get_filename_component(_name ${_java} NAME_WE)
      list(APPEND _bench_classes ${CMAKE_BINARY_DIR}/TestJava/${_name}.class)
    endforeach()
    string(JOIN ":" _bench_cp ${_engine_paths})
    add_custom_command(OUTPUT ${_bench_classes}
                       COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:-deprecation -d ${CMAKE_BINARY_DIR}/TestJava
                               -cp ${_bench_cp} ${_bench_java}
                       DEPENDS ${_bench_java} VERBATIM)
    add_custom_target(tarnwick_bench_java ALL DEPENDS ${_bench_classes})
  endif()
  set_property(GLOBAL APPEND PROPERTY TARNWICK_DATA_TARGETS tarnwick_test_java)
endif()
