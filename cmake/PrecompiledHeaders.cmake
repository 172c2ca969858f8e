# Precompiled headers (TRAFFIC_PCH, the ci preset). A clean build spent most of its time parsing the
# standard library's headers (and gtest's in the tests) again for every source. Two carrier libraries
# precompile them, one with gtest for the tests and one for everything else, and every library and program
# of more than one source reuses the matching one. Only system headers go in, so editing the project's
# own headers never rebuilds them. gcc refuses a precompiled header whose macros differ from the
# source's (-Winvalid-pch, an error with -Werror), so a mismatch cannot pass unnoticed. scripts/check-clang
# drops them, so clang still sees each source's own includes.

set(TRAFFIC_PCH_HEADERS
    <algorithm> <any> <array> <atomic> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <deque> <filesystem> <functional> <limits> <map> <memory> <mutex> <numbers> <optional> <set>
    <span> <string> <string_view> <thread> <unordered_map> <utility> <variant> <vector>)

# A carrier compiles nothing of its own: a source is only there because a library needs one.
function(traffic_pch_carrier name)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/pch/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Carries the precompiled header; compiles to nothing.\n")
    add_library(${name} OBJECT ${source})
    target_precompile_headers(${name} PRIVATE ${TRAFFIC_PCH_HEADERS})
endfunction()

traffic_pch_carrier(traffic_pch)
if(TRAFFIC_TESTS)
    find_package(GTest REQUIRED)
    traffic_pch_carrier(traffic_test_pch)
    target_link_libraries(traffic_test_pch PRIVATE GTest::gtest)
    target_precompile_headers(traffic_test_pch PRIVATE <gtest/gtest.h>)
endif()

# Every library and program target in FOLDER and the folders below it.
function(traffic_collect_targets folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        traffic_collect_targets(${subfolder} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

traffic_collect_targets(${CMAKE_SOURCE_DIR} targets)
foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    # A one-source program gains nothing from waiting for the carrier.
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" OR count LESS 2
       OR target MATCHES "_pch$")
        continue()
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    if(folder MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM traffic_test_pch)
    else()
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM traffic_pch)
    endif()
endforeach()
