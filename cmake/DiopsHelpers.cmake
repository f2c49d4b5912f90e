# Shared build rules. Every subsystem folder holds its core sources and, under any
# "ui/" subfolder, its windows. Sources are picked up by glob, so adding a file pair
# needs no CMake change.

# Build switches. The presets in CMakePresets.json set them; the defaults give the
# fast clean build that scripts/test.sh and CI make.
option(DIOPS_UNITY "Compile libraries and test programs in batches of source files" ON)
set(DIOPS_UNITY_BATCH 16 CACHE STRING "Source files per unity batch")
option(DIOPS_PCH "Share three precompiled headers (core, widgets, tests) among the targets" ON)
option(DIOPS_DEBUG_INFO "Debug information in every build type (Debug always has it)" OFF)
option(DIOPS_OPTIMIZE_TESTS "Optimise the code of the test programs as well" OFF)
set(DIOPS_LINKER auto CACHE STRING "Linker: auto (mold, then lld, when installed), mold, lld, bfd or system")
set_property(CACHE DIOPS_LINKER PROPERTY STRINGS auto mold lld bfd system)

option(DIOPS_SANITIZE "Check memory and undefined behaviour at run time (AddressSanitizer, UBSan)" OFF)

set(DIOPS_WARNINGS -Wall -Wextra -Wno-unused-parameter)

if(DIOPS_DEBUG_INFO)
  add_compile_options(-g)
endif()

