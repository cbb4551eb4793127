# The layers of the tree, from the bottom up, and what each may include and link. A folder's files include
# only its own headers and those of the layers it names; a library links only the libraries of those
# layers. docs/ARCHITECTURE.md draws the same graph.
#
#   interfaces  framework/interfaces/: the COM interfaces and ids module and host share (headers only)
#   utility     zel_utility
#   framework   kyr_client (the framework client)
#   owl, wtl    owl, zel_wtl (the window layers)
#   storage     zel_storage
#   controls    zel_controls
#   schedule    horolan_schedule (the schedule core)
#   windows     horolan_windows
#   host        vexil_boxes, vexil_host, Kyr, Vexil (the stand-in host; never the module's code)

set(HOROLAN_LAYERS interfaces utility framework owl wtl storage controls schedule windows host)

set(HOROLAN_LAYER_interfaces_FOLDERS framework/interfaces)
set(HOROLAN_LAYER_utility_FOLDERS utility)
set(HOROLAN_LAYER_framework_FOLDERS framework)
set(HOROLAN_LAYER_owl_FOLDERS owl)
set(HOROLAN_LAYER_wtl_FOLDERS wtl)
set(HOROLAN_LAYER_storage_FOLDERS storage)
set(HOROLAN_LAYER_controls_FOLDERS controls)
set(HOROLAN_LAYER_schedule_FOLDERS schedule)
set(HOROLAN_LAYER_windows_FOLDERS windows)
set(HOROLAN_LAYER_host_FOLDERS host)

set(HOROLAN_LAYER_interfaces_TARGETS "")
set(HOROLAN_LAYER_utility_TARGETS zel_utility)
set(HOROLAN_LAYER_framework_TARGETS kyr_client)
set(HOROLAN_LAYER_owl_TARGETS owl)
set(HOROLAN_LAYER_wtl_TARGETS zel_wtl)
set(HOROLAN_LAYER_storage_TARGETS zel_storage)
set(HOROLAN_LAYER_controls_TARGETS zel_controls)
set(HOROLAN_LAYER_schedule_TARGETS horolan_schedule)
set(HOROLAN_LAYER_windows_TARGETS horolan_windows Horolan)
set(HOROLAN_LAYER_host_TARGETS vexil_boxes vexil_host Kyr Vexil)

# The layers each layer may use.
set(HOROLAN_LAYER_interfaces_USES "")
set(HOROLAN_LAYER_utility_USES interfaces)
set(HOROLAN_LAYER_framework_USES interfaces utility)
set(HOROLAN_LAYER_owl_USES interfaces utility)
set(HOROLAN_LAYER_wtl_USES interfaces utility)
set(HOROLAN_LAYER_storage_USES interfaces utility)
set(HOROLAN_LAYER_controls_USES interfaces utility framework owl wtl)
set(HOROLAN_LAYER_schedule_USES interfaces utility framework owl wtl)
set(HOROLAN_LAYER_windows_USES interfaces utility framework owl wtl controls schedule)
set(HOROLAN_LAYER_host_USES interfaces utility framework)

# Known uses against the layers, each to go; a use not listed here fails the check.
#   schedule -> controls: the dialog-parent window and the window-placement records.
set(HOROLAN_LAYER_EXCEPTIONS
    schedule/AutosaveCheck.cpp:controls
    schedule/ModuleBox.cpp:controls
    schedule/PreReleaseNotice.cpp:controls
    schedule/ScheduleValidation.cpp:controls
    schedule/VexilHoroGlobal.h:controls)
set(HOROLAN_LINK_EXCEPTIONS horolan_schedule:zel_controls)

# The layer of a path below the source folder (the longest matching folder wins); empty when none.
function(horolan_layer_of_path path out)
    set(found "")
    set(length 0)
    foreach(layer ${HOROLAN_LAYERS})
        foreach(folder ${HOROLAN_LAYER_${layer}_FOLDERS})
            string(LENGTH "${folder}/" n)
            string(SUBSTRING "${path}" 0 ${n} head)
            if(head STREQUAL "${folder}/" AND n GREATER length)
                set(found ${layer})
                set(length ${n})
            endif()
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Checks every include of every source and header of the layers; the problems, one a line, in out.
function(horolan_check_includes source_dir out)
    set(problems "")
    foreach(layer ${HOROLAN_LAYERS})
        foreach(folder ${HOROLAN_LAYER_${layer}_FOLDERS})
            file(GLOB_RECURSE files RELATIVE ${source_dir} ${source_dir}/${folder}/*.h ${source_dir}/${folder}/*.cpp
                 ${source_dir}/${folder}/*.rc)
            foreach(file ${files})
                horolan_layer_of_path(${file} own)
                if(NOT own STREQUAL layer)
                    continue()
                endif()
                file(STRINGS ${source_dir}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
                foreach(line ${lines})
                    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
                    horolan_layer_of_path(${included} target)
                    if(target STREQUAL "" OR target STREQUAL layer)
                        continue()
                    endif()
                    list(FIND HOROLAN_LAYER_${layer}_USES ${target} allowed)
                    list(FIND HOROLAN_LAYER_EXCEPTIONS "${file}:${target}" excepted)
                    if(allowed EQUAL -1 AND excepted EQUAL -1)
                        list(APPEND problems "${file} (${layer}) includes ${included} (${target})")
                    endif()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
    set(${out} "${problems}" PARENT_SCOPE)
endfunction()

# Fails the configuration when one of our libraries links a library of a layer it may not use.
function(horolan_check_links)
    foreach(layer ${HOROLAN_LAYERS})
        foreach(target ${HOROLAN_LAYER_${layer}_TARGETS})
            if(NOT TARGET ${target})
                continue()
            endif()
            get_target_property(linked ${target} LINK_LIBRARIES)
            foreach(library ${linked})
                string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,([^>]+)>$" "\\1" library "${library}")
                foreach(other ${HOROLAN_LAYERS})
                    list(FIND HOROLAN_LAYER_${other}_TARGETS ${library} member)
                    if(member EQUAL -1 OR other STREQUAL layer)
                        continue()
                    endif()
                    list(FIND HOROLAN_LAYER_${layer}_USES ${other} allowed)
                    list(FIND HOROLAN_LINK_EXCEPTIONS "${target}:${library}" excepted)
                    if(allowed EQUAL -1 AND excepted EQUAL -1)
                        message(FATAL_ERROR "${target} (${layer}) links ${library} (${other}), a layer it may not use")
                    endif()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
endfunction()

# cmake -DHOROLAN_SOURCE_DIR=<tree> -P cmake/Layers.cmake: the include check, failing on any problem.
if(CMAKE_SCRIPT_MODE_FILE AND HOROLAN_SOURCE_DIR)
    horolan_check_includes(${HOROLAN_SOURCE_DIR} problems)
    if(problems)
        list(JOIN problems "\n  " text)
        message(FATAL_ERROR "includes against the layers:\n  ${text}")
    endif()
    message(STATUS "every include keeps to the layers")
endif()
