# cmake -DGAME=<gravity-duel> -DSCRIPTS=<tests/data/battle> -DWORK=<scratch folder> -P battle_scripts.cmake
# Battles played through the headless driver from the scripts in tests/data/battle, each with the
# outcome its faults would change: a restart that decides the round, a shot made inside a planet
# that vanishes, head-on shots that pass through each other.
include(${CMAKE_CURRENT_LIST_DIR}/../../support/headless_game.cmake)

function(play name)
    play_script(${name} --seed 1 --no-analytics ${ARGN})
    set(dump "${dump}" PARENT_SCOPE)
endfunction()

play(mission1_restart_before_the_hit --scene "Level - Generic" --level 1)
expect_field(mission1_restart_before_the_hit "the lives" "[ 3, 3 ]" GameManager Lives_Remaing)
expect_field(mission1_restart_before_the_hit "Paused" OFF GameManager Paused)
file(READ "${WORK}/mission1_restart_before_the_hit/Player_Achivements.json" achievements)
string(JSON reached GET "${achievements}" Level_Reached)
expect(mission1_restart_before_the_hit "Level_Reached" "${reached}" "1")

play(training_shot_inside_a_planet SCENARIOS planet_at_the_muzzle.json --scene "Level - Generic" --level -1 --scenario 0)
count_at("Explosion" explosions)
expect(training_shot_inside_a_planet "explosions" "${explosions}" "1")
expect_field(training_shot_inside_a_planet "shots fired" 1 GameManager Fired_Shots 0)

play(two_players_head_on SCENARIOS open_field.json --scene "Level - Generic" --level -2 --scenario 0)
expect_field(two_players_head_on "the lives" "[ 3, 3 ]" GameManager Lives_Remaing)
expect_field(two_players_head_on "shots fired" "[ 1, 1 ]" GameManager Fired_Shots)
count_at("Explosion" explosions)
expect(two_players_head_on "explosions where the shots met" "${explosions}" "2")
