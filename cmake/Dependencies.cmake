# Third-party libraries, all from Debian's packages (tools/deps.sh installs them).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Svg DBus Network PrintSupport Qml)
find_package(LibXml2 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBXSLT REQUIRED IMPORTED_TARGET libxslt libexslt)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
# The ZIP layer checks the checksums that minizip leaves unchecked itself.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
# Xerces, libsecret, libssh2, libcurl and libfreexl are linked to modules of
# the program's own only (tarnwick_module in the top CMakeLists.txt).
pkg_check_modules(XERCESC REQUIRED IMPORTED_TARGET xerces-c)
# The Secret Service client.
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
# SFTP and SSH keys.
pkg_check_modules(LIBSSH2 REQUIRED IMPORTED_TARGET libssh2)
# Old binary workbooks (.xls).
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
# Qt's font database stands on it; the start-up warms it up (Source/App).
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(Threads REQUIRED)

# Of Qt only its core: what the libraries below the GUI take (cmake/Tarnwick.cmake),
# so that a widget or picture there fails to compile.
add_library(tarnwick_deps_core INTERFACE)
target_link_libraries(tarnwick_deps_core INTERFACE
  Qt6::Core
  LibXml2::LibXml2 PkgConfig::LIBXSLT ICU::uc ICU::i18n ICU::data
  PkgConfig::PCRE2 PkgConfig::MINIZIP PkgConfig::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(tarnwick_deps_core INTERFACE ${CMAKE_SOURCE_DIR}/Source ${CMAKE_SOURCE_DIR})
target_compile_definitions(tarnwick_deps_core INTERFACE QT_NO_KEYWORDS PCRE2_CODE_UNIT_WIDTH=16)
target_compile_options(tarnwick_deps_core INTERFACE -Wall -Wextra)

# What every GUI library takes: Qt's GUI and widgets. Any other module of Qt
# a library names itself (tarnwick_library's QT), so that a header of a
# module it does not name fails to compile there.
add_library(tarnwick_deps_gui INTERFACE)
target_link_libraries(tarnwick_deps_gui INTERFACE tarnwick_deps_core Qt6::Gui Qt6::Widgets)

# Everything: the program, the tests and the benchmarks.
add_library(tarnwick_deps INTERFACE)
target_link_libraries(tarnwick_deps INTERFACE tarnwick_deps_gui Qt6::Svg Qt6::DBus Qt6::Network)
# Qt's print support is linked by the print module alone (Source/Drawing);
# the tests see its headers (a printer is a paint device).
target_include_directories(tarnwick_deps INTERFACE $<TARGET_PROPERTY:Qt6::PrintSupport,INTERFACE_INCLUDE_DIRECTORIES>)
# Qt Qml is linked by the script engine module alone (Source/System).
