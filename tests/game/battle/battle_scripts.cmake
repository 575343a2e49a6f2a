# cmake -DGAME=<gravity-duel> -DDATA=<tests/data/battle> -DWORK=<scratch folder> -P battle_scripts.cmake
# Battles played through the headless driver from the scripts in tests/data/battle, each with the
# outcome its faults would change: a restart that decides the round, a shot made inside a planet
# that vanishes, head-on shots that pass through each other.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs <name>.script with the saved scenarios of `scenarios` (a file in DATA, or "") and the
# game options after it; leaves the final dump in `dump`.
function(play name scenarios)
    set(data "${WORK}/${name}")
    file(MAKE_DIRECTORY "${data}")
    if(scenarios)
        configure_file("${DATA}/${scenarios}" "${data}/CustomGames.json" COPYONLY)
    endif()
    execute_process(COMMAND "${GAME}" --headless --seed 1 --no-analytics --data-dir "${data}"
                            --script "${DATA}/${name}.script" --dump "${data}/dump.json" ${ARGN}
                    RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 120)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}.script: exit status ${status}: ${err}")
    endif()
    file(READ "${data}/dump.json" text)
    set(dump "${text}" PARENT_SCOPE)
endfunction()

function(expect name what actual wanted)
    if(NOT "${actual}" STREQUAL "${wanted}")
        # Every case is played and told, then the run fails.
        message(SEND_ERROR "${name}.script: ${what} is \"${actual}\", expected \"${wanted}\"")
    endif()
endfunction()

# How many objects of the dump sit at `path`.
function(count_at path out)
    string(JSON count LENGTH "${dump}" objects)
    math(EXPR last "${count} - 1")
    set(n 0)
    foreach(i RANGE ${last})
        string(JSON p GET "${dump}" objects ${i} path)
        if(p STREQUAL path)
            math(EXPR n "${n} + 1")
        endif()
    endforeach()
    set(${out} ${n} PARENT_SCOPE)
endfunction()

play(mission1_restart_before_the_hit "" --scene "Level - Generic" --level 1)
string(JSON lives GET "${dump}" GameManager Lives_Remaing)
string(JSON paused GET "${dump}" GameManager Paused)
expect(mission1_restart_before_the_hit "the lives" "${lives}" "[ 3, 3 ]")
expect(mission1_restart_before_the_hit "Paused" "${paused}" "OFF")
file(READ "${WORK}/mission1_restart_before_the_hit/Player_Achivements.json" achievements)
string(JSON reached GET "${achievements}" Level_Reached)
expect(mission1_restart_before_the_hit "Level_Reached" "${reached}" "1")

play(training_shot_inside_a_planet planet_at_the_muzzle.json --scene "Level - Generic" --level -1 --scenario 0)
count_at("Explosion" explosions)
expect(training_shot_inside_a_planet "explosions" "${explosions}" "1")
string(JSON shots GET "${dump}" GameManager Fired_Shots 0)
expect(training_shot_inside_a_planet "shots fired" "${shots}" "1")

play(two_players_head_on open_field.json --scene "Level - Generic" --level -2 --scenario 0)
string(JSON lives GET "${dump}" GameManager Lives_Remaing)
expect(two_players_head_on "the lives" "${lives}" "[ 3, 3 ]")
string(JSON shots GET "${dump}" GameManager Fired_Shots)
expect(two_players_head_on "shots fired" "${shots}" "[ 1, 1 ]")
count_at("Explosion" explosions)
expect(two_players_head_on "explosions where the shots met" "${explosions}" "2")
