# One place for the flags every target of ours gets.
option(GD_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(GD_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

function(gd_apply_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(GD_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
        # In optimised builds GCC 12 reports overlapping copies inside std::string's replace and
        # insert, and a free of a non-heap object in std::variant's destructor, where there are
        # none (GCC bugs 105329, 105651 and their kin): they stay warnings; every other one fails.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
           AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
            target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=free-nonheap-object)
        endif()
    endif()
endfunction()

if(GD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
