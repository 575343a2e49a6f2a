# command line, script, dump and the headless driver
target_sources(engine PRIVATE
    src/engine/runtime/data_folder_claim.cpp
    src/engine/runtime/driver.cpp
    src/engine/runtime/dump.cpp
    src/engine/runtime/dump_file.cpp
    src/engine/runtime/option_readers.cpp
    src/engine/runtime/options.cpp
    src/engine/runtime/quit_signals.cpp
    src/engine/runtime/script.cpp
)
# --version and --help show the project's version.
set_source_files_properties(src/engine/runtime/options.cpp PROPERTIES
    COMPILE_DEFINITIONS "GD_VERSION=\"${PROJECT_VERSION}\"")
