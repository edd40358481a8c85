# What keeps the build short: precompiled headers, ccache when the machine
# has it, and a setting of GCC's.
#
# Precompiled headers: the Qt and standard headers most files include, parsed
# once per set of compile flags instead of once per file (between a third and
# a half of a file's compile time in the sanitizer build). Only headers from
# outside the project go in, so an edit of a project header never rebuilds a
# header set. A file that forgets an include of one of them still compiles;
# a build with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON shows it.
#
# A precompiled header is only valid for the flags it was built with (defines,
# sanitizers, -fPIC), so each kind of target has its own: the core library,
# the GUI library, and the tests, which share two sets built once (tests of
# the core and tests of the forms) through REUSE_FROM instead of one per
# program (with GCC each set is some hundred MB).

set(CONFIGURATOR_PCH_CORE
  <algorithm> <array> <cstring> <functional> <memory> <optional> <vector>
  <QByteArray> <QChar> <QCoreApplication> <QDir> <QDomDocument> <QDomElement>
  <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject> <QString> <QStringList>
  <QTimer> <QUrl> <QVariant> <QVector> <QtEndian> <QtGlobal>)

set(CONFIGURATOR_PCH_GUI ${CONFIGURATOR_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHeaderView> <QLabel>
  <QLineEdit> <QMouseEvent> <QPushButton> <QShowEvent> <QTabWidget>
  <QTableWidget> <QToolButton> <QVBoxLayout> <QWidget>)

set(CONFIGURATOR_PCH_TEST <QTemporaryDir> <QTest>)

# ccache, when the machine has it (it is never required): where the files
# were compiled before, a build folder made anew then takes a quarter to two
# fifths of the processor time of the program's first build and a quarter to
# a half of the test build's (whose many links it does not save); a build of
# new files takes a little more, the cache's own work (bench/first_build.sh
# measures both).
# The settings that let it cache files compiled with a precompiled header
# go with each call, so that a build started by hand uses them too.
option(CONFIGURATOR_CCACHE "Compile through ccache when it is installed" ON)
if(CONFIGURATOR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(CCACHE_PROGRAM ccache)
  if(CCACHE_PROGRAM AND EXISTS "${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_DEPEND=1 ${CCACHE_PROGRAM})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # A header set stamped with the time it was built never matches.
      add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endif()

# GCC's garbage collector runs often by default while a large file is
# compiled; collecting only once the heap has grown by a larger step saves a
# tenth of the compile time for a little more memory (measured on the
# sanitizer build: 0.4 s of 3.6 s a file, at most 100 MB more).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=524288)
endif()

# configurator_precompile(<target> CORE|GUI|TEST_CORE|TEST_GUI)
function(configurator_precompile target kind)
  if(kind STREQUAL "CORE")
    target_precompile_headers(${target} PRIVATE ${CONFIGURATOR_PCH_CORE})
  elseif(kind STREQUAL "GUI")
    target_precompile_headers(${target} PRIVATE ${CONFIGURATOR_PCH_GUI})
  elseif(kind STREQUAL "TEST_CORE")
    target_precompile_headers(${target} PRIVATE ${CONFIGURATOR_PCH_CORE} ${CONFIGURATOR_PCH_TEST})
  elseif(kind STREQUAL "TEST_GUI")
    target_precompile_headers(${target} PRIVATE ${CONFIGURATOR_PCH_GUI} ${CONFIGURATOR_PCH_TEST})
  else()
    message(FATAL_ERROR "configurator_precompile: unknown kind ${kind}")
  endif()
endfunction()
