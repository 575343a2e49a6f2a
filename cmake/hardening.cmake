# Optimised builds get the hardening Debian builds its own packages with: glibc's checked string
# and memory functions, a stack protector, and relocations resolved and made read-only before
# the game starts. The checked functions need optimisation, so Debug builds go without them.
# The web build's linker is not an ELF one.
if(NOT EMSCRIPTEN)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
