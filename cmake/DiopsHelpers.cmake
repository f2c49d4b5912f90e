# Shared build rules. Every subsystem folder holds its core sources and, under any
# "ui/" subfolder, its windows. Sources are picked up by glob, so adding a file pair
# needs no CMake change.

set(DIOPS_WARNINGS -Wall -Wextra -Wno-unused-parameter)

set(DIOPS_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QMap> <QHash> <QDate> <QDateTime>
  <QByteArray> <QDir> <QFile> <QFileInfo> <memory> <vector> <functional> <stdexcept>)

function(diops_target_defaults target)
  target_compile_options(${target} PRIVATE ${DIOPS_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# diops_collect(<out> <folder> [UI] [EXCLUDE <subfolders...>])
# Lists the .cpp/.h files under folder: core files (no "/ui/" in their path) or,
# with UI, the window files.
function(diops_collect out folder)
  cmake_parse_arguments(ARG "UI" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
    ${folder}/*.cpp ${folder}/*.h)
  set(result)
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${folder} ${f})
    set(skip FALSE)
    foreach(ex IN LISTS ARG_EXCLUDE)
      if(rel MATCHES "^${ex}/")
        set(skip TRUE)
      endif()
    endforeach()
    if("/${rel}" MATCHES "/ui/")
      set(is_ui TRUE)
    else()
      set(is_ui FALSE)
    endif()
    if(NOT skip AND ((ARG_UI AND is_ui) OR (NOT ARG_UI AND NOT is_ui)))
      list(APPEND result ${f})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# diops_library(<target> SOURCES ... LINKS ...)
function(diops_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${target} has no sources")
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  diops_target_defaults(${target})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  target_precompile_headers(${target} PRIVATE ${DIOPS_PCH_HEADERS})
endfunction()

# diops_subsystem(<name> FOLDER <dir> LINKS <core libs...> UI_LINKS <libs...> [EXCLUDE ...])
# Makes diops_<name> from the core files and, when the folder has windows,
# diops_<name>_ui from the files under ui/ subfolders.
function(diops_subsystem name)
  cmake_parse_arguments(ARG "" "FOLDER" "LINKS;UI_LINKS;EXCLUDE" ${ARGN})
  diops_collect(core ${ARG_FOLDER} EXCLUDE ${ARG_EXCLUDE})
  diops_collect(ui ${ARG_FOLDER} UI EXCLUDE ${ARG_EXCLUDE})
  if(core)
    diops_library(diops_${name} SOURCES ${core} LINKS ${ARG_LINKS})
  endif()
  if(ui)
    set(uilinks ${ARG_UI_LINKS} Qt6::Widgets Qt6::PrintSupport)
    if(core)
      list(PREPEND uilinks diops_${name})
    endif()
    diops_library(diops_${name}_ui SOURCES ${ui} LINKS ${uilinks})
  endif()
endfunction()

# diops_test(<target> LABEL <label> SOURCES ... LINKS ... [GUI])
# One GoogleTest binary; every test case becomes a CTest test with the label.
function(diops_test target)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  diops_target_defaults(${target})
  if(ARG_GUI)
    set(main diops_test_main_gui)
  else()
    set(main diops_test_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} ${main} GTest::gtest GTest::gmock)
  target_precompile_headers(${target} PRIVATE ${DIOPS_PCH_HEADERS} <gtest/gtest.h>)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DIOPS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
