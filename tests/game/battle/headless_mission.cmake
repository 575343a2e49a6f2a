# cmake -DGAME=<gravity-duel> -DWORK=<scratch folder> -P headless_mission.cmake
# Mission 1 played through the headless driver with a scripted drag: the round is won, the
# panel says so and the progress is in the achievements file.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/headless_game.cmake)
set(SCRIPTS "${WORK}")
file(WRITE "${WORK}/mission1.script"
     "# press just in front of the ship, drag out along the line of the ships, release\n"
     "60 field-down -27 21\n61 field-move 9 21\n62 field-up 9 21\n300 quit\n")
play_script(mission1 --scene "Level - Generic" --level 1 --no-analytics)

expect_field(mission1 "the computer's lives after the hit" 2 GameManager Lives_Remaing 1)
expect_field(mission1 "Paused" ON GameManager Paused)
field_at("Canvas/End_Game_Menu/Ventana/Tittle" title components Text text)
expect(mission1 "the panel title" "${title}" "VICTORY")

file(READ "${WORK}/mission1/Player_Achivements.json" achievements)
string(JSON reached GET "${achievements}" Level_Reached)
expect(mission1 "Level_Reached in the achievements file" "${reached}" 2)
