# cmake -DWINE_RUN=<wine-run> -DRECORD=<file> -DMODE=save|check -P cmake/DefaultProfile.cmake
# The host's default settings profile, HKCU\Software\Vexil\Default, before and after the tests: "save"
# records it (or that it is absent), "check" fails when it is not as recorded, so that `./horolan run`
# after `./horolan test` opens with the settings it had before. Every test keeps its settings in a
# profile of its own.

set(key "HKCU\\Software\\Vexil\\Default")

# The key's export as text; "absent" when there is no such key.
function(export_profile out)
    set(file "${RECORD}.now")
    file(REMOVE "${file}")
    # Wine's drive Z: is the root of the file system.
    execute_process(COMMAND "${WINE_RUN}" reg export "${key}" "Z:${file}" /y RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0 AND EXISTS "${file}")
        file(READ "${file}" text HEX)
        file(REMOVE "${file}")
    else()
        set(text "absent")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

export_profile(now)
if(MODE STREQUAL "save")
    file(WRITE "${RECORD}" "${now}")
elseif(MODE STREQUAL "check")
    file(READ "${RECORD}" before)
    if(NOT now STREQUAL before)
        message(FATAL_ERROR "a test changed ${key}: the host's default profile is not as the tests found it "
                            "(a test that runs the host must give it a profile of its own)")
    endif()
    message(STATUS "${key} is as the tests found it")
else()
    message(FATAL_ERROR "MODE must be save or check")
endif()
