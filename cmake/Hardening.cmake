# Hardening of the optimised builds: fortified libc calls, stack protection, full RELRO and
# immediate binding, position-independent executables. Debug builds stay plain for the
# debugger and the sanitizers.
option(VERMO_HARDENING "Harden the optimised builds" ON)
if(NOT VERMO_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(vermo_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
add_compile_options(
    "$<${vermo_optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<${vermo_optimised}:-fstack-protector-strong;-fstack-clash-protection>")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options("$<${vermo_optimised}:-fcf-protection>")
endif()
add_link_options("$<${vermo_optimised}:LINKER:-z,relro;LINKER:-z,now>")
