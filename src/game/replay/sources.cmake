target_sources(game PRIVATE
    src/game/replay/battle_digest.cpp
    src/game/replay/battle_facts.cpp
    src/game/replay/battle_recorder.cpp
    src/game/replay/battle_tape.cpp
    src/game/replay/field_input.cpp
    src/game/replay/replay_desk.cpp
    src/game/replay/replay_library.cpp
    src/game/replay/replay_list.cpp
    src/game/replay/replay_player.cpp
    src/game/replay/replay_record.cpp
    src/game/replay/replay_verify.cpp
    src/game/replay/watch_again.cpp
)
