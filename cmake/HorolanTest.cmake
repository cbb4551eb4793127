# horolan_add_test(<name> SOURCES <files>... [LIBS <targets>...] [ENVIRONMENT <VAR=value>...] [TIMEOUT <s>]
#                  [SHARED_DESKTOP])
# A googletest program, run by ctest under Wine from the folder that holds the module and the host, on a
# Wine desktop of its own (tests/support/OwnDesktop.cpp).
function(horolan_add_test name)
    cmake_parse_arguments(ARG "SHARED_DESKTOP" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(ARG_SHARED_DESKTOP)
        # Wine's folder browser does not work on a desktop of a program's own: the default desktop, held
        # by one such program at a time.
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK default_desktop)
    else()
        horolan_add_test_run(${name} ${name})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    # Between the record of the host's default profile and the check that it is unchanged (tests/).
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} FIXTURES_REQUIRED default_profile)
    if(ARG_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
endfunction()

# horolan_add_test_run(<test name> <program target>): one more run of a test program.
function(horolan_add_test_run name program)
    add_test(NAME ${name} COMMAND own_desktop ${program}.exe WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED default_profile)
    add_dependencies(${program} own_desktop)
endfunction()
