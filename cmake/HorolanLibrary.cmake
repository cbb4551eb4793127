# horolan_add_library(<target> [DEPS <targets>...])
# A static library of every .cpp and .rc-free source of the calling folder (subfolders included).
function(horolan_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()
