# Toolchain for the 32-bit build: the same GCC with -m32 and multilib.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_ASM_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
# Libraries and their CMake packages come from the i386 multiarch folder,
# /usr/lib/i386-linux-gnu, where Debian puts the i386 Qt 6 beside the
# host's. That Qt's tool packages name the host's moc, uic and rcc in
# /usr/lib/qt6/libexec, which run here and write the same code for both.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/lib/i386-linux-gnu)
# What Qt's dependencies look up through pkg-config must be 32-bit too.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
