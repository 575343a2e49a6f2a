# cmake -DGAME=<gravity-duel> -DSCRIPTS=<folder of .script files> -DWORK=<scratch folder> -P menu_scene_scripts.cmake
# Runs the built game headless on each menu script and checks where the clicks led: the scene,
# the application manager's fields in the dump, and the saved scenarios.
include(${CMAKE_CURRENT_LIST_DIR}/../support/headless_game.cmake)

function(play_menus name frames)
    play_script(${name} --frames ${frames} --seed 3 ${ARGN})
    set(dump "${dump}" PARENT_SCOPE)
endfunction()

function(expect_mode name scene level ai_level custom fog)
    expect_field(${name} "the scene" "${scene}" scene)
    expect_field(${name} "Actual_Level" "${level}" AppManager Actual_Level)
    expect_field(${name} "AI_Level" "${ai_level}" AppManager AI_Level)
    expect_field(${name} "Custom_Scenario" "${custom}" AppManager Custom_Scenario)
    expect_field(${name} "Fog_Of_War" "${fog}" AppManager Fog_Of_War)
endfunction()

play_menus(mission 40)
expect_mode(mission "Level - Generic" 1 0 0 OFF)

play_menus(training 40 SCENARIOS two_saved.json)
expect_mode(training "Level - Generic" -1 3 1 ON)

play_menus(two_players 30)
expect_mode(two_players "Level - Generic" -2 0 -1 OFF)

play_menus(tutorial 60)
expect_mode(tutorial "Tutorial" 1 0 0 OFF)
expect_field(tutorial "Paused after the first tap" OFF GameManager Paused)

play_menus(creator 60)
expect_field(creator "the scene" "Menu - Main" scene)
file(READ "${WORK}/creator/CustomGames.json" saved)
string(JSON count LENGTH "${saved}" gamesConfig)
expect(creator "the number of saved scenarios" "${count}" 1)
string(JSON saved_name GET "${saved}" gamesConfig 0 name)
expect(creator "the saved name" "${saved_name}" "Asteroid belt")
string(JSON planets LENGTH "${saved}" gamesConfig 0 planets)
expect(creator "the saved planets" "${planets}" 3)
