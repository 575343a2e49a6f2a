# The built game played by a `cmake -P` script, as a user runs it, and the checks on what it left:
# its exit status, what it printed, the state dump of its last frame and the files it saved.
# Included by the build, it registers such scripts as tests; included by a script, it gives the
# script its helpers.

# gd_add_game_script_test(<name> <game> <script> <labels> <timeout> [-D<variable>=<value>...])
# The test <name> runs <script> on the program <game> in a scratch folder of its own, WORK.
function(gd_add_game_script_test name game script labels timeout)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DGAME=${game} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name} ${ARGN} -P ${script})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${timeout})
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

# In a script: it is given -DGAME=<the game> and -DWORK=<a scratch folder>, and -DSCRIPTS=<a
# folder> where it plays input scripts; including this module empties WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs the game in WORK on the arguments after `wanted_status` and stops the script unless it ends
# with that status; leaves what it printed in `game_stdout` and `game_stderr`. A run that hangs is
# stopped after GAME_TIMEOUT seconds (120 unless the script sets it).
function(run_game wanted_status)
    if(NOT DEFINED GAME_TIMEOUT)
        set(GAME_TIMEOUT 120)
    endif()
    execute_process(COMMAND "${GAME}" ${ARGN} WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${GAME_TIMEOUT})
    if(NOT status STREQUAL "${wanted_status}")
        list(JOIN ARGN " " arguments)
        message(FATAL_ERROR "gravity-duel ${arguments}: exit status ${status}, expected ${wanted_status}\n"
                            "stdout: ${out}\nstderr: ${err}")
    endif()
    set(game_stdout "${out}" PARENT_SCOPE)
    set(game_stderr "${err}" PARENT_SCOPE)
endfunction()

# play_script(<name> [SCENARIOS <file in SCRIPTS>] <game options>...)
# Plays SCRIPTS/<name>.script headless with the game options, in a data folder of its own,
# WORK/<name>, that holds the saved scenarios of SCENARIOS when given; stops the script unless the
# game ends well, and leaves the dump of the last frame in `dump`.
function(play_script name)
    cmake_parse_arguments(PARSE_ARGV 1 play "" SCENARIOS "")
    set(data "${WORK}/${name}")
    file(MAKE_DIRECTORY "${data}")
    if(play_SCENARIOS)
        configure_file("${SCRIPTS}/${play_SCENARIOS}" "${data}/CustomGames.json" COPYONLY)
    endif()
    run_game(0 --headless --script "${SCRIPTS}/${name}.script" --dump "${data}/dump.json" --data-dir "${data}"
             ${play_UNPARSED_ARGUMENTS})
    file(READ "${data}/dump.json" text)
    set(dump "${text}" PARENT_SCOPE)
endfunction()

# Fails the run unless `actual` is `wanted`; the script goes on, so that every case is played and
# every wrong outcome told before it fails.
function(expect case what actual wanted)
    if(NOT "${actual}" STREQUAL "${wanted}")
        message(SEND_ERROR "${case}: ${what} is \"${actual}\", expected \"${wanted}\"")
    endif()
endfunction()

# Fails the run unless `text` matches the regular expression `pattern`.
function(expect_match case what text pattern)
    if(NOT "${text}" MATCHES "${pattern}")
        message(SEND_ERROR "${case}: ${what} does not match \"${pattern}\": ${text}")
    endif()
endfunction()

# expect_field(<case> <what> <wanted> <keys>...): the value at the keys of the JSON text in `dump`.
function(expect_field case what wanted)
    string(JSON actual ERROR_VARIABLE error GET "${dump}" ${ARGN})
    if(error)
        string(SUBSTRING "${dump}" 0 400 start)
        message(SEND_ERROR "${case}: the dump holds no ${what}: ${error}\nThe dump begins: ${start}")
    else()
        expect("${case}" "${what}" "${actual}" "${wanted}")
    endif()
endfunction()

# The places in the objects of `dump` of those at the scene path `path`, first to last.
function(objects_at path out)
    set(found "")
    string(JSON count LENGTH "${dump}" objects)
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON p GET "${dump}" objects ${i} path)
            if(p STREQUAL path)
                list(APPEND found ${i})
            endif()
        endforeach()
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# How many objects of `dump` sit at the scene path `path`.
function(count_at path out)
    objects_at("${path}" found)
    list(LENGTH found n)
    set(${out} ${n} PARENT_SCOPE)
endfunction()

# field_at(<path> <out> <keys>...): the value at the keys of the last object of `dump` at the scene
# path `path`, or "" where no object sits there.
function(field_at path out)
    objects_at("${path}" found)
    set(value "")
    list(LENGTH found n)
    if(n GREATER 0)
        list(GET found -1 i)
        string(JSON value GET "${dump}" objects ${i} ${ARGN})
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
