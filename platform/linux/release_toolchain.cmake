# The Linux release programs, built on the oldest system they run on against the libraries that
# tools/libraries/build_libraries.sh built into INTRO_LIBRARIES. Those and the C++ runtime are
# linked in, so the programs need only what every desktop has: the C library, ALSA's, and the
# OpenGL and display libraries that SDL loads when it starts. What no program calls is left
# out.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INTRO_LIBRARIES)
set(ENV{PKG_CONFIG_PATH} ${INTRO_LIBRARIES}/lib/pkgconfig)
set(INTRO_PROGRAMS_ONLY ON)
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc -s -Wl,--gc-sections")
