# cmake -DGAME=<gravity-duel> -DWORK=<scratch folder> -P headless_mission.cmake
# Mission 1 played through the headless driver with a scripted drag: the round is won, the
# panel says so and the progress is in the achievements file.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/mission1.script"
     "# press just in front of the ship, drag out along the line of the ships, release\n"
     "60 field-down -27 21\n61 field-move 9 21\n62 field-up 9 21\n300 quit\n")
execute_process(COMMAND "${GAME}" --headless --scene "Level - Generic" --level 1 --data-dir data
                        --script mission1.script --dump out.json --no-analytics
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gravity-duel exited with ${status}: ${err}")
endif()

file(READ "${WORK}/out.json" dump)
string(JSON lives_ai GET "${dump}" GameManager Lives_Remaing 1)
string(JSON paused GET "${dump}" GameManager Paused)
if(NOT lives_ai EQUAL 2 OR NOT paused)
    message(FATAL_ERROR "the computer's ship was not hit: lives ${lives_ai}, paused ${paused}")
endif()
string(JSON count LENGTH "${dump}" objects)
math(EXPR last "${count} - 1")
set(title "")
foreach(i RANGE ${last})
    string(JSON path GET "${dump}" objects ${i} path)
    if(path STREQUAL "Canvas/End_Game_Menu/Ventana/Tittle")
        string(JSON title GET "${dump}" objects ${i} components Text text)
    endif()
endforeach()
if(NOT title STREQUAL "VICTORY")
    message(FATAL_ERROR "the panel title is \"${title}\", expected VICTORY")
endif()

file(READ "${WORK}/data/Player_Achivements.json" achievements)
string(JSON reached GET "${achievements}" Level_Reached)
if(NOT reached EQUAL 2)
    message(FATAL_ERROR "Level_Reached is ${reached} in the achievements file, expected 2")
endif()
