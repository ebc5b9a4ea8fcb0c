# Every library comes from Debian's packages, installed by scripts/deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Iconv REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(SDL2 REQUIRED)
# SDL2_image's version file is broken on Debian 12: ask for no version.
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(GIF REQUIRED)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)

if(GRENDAX_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GRENDAX_BENCH)
  find_package(benchmark REQUIRED)
endif()
