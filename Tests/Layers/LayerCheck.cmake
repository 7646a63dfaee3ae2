# The layer check over a two-library fixture (Tests/Data/Layers): each way of
# spelling an include of the higher library from the lower one is refused,
# and the allowed direction passes; a GUI header named by its Qt folder is
# refused in the lower library's sources, which Qt Core alone compiles, and
# allowed in its tests and in the higher library; there a header of a module
# the higher library does not name (Network) is refused, and one of a module
# it names (Svg) is not.
#   cmake -DSOURCE_DIR=... -P Tests/Layers/LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
set(fixture ${SOURCE_DIR}/Tests/Data/Layers)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${fixture} -DLAYER_FILE=${fixture}/layers.cmake
                        -P ${SOURCE_DIR}/cmake/LayerCheck.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(expected
    "Source/Low/Low.cpp: includes <High/High.h> of High, which Low does not declare"
    "Source/Low/Low.cpp: includes \"../High/High.h\" of High, which Low does not declare"
    "Source/Low/Low.cpp: includes \"High/High.h\" of High, which Low does not declare"
    "Source/Low/Low.cpp: includes <QtGui/QCursor> of QtGui, which Low is compiled without (Qt Core only)"
    "Source/Low/Low.cpp: includes <QtWidgets/QWidget> of QtWidgets, which Low is compiled without (Qt Core only)"
    "Source/High/High.h: includes <QtNetwork/QTcpSocket> of QtNetwork, which High is compiled without (Qt Core Gui Widgets Svg)")
set(found "")
string(REGEX MATCHALL "[^\n]*(does not declare|compiled without \\(Qt [^)]*\\))" found "${out}")
list(SORT expected)
list(SORT found)
if(result EQUAL 0 OR NOT found STREQUAL expected)
  message(FATAL_ERROR "Expected the check to fail with\n${expected}\nIt said (exit ${result}):\n${out}")
endif()
