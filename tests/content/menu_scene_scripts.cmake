# cmake -DGAME=<gravity-duel> -DSCRIPTS=<folder of .script files> -DWORK=<scratch folder> -P menu_scene_scripts.cmake
# Runs the built game headless on each menu script and checks where the clicks led: the scene,
# the application manager's fields in the dump, and the saved scenarios.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_script name frames)
    set(data "${WORK}/${name}")
    file(MAKE_DIRECTORY "${data}")
    if(ARGN)
        file(WRITE "${data}/CustomGames.json" "${ARGN}")
    endif()
    execute_process(COMMAND "${GAME}" --headless --frames ${frames} --seed 3 --script "${SCRIPTS}/${name}.script"
                            --dump "${data}/dump.json" --data-dir "${data}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}.script: exit status ${status}\nstdout: ${out}\nstderr: ${err}")
    endif()
    file(READ "${data}/dump.json" dump)
    set(dump "${dump}" PARENT_SCOPE)
endfunction()

function(expect name what actual wanted)
    if(NOT "${actual}" STREQUAL "${wanted}")
        message(FATAL_ERROR "${name}.script: ${what} is \"${actual}\", expected \"${wanted}\"")
    endif()
endfunction()

function(expect_mode name scene level ai_level custom fog)
    string(JSON s GET "${dump}" scene)
    string(JSON l GET "${dump}" AppManager Actual_Level)
    string(JSON a GET "${dump}" AppManager AI_Level)
    string(JSON c GET "${dump}" AppManager Custom_Scenario)
    string(JSON f GET "${dump}" AppManager Fog_Of_War)
    expect(${name} "the scene" "${s}" "${scene}")
    expect(${name} "Actual_Level" "${l}" "${level}")
    expect(${name} "AI_Level" "${a}" "${ai_level}")
    expect(${name} "Custom_Scenario" "${c}" "${custom}")
    expect(${name} "Fog_Of_War" "${f}" "${fog}")
endfunction()

run_script(mission 40)
expect_mode(mission "Level - Generic" 1 0 0 OFF)

set(two_saved [=[{"gamesConfig":[{"name":"Twin moons","difficulty":0,"planets":[{"name":"Planet - 0","x":-5,"z":10,"scale":0.25}]},{"name":"Crossfire","difficulty":0,"planets":[{"name":"Planet - 0","x":0,"z":20,"scale":0.3},{"name":"Planet - 1","x":10,"z":32,"scale":0.2}]}]}]=])
run_script(training 40 "${two_saved}")
expect_mode(training "Level - Generic" -1 3 1 ON)

run_script(two_players 30)
expect_mode(two_players "Level - Generic" -2 0 -1 OFF)

run_script(tutorial 60)
expect_mode(tutorial "Tutorial" 1 0 0 OFF)
string(JSON paused GET "${dump}" GameManager Paused)
expect(tutorial "Paused after the first tap" "${paused}" "OFF")

run_script(creator 60)
string(JSON s GET "${dump}" scene)
expect(creator "the scene" "${s}" "Menu - Main")
file(READ "${WORK}/creator/CustomGames.json" saved)
string(JSON count LENGTH "${saved}" gamesConfig)
expect(creator "the number of saved scenarios" "${count}" 1)
string(JSON saved_name GET "${saved}" gamesConfig 0 name)
expect(creator "the saved name" "${saved_name}" "Asteroid belt")
string(JSON planets LENGTH "${saved}" gamesConfig 0 planets)
expect(creator "the saved planets" "${planets}" 3)