# Every target, the precompiled headers too, gets the same checks; any finding ends
# the process with an error, so a test that meets one fails. The test programs and the
# build's own tools run with the options below; docs/building.md says why each is there.
# tests/sanitizers/lsan.supp lists the system libraries' own leaks, which are not reported.
set(DIOPS_SANITIZER_ENVIRONMENT)
if(DIOPS_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
  set(DIOPS_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0:use_tls=0"
    "UBSAN_OPTIONS=print_stacktrace=1")
endif()
# Prefix of a build step's COMMAND that runs one of our programs (the template
# builder): under the checks it runs with the test programs' options.
set(DIOPS_RUN_TOOL)
if(DIOPS_SANITIZER_ENVIRONMENT)
  set(DIOPS_RUN_TOOL ${CMAKE_COMMAND} -E env ${DIOPS_SANITIZER_ENVIRONMENT})
endif()

# The first linker of the list that the compiler driver accepts; "system" keeps the default.
function(diops_choose_linker)
  if(DIOPS_LINKER STREQUAL "system")
    return()
  elseif(DIOPS_LINKER STREQUAL "auto")
    set(candidates mold lld)
  else()
    set(candidates ${DIOPS_LINKER})
  endif()
  include(CheckLinkerFlag)
  foreach(linker IN LISTS candidates)
    check_linker_flag(CXX -fuse-ld=${linker} DIOPS_LINKER_${linker}_WORKS)
    if(DIOPS_LINKER_${linker}_WORKS)
      add_link_options(-fuse-ld=${linker})
      message(STATUS "Linking with ${linker}")
      return()
    endif()
  endforeach()
  if(NOT DIOPS_LINKER STREQUAL "auto")
    message(FATAL_ERROR "The linker ${DIOPS_LINKER} is not usable (DIOPS_LINKER)")
  endif()
endfunction()
diops_choose_linker()

# diops_test_code(<target>): test code runs once per test, so unless DIOPS_OPTIMIZE_TESTS
# asks it is compiled without optimisation, which takes a fraction of the time. The
# libraries under test keep the build type's flags.
function(diops_test_code target)
  if(NOT DIOPS_OPTIMIZE_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(diops_target_defaults target)
  target_compile_options(${target} PRIVATE ${DIOPS_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# Precompiled headers. Each of the three is compiled once by a target of its own and
# reused (REUSE_FROM) by every target of its kind. GCC takes a precompiled header only
# when every macro defined at its creation is defined the same way at its use, so a
# header's owner links only modules that every user of the header also links.
set(DIOPS_PCH_CORE_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QMap> <QHash> <QSet> <QDate> <QDateTime>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QObject> <QRegularExpression>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <memory> <vector> <map> <functional> <stdexcept> <optional> <algorithm>)
# The widget headers most windows include.
set(DIOPS_PCH_WIDGETS_HEADERS ${DIOPS_PCH_CORE_HEADERS}
  <QWidget> <QDialog> <QApplication> <QLabel> <QVBoxLayout> <QHBoxLayout> <QGridLayout>
  <QPushButton> <QLineEdit> <QCheckBox> <QComboBox> <QTableView> <QHeaderView>
  <QStyledItemDelegate> <QToolBar> <QStatusBar> <QAction> <QKeyEvent> <QIcon> <QPixmap>)
set(DIOPS_PCH_TESTS_HEADERS ${DIOPS_PCH_CORE_HEADERS} <QTemporaryDir> <gtest/gtest.h>)

# diops_pch_owner(<kind> LINKS <libs...> HEADERS_OF <libs...>): diops_pch_<kind> compiles
# the header of that kind. It takes macros only from LINKS, which every user of the
# header links, and only the include folders of HEADERS_OF.
function(diops_pch_owner kind)
  cmake_parse_arguments(ARG "" "" "LINKS;HEADERS_OF" ${ARGN})
  set(source ${PROJECT_BINARY_DIR}/generated/diops_pch_${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Owner of the ${kind} precompiled header.\n")
  add_library(diops_pch_${kind} OBJECT ${source})
  diops_target_defaults(diops_pch_${kind})
  target_link_libraries(diops_pch_${kind} PRIVATE ${ARG_LINKS})
  foreach(lib IN LISTS ARG_HEADERS_OF)
    target_include_directories(diops_pch_${kind} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  set_target_properties(diops_pch_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  string(TOUPPER ${kind} upper)
  target_precompile_headers(diops_pch_${kind} PRIVATE ${DIOPS_PCH_${upper}_HEADERS})
endfunction()

if(DIOPS_PCH)
  diops_pch_owner(core LINKS Qt6::Core HEADERS_OF Qt6::Sql)
  diops_pch_owner(widgets LINKS Qt6::Core HEADERS_OF Qt6::Sql Qt6::Gui Qt6::Widgets)
  if(DIOPS_BUILD_TESTS)
    diops_pch_owner(tests LINKS Qt6::Core GTest::gtest HEADERS_OF Qt6::Sql)
    diops_test_code(diops_pch_tests)
  endif()
endif()

# diops_use_pch(<target> <core|widgets|tests>)
function(diops_use_pch target kind)
  if(DIOPS_PCH)
    target_precompile_headers(${target} REUSE_FROM diops_pch_${kind})
    diops_light_mocs(${target})
  endif()
endfunction()

# AUTOMOC compiles the moc output of a target's headers in one more source. When no
# header of the target declares a meta-object that source is empty, and loading the
# precompiled header would be nearly all of its cost. (A header that gains Q_OBJECT
# before the next configure only makes that source slower, never wrong.)
function(diops_light_mocs target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(STRINGS ${path} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(meta)
        return()
      endif()
    endif()
  endforeach()
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# diops_unity(<target>): compile the target's sources in batches of DIOPS_UNITY_BATCH.
# A batch is one translation unit, so names at file scope must be unique across the
# target: file-local helpers (anonymous namespace or static) of a library take a name
# of their own; a test file puts everything after its includes, tests too, in a
# namespace named after the file (namespace backup_engine_test { ... }), and its
# using-declarations inside it. A file that cannot share a batch keeps
# SKIP_UNITY_BUILD_INCLUSION, with the reason.
function(diops_unity target)
  if(DIOPS_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${DIOPS_UNITY_BATCH})
    # GCC keeps this warning off for a source compiled on its own; in a batch every
    # source is an included file, and a test class deriving from a fixture in an
    # anonymous namespace would raise it without any risk.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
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

# diops_library(<target> SOURCES ... LINKS ... [UI])
# A static library; UI marks a library of windows (widgets precompiled header).
function(diops_library target)
  cmake_parse_arguments(ARG "UI" "" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${target} has no sources")
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  diops_target_defaults(${target})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  if(ARG_UI)
    diops_use_pch(${target} widgets)
  else()
    diops_use_pch(${target} core)
  endif()
  diops_unity(${target})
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
    diops_library(diops_${name}_ui UI SOURCES ${ui} LINKS ${uilinks})
  endif()
endfunction()

# How the test programs meet CTest. A process pays the embedded engine's start (its
# libraries, its character tables) once, so by default a program runs as
# DIOPS_TEST_SHARDS CTest tests, each a GoogleTest shard of its cases in one process;
# DIOPS_TEST_PER_CASE makes every case a CTest test of its own (a process each).
set(DIOPS_TEST_SHARDS 3 CACHE STRING "CTest tests per test program, each one process running a share of its cases")
option(DIOPS_TEST_PER_CASE "Every test case a CTest test in a process of its own" OFF)

# diops_test(<target> LABEL <label> SOURCES ... LINKS ... [GUI])
# One GoogleTest binary, run by CTest under the label as shards (see above).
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
  diops_use_pch(${target} tests)
  diops_test_code(${target})
  diops_unity(${target})
  set(environment QT_QPA_PLATFORM=offscreen DIOPS_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
    ${DIOPS_SANITIZER_ENVIRONMENT})
  if(DIOPS_TEST_PER_CASE)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${ARG_LABEL}
                 ENVIRONMENT "${environment}")
    return()
  endif()
  math(EXPR last "${DIOPS_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}:${shard} COMMAND ${target})
    set_tests_properties(${target}:${shard} PROPERTIES
      LABELS ${ARG_LABEL}
      ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${DIOPS_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
