# Cross-builds the Windows x86_64 programs with Debian's mingw-w64 (the posix-threads
# variant, whose libstdc++ has std::thread), against a Qt built for Windows whose prefix
# CMAKE_PREFIX_PATH names (scripts/qt-windows.sh prints it):
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=$(bash scripts/qt-windows.sh)
# The programs use the MinGW runtime DLLs that Qt's DLLs use too: one C++ runtime per process.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# The Qt prefix is a root of its own: packages are searched only below the roots.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# moc, rcc and uic of the build machine's own Qt of the same version.
set(QT_HOST_PATH /usr)
