# cmake -DSOURCE_DIR=<source> -DGIT=<git or empty> -DOUTPUT=<file.cpp> -P write_build_commit.cmake
# Writes the source of build_commit(): the commit SOURCE_DIR is checked out at, "-dirty" added
# when tracked files differ from it, or "unknown" when SOURCE_DIR is not the top of a git work
# tree (a source tarball, perhaps unpacked inside some other repository). Run at every build;
# OUTPUT is only rewritten when the text changes, so an unchanged commit rebuilds nothing.
set(commit "unknown")
if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(status EQUAL 0)
        file(REAL_PATH "${top}" top)
    endif()
    if(status EQUAL 0 AND top STREQUAL source)
        # --exclude=* names the commit itself, never a tag.
        execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --exclude=*
                        OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
        if(status EQUAL 0 AND described MATCHES "^[0-9a-f]+(-dirty)?$")
            set(commit "${described}")
        endif()
    endif()
endif()

string(CONCAT text "// Written at build time by cmake/write_build_commit.cmake.\n#include \"build_commit.hpp\"\n\n"
         "std::string_view build_commit() { return \"${commit}\"; }\n")
set(old "")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
