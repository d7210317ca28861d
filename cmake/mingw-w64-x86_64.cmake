# Cross build for 64-bit Windows with MinGW-w64 (the posix thread model, so
# std::thread and std::mutex work). Tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRINDLECOT_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${BRINDLECOT_MINGW_PREFIX}-gcc-posix ${BRINDLECOT_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${BRINDLECOT_MINGW_PREFIX}-g++-posix ${BRINDLECOT_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${BRINDLECOT_MINGW_PREFIX}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: no MinGW runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(BRINDLECOT_WINE NAMES wine wine64)
if(BRINDLECOT_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRINDLECOT_WINE})
endif()
