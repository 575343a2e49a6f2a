# Optimised builds are optimised and linked as one program (link-time optimisation) and keep only
# the functions and data something uses: the program players download is a third smaller. Debug
# builds (the tests, the sanitizers, the fuzzers) go without, to build quickly. The web build's
# compiler has its own.
if(NOT EMSCRIPTEN)
    include(CheckIPOSupported)
    check_ipo_supported(RESULT GD_LINK_TIME_OPTIMISATION LANGUAGES CXX)
    if(GD_LINK_TIME_OPTIMISATION)
        foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
            set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_${config} ON)
        endforeach()
    endif()
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-ffunction-sections;-fdata-sections>")
    add_link_options("$<$<NOT:$<CONFIG:Debug>>:LINKER:--gc-sections>")
endif()
