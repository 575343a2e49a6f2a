# One place for the flags every target of ours gets.
option(GD_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(GD_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

function(gd_apply_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(GD_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(GD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
